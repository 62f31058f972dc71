#pragma once

struct SDL_Renderer;

// Whether the window is worth an accelerated renderer. Without a GPU, OpenGL is a software
// rasteriser (llvmpipe) that costs more memory and time than SDL's own software renderer.
class RendererChoice final {
public:
    // False when this machine shows no GPU a renderer could use (no DRI render node, no NVIDIA
    // device) or software GL is asked for; nothing is loaded to find out.
    static bool MayHaveGpu();
    // Whether the OpenGL implementation behind an accelerated renderer is a software rasteriser.
    static bool IsSoftwareRasteriser(SDL_Renderer* renderer);
};

/*
 * Judges whether accelerated rendering is worthwhile, in two stages. MayHaveGpu looks only at the
 * environment and device files, so it can run before a renderer exists; IsSoftwareRasteriser then
 * asks an existing renderer what really does the drawing.
 */
#include "platform/engine/render/RendererChoice.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <SDL2/SDL.h>

namespace {

constexpr unsigned int GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
constexpr const char* SOFTWARE_RASTERISERS[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr"};

// Unset, empty, "0" and "false" mean no; other values mean yes.
bool EnvironmentWantsSoftware() {
    const char* value = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0 && std::strcmp(value, "false") != 0;
}

}  // namespace

bool RendererChoice::MayHaveGpu() {
    if (EnvironmentWantsSoftware()) {
        return false;
    }
    std::error_code error;
    // Passing an error code makes a failed lookup count as not found instead of throwing; likewise
    // a missing /dev/dri below gives an empty walk.
    if (std::filesystem::exists("/dev/nvidia0", error)) {
        return true;
    }
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return false;
}

// False also covers the cases where nothing could be found out.
bool RendererChoice::IsSoftwareRasteriser(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) {
        return false;
    }
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        return true;
    }
    // glGetString needs a current context. The prefix test lets the OpenGL ES drivers through as
    // well.
    if (std::strncmp(info.name, "opengl", 6) != 0 || SDL_GL_GetCurrentContext() == nullptr) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
    if (name == nullptr) {
        return false;
    }
    std::string lowered(reinterpret_cast<const char*>(name));
    // The table is in lower case, so the name must be too.
    for (char& c : lowered) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const char* rasteriser : SOFTWARE_RASTERISERS) {
        if (lowered.find(rasteriser) != std::string::npos) {
            return true;
        }
    }
    return false;
}

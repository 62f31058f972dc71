#pragma once
#include <filesystem>

#include "platform/engine/core/Vector2Int.h"
#include "platform/engine/render/RgbaImage.h"

// How one export ended: the picture's size, and the file it went to when it succeeded, with a
// small copy of the picture for the screen that reports it.
struct ExportOutcome {
    bool succeeded = false;
    Vector2Int resolution;
    std::filesystem::path file;
    RgbaImage thumbnail;
};

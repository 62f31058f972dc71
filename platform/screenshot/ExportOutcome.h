#pragma once
#include <filesystem>

#include "platform/engine/core/Vector2Int.h"

// How one export ended: the picture's size, and the file it went to when it succeeded.
struct ExportOutcome {
    bool succeeded = false;
    Vector2Int resolution;
    std::filesystem::path file;
};

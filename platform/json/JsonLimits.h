#pragma once
#include <cstddef>

// Bounds applied before any JSON text reaches the parser, so hostile files cannot exhaust memory.
struct JsonLimits {
    std::size_t maxBytes = 8 * 1024 * 1024;
    int maxDepth = 32;
};

/*
 * Wraps text in color markup and writes developer log lines, with one compile-time switch deciding
 * whether they are written.
 */
#include "util/StringXts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/core/Log.h"

namespace {

// Clamping comes first so that a channel of 1.5 still fits two hex digits; 0.5 gives 127.5, which
// rounds to 128, hex 80.
int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

bool StringXts::IsEditorLogEnabled() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void StringXts::LogEditor(std::string_view value) {
    if (IsEditorLogEnabled()) {
        Log::Info(value);
    }
}

void StringXts::LogEditor(std::string_view value, const ::Color& color) {
    if (IsEditorLogEnabled()) {
        Log::Info(Color(value, color));
    }
}

std::string StringXts::Color(std::string_view value, const ::Color& color) {
    // Six hex digits and the terminating null.
    char digits[7];
    std::snprintf(digits, sizeof digits, "%02X%02X%02X", Channel(color.r), Channel(color.g), Channel(color.b));
    return "<color=#" + std::string(digits) + ">" + std::string(value) + "</color>";
}

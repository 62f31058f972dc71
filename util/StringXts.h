#pragma once
#include <string>
#include <string_view>

#include "platform/engine/core/Color.h"

class StringXts final {
public:
    // Developer-only output: written in debug builds, nothing in a release build.
    static void LogEditor(std::string_view value);
    static void LogEditor(std::string_view value, const ::Color& color);
    // "<color=#RRGGBB>value</color>", alpha dropped.
    static std::string Color(std::string_view value, const ::Color& color);
    static bool IsEditorLogEnabled();
};

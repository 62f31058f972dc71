#pragma once
#include <string>
#include <string_view>
#include <vector>

class Resources;

// The testers' devices, by the unique identifier the platform reports (32 lowercase hex digits).
// A setting of the build: "CheatPanels/TrustedDevices" in the resource folder replaces the
// built-in list when it is there.
class TrustedDevicesData final {
public:
    static constexpr const char* SETTING = "CheatPanels/TrustedDevices";
    static const std::vector<std::string>& BuiltInDevicesIds();
    // The list in force: the setting's when it reads as one, else the built-in one.
    static std::vector<std::string> DevicesIds(const Resources* resources);
    static bool IsWellFormedId(std::string_view id);
};

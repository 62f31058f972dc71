#pragma once
#include <optional>
#include <string>

// What the platform tells about this machine, read once: honest values, or "unknown".
class DeviceInfo final {
public:
    struct Values {
        std::optional<std::string> uniqueIdentifier;  // 32 lowercase hex digits, from the machine id
        std::string deviceModel = "unknown";
        std::string deviceName = "unknown";
        std::string operatingSystem = "unknown";
        int processorCount = 0;
        int processorFrequencyMhz = 0;
        std::string graphicsDeviceName = "unknown";
    };

    DeviceInfo();  // reads the system
    explicit DeviceInfo(Values values) : _values(std::move(values)) {}

    const Values& Get() const { return _values; }
    // Null when the machine has no readable, well-formed id.
    const std::optional<std::string>& UniqueIdentifier() const { return _values.uniqueIdentifier; }
    void SetGraphicsDeviceName(std::string name) { _values.graphicsDeviceName = std::move(name); }

private:
    Values _values;
};

/*
 * Gathers the machine's facts from Linux system files and a few system calls, all in the default
 * constructor. Each helper copes with a missing or malformed source by itself, so one unreadable
 * file costs only its own value.
 */
#include "platform/engine/services/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <thread>

namespace {

// First line of a small system file, or nothing.
std::optional<std::string> FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    if (!file || !std::getline(file, line)) {
        return std::nullopt;
    }
    // Trailing spaces and carriage returns go first, so a line made only of them counts as
    // nothing.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
        line.pop_back();
    }
    constexpr std::size_t MAX_LINE = 200;
    return line.empty() ? std::nullopt : std::optional<std::string>(line.substr(0, MAX_LINE));
}

std::optional<std::string> MachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::optional<std::string> id = FirstLine(path);
        // An id of another form is passed over and the next file is tried.
        if (id && id->size() == 32 && id->find_first_not_of("0123456789abcdef") == std::string::npos) {
            return id;
        }
    }
    return std::nullopt;
}

std::string OsRelease() {
    std::ifstream file("/etc/os-release");
    std::string line;
    std::string name = "Linux";
    while (std::getline(file, line)) {
        if (line.starts_with("PRETTY_NAME=")) {
            // Skips the 12 characters of "PRETTY_NAME=", then one pair of quotes:
            // PRETTY_NAME="Some Linux 1" gives Some Linux 1.
            name = line.substr(12);
            if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
                name = name.substr(1, name.size() - 2);
            }
        }
    }
    utsname system{};
    if (::uname(&system) == 0) {
        name += std::string(" (") + system.sysname + " " + system.release + ")";
    }
    return name;
}

int CpuMhz() {
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    while (std::getline(file, line)) {
        // The first such line decides: "cpu MHz : 2400.5" gives 2400. Without one, or with no
        // number after the colon, the answer is 0.
        if (line.starts_with("cpu MHz")) {
            std::size_t colon = line.find(':');
            try {
                return colon == std::string::npos ? 0 : static_cast<int>(std::stod(line.substr(colon + 1)));
            } catch (const std::exception&) {
                return 0;
            }
        }
    }
    return 0;
}

}  // namespace

DeviceInfo::DeviceInfo() {
    _values.uniqueIdentifier = MachineId();
    _values.deviceModel = FirstLine("/sys/devices/virtual/dmi/id/product_name").value_or("unknown");
    // Zeroed and offered one byte short, so even a cut-off host name stays terminated.
    char host[256] = {};
    if (::gethostname(host, sizeof(host) - 1) == 0 && host[0] != '\0') {
        _values.deviceName = host;
    }
    _values.operatingSystem = OsRelease();
    // The standard library answers 0 when it cannot tell.
    _values.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    _values.processorFrequencyMhz = CpuMhz();
}

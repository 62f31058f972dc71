#include "platform/ump/ConsentStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/services/AtomicFileWriter.h"
#include "platform/json/JsonReader.h"

namespace {

constexpr std::size_t MAX_BYTES = 64 * 1024;

// Only a regular file is read, without blocking on special files; "" with `present` false when absent.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, bool& present) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    present = fd >= 0 || errno != ENOENT;
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > MAX_BYTES) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t got = ::read(fd, text.data() + done, text.size() - done);
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    text.resize(done);
    return text;
}

std::optional<ConsentStore::Record> Parse(const std::string& text, const std::string& source, std::string& why) {
    JsonParseResult parsed = JsonReader::Parse(text, source);
    if (!parsed.Ok()) {
        why = parsed.error;
        return std::nullopt;
    }
    const nlohmann::json& document = *parsed.value;
    if (!document.is_object() || !document.contains("version") || document["version"] != ConsentStore::FORMAT_VERSION ||
        !document.contains("status") || !document["status"].is_string() || !document.contains("personalised") ||
        !document["personalised"].is_boolean()) {
        why = source + ": expected {\"version\": 1, \"status\": …, \"personalised\": true or false}";
        return std::nullopt;
    }
    ConsentStore::Record record;
    std::string status = document["status"].get<std::string>();
    bool known = false;
    for (const auto& [name, number] : EnumMembers<ConsentStatus>()) {
        if (name == status) {
            record.status = static_cast<ConsentStatus>(number);
            known = true;
        }
    }
    if (!known) {
        why = source + ": status: no consent status is called '" + status.substr(0, 40) + "'";
        return std::nullopt;
    }
    record.personalised = document["personalised"].get<bool>();
    return record;
}

}  // namespace

ConsentStore::ConsentStore(std::filesystem::path dataFolder) : _file(std::move(dataFolder) / FILE_NAME) {}

ConsentStore::Record ConsentStore::Load() const {
    bool present = false;
    std::optional<std::string> text = ReadSmallFile(_file, present);
    if (!present) {
        return {};
    }
    std::string why = "'" + _file.string() + "' is not a regular file of at most 64 KiB";
    std::optional<Record> record = text ? Parse(*text, _file.string(), why) : std::nullopt;
    if (record) {
        return *record;
    }
    std::error_code error;
    std::filesystem::path aside = _file.string() + ".corrupt";
    std::filesystem::rename(_file, aside, error);
    Log::Error("ConsentStore: " + why + "; set aside as '" + aside.filename().string() +
               "', consent is asked again");
    return {};
}

bool ConsentStore::Save(const Record& record) const {
    nlohmann::json document = {{"version", FORMAT_VERSION},
                               {"status", std::string(EnumName(record.status))},
                               {"personalised", record.personalised}};
    return AtomicFileWriter::Write(_file, document.dump(2) + "\n");
}

void ConsentStore::Clear() const {
    std::error_code error;
    std::filesystem::remove(_file, error);
}

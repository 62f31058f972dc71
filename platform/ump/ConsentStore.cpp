/*
 * Keeps one consent decision in a small JSON file and reads it back strictly. Save writes the
 * status by its enum name, and Load accepts it only if Parse finds the expected version, types and
 * a known name. Whatever goes wrong on reading, the caller gets a usable default record instead of
 * an error.
 */
#include "platform/ump/ConsentStore.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/services/AtomicFileWriter.h"
#include "platform/engine/services/RegularFileReader.h"
#include "platform/json/JsonReader.h"

namespace {

constexpr std::size_t MAX_BYTES = 64 * 1024;

// On failure the explanation goes into why; on success why is left as it was.
std::optional<ConsentStore::Record> Parse(const std::string& text, const std::string& source, std::string& why) {
    JsonParseResult parsed = JsonReader::Parse(text, source);
    if (!parsed.Ok()) {
        why = parsed.error;
        return std::nullopt;
    }
    const nlohmann::json& document = *parsed.value;
    // The order matters: contains needs an object, and operator[] on a const document must not be
    // given a key that is absent.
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
        // Only the first 40 bytes are quoted, so a damaged file cannot flood the log.
        why = source + ": status: no consent status is called '" + status.substr(0, 40) + "'";
        return std::nullopt;
    }
    record.personalised = document["personalised"].get<bool>();
    return record;
}

}  // namespace

ConsentStore::ConsentStore(std::filesystem::path dataFolder) : _file(std::move(dataFolder) / FILE_NAME) {}

ConsentStore::Record ConsentStore::Load() const {
    RegularFileReader::Result<std::string> read = RegularFileReader::ReadText(_file, MAX_BYTES);
    if (read.status == RegularFileReader::Status::Missing) {
        // A missing file is the normal first start, so it is neither logged nor moved.
        return {};
    }
    // Holds the read failure at first; Parse replaces it if the file could be read but not
    // understood.
    std::string why = "'" + _file.string() + "' " + read.reason;
    std::optional<Record> record = read.Ok() ? Parse(read.content, _file.string(), why) : std::nullopt;
    if (record) {
        return *record;
    }
    std::error_code error;
    std::filesystem::path aside = _file.string() + ".corrupt";
    // The error_code overload does not throw, so Load returns a default record even if the move
    // fails.
    std::filesystem::rename(_file, aside, error);
    Log::Error("ConsentStore: " + why + "; set aside as '" + aside.filename().string() + "', consent is asked again");
    return {};
}

bool ConsentStore::Save(const Record& record) const {
    nlohmann::json document = {
        {"version", FORMAT_VERSION}, {"status", std::string(EnumName(record.status))}, {"personalised", record.personalised}};
    return AtomicFileWriter::Write(_file, document.dump(2) + "\n");
}

void ConsentStore::Clear() const {
    std::error_code error;
    // A file that is already gone is no error here.
    std::filesystem::remove(_file, error);
}

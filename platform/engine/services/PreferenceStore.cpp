/*
 * Holds the preferences in memory and touches the disk only while loading and in Flush. The
 * constructor loads the main file or, failing that, its copy. Getters then read the map, and
 * changes go through Put or the delete methods, which set the dirty flag that Flush acts on.
 * Reading is strict about the document as a whole but lenient about single entries, which are
 * tagged with their kind so that an integer and a text stay distinct.
 */
#include "platform/engine/services/PreferenceStore.h"

#include <limits>
#include <system_error>
#include <utility>

#include "platform/engine/core/Log.h"
#include "platform/engine/services/AtomicFileWriter.h"
#include "platform/engine/services/RegularFileReader.h"
#include "platform/json/JsonReader.h"
#include "platform/json/Utf8.h"

namespace {

constexpr std::size_t MAX_FILE_BYTES = 8 * 1024 * 1024;
// A valid document nests three objects: the root, 'values' and one tagged entry.
constexpr int MAX_FILE_DEPTH = 4;
const char* const INT_TAG = "int";
const char* const TEXT_TAG = "text";

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Only JSON integers pass, so 1.0 is refused although its value is whole.
std::optional<int> AsInt(const nlohmann::json& value) {
    if (!value.is_number_integer()) {
        return std::nullopt;
    }
    // Large unsigned values must be ruled out before the signed read below. 18446744073709551615
    // would otherwise turn into -1 there and pass the range check.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// Short, whatever the size of the value: a number is shown, anything else named by its kind.
std::string Describe(const nlohmann::json& value) { return value.is_number() ? value.dump() : std::string(value.type_name()); }

}  // namespace

// Load runs in the body, once the members have their initial values, because it may fill the map
// and set the dirty flag.
PreferenceStore::PreferenceStore(std::filesystem::path file) : _file(std::move(file)) { Load(); }

bool PreferenceStore::HasKey(const std::string& key) const { return _values.contains(key); }

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end() || !std::holds_alternative<int>(found->second)) {
        return defaultValue;
    }
    return std::get<int>(found->second);
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end() || !std::holds_alternative<std::string>(found->second)) {
        return defaultValue;
    }
    return std::get<std::string>(found->second);
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    if (AcceptsKey(key)) {
        Put(key, value);
    }
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    if (!AcceptsKey(key)) {
        return;
    }
    if (!Utf8::IsValid(value)) {
        Log::Error("PreferenceStore: refused the text for key '" + key + "' in '" + _file.string() + "': not valid UTF-8: '" +
                   Utf8::Printable(value) + "'");
        return;
    }
    Put(key, value);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    // Deleting an absent key leaves the store clean, so it causes no write.
    if (_values.erase(key) > 0) {
        _dirty = true;
    }
}

void PreferenceStore::DeleteAll() {
    if (!_values.empty()) {
        _values.clear();
        _dirty = true;
    }
}

bool PreferenceStore::IsDirty() const { return _dirty; }

// A clean store reports success without touching the disk, which makes frequent calls cheap.
bool PreferenceStore::Flush() {
    if (!_dirty) {
        return true;
    }
    if (!AtomicFileWriter::Write(_file, Serialize())) {
        return false;
    }
    _dirty = false;
    return true;
}

const std::filesystem::path& PreferenceStore::FilePath() const { return _file; }

std::filesystem::path PreferenceStore::BackupPath() const { return WithSuffix(_file, ".bak"); }

std::filesystem::path PreferenceStore::CorruptPath() const { return WithSuffix(_file, ".corrupt"); }

// Tries the main file first. The order of the last two steps matters: restoring writes a new main
// file, so the bad one has to be moved away before that or it would be replaced and lost for
// inspection.
void PreferenceStore::Load() {
    FileContent content = ReadFile(_file);
    if (content.values) {
        _values = std::move(*content.values);
        // The copy gets the text exactly as read, so entries skipped while reading survive in it.
        // They also stay in the main file until a later change makes Flush rewrite it from the
        // map.
        KeepBackup(content.text);
        return;
    }
    if (content.present) {
        MoveCorruptAside();
    }
    RestoreFromBackup();
}

// Has three outcomes: a missing file gives `present` false; an unreadable or malformed one gives
// `present` true without `values`; a good one gives `values` together with the text they came
// from. Load and RestoreFromBackup both branch on this difference.
PreferenceStore::FileContent PreferenceStore::ReadFile(const std::filesystem::path& path) const {
    FileContent content;
    RegularFileReader::Result<std::string> read = RegularFileReader::ReadText(path, MAX_FILE_BYTES);
    content.present = read.status != RegularFileReader::Status::Missing;
    if (!content.present) {
        return content;
    }
    if (!read.Ok()) {
        Log::Error("PreferenceStore: '" + path.string() + "' " + read.reason);
        return content;
    }
    JsonLimits limits;
    limits.maxBytes = MAX_FILE_BYTES;
    limits.maxDepth = MAX_FILE_DEPTH;
    JsonParseResult parsed = JsonReader::Parse(read.content, path.string(), limits);
    if (!parsed.Ok()) {
        Log::Error("PreferenceStore: " + parsed.error);
        return content;
    }
    content.values = ReadValues(*parsed.value, path.string());
    // Moved only now, since the parser needed the text above.
    content.text = std::move(read.content);
    return content;
}

std::optional<PreferenceStore::Values> PreferenceStore::ReadValues(const nlohmann::json& document,
                                                                   const std::string& source) const {
    if (!document.is_object()) {
        Log::Error("PreferenceStore: " + source + ": expected an object, found " + Describe(document));
        return std::nullopt;
    }
    auto version = document.find("version");
    auto values = document.find("values");
    if (version == document.end() || values == document.end() || !values->is_object()) {
        Log::Error("PreferenceStore: " + source + ": expected an object with 'version' and a 'values' object");
        return std::nullopt;
    }
    // A file with version 2, say, is refused as a whole, so Load treats it like a corrupt one: it
    // is moved aside and the copy is tried.
    if (*version != FORMAT_VERSION) {
        Log::Error("PreferenceStore: " + source + ": unsupported version " + Describe(*version));
        return std::nullopt;
    }
    Values read;
    for (auto it = values->begin(); it != values->end(); ++it) {
        std::string reason;
        // A bad entry costs only its own key, and the remaining ones still load. `reason` is
        // filled in whenever no value comes back.
        if (std::optional<Value> value = ReadValue(it.value(), reason)) {
            read.emplace(it.key(), std::move(*value));
        } else {
            Log::Error("PreferenceStore: " + source + ": skipped key '" + Utf8::Printable(it.key()) + "': " + reason);
        }
    }
    return read;
}

// An entry is an object with exactly one member whose name gives the kind. {"int": 5} yields the
// integer 5, while {"int": 5, "text": "a"} is refused because the kind would be ambiguous.
std::optional<PreferenceStore::Value> PreferenceStore::ReadValue(const nlohmann::json& entry, std::string& reason) const {
    if (!entry.is_object() || entry.size() != 1) {
        reason = "expected {\"int\": n} or {\"text\": s}, found " + Describe(entry);
        return std::nullopt;
    }
    const std::string& kind = entry.begin().key();
    const nlohmann::json& value = entry.begin().value();
    if (kind == INT_TAG) {
        std::optional<int> number = AsInt(value);
        if (!number) {
            reason = "'int' must be a whole number that fits in 32 bits, found " + Describe(value);
            return std::nullopt;
        }
        return Value(*number);
    }
    if (kind == TEXT_TAG) {
        if (!value.is_string()) {
            reason = "'text' must be a string, found " + Describe(value);
            return std::nullopt;
        }
        return Value(value.get<std::string>());
    }
    reason = "unknown kind '" + Utf8::Printable(kind) + "', expected 'int' or 'text'";
    return std::nullopt;
}

// Compares before writing, so starting up with unchanged preferences does not rewrite the copy. A
// missing or unreadable copy counts as different and is written anew.
void PreferenceStore::KeepBackup(const std::string& goodText) const {
    RegularFileReader::Result<std::string> backup = RegularFileReader::ReadText(BackupPath(), MAX_FILE_BYTES);
    if (backup.Ok() && backup.content == goodText) {
        return;
    }
    AtomicFileWriter::Write(BackupPath(), goodText);
}

void PreferenceStore::MoveCorruptAside() const {
    std::error_code error;
    // Renaming replaces an earlier file of that name, so only the latest corrupt file is kept. A
    // failure here is logged and loading goes on with the copy.
    std::filesystem::rename(_file, CorruptPath(), error);
    if (error) {
        Log::Error("PreferenceStore: cannot move the corrupt file '" + _file.string() + "' to '" + CorruptPath().string() +
                   "': " + error.message());
        return;
    }
    Log::Warning("PreferenceStore: moved the corrupt file '" + _file.string() + "' to '" + CorruptPath().string() + "'");
}

// Also covers a missing file beside a good copy, which a crash between the two steps can leave.
void PreferenceStore::RestoreFromBackup() {
    FileContent backup = ReadFile(BackupPath());
    if (!backup.values) {
        // Nothing is logged when the copy is missing as well, which is the normal state on a first
        // run.
        if (backup.present) {
            Log::Error("PreferenceStore: the copy '" + BackupPath().string() + "' is unusable too; starting empty");
        }
        return;
    }
    Log::Warning("PreferenceStore: restored '" + _file.string() + "' from '" + BackupPath().string() + "'");
    _values = std::move(*backup.values);
    // The flag must be set before Flush, which would otherwise return without writing the main
    // file. If the write fails, the flag stays set and a later Flush tries again.
    _dirty = true;
    Flush();
}

// Keys are checked on the way in because the JSON library throws when it has to dump a string that
// is not valid UTF-8. One bad key in the map would make Serialize fail for the whole store.
bool PreferenceStore::AcceptsKey(const std::string& key) const {
    if (Utf8::IsValid(key)) {
        return true;
    }
    Log::Error("PreferenceStore: refused key '" + Utf8::Printable(key) + "' in '" + _file.string() + "': not valid UTF-8");
    return false;
}

// Storing an equal value again does not make the store dirty. The comparison covers the kind too:
// the text "1" replaces the integer 1 and changes what GetInt returns.
void PreferenceStore::Put(const std::string& key, Value value) {
    auto found = _values.find(key);
    if (found != _values.end() && found->second == value) {
        return;
    }
    _values.insert_or_assign(key, std::move(value));
    _dirty = true;
}

// Produces the form ReadValues expects, for example {"version": 1, "values": {"coins": {"int":
// 5}}}. Keys come out sorted, so the same preferences give the same text.
std::string PreferenceStore::Serialize() const {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        if (const int* number = std::get_if<int>(&value)) {
            values[key] = {{INT_TAG, *number}};
        } else {
            values[key] = {{TEXT_TAG, std::get<std::string>(value)}};
        }
    }
    nlohmann::json document = {{"version", FORMAT_VERSION}, {"values", std::move(values)}};
    return document.dump(2) + "\n";
}

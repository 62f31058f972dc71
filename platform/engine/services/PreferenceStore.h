#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

// The player's saved integers and texts, in one JSON file. Every write replaces the file
// atomically; after a good load a copy is kept as "<name>.bak", and a corrupt file is moved to
// "<name>.corrupt" for inspection while the store carries on from the copy (or empty).
class PreferenceStore final {
public:
    static constexpr int FORMAT_VERSION = 1;

    explicit PreferenceStore(std::filesystem::path file);

    bool HasKey(const std::string& key) const;
    // The default when the key is absent or holds the other kind of value.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    void SetInt(const std::string& key, int value);
    // Keys and texts must be UTF-8; anything else is refused with a logged error.
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    bool IsDirty() const;
    // Writes when dirty. On failure the store stays dirty so the next call retries.
    bool Flush();
    const std::filesystem::path& FilePath() const;

    std::filesystem::path BackupPath() const;
    std::filesystem::path CorruptPath() const;

private:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value>;

    // `values` is empty when the file is absent or bad (bad is logged).
    struct FileContent {
        bool present = false;
        std::string text;
        std::optional<Values> values;
    };

    void Load();
    FileContent ReadFile(const std::filesystem::path& path) const;
    std::optional<Values> ReadValues(const nlohmann::json& document, const std::string& source) const;
    std::optional<Value> ReadValue(const nlohmann::json& entry, std::string& reason) const;
    void KeepBackup(const std::string& goodText) const;
    void MoveCorruptAside() const;
    void RestoreFromBackup();
    bool AcceptsKey(const std::string& key) const;
    void Put(const std::string& key, Value value);
    std::string Serialize() const;

    std::filesystem::path _file;
    Values _values;
    bool _dirty = false;
};

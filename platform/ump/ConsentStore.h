#pragma once
#include <filesystem>

#include "platform/ump/ConsentStatus.h"

// The consent SDK's saved decision, in the per-app data folder, written with the same durable
// replace as the preferences. A file that cannot be read as a decision is moved aside to
// "<name>.corrupt", logged, and read as Unknown, so the form is asked again.
class ConsentStore final {
public:
    static constexpr const char* FILE_NAME = "ump_consent.json";
    static constexpr int FORMAT_VERSION = 1;

    struct Record {
        ConsentStatus status = ConsentStatus::Unknown;
        bool personalised = false;  // what the form was answered with, when Obtained
        bool operator==(const Record&) const = default;
    };

    explicit ConsentStore(std::filesystem::path dataFolder);

    Record Load() const;
    bool Save(const Record& record) const;
    void Clear() const;
    const std::filesystem::path& FilePath() const { return _file; }

private:
    std::filesystem::path _file;
};

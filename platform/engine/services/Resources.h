#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/services/RegularFileReader.h"

// The read-only resource folder. Paths are relative to it, use "/", and leave out the extension:
// "AppConfig/com.tavira.orbel" finds "AppConfig/com.tavira.orbel.json". Nothing outside the folder
// can be reached, through ".." or through a symlink; such paths are refused with a logged error.
// A missing file answers nullopt quietly, leaving the caller to decide whether that is an error.
class Resources final {
public:
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64 * 1024 * 1024;

    // A file as LoadBytes finds it, and what reading it gave.
    struct LocatedBytes {
        std::optional<std::filesystem::path> file;  // none: not found, or refused (logged)
        RegularFileReader::Result<std::vector<std::uint8_t>> read;
    };

    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& Root() const;
    // Tries ".json", ".txt", ".bytes", then the name as given.
    std::optional<std::string> LoadText(std::string_view path) const;
    // Takes the file named exactly so or with one extension added, known extensions first.
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path) const;
    // Where LoadBytes would read from.
    std::optional<std::filesystem::path> Locate(std::string_view path) const;
    bool Exists(std::string_view path) const;
    // Locate, then the file's bytes (at most `maxBytes`, else TooLarge); from what ReadAhead read
    // when it holds the file, which it then gives up.
    LocatedBytes ReadLocated(std::string_view path, std::size_t maxBytes) const;
    // For a load about to happen, on any thread: locates and reads the file now, logging nothing;
    // one that cannot be found or read is left for ReadLocated to report.
    void ReadAhead(std::string_view path) const;
    // Gives up what ReadAhead read for these paths and nobody took.
    void ForgetReadAhead(const std::vector<std::string>& paths) const;
    // LoadText's lookup and read, logging nothing; for reading ahead on any thread.
    std::optional<std::string> LoadTextQuietly(std::string_view path) const;
    // The resource paths (extension left out) of the files directly in `folder` that end in
    // `extension`, sorted; empty when the folder is missing or refused.
    std::vector<std::string> ListFolder(std::string_view folder, std::string_view extension) const;

    // Non-empty, relative, "/"-separated, without "..", ".", empty segments, backslashes or NUL.
    static bool IsSafeRelativePath(std::string_view path, std::string* reason);

private:
    // Files read ahead, shared by copies of this object.
    struct ReadAheadStore {
        struct File {
            std::filesystem::path located;
            std::vector<std::uint8_t> bytes;
        };
        std::mutex mutex;
        std::map<std::string, File, std::less<>> files;
    };

    // Each logs why it refuses a path only when `report` is set.
    std::optional<std::filesystem::path> Locate(std::string_view path, bool report) const;
    std::optional<std::filesystem::path> LocateText(std::string_view path, bool report) const;
    std::optional<std::filesystem::path> FindWithAnyExtension(const std::filesystem::path& wanted) const;
    std::optional<std::filesystem::path> Confined(std::string_view path, const std::filesystem::path& found, bool report) const;
    bool CheckPath(std::string_view path, bool report) const;
    // False, logged when it leads outside the resource folder, unless `folder` is a folder within it.
    bool ConfinedFolder(std::string_view path, const std::filesystem::path& folder, bool report) const;

    std::filesystem::path _root;
    std::shared_ptr<ReadAheadStore> _readAhead;
};

#pragma once
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The one way the game writes a file. After a crash or power loss the file holds either its old or
// its new content: the bytes go to a hidden temporary file that is created exclusively under a
// unique name in the same folder (so never through a planted link, and never shared by two
// processes), are flushed to disk, and the file is then renamed into place and the folder flushed.
// Only a regular file, or nothing, is ever replaced; a link, folder or device in the way is
// refused. A failure leaves the old file as it was and no temporary file behind.
class AtomicFileWriter final {
public:
    static constexpr mode_t FILE_MODE = 0644;

    AtomicFileWriter() = delete;

    // Replace() that logs "AtomicFileWriter: cannot write '<target>': <reason>" on failure.
    static bool Write(const std::filesystem::path& target, std::string_view content);
    // False with `reason` (a phrase naming the step and the files) when `target` was left as it was.
    static bool Replace(const std::filesystem::path& target, std::string_view content, std::string& reason);
    // Writes a file that did not exist: folder / nameFor(1), else nameFor(2) ... up to `maxNames`,
    // whichever is free; nothing is ever replaced. The file written, or nothing with `reason`.
    static std::optional<std::filesystem::path> CreateNew(const std::filesystem::path& folder,
                                                          const std::function<std::string(int)>& nameFor, int maxNames,
                                                          std::string_view content, std::string& reason);
};

#pragma once
#include <filesystem>
#include <string_view>

// Replaces a file so that after a crash or power loss it holds either the old or the new content:
// write "<name>.tmp" beside it, fsync, rename over, fsync the directory. Failures are logged, and
// leave the old file as it was and no temporary file behind.
class AtomicFileWriter final {
public:
    static bool Write(const std::filesystem::path& target, std::string_view content);
    static std::filesystem::path TempPathFor(const std::filesystem::path& target);

private:
    static bool EnsureDirectory(const std::filesystem::path& directory, const std::filesystem::path& target);
    static bool WriteAndSync(const std::filesystem::path& temp, std::string_view content,
                             const std::filesystem::path& target);
    static bool WriteAll(int fd, std::string_view content);
    static bool SyncDirectory(const std::filesystem::path& directory, const std::filesystem::path& target);
};

#include "platform/engine/services/AtomicFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/engine/core/Log.h"

namespace {

std::string ErrnoText() { return std::generic_category().message(errno); }

void LogFailure(const std::filesystem::path& target, const std::string& what) {
    Log::Error("AtomicFileWriter: cannot write '" + target.string() + "': " + what);
}

}  // namespace

std::filesystem::path AtomicFileWriter::TempPathFor(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    temp += ".tmp";
    return temp;
}

bool AtomicFileWriter::Write(const std::filesystem::path& target, std::string_view content) {
    std::filesystem::path directory = target.parent_path().empty() ? "." : target.parent_path();
    if (!EnsureDirectory(directory, target)) {
        return false;
    }
    std::filesystem::path temp = TempPathFor(target);
    if (!WriteAndSync(temp, content, target)) {
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        LogFailure(target, "renaming '" + temp.string() + "' over it failed: " + ErrnoText());
        ::unlink(temp.c_str());
        return false;
    }
    return SyncDirectory(directory, target);
}

bool AtomicFileWriter::EnsureDirectory(const std::filesystem::path& directory, const std::filesystem::path& target) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error || !std::filesystem::is_directory(directory)) {
        LogFailure(target, "cannot create the directory '" + directory.string() + "'" +
                               (error ? ": " + error.message() : std::string()));
        return false;
    }
    return true;
}

bool AtomicFileWriter::WriteAndSync(const std::filesystem::path& temp, std::string_view content,
                                    const std::filesystem::path& target) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogFailure(target, "cannot create the temporary file '" + temp.string() + "': " + ErrnoText());
        return false;
    }
    const char* failedStep = nullptr;
    if (!WriteAll(fd, content)) {
        failedStep = "writing";
    } else if (::fsync(fd) != 0) {
        failedStep = "flushing to disk";
    }
    int failedErrno = errno;
    if (::close(fd) != 0 && failedStep == nullptr) {
        failedStep = "closing";
        failedErrno = errno;
    }
    if (failedStep == nullptr) {
        return true;
    }
    errno = failedErrno;
    LogFailure(target, std::string(failedStep) + " the temporary file '" + temp.string() + "' failed: " + ErrnoText());
    ::unlink(temp.c_str());
    return false;
}

bool AtomicFileWriter::WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = EIO;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Without this the rename itself may not survive a power loss.
bool AtomicFileWriter::SyncDirectory(const std::filesystem::path& directory, const std::filesystem::path& target) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        LogFailure(target, "cannot open the directory '" + directory.string() + "' to sync it: " + ErrnoText());
        return false;
    }
    // Some file systems cannot sync a directory (EINVAL); there is nothing more to do on those.
    bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    std::string reason = synced ? "" : ErrnoText();
    ::close(fd);
    if (!synced) {
        LogFailure(target, "syncing the directory '" + directory.string() + "' failed: " + reason);
    }
    return synced;
}

#include "platform/engine/services/AtomicFileWriter.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/engine/core/Log.h"
#include "platform/json/Utf8.h"

namespace {

constexpr std::size_t MAX_HINT_BYTES = 200;

std::string ErrnoText(int error) { return std::generic_category().message(error); }

std::string Quoted(const std::filesystem::path& path) { return "'" + Utf8::Printable(path.string()) + "'"; }

bool EnsureFolder(const std::filesystem::path& folder, std::string& reason) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && std::filesystem::is_directory(folder, error)) {
        return true;
    }
    reason = "cannot create the folder " + Quoted(folder) + (error ? ": " + error.message() : ": a file is in the way");
    return false;
}

// Absent, or a regular file: what may be replaced. The link itself is looked at, never its target.
bool MayReplace(const std::filesystem::path& target, std::string& reason) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return true;
        }
        reason = "cannot examine it: " + ErrnoText(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = "it is not a regular file (" +
                 std::string(S_ISLNK(info.st_mode)   ? "a link"
                             : S_ISDIR(info.st_mode) ? "a folder"
                                                     : "a special file") +
                 "), and only a regular file is replaced";
        return false;
    }
    return true;
}

bool WriteAll(int fd, std::string_view content) {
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

// The flushed temporary file; removed when it goes out of scope unless it was moved into place.
class StagedFile final {
public:
    StagedFile() = default;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile() {
        if (!_path.empty()) {
            ::unlink(_path.c_str());
        }
    }

    // Hidden and in the target's folder, so the rename cannot cross file systems and a listing of
    // the folder does not show the half-written file; mkostemp creates it with O_EXCL, which
    // neither follows a link nor opens a file that is already there.
    bool Write(const std::filesystem::path& folder, const std::string& hint, std::string_view content, std::string& reason) {
        // Bounded, so that a long target name still leaves room for the suffix within a file name.
        std::string pattern = (folder / ("." + hint.substr(0, MAX_HINT_BYTES) + ".XXXXXX")).string();
        int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) {
            reason = "cannot create a temporary file in " + Quoted(folder) + ": " + ErrnoText(errno);
            return false;
        }
        _path = pattern;
        const char* failedStep = nullptr;
        if (::fchmod(fd, AtomicFileWriter::FILE_MODE) != 0) {
            failedStep = "setting the permissions of";
        } else if (!WriteAll(fd, content)) {
            failedStep = "writing";
        } else if (::fsync(fd) != 0) {
            failedStep = "flushing to disk";
        }
        int failedErrno = errno;
        if (::close(fd) != 0 && failedStep == nullptr) {
            failedStep = "closing";
            failedErrno = errno;
        }
        if (failedStep != nullptr) {
            reason = std::string(failedStep) + " the temporary file " + Quoted(_path) + " failed: " + ErrnoText(failedErrno);
            return false;
        }
        return true;
    }

    bool MoveOver(const std::filesystem::path& target, std::string& reason) {
        if (::rename(_path.c_str(), target.c_str()) != 0) {
            reason = "renaming " + Quoted(_path) + " over it failed: " + ErrnoText(errno);
            return false;
        }
        _path.clear();
        return true;
    }

    // 0 when moved; EEXIST when the name is taken; another errno when moving failed.
    int MoveToFreeName(const std::filesystem::path& target) {
#if defined(__EMSCRIPTEN__)
        // The browser's in-memory file system: one thread and no hard links, so a look before the
        // rename cannot be raced.
        struct stat info {};
        if (::lstat(target.c_str(), &info) == 0) {
            return EEXIST;
        }
        if (::rename(_path.c_str(), target.c_str()) != 0) {
            return errno;
        }
        _path.clear();
        return 0;
#else
        if (::renameat2(AT_FDCWD, _path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            _path.clear();
            return 0;
        }
        int error = errno;
        if (error != EINVAL && error != ENOSYS) {
            return error;
        }
        // This file system cannot refuse to replace; a hard link can, where links exist.
        if (::link(_path.c_str(), target.c_str()) == 0) {
            return 0;  // the temporary name goes with the destructor
        }
        return errno;
#endif
    }

private:
    std::filesystem::path _path;
};

// Without this the new name may not survive a power loss. Some file systems cannot sync a folder
// (EINVAL); there is nothing more to do on those.
bool SyncFolder(const std::filesystem::path& folder, std::string& reason) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        reason = "cannot open the folder " + Quoted(folder) + " to sync it: " + ErrnoText(errno);
        return false;
    }
    bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    int error = errno;
    ::close(fd);
    if (!synced) {
        reason = "syncing the folder " + Quoted(folder) + " failed: " + ErrnoText(error);
    }
    return synced;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    return target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
}

}  // namespace

bool AtomicFileWriter::Write(const std::filesystem::path& target, std::string_view content) {
    std::string reason;
    if (Replace(target, content, reason)) {
        return true;
    }
    Log::Error("AtomicFileWriter: cannot write " + Quoted(target) + ": " + reason);
    return false;
}

bool AtomicFileWriter::Replace(const std::filesystem::path& target, std::string_view content, std::string& reason) {
    std::filesystem::path folder = FolderOf(target);
    if (!EnsureFolder(folder, reason) || !MayReplace(target, reason)) {
        return false;
    }
    StagedFile staged;
    if (!staged.Write(folder, target.filename().string(), content, reason) || !staged.MoveOver(target, reason)) {
        return false;
    }
    return SyncFolder(folder, reason);
}

std::optional<std::filesystem::path> AtomicFileWriter::CreateNew(const std::filesystem::path& folder,
                                                                 const std::function<std::string(int)>& nameFor, int maxNames,
                                                                 std::string_view content, std::string& reason) {
    if (!EnsureFolder(folder, reason)) {
        return std::nullopt;
    }
    StagedFile staged;
    if (!staged.Write(folder, nameFor(1), content, reason)) {
        return std::nullopt;
    }
    for (int attempt = 1; attempt <= maxNames; ++attempt) {
        std::filesystem::path target = folder / nameFor(attempt);
        int error = staged.MoveToFreeName(target);
        if (error == 0) {
            // The file is in place; a failed sync loses nothing now.
            std::string ignored;
            SyncFolder(folder, ignored);
            return target;
        }
        if (error != EEXIST) {
            reason = "cannot name the file " + Quoted(target.filename()) + ": " + ErrnoText(error);
            return std::nullopt;
        }
    }
    reason = "every name up to " + Quoted(nameFor(maxNames)) + " is taken";
    return std::nullopt;
}

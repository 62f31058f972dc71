#include "platform/screenshot/ScreenshotExporter.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/engine/core/Log.h"
#include "platform/json/Utf8.h"
#include "platform/screenshot/PngEncoder.h"

namespace {

constexpr mode_t PICTURE_MODE = 0644;

std::string ErrnoText(int error) { return std::generic_category().message(error); }

void LogFailure(const std::filesystem::path& folder, const std::string& baseName, const std::string& reason) {
    Log::Error("Screenshot export of '" + Utf8::Printable(baseName) + "' into '" + folder.string() + "' failed: " + reason);
}

bool EnsureFolder(const std::filesystem::path& folder, const std::string& baseName) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        LogFailure(folder, baseName,
                   "the folder cannot be made" + (error ? ": " + error.message() : std::string(": a file is in the way")));
        return false;
    }
    return true;
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = EIO;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// A hidden name of our own in the same folder, so the rename cannot cross file systems and a
// gallery never lists the half-written file.
std::optional<std::filesystem::path> WriteTemporary(const std::filesystem::path& folder, const std::string& baseName,
                                                    const std::vector<std::uint8_t>& bytes) {
    std::string pattern = (folder / ("." + baseName + ".png.XXXXXX")).string();
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        LogFailure(folder, baseName, "cannot create a file there: " + ErrnoText(errno));
        return std::nullopt;
    }
    std::filesystem::path temp = pattern;
    const char* failedStep = nullptr;
    if (::fchmod(fd, PICTURE_MODE) != 0) {
        failedStep = "setting the permissions of";
    } else if (!WriteAll(fd, bytes)) {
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
        return temp;
    }
    ::unlink(temp.c_str());
    LogFailure(folder, baseName, std::string(failedStep) + " the picture failed: " + ErrnoText(failedErrno));
    return std::nullopt;
}

std::filesystem::path CandidateName(const std::filesystem::path& folder, const std::string& baseName, int attempt) {
    return folder / (attempt == 1 ? baseName + ".png" : baseName + "_" + std::to_string(attempt) + ".png");
}

// 0 when moved; EEXIST when the name is taken; another errno when moving failed.
int MoveWithoutReplacing(const std::filesystem::path& temp, const std::filesystem::path& target) {
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    int error = errno;
    if (error != EINVAL && error != ENOSYS) {
        return error;
    }
    // This file system cannot refuse to replace; a hard link can, where links exist.
    if (::link(temp.c_str(), target.c_str()) == 0) {
        ::unlink(temp.c_str());
        return 0;
    }
    return errno;
}

std::optional<std::filesystem::path> MoveToFreeName(const std::filesystem::path& temp, const std::filesystem::path& folder,
                                                    const std::string& baseName) {
    for (int attempt = 1; attempt <= ScreenshotExporter::MAX_NAME_ATTEMPTS; ++attempt) {
        std::filesystem::path target = CandidateName(folder, baseName, attempt);
        int error = MoveWithoutReplacing(temp, target);
        if (error == 0) {
            return target;
        }
        if (error != EEXIST) {
            LogFailure(folder, baseName, "cannot name the picture '" + target.filename().string() + "': " + ErrnoText(error));
            return std::nullopt;
        }
    }
    LogFailure(folder, baseName, "every name up to _" + std::to_string(ScreenshotExporter::MAX_NAME_ATTEMPTS) + " is taken");
    return std::nullopt;
}

// Without this the new name may not survive a power loss; failing to sync loses nothing now.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool IsPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\0') == std::string::npos &&
           name != "." && name != "..";
}

}  // namespace

ScreenshotExporter::ScreenshotExporter() : _worker([this]() { Run(); }) {}

ScreenshotExporter::~ScreenshotExporter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _worker.join();
}

void ScreenshotExporter::Export(RgbaImage image, std::filesystem::path folder, std::string baseName) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back({std::move(image), std::move(folder), std::move(baseName)});
    }
    _changed.notify_all();
}

std::vector<ExportOutcome> ScreenshotExporter::TakeFinished() {
    std::vector<ExportOutcome> finished;
    std::lock_guard lock(_mutex);
    finished.swap(_finished);
    return finished;
}

int ScreenshotExporter::PendingCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_jobs.size() + _finished.size()) + _running;
}

bool ScreenshotExporter::WaitUntilFinished(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, timeout, [this]() { return _jobs.empty() && _running == 0; });
}

void ScreenshotExporter::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this]() { return _stopping || !_jobs.empty(); });
        if (_jobs.empty()) {
            return;  // stopping, and everything handed over is written
        }
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        ++_running;
        // The main thread may queue and take outcomes while this picture is written.
        lock.unlock();
        ExportOutcome outcome = WritePicture(job.image, job.folder, job.baseName);
        lock.lock();
        --_running;
        _finished.push_back(std::move(outcome));
        _changed.notify_all();
    }
}

ExportOutcome ScreenshotExporter::WritePicture(const RgbaImage& image, const std::filesystem::path& folder,
                                               const std::string& baseName) {
    ExportOutcome outcome;
    outcome.resolution = Vector2Int(image.width, image.height);
    if (!IsPlainName(baseName)) {
        LogFailure(folder, baseName, "the name is not one plain file name");
        return outcome;
    }
    if (folder.empty()) {
        LogFailure(folder, baseName, "no pictures folder is known (no HOME, no XDG_PICTURES_DIR, no gallery folder given)");
        return outcome;
    }
    std::optional<std::vector<std::uint8_t>> bytes = PngEncoder::Encode(image);
    if (!bytes) {
        LogFailure(folder, baseName, "the picture is empty or could not be compressed");
        return outcome;
    }
    if (!EnsureFolder(folder, baseName)) {
        return outcome;
    }
    std::optional<std::filesystem::path> temp = WriteTemporary(folder, baseName, *bytes);
    if (!temp) {
        return outcome;
    }
    std::optional<std::filesystem::path> file = MoveToFreeName(*temp, folder, baseName);
    if (!file) {
        ::unlink(temp->c_str());
        return outcome;
    }
    SyncFolder(folder);
    outcome.succeeded = true;
    outcome.file = *file;
    Log::Info("Screenshot exported to " + file->string());
    return outcome;
}

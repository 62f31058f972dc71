/*
 * Opens a file once and does all the checking and reading through that one descriptor, for both
 * the text and the byte variant. Problems come back as a status and a phrase rather than as
 * exceptions or log lines, which leaves the reporting to the caller.
 */
#include "platform/engine/services/RegularFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// Owns the descriptor and closes it on whichever return path is taken. Copying is forbidden
// because two owners would close the same number twice.
class FileDescriptor final {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    int Get() const { return _fd; }

private:
    int _fd;
};

template <class Buffer>
RegularFileReader::Result<Buffer> Fail(RegularFileReader::Status status, std::string reason) {
    RegularFileReader::Result<Buffer> result;
    result.status = status;
    result.reason = std::move(reason);
    return result;
}

template <class Buffer>
RegularFileReader::Result<Buffer> Read(const std::filesystem::path& path, std::size_t maxBytes) {
    using Status = RegularFileReader::Status;
    // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // Saved at once, since later calls may overwrite errno.
        int error = errno;
        return error == ENOENT ? Fail<Buffer>(Status::Missing, "does not exist")
                               : Fail<Buffer>(Status::Failed, "cannot be opened: " + ErrnoText(error));
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file examined is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(fd.Get(), &info) != 0) {
        return Fail<Buffer>(Status::Failed, "cannot be examined: " + ErrnoText(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Fail<Buffer>(Status::NotRegular, "is not a regular file");
    }
    std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return Fail<Buffer>(Status::TooLarge, tooLarge);
    }
    RegularFileReader::Result<Buffer> result;
    // One byte over the bound shows a file that grew since fstat.
    result.content.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t done = 0;
    while (true) {
        // Grows only when the buffer is full. With a bound of 10 and a 4-byte file the buffer
        // starts at 5 bytes. If the file has grown, it goes to 11, and filling all 11 proves the
        // file too large.
        if (done == result.content.size()) {
            if (done > maxBytes) {
                return Fail<Buffer>(Status::TooLarge, tooLarge);
            }
            result.content.resize(std::min(maxBytes + 1, done * 2 + 1));
        }
        // There is room left in the buffer here, so a result of 0 can only mean the end of the
        // file.
        ssize_t got = ::read(fd.Get(), result.content.data() + done, result.content.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Fail<Buffer>(Status::Failed, "cannot be read: " + ErrnoText(errno));
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    // Drops the spare byte, and more if the file shrank.
    result.content.resize(done);
    result.status = Status::Read;
    return result;
}

}  // namespace

RegularFileReader::Result<std::string> RegularFileReader::ReadText(const std::filesystem::path& path, std::size_t maxBytes) {
    return Read<std::string>(path, maxBytes);
}

RegularFileReader::Result<std::vector<std::uint8_t>> RegularFileReader::ReadBytes(const std::filesystem::path& path,
                                                                                  std::size_t maxBytes) {
    return Read<std::vector<std::uint8_t>>(path, maxBytes);
}

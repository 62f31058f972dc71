#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Reads files the game does not own (saved copies, user settings, resources) whole and without
// ever blocking: opened non-blocking, refused unless a regular file, bounded in size. A FIFO or a
// device in place of the file is an error, never a hang.
class RegularFileReader final {
public:
    enum class Status { Read, Missing, NotRegular, TooLarge, Failed };

    template <class Buffer>
    struct Result {
        Status status = Status::Failed;
        Buffer content;
        // Why it was not read, as a phrase to follow the file name ("is not a regular file").
        std::string reason;

        bool Ok() const { return status == Status::Read; }
    };

    RegularFileReader() = delete;

    static Result<std::string> ReadText(const std::filesystem::path& path, std::size_t maxBytes);
    static Result<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path, std::size_t maxBytes);
};

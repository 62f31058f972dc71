/*
 * Works out the folder for exported pictures and a name that can serve as one path segment.
 * ForProduct joins the two: it takes the given folder or asks UserPicturesFolder, which tries the
 * environment, then user-dirs.dirs through ParseUserDirs, then the home folder. An empty path
 * means "not found" throughout, which lets one source fall through to the next. Nothing here
 * creates a folder or keeps state between calls.
 */
#include "platform/screenshot/PictureGallery.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/json/Utf8.h"

namespace {

constexpr const char* FALLBACK_SEGMENT = "Pictures";
constexpr std::string_view FORBIDDEN = "/\\:*?\"<>|";

std::filesystem::path AbsoluteEnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset too, because its first character is the terminator and not
    // '/'.
    if (value == nullptr || *value != '/') {
        return {};
    }
    return value;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    // A file that cannot be opened yields an empty string, which ParseUserDirs reads as having no
    // entry.
    text << file.rdbuf();
    return text.str();
}

std::string_view Trim(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::filesystem::path ParseValue(std::string_view value, const std::filesystem::path& home) {
    // The size check comes first because a lone quote would otherwise pass as both the opening and
    // the closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
        return {};
    }
    value = value.substr(1, value.size() - 2);
    std::filesystem::path folder;
    if (value == "$HOME" || value == "$HOME/") {
        return {};
    }
    if (value.starts_with("$HOME/")) {
        if (home.empty()) {
            return {};
        }
        // Dropping the six characters of "$HOME/" leaves a relative rest: "$HOME/Bilder" with home
        // /home/a gives /home/a/Bilder.
        folder = home / std::string(value.substr(6));
    } else if (value.starts_with("/")) {
        folder = std::string(value);
    } else {
        return {};
    }
    return folder.lexically_normal();
}

bool IsUnsafeByte(unsigned char c) {
    return c < 0x20 || c == 0x7f || FORBIDDEN.find(static_cast<char>(c)) != std::string_view::npos;
}

std::string TruncateAtCharacter(std::string text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t cut = maxBytes;
    // text[cut] is the first byte to be dropped. If it is a continuation byte, the cut would split
    // a character, so it moves back to that character's lead byte: with a limit of 100 and a
    // two-byte character at 99 and 100, 99 bytes remain.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    text.resize(cut);
    return text;
}

}  // namespace

PictureGallery PictureGallery::ForProduct(std::string_view productName, const std::filesystem::path& picturesFolder) {
    std::filesystem::path pictures = picturesFolder.empty() ? UserPicturesFolder() : picturesFolder;
    std::string segment = SafeSegment(productName);
    if (pictures.empty()) {
        // The segment is still passed on, so the name prefix is right even without a folder.
        return PictureGallery({}, segment);
    }
    return PictureGallery(pictures / segment, segment);
}

std::filesystem::path PictureGallery::UserPicturesFolder() {
    if (std::filesystem::path fromEnvironment = AbsoluteEnvironmentPath(USER_DIRS_KEY); !fromEnvironment.empty()) {
        return fromEnvironment;
    }
    std::filesystem::path home = AbsoluteEnvironmentPath("HOME");
    std::filesystem::path config = AbsoluteEnvironmentPath("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) {
        config = home / ".config";
    }
    if (!config.empty()) {
        if (std::filesystem::path listed = ParseUserDirs(ReadText(config / "user-dirs.dirs"), home); !listed.empty()) {
            return listed;
        }
    }
    return home.empty() ? std::filesystem::path() : home / "Pictures";
}

std::filesystem::path PictureGallery::ParseUserDirs(std::string_view text, const std::filesystem::path& home) {
    std::filesystem::path found;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // The rest is advanced before the line is examined, so the continue below cannot loop on
        // the same line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::size_t equals = line.find('=');
        if (line.starts_with('#') || equals == std::string_view::npos || Trim(line.substr(0, equals)) != USER_DIRS_KEY) {
            continue;
        }
        // As a shell would read it, the last assignment wins.
        found = ParseValue(Trim(line.substr(equals + 1)), home);
    }
    return found;
}

std::string PictureGallery::SafeSegment(std::string_view name) {
    // Bytes from 0x80 up are kept only if the whole name is valid UTF-8; otherwise each of them
    // becomes '_'.
    bool keepNonAscii = Utf8::IsValid(name);
    std::string segment;
    for (char c : name) {
        auto byte = static_cast<unsigned char>(c);
        bool replace = IsUnsafeByte(byte) || (byte >= 0x80 && !keepNonAscii);
        segment.push_back(replace ? '_' : c);
    }
    std::size_t firstKept = segment.find_first_not_of(". ");
    segment.erase(0, firstKept == std::string::npos ? segment.size() : firstKept);
    segment = TruncateAtCharacter(std::move(segment), MAX_SEGMENT_BYTES);
    // Trailing characters go after the truncation, since the cut itself can leave a space or dot
    // at the end. " ..My: Game. " becomes "My_ Game".
    while (!segment.empty() && (segment.back() == ' ' || segment.back() == '.')) {
        segment.pop_back();
    }
    return segment.empty() ? FALLBACK_SEGMENT : segment;
}

#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// Where exported pictures go: a folder of the product inside the user's pictures folder.
class PictureGallery final {
public:
    static constexpr const char* USER_DIRS_KEY = "XDG_PICTURES_DIR";
    static constexpr std::size_t MAX_SEGMENT_BYTES = 100;
    static constexpr const char* DEFAULT_NAME_PREFIX = "Screenshot";

    explicit PictureGallery(std::filesystem::path folder, std::string namePrefix = DEFAULT_NAME_PREFIX)
        : _folder(std::move(folder)), _namePrefix(SafeSegment(namePrefix)) {}

    // Empty when no pictures folder could be found; exports then fail.
    const std::filesystem::path& Folder() const { return _folder; }
    // How picture file names start; one safe path segment.
    const std::string& NamePrefix() const { return _namePrefix; }

    // `picturesFolder` (or the user's, when empty) / SafeSegment(productName); file names start
    // with the product too.
    static PictureGallery ForProduct(std::string_view productName, const std::filesystem::path& picturesFolder = {});
    // XDG_PICTURES_DIR from the environment, else from $XDG_CONFIG_HOME/user-dirs.dirs (or
    // ~/.config/user-dirs.dirs), else ~/Pictures; only absolute folders count. Empty without HOME.
    static std::filesystem::path UserPicturesFolder();
    // The XDG_PICTURES_DIR line of a user-dirs.dirs text: "$HOME/…" or an absolute path in double
    // quotes. Empty when there is none, it is relative, or it is the home folder itself (which
    // the XDG rules take as "switched off").
    static std::filesystem::path ParseUserDirs(std::string_view text, const std::filesystem::path& home);
    // The name as one path segment: separators, control characters and characters that other
    // systems forbid become '_', leading dots and trailing spaces go, at most MAX_SEGMENT_BYTES
    // of whole UTF-8 characters; never empty, "." or "..".
    static std::string SafeSegment(std::string_view name);

private:
    std::filesystem::path _folder;
    std::string _namePrefix;
};

/*
 * Checks how PictureGallery chooses the folder for saved pictures and turns a product name into a
 * folder name and file prefix. The parsing and naming tests pass plain strings, while the lookup
 * test changes the process environment through ScopedEnvironment and points HOME at a temporary
 * folder. An empty path is the answer when no folder can be determined.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/screenshot/PictureGallery.h"
#include "tests/support/TempDir.h"

namespace picture_gallery_test {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    // Each old value is copied into a string before the change, since the pointer from getenv may
    // not survive setenv. A null value in the list unsets the variable. List a name once: a second
    // entry would save the value set by the first.
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            _saved.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
            if (value != nullptr) {
                ::setenv(name, value, 1);
            } else {
                ::unsetenv(name);
            }
        }
    }
    // A variable that was unset before is removed again instead of being set to an empty string,
    // which getenv would report as present.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : _saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

// The home folder is an argument, so the result doesn't depend on who runs the test. An empty
// expected path means the text gives no usable folder.
TEST(PictureGallery, UserDirsLinesAsTheXdgRulesReadThem) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR = \"/srv/pics/\"\n", "/srv/pics/"},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/ann/B"},  // the last wins
        {"XDG_PICTURES_DIR=\"$HOME/../../etc\"\n", "/etc"},                               // normalised, the user's own choice
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},                                            // the home folder means "switched off"
        {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},                                          // relative
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},                                        // not quoted
        {"#XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureGallery::ParseUserDirs(c.text, "/home/ann"), std::filesystem::path(c.expected)) << c.text;
    }
}

// Separators, control characters and invalid bytes become "_", and dots and spaces are trimmed
// from the ends: "../../.ssh" turns into ".._.._.ssh" and then "_.._.ssh". A name with nothing
// left falls back to "Pictures".
TEST(PictureGallery, ProductNamesBecomeOneSafeSegment) {
    struct Case {
        std::string name;
        std::string expected;
    };
    // The limit counts bytes: 99 letters and a two-byte "é" make 101, so the "é" goes as a whole.
    // The "bad\xff" literal is split because the "b" of "byte" would otherwise be read as another
    // hex digit of the escape.
    const Case cases[] = {
        {"Orbel Dress Up", "Orbel Dress Up"},
        {"../../.ssh", "_.._.ssh"},
        {"..", "Pictures"},
        {".", "Pictures"},
        {"", "Pictures"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"tab\there\nnew", "tab_here_new"},
        {"  .hidden. ", "hidden"},
        {"Кукла", "Кукла"},
        {"bad\xff"
         "byte",
         "bad_byte"},
        {std::string(150, 'x'), std::string(100, 'x')},
        {std::string(99, 'x') + "é", std::string(99, 'x')},  // never half a character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureGallery::SafeSegment(c.name), c.expected) << c.name;
    }
}

TEST(PictureGallery, PicturesFolderFromEnvironmentThenUserDirsThenHome) {
    TempDir home;
    std::filesystem::create_directories(home.Path() / "config");
    std::ofstream(home.Path() / "config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    {
        // The block limits the lifetime of these values, so the next one starts from the restored
        // environment. Here the variable wins although user-dirs.dirs names a folder too.
        ScopedEnvironment env({{"XDG_PICTURES_DIR", "/data/pictures"},
                               {"HOME", home.Path().c_str()},
                               {"XDG_CONFIG_HOME", (home.Path() / "config").c_str()}});
        EXPECT_EQ(PictureGallery::UserPicturesFolder(), "/data/pictures");
    }
    {
        // A relative path in the variable is passed over, and the lookup goes on to
        // user-dirs.dirs, whose $HOME expands to the temporary folder.
        ScopedEnvironment env({{"XDG_PICTURES_DIR", "relative/pictures"},
                               {"HOME", home.Path().c_str()},
                               {"XDG_CONFIG_HOME", (home.Path() / "config").c_str()}});
        EXPECT_EQ(PictureGallery::UserPicturesFolder(), home.Path() / "Fotos");
    }
    {
        ScopedEnvironment env({{"XDG_PICTURES_DIR", nullptr}, {"HOME", home.Path().c_str()}, {"XDG_CONFIG_HOME", nullptr}});
        EXPECT_EQ(PictureGallery::UserPicturesFolder(), home.Path() / "Pictures");  // no ~/.config/user-dirs.dirs
    }
    {
        // Without HOME there is nothing to build on. ForProduct must then stay empty too, as
        // appending "Orbel" to an empty path would give a folder relative to the working
        // directory.
        ScopedEnvironment env({{"XDG_PICTURES_DIR", nullptr}, {"HOME", nullptr}, {"XDG_CONFIG_HOME", nullptr}});
        EXPECT_EQ(PictureGallery::UserPicturesFolder(), std::filesystem::path());
        EXPECT_EQ(PictureGallery::ForProduct("Orbel").Folder(), std::filesystem::path());
    }
}

TEST(PictureGallery, ForProductPutsAProductFolderInsideTheGivenOne) {
    // The slash in the name must not create a second folder level, so it becomes "_" in both the
    // folder and the prefix.
    PictureGallery gallery = PictureGallery::ForProduct("Orbel/Dress Up", "/tmp/gallery");
    EXPECT_EQ(gallery.Folder(), std::filesystem::path("/tmp/gallery/Orbel_Dress Up"));
    EXPECT_EQ(gallery.NamePrefix(), "Orbel_Dress Up");
}

}  // namespace picture_gallery_test

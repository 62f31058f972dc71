/*
 * Runs the Python wardrobe generator as a separate process and checks its results against the
 * source tree. The suite generates the real catalogue once into a temporary folder, and two tests
 * share that output: one compares it with the committed files, the other matches each SVG with its
 * rendered PNG. A separate test feeds the generator altered catalogues and expects it to refuse
 * them. The comparisons run both ways, so leftover files are found as well as missing ones.
 */
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace wardrobe_generator_test {

namespace fs = std::filesystem;

const fs::path SOURCE = DRESSUP_SOURCE_DIR;
const fs::path GENERATOR = SOURCE / "tools" / "make_wardrobe.py";
const fs::path CATALOGUE = SOURCE / "tools" / "wardrobe.json";

struct GeneratorRun {
    // Stays -1 when the process could not be started or did not exit normally, so it cannot pass
    // for a real exit code.
    int status = -1;
    std::string output;
};

// Single quotes keep the shell from splitting a path at its spaces.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Runs the script through the shell and waits for it to end. Error output is merged into the
// normal output, so failure messages and expected refusals arrive in one string.
GeneratorRun RunGenerator(const fs::path& catalogue, const fs::path& out) {
    std::string command =
        "python3 " + Quoted(GENERATOR) + " --catalogue " + Quoted(catalogue) + " --out " + Quoted(out) + " 2>&1";
    GeneratorRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    // fgets() takes at most 4095 characters at a time, so longer lines arrive in pieces and are
    // joined again here.
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        run.output += buffer.data();
    }
    int raw = ::pclose(pipe);
    // pclose() returns a wait status, not the exit code itself, so the code has to be unpacked. A
    // process ended by a signal has none and gives -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Binary mode keeps the bytes unchanged for exact comparison. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Paths are relative to the root, so the same path can be joined to the output folder and to the
// source tree.
std::vector<fs::path> FilesUnder(const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files.push_back(fs::relative(entry.path(), root));
        }
    }
    return files;
}

// The generator's output, made once for the tests that compare against it.
class WardrobeGenerator : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        out = std::make_unique<TempDir>();
        run = RunGenerator(CATALOGUE, out->Path());
    }
    static void TearDownTestSuite() { out.reset(); }

    // The suite's set-up only stores the result. Checking it here makes each test fail with the
    // generator's own output if the run went wrong.
    void SetUp() override { ASSERT_EQ(run.status, 0) << run.output; }

    // Static because gtest builds a new fixture object for each test, while the slow run should
    // happen once. The tests only read from it.
    static inline std::unique_ptr<TempDir> out;
    static inline GeneratorRun run;
};

TEST_F(WardrobeGenerator, RebuildsTheCommittedFilesByteForByte) {
    std::vector<fs::path> generated = FilesUnder(out->Path());
    ASSERT_GT(generated.size(), 200u);
    std::set<fs::path> folders;
    for (const fs::path& file : generated) {
        ASSERT_TRUE(fs::exists(SOURCE / file)) << file << " is not committed; run tools/make_wardrobe.py";
        EXPECT_EQ(ReadAll(out->Path() / file), ReadAll(SOURCE / file)) << file << " differs from what the catalogue makes";
        folders.insert(file.parent_path());
    }
    // Nothing stale next to the generated files (the scene folder also holds hand-made scenes).
    std::set<fs::path> made(generated.begin(), generated.end());
    for (const fs::path& folder : folders) {
        if (folder == fs::path("resources/Scenes")) {
            continue;
        }
        // Looks at one level only and skips subfolders, which get their own turn if they hold a
        // generated file.
        for (const auto& entry : fs::directory_iterator(SOURCE / folder)) {
            fs::path file = fs::relative(entry.path(), SOURCE);
            EXPECT_TRUE(entry.is_directory() || made.contains(file)) << file << " is no longer generated";
        }
    }
}

TEST_F(WardrobeGenerator, EveryPictureIsRenderedAtItsDrawnSize) {
    const std::regex size(R"re(<svg [^>]*width="(\d+)" height="(\d+)")re");
    std::set<fs::path> rendered;
    for (const fs::path& file : FilesUnder(out->Path())) {
        if (file.extension() != ".svg") {
            continue;
        }
        // Maps a source picture to its rendered file: art/Sprites/Items/Hat.svg becomes
        // resources/Sprites/Items/Hat.png.
        fs::path png = fs::path("resources") / fs::relative(file, "art");
        png.replace_extension(".png");
        rendered.insert(png);
        std::smatch match;
        // The match points into this string instead of copying from it, so the string has to stay
        // alive until the sizes are read.
        std::string svg = ReadAll(out->Path() / file);
        ASSERT_TRUE(std::regex_search(svg, match, size)) << file;
        std::string bytes = ReadAll(SOURCE / png);
        // A PNG starts with an 8-byte signature, then a 4-byte length and a 4-byte chunk type.
        // Width follows at byte 16 and height at byte 20, so 24 bytes are needed. A missing file
        // reads as empty and stops here.
        ASSERT_GE(bytes.size(), 24u) << png << " is missing; run scripts/make-sprites";
        // Reads four bytes with the highest first, as PNG stores them: 0, 0, 2, 0 gives 512. The
        // casts keep bytes above 127 from turning negative.
        auto word = [&bytes](std::size_t at) {
            return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                   (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
        };
        EXPECT_EQ(word(16), std::stoul(match[1])) << png;
        EXPECT_EQ(word(20), std::stoul(match[2])) << png;
    }
    // The reverse check: every file in these folders must have been matched with a generated
    // picture above.
    for (const char* folder : {"Items", "Icons", "Dolls", "UI", "Effects"}) {
        for (const fs::path& file : FilesUnder(SOURCE / "resources/Sprites" / folder)) {
            fs::path png = fs::path("resources/Sprites") / folder / file;
            EXPECT_TRUE(rendered.contains(png)) << png << " has no picture source any more";
        }
    }
}

struct BadCatalogue {
    const char* what;
    nlohmann::json change;  // merged into item Hair03; null removes its slots
    const char* message;
};

TEST(WardrobeCatalogue, RefusesAnItemTheGameCouldNotUseAndNamesIt) {
    // The last case renames Hair03 to Hair02, so its message names Hair02, the name that now
    // clashes.
    const std::vector<BadCatalogue> cases = {
        {"a slot twice", {{"slots", {"Hair", "Hair"}}}, "item 'Hair03' (group 'Hair'): slot 'Hair' is listed twice"},
        {"an unknown slot", {{"slots", {"Hair", "Wings"}}}, "item 'Hair03' (group 'Hair'): slot 'Wings' is not a slot"},
        {"no slots", {{"slots", nlohmann::json::array()}}, "item 'Hair03' (group 'Hair') has no slots"},
        {"slots left out", nullptr, "item 'Hair03' (group 'Hair') has no slots"},
        {"a name used twice", {{"name", "Hair02"}}, "item 'Hair02' (group 'Hair'): the name is used twice"},
    };
    nlohmann::json original = nlohmann::json::parse(ReadAll(CATALOGUE));
    for (const BadCatalogue& bad : cases) {
        SCOPED_TRACE(bad.what);
        // Each case changes a fresh copy, so one fault does not carry over into the next.
        nlohmann::json catalogue = original;
        nlohmann::json* item = nullptr;
        for (auto& group : catalogue["groups"]) {
            for (auto& entry : group["items"]) {
                if (entry["name"] == "Hair03") {
                    // Points into the catalogue copy, so the edits below change the document that
                    // is written out.
                    item = &entry;
                }
            }
        }
        ASSERT_NE(item, nullptr);
        if (bad.change.is_null()) {
            item->erase("slots");
        } else {
            // Replaces only the keys named in the change and leaves the item's other values as
            // they were.
            item->update(bad.change);
        }
        TempDir folder;
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the generator reads it.
        std::ofstream(folder.Path() / "wardrobe.json") << catalogue.dump();
        GeneratorRun run = RunGenerator(folder.Path() / "wardrobe.json", folder.Path() / "out");
        // Exactly 2 is required: an uncaught Python exception exits with 1. Since argparse also
        // uses 2 for bad arguments, the message is checked too.
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(bad.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(folder.Path() / "out")) << "a refused catalogue must not write anything";
    }
}

}  // namespace wardrobe_generator_test

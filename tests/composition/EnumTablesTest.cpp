/*
 * Checks the enumerations' name tables against the headers they stand for, by reading the C++
 * source as text at run time. Table copies what EnumMembers yields for a type into an EnumTable,
 * while Declared parses the matching `enum class` with regular expressions and numbers its members
 * again. The test compares the two maps, then walks the source folders for EnumTraits
 * specialisations and fails on one that was not compared. The listed strings must therefore match
 * the path under SOURCE and the declared name exactly.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ads/core/AdsType.h"
#include "ads/core/Align.h"
#include "ads/core/BannerPos.h"
#include "ads/houseads/CrossPromoGraphicsType.h"
#include "app/core/AccountId.h"
#include "app/core/StoreId.h"
#include "debug/SwypeType.h"
#include "dressup/AnchorId.h"
#include "dressup/EquippableItemType.h"
#include "dressup/Slot.h"
#include "platform/engine/core/EnumTraits.h"
#include "platform/engine/core/ScreenOrientation.h"
#include "platform/engine/services/RuntimePlatform.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/gma/AdPosition.h"
#include "platform/gma/AppState.h"
#include "platform/ump/ConsentStatus.h"
#include "webbridge/ExternalRecieveCmdId.h"
#include "webbridge/ExternalSendingCmdId.h"

namespace enum_tables_test {
namespace {

const std::filesystem::path SOURCE = std::filesystem::path(DRESSUP_SOURCE_DIR);

// An enumeration's name table as data sees it, beside the header that declares both.
struct EnumTable {
    std::string header;
    std::string name;  // without its namespace, as the header declares it
    std::map<std::string, long long> members;
    std::set<std::string> leftOut;  // members data may never name
};

// `header` and `name` are only labels here; the test later uses them to open the file and find the
// enumeration. emplace refuses a name already present, so a repeated name fails and its first
// number is kept.
template <class E>
EnumTable Table(const std::string& header, const std::string& name, std::initializer_list<const char*> leftOut = {}) {
    EnumTable table{header, name, {}, {leftOut.begin(), leftOut.end()}};
    for (const auto& [name, number] : EnumMembers<E>()) {
        EXPECT_TRUE(table.members.emplace(std::string(name), number).second) << header << ": '" << name << "' twice";
    }
    return table;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Cuts from // to the end of the line and keeps the newline. Otherwise a comma or brace inside a
// comment would split a member in two or end the body early in Declared.
std::string WithoutComments(const std::string& text) { return std::regex_replace(text, std::regex("//[^\\n]*"), ""); }

// The members of `enum class name` as declared, numbered as the compiler numbers them.
std::map<std::string, long long> Declared(const std::string& text, const std::string& name) {
    std::smatch found;
    std::map<std::string, long long> members;
    // The \b keeps a name from matching a longer one that starts with it, [^{]* passes over an
    // underlying type, and group 1 runs to the first closing brace. No match gives an empty map,
    // which the caller treats as a missing enumeration.
    if (!std::regex_search(text, found, std::regex("enum class " + name + "\\b[^{]*\\{([^}]*)\\}"))) {
        return members;
    }
    std::string body = found[1];
    std::regex member("\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*(=\\s*(-?[0-9]+))?\\s*");
    long long next = 0;
    const std::regex comma(",");
    for (std::sregex_token_iterator part(body.begin(), body.end(), comma, -1), end; part != end; ++part) {
        std::string entry = *part;
        std::smatch parsed;
        // A comma after the last member leaves a piece of mere whitespace.
        if (entry.find_first_not_of(" \t\n") == std::string::npos) {
            continue;
        }
        // Only a bare name or a name with a decimal integer is understood; a hexadecimal value or
        // an expression is reported and stays out of the map.
        if (!std::regex_match(entry, parsed, member)) {
            ADD_FAILURE() << name << ": cannot read the member '" << entry << "'";
            continue;
        }
        // Group 3 is the number without its equals sign. For `A, B = 5, C` the counter gives A 0,
        // B 5 and C 6.
        next = parsed[3].matched ? std::stoll(parsed[3]) : next;
        members[parsed[1]] = next++;
    }
    return members;
}

// Every enumeration that data names by its members' names has a table that says exactly what the
// enumeration declares: a member added, renamed or renumbered in one place only fails here.
TEST(EnumTables, EveryTableNamesExactlyTheMembersItsEnumerationDeclares) {
    std::vector<EnumTable> tables = {
        Table<AdsType>("ads/core/AdsType.h", "AdsType"),
        Table<Align>("ads/core/Align.h", "Align"),
        Table<BannerPos>("ads/core/BannerPos.h", "BannerPos"),
        Table<CrossPromoGraphicsType>("ads/houseads/CrossPromoGraphicsType.h", "CrossPromoGraphicsType"),
        Table<AccountId>("app/core/AccountId.h", "AccountId"),
        Table<StoreId>("app/core/StoreId.h", "StoreId"),
        Table<SwypeType>("debug/SwypeType.h", "SwypeType"),
        Table<AnchorId>("dressup/AnchorId.h", "AnchorId"),
        Table<EquippableItemType>("dressup/EquippableItemType.h", "EquippableItemType"),
        Table<Slot>("dressup/Slot.h", "Slot", {"NUM_OF"}),
        Table<ScreenOrientation>("platform/engine/core/ScreenOrientation.h", "ScreenOrientation"),
        Table<RuntimePlatform>("platform/engine/services/RuntimePlatform.h", "RuntimePlatform"),
        Table<ScaleMode>("platform/engine/ui/CanvasScaler.h", "ScaleMode"),
        Table<ScreenMatchMode>("platform/engine/ui/CanvasScaler.h", "ScreenMatchMode"),
        Table<ImageType>("platform/engine/ui/Image.h", "ImageType"),
        Table<FillMethod>("platform/engine/ui/Image.h", "FillMethod"),
        Table<MovementType>("platform/engine/ui/ScrollRect.h", "MovementType"),
        Table<TextAnchor>("platform/engine/ui/Text.h", "TextAnchor"),
        Table<HorizontalWrapMode>("platform/engine/ui/Text.h", "HorizontalWrapMode"),
        Table<VerticalWrapMode>("platform/engine/ui/Text.h", "VerticalWrapMode"),
        Table<GoogleMobileAds::AdPosition>("platform/gma/AdPosition.h", "AdPosition"),
        Table<GoogleMobileAds::AppState>("platform/gma/AppState.h", "AppState"),
        Table<ConsentStatus>("platform/ump/ConsentStatus.h", "ConsentStatus"),
        Table<DebugGeography>("platform/ump/ConsentStatus.h", "DebugGeography"),
        Table<ExternalRecieveCmdId>("webbridge/ExternalRecieveCmdId.h", "ExternalRecieveCmdId"),
        Table<ExternalSendingCmdId>("webbridge/ExternalSendingCmdId.h", "ExternalSendingCmdId"),
    };
    // Keys are the header path, a space and the bare name, since one header can hold two tables,
    // as Image.h does with ImageType and FillMethod.
    std::set<std::string> checked;
    for (EnumTable& table : tables) {
        std::string text = WithoutComments(ReadAll(SOURCE / table.header));
        std::map<std::string, long long> declared = Declared(text, table.name);
        // ASSERT ends the whole test here, so neither the remaining tables nor the folder sweep
        // below are checked.
        ASSERT_FALSE(declared.empty()) << table.header << ": no enum class " << table.name;
        // Left-out names are taken from the declaration, not the table, so a table that does list
        // NUM_OF for Slot fails the comparison below. erase returns 0 for a name the header no
        // longer has, which flags a stale exception.
        for (const std::string& member : table.leftOut) {
            EXPECT_TRUE(declared.erase(member) == 1) << table.header << ": '" << member << "' is not declared";
        }
        EXPECT_EQ(table.members, declared) << table.header << ": enum class " << table.name;
        checked.insert(table.header + " " + table.name);
    }

    // A new table is checked too: every specialisation in the source must appear above.
    const std::regex traits("struct EnumTraits<(?:[A-Za-z_]+::)*([A-Za-z_]+)>");
    for (const char* folder : {"platform", "util", "app", "ads", "consent", "storelinks", "webbridge", "debug", "parentalgate",
                               "dressup", "composition", "tools"}) {
        if (!std::filesystem::exists(SOURCE / folder)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(SOURCE / folder)) {
            if (entry.path().extension() != ".h" || entry.path().filename() == "EnumTraits.h") {
                continue;
            }
            std::string text = WithoutComments(ReadAll(entry.path()));
            // Made relative to SOURCE so that it takes the same form as the listed paths;
            // otherwise no key would be found.
            std::string header = std::filesystem::relative(entry.path(), SOURCE).string();
            // One header may specialise several times. The pattern drops namespaces, so
            // EnumTraits<GoogleMobileAds::AdPosition> is looked up as AdPosition.
            for (std::sregex_iterator at(text.begin(), text.end(), traits), end; at != end; ++at) {
                EXPECT_TRUE(checked.contains(header + " " + std::string((*at)[1])))
                    << header << ": the table of " << (*at)[1] << " is not in this test's list";
            }
        }
    }
}

}  // namespace
}  // namespace enum_tables_test

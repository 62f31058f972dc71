/*
 * Exercises how an address is checked, logged and then recorded, given to a launch function or
 * passed to a started program. The recording tests read accepted addresses back from Opened(). The
 * launching tests write a small shell script into a temporary folder, let the opener start it, and
 * wait for the file in which the script lists its arguments. LogCapture is created before the call
 * whose lines it counts.
 */
#include "platform/engine/services/UrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <thread>
#include <unistd.h>

#include "tests/support/FileWatch.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace url_opener_test {

// An opener in Record mode, so tests can read accepted addresses back from Opened() without a
// handler script.
UrlOpener Recording() {
    UrlOpener::Settings settings;
    settings.mode = UrlOpener::Mode::Record;
    return UrlOpener(settings);
}

TEST(UrlOpener, RecordsTheAddressesOfTheSchemesTheGameUses) {
    UrlOpener opener = Recording();
    LogCapture log;
    // The last address is in capitals because the scheme has to match regardless of case.
    for (const char* url : {"market://details?id=com.tavira.ponycare", "https://www.tavira-games.example/",
                            "http://example.test/a?b=c&d=e", "HTTPS://EXAMPLE.TEST/"}) {
        EXPECT_TRUE(opener.OpenURL(url)) << url;
    }
    EXPECT_EQ(opener.Opened().size(), 4u);
    // Opened() keeps the address as the caller gave it; the web page that stands in for it shows
    // up in the log line.
    EXPECT_EQ(opener.Opened().front(), "market://details?id=com.tavira.ponycare");
    EXPECT_EQ(log.Count("UrlOpener - recorded market://details?id=com.tavira.ponycare (no store app on the desktop: its web "
                        "page https://play.google.com/store/apps/details?id=com.tavira.ponycare)"),
              1u);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(UrlOpener, RefusesEverythingElseWithOneErrorNamingTheAddress) {
    struct Case {
        std::string url;
        const char* reason;
    };
    // Each reason is a fragment looked for in the error text. The NUL case passes length 22, which
    // keeps the 21 characters of the address plus the NUL; without a length the string would end
    // before the NUL and be a valid address. The last case is 21 + 2048 = 2069 characters, over
    // the limit of 2048.
    const std::vector<Case> cases = {
        {"file:///etc/passwd", "only http, https, market and appmarket"},
        {"javascript:alert(1)", "no scheme followed by ://"},
        {"market://reviews?x=1", "no store app and no web page"},
        {"appmarket://", "nothing after its scheme"},
        {"intent://scan/#Intent;end", "only http, https, market and appmarket"},
        {"--help", "no scheme followed by ://"},
        {"https://", "nothing after its scheme"},
        {"", "empty"},
        {"https://example.test/a b", "a space"},
        {"https://example.test/\n--x", "control character"},
        {std::string("https://example.test/\0x", 22), "control character"},
        {"https://пример.test/", "non-ASCII"},
        {"https://example.test/" + std::string(2048, 'a'), "longer than 2048"},
    };
    for (const Case& test : cases) {
        // A fresh opener and capture per case make the count of exactly one error belong to this
        // address alone.
        UrlOpener opener = Recording();
        LogCapture log;
        EXPECT_FALSE(opener.OpenURL(test.url)) << test.url;
        EXPECT_TRUE(opener.Opened().empty()) << test.url;
        std::vector<std::string> errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u) << test.url;
        EXPECT_NE(errors.front().find("UrlOpener - refused to open"), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(test.reason), std::string::npos) << errors.front();
        // The explicit length 3 keeps the NUL in the search set. Line breaks and NULs from a
        // refused address must not reach the log, where they could split one message into several
        // lines.
        EXPECT_EQ(errors.front().find_first_of(std::string("\r\n\0", 3)), std::string::npos) << errors.front();
        // The 2069-character address has to be shortened in its own error message to stay under
        // this bound.
        EXPECT_LT(errors.front().size(), 400u);
    }
}

// A file that cannot be opened gives an empty string, so a handler that wrote nothing shows up as
// a failed comparison.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A stand-in handler that writes its arguments, one a line, so the test sees exactly what it got.
std::filesystem::path FakeHandler(const dressup_test::TempDir& folder) {
    std::filesystem::path script = folder.Path() / "fake-xdg-open";
    // The unnamed stream closes at the end of this statement, which matters because Linux refuses
    // to execute a file still open for writing. The script writes to a .tmp name and then renames
    // it, so once the .args file exists its content is complete.
    std::ofstream(script)
        << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\nmv \"$0.args.tmp\" \"$0.args\"\n";
    // Adds the execute permission, which a newly written file lacks.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

// Nothing on the desktop handles the store apps' schemes: the store's web page for the same id is
// opened in their place, and both addresses are logged.
TEST(UrlOpener, StoreAppAddressesOpenTheirStoresWebPageOnTheDesktop) {
    struct Case {
        const char* url;
        const char* webPage;
    };
    const std::vector<Case> cases = {
        {"market://details?id=com.tavira.orbel", "https://play.google.com/store/apps/details?id=com.tavira.orbel"},
        {"market://search?q=pub:Tavira+Games", "https://play.google.com/store/search?c=apps&q=pub:Tavira+Games"},
        {"appmarket://details?id=com.tavira.orbel", "https://appgallery.huawei.com/app/detail?id=com.tavira.orbel"},
        {"https://example.test/a", "https://example.test/a"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(UrlOpener::DesktopAddressOf(test.url), std::optional<std::string>(test.webPage)) << test.url;
        UrlOpener opener = Recording();
        LogCapture log;
        ASSERT_TRUE(opener.OpenURL(test.url));
        EXPECT_EQ(opener.Opened(), std::vector<std::string>{test.url});
        std::string expected = std::string("UrlOpener - recorded ") + test.url;
        // An https address is its own desktop address, so its log line carries no note about a web
        // page.
        if (std::string(test.url) != test.webPage) {
            expected += std::string(" (no store app on the desktop: its web page ") + test.webPage + ")";
        }
        EXPECT_EQ(log.Count(expected), 1u) << test.url;
    }

    // The cases above only record. From here a real handler is started, to show that the web page,
    // and not the appmarket address, is what it receives.
    dressup_test::TempDir folder;
    UrlOpener::Settings settings;
    settings.program = FakeHandler(folder).string();
    UrlOpener opener(settings);
    ASSERT_TRUE(opener.OpenURL("appmarket://details?id=com.tavira.orbel"));
    // Matches the "$0.args" name in the script, where $0 is the path the script was started by.
    std::filesystem::path args = settings.program + ".args";
    // The handler moves its file in whole once it has run.
    dressup_test::WaitForChangeIn(
        folder.Path(), [&args] { return std::filesystem::exists(args); }, std::chrono::seconds(20));
    EXPECT_EQ(ReadAll(args), "https://appgallery.huawei.com/app/detail?id=com.tavira.orbel\n");
}

TEST(UrlOpener, LaunchesTheHandlerWithTheAddressAsItsOneArgumentAndNoShell) {
    dressup_test::TempDir folder;
    UrlOpener::Settings settings;
    settings.program = FakeHandler(folder).string();
    std::filesystem::path marker = folder.Path() / "shell-ran";
    // A shell would run the substitution and split at ';'.
    std::string url = "https://example.test/?q=$(touch%20" + marker.string() + ");x='1'&y=`id`";
    {
        UrlOpener opener(settings);
        LogCapture log;
        ASSERT_TRUE(opener.OpenURL(url));
        EXPECT_EQ(log.Count("UrlOpener - opening " + url), 1u);
        std::filesystem::path args = settings.program + ".args";
        // The handler moves its file in whole once it has run.
        dressup_test::WaitForChangeIn(
            folder.Path(), [&args] { return std::filesystem::exists(args); }, std::chrono::seconds(20));
        // The script prints one argument per line, so this equality proves that the address
        // arrived unchanged and as a single argument; a split would add lines.
        EXPECT_EQ(ReadAll(args), url + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
}

// Children of this process that have exited and wait to be collected.
int DefunctChildren() {
    // Walks /proc and reads the stat file of each process. Entries that are not processes, and
    // processes that vanish during the walk, yield no line and are skipped.
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
            continue;
        }
        // The program name stands in parentheses and may itself contain spaces or ')', so parsing
        // starts after the last one. From "42 (a) b) Z 7" the two skipped characters leave "Z 7":
        // state, then parent id.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        char state = 0;
        int parent = 0;
        fields >> state >> parent;
        count += state == 'Z' && parent == ::getpid() ? 1 : 0;
    }
    return count;
}

// A store tap must not leave a defunct handler behind while the game plays on.
TEST(UrlOpener, AHandlerThatHasExitedIsCollectedWhileTheOpenerLives) {
    dressup_test::TempDir folder;
    UrlOpener::Settings settings;
    settings.program = FakeHandler(folder).string();
    UrlOpener opener(settings);
    ASSERT_TRUE(opener.OpenURL("https://example.test/store"));
    std::filesystem::path args = settings.program + ".args";
    // The handler moves its file in whole once it has run.
    dressup_test::WaitForChangeIn(
        folder.Path(), [&args] { return std::filesystem::exists(args); }, std::chrono::seconds(20));
    // Without proof that the handler ran, a count of zero below would mean nothing.
    ASSERT_TRUE(std::filesystem::exists(args));
    int defunct = DefunctChildren();
    // The script may still be exiting when its file appears, so collection gets up to 500 waits of
    // 10 ms, about 5 seconds. The opener stays alive throughout, so its destructor cannot be what
    // collects the child.
    for (int wait = 0; wait < 500 && defunct > 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        defunct = DefunctChildren();
    }
    EXPECT_EQ(defunct, 0);
}

// The game hands allowed addresses to its own launcher (SDL_OpenURL); refused ones never reach it.
TEST(UrlOpener, AGivenLauncherGetsOnlyAllowedAddressesAndItsFailureIsLogged) {
    std::vector<std::string> launched;
    UrlOpener::Settings settings;
    settings.launch = [&launched](const std::string& url, std::string& error) {
        launched.push_back(url);
        // The error text is set even when the launch succeeds; the return value alone decides
        // whether the opener reports a failure.
        error = "no handler";
        return url.find("fail") == std::string::npos;
    };
    UrlOpener opener(settings);
    LogCapture log;
    EXPECT_TRUE(opener.OpenURL("https://example.test/ok"));
    EXPECT_FALSE(opener.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(opener.OpenURL("https://example.test/fail"));
    // The file address is absent, which shows that the check comes before the launcher is called.
    EXPECT_EQ(launched, (std::vector<std::string>{"https://example.test/ok", "https://example.test/fail"}));
    EXPECT_EQ(log.Count("UrlOpener - could not open 'https://example.test/fail': no handler"), 1u);
}

TEST(UrlOpener, AHandlerThatCannotStartIsLoggedAndReportedAsNotOpened) {
    UrlOpener::Settings settings;
    settings.program = "/nonexistent/xdg-open";
    UrlOpener opener(settings);
    LogCapture log;
    // The failed start has to be known before OpenURL returns, because the caller gets it as the
    // result and Opened() must stay empty.
    EXPECT_FALSE(opener.OpenURL("https://example.test/"));
    EXPECT_TRUE(opener.Opened().empty());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(
        log.Errors().front().find("UrlOpener - could not open 'https://example.test/': could not start /nonexistent/xdg-open"),
        std::string::npos)
        << log.Errors().front();
}

}  // namespace url_opener_test

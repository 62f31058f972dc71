#include "platform/engine/services/ScriptedHostingPage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/IPageMessageReceiver.h"
#include "platform/engine/services/PageMessenger.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace scripted_page_test {

using dressup_test::LogCapture;

// Remembers each message with the real time it arrived; answers a "Ping" by calling the page.
class Receiver final : public Component, public IPageMessageReceiver {
    COMPONENT(Receiver, Component)

public:
    bool ReceivePageMessage(std::string_view entryPoint, const PageValue& value) override {
        if (entryPoint == "Nothing") {
            return false;
        }
        // The time is in whole milliseconds; adding 0.5 before the cast rounds to the nearest one,
        // so a tiny floating-point error cannot turn 250 into 249.
        messages.push_back(std::string(entryPoint) + "(" + PageMessenger::Describe(value) + ")@" +
                           std::to_string(static_cast<int>(GetWorld().GetTime().PreciseRealtime() * 1000 + 0.5)));
        // This calls the page while it is delivering, so the page must accept new calls in the
        // middle of its own loop.
        if (entryPoint == "Ping" && page != nullptr) {
            page->CallFunction("Pong");
        }
        return true;
    }

    std::vector<std::string> messages;
    // Not owned, and set after construction because the page is built later than this component.
    // It may stay null, and then a Ping is just recorded.
    IHostingPage* page = nullptr;
};

// A script that does not parse fails the test and gives null, so callers check the pointer before
// using it.
std::unique_ptr<ScriptedHostingPage> Page(World& world, const std::string& text) {
    std::string error;
    auto script = ScriptedHostingPage::Parse(text, "page.json", error);
    EXPECT_TRUE(script.has_value()) << error;
    return script ? std::make_unique<ScriptedHostingPage>(world, std::move(*script)) : nullptr;
}

TEST(ScriptedHostingPage, AnswersArriveInOrderAfterTheirDelaysOnLaterFrames) {
    auto world = World::CreateManual();
    auto& receiver = world->CreateObject("Bridge").AddComponent<Receiver>();
    auto page = Page(*world, R"({"object": "Bridge", "answers": {
        "ShowAdsReward": [{"entry": "Open"}, {"after": 0.5, "entry": "Recieve", "value": 12},
                          {"after": 0.25, "entry": "Recieve", "value": "OnAdsRewardClose"}],
        "Start": [{"entry": "Ping", "after": 0.25}],
        "Pong": [{"entry": "Pong", "value": "x"}]}})");
    ASSERT_NE(page, nullptr);
    receiver.page = page.get();
    // Answers are delivered from frame callbacks, so without this registration nothing would
    // arrive however often the world steps.
    world->AddFrameListener(*page);
    LogCapture log;
    page->CallFunction("ShowAdsReward");
    page->CallFunction("Start");
    page->CallFunction("Unscripted");
    EXPECT_TRUE(receiver.messages.empty());  // never inside the call itself
    // Twelve steps of 0.125 make 1.5 seconds, well past the last answer at 0.75. The step is an
    // exact binary fraction, so the times add up without drift.
    for (int frame = 0; frame < 12; ++frame) {
        world->Step(0.125);
    }
    // An answer to a call made while answers are delivered comes a frame later.
    std::vector<std::string> expected = {"Open(no argument)@125", "Ping(no argument)@250", "Pong('x')@375", "Recieve(12)@500",
                                         "Recieve('OnAdsRewardClose')@750"};
    // Delays within one list add up: 0.5 puts the first Recieve at 500, and the 0.25 after it puts
    // the second at 750. The lists of separate calls run side by side, so Ping comes at 250,
    // between them. Pong has no delay but was called during the frame at 250, so it arrives at
    // 375. Open also has none and waits for the first frame at 125.
    EXPECT_EQ(receiver.messages, expected);
    // Calls are recorded in the order made, including the one without a script and the one made
    // from inside a delivery.
    EXPECT_EQ(page->Calls(), (std::vector<std::string>{"ShowAdsReward", "Start", "Unscripted", "Pong"}));
    EXPECT_EQ(page->PendingCount(), 0u);
    EXPECT_EQ(log.Count("HostingPage - Unscripted() called; no answer is scripted"), 1u);
    // The page is declared after the world and so is destroyed first; it has to be taken off the
    // listeners while both still exist.
    world->RemoveFrameListener(*page);
    world->Shutdown();
}

TEST(ScriptedHostingPage, ABadScriptIsOneErrorNamingTheFileAndTheKey) {
    // Each script has a single mistake, so the exact message can be compared. List positions in
    // the messages count from 0.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[]", "page.json: the page script must be an object"},
        {R"({"answers": {}})", "page.json: no \"object\" names the scene object the page addresses"},
        {R"({"object": "", "answers": {}})", "page.json: \"object\" must be a name of 1 to 128 characters"},
        {R"({"object": "B", "extra": 1})", "page.json: unknown key 'extra'"},
        {R"({"object": "B", "answers": []})", "page.json: \"answers\" must be an object of function names"},
        {R"({"object": "B", "answers": {"F": {}}})", "page.json: answers.F must be a list of answers"},
        {R"({"object": "B", "answers": {"F": [{"value": 1}]}})", "page.json: answers.F[0] has no \"entry\""},
        {R"({"object": "B", "answers": {"F": [{"entry": "E", "after": -1}]}})",
         "page.json: answers.F[0].after must be a number of seconds from 0 to 3600"},
        {R"({"object": "B", "answers": {"F": [{"entry": "E", "value": [1]}]}})",
         "page.json: answers.F[0].value must be a number, a text or null"},
        {R"({"object": "B", "answers": {"F": [{"entry": "E", "when": 1}]}})",
         "page.json: answers.F[0] has an unknown key 'when'"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(ScriptedHostingPage::Parse(text, "page.json", error).has_value()) << text;
        EXPECT_EQ(error, message) << text;
    }
    std::string error;
    // Text cut off in the middle is a syntax error, so just the file name is checked here and not
    // the wording.
    EXPECT_FALSE(ScriptedHostingPage::Parse("{\"object\": ", "page.json", error).has_value());
    EXPECT_NE(error.find("page.json"), std::string::npos) << error;
}

TEST(ScriptedHostingPage, LoadsOnlyARegularFileOfBoundedSize) {
    dressup_test::TempDir folder;
    auto world = World::CreateManual();
    // The temporary stream is closed at the end of the statement, so the whole script is on disk
    // before Load reads it.
    std::ofstream(folder.Path() / "page.json") << R"({"object": "B", "answers": {"F": [{"entry": "E"}]}})";
    EXPECT_NE(ScriptedHostingPage::Load(folder.Path() / "page.json", *world), nullptr);
    std::ofstream(folder.Path() / "big.json") << std::string(ScriptedHostingPage::MAX_BYTES + 1, ' ');
    // This pipe has no writer, so an ordinary blocking open would hang the test instead of failing
    // it.
    ASSERT_EQ(::mkfifo((folder.Path() / "fifo").c_str(), 0600), 0);
    LogCapture log;
    for (const char* name : {"missing.json", "big.json", "fifo"}) {
        EXPECT_EQ(ScriptedHostingPage::Load(folder.Path() / name, *world), nullptr) << name;
    }
    ASSERT_EQ(log.Errors().size(), 3u);
    for (const std::string& error : log.Errors()) {
        // Searching backwards from position 0 tests for a prefix: each error must begin with these
        // words and the full path.
        EXPECT_EQ(error.rfind("HostingPage - the page script '" + folder.Path().string(), 0), 0u) << error;
    }
}

}  // namespace scripted_page_test

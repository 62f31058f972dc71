/*
 * Checks how the ad priority list is chosen, applied and saved: the download is tried first, then
 * the copy saved on disk, then the one built into the resources. Web answers are scripted, the
 * files lie in a temporary directory and time moves only when the test steps the world. Run starts
 * a process and steps frames until its finish callback stores a result; the tests then compare
 * that result, the log and the saved file. Further tests cover file names, the shipped list and
 * parse errors.
 */
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ads/core/ADummyAdsImplementation.h"
#include "ads/core/RemotePriorityAndDisabling.h"
#include "app/core/GlobalCoroutinePlayer.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/ApplicationInfo.h"
#include "platform/engine/services/FixedReachability.h"
#include "platform/engine/services/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedWebRequests.h"
#include "tests/support/TempDir.h"

namespace remote_priority_test {

using Answer = ScriptedWebRequests::Answer;

// Has two different ids on purpose: the priority file names sources by PriorityId, while results
// and the USED and REMOVED log lines show ImplId. "unityads_standalone" in a file thus comes back
// as "UnityAds".
class FakeImplementation final : public ADummyAdsImplementation {
public:
    FakeImplementation(std::string implId, std::string priorityId)
        : _implId(std::move(implId)), _priorityId(std::move(priorityId)) {}
    std::string ImplId() const override { return _implId; }
    std::string PriorityId() const override { return _priorityId; }

private:
    std::string _implId;
    std::string _priorityId;
};

const std::string SERVER = "http://priority.test/ads/";
const std::string FILE_URL = SERVER + "dressup_ads.json";

// Lists Unity Ads before Kidoz, the reverse of All(), so a result in this order shows that the
// built-in copy was applied and not that the input was passed through.
const std::string GOOD_BUILT_IN = R"({"ads_priority":["admob","unityads_standalone","kidoz_standalone"]})";

class RemotePriorityTest : public testing::Test {
protected:
    void SetUp() override {
        WriteBuiltIn(GOOD_BUILT_IN);
        // The process runs its waiting on this component, so it advances only when the world is
        // stepped.
        _player = &_world->CreateObject("GlobalCoroutinePlayer").AddComponent<GlobalCoroutinePlayer>();
    }

    void Serve(Answer answer) { _web.Serve(FILE_URL, std::move(answer)); }
    void WriteBuiltIn(const std::string& text) {
        std::filesystem::create_directories(_dir.Path() / "res" / "RemotePriority");
        std::ofstream(_dir.Path() / "res" / "RemotePriority" / "dressup_ads.json", std::ios::binary) << text;
    }
    void RemoveBuiltIn() { std::filesystem::remove(_dir.Path() / "res" / "RemotePriority" / "dressup_ads.json"); }
    void WriteSaved(const std::string& text) {
        std::filesystem::create_directories(_dir.Path() / "data");
        std::ofstream(SavedPath(), std::ios::binary) << text;
    }
    // No value means there is no file that can be opened, which differs from an empty file.
    std::optional<std::string> Saved() const {
        std::ifstream in(SavedPath(), std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path SavedPath() const { return _dir.Path() / "data" / "dressup_ads.json"; }

    RemotePriorityAndDisabling MakeProcess(std::string serverUri) {
        RemotePrioritySettings settings;
        settings.serverUri = std::move(serverUri);
        return RemotePriorityAndDisabling(_web, _reachability, _app, _resources, settings);
    }

    // Starts the process and runs frames of `frameSeconds` until it finishes or `maxFrames` have run.
    void Run(const std::string& serverUri, int maxFrames = 600, double frameSeconds = 0.02) {
        // Clears what an earlier run recorded, since several tests call Run in a loop on the same
        // world; a stale result would end the stepping at once.
        _finished.reset();
        _timeOuts = 0;
        _timeOutBeforeFinish = false;
        _startedAt = Now();
        // Stays in scope until the stepping below has ended.
        RemotePriorityAndDisabling process = MakeProcess(serverUri);
        process.Process(
            All(), *_player,
            [this]() {
                ++_timeOuts;
                _timedOutAt = Now();
            },
            [this](RemotePriorityResult result) {
                // Noted at the moment of finishing, so a time-out that came later would not count
                // as earlier.
                _timeOutBeforeFinish = _timeOuts > 0;
                _finishedAt = Now();
                _finished = std::move(result);
            });
        StepUntilFinished(maxFrames, frameSeconds);
    }
    void Run() { Run(SERVER); }
    double Now() const { return _world->GetTime().PreciseRealtime(); }
    // Returns the frames it ran.
    int StepUntilFinished(int maxFrames, double frameSeconds) {
        int frame = 0;
        // The result is tested before each step, so no frame runs after the finish callback has
        // fired. With the defaults, 600 frames of 0.02 s give a process 12 s to finish.
        for (; frame < maxFrames && !_finished; ++frame) {
            _world->Step(frameSeconds);
        }
        return frame;
    }

    // The order given to the process; sources that are removed are reported in this order.
    std::vector<IAdsImplementation*> All() { return {&_admob, &_kidoz, &_unity}; }
    static std::vector<std::string> Ids(const std::vector<IAdsImplementation*>& list) {
        std::vector<std::string> ids;
        for (const IAdsImplementation* implementation : list) {
            ids.push_back(implementation->ImplId());
        }
        return ids;
    }
    std::vector<std::string> Used() const { return Ids(_finished->used); }
    std::vector<std::string> Removed() const { return Ids(_finished->removed); }

    // The order of these members matters: _app and _resources take their paths from _dir, and _web
    // takes the clock of _world, so each must be declared after what it is built from.
    LogCapture _log;
    TempDir _dir;
    FixedReachability _reachability;
    ApplicationInfo _app{ApplicationInfo::Settings{"test.app", "1", "Test", "Tester", _dir.Path() / "data"}};
    Resources _resources{_dir.Path() / "res"};
    std::unique_ptr<World> _world = World::CreateManual();
    ScriptedWebRequests _web{_world->GetTime()};
    GlobalCoroutinePlayer* _player = nullptr;
    FakeImplementation _admob{"Admob", "admob"};
    FakeImplementation _kidoz{"Kidoz", "kidoz_standalone"};
    FakeImplementation _unity{"UnityAds", "unityads_standalone"};
    std::optional<RemotePriorityResult> _finished;
    int _timeOuts = 0;
    bool _timeOutBeforeFinish = false;
    double _startedAt = 0.0;
    double _timedOutAt = 0.0;
    double _finishedAt = 0.0;
};

// The file decides both order and membership: Unity Ads moves from last to first, and Kidoz, which
// is not listed, is removed. The body is saved unchanged for later runs.
TEST_F(RemotePriorityTest, DownloadedOrderIsAppliedAndUnlistedSourcesRemoved) {
    std::string body = R"({"ads_priority":["unityads_standalone","admob"]})";
    Serve(Answer::Http(200, body));
    Run();
    ASSERT_TRUE(_finished);
    EXPECT_TRUE(_finished->applied);
    EXPECT_EQ(Used(), (std::vector<std::string>{"UnityAds", "Admob"}));
    EXPECT_EQ(Removed(), (std::vector<std::string>{"Kidoz"}));
    // The log format puts a comma and a space after each item, the last one included.
    EXPECT_EQ(_log.Count("RemotePriority - APPLY: (2) [unityads_standalone, admob, ]"), 1u);
    EXPECT_EQ(_log.Count("RemotePriority - USED: (2) [UnityAds, Admob, ]"), 1u);
    EXPECT_EQ(_log.Count("RemotePriority - REMOVED: (1) [Kidoz, ]"), 1u);
    EXPECT_EQ(Saved(), body);
    EXPECT_TRUE(_log.Errors().empty());
    EXPECT_EQ(_web.Requested(), std::vector<std::string>{FILE_URL});
}

TEST_F(RemotePriorityTest, FastDownloadFinishesWithoutTimeOut) {
    Serve(Answer::Http(200, R"({"ads_priority":["admob"]})"));
    Run();
    ASSERT_TRUE(_finished);
    EXPECT_EQ(_timeOuts, 0);
    EXPECT_TRUE(_log.Contains("RemotePriority - downloading time="));
}

// An empty list is a valid order and counts as applied, unlike a file that can't be parsed, where
// applied is false and nothing is reported as removed.
TEST_F(RemotePriorityTest, EmptyListRemovesEveryRealSource) {
    Serve(Answer::Http(200, R"({"ads_priority":[]})"));
    Run();
    ASSERT_TRUE(_finished);
    EXPECT_TRUE(_finished->applied);
    EXPECT_TRUE(Used().empty());
    EXPECT_EQ(Removed(), (std::vector<std::string>{"Admob", "Kidoz", "UnityAds"}));
    EXPECT_EQ(_log.Count("RemotePriority - USED: (0) []"), 1u);
    EXPECT_EQ(_log.Count("RemotePriority - APPLY: (0) []"), 1u);
}

// Four ids leave two sources: the unknown "crosspromo" is logged once and skipped, and the second
// "kidoz_standalone" changes nothing, so Kidoz keeps its first place. The extra member "other" is
// ignored.
TEST_F(RemotePriorityTest, UnknownAndDuplicateIdsAreReportedOrIgnored) {
    Serve(Answer::Http(200, R"({"ads_priority":["crosspromo","kidoz_standalone","admob","kidoz_standalone"],"other":1})"));
    Run();
    ASSERT_TRUE(_finished);
    EXPECT_EQ(Used(), (std::vector<std::string>{"Kidoz", "Admob"}));
    EXPECT_EQ(_log.Count("RemotePriority - RemotePriority ERROR: 'crosspromo' is not finded in implementations!"), 1u);
}

TEST_F(RemotePriorityTest, SlowDownloadTimesOutOnceThenStillFinishes) {
    // The answer takes 1.5 s, longer than TIMEOUT, so the time-out callback comes first and the
    // finish callback still follows.
    Serve(Answer::Http(200, R"({"ads_priority":["admob"]})", 1.5));
    Run(SERVER, 2000, 0.1);
    ASSERT_TRUE(_finished);
    EXPECT_EQ(_timeOuts, 1);
    EXPECT_TRUE(_timeOutBeforeFinish);
    // The request starts a frame after the process; the time-out comes past a second of waiting.
    EXPECT_GT(_timedOutAt - _startedAt, RemotePriorityAndDisabling::TIMEOUT);
    EXPECT_LT(_timedOutAt - _startedAt, 1.5);
    EXPECT_GE(_finishedAt - _startedAt, 1.5);
    // Leaves room for two whole frames of 0.1 s after the answer is due, one for the late start of
    // the request and one for noticing the answer.
    EXPECT_LT(_finishedAt - _startedAt, 1.5 + 0.25);
    EXPECT_EQ(Used(), (std::vector<std::string>{"Admob"}));
    EXPECT_EQ(_log.Count("RemotePriority - downloading is very long! We must confirm init system! Downloading will be "
                         "continued and finished!"),
              1u);
}

// The waiting is measured in scaled time and the scripted answer arrives in real time. With a
// scale of 0 the 1.2 s download therefore counts as 0 s, as the log line shows, and the time-out
// is not reached.
TEST_F(RemotePriorityTest, TimeScaleZeroNeverTimesOut) {
    _world->GetTime().SetTimeScale(0.0f);
    Serve(Answer::Http(200, R"({"ads_priority":["admob"]})", 1.2));
    Run(SERVER, 2000, 0.1);
    ASSERT_TRUE(_finished);
    EXPECT_EQ(_timeOuts, 0);
    EXPECT_EQ(_log.Count("RemotePriority - downloading time=0"), 1u);
}

TEST_F(RemotePriorityTest, WithoutNetworkItWaitsAndCountsNoTime) {
    _reachability.Set(NetworkReachability::NotReachable);
    Serve(Answer::Http(200, R"({"ads_priority":["admob"]})"));
    // 100 frames of 0.1 s make 10 s offline, far past the time-out, yet no time-out is reported
    // and the process goes on waiting.
    Run(SERVER, 100, 0.1);
    EXPECT_FALSE(_finished);
    EXPECT_EQ(_timeOuts, 0);
    // The same process picks up from here without a restart; mobile data is enough to let it start
    // the download.
    _reachability.Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    StepUntilFinished(600, 0.1);
    ASSERT_TRUE(_finished);
    EXPECT_EQ(_timeOuts, 0);
    EXPECT_EQ(Used(), (std::vector<std::string>{"Admob"}));
}

TEST_F(RemotePriorityTest, FailedDownloadUsesTheSavedCopyAndKeepsIt) {
    // Names Kidoz alone, which the built-in copy does not do, so the result shows which copy was
    // used.
    const std::string saved = R"({"ads_priority":["kidoz_standalone"]})";
    WriteSaved(saved);
    for (auto [answer, kind] :
         {std::pair{Answer::Http(404, "gone"), "ProtocolError"}, std::pair{Answer::Http(500, ""), "ProtocolError"},
          std::pair{Answer::Failure(WebRequestResult::DataProcessingError, "the answer is larger than 65536 bytes"),
                    "DataProcessingError"}}) {
        // Replaces the scripted answer for the same address, so each round fails in its own way
        // while the saved file stays in place from the round before.
        Serve(answer);
        Run();
        ASSERT_TRUE(_finished) << kind;
        EXPECT_EQ(Used(), (std::vector<std::string>{"Kidoz"})) << kind;
        EXPECT_TRUE(_log.Contains(std::string("RemotePriority - DOWNLOAD ERROR: request.result=") + kind)) << kind;
        EXPECT_EQ(Saved(), saved);
    }
}

// With neither a download nor a saved file the built-in order is applied, and it is not written
// out as a saved copy.
TEST_F(RemotePriorityTest, ServerDownUsesTheBuiltInCopy) {
    Run("http://unreachable.test/ads/");  // nothing scripted answers there
    ASSERT_TRUE(_finished);
    EXPECT_TRUE(_log.Contains("RemotePriority - DOWNLOAD ERROR: request.result=ConnectionError"));
    EXPECT_TRUE(_log.Contains("http://unreachable.test/ads/dressup_ads.json"));
    EXPECT_EQ(Used(), (std::vector<std::string>{"Admob", "UnityAds", "Kidoz"}));
    EXPECT_FALSE(Saved());
}

TEST_F(RemotePriorityTest, AServerAddressGivenOnTheCommandLineCannotForgeLogLines) {
    LogCapture log;
    // Carriage return, line feed and escape must appear in the log as \x0D, \x0A and \x1B, so the
    // address stays on one line. The 102400 letters that follow check that a long address is cut:
    // no warning may reach 5000 characters.
    Run("http://unreachable.test/\r\nERROR: forged\x1b[2K/" + std::string(100 * 1024, 'a') + "/");
    ASSERT_TRUE(_finished);
    ASSERT_TRUE(log.Contains("\\x0D\\x0AERROR: forged\\x1B[2K"));
    for (const std::string& line : log.Warnings()) {
        EXPECT_LT(line.size(), 5000u);
        EXPECT_EQ(line.find_first_of("\r\n\x1b"), std::string::npos) << line.substr(0, 200);
    }
}

// Every malformed form of outside text, for each of the three places.
const std::vector<std::pair<std::string, std::string>> MALFORMED = {
    {"not JSON", "<html>hello</html>"},
    {"empty", ""},
    {"only spaces", "  \n "},
    {"null", "null"},
    {"array root", R"(["admob"])"},
    {"missing ads_priority", R"({"priority":["admob"]})"},
    {"ads_priority null", R"({"ads_priority":null})"},
    {"ads_priority a string", R"({"ads_priority":"admob"})"},
    {"ads_priority of numbers", R"({"ads_priority":["admob",3]})"},
    {"deep nesting", R"({"ads_priority":["admob"],"x":)" + std::string(200, '[') + std::string(200, ']') + "}"},
    {"huge", R"({"ads_priority":["admob"],"x":")" + std::string(65 * 1024, 'a') + "\"}"},
    {"invalid UTF-8", "{\"ads_priority\":[\"adm\xC3\x28ob\"]}"},
    {"truncated", R"({"ads_priority":["admob")"},
    {"garbage after a NUL", R"({"ads_priority":["admob"]})" + std::string(1, '\0') + "<html>garbage</html>"},
};

// Text that arrives with status 200 but does not parse is treated like a failed download. It must
// not be saved, or the next run would lose its last good copy.
TEST_F(RemotePriorityTest, MalformedDownloadFallsBackAndNeverOverwritesTheSavedCopy) {
    const std::string saved = R"({"ads_priority":["unityads_standalone"]})";
    WriteSaved(saved);
    for (const auto& [what, body] : MALFORMED) {
        // The limit is 65536 bytes; the "huge" case holds 66560 letters alone and is skipped here.
        if (body.size() > 64 * 1024) {
            continue;  // over the download limit: a data-processing error, covered above
        }
        // A new capture for each case, so that a line logged for an earlier case can't satisfy
        // this one.
        LogCapture log;
        Serve(Answer::Http(200, body));
        Run();
        ASSERT_TRUE(_finished) << what;
        EXPECT_EQ(Used(), (std::vector<std::string>{"UnityAds"})) << what;
        EXPECT_TRUE(log.Contains("RemotePriority - Can't parse DOWNLOADED json file '")) << what;
        EXPECT_EQ(Saved(), saved) << what;
    }
}

// The 404 sends each round on to the saved file, and its bad text then sends it on to the built-in
// order. The "huge" case runs here too, which is why either of two messages is accepted.
TEST_F(RemotePriorityTest, MalformedSavedCopyFallsBackToTheBuiltInCopy) {
    for (const auto& [what, text] : MALFORMED) {
        LogCapture log;
        WriteSaved(text);
        Serve(Answer::Http(404, ""));
        Run();
        ASSERT_TRUE(_finished) << what;
        EXPECT_EQ(Used(), (std::vector<std::string>{"Admob", "UnityAds", "Kidoz"})) << what;
        // Over the size bound the file is not even read.
        EXPECT_TRUE(log.Contains("RemotePriority - Can't parse SAVED json file '") ||
                    log.Contains("RemotePriority - Can't read SAVED json file '"))
            << what;
    }
}

TEST_F(RemotePriorityTest, SpecialFileInPlaceOfTheSavedCopyIsRefusedWithoutBlocking) {
    std::filesystem::create_directories(SavedPath().parent_path());
    // Opening a FIFO for reading normally blocks until a writer appears, which would hang the main
    // thread. The kind of file therefore has to be checked before it is read.
    ASSERT_EQ(::mkfifo(SavedPath().c_str(), 0600), 0);
    Serve(Answer::Http(404, ""));
    Run();
    ASSERT_TRUE(_finished);
    EXPECT_EQ(Used(), (std::vector<std::string>{"Admob", "UnityAds", "Kidoz"}));
    EXPECT_TRUE(_log.Contains("Can't read SAVED json file '" + SavedPath().string() + "': it is not a regular file"));
}

// Places a symbolic link named "dressup_ads.json.tmp" beside the saved file, pointing to a file
// elsewhere. Saving must put the new text in the real place and leave the file behind the link as
// it was.
TEST_F(RemotePriorityTest, SavingTheDownloadNeverWritesThroughALinkPlantedAtTheOldTemporaryName) {
    TempDir outside;
    const std::filesystem::path victim = outside.Path() / "victim";
    std::ofstream(victim) << "keep";
    std::filesystem::create_directories(SavedPath().parent_path());
    std::filesystem::path planted = SavedPath();
    planted += ".tmp";
    std::filesystem::create_symlink(victim, planted);
    const std::string body = R"({"ads_priority":["kidoz_standalone"]})";
    Serve(Answer::Http(200, body));
    Run();
    ASSERT_TRUE(_finished);
    EXPECT_EQ(Saved(), body);
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
}

TEST_F(RemotePriorityTest, MalformedBuiltInCopyWarnsAtOnceAndLeavesNoSourceWhenAllElseFails) {
    for (const auto& [what, text] : MALFORMED) {
        LogCapture log;
        WriteBuiltIn(text);
        Serve(Answer::Http(404, ""));
        // No frame is stepped after this call, so the warning checked below has to come from
        // Process itself and not from its later waiting. Both callbacks are null, as nothing is
        // meant to finish here.
        MakeProcess(SERVER).Process(All(), *_player, nullptr, nullptr);
        EXPECT_TRUE(
            log.Contains("RemotePriority - Be carefull! 'Resources/RemotePriority/dressup_ads.json' are not "
                         "exist or not valid!"))
            << what;
        // Drops the routine of the process above, whose object was a temporary, so that Run steps
        // only its own.
        _world->Routines().Clear();
        Run();
        ASSERT_TRUE(_finished) << what;
        EXPECT_FALSE(_finished->applied) << what;
        // With no usable list the result is empty on both sides: no source is used, and none is
        // reported as removed either.
        EXPECT_TRUE(Used().empty() && Removed().empty()) << what;
        EXPECT_TRUE(log.Contains("RemotePriority - Can't parse RESOURCE's json file '")) << what;
    }
}

// The built-in copy is checked even when the download succeeds, so a missing file is noticed
// before it is needed. The warning comes once and doesn't affect the downloaded order.
TEST_F(RemotePriorityTest, MissingBuiltInCopyIsWarnedAbout) {
    RemoveBuiltIn();
    Serve(Answer::Http(200, R"({"ads_priority":["admob"]})"));
    Run();
    ASSERT_TRUE(_finished);
    EXPECT_EQ(Used(), (std::vector<std::string>{"Admob"}));
    EXPECT_EQ(_log.Count("RemotePriority - Be carefull! 'Resources/RemotePriority/dressup_ads.json' are not exist or "
                         "not valid!"),
              1u);
}

TEST_F(RemotePriorityTest, ParseErrorLogQuotesTheTextPrintablyAndBounded) {
    Serve(Answer::Http(200, "bad\nline\x01" + std::string(5000, 'z')));
    Run();
    ASSERT_TRUE(_finished);
    std::vector<std::string> errors = _log.Errors();
    // Picks the error about the downloaded text, as the log may hold others.
    auto line = std::find_if(errors.begin(), errors.end(),
                             [](const std::string& e) { return e.find("DOWNLOADED") != std::string::npos; });
    ASSERT_NE(line, errors.end());
    EXPECT_NE(line->find("bad\\x0Aline\\x01"), std::string::npos);
    // The text is over 5000 characters long, so this bound holds only if the quotation is cut.
    EXPECT_LT(line->size(), 2200u);
}

// Google Play and Amazon share one file name, while Huawei and the App Store have their own
// suffixes. A base address without a final slash gets one before the file name.
TEST(RemotePriorityNames, FileNamesAndPlaces) {
    EXPECT_EQ(RemotePriorityUriProvider::GetFileNameFor(StoreId::STORE_GOOGLEPLAY), "dressup_ads.json");
    EXPECT_EQ(RemotePriorityUriProvider::GetFileNameWithoutXtFor(StoreId::STORE_HUAWEI), "dressup_ads_huawei");
    EXPECT_EQ(RemotePriorityUriProvider::GetFileNameFor(StoreId::STORE_APPSTORE), "dressup_ads_ios.json");
    EXPECT_EQ(RemotePriorityUriProvider::GetFileNameFor(StoreId::STORE_AMAZON), "dressup_ads.json");
    EXPECT_EQ(RemotePriorityUriProvider::GetLink(), "https://static.tavira-games.example/ads/dressup_ads.json");
    EXPECT_EQ(RemotePriorityUriProvider::GetLinkFor("http://127.0.0.1:8080", StoreId::STORE_GOOGLEPLAY),
              "http://127.0.0.1:8080/dressup_ads.json");
    // Has no ".json" ending, because Resources is asked for the file without it.
    EXPECT_EQ(RemotePriorityAndDisabling::ResourcesFilePath(), "RemotePriority/dressup_ads");
}

// Reads the real resources folder of the source tree, not a temporary one, so changing the shipped
// order means changing this list too.
TEST(RemotePriorityNames, ShippedBuiltInCopyListsTheNetworksInOrder) {
    Resources resources(std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources");
    std::optional<std::string> text = resources.LoadText(RemotePriorityAndDisabling::ResourcesFilePath());
    ASSERT_TRUE(text);
    InfoFile file;
    ASSERT_TRUE(InfoFile::TryParse(*text, file));
    EXPECT_EQ(file.AdsPriority, (std::vector<std::string>{"admob", "unityads_standalone", "kidoz_standalone"}));
}

// Messages begin with the given source name and count elements from 0: in ["a",true] the bad one
// is reported as [1].
TEST(InfoFileParse, ErrorsNameWhatIsWrong) {
    struct Case {
        std::string text;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{
             {"null", "src: expected a JSON object, found null"},
             {"{}", "src: the member \"ads_priority\" is missing"},
             {R"({"ads_priority":{}})", "src: \"ads_priority\" must be an array of strings, found object"},
             {R"({"ads_priority":["a",true]})", "src: \"ads_priority\"[1] must be a string, found boolean"},
         }) {
        InfoFile file;
        // Filled beforehand to show that a failed parse leaves the target untouched, even when
        // earlier elements were good.
        file.AdsPriority = {"kept"};
        std::string error;
        EXPECT_FALSE(InfoFile::TryParse(c.text, file, &error, "src")) << c.text;
        EXPECT_EQ(error, c.expected);
        EXPECT_EQ(file.AdsPriority, (std::vector<std::string>{"kept"}));
    }
}

}  // namespace remote_priority_test

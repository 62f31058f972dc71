/*
 * Checks how the remote priority address travels from the command line into the running game. One
 * test parses arguments alone; the other starts a GameApp and asks its container for the resulting
 * settings and web request service.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/composition/HeadlessOptions.h"

#include "ads/core/RemotePrioritySettings.h"
#include "composition/GameApp.h"
#include "composition/LaunchOptions.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/services/WebRequestService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace remote_priority_launch_test {

// Parsing expects the program name at index 0, so one is put in front of the given options. The
// caller's exitCode is passed through for the parser to set when it refuses them.
std::optional<LaunchOptions> ParseArgs(std::vector<const char*> args, int& exitCode) {
    args.insert(args.begin(), "dressup");
    return LaunchOptions::Parse(static_cast<int>(args.size()), args.data(), exitCode);
}

TEST(RemotePriorityLaunch, UrlOptionAcceptsOnlyWebAddresses) {
    LogCapture log;
    int exitCode = 0;
    auto options = ParseArgs({"--remote-priority-url", "http://127.0.0.1:8080/ads/"}, exitCode);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->remotePriorityUrl, "http://127.0.0.1:8080/ads/");
    // Both streams are captured so that the refusal's output stays out of the test's own, and both
    // captures must be ended before another can begin.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ParseArgs({"--remote-priority-url", "file:///etc/passwd"}, exitCode));
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_NE(exitCode, 0);
}

TEST(RemotePriorityLaunch, ContainerHoldsTheSettingsAndTheWebRequestService) {
    LogCapture log;
    TempDir data;
    // The first round leaves the address unset and expects the built-in ServerUri; the second
    // expects the given address in its place.
    for (std::string url : {std::string(), std::string("http://127.0.0.1:9/ads/")}) {
        LaunchOptions options = HeadlessOptions(data.Path());
        options.remotePriorityUrl = url;
        GameApp app(options);
        ASSERT_TRUE(app.Start());
        std::string expected = url.empty() ? std::string(RemotePriorityUriProvider::ServerUri) : url;
        EXPECT_EQ(app.Container().Resolve<RemotePrioritySettings>().serverUri, expected);
        // A pointer cast gives null for another implementation, which the assertion can report,
        // where a reference cast would throw.
        auto* requests = dynamic_cast<WebRequestService*>(&app.Container().Resolve<IWebRequestService>());
        ASSERT_NE(requests, nullptr) << "without a factory of its own, the game makes real web requests";
        EXPECT_EQ(requests->Settings().maxBodyBytes, 64u * 1024u);
    }
}

}  // namespace remote_priority_launch_test

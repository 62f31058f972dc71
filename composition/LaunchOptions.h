#pragma once
#include <optional>
#include <string>
#include <vector>

// What the command line asks of one run.
struct LaunchOptions {
    static constexpr int USAGE_ERROR_EXIT = 2;

    bool headless = false;
    std::optional<int> frames;      // stop after this many frames
    std::optional<double> seconds;  // stop after this much clock time
    std::optional<double> dt;       // a manual clock stepping this much per frame
    std::string resources;          // another resource folder
    std::string dataDir;            // another per-app data folder
    std::string galleryDir;         // another pictures folder for exported screenshots
    bool offline = false;
    std::string logFile;
    std::string remotePriorityUrl;  // another base address for the remote priority file
    int windowWidth = 540;          // --window WxH, in points
    int windowHeight = 960;
    bool fullscreen = false;
    bool safeArea = false;          // simulate a notch (top; left side in landscape) and a bottom inset
    bool softwareRenderer = false;  // the window draws the same pixels as headless runs
    bool logInput = false;          // log the first pointer's press, drag and release
    std::string screenshot;         // save the frame of --screenshot-frame here
    int screenshotFrame = 30;
    std::string script;                   // an automation script (JSON list of steps) to play
    std::string page;                     // a scripted hosting page (JSON) answering the web bridge
    std::string lang;                     // the device locale ("ru", "pt_BR"); empty reads the environment
    int androidSdk = 33;                  // the Android SDK level the device reports
    bool grantStorage = false;            // the storage permission is already granted
    std::string sandbox;                  // a set of sandbox profile values laid over the shipped ones
    std::vector<std::string> sandboxSet;  // single sandbox profile overrides, "sdk.key=value"

    // Nothing on --help or a bad command line; `exitCode` then says how the program should end.
    static std::optional<LaunchOptions> Parse(int argc, const char* const* argv, int& exitCode);
};

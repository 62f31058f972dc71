/*
 * Turns the command line into a LaunchOptions value with CLI11. Each option is bound to a field,
 * so the defaults in the struct stand unless an argument replaces them, and validators check the
 * text as typed and return an empty string to accept it. The window size is split afterwards,
 * because one argument fills two fields. Help, version and usage errors all end in an empty
 * result, with the exit status passed back through exitCode.
 */
#include "composition/LaunchOptions.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <string_view>

#include <CLI/CLI.hpp>

#include "generated/BuildInfo.h"
#include "platform/sandbox/SandboxProfileSet.h"

namespace {

// Splits at the first x or X, so 540x960 gives 540 and 960, while 10x20x30 fails because the
// second part still contains a letter. A failure may already have written one side, so the caller
// must drop the values when this returns false.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    std::size_t separator = text.find_first_of("xX");
    // Refuses text without a separator, or with nothing before or after it, such as x960 or 540x.
    if (separator == std::string::npos || separator == 0 || separator + 1 >= text.size()) {
        return false;
    }
    auto side = [](std::string_view digits, int& out) {
        // Digits only, which rules out signs and spaces. The limit of five keeps the value at
        // 99999 or less, so stoi cannot overflow.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string_view::npos) {
            return false;
        }
        out = std::stoi(std::string(digits));
        return out >= 1 && out <= 16384;
    };
    std::string_view all(text);
    return side(all.substr(0, separator), width) && side(all.substr(separator + 1), height);
}

// Whole numbers of 1 or more, in words a user reads (CLI11's own range names the type's limits).
CLI::Validator AtLeastOne() {
    return CLI::Validator(
        [](const std::string& text) {
            // stoll stops at the first character it cannot use, so 12abc gives 12 with used at 2.
            // Comparing used with the full length rejects such trailing text.
            std::size_t used = 0;
            long long value = 0;
            try {
                value = std::stoll(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // Empty text makes stoll throw, which leaves used equal to the length of 0; the value,
            // still 0, is what refuses it. The upper limit is that of the int fields filled later,
            // so 3000000000 is refused although it fits a long long.
            return used == text.size() && value >= 1 && value <= std::numeric_limits<int>::max()
                       ? std::string()
                       : "expected a whole number of 1 or more, got '" + text + "'";
        },
        "N >= 1");
}

CLI::Validator MoreThanZero() {
    return CLI::Validator(
        [](const std::string& text) {
            std::size_t used = 0;
            double value = 0.0;
            try {
                value = std::stod(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stod also accepts inf and nan, which isfinite turns away. A number too large for a
            // double throws and is refused through used.
            return used == text.size() && std::isfinite(value) && value > 0.0
                       ? std::string()
                       : "expected a number of seconds above 0, got '" + text + "'";
        },
        "S > 0");
}

// The help names each value as the usage line does (DIR, FILE, N); a check's own label would be
// appended to that name.
CLI::Validator Unlabelled(CLI::Validator check) {
    // The parameter is a copy, so clearing its label leaves shared validators such as
    // CLI::ExistingDirectory unchanged.
    check.description("");
    return check;
}

// A usage error: one line naming what was wrong, a pointer to --help, and exit status 2.
int ReportUsageError(const std::string& program, const CLI::ParseError& error) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program.c_str(), error.what(), program.c_str());
    return LaunchOptions::USAGE_ERROR_EXIT;
}

}  // namespace

std::optional<LaunchOptions> LaunchOptions::Parse(int argc, const char* const* argv, int& exitCode) {
    exitCode = 0;
    // Declared before the parser, which keeps references to these fields and writes to them during
    // parse.
    LaunchOptions options;
    CLI::App cli{std::string(BuildInfo::PRODUCT_NAME) + ": a dress-up game for children.", "dressup"};
    cli.set_version_flag("--version", std::string(BuildInfo::PRODUCT_NAME) + " " + std::string(BuildInfo::VERSION),
                         "Show the version and exit");
    cli.add_flag("--headless", options.headless, "Run without a window");
    cli.add_option("--frames", options.frames, "Stop after N frames (N >= 1)")->type_name("N")->check(Unlabelled(AtLeastOne()));
    cli.add_option("--seconds", options.seconds, "Stop after S seconds (S > 0)")
        ->type_name("S")
        ->check(Unlabelled(MoreThanZero()));
    cli.add_option("--dt", options.dt, "Step a manual clock by SECONDS (0 to 10) each frame (fast, deterministic)")
        ->type_name("SECONDS")
        ->check(CLI::Validator(
            [](const std::string& text) {
                // The lower limit is tested first, and its message is returned as it is. That also
                // protects the stod below: for abc the left side of the || is already true, so
                // stod is not called and cannot throw. A value of 10 passes, and 20 gets the
                // second message.
                std::string tooSmall = MoreThanZero()(text);
                return !tooSmall.empty() || std::stod(text) <= 10.0 ? tooSmall
                                                                    : "expected at most 10 seconds a frame, got '" + text + "'";
            },
            ""));
    cli.add_option("--resources", options.resources, "Use another resource folder")
        ->type_name("DIR")
        ->check(Unlabelled(CLI::ExistingDirectory));
    // Unlike --resources, this has no existence check, so a folder that is not there yet gets
    // through parsing.
    cli.add_option("--data-dir", options.dataDir, "Use another per-app data folder")->type_name("DIR");
    cli.add_option("--gallery-dir", options.galleryDir,
                   "Export screenshots into DIR/<product name>/ instead of the user's pictures folder")
        ->type_name("DIR");
    cli.add_flag("--offline", options.offline, "Act as if the internet were unreachable");
    cli.add_option("--log-file", options.logFile, "Write the log to PATH")->type_name("PATH");
    cli.add_option("--remote-priority-url", options.remotePriorityUrl,
                   "Download the ad priority file from this http(s) base address instead of the maker's")
        ->type_name("URL")
        ->check([](const std::string& url) {
            // Only the start of the text is checked, and case matters: a scheme in capitals is
            // refused.
            return url.starts_with("https://") || url.starts_with("http://") ? std::string()
                                                                             : std::string("must start with http:// or https://");
        });
    // Kept as text until parsing is done; while it stays empty, the default width and height are
    // left alone.
    std::string window;
    cli.add_option("--window", window, "Window size in points (default 540x960)")->type_name("WxH");
    cli.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    cli.add_flag("--safe-area", options.safeArea,
                 "Simulate a notch (at the top; at the left side in a window wider than tall) and an inset at the bottom");
    cli.add_flag("--software-renderer", options.softwareRenderer, "Draw the window with SDL's software renderer");
    cli.add_flag("--log-input", options.logInput, "Log the first pointer's press, drag and release");
    cli.add_option("--screenshot", options.screenshot, "Save the frame of --screenshot-frame to PATH (PNG)")->type_name("PATH");
    // Has no effect without --screenshot, since GameDisplay tests that path before it compares
    // frames.
    cli.add_option("--screenshot-frame", options.screenshotFrame, "Frame whose picture --screenshot saves")
        ->type_name("N")
        ->check(Unlabelled(AtLeastOne()));
    // A missing script file is not a usage error at this point, while a missing --page or
    // --sandbox file is.
    cli.add_option("--script", options.script, "Play the automation script FILE; a failed step ends the run non-zero")
        ->type_name("FILE");
    cli.add_option("--page", options.page,
                   "Answer the hosting-page commands from the scripted page FILE (JSON), as a web portal would")
        ->type_name("FILE")
        ->check(Unlabelled(CLI::ExistingFile));
    cli.add_option("--lang", options.lang, "Act as a device set to locale CODE (en, ru, pt_BR, ...)")->type_name("CODE");
    cli.add_option("--android-sdk", options.androidSdk, "The Android SDK level N (1 to 1000) the device reports (default 33)")
        ->type_name("N")
        ->check(Unlabelled(CLI::Range(1, 1000)));
    cli.add_flag("--grant-storage", options.grantStorage, "The storage permission is already granted");
    cli.add_option("--sandbox", options.sandbox,
                   "Lay the sandbox ad and consent networks' profiles in FILE ({\"gma\": {...}, \"ump\": {...}}) over "
                   "the shipped ones")
        ->type_name("FILE")
        ->check(Unlabelled(CLI::ExistingFile));
    // Bound to a vector, so repeated options add up; the text returned by the syntax check is the
    // error shown.
    cli.add_option("--sandbox-set", options.sandboxSet,
                   "Override one sandbox profile value (repeatable; e.g. gma.ads.rewarded.fill=0)")
        ->type_name("SDK.KEY=VALUE")
        ->check([](const std::string& assignment) { return SandboxProfileSet::CheckOverrideSyntax(assignment); });
    try {
        cli.parse(argc, argv);
        if (!window.empty() && !ParseWindowSize(window, options.windowWidth, options.windowHeight)) {
            // ValidationError is a kind of ParseError, so a bad size is reported by the same
            // handler, with the same status, as CLI11's own errors.
            throw CLI::ValidationError("--window", "expected WxH with each side in 1..16384, got '" + window + "'");
        }
    } catch (const CLI::Success& request) {  // --help or --version
        // Success also derives from ParseError, so this handler has to stand first; otherwise
        // --help would be reported as a usage error. The exit call prints the requested text and
        // gives the status.
        exitCode = cli.exit(request);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        exitCode = ReportUsageError(cli.get_name(), error);
        return std::nullopt;
    }
    return options;
}

/*
 * Turns the command line into a LaunchOptions value, or into an exit code when the program should
 * stop at once. CLI11 writes straight into the fields of a local options object, so an option that
 * is not given keeps its default.
 */
#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>

std::optional<LaunchOptions> LaunchOptions::Parse(int argc, const char* const* argv, int& exitCode) {
    exitCode = 0;
    LaunchOptions options;
    CLI::App cli{"A dress-up game for children."};
    cli.add_flag("--headless", options.headless, "Run without a window");
    cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", options.seconds, "Stop after S seconds")->check(CLI::PositiveNumber);
    cli.add_option("--dt", options.dt, "Step a manual clock by SECONDS each frame (fast, deterministic)")
        ->check(CLI::Range(1e-6, 10.0));
    cli.add_option("--resources", options.resources, "Use another resource folder")->check(CLI::ExistingDirectory);
    cli.add_option("--data-dir", options.dataDir, "Use another per-app data folder");
    cli.add_flag("--offline", options.offline, "Act as if the internet were unreachable");
    cli.add_option("--log-file", options.logFile, "Write the log to PATH");
    cli.add_option("--remote-priority-url", options.remotePriorityUrl,
                   "Download the ad priority file from this http(s) base address instead of the maker's")
        ->check([](const std::string& url) {
            return url.starts_with("https://") || url.starts_with("http://") ? std::string()
                                                                             : std::string("must start with http:// or https://");
        });
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help, which is a ParseError with exit code 0. An empty result
        // therefore does not mean failure: the caller must go by exitCode.
        exitCode = cli.exit(error);
        return std::nullopt;
    }
    return options;
}

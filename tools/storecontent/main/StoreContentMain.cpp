/*
 * Command-line entry of the content switch. It turns the store argument into a StoreId, hands it
 * with the project folder to DressUpStoreContent, and reports the outcome as an exit code: 0 for
 * done or help shown, 1 for a failed update, 2 for unusable arguments.
 */
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "tools/storecontent/DressUpStoreContent.h"
#include "tools/storecontent/StoreContentError.h"
#include "tools/storecontent/TerminalContentLog.h"

namespace {

std::optional<StoreId> StoreByName(const std::string& text) {
    for (const auto& [name, value] : EnumMembers<StoreId>()) {
        if (name == text) {
            return static_cast<StoreId>(value);
        }
    }
    // Names are tried first, then a number. The whole text must be digits with an optional minus,
    // so "2x" fails, and the number must belong to a named member.
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size() && !EnumName(static_cast<StoreId>(number)).empty()) {
        return static_cast<StoreId>(number);
    }
    return std::nullopt;
}

}  // namespace

// dressup-store-content [--project DIR] STORE: puts the store's files in place for its build.
int main(int argc, char** argv) {
    CLI::App cli("Swaps the chosen store's files (stores/<STORE>/) into the resource folder before a build");
    std::string store;
    std::string project = ".";
    cli.add_option("store", store, "The store: a StoreId member name (STORE_GOOGLEPLAY, STORE_YANDEX, ...) or its number")
        ->required();
    cli.add_option("--project", project, "The repository folder (default: the current folder)")->check(CLI::ExistingDirectory);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        int code = cli.exit(error);
        // CLI11 also throws for --help; exit() prints the text and returns 0 for it.
        return code == 0 ? 0 : 2;
    }
    std::optional<StoreId> storeId = StoreByName(store);
    if (!storeId) {
        std::fprintf(stderr, "dressup-store-content: '%s' names no store\n", store.c_str());
        return 2;
    }
    // The colour codes go to stderr, so stderr is the stream tested.
    TerminalContentLog log(isatty(STDERR_FILENO) != 0);
    try {
        DressUpStoreContent(project, log).UpdateContentForTarget(*storeId);
    } catch (const std::exception& error) {
        // Also catches filesystem errors, which are not StoreContentError.
        std::fprintf(stderr, "dressup-store-content: %s\n", error.what());
        return 1;
    }
    log.Info("dressup-store-content: the files of " + std::string(EnumName(*storeId)) + " are in place");
    return 0;
}

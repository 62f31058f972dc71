#pragma once
#include <filesystem>

#include "composition/LaunchOptions.h"

namespace dressup_test {

// A fast, offline, headless run over the shipped resources that keeps its data and log in `folder`.
inline LaunchOptions HeadlessOptions(const std::filesystem::path& folder,
                                     const std::filesystem::path& resources = std::filesystem::path(DRESSUP_SOURCE_DIR) /
                                                                              "resources") {
    LaunchOptions options;
    options.headless = true;
    options.dt = 1.0 / 60.0;
    options.offline = true;
    options.resources = resources.string();
    options.dataDir = (folder / "data").string();
    options.logFile = (folder / "run.log").string();
    return options;
}

}  // namespace dressup_test

using dressup_test::HeadlessOptions;

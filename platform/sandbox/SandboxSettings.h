#pragma once
#include <cstdint>

#include "platform/sandbox/SandboxProfileSet.h"
#include "platform/sandbox/SandboxScheduler.h"

// How the stand-ins run in this process.
struct SandboxSettings {
    SandboxScheduler::Timing timing = SandboxScheduler::Timing::RealTime;
    SandboxScheduler::Threading threading = SandboxScheduler::Threading::Worker;
    std::uint32_t seed = 0;  // 0: a seed from the system, so real runs differ
    SandboxProfileSet::Options profiles;
    std::string deviceLocale;  // "de_DE"; decides the consent geography "device"
};

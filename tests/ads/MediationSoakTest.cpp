#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/core/Log.h"
#include "tests/ads/MediationSoak.h"

namespace mediation_soak_test {

// Long enough to meet the rare paths (an ad left open past the watchdog, a start that fails, a
// priority file that comes after the time-out) many times over; DRESSUP_SOAK_STEPS and
// DRESSUP_SOAK_SEED run another soak.
constexpr long long DEFAULT_STEPS = 150000;
constexpr long long EPISODE_STEPS = 3000;

TEST(MediationSoak, EveryRequestIsAnsweredExactlyOnceAndNothingStaysPausedOrSilenced) {
    long long steps = DEFAULT_STEPS;
    if (const char* configured = std::getenv("DRESSUP_SOAK_STEPS")) {
        steps = std::atoll(configured);
    }
    std::uint32_t seed = 20261225;
    if (const char* configured = std::getenv("DRESSUP_SOAK_SEED")) {
        seed = static_cast<std::uint32_t>(std::strtoul(configured, nullptr, 10));
    }
    // The adapters' lines would flood the output; the soak reports what it found itself.
    Log::SetStderrEnabled(std::getenv("DRESSUP_SOAK_LOG") != nullptr);
    ads_soak::SoakResult result =
        ads_soak::RunSoak(seed, steps, EPISODE_STEPS, std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources");
    Log::SetStderrEnabled(true);
    EXPECT_EQ(result.failure, "");
    std::printf("soak: %lld requests in %lld episodes\n", result.requests, result.episodes);
    for (const auto& [network, count] : result.shown) {
        std::printf("soak: %lld full-screen ads of %s\n", count, network.c_str());
    }
    EXPECT_EQ(result.steps, steps);
    EXPECT_GT(result.requests, steps / 10) << "the soak asked for too few ads to mean anything";
    // Every source took its turn on screen, AdMob's app-open ads included.
    for (const char* network : {"AdMob", "AdMob app-open", "Kidoz", "Unity Ads", "house"}) {
        EXPECT_GT(result.shown[network], 0) << network;
    }
}

}  // namespace mediation_soak_test

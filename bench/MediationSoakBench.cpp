#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "platform/engine/core/Log.h"
#include "tests/ads/MediationSoak.h"

namespace {

// Resident memory in megabytes, from /proc.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The mediation soak as a long run: DRESSUP_SOAK_STEPS steps (5,000,000 for the long run; a short
// run by default) from the seed DRESSUP_SOAK_SEED, reporting steps per second and resident memory
// at the start and the end; DRESSUP_SOAK_LOG shows the adapters' lines.
void BM_MediationSoak(benchmark::State& state) {
    long long steps = 200000;
    if (const char* configured = std::getenv("DRESSUP_SOAK_STEPS")) {
        steps = std::atoll(configured);
    }
    std::uint32_t seed = 20261225;
    if (const char* configured = std::getenv("DRESSUP_SOAK_SEED")) {
        seed = static_cast<std::uint32_t>(std::strtoul(configured, nullptr, 10));
    }
    Log::SetStderrEnabled(std::getenv("DRESSUP_SOAK_LOG") != nullptr);
    for (auto _ : state) {
        double startMegabytes = ResidentMegabytes();
        auto started = std::chrono::steady_clock::now();
        ads_soak::SoakResult result =
            ads_soak::RunSoak(seed, steps, 3000, std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources", [&](long long done) {
                if (done % 500000 < 3000) {
                    std::fprintf(stderr, "soak: %lld steps, %.1f MB resident\n", done, ResidentMegabytes());
                }
            });
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (!result.failure.empty()) {
            state.SkipWithError(result.failure.c_str());
            break;
        }
        state.counters["steps"] = static_cast<double>(result.steps);
        state.counters["steps_per_second"] = static_cast<double>(result.steps) / seconds;
        state.counters["requests"] = static_cast<double>(result.requests);
        state.counters["rss_start_MB"] = startMegabytes;
        state.counters["rss_end_MB"] = ResidentMegabytes();
    }
    Log::SetStderrEnabled(true);
}
BENCHMARK(BM_MediationSoak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

#pragma once
#include <cstdint>
#include <mutex>
#include <random>

// The one generator every stand-in draws from, so a run with a fixed seed repeats exactly. Draws
// are made when a call comes in (on the caller's thread), never on the stand-ins' workers, so their
// order does not depend on thread timing.
class SandboxRandom final {
public:
    explicit SandboxRandom(std::uint32_t seed) : _engine(seed) {}

    void Seed(std::uint32_t seed);
    // True with probability `probability` (clamped to 0..1); 0 and 1 draw nothing.
    bool Chance(double probability);
    // A value in [low, high]; a single point when low >= high.
    double Between(double low, double high);
    // An index in [0, count); 0 when count < 2.
    std::size_t Index(std::size_t count);

private:
    std::mutex _mutex;
    std::mt19937 _engine;
};

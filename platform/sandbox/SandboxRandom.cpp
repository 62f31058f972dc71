/*
 * Yes/no chances, ranges and indices drawn from one engine under a mutex; each real draw moves the
 * engine on, so a repeatable run needs the same calls in the same order.
 */
#include "platform/sandbox/SandboxRandom.h"

void SandboxRandom::Seed(std::uint32_t seed) {
    std::lock_guard lock(_mutex);
    _engine.seed(seed);
}

bool SandboxRandom::Chance(double probability) {
    // The negated test also sends NaN here, without a draw.
    if (!(probability > 0.0)) {
        return false;
    }
    if (probability >= 1.0) {
        return true;
    }
    std::lock_guard lock(_mutex);
    return std::uniform_real_distribution<double>(0.0, 1.0)(_engine) < probability;
}

double SandboxRandom::Between(double low, double high) {
    if (!(high > low)) {
        return low;
    }
    std::lock_guard lock(_mutex);
    return std::uniform_real_distribution<double>(low, high)(_engine);
}

std::size_t SandboxRandom::Index(std::size_t count) {
    if (count < 2) {
        return 0;
    }
    std::lock_guard lock(_mutex);
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(_engine);
}

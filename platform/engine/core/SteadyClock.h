/*
 * Gives real time in seconds since the clock object was made; being steady, it never runs
 * backwards when the system time is changed.
 */
#pragma once
#include <chrono>

#include "platform/engine/core/IClock.h"

class SteadyClock final : public IClock {
public:
    SteadyClock() : _start(std::chrono::steady_clock::now()) {}
    double Now() const override { return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count(); }
    bool IsRealTime() const override { return true; }

private:
    std::chrono::steady_clock::time_point _start;
};

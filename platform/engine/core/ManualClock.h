#pragma once
#include "platform/engine/core/IClock.h"

// Time that moves only when told to: deterministic frames for tests and fast headless runs.
class ManualClock final : public IClock {
public:
    double Now() const override { return _now; }
    bool IsRealTime() const override { return false; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now = 0.0;
};

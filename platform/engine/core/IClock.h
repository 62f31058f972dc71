#pragma once

// Source of real time for the frame loop, in seconds.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() const = 0;
    // A clock that follows the wall clock; its hitches are clamped out of game time.
    virtual bool IsRealTime() const = 0;
};

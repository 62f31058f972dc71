#pragma once

// How long a full-screen unit waits, in real time, for the SDK to report that its ad ended.
// No real ad plays this long; an SDK that never reports would otherwise leave the game silenced
// and every full-screen kind paused for the rest of the run. On expiry the unit reports the end
// (no reward), logs it and loads again.
struct ShowWatchdog {
    static constexpr double SECONDS = 180.0;
    static constexpr const char* LOG_TEXT = "Show watchdog: the SDK reported no end of the ad; closing it as failed";
};

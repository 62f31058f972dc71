#pragma once

// Kept for the framework's other games; the dress-up game does not call it.
class DailyEventsData {
public:
    bool IsCircularReward() const { return true; }
    bool ResetIfSkippedAnyReward() const { return true; }
    bool DebugMinuteModeActivated() const { return _debugMinuteModeActivated; }
    void SetDebugMode(bool state) { _debugMinuteModeActivated = state; }

private:
    bool _debugMinuteModeActivated = false;
};

#pragma once
#include <limits>

// Game time (scaled by timeScale) and real time of the frame loop.
class Time final {
public:
    static constexpr double DEFAULT_MAXIMUM_DELTA_TIME = 1.0 / 3.0;

    float GetTime() const { return static_cast<float>(_time); }
    float DeltaTime() const { return static_cast<float>(_deltaTime); }
    float UnscaledTime() const { return static_cast<float>(_unscaledTime); }
    float UnscaledDeltaTime() const { return static_cast<float>(_unscaledDeltaTime); }
    float RealtimeSinceStartup() const { return static_cast<float>(_realtime); }
    double PreciseTime() const { return _time; }
    double PreciseRealtime() const { return _realtime; }
    int FrameCount() const { return _frameCount; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    double MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(double seconds) { _maximumDeltaTime = seconds; }

    // While frozen (the application is paused) game time and unscaled time stand still; real
    // time and the frame count go on.
    bool IsFrozen() const { return _frozen; }
    void SetFrozen(bool frozen) { _frozen = frozen; }

    // Starts a frame at real time `now`.
    void BeginFrame(double now) {
        double realDelta = _frameCount == 0 && !_started ? 0.0 : now - _realtime;
        if (realDelta < 0.0) {
            realDelta = 0.0;
        }
        _started = true;
        _realtime = now;
        _unscaledDeltaTime = _frozen ? 0.0 : realDelta < _maximumDeltaTime ? realDelta : _maximumDeltaTime;
        _unscaledTime += _unscaledDeltaTime;
        _deltaTime = _unscaledDeltaTime * _timeScale;
        _time += _deltaTime;
        ++_frameCount;
    }

    // The clock's reading before the first frame, so the first frame's delta is measured from it.
    void SetStart(double now) {
        _realtime = now;
        _started = true;
    }

private:
    double _time = 0.0;
    double _deltaTime = 0.0;
    double _unscaledTime = 0.0;
    double _unscaledDeltaTime = 0.0;
    double _realtime = 0.0;
    double _maximumDeltaTime = DEFAULT_MAXIMUM_DELTA_TIME;
    float _timeScale = 1.0f;
    int _frameCount = 0;
    bool _started = false;
    bool _frozen = false;
};

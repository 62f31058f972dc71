#pragma once
#include "platform/engine/core/Rect.h"
#include "platform/engine/core/ScreenOrientation.h"

// The output's size in pixels, its density and the area not covered by notches or bars.
// The window backend keeps it current; headless runs set it from the command line.
class Screen {
public:
    int Width() const { return _width; }
    int Height() const { return _height; }
    float Dpi() const { return _dpi; }
    // In pixels, origin bottom-left; the whole screen unless something covers part of it.
    Rect SafeArea() const {
        return _hasSafeArea ? _safeArea : Rect(0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height));
    }
    ScreenOrientation Orientation() const {
        return _height >= _width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    }

    void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }
    void SetDpi(float dpi) { _dpi = dpi; }
    void SetSafeArea(const Rect& area) {
        _safeArea = area;
        _hasSafeArea = true;
    }
    void ClearSafeArea() { _hasSafeArea = false; }

private:
    int _width = 540;
    int _height = 960;
    float _dpi = 160.0f;
    Rect _safeArea;
    bool _hasSafeArea = false;
};

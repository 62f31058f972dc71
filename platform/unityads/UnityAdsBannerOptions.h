#pragma once
#include <functional>

// The callbacks of one banner show, called on the SDK's thread.
struct UnityAdsBannerOptions {
    std::function<void()> clickCallback;
    std::function<void()> hideCallback;
    std::function<void()> showCallback;
};

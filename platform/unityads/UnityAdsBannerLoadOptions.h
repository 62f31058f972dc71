#pragma once
#include <functional>
#include <string>

// The callbacks of one banner load, called on the SDK's thread.
struct UnityAdsBannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

#pragma once
#include <string>

#include "platform/engine/services/HttpModuleApi.h"

// The web-request module, opened and set up once for the process on first use (from whichever
// thread asks first; others wait for it). When it is missing or broken, one error says so and
// every request fails as if offline.
class HttpModule final {
public:
    // The module's transfers, or null when they are unavailable. Waits while opening is held.
    static const DressUpHttpApi* Get();
    // Until Release, Get waits instead of opening the module: the game holds it from start-up to
    // its first frame, so requests started meanwhile do not load their libraries beside it.
    static void Hold();
    static void Release();
    // Why Get answers null; empty when it does not.
    static const std::string& Failure();
};

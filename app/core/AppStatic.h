/*
 * Holds the app's fixed names; AppConfigProvider builds its resource path from UniqueAppId.
 */
#pragma once

class AppStatic final {
public:
    static constexpr const char* UniqueAppId = "com.tavira.orbel";
    static constexpr const char* BuildFileShortName = "TaviraOrbel";
};

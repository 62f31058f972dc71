/*
 * Holds one compile-time flag that marks the build as a release.
 */
#pragma once

class GameVersion final {
public:
    static constexpr bool RELEASE = true;
};

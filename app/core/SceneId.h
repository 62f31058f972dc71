/*
 * Gives the game's screens fixed one-byte numbers, with the test screen set apart at 100.
 */
#pragma once
#include <cstdint>

enum class SceneId : std::uint8_t {
    None = 0,
    Logo = 1,
    MainMenu = 2,
    Gallery = 3,
    PhotoAlbum = 4,
    CreateCharacterPair = 5,
    GameplayDressUp = 6,
    CompleteGame = 7,
    GameplayTest = 100,
};

#pragma once

// Opens the list of the maker's other games in the target store, where it has one.
class IMoreGamesService {
public:
    virtual ~IMoreGamesService() = default;
    virtual void OpenMoreGames() = 0;
    virtual bool IsSupportedMoreGames() const = 0;
};

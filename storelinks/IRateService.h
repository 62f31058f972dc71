#pragma once
#include <functional>

// Sends the player to the game's own store page to rate it, where the target store has one.
class IRateService {
public:
    virtual ~IRateService() = default;
    // Calls back at once, on the calling thread, with whether this store can rate; nothing for null.
    virtual void GetRateAvailiableState(std::function<void(bool)> callback) = 0;
    virtual bool AlreadyRated() const = 0;
    virtual void Rate() = 0;
    virtual void BadVote() = 0;
};

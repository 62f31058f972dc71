#pragma once
#include "storelinks/AStoreLinkButton.h"
#include "storelinks/IMoreGamesService.h"

// The more-games button: shown only where the target store lists the maker's games.
class BtnMoreGames final : public AStoreLinkButton {
    COMPONENT(BtnMoreGames, AStoreLinkButton)

public:
    void Construct(IMoreGamesService& moreGamesService, IParentalGate& parentalGate) {
        _moreGamesService = &moreGamesService;
        SetParentalGate(parentalGate);
    }

protected:
    void OnAwake() override;
    void OpenLink() override;

private:
    IMoreGamesService* _moreGamesService = nullptr;  // a process-wide service: it outlives every scene
};

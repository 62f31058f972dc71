#pragma once
#include "parentalgate/IParentalGate.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Button.h"
#include "util/CheckedBehaviour.h"

#include "storelinks/IMoreGamesService.h"

// The more-games button: shown only where the target store lists the maker's games.
class BtnMoreGames final : public CheckedBehaviour {
    COMPONENT(BtnMoreGames, CheckedBehaviour)

public:
    void Construct(IMoreGamesService& moreGamesService, IParentalGate& parentalGate) {
        _moreGamesService = &moreGamesService;
        _parentalGate = &parentalGate;
    }
    void Click();

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& fields);

private:
    Ref<Button> _btn;
    int _clickSubscription = -1;
    IMoreGamesService* _moreGamesService = nullptr;
    IParentalGate* _parentalGate = nullptr;  // likewise  // a process-wide service: it outlives every scene
};

/*
 * Records the real time since startup when a controller awakes and leaves empty hooks for derived
 * controllers to fill.
 */
#pragma once
#include <memory>

#include "app/core/AsyncOperation.h"
#include "util/CheckedBehaviour.h"

// Base of game-screen controllers.
class Game : public CheckedBehaviour {
    COMPONENT(Game, CheckedBehaviour)

public:
    float timestampAtGameCreated = 0.0f;
    std::shared_ptr<AsyncOperation> loadingLevelProgress;

    virtual void OnClosePressed() {}

protected:
    // An override has to call this one, or timestampAtGameCreated stays 0.
    void OnAwake() override;
    void Start() override {}
    void Update() override {}
    void Reflect(FieldVisitor& fields);
};

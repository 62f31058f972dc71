#include <benchmark/benchmark.h>

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"

namespace {

// Two kinds of typical per-frame work: a mover that reads time and writes its transform, and a
// watcher that follows a reference.
class Mover final : public Component {
    COMPONENT(Mover, Component)

protected:
    void Update() override {
        Vector3 position = GetTransform().LocalPosition();
        position.x += GetTime().DeltaTime();
        GetTransform().SetLocalPosition(position);
    }
};

class Watcher final : public Component {
    COMPONENT(Watcher, Component)

public:
    Ref<SceneObject> target;
    float seen = 0.0f;

protected:
    void Update() override {
        if (SceneObject* object = target.Get()) {
            seen += object->GetTransform().Position().x;
        }
    }
};

void BM_HeadlessFrame1000Objects2000Components(benchmark::State& state) {
    auto world = World::CreateManual();
    SceneObject* previous = nullptr;
    for (int i = 0; i < 1000; ++i) {
        // Two hundred chains five deep, about what a dressed doll and its interface look like.
        SceneObject* parent = i % 5 == 0 ? nullptr : previous;
        SceneObject& object = world->CreateObject("Object" + std::to_string(i), parent);
        object.AddComponent<Mover>();
        object.AddComponent<Watcher>().target = previous != nullptr ? previous : &object;
        previous = &object;
    }
    world->Step(1.0 / 60.0);  // Start runs here, outside the measured frames
    for (auto _ : state) {
        world->Step(1.0 / 60.0);
    }
    state.counters["components"] = 2000;
}
BENCHMARK(BM_HeadlessFrame1000Objects2000Components)->Unit(benchmark::kMicrosecond);

}  // namespace

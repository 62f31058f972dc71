/*
 * Builds the small world that interface tests work in, with helpers that place rectangles below
 * any parent and compare them with a tolerance. Setup runs in dependency order: services are bound
 * to the resolver, the world gets the resolver, and components come after that.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/core/IInstanceResolver.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenDrawables.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/support/BindingResolver.h"

namespace ui_test {

using UiResolver = dressup_test::BindingResolver;

// A manual world with a 400 x 800 screen and one canvas at scale 1.
class UiFixture : public ::testing::Test {
protected:
    // The screen has its size before UpdateRootRect runs, so the canvas rectangle is ready without
    // stepping the world.
    UiFixture() : world(World::CreateManual()) {
        screen.SetSize(400, 800);
        resolver.Bind(screen);
        resolver.Bind(drawables);
        resolver.Bind(input);
        world->SetInstanceResolver(&resolver);
        canvasObject = &world->CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        raycaster = &canvasObject->AddComponent<GraphicRaycaster>();
        canvas->UpdateRootRect();
    }

    // A child element with the given anchors, pivot, position and size.
    RectTransform& Element(const std::string& name, SceneObject& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 position, Vector2 sizeDelta) {
        SceneObject& object = world->CreateObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(sizeDelta);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    // Both anchors sit on the parent's (0, 0) corner, so the size delta is the full size and the
    // position is the centre measured from that corner. Centre (100, 50) with size (40, 20) spans
    // x 80 to 120 and y 40 to 60.
    RectTransform& Box(const std::string& name, SceneObject& parent, Vector2 center, Vector2 size) {
        return Element(name, parent, {0, 0}, {0, 0}, {0.5f, 0.5f}, center, size);
    }

    // The services outlive the world, as they do in the game.
    Screen screen;
    ScreenDrawables drawables;
    Input input;
    UiResolver resolver;
    // Members are destroyed in reverse order, so declaring the world after the services makes it
    // go first.
    std::unique_ptr<World> world;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
};

// Non-fatal checks, so one failure still reports the other sides.
inline void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace ui_test

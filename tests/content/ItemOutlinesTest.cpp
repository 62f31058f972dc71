/*
 * Checks that tapping a worn item works, by comparing each item picture with the collider that
 * answers taps. The fixture starts a headless game on the real resource folder and places the doll
 * once. Then each item template is placed in turn, its drawn parts are collected, and a grid of
 * pixels from each part is mapped into the world. At each point the picture's alpha is compared
 * with the collider's answer, and two ratios per part decide the result. The item is destroyed
 * before the next one is placed, while the doll stays as the reference for hidden areas.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "composition/ComponentCatalog.h"
#include "composition/GameApp.h"
#include "composition/GameDisplay.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics2d/PolygonCollider2D.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/serialize/ComponentTypeRegistry.h"
#include "platform/engine/serialize/SceneFileLoader.h"
#include "tests/composition/HeadlessOptions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace item_outlines_test {

const std::filesystem::path RESOURCES = std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources";
constexpr int MIN_SAMPLE_STEP = 3;  // pixels between samples
constexpr int SAMPLES_PER_PART = 2500;
// Alpha from 20 to 127 is neither drawn nor empty, so soft edges count for neither side. If the
// collider covers such a sample, it still adds to the total inside the outline.
constexpr int OPAQUE_ALPHA = 128;   // counts as drawn
constexpr int CLEAR_ALPHA = 20;     // counts as empty
constexpr double MIN_FOUND = 0.88;  // share of the visible drawing that finds the item
constexpr double MAX_EMPTY = 0.3;   // share of the outline over empty picture

// Finds the templates at any depth and turns each file into the path the loader takes: relative to
// the resource folder, with forward slashes and no extension. A file Prefabs/Items/Hat.json gives
// "Prefabs/Items/Hat".
std::vector<std::string> ItemTemplates() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(RESOURCES / "Prefabs" / "Items")) {
        if (entry.path().extension() == ".json") {
            auto relative = std::filesystem::relative(entry.path(), RESOURCES);
            paths.push_back((relative.parent_path() / relative.stem()).generic_string());
        }
    }
    return paths;
}

// The point of the world that a pixel of a sprite is drawn at (pixel rows from the top).
Vector2 WorldOfPixel(const SpriteRenderer& renderer, int x, int y) {
    std::array<Vector3, 4> corners = renderer.WorldCorners();  // bottom-left, bottom-right, top-right, top-left
    const Texture& texture = *renderer.GetSprite()->GetTexture();
    float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(texture.Width());
    // The half pixel aims at the pixel's centre, and the subtraction flips the axis, because rows
    // count down from the top while corner 0 is at the bottom. In a picture 100 pixels high, row 0
    // gives v = 0.995, just under the top edge.
    float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(texture.Height());
    Vector3 point = corners[0] + (corners[1] - corners[0]) * u + (corners[3] - corners[0]) * v;
    return point.XY();
}

// Goes the opposite way to WorldOfPixel, from a world point to the alpha drawn there. Each axis is
// solved on its own from one pair of corners, which holds only while the sprite is not rotated. A
// point outside the picture counts as fully transparent.
int AlphaAt(const SpriteRenderer& renderer, Vector2 world) {
    std::array<Vector3, 4> corners = renderer.WorldCorners();
    const Texture& texture = *renderer.GetSprite()->GetTexture();
    float u = (world.x - corners[0].x) / (corners[1].x - corners[0].x);
    float v = (world.y - corners[0].y) / (corners[3].y - corners[0].y);
    if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) {
        return 0;
    }
    int x = static_cast<int>(u * static_cast<float>(texture.Width()));
    int y = static_cast<int>((1.0f - v) * static_cast<float>(texture.Height()));
    // Pixels lie row by row with four bytes each, and alpha is the last of the four.
    return texture.Image()->pixels[(static_cast<std::size_t>(y) * texture.Width() + x) * 4 + 3];
}

// Walks the tree depth first, parent before children. An object without a renderer is left out,
// but its children are still visited. The pointers do not own the objects, so they are good only
// until the item is destroyed.
void CollectDrawnParts(SceneObject& object, std::vector<SceneObject*>& parts) {
    if (object.GetComponent<SpriteRenderer>() != nullptr) {
        parts.push_back(&object);
    }
    for (const auto& child : object.Children()) {
        CollectDrawnParts(*child, parts);
    }
}

class ShippedItems : public ::testing::Test {
protected:
    void SetUp() override {
        _app = std::make_unique<GameApp>(HeadlessOptions(_data.Path(), RESOURCES));
        ASSERT_TRUE(_app->Start());
        ComponentCatalog::RegisterAll(_types);
        _loader = std::make_unique<SceneFileLoader>(_app->GetWorld(), _app->GetResources(), _types);
        _loader->SetAssetLoaders(&_app->Display().Assets());
    }

    // Loads the template and returns a fresh instance of it, or null after recording a failure.
    // The check is an EXPECT because gtest's ASSERT macros need a function that returns void, so
    // callers must test the pointer.
    SceneObject* Place(const std::string& path) {
        LogCapture log;
        SceneObject* original = _loader->LoadTemplate(path);
        EXPECT_NE(original, nullptr) << path << ": " << (log.Errors().empty() ? "" : log.Errors().front());
        return original != nullptr ? &_app->GetWorld().Instantiate(*original) : nullptr;
    }

    // Members are destroyed in reverse order: the loader goes before the registry and the app it
    // was built with, and the app goes before its data folder.
    TempDir _data;
    std::unique_ptr<GameApp> _app;
    ComponentTypeRegistry _types;
    std::unique_ptr<SceneFileLoader> _loader;
};

// Tapping a visible part of a worn item must find that item, and its outline must not spread far
// over nothing: every item picture is sampled against its own collider, leaving out what the
// doll's body covers (the back of a hair style).
TEST_F(ShippedItems, ATapOnWhatIsDrawnFindsTheItemAndEmptySpaceAroundItDoesNot) {
    LogCapture log;
    SceneObject* doll = Place("Prefabs/Dolls/Doll_Mia");
    ASSERT_NE(doll, nullptr);
    SceneObject* bodyObject = doll->FindChild("Body");
    ASSERT_NE(bodyObject, nullptr);
    const SpriteRenderer& body = *bodyObject->GetComponent<SpriteRenderer>();
    std::vector<std::string> templates = ItemTemplates();
    // Without a minimum, an empty or moved folder would let the loop pass with nothing checked.
    ASSERT_GE(templates.size(), 60u);
    for (const std::string& path : templates) {
        SceneObject* item = Place(path);
        ASSERT_NE(item, nullptr);
        std::vector<SceneObject*> parts;
        CollectDrawnParts(*item, parts);
        ASSERT_FALSE(parts.empty()) << path;
        for (SceneObject* part : parts) {
            const auto& renderer = *part->GetComponent<SpriteRenderer>();
            const auto* collider = part->GetComponent<PolygonCollider2D>();
            ASSERT_NE(collider, nullptr) << part->Path() << " of " << path << " is drawn but cannot be tapped";
            ASSERT_NE(renderer.GetSprite(), nullptr) << part->Path() << " of " << path;
            const Texture& texture = *renderer.GetSprite()->GetTexture();
            Texture::Pixels pixels = texture.Image();
            bool behindBody = renderer.SortingOrder() < body.SortingOrder();
            // Spreads about 2500 samples over a picture of any size. A 512 by 512 picture gives
            // 262144 / 2500 = 104, whose root is cut to a step of 10. For 100 by 100 the root is
            // 2, so the minimum of 3 applies.
            int step =
                std::max(MIN_SAMPLE_STEP, static_cast<int>(std::sqrt(texture.Width() * texture.Height() / SAMPLES_PER_PART)));
            int drawn = 0, found = 0, inside = 0, empty = 0;
            for (int y = 0; y < texture.Height(); y += step) {
                for (int x = 0; x < texture.Width(); x += step) {
                    Vector2 point = WorldOfPixel(renderer, x, y);
                    if (behindBody && AlphaAt(body, point) >= OPAQUE_ALPHA) {
                        continue;  // hidden, so nobody can tap it here
                    }
                    int alpha = pixels->pixels[(static_cast<std::size_t>(y) * texture.Width() + x) * 4 + 3];
                    bool hit = collider->OverlapPoint(point);
                    // Each condition adds 0 or 1. With 1000 drawn samples of which 870 are hit,
                    // the share is 0.87 and the part fails.
                    drawn += alpha >= OPAQUE_ALPHA;
                    found += alpha >= OPAQUE_ALPHA && hit;
                    inside += hit;
                    empty += hit && alpha < CLEAR_ALPHA;
                }
            }
            // Guards the division below, and also catches a part with no visible sample left.
            ASSERT_GT(drawn, 0) << part->Path() << " of " << path;
            EXPECT_GE(static_cast<double>(found) / drawn, MIN_FOUND) << part->Path() << " of " << path;
            // With no hit at all the divisor becomes 1 and this share is 0; the check above
            // already reports that case.
            EXPECT_LE(static_cast<double>(empty) / std::max(inside, 1), MAX_EMPTY) << part->Path() << " of " << path;
        }
        _app->GetWorld().Destroy(*item);
        _app->GetWorld().Step(1.0 / 60.0);
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace item_outlines_test

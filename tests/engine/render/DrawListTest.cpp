#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/render/DrawList.h"

namespace draw_list_test {

std::shared_ptr<const Texture> Texels(int width, int height) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * height * 4, 255);
    return std::make_shared<const Texture>(std::move(image), "texels");
}

TEST(DrawListCrop, AQuadReachingPastTheBoundsIsCutToWholeTexelsAroundThem) {
    // 8 texels across 400 pixels, 4 texels up 200: 50 pixels a texel either way.
    DrawCommand quad = DrawList::Quad(Texels(8, 4), Rect(-100, -50, 400, 200), Color::White());
    std::optional<DrawCommand> cut = DrawList::CroppedQuad(quad, Rect(0, 0, 190, 100));
    ASSERT_TRUE(cut.has_value());
    ASSERT_EQ(cut->vertices.size(), 4u);
    // Left edge at texel 2 (x = 0); right edge 5.8 texels in, widened to texel 6 (x = 200).
    EXPECT_FLOAT_EQ(cut->vertices[0].position.x, 0.0f);
    EXPECT_FLOAT_EQ(cut->vertices[1].position.x, 200.0f);
    EXPECT_FLOAT_EQ(cut->vertices[0].uv.x, 0.25f);
    EXPECT_FLOAT_EQ(cut->vertices[1].uv.x, 0.75f);
    // Bottom 1 texel up (v = 0.75 from the top row), top at texel row 1 from the top (v = 0.25).
    EXPECT_FLOAT_EQ(cut->vertices[0].position.y, 0.0f);
    EXPECT_FLOAT_EQ(cut->vertices[3].position.y, 100.0f);
    EXPECT_FLOAT_EQ(cut->vertices[0].uv.y, 0.75f);
    EXPECT_FLOAT_EQ(cut->vertices[3].uv.y, 0.25f);
    EXPECT_EQ(cut->indices, quad.indices);
}

TEST(DrawListCrop, QuadsInsideSkewedOrWhollyOutsideAreLeftOrDropped) {
    Rect screen(0, 0, 100, 100);
    EXPECT_FALSE(DrawList::CroppedQuad(DrawList::Quad(Texels(4, 4), Rect(10, 10, 50, 50), Color::White()), screen));

    DrawCommand skewed = DrawList::Quad(Texels(4, 4), Rect(-50, -50, 300, 300), Color::White());
    skewed.vertices[2].position.x += 5.0f;  // a turned sprite is no upright quad
    EXPECT_FALSE(DrawList::CroppedQuad(skewed, screen));

    std::optional<DrawCommand> gone =
        DrawList::CroppedQuad(DrawList::Quad(Texels(4, 4), Rect(200, 10, 50, 50), Color::White()), screen);
    ASSERT_TRUE(gone.has_value());
    EXPECT_TRUE(gone->indices.empty());
}

}  // namespace draw_list_test

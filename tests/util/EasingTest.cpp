/*
 * Checks easing curves, plain functions from progress in 0..1 to an eased value, through tables of
 * named function pointers and computed samples. Some tests look at the ends and the midpoint,
 * another compares inner points with formulas written out by hand, and the last ones cover the
 * overshoot, the constants and the switch between halves at 0.5. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "util/tween/Easing.h"

namespace {

// Pairs a curve with the name printed on failure, since a bare function pointer wouldn't show
// which curve broke.
struct Curve {
    std::string name;
    float (*function)(float);
};

// A curve added to Easing isn't covered until it is listed here by hand. Linear is included
// because it too runs from 0 to 1.
std::vector<Curve> InAndOutCurves() {
    return {{"Quadratic.In", &Easing::Quadratic::In},
            {"Quadratic.Out", &Easing::Quadratic::Out},
            {"Cubic.In", &Easing::Cubic::In},
            {"Cubic.Out", &Easing::Cubic::Out},
            {"Quartic.In", &Easing::Quartic::In},
            {"Quartic.Out", &Easing::Quartic::Out},
            {"Quintic.In", &Easing::Quintic::In},
            {"Quintic.Out", &Easing::Quintic::Out},
            {"Sinusoidal.In", &Easing::Sinusoidal::In},
            {"Sinusoidal.Out", &Easing::Sinusoidal::Out},
            {"Exponential.In", &Easing::Exponential::In},
            {"Exponential.Out", &Easing::Exponential::Out},
            {"Circular.In", &Easing::Circular::In},
            {"Circular.Out", &Easing::Circular::Out},
            {"Elastic.In", &Easing::Elastic::In},
            {"Elastic.Out", &Easing::Elastic::Out},
            {"Back.In", &Easing::Back::In},
            {"Back.Out", &Easing::Back::Out},
            {"Bounce.In", &Easing::Bounce::In},
            {"Bounce.Out", &Easing::Bounce::Out},
            {"Linear", &Easing::Linear}};
}

TEST(EasingTest, EveryInAndOutCurveRunsFromZeroToOne) {
    for (const Curve& curve : InAndOutCurves()) {
        EXPECT_NEAR(curve.function(0.0f), 0.0f, 1e-5f) << curve.name;
        EXPECT_NEAR(curve.function(1.0f), 1.0f, 1e-5f) << curve.name;
    }
}

TEST(EasingTest, InOutCurvesMeetTheirEndsExceptElasticAtZero) {
    // Elastic is left out: it misses 0 by about 0.00049, far more than the 1e-5 allowed in the
    // loop.
    std::vector<Curve> curves{{"Quadratic", &Easing::Quadratic::InOut},   {"Cubic", &Easing::Cubic::InOut},
                              {"Quartic", &Easing::Quartic::InOut},       {"Quintic", &Easing::Quintic::InOut},
                              {"Sinusoidal", &Easing::Sinusoidal::InOut}, {"Exponential", &Easing::Exponential::InOut},
                              {"Circular", &Easing::Circular::InOut},     {"Back", &Easing::Back::InOut},
                              {"Bounce", &Easing::Bounce::InOut}};
    for (const Curve& curve : curves) {
        EXPECT_NEAR(curve.function(0.0f), 0.0f, 1e-5f) << curve.name;
        // The two halves meet here, so a jump between the branches would show.
        EXPECT_NEAR(curve.function(0.5f), 0.5f, 1e-5f) << curve.name;
        EXPECT_NEAR(curve.function(1.0f), 1.0f, 1e-5f) << curve.name;
    }
    // No end-point shortcuts: at 0 it is -0.5 * 2^-10 * sin(-1.1 * 2pi / 0.4), tiny but not zero.
    float elasticAtZero = Easing::Elastic::InOut(0.0f);
    EXPECT_NE(elasticAtZero, 0.0f);
    EXPECT_NEAR(elasticAtZero, -0.5f * std::pow(2.0f, -10.0f) * std::sin(-1.1f * Easing::TWO_PI / 0.4f), 1e-7f);
    EXPECT_LT(std::fabs(elasticAtZero), 1e-3f);
    // The tolerance of 1e-3 leaves room for an offset of the size seen at 0, about 0.5 / 1024 =
    // 0.00049.
    EXPECT_NEAR(Easing::Elastic::InOut(1.0f), 1.0f, 1e-3f);
}

TEST(EasingTest, ValuesBetweenTheEndsFollowTheirFormulas) {
    struct Case {
        const char* name;
        float value;
        float expected;
    };
    const float s = Easing::Back::s;
    // Plain numbers come from the closed forms, for instance 1 - 0.7 * 0.7 = 0.51 for
    // Quadratic.Out(0.3) and 1 - 8 * 0.25^4 = 0.96875 for Quartic.InOut(0.75). The four Bounce.Out
    // rows each fall on a different arc: 0.5 gives 7.5625 * 0.04545^2 + 0.75 = 0.765625.
    // Elastic.Out(0.3) hits a zero of its sine, sin(pi), so it gives 1.
    const Case cases[] = {
        {"Quadratic.In(0.3)", Easing::Quadratic::In(0.3f), 0.09f},
        {"Quadratic.Out(0.3)", Easing::Quadratic::Out(0.3f), 0.51f},
        {"Quadratic.InOut(0.75)", Easing::Quadratic::InOut(0.75f), 0.875f},
        {"Cubic.InOut(0.25)", Easing::Cubic::InOut(0.25f), 0.0625f},
        {"Quartic.InOut(0.75)", Easing::Quartic::InOut(0.75f), 0.96875f},
        {"Quintic.Out(0.5)", Easing::Quintic::Out(0.5f), 0.96875f},
        {"Sinusoidal.InOut(0.25)", Easing::Sinusoidal::InOut(0.25f), 0.5f * (1.0f - std::cos(Easing::PI * 0.25f))},
        {"Exponential.In(0.5)", Easing::Exponential::In(0.5f), 1.0f / 32.0f},
        {"Exponential.InOut(0.25)", Easing::Exponential::InOut(0.25f), 0.5f / 32.0f},
        {"Circular.In(0.6)", Easing::Circular::In(0.6f), 0.2f},
        {"Back.In(0.5)", Easing::Back::In(0.5f), 0.25f * ((s + 1.0f) * 0.5f - s)},
        {"Bounce.Out(0.2)", Easing::Bounce::Out(0.2f), 7.5625f * 0.04f},
        {"Bounce.Out(0.5)", Easing::Bounce::Out(0.5f), 7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f},
        {"Bounce.Out(0.85)", Easing::Bounce::Out(0.85f), 7.5625f * std::pow(0.85f - 2.25f / 2.75f, 2.0f) + 0.9375f},
        {"Bounce.Out(0.95)", Easing::Bounce::Out(0.95f), 7.5625f * std::pow(0.95f - 2.625f / 2.75f, 2.0f) + 0.984375f},
        {"Bounce.In(0.3)", Easing::Bounce::In(0.3f), 1.0f - Easing::Bounce::Out(0.7f)},
        {"Elastic.Out(0.3)", Easing::Elastic::Out(0.3f),
         std::pow(2.0f, -3.0f) * std::sin((0.3f - 0.1f) * Easing::TWO_PI / 0.4f) + 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.value, c.expected, 1e-5f) << c.name;
    }
}

TEST(EasingTest, BackDipsAndOvershootsAndConstantsAreExact) {
    EXPECT_FLOAT_EQ(Easing::Back::s2, Easing::Back::s * 1.525f);
    // Results aren't confined to 0..1: Back goes below 0 near the start and above 1 near the end.
    EXPECT_LT(Easing::Back::In(0.2f), 0.0f);
    EXPECT_GT(Easing::Back::Out(0.8f), 1.0f);
    EXPECT_LT(Easing::Back::InOut(0.1f), 0.0f);
    EXPECT_GT(Easing::Back::InOut(0.9f), 1.0f);
    EXPECT_EQ(Easing::PI, 3.1415927f);
    EXPECT_EQ(Easing::TWO_PI, 6.2831855f);
}

TEST(EasingTest, HalfwayTakesTheSecondBranch) {
    // k' = 1 exactly: the second formula, which for Quadratic gives -0.5 * ((0)(-2) - 1) = 0.5.
    EXPECT_EQ(Easing::Quadratic::InOut(0.5f), -0.5f * ((1.0f - 1.0f) * (1.0f - 3.0f) - 1.0f));
    // The sine is sin(-pi / 2) = -1 and the power is 1, so this comes to -0.5 + 1 = 0.5.
    EXPECT_EQ(Easing::Elastic::InOut(0.5f), std::pow(2.0f, 0.0f) * std::sin((1.0f - 1.1f) * Easing::TWO_PI / 0.4f) * 0.5f + 1.0f);
    EXPECT_EQ(Easing::Exponential::InOut(0.5f), 0.5f * (2.0f - 1.0f));
}

}  // namespace

/*
 * Groups the easing curves by family, each with the same In, Out and InOut signature, so they are
 * interchangeable wherever a float-to-float function is taken. They hold no state.
 */
#pragma once

// Easing curves: linear progress k in 0..1 to eased progress, in 32-bit floats throughout so the
// results match the curves' usual float implementations bit for bit where it matters.
class Easing final {
public:
    // Float constants keep the sine and cosine arguments from being promoted to double.
    static constexpr float PI = 3.1415927f;
    static constexpr float TWO_PI = 6.2831855f;

    static float Linear(float k) { return k; }

    struct Quadratic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Cubic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Quartic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Quintic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Sinusoidal {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Exponential {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Circular {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    // Swings outside 0..1 on the way, so the eased property must tolerate such values.
    struct Elastic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Back {
        // Sets the overshoot of In and Out, about 10 percent of the range.
        static constexpr float s = 1.70158f;
        // This is s times 1.525; InOut draws each half at half height, and the larger factor keeps
        // its overshoot near 10 percent too.
        static constexpr float s2 = 2.5949095f;
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Bounce {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
};

#pragma once
#include <array>
#include <random>

// One question of the parental gate: a sum shown in words, and the numbers offered as answers.
struct GateChallenge {
    static constexpr int MIN_TERM = 2;
    static constexpr int MAX_TERM = 9;
    static constexpr int CHOICES = 4;

    int first = 0;
    int second = 0;
    std::array<int, CHOICES> choices{};
    int correctIndex = 0;

    int Answer() const { return first + second; }

    // A new sum with the answer and three distinct wrong numbers near it, in shuffled order.
    static GateChallenge Make(std::mt19937& random);
};

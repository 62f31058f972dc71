/*
 * Draws two terms, gathers distinct positive answers around their sum by drawing again on a clash,
 * then shuffles them and looks up where the right one landed.
 */
#include "parentalgate/GateChallenge.h"

#include <algorithm>

namespace {

constexpr int WRONG_SPREAD = 5;

}  // namespace

GateChallenge GateChallenge::Make(std::mt19937& random) {
    std::uniform_int_distribution<int> term(MIN_TERM, MAX_TERM);
    GateChallenge challenge;
    challenge.first = term(random);
    challenge.second = term(random);
    int answer = challenge.Answer();
    // Wrong answers close to the right one, so the numbers alone give nothing away.
    std::uniform_int_distribution<int> offset(-WRONG_SPREAD, WRONG_SPREAD);
    std::array<int, CHOICES> picked{answer};
    int count = 1;
    while (count < CHOICES) {
        int candidate = answer + offset(random);
        // Only the first count entries are compared, as the rest are still unfilled. For 2 + 2 the
        // offsets reach down to -1; the wrong values left are 1 to 9 without 4, plenty for three.
        if (candidate < 1 || std::find(picked.begin(), picked.begin() + count, candidate) != picked.begin() + count) {
            continue;
        }
        picked[static_cast<std::size_t>(count++)] = candidate;
    }
    std::shuffle(picked.begin(), picked.end(), random);
    challenge.choices = picked;
    challenge.correctIndex = static_cast<int>(std::find(picked.begin(), picked.end(), answer) - picked.begin());
    return challenge;
}

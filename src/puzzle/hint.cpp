#include "puzzle/hint.h"

#include "puzzle/solved_check.h"
#include "puzzle/solver.h"
#include "shell/game_state.h"

#include <algorithm>
#include <array>

namespace {

bool marked(int k)
{
    return pictureSolved[k] != 0 || pendingPicture == k;
}

} // namespace

std::optional<Hint> findHint()
{
    for (int k = 1; k <= pictureCount; ++k)
        if (pictureSolved[k] == 0 && countCubesShowing(k) == cubeCount)
            return std::nullopt;

    // Most pieces in place first, then the lower index; a stable sort keeps
    // the indices in order within a tie.
    std::array<int, pictureCount> order;
    for (int k = 1; k <= pictureCount; ++k)
        order[k - 1] = k;
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        return countCubesShowing(a) > countCubesShowing(b);
    });

    // Every cube carries every picture once dealt; a damaged save might not,
    // so a picture that no cube can bring up gives way to the next one.
    for (int k : order) {
        if (marked(k))
            continue;
        // A cube already showing it upright has an empty way.
        for (int c = 1; c <= cubeCount; ++c) {
            auto rolls = findRollsToFront(c, k);
            if (rolls && !rolls->empty())
                return Hint{c, rolls->front(), k};
        }
    }
    return std::nullopt;
}

#include "puzzle/moves.h"

#include "puzzle/fewest_moves.h"
#include "puzzle/swipe_and_roll.h"
#include "shell/game_state.h"

namespace {

// The picture whose solved sequence has played counts as solved from the
// press that follows it; the board it stands on is where the next begins.
void markWaitingPicture()
{
    if (pendingPicture >= 1 && pendingPicture <= pictureCount &&
        pictureSolved[pendingPicture] == 0) {
        pictureSolved[pendingPicture] = 1;
        countMarkedPicture(pendingPicture);
    }
    pendingPicture = 0;
}

}  // namespace

void executeMove(const Move& move)
{
    if (move.cell < 1 || move.cell > cubeCount)
        return;
    if (move.press)
        markWaitingPicture();
    if (move.roll >= 0 && move.roll < rollDirectionCount && !rollRunning())
        beginRoll(move.cell, static_cast<RollDirection>(move.roll));
}

/*
 * Keeps a due time that each asked rest moves forward, and decides at each flip and each rest
 * whether a present fits before that time. The times of each present feed back in, so later
 * decisions know what a present costs.
 */
#include "shell/frame_pacing.h"

#include <algorithm>

bool FramePacer::timelineRunning(double now) const
{
    return running && now - lastRestEnd <= timelineGap;
}

bool FramePacer::overdueForPresent(double now) const
{
    // The gap allowed between presents is 12.5 ms, or twice the cheapest recent present when that
    // is longer. With 10 ms the cheapest, the gap is 20 ms.
    double spacing = std::max(presentSpacing, (presentShare - 1) * cheapestRecentCost());
    return now - lastPresentEnd >= spacing;
}

bool FramePacer::wouldPresent(double now) const
{
    if (!timelineRunning(now) || overdueForPresent(now))
        return true;
    // The coming rest is guessed to be as long as the last one.
    return now + presentCostGuess <= due + lastRest;
}

bool FramePacer::presentAtFlip(double now)
{
    pending = true;
    return wouldPresent(now);
}

FramePacer::RestPlan FramePacer::planRest(double now, double seconds)
{
    if (!timelineRunning(now) || restartAtNextRest)
        due = now;
    restartAtNextRest = false;
    // This caps the debt at largestLag. With due 1.0, now 1.1 and a 0.02 s rest, due becomes 1.1 −
    // 1/30 + 0.02 ≈ 1.087 rather than 1.02.
    due = std::max(due, now - largestLag) + seconds;
    lastRest = seconds;
    running = true;
    bool show = pending && (now + presentCostGuess <= due || overdueForPresent(now));
    return {due, show};
}

void FramePacer::presented(double start, double end)
{
    pending = false;
    lastPresentEnd = end;
    double cost = std::max(0.0, end - start);
    recentCosts[costsSeen++ % costsKept] = cost;
    // The guess jumps at once to a dearer present, and otherwise shrinks by a tenth per present.
    presentCostGuess = std::max(cost, 0.9 * presentCostGuess);
}

double FramePacer::cheapestRecentCost() const
{
    int kept = std::min(costsSeen, costsKept);
    if (kept == 0)
        return 0.0;
    return *std::min_element(recentCosts, recentCosts + kept);
}

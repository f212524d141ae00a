#include "shell/frame_pacing.h"

#include <algorithm>

bool FramePacer::timelineRunning(double now) const
{
    return running && now - lastRestEnd <= timelineGap;
}

bool FramePacer::overdueForPresent(double now) const
{
    // Measured from the last present's start: on a display that waits for
    // its refresh, presents then settle on every refresh instead of every
    // other one.
    double spacing = std::max(refreshPeriod, presentShare * lastPresentCost);
    return now - lastPresentStart >= spacing;
}

bool FramePacer::wouldPresent(double now) const
{
    if (!timelineRunning(now) || overdueForPresent(now))
        return true;
    // The coming rest is guessed to be as long as the last one.
    return now + typicalPresentCost <= due + lastRest;
}

bool FramePacer::presentAtFlip(double now)
{
    pending = true;
    return wouldPresent(now);
}

FramePacer::RestPlan FramePacer::planRest(double now, double seconds)
{
    if (!timelineRunning(now))
        due = now;
    due = std::max(due, now - largestLag) + seconds;
    lastRest = seconds;
    running = true;
    // A rest of a refresh period or more is a pause the player sees: the
    // step before it is shown whatever it costs.
    bool show = pending && (now + typicalPresentCost <= due || overdueForPresent(now) ||
                            seconds >= refreshPeriod);
    return {due, show};
}

void FramePacer::presented(double start, double end)
{
    pending = false;
    lastPresentStart = start;
    lastPresentCost = std::max(0.0, end - start);
    typicalPresentCost =
        costKnown ? 0.75 * typicalPresentCost + 0.25 * lastPresentCost : lastPresentCost;
    costKnown = true;
}

// Pacing by a timeline. Every animation is a run of steps, each drawn into
// the screen bitmap, ended by a flip and followed (or preceded) by a rest.
// The rests asked so far add up to the time each step is due; a rest only
// waits for what is left of it, so a slow frame is made up by the next ones.
// A present that would put the animation behind is skipped (the screen
// bitmap keeps the step, and the next present shows it), but the display is
// never left more than about a refresh period behind while steps keep
// coming (nor more than a third of the time spent presenting on a display
// that presents slowly); the platform shows an animation's last step.
//
// Pure arithmetic on the times it is given, so the same rules pace the real
// window and the scripted platform, and a test can walk through them.
#pragma once

class FramePacer {
public:
    // About one refresh of a common display: the longest the picture may go
    // without a present while steps keep coming.
    static constexpr double refreshPeriod = 1.0 / 60;
    // A stretch this long without any rest ends a timeline (a level loading,
    // a wait for a click): the next rest starts a new one.
    static constexpr double timelineGap = 0.1;
    // A timeline never falls further behind than this; debt beyond it is
    // forgiven, so a stall is not made up by a long burst of hurried steps
    // (nor by the main loop racing through passes that draw nothing).
    static constexpr double largestLag = 2 * refreshPeriod;
    // While behind, presents take at most one part in this many of the time,
    // the rest going to the steps that catch up.
    static constexpr double presentShare = 3.0;
    // A present is made at the latest this long after the last one ended.
    // Short of a whole period: on a display that waits for its refresh, the
    // present then lands just before the next refresh instead of just after.
    static constexpr double presentSpacing = 0.75 * refreshPeriod;

    // A flip at `now`: the step is drawn. True when it should be shown now.
    bool presentAtFlip(double now);
    // True when a step ending at `now` would be shown.
    bool wouldPresent(double now) const;

    // A rest of `seconds` asked at `now`. Gives the time it must wait until,
    // and whether a step still waiting to be shown should be shown first.
    struct RestPlan {
        double until;
        bool presentFirst;
    };
    RestPlan planRest(double now, double seconds);
    void restEnded(double now) { lastRestEnd = now; }
    // The game read the player's input: it is waiting for the player, not
    // playing an animation, so the next rest starts a timeline of its own
    // (the main loop and the menus rest their whole rest after each pass,
    // rather than racing through passes to make up for slow ones).
    void inputRead() { restartAtNextRest = true; }
    // An animation is over: whatever rests next does not make up for it.
    void animationEnded() { restartAtNextRest = true; }

    // A present ran from `start` to `end`: learns what presents cost.
    void presented(double start, double end);
    bool stepPending() const { return pending; }
    // Where the running timeline stands: the time the last rest was due.
    double dueTime() const { return due; }

private:
    bool timelineRunning(double now) const;
    bool overdueForPresent(double now) const;

    double due = 0.0;
    double lastRest = 0.0;
    double lastRestEnd = -1.0;
    bool running = false;
    bool restartAtNextRest = false;
    bool pending = false;
    double lastPresentEnd = -1.0e9;
    // The cheapest of the last few presents: what a present costs of itself,
    // without the wait for a refresh that the others happened to catch.
    static constexpr int costsKept = 8;
    double recentCosts[costsKept] = {};
    int costsSeen = 0;
    double cheapestRecentCost() const;
    // What a present may cost: the dearest of late, slowly forgotten. Taken
    // high on purpose: a present that waits for a refresh costs anything up
    // to a whole period, and a guess too low puts the animation behind.
    double presentCostGuess = 0.0;
};

// Measures the pace a player sees, in real time: from launch to the first
// playable frame of a new game (clicking as early as possible on the title
// and in the menu), the level's set-up and intro, and one roll (its first
// frame to its last), each beside the sum of the rests it asked for.
//
// Then the game at rest, as while a player thinks: 10 s each on the title,
// in the menu, on the board and on the final screen, with the processor
// time and the presents it took; and how soon a press and a key after such
// a rest reach the screen (real X events, on the window only).
//
// On the memory screen (no display at all) and on the real window at 1x
// (1024 x 710), 2x (2048 x 1420) and 3x (3072 x 2130), each drawn at its
// size, as it is and with every present waiting for the next 60 Hz refresh,
// as most desktop drivers make it wait. The window needs a display wide
// enough for 3x; under Xvfb:
//
//   xvfb-run -a -s "-screen 0 3200x2300x24" build/pace_benchmark
//
// It plays in a scratch copy of media/, so a player's saved game is safe.

#include "puzzle/swipe_and_roll.h"
#include "shell/allegro_platform.h"
#include "shell/game_state.h"
#include "shell/init_game.h"
#include "shell/main_loop.h"
#include "shell/input.h"
#include "shell/scripted_platform.h"
#include "shell/window_scaling.h"
#include "screens/play_frame.h"
#include "screens/start_menu.h"
#include "screens/title_screen.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_x.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double refreshPeriod = 1.0 / 60;

// A present that waits for the next refresh of a 60 Hz display.
void waitForRefresh()
{
    double now = al_get_time();
    double next = std::ceil(now / refreshPeriod) * refreshPeriod;
    if (next > now)
        al_rest(next - now);
}

// The mouse of a player who clicks as early as possible: the button goes
// down and up again at every other read, over the menu's new-game entry;
// or held still, for a roll.
struct BenchMouse {
    bool eager = true;
    bool real = false;      // the window's own mouse, moved by real X events
    double stillUntil = 0;  // held still (at rest) until then, eager after
    MouseState held;
    int reads = 0;
    MouseState next(const MouseState& window)
    {
        if (real)
            return window;
        if (!eager || al_get_time() < stillUntil)
            return held;
        ++reads;
        return {515, 386, reads % 2};
    }
};
BenchMouse benchMouse;

// What the rests until input took: their length, the processor time and the
// presents in them, added up until read.
struct RestMeter {
    double seconds = 0, processorSeconds = 0;
    int presents = 0;
};
RestMeter restMeter;

double processorSeconds()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return used.tv_sec + used.tv_nsec * 1e-9;
}

// Runs a rest until input and adds it to the meter. The bench's own mouse
// moves without events, so a rest ends when it stops being still (and in
// any case then: a real event the bench waits for may not come).
template <class Wait>
void meteredRest(Platform& bench, double until, Wait wait)
{
    double start = al_get_time(), used = processorSeconds();
    int presents = bench.presents;
    double end = std::min(until, std::max(benchMouse.stillUntil, start));
    wait(end);
    restMeter.seconds += al_get_time() - start;
    restMeter.processorSeconds += processorSeconds() - used;
    restMeter.presents += bench.presents - presents;
}


class WindowBench : public AllegroPlatform {
public:
    WindowBench(int width, int height, bool refreshWait)
        : width(width), height(height), refreshWait(refreshWait) {}
    bool openScreen() override
    {
        if (!AllegroPlatform::openScreen())
            return false;
        ALLEGRO_DISPLAY* display = al_get_current_display();
        if (display && (al_get_display_width(display) != width || al_get_display_height(display) != height)) {
            al_resize_display(display, width, height);
            remakeScreen();
        }
        return true;
    }
    void readMouse(MouseState& state) override
    {
        AllegroPlatform::readMouse(state);   // keeps the window's events flowing
        state = benchMouse.next(state);
    }
    void readKeyboard(KeyboardState& state) override
    {
        AllegroPlatform::readKeyboard(state);
        state.escapeDown = false;
    }
    double lastPresentEnd = 0;

protected:
    void present() override
    {
        AllegroPlatform::present();
        if (refreshWait)
            waitForRefresh();
        lastPresentEnd = al_get_time();
    }
    void waitForInput(double until) override
    {
        meteredRest(*this, until, [this](double end) { AllegroPlatform::waitForInput(end); });
    }

private:
    int width, height;
    bool refreshWait;
};

// The memory screen, on the real clock.
class MemoryBench : public ScriptedPlatform {
public:
    explicit MemoryBench(bool refreshWait) : refreshWait(refreshWait) { stepSeconds = 0; }
    double now() override { return al_get_time(); }
    void readMouse(MouseState& state) override
    {
        ScriptedPlatform::readMouse(state);
        state = benchMouse.next(state);
    }

protected:
    void waitUntil(double time) override
    {
        double left = time - al_get_time();
        if (left > 0)
            al_rest(left);
    }
    // Nothing wakes it but the clock.
    void waitForInput(double until) override
    {
        meteredRest(*this, until, [this](double end) {
            if (end != forever)
                waitUntil(end);
        });
    }
    void present() override
    {
        if (refreshWait)
            waitForRefresh();
    }

private:
    bool refreshWait;
};

struct Span {
    double seconds = 0, rests = 0;
};
// A stretch at rest: its length, the processor time and the presents in it.
struct Rest {
    double seconds = 0, processorSeconds = 0;
    int presents = 0;
};
enum RestScreen { restTitle, restMenu, restBoard, restFinal, restScreenCount };
const char* const restScreenNames[restScreenCount] = {"title", "menu", "board", "final screen"};

struct Run {
    bool ok = false;
    Span launch, intro, roll;
    int rollSteps = 0, rollPresents = 0;
    long restGrowthKb = 0;   // memory taken on while the board stands still
    Rest rests[restScreenCount];
    double pressToScreen = -1, keyToScreen = -1;   // seconds; -1 not measured
};

// How long the board is left standing while its memory is watched.
constexpr double restSeconds = 10;

// The process's resident memory, in kB; 0 when it cannot be read.
long residentKb()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1)
            break;
    std::fclose(status);
    return kb;
}

// A real press of the primary button at (x, y) in the window, or a real tap
// of the Right arrow, after a rest; then passes until the game has
// presented. Seconds from the event to the end of that present, or -1.
double eventToScreen(WindowBench& bench, bool press, int x, int y)
{
    Display* x11 = XOpenDisplay(nullptr);
    ALLEGRO_DISPLAY* display = al_get_current_display();
    if (!x11 || !display) {
        if (x11)
            XCloseDisplay(x11);
        return -1;
    }
    benchMouse.real = true;
    benchMouse.stillUntil = al_get_time() + 1;
    if (press) {
        XWarpPointer(x11, None, al_get_x_window_id(display), 0, 0, 0, 0, x, y);
        XSync(x11, False);
    }
    // The game takes in what came so far and rests.
    while (al_get_time() < benchMouse.stillUntil)
        runLoopPass();
    for (int pass = 0; pass < 100 && (!inputSettled() || stillShown == 0); ++pass)
        runLoopPass();
    double sent = al_get_time();
    benchMouse.stillUntil = sent + 2;
    bench.lastPresentEnd = 0;
    if (press)
        XTestFakeButtonEvent(x11, 1, True, 0);
    else
        XTestFakeKeyEvent(x11, XKeysymToKeycode(x11, XK_Right), True, 0);
    XFlush(x11);
    while (bench.lastPresentEnd < sent && al_get_time() < sent + 2)
        runLoopPass();
    double seconds = bench.lastPresentEnd >= sent ? bench.lastPresentEnd - sent : -1;
    if (press)
        XTestFakeButtonEvent(x11, 1, False, 0);
    else
        XTestFakeKeyEvent(x11, XKeysymToKeycode(x11, XK_Right), False, 0);
    XSync(x11, False);
    XCloseDisplay(x11);
    benchMouse.stillUntil = al_get_time() + 0.3;
    while (al_get_time() < benchMouse.stillUntil)
        runLoopPass();
    benchMouse.real = false;
    return seconds;
}

// The rests until input since the meter was last read.
Rest readRestMeter()
{
    Rest rest{restMeter.seconds, restMeter.processorSeconds, restMeter.presents};
    restMeter = {};
    return rest;
}

// Passes of the main loop until `done`, for two seconds at most.
template <class Done>
void passUntil(Done done)
{
    for (double giveUp = platform().now() + 2; platform().now() < giveUp && !done();)
        runLoopPass();
}

Run play(Platform& bench)
{
    Run run;
    usePlatform(bench);
    resetGameState();
    benchMouse = {};
    double start = bench.now(), rested = bench.restedSeconds;
    initGame();
    if (!startupFault.empty()) {
        std::fprintf(stderr, "pace_benchmark: %s\n", startupFault.c_str());
        releaseGameResources();
        bench.closeScreen();
        return run;
    }
    runTitleScreen();
    runStartMenu();
    drawPlayFrame();
    beginMainLoop();
    double introStart = 0, introRested = 0;
    while (levelStarted == 0) {
        introStart = bench.now();
        introRested = bench.restedSeconds;
        if (!runLoopPass()) {
            std::fprintf(stderr, "pace_benchmark: the game ended before the level began\n");
            return run;
        }
    }
    bench.showPendingStep();
    double playable = bench.now();
    run.launch = {playable - start, bench.restedSeconds - rested};
    run.intro = {playable - introStart, bench.restedSeconds - introRested};

    // One roll: press on cube 6, drag 40 pixels right, let go.
    int x = cellX[6] + 75, y = cellY[6] + 75;
    benchMouse.eager = false;
    // Let go, then press until the game has taken the press, then drag.
    benchMouse.held = {x, y, 0};
    passUntil([] { return pressActive == 0; });
    benchMouse.held = {x, y, 1};
    passUntil([] { return pressActive == 1; });
    benchMouse.held = {x + 40, y, 1};
    double rollStart = 0, rollRested = 0;
    int steps = 0, presents = 0;
    for (double giveUp = bench.now() + 2; bench.now() < giveUp && rollStep == 0;) {
        rollStart = bench.now();
        rollRested = bench.restedSeconds;
        steps = bench.flips;
        presents = bench.presents;
        runLoopPass();
    }
    benchMouse.held = {x + 40, y, 0};
    passUntil([] { return rollStep == 0; });
    bench.showPendingStep();
    run.roll = {bench.now() - rollStart, bench.restedSeconds - rollRested};
    run.rollSteps = bench.flips - steps;
    run.rollPresents = bench.presents - presents;
    run.ok = moveCount == 1;

    // The board at rest, as while a player thinks: the mouse still.
    passUntil([] { return pressActive == 0; });
    benchMouse.held.buttons = 0;
    benchMouse.stillUntil = al_get_time() + 2;
    while (bench.now() < benchMouse.stillUntil)
        runLoopPass();   // what the first frames at rest take on once
    long before = residentKb();
    readRestMeter();
    benchMouse.stillUntil = al_get_time() + restSeconds;
    while (bench.now() < benchMouse.stillUntil)
        runLoopPass();
    run.rests[restBoard] = readRestMeter();
    run.restGrowthKb = residentKb() - before;
    if (!run.ok)
        std::fprintf(stderr, "pace_benchmark: the roll did not count (level %d, moves %d, steps %d)\n",
                     level, moveCount, run.rollSteps);

    // A press on cube 1 and a key, each after a rest, to the screen.
    if (WindowBench* window = dynamic_cast<WindowBench*>(&bench)) {
        ALLEGRO_DISPLAY* display = al_get_current_display();
        WindowFit fit = fitScreenInWindow(al_get_display_width(display), al_get_display_height(display));
        int x = fit.left + (cellX[1] + 75) * fit.width / screenWidth;
        int y = fit.top + (cellY[1] + 75) * fit.height / screenHeight;
        run.pressToScreen = eventToScreen(*window, true, x, y);
        run.keyToScreen = eventToScreen(*window, false, x, y);
    }

    // The final screen, then the game over at rest.
    level = levelAllFinished;
    stillShown = 0;
    benchMouse.stillUntil = al_get_time() + 60;
    runLoopPass();   // the final screen runs in this pass
    benchMouse.stillUntil = al_get_time() + restSeconds;
    readRestMeter();
    while (bench.now() < benchMouse.stillUntil)
        runLoopPass();
    run.rests[restFinal] = readRestMeter();

    releaseGameResources();
    bench.closeScreen();
    fs::remove("media/data.txt");
    fs::remove("media/miniaturki.png");
    return run;
}

// A second session for the title and the menu at rest: a player reading
// them with the mouse still. The title's wait ends by itself; the menu is
// left to rest as long, then chosen by the eager clicks.
void restOnTitleAndMenu(Platform& bench, Run& run)
{
    usePlatform(bench);
    resetGameState();
    benchMouse = {};
    benchMouse.held = {100, 100, 0};
    initGame();
    if (!startupFault.empty()) {
        releaseGameResources();
        bench.closeScreen();
        return;
    }
    benchMouse.stillUntil = al_get_time() + 60;
    readRestMeter();
    runTitleScreen();
    run.rests[restTitle] = readRestMeter();
    benchMouse.stillUntil = al_get_time() + 1.1 + restSeconds;   // its fade-in, then the rest
    runStartMenu();
    run.rests[restMenu] = readRestMeter();
    releaseGameResources();
    bench.closeScreen();
}

void report(const char* screen, const char* refresh, const Run& run)
{
    if (!run.ok) {
        std::printf("| %s | %s | did not play through | | | |\n", screen, refresh);
        return;
    }
    auto cell = [](const Span& span) {
        static char text[4][64];
        static int next = 0;
        char* out = text[next++ % 4];
        std::snprintf(out, 64, "%.2f s (%.2f s, %.2f x)", span.seconds, span.rests,
                      span.rests > 0 ? span.seconds / span.rests : 0.0);
        return out;
    };
    std::printf("| %s | %s | %s | %s | %.3f s (%.3f s), %d of %d steps shown | %+.1f MB |\n",
                screen, refresh, cell(run.launch), cell(run.intro), run.roll.seconds,
                run.roll.rests, run.rollPresents, run.rollSteps, run.restGrowthKb / 1024.0);
    std::fflush(stdout);
}

void reportRests(const char* screen, const char* refresh, const Run& run)
{
    std::printf("| %s | %s |", screen, refresh);
    for (const Rest& rest : run.rests) {
        if (rest.seconds <= 0) {
            std::printf(" - |");
            continue;
        }
        std::printf(" %.2f %% of a core, %.1f presents/s |", 100 * rest.processorSeconds / rest.seconds,
                    rest.presents / rest.seconds);
    }
    auto ms = [](double seconds) {
        static char text[2][32];
        static int next = 0;
        char* out = text[next++ % 2];
        if (seconds < 0)
            std::snprintf(out, 32, "-");
        else
            std::snprintf(out, 32, "%.1f ms", 1000 * seconds);
        return out;
    };
    std::printf(" %s | %s |\n", ms(run.pressToScreen), ms(run.keyToScreen));
    std::fflush(stdout);
}

// A scratch copy of the media, the working folder from now on.
bool enterScratchFolder()
{
    std::error_code error;
    fs::path scratch = fs::temp_directory_path() / ("zor-pace-" + std::to_string(getpid()));
    fs::create_directories(scratch / "media", error);
    fs::copy("media", scratch / "media", fs::copy_options::recursive | fs::copy_options::overwrite_existing,
             error);
    if (error) {
        std::fprintf(stderr, "pace_benchmark: cannot copy media/ (%s); run it from the repository root\n",
                     error.message().c_str());
        return false;
    }
    fs::remove(scratch / "media" / "data.txt");
    fs::remove(scratch / "media" / "miniaturki.png");
    fs::current_path(scratch);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // --quick: the 1x window alone, presents at once.
    bool quick = argc > 1 && std::string(argv[1]) == "--quick";
    if (!enterScratchFolder())
        return 1;
    fs::path scratch = fs::current_path();
    al_init();
    int windowFlags = al_get_new_bitmap_flags();

    std::printf("| screen | presents | launch to playable (rests, ratio) | level set-up and intro "
                "(rests, ratio) | one roll (rests) | memory taken on in 10 s at rest |\n"
                "|---|---|---|---|---|---|\n");
    bool allPlayed = true;
    struct Measured {
        std::string screen, refresh;
        Run run;
    };
    std::vector<Measured> measured;
    const struct {
        const char* name;
        int width, height;
    } windows[] = {{"window 1x", screenWidth, screenHeight},
                   {"window 2x", 2 * screenWidth, 2 * screenHeight},
                   {"window 3x", 3 * screenWidth, 3 * screenHeight}};
    for (const auto& window : windows)
        for (bool refreshWait : {false, true}) {
            if (quick && (refreshWait || window.width != screenWidth))
                continue;
            al_set_new_bitmap_flags(windowFlags);
            Run run;
            {
                WindowBench bench(window.width, window.height, refreshWait);
                run = play(bench);
            }
            al_set_new_bitmap_flags(windowFlags);
            {
                WindowBench bench(window.width, window.height, refreshWait);
                restOnTitleAndMenu(bench, run);
            }
            allPlayed = allPlayed && run.ok;
            report(window.name, refreshWait ? "wait for 60 Hz" : "at once", run);
            measured.push_back({window.name, refreshWait ? "wait for 60 Hz" : "at once", run});
        }
    for (bool refreshWait : {false, true}) {
        if (quick)
            break;
        MemoryBench bench(refreshWait);
        Run run = play(bench);
        allPlayed = allPlayed && run.ok;
        report("memory screen", refreshWait ? "wait for 60 Hz" : "at once", run);
    }
    std::printf("\nAt rest, 10 s each (the rests until input), and from a press or a key after a "
                "rest to its first present:\n\n"
                "| screen | presents | title | menu | board | final screen | press to screen | "
                "key to screen |\n|---|---|---|---|---|---|---|---|\n");
    for (const Measured& m : measured)
        reportRests(m.screen.c_str(), m.refresh.c_str(), m.run);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(scratch);
    return allPlayed ? 0 : 2;
}

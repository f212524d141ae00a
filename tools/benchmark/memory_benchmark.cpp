// The game's memory over games played one after another in one process, as
// a player who finishes a game and presses the new-game button, again and
// again: the resident memory, the C heap in use and the bytes the graphics
// library holds itself, after the title and after each game's final screen.
//
// On the scripted platform (the memory screen, the virtual clock: about ten
// seconds a game), or with --window on the real window over the real
// display driver, in real time (about half a minute a game; under Xvfb):
//
//   build/memory_benchmark [--games N] [--trim] [--levels]
//   xvfb-run -a -s "-screen 0 1280x800x24" build/memory_benchmark --window
//
// --trim gives the heap's free memory back to the system (malloc_trim)
// before each reading: what is left is what is really held. --levels reads
// also as each game's second and third level are set up.
// It plays in a scratch copy of media/, so a player's saved game is safe.
// It ends by saying the most that a game after the first added to the
// resident memory, and exits with 3 when that is over 5 MB (2 when the games
// did not play through).

#include "puzzle/cube_nets.h"
#include "puzzle/solver.h"
#include "puzzle/swipe_and_roll.h"
#include "screens/play_frame.h"
#include "screens/start_menu.h"
#include "screens/title_screen.h"
#include "shell/allegro_platform.h"
#include "shell/game_state.h"
#include "shell/init_game.h"
#include "shell/main_loop.h"
#include "shell/scripted_platform.h"
#include "support/library_memory.h"

#include <allegro5/allegro.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---- What is measured ----

// The resident memory by what holds it, in kB, from /proc/self/smaps: the
// files mapped (the program, its libraries), the anonymous memory that is
// executable (the software renderer's compiled drawing code) and the rest of
// the anonymous memory (the heaps, large blocks, thread stacks).
struct Resident {
    long total = 0, files = 0, code = 0, anonymous = 0;
};

Resident readResident()
{
    Resident resident;
    std::FILE* smaps = std::fopen("/proc/self/smaps", "r");
    if (!smaps)
        return resident;
    char line[512];
    bool fileBacked = false, executable = false;
    while (std::fgets(line, sizeof line, smaps)) {
        unsigned long from, to;
        char permissions[8] = "";
        unsigned long offset;
        char device[16];
        unsigned long inode = 0;
        if (std::sscanf(line, "%lx-%lx %7s %lx %15s %lu", &from, &to, permissions, &offset, device,
                        &inode) == 6) {
            fileBacked = inode != 0;
            executable = permissions[2] == 'x';
            continue;
        }
        long kb;
        if (std::sscanf(line, "Rss: %ld", &kb) != 1)
            continue;
        resident.total += kb;
        if (fileBacked)
            resident.files += kb;
        else if (executable)
            resident.code += kb;
        else
            resident.anonymous += kb;
    }
    std::fclose(smaps);
    return resident;
}

bool trimBeforeReading = false;
bool readEveryLevel = false;

void printHeader()
{
    std::printf("| after | resident | files mapped | compiled code | other anonymous | heap in use | "
                "heap free, held | held by the graphics library |\n"
                "|---|---|---|---|---|---|---|---|\n");
}

// The resident memory after each game, in kB.
std::vector<long> residentAfterGames;

void printReading(const std::string& when)
{
    if (trimBeforeReading)
        malloc_trim(0);
    struct mallinfo2 heap = mallinfo2();
    Resident resident = readResident();
    double mb = 1024.0 * 1024.0;
    std::printf("| %s | %.1f MB | %.1f MB | %.1f MB | %.1f MB | %.1f MB | %.1f MB | %.1f MB |\n",
                when.c_str(), resident.total / 1024.0, resident.files / 1024.0,
                resident.code / 1024.0, resident.anonymous / 1024.0,
                (heap.uordblks + heap.hblkhd) / mb, heap.fordblks / mb, libraryMemoryHeld() / mb);
    std::fflush(stdout);
}

// ---- The player ----

// The mouse the game reads, in screen pixels, whatever the platform; or,
// while `clicking`, a press and a release at every other read, as a player
// who clicks as early as possible.
MouseState heldMouse;
bool clicking = false;
int mouseReads = 0;

MouseState mouseNow()
{
    if (!clicking)
        return heldMouse;
    ++mouseReads;
    return {heldMouse.x, heldMouse.y, mouseReads % 2, false};
}

class ScriptedBench : public ScriptedPlatform {
public:
    void readMouse(MouseState& state) override
    {
        mouse = mouseNow();
        ScriptedPlatform::readMouse(state);
        // The platform's logs of every present, step and sound are the
        // tests' and would grow by themselves: not the game's memory.
        presentTimes.clear();
        stepTimes.clear();
        sounds.clear();
    }
};

// The real window at 1x, in real time, with the mouse above instead of the
// window's; rests until input are short, as nothing real comes.
class WindowBench : public AllegroPlatform {
public:
    void readMouse(MouseState& state) override
    {
        AllegroPlatform::readMouse(state);   // keeps the window's events flowing
        MouseState now = mouseNow();
        bool pressed = now.buttons & 1 && !(lastButtons & 1);
        lastButtons = now.buttons;
        state = now;
        state.pressed = pressed;
    }
    void readKeyboard(KeyboardState& state) override
    {
        AllegroPlatform::readKeyboard(state);
        state.escapeDown = false;
    }

protected:
    void waitForInput(double until) override
    {
        double end = std::min(until, now() + 0.005);
        AllegroPlatform::waitForInput(end);
    }

private:
    int lastButtons = 0;
};

bool passes(int count)
{
    for (int n = 0; n < count; ++n)
        if (!runLoopPass())
            return false;
    return true;
}

// Passes until `done`, at most `limit` of them; false if it never came.
template <class Done>
bool passUntil(Done done, int limit = 20000)
{
    for (int n = 0; n < limit; ++n) {
        if (done())
            return true;
        if (!runLoopPass())
            return false;
    }
    return done();
}

void mouse(int x, int y, int buttons) { heldMouse = {x, y, buttons, false}; }

// A real roll: a press on cube 6, a drag to the right, let go once it ran.
bool rollOnce()
{
    int x = cellX[6] + 75, y = cellY[6] + 75;
    mouse(x, y, 1);
    if (!passUntil([] { return pressActive == 1; }))
        return false;
    mouse(x + 40, y, 1);
    if (!passUntil([] { return rollStep != 0; }))
        return false;
    mouse(x + 40, y, 0);
    return passUntil([] { return rollStep == 0 && pressActive == 0; });
}

// Plays the level in play to its end: one real roll, then every picture put
// together on the nets, celebrated and marked by a press, as a player would.
bool playLevel()
{
    int playing = level;
    if (!passUntil([] { return levelStarted == 1; }) || !rollOnce())
        return false;
    for (int k = 1; k <= pictureCount; ++k) {
        if (pictureSolved[k])
            continue;
        for (int c = 1; c <= cubeCount; ++c) {
            auto plan = findRollsToFront(c, k);
            if (!plan)
                return false;
            for (RollDirection direction : *plan) {
                rollCube(c, direction);
                ++moveCount;
            }
        }
        stillShown = 0;   // the nets changed behind the resting loop's back
        if (!passUntil([k] { return pendingPicture == k; }, 50))
            return false;
        mouse(cellX[1] + 75, cellY[1] + 75, 1);
        if (!passUntil([k, playing] { return pictureSolved[k] == 1 || level != playing; }, 50))
            return false;
        mouse(cellX[1] + 75, cellY[1] + 75, 0);
        if (!passes(2))
            return false;
    }
    return level == playing + 1 || level == levelGameOver;
}

// Title, menu (a new game), and `games` games, each begun by the new-game
// button after the final screen of the one before.
bool playGames(Platform& bench, int games)
{
    usePlatform(bench);
    resetGameState();
    initGame();
    if (!startupFault.empty()) {
        std::fprintf(stderr, "memory_benchmark: %s\n", startupFault.c_str());
        return false;
    }
    // Clicks through the title and on the menu's new game.
    mouse(515, 385, 0);
    clicking = true;
    runTitleScreen();
    printReading("title");
    runStartMenu();
    clicking = false;
    if (gameMode != gameModeNew) {
        std::fprintf(stderr, "memory_benchmark: the menu did not start a new game\n");
        return false;
    }
    drawPlayFrame();
    beginMainLoop();
    mouse(515, 385, 0);
    for (int game = 1; game <= games; ++game) {
        for (int l = 0; l < levelCount; ++l) {
            if (!playLevel()) {
                std::fprintf(stderr, "memory_benchmark: game %d, level %d did not play through\n",
                             game, l + 1);
                return false;
            }
            if (readEveryLevel && l + 1 < levelCount) {
                // Once the next level is set up: its pictures replaced.
                if (!passUntil([] { return levelStarted == 1; }))
                    return false;
                printReading("game " + std::to_string(game) + ", level " + std::to_string(l + 2) +
                             " set up");
            }
        }
        if (level != levelGameOver || !passes(2))
            return false;
        printReading("game " + std::to_string(game));
        residentAfterGames.push_back(readResident().total);
        if (game == games)
            break;
        // The new-game button.
        mouse(600, 620, 1);
        if (!passUntil([] { return level == 0; }, 50))
            return false;
        mouse(600, 620, 0);
        if (!passes(2))
            return false;
    }
    releaseGameResources();
    bench.closeScreen();
    return true;
}

// A scratch copy of the media, the working folder from now on.
bool enterScratchFolder()
{
    std::error_code error;
    fs::path scratch = fs::temp_directory_path() / ("zor-memory-" + std::to_string(getpid()));
    fs::create_directories(scratch / "media", error);
    fs::copy("media", scratch / "media", fs::copy_options::recursive | fs::copy_options::overwrite_existing,
             error);
    if (error) {
        std::fprintf(stderr, "memory_benchmark: cannot copy media/ (%s); run it from the repository root\n",
                     error.message().c_str());
        return false;
    }
    for (const char* own : {"data.txt", "miniaturki.png", "rekordy.txt"})
        fs::remove(scratch / "media" / own);
    fs::current_path(scratch);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    bool window = false;
    int games = 5;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--window")
            window = true;
        else if (arg == "--trim")
            trimBeforeReading = true;
        else if (arg == "--levels")
            readEveryLevel = true;
        else if (arg == "--games" && i + 1 < argc)
            games = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: memory_benchmark [--window] [--games N] [--trim] [--levels]\n");
            return 1;
        }
    }
    countLibraryMemory();
    al_init();
    if (!enterScratchFolder())
        return 1;
    fs::path scratch = fs::current_path();
    std::printf("%s, %d games%s\n\n", window ? "the real window at 1x" : "the scripted platform",
                games, trimBeforeReading ? ", the heap trimmed before each reading" : "");
    printHeader();
    bool played;
    if (window) {
        WindowBench bench;
        played = playGames(bench, games);
    } else {
        ScriptedBench bench;
        played = playGames(bench, games);
    }
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(scratch);
    if (!played)
        return 2;
    long most = 0;
    for (size_t game = 1; game < residentAfterGames.size(); ++game)
        most = std::max(most, residentAfterGames[game] - residentAfterGames[game - 1]);
    std::printf("\nafter the first game, the most a game added to the resident memory: %+.1f MB\n",
                most / 1024.0);
    return most > 5 * 1024 ? 3 : 0;
}

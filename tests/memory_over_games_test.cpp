// Games played one after another in one process, each begun by the new-game
// button: what the game holds after its fourth game is what it held after
// its second. The first games take on what stays for the run (the level's
// pictures, the thumbnails, the glyphs drawn so far); after them nothing
// may grow with every game.
#include "play_through.h"
#include "screens/play_frame.h"
#include "screens/start_menu.h"
#include "screens/title_screen.h"
#include "support/game_fixture.h"
#include "support/library_memory.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <vector>

namespace {

struct Held {
    long long library = 0;   // bytes the graphics library holds
    long long heap = 0;      // bytes the C library's heap takes from the system
    long long heapFree = 0;  // of them, freed and kept
};

class MemoryOverGames : public ScriptedGameTest {
protected:
    void SetUp() override
    {
        ScriptedGameTest::SetUp();
        scripted.skipRepaintedSteps = true;   // no step drawn is looked at
        countLibraryMemory();
    }
    void TearDown() override
    {
        stopCountingLibraryMemory();
        ScriptedGameTest::TearDown();
    }

    // The title, the menu's new game, and then `games` games, each begun by
    // the new-game button; what is held after each game.
    std::vector<Held> playGames(int games)
    {
        std::vector<Held> readings;
        startGame();
        player.mouse(515, 385, 1);   // held through the title: ends its wait
        runTitleScreen();
        double menuStart = scripted.now();
        scripted.atTime(menuStart + 3.0, [&] { player.mouse(515, 385, 0); });
        scripted.atTime(menuStart + 3.2, [&] { player.mouse(515, 385, 1); });
        runStartMenu();
        EXPECT_EQ(gameMode, gameModeNew);
        drawPlayFrame();
        beginMainLoop();
        player.mouse(515, 385, 0);
        for (int game = 1; game <= games; ++game) {
            for (int l = 0; l < levelCount; ++l)
                player.playLevel();
            EXPECT_EQ(level, levelGameOver) << "game " << game;
            player.passes(2);
            readings.push_back(readHeld());
            player.mouse(600, 620, 1);   // the new-game button
            player.passes(3);
            player.mouse(600, 620, 0);
            player.passes(3);
            EXPECT_EQ(level, 0);
        }
        return readings;
    }

    Held readHeld()
    {
        // The platform's logs of every step, present and sound are the
        // test's, not the game's.
        std::vector<double>().swap(scripted.presentTimes);
        std::vector<double>().swap(scripted.stepTimes);
        std::vector<ScriptedPlatform::SoundPlay>().swap(scripted.sounds);
        struct mallinfo2 heap = mallinfo2();
        return {libraryMemoryHeld(), static_cast<long long>(heap.arena + heap.hblkhd),
                static_cast<long long>(heap.fordblks)};
    }

    PlayThrough player{scripted};
};

// Less than the smallest bitmap the game makes (a 150 x 150 cell, 90 kB): a
// bitmap, a font or a sound left behind by a game shows.
constexpr long long libraryLeeway = 16 * 1024;
// A level frees a dozen blocks of a megabyte or so (each picture decoded,
// its bitmap, the thumbnail sheet read and written); kept in the heap rather
// than given back, they come to 6 MB and more.
constexpr long long heapFreeAllowed = 4 * 1024 * 1024;

TEST_F(MemoryOverGames, NothingGrowsFromGameToGame)
{
    std::vector<Held> held = playGames(3);
    ASSERT_EQ(held.size(), 3u);
    // The first game took on the level's pictures: six of 600 x 450.
    EXPECT_GT(held[0].library, 6 * 600 * 450 * 4);
    EXPECT_LE(held[2].library - held[1].library, libraryLeeway)
        << "the graphics library held " << held[2].library << " bytes after the third game, "
        << held[1].library << " after the second";
    // The address sanitizer's heap is not the C library's.
#if !defined(__SANITIZE_ADDRESS__)
    for (int game = 1; game < 3; ++game)
        EXPECT_LE(held[game].heapFree, heapFreeAllowed)
            << "the heap keeps " << held[game].heapFree << " bytes free after game " << game + 1;
#endif
}

}  // namespace

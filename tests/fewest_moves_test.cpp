// The fewest moves: a picture's count against a search of the test's own
// over every sequence of rolls, and a dealt level played through the game
// against the level's count.
#include "level_fixture.h"
#include "play_through.h"
#include "puzzle/cube_nets.h"
#include "puzzle/fewest_moves.h"
#include "puzzle/level_setup.h"
#include "puzzle/moves.h"
#include "puzzle/solved_check.h"
#include "puzzle/solver.h"
#include "screens_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Rolls = std::vector<RollDirection>;

struct Net {
    int net[4][4];
    int turn[4][4];
};

Net netOf(int cube)
{
    Net n;
    std::memcpy(n.net, cubeNet[cube], sizeof n.net);
    std::memcpy(n.turn, cubeTurn[cube], sizeof n.turn);
    return n;
}

bool showsUpright(const Net& n, int picture)
{
    return n.net[1][1] == picture && n.turn[1][1] == 0;
}

// Tries every sequence of exactly `length` rolls; the first that shows the
// picture upright goes to `found`.
bool tryEverySequence(const Net& n, int picture, int length, Rolls& found)
{
    if (length == 0)
        return showsUpright(n, picture);
    for (int d = 0; d < rollDirectionCount; ++d) {
        Net next = n;
        rollNet(next.net, next.turn, RollDirection(d));
        found.push_back(RollDirection(d));
        if (tryEverySequence(next, picture, length - 1, found))
            return true;
        found.pop_back();
    }
    return false;
}

// The test's own search: the shortest sequence of rolls, tried length by
// length, that brings the picture upright to the cube's front.
Rolls shortestBySearch(const Net& n, int picture)
{
    for (int length = 0; length <= 8; ++length) {
        Rolls found;
        if (tryEverySequence(n, picture, length, found))
            return found;
    }
    ADD_FAILURE() << "no way within 8 rolls to picture " << picture;
    return {};
}

int boardFewestBySearch(int picture)
{
    int sum = 0;
    for (int c = 1; c <= cubeCount; ++c)
        sum += int(shortestBySearch(netOf(c), picture).size());
    return sum;
}

std::string named(const Rolls& rolls)
{
    std::string name;
    for (RollDirection d : rolls)
        name += "RLUD"[d];
    return name.empty() ? "-" : name;
}

// A dealt board with `picture` whole on it, put together by the test's search.
class PictureOffByRolls : public ::testing::Test {
protected:
    static constexpr int picture = 4;

    void SetUp() override
    {
        resetGameState();
        std::srand(31);
        generateCubes();
        for (int c = 1; c <= cubeCount; ++c)
            for (RollDirection d : shortestBySearch(netOf(c), picture))
                rollCube(c, d);
        ASSERT_EQ(countFewestRollsTo(picture), 0);
        whole = captureBoard();
    }

    struct Board {
        int net[cubeCount + 1][4][4];
        int turn[cubeCount + 1][4][4];
    };
    Board captureBoard()
    {
        Board b;
        std::memcpy(b.net, cubeNet, sizeof b.net);
        std::memcpy(b.turn, cubeTurn, sizeof b.turn);
        return b;
    }
    void restoreWhole()
    {
        std::memcpy(cubeNet, whole.net, sizeof whole.net);
        std::memcpy(cubeTurn, whole.turn, sizeof whole.turn);
    }
    // The whole board, these cubes rolled off it; the game's count against
    // the search's.
    void expectCountMatchesSearch(const std::vector<std::pair<int, Rolls>>& offs)
    {
        restoreWhole();
        std::string what;
        for (const auto& [cube, rolls] : offs) {
            for (RollDirection d : rolls)
                rollCube(cube, d);
            what += " cube " + std::to_string(cube) + " " + named(rolls);
        }
        int searched = boardFewestBySearch(picture);
        EXPECT_EQ(countFewestRollsTo(picture), searched) << what;
        int rolled = 0;
        for (const auto& off : offs)
            rolled += int(off.second.size());
        EXPECT_LE(searched, rolled) << what << ": rolling back is always a way";
    }

    Board whole;
};

struct OffCase : NamedCase {
    int cubeA;
    Rolls rollsA;
    int cubeB;     // 0 for none
    Rolls rollsB;
    int fewest;    // as counted by hand
    // Each cube rolled off shows the picture on its front again, but turned.
    bool turnedInPlace;
};

class PictureOffByRollsCase : public PictureOffByRolls,
                              public ::testing::WithParamInterface<OffCase> {};

const OffCase offCases[] = {
    {{"OneRollRight"}, 5, {rollRight}, 0, {}, 1, false},
    {{"OneRollLeft"}, 5, {rollLeft}, 0, {}, 1, false},
    {{"OneRollUp"}, 5, {rollUp}, 0, {}, 1, false},
    {{"OneRollDown"}, 5, {rollDown}, 0, {}, 1, false},
    {{"ThereAndBack"}, 9, {rollUp, rollDown}, 0, {}, 0, false},
    {{"RoundTheRing"}, 2, {rollLeft, rollLeft, rollLeft, rollLeft}, 0, {}, 0, false},
    {{"ToTheBack"}, 12, {rollDown, rollDown}, 0, {}, 2, false},
    {{"TurnedQuarter"}, 7, {rollRight, rollUp, rollLeft}, 0, {}, 3, true},
    {{"TurnedHalf"}, 3, {rollRight, rollUp, rollUp, rollLeft}, 0, {}, 4, true},
    {{"TwoCubesTwoWays"}, 1, {rollRight}, 12, {rollUp}, 2, false},
    {{"TwoCubesFourRollsEach"}, 6, {rollDown, rollRight, rollRight, rollUp}, 8,
     {rollLeft, rollUp, rollUp, rollUp}, -1, false},
    {{"TwoCubesOneTurned"}, 4, {rollRight, rollUp, rollLeft}, 11, {rollDown}, 4, false},
};

TEST_P(PictureOffByRollsCase, CountsWhatTheSearchFinds)
{
    const OffCase& c = GetParam();
    std::vector<std::pair<int, Rolls>> offs = {{c.cubeA, c.rollsA}};
    if (c.cubeB)
        offs.push_back({c.cubeB, c.rollsB});
    expectCountMatchesSearch(offs);
    if (c.fewest >= 0) {
        EXPECT_EQ(countFewestRollsTo(picture), c.fewest);
    }
    if (c.turnedInPlace) {
        EXPECT_EQ(cubeNet[c.cubeA][1][1], picture) << "the picture is back in front";
        EXPECT_NE(cubeTurn[c.cubeA][1][1], 0) << "but turned";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureOffByRollsCase, ::testing::ValuesIn(offCases), caseName);

// Every sequence of up to four rolls of one cube, and of up to two rolls of
// each of two cubes.
TEST_F(PictureOffByRolls, CountsWhatTheSearchFindsForEverySmallSequence)
{
    std::vector<Rolls> upToFour = {{}};
    for (size_t from = 0; upToFour.back().size() < 4;) {
        size_t end = upToFour.size();
        for (; from < end; ++from)
            for (int d = 0; d < rollDirectionCount; ++d) {
                Rolls longer = upToFour[from];
                longer.push_back(RollDirection(d));
                upToFour.push_back(longer);
            }
    }
    ASSERT_EQ(upToFour.size(), 1u + 4 + 16 + 64 + 256);
    for (size_t n = 0; n < upToFour.size(); ++n)
        expectCountMatchesSearch({{int(n % cubeCount) + 1, upToFour[n]}});
    for (const Rolls& a : upToFour)
        for (const Rolls& b : upToFour)
            if (a.size() <= 2 && b.size() <= 2)
                expectCountMatchesSearch({{3, a}, {10, b}});
}

// However a save may hold a cube (its six faces with any turns), no face is
// more than mostRollsPerCube rolls from standing upright in front: the bound
// the save's checks rely on.
TEST(FewestRolls, NoFaceOfAnyCubeNeedsMoreThanTheBound)
{
    resetGameState();
    std::srand(3);
    generateCubes();
    const NetCell faces[] = {netLeft, netFront, netRight, netBackAcross, netTop, netBottom, netBackDown};
    int most = 0;
    for (int turns = 0; turns < 1 << 14; ++turns) {
        int net[4][4], turn[4][4] = {};
        std::memcpy(net, cubeNet[1], sizeof net);
        for (int f = 0; f < 7; ++f)
            turn[faces[f].i][faces[f].j] = (turns >> (2 * f)) & 3;
        for (int k = 1; k <= pictureCount; ++k) {
            auto way = findRollsToFront(net, turn, k);
            ASSERT_TRUE(way);
            most = std::max(most, int(way->size()));
        }
    }
    EXPECT_EQ(most, mostRollsPerCube);
}

// A level dealt by the game: each picture's rolls made on the nets and
// counted as the game counts a roll, then the picture marked by a press.
class FewestMovesOfALevel : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        std::srand(2024);
        scripted.skipRepaintedSteps = true;   // counts and saves only, never the screen
    }

    // Rolls every cube its shortest way to the picture, as the solver finds
    // it; returns the rolls made.
    int rollToPicture(int k, int cubes = cubeCount)
    {
        int rolls = 0;
        for (int c = 1; c <= cubes; ++c) {
            auto way = findRollsToFront(c, k);
            EXPECT_TRUE(way) << "cube " << c << " lacks picture " << k;
            for (RollDirection d : way.value_or(Rolls())) {
                rollCube(c, d);
                ++moveCount;
                ++rolls;
            }
        }
        return rolls;
    }
    // Rolls that lead nowhere in particular.
    void detour(int rolls)
    {
        for (int n = 0; n < rolls; ++n) {
            rollCube(std::rand() % cubeCount + 1, RollDirection(std::rand() % rollDirectionCount));
            ++moveCount;
        }
    }
    // Through the main loop: the solved check celebrates it, a press on a
    // cube marks it.
    void markByAPress(int k)
    {
        stillShown = 0;
        player.passes(1);
        ASSERT_EQ(pendingPicture, k);
        player.mouse(cellX[2] + 75, cellY[2] + 75, 1);
        player.passes(2);
        player.mouse(cellX[2] + 75, cellY[2] + 75, 0);
        player.passes(2);
    }
    // The same press, without the celebration's 295 frames in between.
    void markAtOnce(int k)
    {
        ASSERT_EQ(countCubesShowing(k), cubeCount) << "picture " << k << " is whole";
        pendingPicture = k;
        executeMove(pressOn(5));
        ASSERT_EQ(pictureSolved[k], 1);
    }
    // A level dealt as startLevel deals it, without its intro.
    void dealDirectly()
    {
        choosePictures();
        generateCubes();
        beginFewestMoves();
        levelStarted = 1;
    }
    // What the next run knows: the save, read back after every count of this
    // run is forgotten.
    void continueTheSave()
    {
        for (int& fewest : levelFewestMoves)
            fewest = 99;
        for (int& fewest : pictureFewestMoves)
            fewest = 99;
        ASSERT_TRUE(loadProgress());
    }

    PlayThrough player{scripted};
    const int order[pictureCount] = {4, 1, 6, 3, 5, 2};
};

TEST_F(FewestMovesOfALevel, AreMeasuredFromTheDealAndShortestWaysMeetThemExactly)
{
    player.passes(2);   // the level set up and dealt
    ASSERT_EQ(levelStarted, 1);
    EXPECT_EQ(levelFewestMoves[0], 0);
    for (int k = 1; k <= pictureCount; ++k) {
        EXPECT_EQ(pictureFewestMoves[k], boardFewestBySearch(k)) << "picture " << k;
        EXPECT_GT(pictureFewestMoves[k], 0) << "picture " << k;
    }
    int sum = 0;
    for (int k : order) {
        int fewest = pictureFewestMoves[k];
        int rolls = rollToPicture(k);
        EXPECT_EQ(rolls, fewest) << "picture " << k;
        sum += rolls;
        markByAPress(k);
        if (level == 0) {
            EXPECT_EQ(levelFewestMoves[0], sum) << "after picture " << k;
        }
    }
    ASSERT_EQ(level, 1) << "the level was finished";
    EXPECT_EQ(levelMoves[0], sum);
    EXPECT_EQ(levelFewestMoves[0], sum);
}

TEST_F(FewestMovesOfALevel, DetoursAreNeverBeatenAndNeverCounted)
{
    dealDirectly();
    int sum = 0;
    for (int k : order) {
        int before = moveCount;
        detour(3 + std::rand() % 6);
        // What the picture needs from the board where the detour began.
        int fewest = pictureFewestMoves[k];
        rollToPicture(k);
        EXPECT_GE(moveCount - before, fewest) << "picture " << k;
        sum += fewest;
        markAtOnce(k);
        EXPECT_EQ(levelFewestMoves[0], sum) << "after picture " << k;
    }
    EXPECT_GT(moveCount, sum);
}

// Left and continued halfway through a picture, the game still measures it
// from the board where the player began it, which only the save knows.
TEST_F(FewestMovesOfALevel, ContinueCountingAfterASaveMidPicture)
{
    dealDirectly();
    for (int k : {order[0], order[1]}) {
        rollToPicture(k);
        markAtOnce(k);
    }
    int third = order[2];
    int fewest = pictureFewestMoves[third];
    rollToPicture(third, cubeCount / 2);
    ASSERT_TRUE(saveProgress());
    int soFar = levelFewestMoves[0];

    continueTheSave();
    EXPECT_EQ(levelFewestMoves[0], soFar);
    EXPECT_EQ(pictureFewestMoves[third], fewest);
    rollToPicture(third);
    markAtOnce(third);
    EXPECT_EQ(levelFewestMoves[0], soFar + fewest);
    for (int i = 3; i < pictureCount; ++i) {
        rollToPicture(order[i]);
        markAtOnce(order[i]);
    }
    EXPECT_EQ(levelFewestMoves[0], moveCount) << "only shortest ways were taken";
}

// A save from before the fewest moves: the level in play stays not known,
// while the next is counted afresh.
TEST_F(FewestMovesOfALevel, AnOlderSaveLeavesItsLevelNotKnown)
{
    dealDirectly();
    ASSERT_TRUE(saveProgress());
    std::string save = readFile(saveFilePath);
    size_t cut = 0;
    for (int line = 0; line < 26; ++line)
        cut = save.find('\n', cut) + 1;
    writeFile(saveFilePath, save.substr(0, cut));

    continueTheSave();
    EXPECT_EQ(levelFewestMoves[0], -1);
    for (int k : order) {
        rollToPicture(k);
        markAtOnce(k);
        EXPECT_EQ(levelFewestMoves[0], -1) << "after picture " << k;
        EXPECT_EQ(pictureFewestMoves[order[5]], k == order[5] ? 0 : countFewestRollsTo(order[5]))
            << "measured again from the board of this marking";
    }
    level = 1;
    dealDirectly();
    EXPECT_EQ(levelFewestMoves[1], 0) << "the next level is dealt and measured";
    EXPECT_EQ(levelFewestMoves[0], -1);
}

}  // namespace

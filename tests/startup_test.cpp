/*
 * Tests game startup on the scripted platform, in the scratch folder of fixture media that
 * ScriptedGameTest sets up. Some tests call startGame, which expects initGame to succeed, and then
 * inspect the loaded handles, the text table, the screen and the recorded sounds. Others spoil or
 * leave out media, run gameMain with stderr captured, and check the exit status, the error text,
 * the messages shown and whether anything was flipped. The game globals and the `scripted` record
 * are the state every test reads back.
 */
#include "shell/game_state.h"
#include "shell/init_game.h"
#include "shell/main_loop.h"
#include "shell/platform.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Adds nothing to the fixture; it only gives these tests their own suite name.
class StartupTest : public ScriptedGameTest {};

TEST_F(StartupTest, EverythingIsLoadedAndTheScreenHoldsTheClearColour)
{
    startGame();
    // The casts to const void* let handles of different pointer types share one initializer list,
    // so each can be checked against null.
    for (const void* handle : {(const void*)background, (const void*)uiAtlas, (const void*)fontSmallBold,
                               (const void*)fontText, (const void*)fontLarge, (const void*)sampleS1,
                               (const void*)sampleS3, (const void*)sampleS5, (const void*)pieceBuffer,
                               (const void*)rollFromBuffer, (const void*)rollToBuffer,
                               (const void*)thumbColumn, (const void*)thumbSheet})
        EXPECT_NE(handle, nullptr);
    // The two fonts must be separate objects; comparing pointers catches one handle reused for
    // both.
    EXPECT_NE(fontText, fontLarge) << "two loads of the same face";
    // The fixture writes "Poziom %d" as entry 13 only, so this shows the table was read line by
    // line into the right index.
    EXPECT_EQ(texts[13], "Poziom %d");
    EXPECT_EQ(scripted.flips, 0) << "nothing is shown yet";
    int rgb[3];
    // No flip has happened, so this pixel near the middle of the screen still holds the colour the
    // screen was cleared to, (0, 22, 22).
    screenPixel(512, 355, rgb);
    EXPECT_EQ(rgb[0], 0);
    EXPECT_EQ(rgb[1], 22);
    EXPECT_EQ(rgb[2], 22);
    unsigned char r, g, b, a;
    // Reading the alpha shows that the sheet was cleared to fully transparent, not to an opaque
    // colour.
    al_unmap_rgba(al_get_pixel(thumbSheet, 75, 1000), &r, &g, &b, &a);
    EXPECT_EQ(a, 0) << "the thumbnail sheet starts transparent";
}

TEST_F(StartupTest, DiceAreSeededFromTheCalendarInWholeSeconds)
{
    // Feeding 1234567 to srand reproduces the same first rand(), so initGame must seed with the
    // calendar value unscaled, in whole seconds.
    scripted.calendar = 1234567;
    startGame();
    int first = std::rand();
    std::srand(1234567);
    EXPECT_EQ(first, std::rand());
}

struct MissingCase {
    MissingMedia missing;
    bool fatal;
    std::string named;   // what stderr (and the message) must name
};

class MissingMediumTest : public ScriptedGameTest, public ::testing::WithParamInterface<MissingCase> {
protected:
    // missingMedia has to be set before the base SetUp, because that is where writeFixtureMedia
    // reads it to decide which files to leave out.
    void SetUp() override
    {
        missingMedia = GetParam().missing;
        ScriptedGameTest::SetUp();
    }
};

TEST_P(MissingMediumTest, ReportsClearlyAndStopsOnlyForWhatTheGameDrawsWith)
{
    const MissingCase& c = GetParam();
    // A game that does start ends in its menu, by Escape pressed there.
    scripted.escapeAt(20.0);
    // gameMain's stderr is captured so the test can search it for the names of the missing files.
    testing::internal::CaptureStderr();
    int status = gameMain();
    std::string errors = testing::internal::GetCapturedStderr();

    // Whether startup stops or not, every missing file must be named in stderr with its media/
    // path.
    for (const std::string& file : c.missing)
        EXPECT_NE(errors.find("media/" + file), std::string::npos) << errors;
    // A fatal case gives a nonzero status and exactly one message, which names every missing file,
    // and nothing is flipped. Otherwise the game reaches the menu, and Escape at 20.0 ends it with
    // status 0.
    if (c.fatal) {
        EXPECT_NE(status, 0);
        ASSERT_EQ(scripted.messages.size(), 1u);
        for (const std::string& file : c.missing)
            EXPECT_NE(scripted.messages[0].text.find("media/" + file), std::string::npos);
        EXPECT_EQ(scripted.flips, 0) << "no screen is shown";
    } else {
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(scripted.messages.empty());
    }
    // The screen is closed both after a failed start and after a normal exit.
    EXPECT_EQ(scripted.screen(), nullptr) << "the window is closed either way";
}

// Losing the sprite sheet, the background and both fonts, or one level picture stops the game.
// Losing sounds or the text table does not stop it.
INSTANTIATE_TEST_SUITE_P(
    Media, MissingMediumTest,
    ::testing::Values(MissingCase{{"ele.png"}, true, "ele.png"},
                      MissingCase{{"t2.jpg", "arialbd.ttf", "arial.ttf"}, true, "t2.jpg"},
                      MissingCase{{"w7.jpg"}, true, "w7.jpg"},
                      MissingCase{{"s1.wav", "s5.wav"}, false, "s1.wav"},
                      MissingCase{{"teksty.txt"}, false, "teksty.txt"}));

TEST_F(StartupTest, UnreadableImageIsNamedAsSuch)
{
    {
        // The inner block closes the stream, so the bytes are on disk before gameMain opens the
        // file.
        std::ofstream broken("media/ele.png", std::ios::binary | std::ios::trunc);
        broken << "not a picture";
    }
    testing::internal::CaptureStderr();
    EXPECT_NE(gameMain(), 0);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("media/ele.png (to nie jest plik PNG)"), std::string::npos) << errors;
}

TEST_F(StartupTest, APictureOfTheWrongSizeOrNoPictureAtAllIsNamed)
{
    // b2.jpg gets the wrong size and p9.jpg holds only a GIF header. Both must be named in the
    // same run, so startup has to keep checking after the first bad picture.
    ALLEGRO_BITMAP* small = al_create_bitmap(300, 200);
    ASSERT_TRUE(al_save_bitmap("media/b2.jpg", small));
    al_destroy_bitmap(small);
    std::ofstream("media/p9.jpg", std::ios::binary | std::ios::trunc) << "GIF89a";
    testing::internal::CaptureStderr();
    EXPECT_NE(gameMain(), 0);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("media/b2.jpg (ma 300 × 200 pikseli zamiast 600 × 450)"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("media/p9.jpg (to nie jest poprawny plik JPEG"), std::string::npos) << errors;
    EXPECT_EQ(scripted.flips, 0);
}

TEST_F(StartupTest, WithoutAudioTheGameRunsSilently)
{
    // With no audio, initGame must still report no fault, and playing a sample must record
    // nothing.
    scripted.audioAvailable = false;
    testing::internal::CaptureStderr();
    initGame();
    // The captured output is thrown away, which keeps audio warnings out of the test log.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(startupFault, "");
    playSampleOnce(sampleS5, 1.0f, 1.0f);
    EXPECT_TRUE(scripted.sounds.empty());
}

TEST_F(StartupTest, NoWindowStopsWithAMessage)
{
    // Without a window gameMain must fail, and stderr must contain "okna".
    scripted.screenAvailable = false;
    testing::internal::CaptureStderr();
    EXPECT_NE(gameMain(), 0);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("okna"), std::string::npos) << errors;
}

TEST_F(StartupTest, ThreeVoicesAtMost)
{
    startGame();
    // Four plays at once: the first three get voices, and the fourth is recorded but not started.
    for (int i = 0; i < 4; ++i)
        playSampleOnce(sampleS1, 0.7f, 1.0f);
    ASSERT_EQ(scripted.sounds.size(), 4u);
    EXPECT_TRUE(scripted.sounds[2].started);
    EXPECT_FALSE(scripted.sounds[3].started) << "every voice busy";
    // Resting for the sample's one second frees a voice, so the fifth play starts; its recorded
    // pan is 0.
    scripted.rest(1.0);   // the fixture's s1.wav lasts one second
    playSampleOnce(sampleS1, 0.7f, 1.0f);
    EXPECT_TRUE(scripted.sounds[4].started);
    EXPECT_EQ(scripted.sounds[4].pan, 0.0f);
}

}  // namespace

/*
 * Builds the world each ScriptedGameTest runs in. SetUp resets the game, installs the scripted
 * platform, writes fixture media into a fresh temporary folder and makes that folder the working
 * one, so the game's relative media/ paths land there. TearDown undoes these steps in reverse. The
 * media are made in several ways: images are drawn with Allegro into memory bitmaps and saved,
 * fonts are copied from the system Liberation fonts, and WAVs are written byte by byte. The 36
 * level pictures are encoded once per process and copied into each test's folder.
 */
#include "support/game_fixture.h"

#include "shell/game_state.h"
#include "shell/init_game.h"
#include "shell/main_loop.h"

#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

void saveBitmap(ALLEGRO_BITMAP* bitmap, const std::string& path)
{
    // An ASSERT inside a helper returns only from the helper, so the failure is recorded and the
    // caller goes on.
    ASSERT_TRUE(al_save_bitmap(path.c_str(), bitmap)) << path;
}

ALLEGRO_BITMAP* makeBitmap(int width, int height)
{
    // A memory bitmap can be drawn and saved without a display. The previous flags are put back so
    // bitmaps created later are unaffected.
    int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* bitmap = al_create_bitmap(width, height);
    al_set_new_bitmap_flags(flags);
    return bitmap;
}

// A mono 16-bit PCM WAV of `seconds` of a soft tone.
void writeWav(const std::string& path, double seconds)
{
    const uint32_t rate = 22050;
    // For example, 1.0 second gives 22050 frames and 44100 data bytes, a 440 Hz sine at amplitude
    // 8000.
    const uint32_t frames = uint32_t(rate * seconds);
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = int16_t(8000 * std::sin(i * 2 * M_PI * 440 / rate));
    std::ofstream out(path, std::ios::binary);
    // Each value's bytes are written as they lie in memory.
    auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts the 36 header bytes after this field plus the data, e.g. 36 + 44100 =
    // 44136 for one second.
    put32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    // The fmt chunk: 16 bytes, PCM (1), one channel, the rate, rate × 2 bytes per second, 2-byte
    // frames, 16 bits.
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(frames * 2);
    out.write(reinterpret_cast<const char*>(samples.data()), frames * 2);
}

void copyFont(const std::string& from, const std::string& to)
{
    // Overwriting keeps a rerun into an existing file from throwing.
    fs::copy_file("/usr/share/fonts/truetype/liberation/" + from, to,
                  fs::copy_options::overwrite_existing);
}

// The 36 level pictures are encoded once per test run and copied from here.
const std::string& fixturePictureFolder()
{
    // The static lambda runs once per process. Picture N of set s gets seed 12 s + N, so the seeds
    // run from 1 to 36.
    static const std::string folder = [] {
        char pattern[] = "/tmp/zor-pictures-XXXXXX";
        std::string made = mkdtemp(pattern) ? pattern : "";
        for (int set = 0; set < 3; ++set)
            for (int number = 1; number <= 12; ++number)
                writePicture(made + "/" + fixturePictureName(set, number), 12 * set + number);
        // A copy of its own: the static string may be gone when this runs.
        static char removeAtExit[64];
        std::snprintf(removeAtExit, sizeof removeAtExit, "%s", made.c_str());
        // atexit takes a plain function pointer, so the lambda cannot capture and reads the static
        // buffer instead.
        std::atexit([] { fs::remove_all(removeAtExit); });
        return made;
    }();
    return folder;
}

}  // namespace

std::string fixturePictureName(int set, int number)
{
    // The set picks the letter: (0, 1) gives "b1.jpg" and (2, 12) gives "w12.jpg". The set must be
    // 0, 1 or 2.
    return std::string(1, "bpw"[set]) + std::to_string(number) + ".jpg";
}

void writeFixtureMedia(const std::string& folder, const MissingMedia& missing)
{
    // The addons are started here because media may be written before the game initialises
    // Allegro's image and drawing support.
    al_init_image_addon();
    al_init_primitives_addon();
    std::string media = folder + "/media/";
    fs::create_directories(media);
    // A file is written unless its name is in `missing`.
    auto wanted = [&](const std::string& name) { return missing.count(name) == 0; };

    ALLEGRO_STATE state;
    // The target bitmap is saved here and restored after both images, so drawing the fixtures
    // leaves the caller's target unchanged.
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
    if (wanted("t2.jpg")) {
        // Broad smooth bands, so JPEG keeps the colours close.
        ALLEGRO_BITMAP* background = makeBitmap(screenWidth, screenHeight);
        al_set_target_bitmap(background);
        // Bands 10 pixels high, one colour step per band: y = 0 gives (60, 90, 120) and y = 100
        // gives (70, 90, 110).
        for (int y = 0; y < screenHeight; y += 10)
            al_draw_filled_rectangle(0, y, screenWidth, y + 10,
                                     al_map_rgb(60 + y / 10, 90, 120 - y / 10));
        saveBitmap(background, media + "t2.jpg");
        al_destroy_bitmap(background);
    }
    if (wanted("ele.png")) {
        ALLEGRO_BITMAP* atlas = makeBitmap(680, 810);
        al_set_target_bitmap(atlas);
        // Tiles of 40 × 30, each with its own colour: the tile at x = 40, y = 30 is (108, 66,
        // 140).
        for (int y = 0; y < 810; y += 30)
            for (int x = 0; x < 680; x += 40)
                al_draw_filled_rectangle(x, y, x + 40, y + 30,
                                         al_map_rgb(100 + (x / 40) * 8, 60 + (y / 30) * 6, 140));
        // A single light pixel that differs from its tile.
        al_put_pixel(320, 700, al_map_rgb(230, 230, 220));
        saveBitmap(atlas, media + "ele.png");
        al_destroy_bitmap(atlas);
    }
    al_restore_state(&state);

    if (wanted("arial.ttf"))
        copyFont("LiberationSans-Regular.ttf", media + "arial.ttf");
    if (wanted("arialbd.ttf"))
        copyFont("LiberationSans-Bold.ttf", media + "arialbd.ttf");
    if (wanted("s1.wav"))
        writeWav(media + "s1.wav", 1.0);
    if (wanted("s3.wav"))
        writeWav(media + "s3.wav", 2.0);
    if (wanted("s5.wav"))
        writeWav(media + "s5.wav", 0.5);
    // Each of the 36 pictures is copied from the shared folder unless it is listed as missing.
    for (int set = 0; set < 3; ++set)
        for (int number = 1; number <= 12; ++number) {
            std::string name = fixturePictureName(set, number);
            if (wanted(name))
                fs::copy_file(fixturePictureFolder() + "/" + name, media + name,
                              fs::copy_options::overwrite_existing);
        }
    if (wanted("teksty.txt")) {
        std::ofstream texts(media + "teksty.txt");
        // One line per entry, textCount in all; only 13 and 14 hold format strings.
        for (int i = 0; i < textCount; ++i) {
            if (i == 13)
                texts << "Poziom %d\n";
            else if (i == 14)
                texts << "%d ruchów\n";
            else
                texts << "tekst " << i << "\n";
        }
    }
}

void writePicture(const std::string& path, int seed)
{
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
    // A 4 × 3 grid of 150-pixel pieces. Red comes from the seed (seed 12 gives 360 % 256 = 104),
    // green from the column and blue from the row, with a 30-pixel white bar on top of each piece.
    ALLEGRO_BITMAP* picture = makeBitmap(600, 450);
    al_set_target_bitmap(picture);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            float x = 150 * column, y = 150 * row;
            al_draw_filled_rectangle(x, y, x + 150, y + 150,
                                     al_map_rgb(30 * seed % 256, 40 + 50 * column, 40 + 70 * row));
            al_draw_filled_rectangle(x, y, x + 150, y + 30, al_map_rgb(255, 255, 255));
        }
    saveBitmap(picture, path);
    al_destroy_bitmap(picture);
    al_restore_state(&state);
}

void ScriptedGameTest::SetUp()
{
    // The platform is switched to `scripted` before anything uses it. previousFolder is saved
    // before the working folder changes, so TearDown can return to it.
    resetGameState();
    usePlatform(scripted);
    char pattern[] = "/tmp/zor-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    writeFixtureMedia(folder, missingMedia);
    previousFolder = fs::current_path();
    fs::current_path(folder);
}

void ScriptedGameTest::TearDown()
{
    // Game resources are freed while the scripted platform is still in place. The test leaves the
    // scratch folder before deleting it.
    releaseGameResources();
    scripted.closeScreen();
    resetGameState();
    fs::current_path(previousFolder);
    fs::remove_all(folder);
}

void ScriptedGameTest::startGame()
{
    initGame();
    // A fatal failure here returns only from startGame, so the calling test goes on after it.
    ASSERT_EQ(startupFault, "");
}

void bitmapPixel(ALLEGRO_BITMAP* bitmap, int x, int y, int rgb[3])
{
    unsigned char r, g, b;
    // al_unmap_rgb drops the alpha channel.
    al_unmap_rgb(al_get_pixel(bitmap, x, y), &r, &g, &b);
    rgb[0] = r;
    rgb[1] = g;
    rgb[2] = b;
}

void ScriptedGameTest::screenPixel(int x, int y, int rgb[3])
{
    bitmapPixel(scripted.screen(), x, y, rgb);
}

void ScriptedGameTest::backgroundPixel(int x, int y, int rgb[3])
{
    bitmapPixel(background, x, y, rgb);
}

int ScriptedGameTest::runPasses(int limit)
{
    // The test may have changed the game behind the loop's back (a net, a
    // level, a solved picture): the loop looks at the game again before it
    // rests.
    stillShown = 0;
    // Returns the number of the first pass that reports the loop ended, e.g. 3 if the third pass
    // does, or 0 if all `limit` passes kept running.
    for (int pass = 1; pass <= limit; ++pass)
        if (!runLoopPass())
            return pass;
    return 0;
}

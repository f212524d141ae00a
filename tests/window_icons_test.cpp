// The window's icons: the game sets the very pictures the install lays out
// for the desktop's menus, pixel for pixel, at every size from 16 to 256; a
// missing or damaged icon file costs the window that icon and one line on
// standard error, nothing more.
#include "shell/window_icons.h"
#include "support/file_bytes.h"
#include "support/game_fixture.h"

#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Where the build lays out the desktop's icons, as they are installed.
std::string installedIcon(int size)
{
    std::string sized = std::to_string(size) + "x" + std::to_string(size);
    return std::string(ZOR_BUILD_DIR) + "/icons/hicolor/" + sized + "/apps/pl.pracowniaszescian.zor.png";
}

void startAllegro()
{
    ASSERT_TRUE(al_init() && al_init_image_addon());
}

void destroyAll(std::vector<ALLEGRO_BITMAP*>& bitmaps)
{
    for (ALLEGRO_BITMAP* bitmap : bitmaps)
        al_destroy_bitmap(bitmap);
    bitmaps.clear();
}

// The first pixel at which the two differ, as text; "" when they are the same.
std::string firstDifference(ALLEGRO_BITMAP* a, ALLEGRO_BITMAP* b)
{
    if (al_get_bitmap_width(a) != al_get_bitmap_width(b) || al_get_bitmap_height(a) != al_get_bitmap_height(b))
        return "another size";
    for (int y = 0; y < al_get_bitmap_height(a); ++y)
        for (int x = 0; x < al_get_bitmap_width(a); ++x) {
            unsigned char p[4], q[4];
            al_unmap_rgba(al_get_pixel(a, x, y), &p[0], &p[1], &p[2], &p[3]);
            al_unmap_rgba(al_get_pixel(b, x, y), &q[0], &q[1], &q[2], &q[3]);
            for (int c = 0; c < 4; ++c)
                if (p[c] != q[c])
                    return "pixel " + std::to_string(x) + ", " + std::to_string(y);
        }
    return "";
}

int visiblePixels(ALLEGRO_BITMAP* bitmap)
{
    int count = 0;
    for (int y = 0; y < al_get_bitmap_height(bitmap); ++y)
        for (int x = 0; x < al_get_bitmap_width(bitmap); ++x) {
            unsigned char r, g, b, a;
            al_unmap_rgba(al_get_pixel(bitmap, x, y), &r, &g, &b, &a);
            count += a > 0;
        }
    return count;
}

// Run from the repository root, whose media/ the build makes.
TEST(WindowIcons, AreTheInstalledIconsPixelForPixelAtEverySize)
{
    startAllegro();
    testing::internal::CaptureStderr();
    std::vector<ALLEGRO_BITMAP*> icons = loadWindowIcons();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(icons.size(), std::size(windowIconSizes));
    for (size_t k = 0; k < icons.size(); ++k) {
        int size = windowIconSizes[k];
        SCOPED_TRACE("size " + std::to_string(size));
        EXPECT_EQ(al_get_bitmap_width(icons[k]), size);
        EXPECT_EQ(al_get_bitmap_height(icons[k]), size);
        EXPECT_GT(visiblePixels(icons[k]), size * size / 4) << "a picture, not an empty square";
        ALLEGRO_BITMAP* installed = al_load_bitmap(installedIcon(size).c_str());
        ASSERT_NE(installed, nullptr) << installedIcon(size);
        EXPECT_EQ(firstDifference(icons[k], installed), "") << installedIcon(size);
        al_destroy_bitmap(installed);
    }
    EXPECT_LE(windowIconSizes[0], 16);
    EXPECT_GE(windowIconSizes[std::size(windowIconSizes) - 1], 256);
    destroyAll(icons);
}

// In a folder with the test's own small media, which hold no icons.
class WindowIconsMissing : public ScriptedGameTest {};

TEST_F(WindowIconsMissing, NoIconFileLeavesOneLineNamingThemAll)
{
    startAllegro();
    testing::internal::CaptureStderr();
    std::vector<ALLEGRO_BITMAP*> icons = loadWindowIcons();
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(icons.empty());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
    for (int size : windowIconSizes)
        EXPECT_NE(errors.find(windowIconPath(size)), std::string::npos) << errors;
    destroyAll(icons);
}

TEST_F(WindowIconsMissing, TheIconsThatCanBeReadAreSetAndOnlyTheOthersNamed)
{
    startAllegro();
    const std::string real = std::string(ZOR_SOURCE_DIR) + "/";
    // 16 and 256 whole; 48 holding the 32 picture (another size); 64 cut short.
    writeFile(windowIconPath(16), readFile(real + windowIconPath(16)));
    writeFile(windowIconPath(256), readFile(real + windowIconPath(256)));
    writeFile(windowIconPath(48), readFile(real + windowIconPath(32)));
    std::string whole64 = readFile(real + windowIconPath(64));
    ASSERT_GT(whole64.size(), 100u);
    writeFile(windowIconPath(64), whole64.substr(0, whole64.size() / 2));

    testing::internal::CaptureStderr();
    std::vector<ALLEGRO_BITMAP*> icons = loadWindowIcons();
    std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(al_get_bitmap_width(icons[0]), 16);
    EXPECT_EQ(al_get_bitmap_width(icons[1]), 256);
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
    for (int size : {24, 32, 48, 64, 128})
        EXPECT_NE(errors.find(windowIconPath(size)), std::string::npos) << errors;
    for (int size : {16, 256})
        EXPECT_EQ(errors.find(windowIconPath(size)), std::string::npos) << errors;
    destroyAll(icons);
}

}  // namespace

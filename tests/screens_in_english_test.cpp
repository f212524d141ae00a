// Every screen in English, on the game's own media: each text is the
// catalogue's, drawn where its Polish one stands and within its plate; and
// the same screens in Polish exactly as they were before there was English.
#include "files/records_file.h"
#include "files/text_table.h"
#include "screens/background_picture.h"
#include "screens/final_screen.h"
#include "screens/play_frame.h"
#include "screens/start_menu.h"
#include "screens/title_screen.h"
#include "screens_fixture.h"
#include "support/saved_game_files.h"
#include "shell/language.h"
#include "shell/words.h"

#include <allegro5/allegro_font.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Colour {
    int r, g, b;
};

// One text of a screen: what it says, how and where it is drawn, and the
// box it must stay in (its plate, or the room its screen gives it).
struct PlacedText {
    const char* name;
    std::function<std::string()> text;   // read in the language spoken
    ALLEGRO_FONT* const* font;
    Colour colour;
    int x, y, alignment;
    Area box;
    int shade = 0;   // how far from its colour its ink may come out (a fade's last step)
};

std::function<std::string()> entry(int index, int value = -1)
{
    return [index, value] { return value < 0 ? formatText(texts[index]) : formatText(texts[index], value); };
}
std::function<std::string()> words(const char* polish)
{
    return [polish] { return std::string(tr(polish)); };
}

constexpr int titleLinesLeft = 12, titleLinesWidth = 1000;
const Colour titleColour = {99, 133, 122};

const PlacedText titleTexts[] = {
    {"heading", entry(16), &fontLarge, titleColour, 510, 350, ALLEGRO_ALIGN_CENTRE, {titleLinesLeft, 345, titleLinesWidth, 40}},
    {"rules1", entry(17), &fontText, titleColour, 510, 392, ALLEGRO_ALIGN_CENTRE, {titleLinesLeft, 390, titleLinesWidth, 22}},
    {"rules2", entry(18), &fontText, titleColour, 510, 414, ALLEGRO_ALIGN_CENTRE, {titleLinesLeft, 412, titleLinesWidth, 22}},
    {"rules3", entry(19), &fontText, titleColour, 510, 436, ALLEGRO_ALIGN_CENTRE, {titleLinesLeft, 434, titleLinesWidth, 22}},
    {"rules4", entry(20), &fontText, titleColour, 510, 458, ALLEGRO_ALIGN_CENTRE, {titleLinesLeft, 456, titleLinesWidth, 24}},
    {"further1", entry(21), &fontText, titleColour, 510, 498, ALLEGRO_ALIGN_CENTRE, {titleLinesLeft, 494, titleLinesWidth, 22}},
    {"further2", entry(22), &fontText, titleColour, 510, 518, ALLEGRO_ALIGN_CENTRE, {titleLinesLeft, 516, titleLinesWidth, 24}},
    {"author", words("Gra i grafika: Pracownia Sześcian"), &fontSmallBold, titleColour, 510, 548, ALLEGRO_ALIGN_CENTRE, {titleLinesLeft, 546, titleLinesWidth, 20}},
    {"version", words("Toruń 2026, wersja 1.2"), &fontSmallBold, titleColour, 510, 570, ALLEGRO_ALIGN_CENTRE, {titleLinesLeft, 568, titleLinesWidth, 20}},
    {"keys", words("Bez myszy: strzałki przesuwają ramkę, Shift+strzałka toczy kostkę, Enter naciska, "
                   "H podpowiada, F11 – pełny ekran, F1 – pomoc"),
     &fontSmallBold, titleColour, 510, 604, ALLEGRO_ALIGN_CENTRE, {titleLinesLeft, 602, titleLinesWidth, 20}},
};

const Colour menuCaption = {150, 160, 150};
const PlacedText menuTexts[] = {
    {"heading", entry(10), &fontLarge, {111, 122, 122}, 510, 204, ALLEGRO_ALIGN_CENTRE, {12, 198, 1000, 40}},
    {"continue", entry(4), &fontText, menuCaption, 515, 297, ALLEGRO_ALIGN_CENTRE, {425, 290, 180, 30}},
    {"newGame", entry(5), &fontText, menuCaption, 515, 377, ALLEGRO_ALIGN_CENTRE, {425, 370, 180, 30}},
};

// The tabs' markers, the label plate and the exit button, as wide as the
// media's plates leave room for.
const Colour tabCaption = {66, 99, 66};
const PlacedText frameTexts[] = {
    {"tab1", entry(1), &fontText, tabCaption, 560, 35, ALLEGRO_ALIGN_CENTRE, {506, 28, 108, 30}},
    {"tab2", entry(2), &fontText, tabCaption, 715, 35, ALLEGRO_ALIGN_CENTRE, {661, 28, 108, 30}},
    {"tab3", entry(3), &fontText, tabCaption, 870, 35, ALLEGRO_ALIGN_CENTRE, {816, 28, 108, 30}},
    {"movesLabel", entry(6), &fontText, {11, 11, 11}, 320, 35, ALLEGRO_ALIGN_CENTRE, {281, 28, 78, 30}},
    {"exit", entry(7), &fontSmallBold, {166, 166, 166}, 920, 665, ALLEGRO_ALIGN_CENTRE, {870, 660, 100, 24}},
};

// The game of the final screen: 7, 123 and 4567 moves; a record set on the
// first level, an older one with hints kept on the second, hints taken on
// the second.
const Colour resultColour = {166, 199, 166};
constexpr int recordLine(int level) { return 170 + 140 * level + 30 + 68 + 6; }
const PlacedText finalTexts[] = {
    {"heading", entry(12), &fontLarge, resultColour, 630, 120, ALLEGRO_ALIGN_CENTRE, {320, 114, 620, 40}},
    {"level1", entry(13, 1), &fontText, resultColour, 350, 170, ALLEGRO_ALIGN_LEFT, {350, 166, 95, 26}},
    {"name1", entry(1), &fontText, resultColour, 450, 170, ALLEGRO_ALIGN_LEFT, {450, 166, 120, 26}},
    {"moves1", entry(14, 7), &fontText, resultColour, 780, 170, ALLEGRO_ALIGN_CENTRE, {705, 166, 150, 26}},
    {"level2", entry(13, 2), &fontText, resultColour, 350, 310, ALLEGRO_ALIGN_LEFT, {350, 306, 95, 26}},
    {"name2", entry(2), &fontText, resultColour, 450, 310, ALLEGRO_ALIGN_LEFT, {450, 306, 120, 26}},
    {"moves2", entry(14, 123), &fontText, resultColour, 780, 310, ALLEGRO_ALIGN_CENTRE, {705, 306, 150, 26}},
    {"hints2", [] { return formatText(tr("podpowiedzi: %d"), 3); }, &fontSmallBold, resultColour, 640, 313, ALLEGRO_ALIGN_CENTRE, {575, 310, 130, 22}},
    {"level3", entry(13, 3), &fontText, resultColour, 350, 450, ALLEGRO_ALIGN_LEFT, {350, 446, 95, 26}},
    {"name3", entry(3), &fontText, resultColour, 450, 450, ALLEGRO_ALIGN_LEFT, {450, 446, 120, 26}},
    {"moves3", entry(14, 4567), &fontText, resultColour, 780, 450, ALLEGRO_ALIGN_CENTRE, {705, 446, 150, 26}},
    {"fewest1", [] { return formatText(tr("najmniej możliwych: %d"), 5); }, &fontSmallBold, resultColour, 333, recordLine(0), ALLEGRO_ALIGN_LEFT, {333, recordLine(0) - 2, 200, 20}},
    {"record1", [] { return formatText(tr("rekord: %d"), 7); }, &fontSmallBold, resultColour, 637, recordLine(0), ALLEGRO_ALIGN_CENTRE, {537, recordLine(0) - 2, 200, 20}},
    {"record2", [] { return formatText(tr("rekord: %d (podpowiedzi: %d)"), 100, 2); }, &fontSmallBold, resultColour, 637, recordLine(1), ALLEGRO_ALIGN_CENTRE, {537, recordLine(1) - 2, 200, 20}},
    {"record3", [] { return formatText(tr("rekord: %d"), 4000); }, &fontSmallBold, resultColour, 637, recordLine(2), ALLEGRO_ALIGN_CENTRE, {537, recordLine(2) - 2, 200, 20}},
    // Written into the button's image by the play frame, faded in here.
    {"newGameButton", entry(5), &fontText, {199, 222, 199}, 629, 613, ALLEGRO_ALIGN_CENTRE, {565, 606, 123, 33}, 12},
};
// The new-record plate of the first level, right-aligned at the line's end.
const Area newRecordPlate = {737, recordLine(0) - 4, 205, 24};

// Copies the game's own media over the fixture's: these screens are judged
// with the fonts, plates and words a player sees.
void takeTheGamesMedia(const std::string& folder)
{
    for (const auto& file : fs::directory_iterator(fs::path(ZOR_SOURCE_DIR) / "media")) {
        std::string name = file.path().filename().string();
        if (!file.is_regular_file() || name[0] == '.' || name == "data.txt" || name == "miniaturki.png" ||
            name.rfind("rekordy.txt", 0) == 0)
            continue;
        fs::copy_file(file.path(), fs::path(folder) / "media" / name, fs::copy_options::overwrite_existing);
    }
}

unsigned long long pixelHash(ALLEGRO_BITMAP* bitmap)
{
    unsigned long long hash = 0xcbf29ce484222325ull;
    for (int y = 0; y < al_get_bitmap_height(bitmap); ++y)
        for (int x = 0; x < al_get_bitmap_width(bitmap); ++x) {
            unsigned char p[4];
            al_unmap_rgba(al_get_pixel(bitmap, x, y), &p[0], &p[1], &p[2], &p[3]);
            for (unsigned char c : p) {
                hash ^= c;
                hash *= 0x100000001b3ull;
            }
        }
    return hash;
}

class ScreensInEnglish : public ScriptedGameTest {
protected:
    void SetUp() override
    {
        ScriptedGameTest::SetUp();
        takeTheGamesMedia(folder);
        startGame();
    }
    void TearDown() override
    {
        speakLanguage("pl", "");
        ScriptedGameTest::TearDown();
    }

    // The language, its text table and its sprite sheet, as a start in it
    // would load them.
    void speak(const std::string& language)
    {
        ASSERT_EQ(speakLanguage(language, std::string(ZOR_BUILD_DIR) + "/locale"), "");
        ASSERT_EQ(readTextTable(), "");
        al_destroy_bitmap(uiAtlas);
        uiAtlas = al_load_bitmap(inSpokenLanguage("media/ele.png").c_str());
        ASSERT_NE(uiAtlas, nullptr);
    }

    OwnedBitmap titlePicture()
    {
        OwnedBitmap shown;
        int first = scripted.flips + 1;
        scripted.afterFlip = [&](int flip) {
            if (flip == first)   // the picture the fade-in brings up
                shown = copyOf(background);
        };
        runTitleScreen();
        scripted.afterFlip = nullptr;
        return shown;
    }
    OwnedBitmap menuPicture()
    {
        // A saved game to continue: both entries lit, the heading that offers it.
        writeSavedGame();
        OwnedBitmap painted;
        int first = scripted.flips + 1;
        scripted.afterFlip = [&](int flip) {
            if (flip == first)
                painted = copyOf(background);
        };
        scripted.escapeAtFlip(first + 60);
        runStartMenu();
        scripted.afterFlip = nullptr;
        scripted.escapeDown = false;
        leaveAsked = false;
        return painted;
    }
    OwnedBitmap framePicture()
    {
        reloadBackground();
        drawPlayFrame();
        return copyOf(background);
    }
    OwnedBitmap finalPicture()
    {
        writeFile(recordsFilePath, "9 0 1 \n100 2 4 \n4000 0 1 \n");
        const int moves[3] = {7, 123, 4567}, hints[3] = {0, 3, 0}, fewest[3] = {5, -1, -1};
        for (int l = 0; l < 3; ++l) {
            levelMoves[l] = moves[l];
            levelHints[l] = hints[l];
            levelFewestMoves[l] = fewest[l];
        }
        level = 3;
        drawPlayFrame();   // as the game has, with the new-game button's caption
        runFinalScreen();
        return copyOf(scripted.screen());
    }
    OwnedBitmap picture(const std::string& screen)
    {
        if (screen == "title")
            return titlePicture();
        if (screen == "menu")
            return menuPicture();
        if (screen == "frame")
            return framePicture();
        return finalPicture();
    }
};

void expectInItsPlace(ALLEGRO_BITMAP* shown, const PlacedText& t)
{
    SCOPED_TRACE(t.name);
    std::string text = t.text();
    ASSERT_FALSE(text.empty());
    Extent expected = expectedInk(*t.font, text, t.x, t.alignment);
    EXPECT_GE(expected.left, t.box.x) << text << ": wider than its box";
    EXPECT_LE(expected.right, t.box.x + t.box.width - 1) << text << ": wider than its box";
    // Only fully inked pixels have the text's colour exactly, and a thin
    // first or last stroke placed between two pixels has none: a few pixels'
    // play. (Ink outside the box is caught by comparing the languages.)
    Extent found;
    for (int y = t.box.y; y < t.box.y + t.box.height; ++y)
        for (int x = t.box.x; x < t.box.x + t.box.width; ++x) {
            int rgb[3];
            bitmapPixel(shown, x, y, rgb);
            if (std::abs(rgb[0] - t.colour.r) > t.shade || std::abs(rgb[1] - t.colour.g) > t.shade ||
                std::abs(rgb[2] - t.colour.b) > t.shade)
                continue;
            found.left = found.found ? std::min(found.left, x) : x;
            found.right = found.found ? std::max(found.right, x) : x;
            found.found = true;
        }
    ASSERT_TRUE(found.found) << text << ": no ink";
    EXPECT_NEAR(found.left, expected.left, 8) << text;
    EXPECT_NEAR(found.right, expected.right, 8) << text;
}

// Pixels where two pictures differ, all of them inside the boxes.
void expectDifferencesOnlyInside(ALLEGRO_BITMAP* a, ALLEGRO_BITMAP* b, const std::vector<Area>& boxes)
{
    int outside = 0, inside = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            if (samePixel(a, x, y, b, x, y))
                continue;
            bool inBox = false;
            for (const Area& box : boxes)
                inBox = inBox || (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height);
            ++(inBox ? inside : outside);
        }
    EXPECT_GT(inside, 0) << "the languages draw the same";
    EXPECT_EQ(outside, 0) << "ink outside the texts' boxes";
}

struct Screen {
    const char* name;
    const PlacedText* texts;
    size_t count;
    unsigned long long polishHash;   // FNV-1a over the Polish picture's pixels
};

std::ostream& operator<<(std::ostream& out, const Screen& s)
{
    return out << s.name;
}

const Screen screens[] = {
    {"title", titleTexts, std::size(titleTexts), 0xfd986185e23d356bull},   // since F1 on the keys line
    {"menu", menuTexts, std::size(menuTexts), 0x1a2189d437f8c82dull},
    {"frame", frameTexts, std::size(frameTexts), 0xf5c26f73d1a89bf7ull},
    {"final", finalTexts, std::size(finalTexts), 0x98f752712018f6beull},
};

class EachScreen : public ScreensInEnglish, public ::testing::WithParamInterface<Screen> {};

TEST_P(EachScreen, ShowsTheCataloguesWordsInTheirPlacesAndPolishAsBefore)
{
    const Screen& s = GetParam();
    speak("pl");
    OwnedBitmap polish = picture(s.name);
    ASSERT_TRUE(polish);
    // Hashes taken from the game as it was before it spoke English (the
    // title's since F1 joined its keys line); a change of the art or the
    // wording changes them on purpose, and they are taken again.
    EXPECT_EQ(pixelHash(polish.get()), s.polishHash) << std::hex << pixelHash(polish.get())
                                                     << ": the Polish screen has changed";
    for (size_t i = 0; i < s.count; ++i)
        expectInItsPlace(polish.get(), s.texts[i]);

    speak("en");
    OwnedBitmap english = picture(s.name);
    ASSERT_TRUE(english);
    std::vector<Area> boxes;
    for (size_t i = 0; i < s.count; ++i) {
        expectInItsPlace(english.get(), s.texts[i]);
        boxes.push_back(s.texts[i].box);
    }
    if (std::string(s.name) == "final")
        boxes.push_back(newRecordPlate);
    expectDifferencesOnlyInside(polish.get(), english.get(), boxes);
}

INSTANTIATE_TEST_SUITE_P(Screens, EachScreen, ::testing::ValuesIn(screens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

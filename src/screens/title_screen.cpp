#include "screens/title_screen.h"

#include "puzzle/board_drawing.h"
#include "screens/background_picture.h"
#include "screens/help_overlay.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "shell/platform.h"
#include "shell/screen_painter.h"
#include "shell/unit_drawing.h"
#include "shell/words.h"

#include <allegro5/allegro_font.h>

#include <vector>

namespace {

// ---- What it shows and for how long -----------------------------------------

// TRANSLATORS: the title screen's credits, small bold.
const char* const authorLine = markWords("Gra i grafika: Pracownia Sześcian");
const char* const placeAndVersionLine = markWords("Toruń 2026, wersja 1.2");
constexpr char productLabel[] = "ZOR v1.2";
// The table's texts speak of the mouse; the keys are ours to tell.
// TRANSLATORS: the title screen's line of keys, small bold, at most 1000 pixels.
const char* const keysLine = markWords(
    "Bez myszy: strzałki przesuwają ramkę, Shift+strzałka toczy kostkę, Enter naciska, "
    "H podpowiada, F11 – pełny ekran, F1 – pomoc");

ALLEGRO_COLOR titleColour() { return al_map_rgb(99, 133, 122); }

// The title artwork in the sprite sheet and where it stands.
constexpr int artX = 60, artY = 530, artWidth = 610, artHeight = 277;
constexpr int artLeft = 210, artTop = 100;

constexpr int linesCentreX = 510;
constexpr int labelX = 700, labelY = 300;

// Every line of the title picture, top to bottom, centred: an entry of the
// text table, or one of our own fixed lines.
struct TitleLine {
    ALLEGRO_FONT* const* font;
    int entry;               // -1 for a fixed line
    const char* fixedText;
    int y;
};
const TitleLine titleLines[] = {
    {&fontLarge, 16, nullptr, 350},                 // heading
    {&fontText, 17, nullptr, 392},                  // introduction, 22 apart
    {&fontText, 18, nullptr, 414},
    {&fontText, 19, nullptr, 436},
    {&fontText, 20, nullptr, 458},
    {&fontText, 21, nullptr, 498},                  // further lines
    {&fontText, 22, nullptr, 518},
    {&fontSmallBold, -1, authorLine, 548},
    {&fontSmallBold, -1, placeAndVersionLine, 570},
    {&fontSmallBold, -1, keysLine, 604},
};

constexpr int fadeInSteps = 33;
constexpr double fadeInPause = 0.05;
constexpr int labelFirstStep = 31;     // the label joins the last two steps
constexpr double waitSeconds = 10.0;
constexpr double fadeOutPause = 0.003;

// ---- Drawing ------------------------------------------------------------------

// Nothing of the background picture shows through: the title stands on black.
void paintTitlePicture()
{
    al_set_target_bitmap(background);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    drawBitmapRegion(uiAtlas, artX, artY, artWidth, artHeight, artLeft, artTop, 0);
    for (const TitleLine& line : titleLines) {
        const char* text = line.fixedText ? tr(line.fixedText) : texts[line.entry].c_str();
        drawUnitText(*line.font, titleColour(), linesCentreX, line.y, ALLEGRO_ALIGN_CENTRE, text);
    }
    forgetBoardBackdrop();
    targetScreen();
}

// On the screen only, never in `background`: the fade-out blends it away
// with the rest.
void drawProductLabel(int step)
{
    if (step >= labelFirstStep)
        drawUnitText(fontLarge, titleColour(), labelX, labelY, ALLEGRO_ALIGN_LEFT, productLabel);
}

// ---- Steps --------------------------------------------------------------------

// Escape means nothing here: a press is taken from the keyboard and
// dropped, so that one made on the title does not end the menu. Gives the
// keys pressed, for the wait to look at.
std::vector<KeyPress> dropKeyPresses()
{
    KeyboardState dropped;
    platform().readKeyboard(dropped);
    return dropped.presses;
}

// A click (the primary button alone), Enter or Space ends the wait at the
// poll that sees it; in between the game sleeps. False when the player
// asked to leave.
bool waitForClick()
{
    double end = currentTime() + waitSeconds;
    for (;;) {
        std::vector<KeyPress> presses = dropKeyPresses();
        if (helpKeyAmong(presses)) {
            // The rules are read for as long as the player likes: the wait
            // takes up where it was.
            double opened = currentTime();
            if (!runHelpOverlay())
                return false;
            end += currentTime() - opened;
            continue;
        }
        pollMouse();
        if (mouseButtons == 1 || actionKeyAmong(presses))
            return true;
        if (platform().leaveRequested())
            return false;
        if (currentTime() >= end)
            return true;
        awaitInput(end);
    }
}

}  // namespace

void runTitleScreen()
{
    ScreenPainter painter([] {
        paintTitlePicture();
        drawFadedInBackground(fadeInSteps, clearColour(), drawProductLabel);
    });
    paintTitlePicture();
    bool stayed = fadeInBackground(fadeInSteps, fadeInPause, drawProductLabel) && waitForClick() &&
                  fadeOutBackground(fadeOutPause, true);
    reloadBackground();
    dropKeyPresses();
    // An Escape still held from here must be let go before the menu takes it.
    platform().ignoreHeldEscape();
    if (!stayed)
        leaveAsked = true;
}

#include "screens/help_overlay.h"

#include "shell/platform.h"
#include "shell/screen_painter.h"
#include "shell/unit_drawing.h"
#include "shell/words.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

namespace {

// ---- What it shows and where ------------------------------------------------------

// A jade panel with a brass rim, as the game's plates are, over the middle
// of any screen.
constexpr float panelLeft = 112, panelTop = 64, panelRight = 912, panelBottom = 646;
constexpr float panelRadius = 14, rimWidth = 3;
constexpr int centreX = 512;
constexpr int headingY = 84;
// The title's rules, from the text table, one line each.
constexpr int firstRuleEntry = 17, lastRuleEntry = 21;
constexpr int firstRuleY = 134, rulePitch = 24;
constexpr int dividerY = 262;
// The keys: the key at the right of the gutter, what it does at its left.
constexpr int keyRight = 362, doesLeft = 382;
constexpr int firstKeyY = 280, keyPitch = 30;
constexpr int footerY = 612;

ALLEGRO_COLOR panelColour() { return al_map_rgba(10, 26, 24, 240); }
ALLEGRO_COLOR rimColour() { return al_map_rgb(196, 154, 82); }
ALLEGRO_COLOR headingColour() { return al_map_rgb(242, 215, 154); }
ALLEGRO_COLOR wordsColour() { return al_map_rgb(222, 228, 214); }
ALLEGRO_COLOR keyColour() { return al_map_rgb(242, 215, 154); }
ALLEGRO_COLOR footerColour() { return al_map_rgb(150, 160, 150); }

struct KeyLine {
    const char* key;
    const char* does;
};
// TRANSLATORS: the help's keys table (F1): a key or gesture at the left (220
// pixels), what it does at the right (500 pixels).
const KeyLine keyLines[] = {
    {markWords("Mysz: przeciągnij kostkę"), markWords("toczy ją w bok, w górę lub w dół")},
    {markWords("Klik na kostce"), markWords("zaznacza ułożony obrazek")},
    {markWords("Strzałki"), markWords("przesuwają ramkę po kostkach")},
    {markWords("Shift+strzałka"), markWords("toczy kostkę w ramce")},
    {markWords("Enter, spacja"), markWords("naciska kostkę w ramce, w menu wybiera")},
    {markWords("H"), markWords("podpowiada następny ruch")},
    {markWords("F11"), markWords("pełny ekran i z powrotem")},
    {markWords("F1"), markWords("ta pomoc")},
    {markWords("Esc"), markWords("zapisuje grę i kończy")},
};
// TRANSLATORS: the help's heading (F1).
const char* const heading = markWords("Jak grać");
// TRANSLATORS: the help's last line (F1).
const char* const footer = markWords("F1, Esc albo kliknięcie zamyka pomoc");

// ---- Drawing ----------------------------------------------------------------------------

void drawHelp()
{
    targetScreen();
    al_draw_filled_rounded_rectangle(panelLeft, panelTop, panelRight, panelBottom, panelRadius,
                                     panelRadius, panelColour());
    al_draw_rounded_rectangle(panelLeft + rimWidth / 2, panelTop + rimWidth / 2,
                              panelRight - rimWidth / 2, panelBottom - rimWidth / 2, panelRadius,
                              panelRadius, rimColour(), rimWidth);
    if (fontLarge)
        drawUnitText(fontLarge, headingColour(), centreX, headingY, ALLEGRO_ALIGN_CENTRE, tr(heading));
    if (fontText)
        for (int entry = firstRuleEntry; entry <= lastRuleEntry; ++entry)
            drawUnitText(fontText, wordsColour(), centreX,
                         firstRuleY + rulePitch * (entry - firstRuleEntry), ALLEGRO_ALIGN_CENTRE,
                         texts[entry].c_str());
    al_draw_line(panelLeft + 40, dividerY, panelRight - 40, dividerY, rimColour(), 1);
    int y = firstKeyY;
    for (const KeyLine& line : keyLines) {
        if (fontSmallBold)
            drawUnitText(fontSmallBold, keyColour(), keyRight, y + 2, ALLEGRO_ALIGN_RIGHT, tr(line.key));
        if (fontText)
            drawUnitText(fontText, wordsColour(), doesLeft, y, ALLEGRO_ALIGN_LEFT, tr(line.does));
        y += keyPitch;
    }
    if (fontSmallBold)
        drawUnitText(fontSmallBold, footerColour(), centreX, footerY, ALLEGRO_ALIGN_CENTRE, tr(footer));
}

// ---- The pass -----------------------------------------------------------------------------

// Until F1, a new press of Escape or of the primary button; keys besides
// are dropped. A button that closed it is waited out, so that the screen
// under it never sees it. False when the player asked to leave.
bool waitForClosing()
{
    KeyboardState keys;
    MouseState mouse;
    platform().readMouse(mouse);   // a press from before the overlay is not one on it
    for (;;) {
        platform().readKeyboard(keys);
        platform().readMouse(mouse);
        if (keys.closeClicked || platform().leaveRequested())
            return false;
        if (keys.escapeDown) {
            // Let go at leisure: held on, it must not end the game.
            platform().ignoreHeldEscape();
            return true;
        }
        if (helpKeyAmong(keys.presses))
            return true;
        if (mouse.pressed && (mouse.buttons & 1)) {
            while (mouse.buttons & 1) {
                platform().restUntilInput();
                platform().readMouse(mouse);
                if (platform().leaveRequested())
                    return false;
            }
            return true;
        }
        platform().restUntilInput();
    }
}

}  // namespace

bool runHelpOverlay()
{
    // Without a copy of what is under it, it could not give it back.
    ALLEGRO_BITMAP* under = cloneUnitBitmap(platform().screen());
    if (!under)
        return true;
    // Made anew at another size, the screen beneath is drawn whole, kept
    // again at that size, and the help drawn over it.
    const ScreenPainter* self = nullptr;
    ScreenPainter painter([&] {
        self->paintBeneath();
        destroyUnitBitmap(under);
        under = cloneUnitBitmap(platform().screen());
        drawHelp();
    });
    self = &painter;
    drawHelp();
    flipDisplay();
    platform().showPendingStep();
    bool stayed = waitForClosing();
    targetScreen();
    if (under)
        drawWholeBitmap(under, 0, 0, 0);
    destroyUnitBitmap(under);
    flipDisplay();
    platform().showPendingStep();
    if (!stayed)
        leaveAsked = true;
    return stayed;
}

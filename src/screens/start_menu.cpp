#include "screens/start_menu.h"

#include "files/thumbnail_sheet.h"
#include "puzzle/board_drawing.h"
#include "screens/background_picture.h"
#include "screens/help_overlay.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "shell/platform.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

namespace {

// ---- The menu's layout and pace ---------------------------------------------------

struct Box {
    int x, y, width, height;
};
// Inclusive bounds.
struct Zone {
    int left, top, right, bottom;
};
struct Corners {
    int x1, y1, x2, y2;
};

// The entry plate is the level tab's artwork, stretched.
constexpr Box plateSprite = {355, 395, 154, 54};

// One row per entry: what it looks like, where it answers the mouse and what
// choosing it means.
struct MenuEntry {
    int target;             // hoverTarget while the mouse is over it
    int chosenMode;         // gameMode a click sets
    bool needsSavedGame;    // covered and inert without one
    Box plate;
    int caption;            // text table entry, centred on (captionX, captionY)
    int captionX, captionY;
    Zone zone;
    Corners highlight;
};
const MenuEntry menuEntries[] = {
    {targetMenuContinue, gameModeContinue, true, {420, 280, 200, 60}, 4, 515, 297,
     {442, 292, 592, 320}, {443, 293, 592, 320}},
    {targetMenuNewGame, gameModeNew, false, {420, 360, 200, 60}, 5, 515, 377,
     {442, 372, 592, 400}, {443, 373, 592, 400}},
};
// Lies over the continue entry when there is nothing to continue.
constexpr Corners disabledCover = {427, 286, 605, 327};

constexpr int headingWithSave = 10;
constexpr int headingWithoutSave = 9;
constexpr int edgeShadeWidth = 200;

constexpr int fadeInSteps = 55;
constexpr double fadeInPause = 0.02;
constexpr double fadeOutPause = 0.005;

// ---- Drawing ------------------------------------------------------------------------

// Darkens the picture towards all four edges over 200 pixels; row 0 and
// column 0 stay as they are.
void shadeEdges()
{
    for (int i = 0; i < edgeShadeWidth; ++i) {
        ALLEGRO_COLOR shade = al_map_rgba(0, 0, 0, i);
        al_draw_filled_rectangle(0, 201 - i, screenWidth, 200 - i, shade);
        al_draw_filled_rectangle(201 - i, 0, 200 - i, screenHeight, shade);
        al_draw_filled_rectangle(0, 511 + i, screenWidth, 510 + i, shade);
        al_draw_filled_rectangle(825 + i, 0, 824 + i, screenHeight, shade);
    }
}

void drawEntry(const MenuEntry& entry)
{
    al_draw_scaled_bitmap(uiAtlas, plateSprite.x, plateSprite.y, plateSprite.width,
                          plateSprite.height, entry.plate.x, entry.plate.y, entry.plate.width,
                          entry.plate.height, 0);
    al_draw_text(fontText, al_map_rgb(150, 160, 150), entry.captionX, entry.captionY,
                 ALLEGRO_ALIGN_CENTRE, texts[entry.caption].c_str());
}

void paintMenuPicture(bool savedGameExists)
{
    al_set_target_bitmap(background);
    al_draw_filled_rectangle(0, 0, screenWidth, screenHeight, al_map_rgba(10, 10, 10, 150));
    al_draw_filled_rectangle(0, 200, screenWidth, 244, al_map_rgba(11, 14, 14, 6));
    al_draw_line(0, 200, screenWidth, 200, al_map_rgba(64, 64, 44, 22), 2);
    al_draw_line(0, 244, screenWidth, 244, al_map_rgba(4, 4, 4, 116), 3);
    int heading = savedGameExists ? headingWithSave : headingWithoutSave;
    al_draw_text(fontLarge, al_map_rgb(111, 122, 122), 510, 204, ALLEGRO_ALIGN_CENTRE,
                 texts[heading].c_str());
    shadeEdges();
    for (const MenuEntry& entry : menuEntries)
        drawEntry(entry);
    if (!savedGameExists)
        al_draw_filled_rounded_rectangle(disabledCover.x1, disabledCover.y1, disabledCover.x2,
                                         disabledCover.y2, 13, 10, al_map_rgba(11, 30, 11, 190));
    forgetBoardBackdrop();
    targetScreen();
}

// A faint light over the entry under the mouse.
void drawHighlight(const MenuEntry& entry)
{
    const Corners& h = entry.highlight;
    al_draw_filled_rectangle(h.x1, h.y1, h.x2, h.y2, al_map_rgba(24, 28, 24, 1));
}

// ---- Steps -----------------------------------------------------------------------------

bool isOffered(const MenuEntry& entry, bool savedGameExists)
{
    return savedGameExists || !entry.needsSavedGame;
}

// The entry under the snapshot's mouse, or null.
const MenuEntry* findEntryUnderMouse(bool savedGameExists)
{
    for (const MenuEntry& entry : menuEntries) {
        const Zone& z = entry.zone;
        if (isOffered(entry, savedGameExists) && z.left <= mouseX && mouseX <= z.right && z.top <= mouseY && mouseY <= z.bottom)
            return &entry;
    }
    return nullptr;
}

// A button still held from the title screen must be let go before the menu
// reacts. False when the player asked to leave meanwhile.
bool waitForRelease()
{
    while (mouseState.buttons != 0) {
        if (platform().leaveRequested())
            return false;
        platform().restUntilInput();
        platform().readMouse(mouseState);
    }
    return true;
}

constexpr int menuEntryCount = sizeof menuEntries / sizeof menuEntries[0];

// The next entry that can be chosen, up (-1) or down (+1); at the end of the
// list the highlight stays. From -1 down: the first that can be chosen, where
// the keys start (the saved game, when there is one to continue).
int nextKeyEntry(int from, int step, bool savedGameExists)
{
    for (int index = from + step; index >= 0 && index < menuEntryCount; index += step)
        if (isOffered(menuEntries[index], savedGameExists))
            return index;
    return from;
}

// The keyboard's part in the menu: Up and Down move its highlight (the first
// of them only shows it), Enter or Space chooses. True once chosen.
bool takeMenuKeys(int& keyEntry, bool& keyHighlight, bool savedGameExists)
{
    for (const KeyPress& press : keyboardState.presses) {
        if (isActionKey(press.key))
            return true;
        if (press.key != keyUp && press.key != keyDown)
            continue;
        if (keyHighlight)
            keyEntry = nextKeyEntry(keyEntry, press.key == keyUp ? -1 : 1, savedGameExists);
        keyHighlight = true;
    }
    return false;
}

// Hover and click, or keys, until an entry is chosen or the player leaves.
// Escape and the close box are seen one keyboard poll late, as in the main
// loop. The highlight is the mouse's while it moves over an entry, and the
// keys' from their next arrow on. The menu is drawn when its look changes;
// in between the game sleeps until the player acts.
void chooseEntry(bool savedGameExists)
{
    int keyEntry = nextKeyEntry(-1, 1, savedGameExists);
    bool keyHighlight = false;
    int lastX = mouseState.x, lastY = mouseState.y;
    bool drawn = false;
    const MenuEntry* shownLit = nullptr;
    while (!keyboardState.asksToLeave()) {
        platform().readKeyboard(keyboardState);
        pollMouse();
        const MenuEntry* underMouse = findEntryUnderMouse(savedGameExists);
        bool mouseMoved = mouseX != lastX || mouseY != lastY;
        lastX = mouseX;
        lastY = mouseY;
        if (underMouse && mouseMoved) {
            keyEntry = static_cast<int>(underMouse - menuEntries);
            keyHighlight = false;
        }
        if (helpKeyAmong(keyboardState.presses)) {
            keyboardState.presses.clear();
            if (!runHelpOverlay())
                return;
        }
        bool keyChose = takeMenuKeys(keyEntry, keyHighlight, savedGameExists);
        const MenuEntry* lit = keyHighlight ? &menuEntries[keyEntry] : underMouse;
        if (lit)
            hoverTarget = lit->target;
        // A click chooses what it is on, whatever the keys have lit.
        if (underMouse && mouseButtons == 1)
            gameMode = underMouse->chosenMode;
        else if (keyChose)
            gameMode = menuEntries[keyEntry].chosenMode;
        if (!drawn || lit != shownLit) {
            al_draw_bitmap(background, 0, 0, 0);
            if (lit)
                drawHighlight(*lit);
            drawn = true;
            shownLit = lit;
            // The fade-out starts over this pass's picture, highlight and all.
            if (gameMode == gameModeNone)
                flipDisplay();
        }
        if (gameMode != gameModeNone)
            return;
        awaitInput();
    }
}

}  // namespace

void runStartMenu()
{
    gameMode = gameModeNone;
    bool savedGameExists = thumbSheetFileExists();
    paintMenuPicture(savedGameExists);
    if (fadeInBackground(fadeInSteps, fadeInPause) && waitForRelease())
        chooseEntry(savedGameExists);
    // Left without a choice: by Escape, or the close box at any moment.
    if (gameMode == gameModeNone)
        leaveAsked = true;
    fadeOutBackground(fadeOutPause, false);
    reloadBackground();
}

#include "screens/start_menu.h"

#include "files/save_file.h"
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

// The entry plate is the level tab's artwork, stretched.
constexpr Box plateSprite = {355, 395, 154, 54};
// Where the plate's art lies in that region, gold rim and all, as
// media/ele.png has it: a clear column either side, a row of the tab's faint
// shadow above and two clear rows below. Its corners are rounded with this
// radius, in the sprite's pixels.
constexpr Box plateArt = {356, 396, 152, 51};
constexpr float plateArtCorner = 12;
// The face inside the rim, opaque but for a touch at its very corners:
// where a caption goes.
constexpr Box plateFace = {359, 399, 146, 45};

// A stretched bitmap shows at each pixel the source pixel under the pixel's
// centre. Of `shown` pixels stretched from `source`, the first that shows
// source pixel `from` or a later one, and the last that shows one before
// `to`; counted from 0.
constexpr int firstShowing(int from, int source, int shown)
{
    int numerator = 2 * from * shown - source;
    return numerator <= 0 ? 0 : (numerator + 2 * source - 1) / (2 * source);
}
constexpr int lastShowing(int to, int source, int shown)
{
    return firstShowing(to, source, shown) - 1;
}

// Where the part `art` of the sprite shows on a plate stretched over `plate`.
constexpr Zone shownOver(const Box& art, const Box& plate)
{
    return {plate.x + firstShowing(art.x - plateSprite.x, plateSprite.width, plate.width),
            plate.y + firstShowing(art.y - plateSprite.y, plateSprite.height, plate.height),
            plate.x + lastShowing(art.x + art.width - plateSprite.x, plateSprite.width, plate.width),
            plate.y + lastShowing(art.y + art.height - plateSprite.y, plateSprite.height,
                                  plate.height)};
}

// One row per entry: what it looks like, where it answers the mouse (wherever
// its plate's art shows) and what choosing it means.
struct MenuEntry {
    int target;             // hoverTarget while the mouse is over it
    int chosenMode;         // gameMode a click sets
    bool needsSavedGame;    // covered and inert without one
    bool losesSavedGame;    // asks once more when there is one
    Box plate;              // where the plate sprite is stretched to
    int caption;            // text table entry, centred on (captionX, captionY)
    int captionX, captionY;
    // The plate's art, rim and all: where the entry answers, is lit and is
    // covered.
    Zone zone() const { return shownOver(plateArt, plate); }
    Zone face() const { return shownOver(plateFace, plate); }
};
const MenuEntry menuEntries[] = {
    {targetMenuContinue, gameModeContinue, true, false, {420, 280, 200, 60}, 4, 515, 297},
    {targetMenuNewGame, gameModeNew, false, true, {420, 360, 200, 60}, 5, 515, 377},
};
constexpr int menuEntryCount = sizeof menuEntries / sizeof menuEntries[0];

// TRANSLATORS: the new-game entry's caption once pressed while a saved game
// can be continued: a second press confirms. At most 180 pixels of the
// 14-point bold face.
constexpr const char* newGameQuestion = markWords("Zapisana gra przepadnie?");

constexpr int headingWithSave = 10;
constexpr int headingWithoutSave = 9;
constexpr int edgeShadeWidth = 200;

// The line saying why a saved game cannot be continued, under the entries.
constexpr int faultLineX = 515;
constexpr int faultLineY = 440;

constexpr int fadeInSteps = 55;
constexpr double fadeInPause = 0.02;
constexpr double fadeOutPause = 0.005;

// ---- Drawing ------------------------------------------------------------------------

ALLEGRO_COLOR captionColour()
{
    return al_map_rgb(150, 160, 150);
}
// Dimmer than an offered entry's, yet at least 3 : 1 against its covered plate.
ALLEGRO_COLOR unofferedCaptionColour()
{
    return al_map_rgb(128, 138, 128);
}
ALLEGRO_COLOR faultLineColour()
{
    return al_map_rgb(214, 184, 124);
}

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

// Fills the zone, whose pixels run from left to right inclusive, rounded as
// the plate's art is.
void fillZone(const Zone& zone, ALLEGRO_COLOR colour)
{
    float rx = plateArtCorner * (zone.right + 1 - zone.left) / plateArt.width;
    float ry = plateArtCorner * (zone.bottom + 1 - zone.top) / plateArt.height;
    al_draw_filled_rounded_rectangle(zone.left, zone.top, zone.right + 1, zone.bottom + 1, rx, ry,
                                     colour);
}

// The plate and its caption; one that cannot be chosen lies under a dark
// cover, centred on its plate, with its caption over it.
void drawEntry(const MenuEntry& entry, bool offered, const char* caption)
{
    drawScaledBitmap(uiAtlas, plateSprite.x, plateSprite.y, plateSprite.width,
                     plateSprite.height, entry.plate.x, entry.plate.y, entry.plate.width,
                     entry.plate.height, 0);
    if (!offered)
        fillZone(entry.zone(), al_map_rgba(11, 30, 11, 190));
    drawUnitText(fontText, offered ? captionColour() : unofferedCaptionColour(), entry.captionX,
                 entry.captionY, ALLEGRO_ALIGN_CENTRE, caption);
}

bool isOffered(const MenuEntry& entry, bool savedGameExists)
{
    return savedGameExists || !entry.needsSavedGame;
}

void paintMenuPicture(bool savedGameExists, const std::string& fault)
{
    al_set_target_bitmap(background);
    al_draw_filled_rectangle(0, 0, screenWidth, screenHeight, al_map_rgba(10, 10, 10, 150));
    al_draw_filled_rectangle(0, 200, screenWidth, 244, al_map_rgba(11, 14, 14, 6));
    al_draw_line(0, 200, screenWidth, 200, al_map_rgba(64, 64, 44, 22), 2);
    al_draw_line(0, 244, screenWidth, 244, al_map_rgba(4, 4, 4, 116), 3);
    int heading = savedGameExists ? headingWithSave : headingWithoutSave;
    drawUnitText(fontLarge, al_map_rgb(111, 122, 122), 510, 204, ALLEGRO_ALIGN_CENTRE,
                 texts[heading].c_str());
    shadeEdges();
    for (const MenuEntry& entry : menuEntries)
        drawEntry(entry, isOffered(entry, savedGameExists), texts[entry.caption].c_str());
    if (!fault.empty())
        drawUnitText(fontText, faultLineColour(), faultLineX, faultLineY, ALLEGRO_ALIGN_CENTRE,
                     fault.c_str());
    forgetBoardBackdrop();
    targetScreen();
}

// A faint light over the entry under the mouse, where its plate shows.
void drawHighlight(const MenuEntry& entry)
{
    fillZone(entry.zone(), al_map_rgba(24, 28, 24, 1));
}

// ---- Steps -----------------------------------------------------------------------------

int indexOf(const MenuEntry& entry)
{
    return static_cast<int>(&entry - menuEntries);
}

// The entry under the snapshot's mouse, or null.
const MenuEntry* findEntryUnderMouse(bool savedGameExists)
{
    for (const MenuEntry& entry : menuEntries) {
        Zone z = entry.zone();
        if (isOffered(entry, savedGameExists) && z.left <= mouseX && mouseX <= z.right &&
            z.top <= mouseY && mouseY <= z.bottom)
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

// What the menu shows and where its keys stand, from pass to pass.
struct MenuState {
    bool savedGameExists = false;
    int keyEntry = 0;              // the entry Enter or Space chooses
    bool keyHighlight = false;     // shown by an arrow, until the mouse moves onto an entry
    const MenuEntry* mouseLit = nullptr;   // the entry the mouse last moved onto
    // The new-game entry asks whether to lose the saved game: pressed once.
    bool askingToLoseSave = false;
    const MenuEntry* lit() const { return keyHighlight ? &menuEntries[keyEntry] : mouseLit; }
};

// The keyboard's part in the menu: Up and Down move its highlight (the first
// of them only shows it), Enter or Space chooses. True once chosen.
bool takeMenuKeys(MenuState& menu)
{
    for (const KeyPress& press : keyboardState.presses) {
        if (isActionKey(press.key))
            return true;
        if (press.key != keyUp && press.key != keyDown)
            continue;
        if (menu.keyHighlight)
            menu.keyEntry = nextKeyEntry(menu.keyEntry, press.key == keyUp ? -1 : 1,
                                         menu.savedGameExists);
        menu.keyHighlight = true;
    }
    return false;
}

// A choice of `entry`: made, or, on new game over a saved game, asked about
// first. True once made.
bool chooseOrAsk(MenuState& menu, const MenuEntry& entry)
{
    if (entry.losesSavedGame && menu.savedGameExists && !menu.askingToLoseSave) {
        menu.askingToLoseSave = true;
        menu.keyEntry = indexOf(entry);
        return false;
    }
    gameMode = entry.chosenMode;
    return true;
}

// The question in place of the entry's caption: the plate's face drawn
// again over it (only the face: the clear margins and soft edges of the art
// would darken where drawn twice), and the question, in the smaller face so
// that it fits, centred on the face.
void drawQuestion(const MenuEntry& entry)
{
    Zone face = entry.face();
    ClipBox kept = currentClip();
    clipToUnits(face.left, face.top, face.right + 1 - face.left, face.bottom + 1 - face.top);
    drawScaledBitmap(uiAtlas, plateSprite.x, plateSprite.y, plateSprite.width,
                     plateSprite.height, entry.plate.x, entry.plate.y, entry.plate.width,
                     entry.plate.height, 0);
    restoreClip(kept);
    int top = entry.captionY +
              (al_get_font_line_height(fontText) - al_get_font_line_height(fontSmallBold)) / 2;
    drawUnitText(fontSmallBold, captionColour(), (face.left + face.right + 1) / 2.0f, top,
                 ALLEGRO_ALIGN_CENTRE, tr(newGameQuestion));
}

// Draws the menu as it now looks: the picture, the question on the new-game
// entry while it asks, and the light.
void drawMenu(const MenuState& menu)
{
    drawWholeBitmap(background, 0, 0, 0);
    if (menu.askingToLoseSave)
        for (const MenuEntry& entry : menuEntries)
            if (entry.losesSavedGame)
                drawQuestion(entry);
    if (const MenuEntry* lit = menu.lit())
        drawHighlight(*lit);
}

// Hover and click, or keys, until an entry is chosen or the player leaves.
// Escape and the close box are seen one keyboard poll late, as in the main
// loop; while new game asks, Escape takes the question back instead. The
// highlight is the mouse's once it moves onto an entry, and the keys' from
// their next arrow on. The menu is drawn when its look changes; in between
// the game sleeps until the player acts.
void chooseEntry(bool savedGameExists, const std::string& fault)
{
    MenuState menu;
    menu.savedGameExists = savedGameExists;
    ScreenPainter painter([&menu, &fault] {
        paintMenuPicture(menu.savedGameExists, fault);
        drawMenu(menu);
    });
    menu.keyEntry = nextKeyEntry(-1, 1, savedGameExists);
    int lastX = mouseState.x, lastY = mouseState.y;
    bool drawn = false;
    const MenuEntry* shownLit = nullptr;
    bool shownAsking = false;
    while (!keyboardState.asksToLeave()) {
        platform().readKeyboard(keyboardState);
        if (menu.askingToLoseSave && keyboardState.escapeDown) {
            // Held on, it must not leave the menu: a new press does.
            keyboardState.escapeDown = false;
            platform().ignoreHeldEscape();
            menu.askingToLoseSave = false;
        }
        pollMouse();
        const MenuEntry* underMouse = findEntryUnderMouse(savedGameExists);
        if (mouseX != lastX || mouseY != lastY) {
            menu.mouseLit = underMouse;
            if (underMouse) {
                menu.keyEntry = indexOf(*underMouse);
                menu.keyHighlight = false;
            }
        }
        lastX = mouseX;
        lastY = mouseY;
        if (helpKeyAmong(keyboardState.presses)) {
            keyboardState.presses.clear();
            if (!runHelpOverlay())
                return;
            // Where the mouse went to close the help is no move in the menu:
            // the next snapshot starts from here.
            platform().readMouse(mouseState);
            lastX = mouseState.x;
            lastY = mouseState.y;
        }
        bool keyChose = takeMenuKeys(menu);
        bool chosen = false;
        // A click chooses what it is on, whatever the keys have lit; a click
        // elsewhere takes the question back.
        if (mousePressed && mouseButtons == 1) {
            if (underMouse)
                chosen = chooseOrAsk(menu, *underMouse);
            else
                menu.askingToLoseSave = false;
        } else if (keyChose) {
            chosen = chooseOrAsk(menu, menuEntries[menu.keyEntry]);
        }
        // The question belongs to the new-game entry while it is the keys'.
        if (!menuEntries[menu.keyEntry].losesSavedGame)
            menu.askingToLoseSave = false;
        const MenuEntry* lit = menu.lit();
        if (lit)
            hoverTarget = lit->target;
        if (!drawn || lit != shownLit || menu.askingToLoseSave != shownAsking) {
            drawMenu(menu);
            drawn = true;
            shownLit = lit;
            shownAsking = menu.askingToLoseSave;
            // The fade-out starts over this pass's picture, highlight and all.
            if (!chosen)
                flipDisplay();
        }
        if (chosen)
            return;
        awaitInput();
    }
}

}  // namespace

void runStartMenu()
{
    gameMode = gameModeNone;
    SavedGameFound saved = examineSavedGame();
    ScreenPainter painter([&saved] {
        paintMenuPicture(saved.continuable, saved.fault);
        drawWholeBitmap(background, 0, 0, 0);
    });
    paintMenuPicture(saved.continuable, saved.fault);
    if (fadeInBackground(fadeInSteps, fadeInPause) && waitForRelease())
        chooseEntry(saved.continuable, saved.fault);
    // Only continuing takes the checked save over.
    if (gameMode != gameModeContinue)
        continuableSave.clear();
    // Left without a choice: by Escape, or the close box at any moment.
    if (gameMode == gameModeNone)
        leaveAsked = true;
    fadeOutBackground(fadeOutPause, false);
    reloadBackground();
}

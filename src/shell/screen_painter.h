// How the screen now showing is drawn whole. Each screen stands a painter
// for as long as it shows; an overlay's stands over the one beneath it.
// When the window shows the game at another size, the frame is made anew at
// that size and drawn whole by the painter on top, so the next frame is
// sharp at once, whatever the screen was doing.
#pragma once

#include <functional>

class ScreenPainter {
public:
    explicit ScreenPainter(std::function<void()> paint);
    ~ScreenPainter();
    ScreenPainter(const ScreenPainter&) = delete;
    ScreenPainter& operator=(const ScreenPainter&) = delete;

    // Draws what the screens beneath this one show.
    void paintBeneath() const;

private:
    friend bool repaintWholeScreen();
    std::function<void()> paint;
    ScreenPainter* beneath;
};

// Draws the screen now showing whole; false when no screen stands a painter.
bool repaintWholeScreen();

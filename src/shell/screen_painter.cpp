#include "shell/screen_painter.h"

namespace {
ScreenPainter* top = nullptr;
}

ScreenPainter::ScreenPainter(std::function<void()> paint) : paint(std::move(paint)), beneath(top)
{
    top = this;
}

ScreenPainter::~ScreenPainter()
{
    // Painters end in the order they began; one ending early takes itself
    // out wherever it stands.
    for (ScreenPainter** p = &top; *p; p = &(*p)->beneath)
        if (*p == this) {
            *p = beneath;
            break;
        }
}

void ScreenPainter::paintBeneath() const
{
    if (beneath)
        beneath->paint();
}

bool repaintWholeScreen()
{
    if (!top)
        return false;
    top->paint();
    return true;
}

// How sharp a frame is, as numbers: the frame shrunk back to 1024 x 710 and
// compared with the 1x frame, and the steepness of its strongest edges in a
// box of the screen, counted in its own pixels. A frame drawn at its size
// has edges as steep as at 1x; one drawn small and stretched has them two or
// three times softer.
#pragma once

#include "files/image_files.h"

#include <allegro5/allegro.h>

#include <string>
#include <vector>

// Red, green and blue of every pixel of a frame, 0 to 255.
struct Plane {
    int width = 0, height = 0;
    std::vector<float> rgb;
    const float* at(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

// A box of the screen, in screen units.
struct UnitBox {
    int x, y, width, height;
};

Plane readPlane(ALLEGRO_BITMAP* bitmap);
// The plane as opaque decoded pixels, for the game's own resampling.
DecodedImage imageOf(const Plane& plane);
// A binary PPM picture (as grab_region writes); empty when unreadable.
Plane readPpm(const std::string& path);

// Shrunk to 1024 x 710 by averaging the area each screen unit covers.
Plane shrinkToScreen(const Plane& plane);

// The mean difference of two planes of the same size, per channel, 0 to 255.
double meanDifference(const Plane& a, const Plane& b);

// The step in brightness between neighbours along a row that the strongest
// 0.5 % of a 1x frame's steps reach (the 99.5th percentile at 1x; at a scale
// s, of the s times fewer that edges take there), within the box (in units
// of a 1024 x 710 screen however large the plane), in the plane's own pixels.
double edgeSteepness(const Plane& plane, const UnitBox& box);

// For a plane a whole k >= 2 pixels a unit: the strongest steps (99.5th
// percentile) between neighbours along a row (or, `down`, a column) inside
// one unit, against those between two units, within the box. About 1 where the frame is drawn at its size; 0
// where each unit is a block of one colour (a 1x frame, or a face, enlarged
// by repeating pixels), low where it is smoothed out.
double stepsInsideUnits(const Plane& plane, const UnitBox& box, bool down = false);

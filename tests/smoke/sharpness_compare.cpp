// Compares a frame of the real window at some size with the same screen at
// 1x, both read back with grab_region: the frame shrunk to 1024 x 710 must be
// the 1x frame within a small mean difference, and the strongest edges of
// the words at the top, the board and the column of pictures at least 0.9
// as steep as at 1x (0.85 at a fractional scale), in the frame's own
// pixels. Prints one line a figure.
//   sharpness_compare ONE-X.ppm FRAME.ppm [MOST-MEAN-DIFFERENCE]
#include "support/screen_sharpness.h"

#include <cstdio>
#include <cstdlib>

namespace {

struct Region {
    const char* name;
    UnitBox box;
};

// The counter and the tabs' words, the cubes, the column's thumbnails.
const Region regions[] = {
    {"counter and tabs", {240, 20, 790, 60}},
    {"board", {330, 120, 612, 456}},
    {"column", {68, 20, 150, 660}},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: sharpness_compare ONE-X.ppm FRAME.ppm [MOST-MEAN-DIFFERENCE]\n");
        return 2;
    }
    Plane one = readPpm(argv[1]), frame = readPpm(argv[2]);
    if (one.rgb.empty() || frame.rgb.empty() || one.width != 1024 || one.height != 710) {
        std::fprintf(stderr, "sharpness_compare: cannot read the frames\n");
        return 2;
    }
    double mostDifference = argc == 4 ? std::atof(argv[3]) : 4.0;
    // At a scale between whole ones, a line one unit wide (a tab's rim)
    // always has an edge between two pixels.
    bool wholeScale = frame.width % 1024 == 0 && frame.height % 710 == 0;
    double steepEnough = wholeScale ? 0.9 : 0.85;
    bool sharp = true;
    double difference = meanDifference(shrinkToScreen(frame), one);
    std::printf("%d x %d: shrunk to 1x, %.2f from the 1x frame on average\n", frame.width,
                frame.height, difference);
    sharp = sharp && difference <= mostDifference;
    for (const Region& region : regions) {
        double ratio = edgeSteepness(frame, region.box) / edgeSteepness(one, region.box);
        std::printf("%d x %d: %s, edges %.2f as steep as at 1x\n", frame.width, frame.height,
                    region.name, ratio);
        sharp = sharp && ratio >= steepEnough;
    }
    return sharp ? 0 : 1;
}

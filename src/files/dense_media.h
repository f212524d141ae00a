// The media at the density the window needs. Beside each picture, the
// background and the sprite sheet lie the same drawing at twice and three
// times the pixels (media/b1@2x.jpg, media/b1@3x.jpg). An image is read from
// the densest file the shown scale needs, or the next smaller one that
// serves, and brought on the way in to exactly the shown scale, so that it
// is drawn pixel for pixel.
#pragma once

#include "files/image_files.h"
#include "shell/unit_drawing.h"

#include <allegro5/allegro.h>

#include <string>

// media/b1.jpg at density 2 is media/b1@2x.jpg; density 1 is the path itself.
std::string denseFileName(const std::string& path, int density);

// The bounds of the density-`density` file of an image whose 1x file has
// `bounds`.
ImageBounds denseBounds(const ImageBounds& bounds, int density);

// The image whose 1x file is `path`, at `scale` pixels a unit. Tries the
// density the scale needs, then each smaller one: a denser file that is
// missing, refused, or shows another picture than the 1x file (ours left
// beside a picture the player put in by hand) is said on standard error,
// once a run for each reason, and the game goes on with the next. Null,
// with the reason in `why`, only when the 1x file itself cannot serve. At a
// scale of 1 it is exactly the 1x file's bitmap.
ALLEGRO_BITMAP* loadImageAtScale(const std::string& path, const ImageBounds& bounds,
                                 UnitScale scale, std::string& why);

// The pixels at width x height, each new pixel the average of the area it
// covers.
DecodedImage resampleImage(const DecodedImage& image, int width, int height);
// The pixels at width x height through a Lanczos filter, which keeps edges
// steeper than an average or a linear filter does: a file brought to the
// shown scale.
DecodedImage rescaleImage(const DecodedImage& image, int width, int height);

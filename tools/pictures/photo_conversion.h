// A player's photo made into one of the game's pictures: turned upright by its
// orientation tag, cropped to 4:3 around its centre, scaled with a Lanczos
// filter to 600 × 450 (and to the denser sizes it fills) and written as a
// baseline JPEG the game reads.
#pragma once

#include <string>
#include <vector>

// A photo must give at least this much once upright, or the picture would be
// a blur of a few enlarged pixels.
constexpr int smallestPhotoWidth = 300;
constexpr int smallestPhotoHeight = 225;

// Transparent parts of a photo come out on this colour, as on a sheet of paper.
constexpr const char* photoBackdropColour = "white";

// Photos up to this many pixels are taken, none longer than this on any side;
// a larger one is refused by its header, before a pixel of it is decoded.
constexpr size_t largestPhotoSide = 20000;
constexpr size_t largestPhotoArea = 200000000;

// Files beyond this are not photos; it keeps a stray disk image out of
// memory. A photo of largestPhotoArea pixels saved as PNG fits.
constexpr size_t largestPhotoFile = 512u * 1024 * 1024;

// Magick++ wants starting once before any image is made; convertPhoto does.
void startImageLibrary();

// The game draws a picture at up to this many times 600 × 450 pixels in
// large windows, from <name>@2x.jpg and <name>@3x.jpg beside <name>.jpg.
constexpr int densestPictureScale = 3;

// The 600 × 450 JPEG made of the photo at `path`, in `jpeg`. False, with the
// reason in the spoken language in `why`, for a file that cannot be read, is no image of
// the kinds taken, is damaged, or is smaller than the smallest photo or larger
// than the largest.
//
// `reader` says who decodes it: the image library where the photo suits it
// and our readers (photo_reduction.h) where not, as the command has it; or
// ours whatever the size, so that tests try them on photos of every kind.
enum class PhotoReader { suited, ours };
bool convertPhoto(const std::string& path, std::string& jpeg, std::string& why,
                  PhotoReader reader = PhotoReader::suited);

// The photo as the picture at every density it fills, never enlarged:
// pictures[0] the 600 × 450 JPEG of convertPhoto, then 1200 × 900 where the
// photo's centred 4:3 has at least that many pixels, and 1800 × 1350 where
// it has that many. Each is made of the photo itself, one after the other,
// the same way at its own size. False as convertPhoto, `pictures` empty.
bool convertPhotoDensities(const std::string& path, std::vector<std::string>& pictures, std::string& why,
                           PhotoReader reader = PhotoReader::suited);

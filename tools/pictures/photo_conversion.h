// A player's photo made into one of the game's pictures: turned upright by its
// orientation tag, cropped to 4:3 around its centre, scaled with a Lanczos
// filter to 600 × 450 and written as a baseline JPEG the game reads.
#pragma once

#include <string>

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

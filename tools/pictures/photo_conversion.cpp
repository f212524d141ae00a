#include "photo_conversion.h"

#include "photo_headers.h"
#include "photo_reduction.h"

#include "files/image_files.h"
#include "files/picture_files.h"
#include "files/safe_files.h"
#include "shell/words.h"

#include <Magick++.h>

#include <algorithm>
#include <functional>
#include <mutex>

namespace {

// Photos come as these; other coders (vector drawings, documents, scripts of
// drawing commands) are never run on a file, whatever its name says. The
// library names a BMP by its header's age (BMP2, BMP3: what most programs
// write) and a TIFF of 64-bit offsets TIFF64: the same formats all the same.
constexpr const char* takenFormats[] = {"JPEG", "PNG",  "GIF",  "WEBP",  "TIFF",
                                        "BMP",  "BMP2", "BMP3", "TIFF64"};

// A JPEG at least this large both ways is decoded already scaled down by
// libjpeg, never below this size: a 50-megapixel photo then takes a fraction
// of the memory and time, and Lanczos does the rest. A smaller one is read
// as it is: given the hint, the reader would enlarge it. This for the
// 600 × 450 picture; a denser one takes as many times more.
constexpr size_t jpegDecodeSide = 1200;

// The image library decodes a photo itself up to this many pixels (a JPEG
// counted at the size it decodes it) and from a file up to this large, as
// it always has; larger ones go to our readers (photo_reduction.h), and so
// does any wider or higher than its resource policy lets it hold. Its pixel
// cache takes 8 bytes a pixel, and it crops and turns into copies.
constexpr size_t largestLibraryArea = 50000000;
constexpr size_t largestLibraryFile = 256u * 1024 * 1024;

constexpr size_t pictureQuality = 92;

// The library's message without the program name before it and the source
// position after it.
std::string cutSourcePosition(std::string message)
{
    for (const char* tail : {" `", " @ "}) {
        size_t at = message.find(tail);
        if (at != std::string::npos)
            message.erase(at);
    }
    return message;
}

std::string plainMessage(const Magick::Exception& fault)
{
    std::string message = fault.what();
    size_t colon = message.find(": ");
    if (colon != std::string::npos)
        message.erase(0, colon + 2);
    return cutSourcePosition(message);
}

bool isTakenFormat(const std::string& format)
{
    return std::any_of(std::begin(takenFormats), std::end(takenFormats),
                       [&format](const char* taken) { return format == taken; });
}

// The photo's own size, upright, before any reader scaled it down.
struct UprightSize {
    size_t width = 0, height = 0;
};

UprightSize findUprightSize(size_t width, size_t height, bool turned)
{
    return turned ? UprightSize{height, width} : UprightSize{width, height};
}

// Reads the photo's first frame, the format having been checked first, for
// the picture of `scale` times 600 × 450, and tells its own size upright.
// `recognised`: our header reader knows it as a photo of a format taken.
// `faulted` where the library could not read it, as against refusing it.
bool decodePhoto(const Magick::Blob& blob, bool recognised, int scale, Magick::Image& photo,
                 UprightSize& upright, std::string& why, bool& faulted)
{
    faulted = true;
    Magick::Image probe;
    try {
        probe.ping(blob);
    } catch (const Magick::Exception& fault) {
        // A photo whose header we read is an image all the same: damaged.
        why = recognised ? fillIn(tr("plik jest uszkodzony (%s)"), {plainMessage(fault)})
                         : tr("to nie jest obraz w znanym formacie");
        return false;
    }
    std::string format = probe.magick();
    if (!isTakenFormat(format)) {
        // TRANSLATORS: the list names the formats of takenFormats[] above.
        why = fillIn(tr("to obraz w formacie %s, a przyjmowane są zdjęcia JPEG, PNG, GIF, WEBP, "
                        "TIFF albo BMP"),
                     {format});
        faulted = false;
        return false;
    }
    try {
        photo.quiet(false);
        photo.subRange(1);
        size_t decodeSide = jpegDecodeSide * size_t(scale);
        if (format == "JPEG" && probe.columns() >= decodeSide && probe.rows() >= decodeSide) {
            std::string side = std::to_string(decodeSide);
            photo.defineValue("jpeg", "size", side + "x" + side);
        }
        photo.magick(format);
        photo.read(blob);
    } catch (const Magick::WarningCorruptImage& fault) {
        // The rest would be filled in grey: no picture for a puzzle.
        why = fillIn(tr("plik jest uszkodzony (%s)"), {plainMessage(fault)});
        return false;
    } catch (const Magick::Warning&) {
        // Odd but harmless: an unknown tag, stray bytes between markers.
    } catch (const Magick::Exception& fault) {
        why = fillIn(tr("nie da się go odczytać (%s)"), {plainMessage(fault)});
        return false;
    }
    if (photo.columns() == 0 || photo.rows() == 0) {
        why = tr("nie da się go odczytać (obraz jest pusty)");
        return false;
    }
    // Orientations 5 to 8 turn it a quarter, as autoOrient will.
    upright = findUprightSize(probe.columns(), probe.rows(), photo.orientation() >= 5);
    return true;
}

// The size the image library decodes the photo at: a JPEG given the size
// hint above asks libjpeg for 1/n of it, n the whole times the hint fits
// both ways, and libjpeg gives the nearest k/8 no smaller than that.
void findLibrarySize(const PhotoHeader& header, int scale, size_t& width, size_t& height)
{
    width = header.width;
    height = header.height;
    size_t decodeSide = jpegDecodeSide * size_t(scale);
    if (header.format != PhotoFormat::jpeg || width < decodeSide || height < decodeSide)
        return;
    size_t n = std::min(width / decodeSide, height / decodeSide);
    size_t eighths = (8 + n - 1) / n;
    width = (width * eighths + 7) / 8;
    height = (height * eighths + 7) / 8;
}

// A JPEG larger than the library's area comes to it only thanks to the size
// hint: for the 600 × 450 picture it then decodes a few megapixels, but for
// a denser one tens of them, besides all of a progressive JPEG's
// coefficients that libjpeg holds; our reader takes hundreds of megabytes
// less.
bool suitsImageLibrary(const PhotoHeader& header, int scale, size_t fileSize)
{
    size_t width, height;
    findLibrarySize(header, scale, width, height);
    return width <= Magick::ResourceLimits::width() && height <= Magick::ResourceLimits::height() &&
           width * height <= largestLibraryArea && fileSize <= largestLibraryFile &&
           (scale == 1 || header.width * header.height <= largestLibraryArea);
}

std::string checkLargest(const PhotoHeader& header)
{
    if (header.width <= largestPhotoSide && header.height <= largestPhotoSide &&
        header.width * header.height <= largestPhotoArea)
        return "";
    // TRANSLATORS: the photo's width and height, then the longest side and
    // the megapixels a photo may have.
    return fillIn(tr("za duże: %s × %s pikseli, a może mieć najwyżej %s pikseli z boku i %s megapikseli"),
                  {std::to_string(header.width), std::to_string(header.height),
                   std::to_string(largestPhotoSide), std::to_string(largestPhotoArea / 1000000)});
}

std::string checkSmallest(size_t width, size_t height)
{
    if (width >= size_t(smallestPhotoWidth) && height >= size_t(smallestPhotoHeight))
        return "";
    return fillIn(tr("ma %s × %s pikseli, a potrzeba co najmniej %s × %s"),
                  {std::to_string(width), std::to_string(height), std::to_string(smallestPhotoWidth),
                   std::to_string(smallestPhotoHeight)});
}

// A photo too large for the image library read by ours, only its middle
// part and already scaled down for the picture of `scale` times 600 × 450,
// then given to the library as its pixels.
bool readReducedPhoto(const std::string& bytes, const PhotoHeader& header, int scale,
                      Magick::Image& photo, std::string& why)
{
    // The photo's own size, upright, since the pixels read are fewer.
    why = header.turned() ? checkSmallest(header.height, header.width)
                          : checkSmallest(header.width, header.height);
    if (!why.empty())
        return false;
    ReducedPhoto reduced;
    if (!reducePhoto(bytes, header, scale, reduced, why))
        return false;
    // Made by hand rather than by Magick++'s constructor from pixels, which
    // aborts the program where the library has no room for the image.
    MagickCore::ImageInfo* options = MagickCore::AcquireImageInfo();
    MagickCore::Image* image = MagickCore::AcquireImage(options);
    options = MagickCore::DestroyImageInfo(options);
    if (!MagickCore::SetImageExtent(image, reduced.width, reduced.height) ||
        !MagickCore::ImportImagePixels(image, 0, 0, reduced.width, reduced.height, "RGB",
                                       MagickCore::CharPixel, reduced.rgb.data())) {
        const char* reason = image->exception.reason;
        why = fillIn(tr("nie da się go przerobić (%s)"),
                     {cutSourcePosition(reason ? reason : "no room for the image")});
        MagickCore::DestroyImage(image);
        return false;
    }
    image->orientation = static_cast<MagickCore::OrientationType>(header.orientation);
    photo = Magick::Image(image);
    return true;
}

// The largest 4:3 rectangle of the photo, around its centre.
Magick::Geometry centreCrop(size_t width, size_t height)
{
    size_t cropWidth = width, cropHeight = height;
    if (width * pictureHeight > height * pictureWidth)
        cropWidth = (height * pictureWidth + pictureHeight / 2) / pictureHeight;
    else
        cropHeight = (width * pictureHeight + pictureWidth / 2) / pictureWidth;
    return Magick::Geometry(cropWidth, cropHeight, static_cast<ssize_t>((width - cropWidth) / 2),
                            static_cast<ssize_t>((height - cropHeight) / 2));
}

void makePicture(Magick::Image& photo, int scale)
{
    if (photo.matte()) {
        photo.backgroundColor(Magick::Color(photoBackdropColour));
        photo.alphaChannel(Magick::RemoveAlphaChannel);
    }
    photo.crop(centreCrop(photo.columns(), photo.rows()));
    photo.page(Magick::Geometry(0, 0, 0, 0));
    photo.filterType(Magick::LanczosFilter);
    Magick::Geometry pictureSize(size_t(pictureWidth * scale), size_t(pictureHeight * scale));
    pictureSize.aspect(true);   // exactly this size; the crop is 4:3 already
    // A crop of the picture's very size, as a photo of 1800 × 1350 gives the
    // densest, would only be filtered onto the same pixels.
    if (photo.columns() != pictureSize.width() || photo.rows() != pictureSize.height())
        photo.resize(pictureSize);
    // No tags of the camera's (place, time, orientation) go into the game.
    photo.strip();
    // Red, green and blue whatever the photo held (grey, a palette, CMYK):
    // the game reads no printer's colours.
    photo.type(Magick::TrueColorType);
    photo.depth(8);
    photo.interlaceType(Magick::NoInterlace);
    photo.quality(pictureQuality);
    photo.magick("JPEG");
}

// The picture of `scale` times 600 × 450 of the decoded photo: upright,
// checked for size, cropped, scaled and written. `faulted` where the
// library failed at it, as against a photo too small.
bool makePictureOf(Magick::Image& photo, int scale, std::string& jpeg, std::string& why, bool& faulted)
{
    faulted = false;
    try {
        photo.autoOrient();
        // A JPEG decoded scaled down is still at least jpegDecodeSide both
        // ways, and a photo read by ours was measured by its header; so the
        // size said is the photo's own. (Denser pictures are made only of
        // photos large enough for them.)
        why = checkSmallest(photo.columns(), photo.rows());
        if (!why.empty())
            return false;
        makePicture(photo, scale);
        Magick::Blob written;
        photo.write(&written);
        jpeg.assign(static_cast<const char*>(written.data()), written.length());
    } catch (const Magick::Exception& fault) {
        why = fillIn(tr("nie da się go przerobić (%s)"), {plainMessage(fault)});
        faulted = true;
        jpeg.clear();
        return false;
    }
    return true;
}

// The game decodes its pictures with its own checked reader: what it
// would refuse is not written.
bool checkPicture(std::string& jpeg, int scale, std::string& why)
{
    DecodedImage check;
    std::string refused;
    if (!decodeImage(jpeg, ImageKind::jpeg, exactSize(pictureWidth * scale, pictureHeight * scale), check,
                     refused)) {
        why = fillIn(tr("obrazek z niego nie nadaje się dla gry (%s)"), {refused});
        jpeg.clear();
        return false;
    }
    return true;
}

}  // namespace

void startImageLibrary()
{
    static std::once_flag started;
    std::call_once(started, [] { Magick::InitializeMagick(nullptr); });
}

namespace {

// The picture of `scale` times 600 × 450 made of the photo at `path`, as
// convertPhoto makes the 600 × 450 one, and the photo's own size upright.
// Each density reads the file anew: our readers let go of it before the
// image library takes the pixels, and so a denser picture costs no more
// memory than the first.
bool convertAtScale(const std::string& path, int scale, PhotoReader reader, std::string& jpeg,
                    UprightSize& upright, size_t& fingerprint, std::string& why)
{
    jpeg.clear();
    std::string bytes;
    if (!readRegularFile(path, bytes, largestPhotoFile, why))
        return false;
    fingerprint = std::hash<std::string>()(bytes);
    // The header first: a photo too large is refused before it is decoded,
    // and one too large for the image library is read by ours. A header
    // that cannot be read is left to the library to name.
    PhotoHeader header;
    bool known = readPhotoHeader(bytes, header);
    if (known) {
        why = checkLargest(header);
        if (!why.empty())
            return false;
        upright = findUprightSize(header.width, header.height, header.turned());
    }
    bool faulted = false;
    if (!known || (reader == PhotoReader::suited && suitsImageLibrary(header, scale, bytes.size()))) {
        Magick::Blob blob(bytes.data(), bytes.size());
        bytes = std::string();
        Magick::Image photo;
        // Upright as the library turns it, which may read a tag our header
        // reader does not.
        if (decodePhoto(blob, known, scale, photo, upright, why, faulted) &&
            makePictureOf(photo, scale, jpeg, why, faulted))
            return checkPicture(jpeg, scale, why);
        // What the library fails at (a resource policy stricter than
        // Debian's) our readers may still read; their reason then stands.
        if (!known || !faulted)
            return false;
        bytes.assign(static_cast<const char*>(blob.data()), blob.length());
    }
    Magick::Image photo;
    if (!readReducedPhoto(bytes, header, scale, photo, why))
        return false;
    bytes = std::string();
    return makePictureOf(photo, scale, jpeg, why, faulted) && checkPicture(jpeg, scale, why);
}

// How many pictures, from the 600 × 450 one up, the photo's centred 4:3
// fills with pixels of its own.
int countFilledScales(const UprightSize& upright)
{
    Magick::Geometry crop = centreCrop(upright.width, upright.height);
    int scales = 1;
    while (scales < densestPictureScale && crop.width() >= size_t(pictureWidth * (scales + 1)) &&
           crop.height() >= size_t(pictureHeight * (scales + 1)))
        ++scales;
    return scales;
}

}  // namespace

bool convertPhoto(const std::string& path, std::string& jpeg, std::string& why, PhotoReader reader)
{
    startImageLibrary();
    UprightSize upright;
    size_t fingerprint = 0;
    return convertAtScale(path, 1, reader, jpeg, upright, fingerprint, why);
}

bool convertPhotoDensities(const std::string& path, std::vector<std::string>& pictures, std::string& why,
                           PhotoReader reader)
{
    startImageLibrary();
    pictures.assign(1, "");
    UprightSize upright;
    size_t fingerprint = 0;
    if (!convertAtScale(path, 1, reader, pictures[0], upright, fingerprint, why)) {
        pictures.clear();
        return false;
    }
    int scales = countFilledScales(upright);
    for (int scale = 2; scale <= scales; ++scale) {
        std::string jpeg;
        size_t again = 0;
        bool made = convertAtScale(path, scale, reader, jpeg, upright, again, why);
        if (made && again != fingerprint) {
            // Densities of two different photos would show one in a small
            // window and the other in a large.
            // TRANSLATORS: why a photo (zdjęcie, neuter) is refused: its
            // file changed between the readings for its sizes.
            why = tr("zmieniło się w trakcie przerabiania");
            made = false;
        }
        if (!made) {
            pictures.clear();
            return false;
        }
        pictures.push_back(std::move(jpeg));
    }
    return true;
}

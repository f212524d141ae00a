// zor-pictures: photos made here with Magick++ (never taken from elsewhere)
// become the game's pictures, upright and cropped; refused photos change
// nothing; restoring brings back the very originals; the media generator
// leaves the player's pictures alone.
#include "files/image_files.h"
#include "files/picture_files.h"
#include "files/safe_files.h"
#include "own_pictures.h"
#include "photo_conversion.h"
#include "photo_headers.h"
#include "picture_folders.h"
#include "pictures_command.h"
#include "support/command_output.h"
#include "support/pictures_large_photos.h"

#include <Magick++.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr int setB = 0;
constexpr int setP = 1;

// ---- Colours and photos -----------------------------------------------------

struct Rgb {
    int red, green, blue;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

// Far apart, so that a JPEG's small errors never make one look like another.
constexpr Rgb red{255, 0, 0};
constexpr Rgb blue{0, 0, 255};
constexpr Rgb yellow{255, 255, 0};
constexpr Rgb green{0, 160, 0};
constexpr Rgb magenta{255, 0, 255};
constexpr Rgb white{255, 255, 255};

constexpr Rgb flatColours[picturesPerSet] = {
    {255, 0, 0},   {0, 160, 0},   {0, 0, 255},     {255, 255, 0},   {255, 0, 255}, {0, 255, 255},
    {128, 0, 0},   {0, 0, 128},   {255, 128, 0},   {128, 0, 255},   {0, 0, 0},     {255, 255, 255}};

bool isNear(const Rgb& a, const Rgb& b, int tolerance)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

Magick::Image flatImage(int width, int height, const Rgb& c)
{
    startImageLibrary();
    return Magick::Image(Magick::Geometry(width, height),
                         Magick::ColorRGB(c.red / 255.0, c.green / 255.0, c.blue / 255.0));
}

void putOn(Magick::Image& canvas, int x, int y, int width, int height, const Rgb& c)
{
    canvas.composite(flatImage(width, height, c), x, y, Magick::CopyCompositeOp);
}

// Upright: top left blue, top right yellow, bottom left green, bottom right
// magenta, in the 4:3 rectangle (x, y, width, height) of the canvas.
void paintQuadrants(Magick::Image& canvas, int x, int y, int width, int height)
{
    int left = width / 2, top = height / 2;
    putOn(canvas, x, y, left, top, blue);
    putOn(canvas, x + left, y, width - left, top, yellow);
    putOn(canvas, x, y + top, left, height - top, green);
    putOn(canvas, x + left, y + top, width - left, height - top, magenta);
}

// The quadrants in the centred 4:3 part of a photo; the rest, which the crop
// must cut away, red.
Magick::Image quadrantPhoto(int width, int height)
{
    Magick::Image photo = flatImage(width, height, red);
    int cropWidth = std::min(width, height * 4 / 3), cropHeight = cropWidth * 3 / 4;
    paintQuadrants(photo, (width - cropWidth) / 2, (height - cropHeight) / 2, cropWidth, cropHeight);
    return photo;
}

// A camera's EXIF block holding only the orientation tag.
void tagOrientation(Magick::Image& photo, Magick::OrientationType orientation)
{
    const unsigned char exif[] = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0,
                                  1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0,
                                  static_cast<unsigned char>(orientation), 0, 0, 0, 0, 0, 0, 0};
    photo.profile("EXIF", Magick::Blob(exif, sizeof exif));
    photo.orientation(orientation);   // else the writer sets the tag to 0
}

// Through the game's own file functions; "" for a file that cannot be read.
std::string readBytes(const fs::path& path)
{
    std::string bytes, why;
    return readRegularFile(path.string(), bytes, largestPhotoFile, why) ? bytes : "";
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::string why;
    ASSERT_TRUE(replaceFileWith(path.string(), bytes, why)) << path << ": " << why;
}

std::string writePhoto(Magick::Image photo, const fs::path& path, const char* format)
{
    photo.magick(format);
    photo.quality(95);
    photo.write(path.string());
    return path.string();
}

// A picture as the game decodes it; fails the test when the game would refuse it.
DecodedImage decodePicture(const fs::path& path)
{
    DecodedImage image;
    std::string why;
    EXPECT_TRUE(decodeImage(readBytes(path), ImageKind::jpeg, exactSize(pictureWidth, pictureHeight),
                            image, why))
        << path << ": " << why;
    return image;
}

Rgb pixelAt(const DecodedImage& image, int x, int y)
{
    if (image.pixels.empty())
        return {-1, -1, -1};
    const unsigned char* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
}

std::string convertToFile(const std::string& photo, const fs::path& picture)
{
    std::string jpeg, why;
    if (convertPhoto(photo, jpeg, why))
        writeBytes(picture, jpeg);
    return why;
}

// Where each quadrant of an upright picture must show, its corners included:
// a picture turned, mirrored or cropped off-centre fails at some of them.
struct Probe {
    int x, y;
    Rgb colour;
};
constexpr Probe quadrantProbes[] = {
    {150, 112, blue},   {450, 112, yellow},  {150, 337, green},  {450, 337, magenta},
    {6, 6, blue},       {593, 6, yellow},    {6, 443, green},    {593, 443, magenta},
};

void expectUprightQuadrants(const fs::path& picture)
{
    DecodedImage image = decodePicture(picture);
    for (const Probe& probe : quadrantProbes)
        EXPECT_TRUE(isNear(pixelAt(image, probe.x, probe.y), probe.colour, 40))
            << "at (" << probe.x << ", " << probe.y << "): " << pixelAt(image, probe.x, probe.y)
            << ", expected " << probe.colour;
}

class OwnPhotos : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zor-pictures-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

// ---- The conversion ---------------------------------------------------------

struct Shape {
    const char* name;
    int width, height;
    const char* format;
};

class PhotoShapes : public OwnPhotos, public ::testing::WithParamInterface<Shape> {};

TEST_P(PhotoShapes, ComeOutUprightCroppedAroundTheCentre)
{
    const Shape& shape = GetParam();
    std::string photo = writePhoto(quadrantPhoto(shape.width, shape.height),
                                   root / (std::string(shape.name) + "." + shape.format), shape.format);
    fs::path picture = root / "picture.jpg";
    ASSERT_EQ(convertToFile(photo, picture), "");
    EXPECT_EQ(checkPictureFile(picture.string()), "");
    expectUprightQuadrants(picture);
}

INSTANTIATE_TEST_SUITE_P(
    Photos, PhotoShapes,
    ::testing::Values(Shape{"landscape", 1600, 900, "jpg"}, Shape{"portrait", 960, 1600, "png"},
                      Shape{"square", 1200, 1200, "jpg"}, Shape{"already_4_3", 800, 600, "png"},
                      Shape{"smallest", 300, 225, "png"}, Shape{"large_camera", 4000, 3000, "jpg"},
                      // What most programs write: the image library calls these BMP3 and BMP2.
                      Shape{"windows_bmp", 800, 600, "bmp3"}, Shape{"oldest_bmp", 800, 600, "bmp2"}),
    [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

TEST_F(OwnPhotos, OrientationSixIsTurnedUpright)
{
    // Stored turned a quarter to the left, as a camera held upright on its
    // side writes it; the tag says to turn it a quarter to the right.
    Magick::Image stored = quadrantPhoto(800, 600);
    stored.rotate(-90);
    tagOrientation(stored, Magick::RightTopOrientation);
    std::string photo = writePhoto(stored, root / "turned.jpg", "jpg");
    Magick::Image check(photo);
    ASSERT_EQ(check.orientation(), Magick::RightTopOrientation);
    ASSERT_EQ(check.columns(), 600u);

    fs::path picture = root / "picture.jpg";
    ASSERT_EQ(convertToFile(photo, picture), "");
    expectUprightQuadrants(picture);
}

TEST_F(OwnPhotos, SmallestSizeIsCountedUpright)
{
    // 225 × 300 stored, 300 × 225 upright: big enough; and the other way round not.
    Magick::Image lying = flatImage(225, 300, blue);
    tagOrientation(lying, Magick::RightTopOrientation);
    Magick::Image standing = flatImage(300, 225, blue);
    tagOrientation(standing, Magick::RightTopOrientation);
    fs::path picture = root / "picture.jpg";
    EXPECT_EQ(convertToFile(writePhoto(lying, root / "lying.jpg", "jpg"), picture), "");
    EXPECT_EQ(convertToFile(writePhoto(standing, root / "standing.jpg", "jpg"), picture),
              "ma 225 × 300 pikseli, a potrzeba co najmniej 300 × 225");
}

TEST_F(OwnPhotos, PrintersColoursBecomeTheGamesRgb)
{
    // A CMYK JPEG, which the game's own reader refuses.
    Magick::Image photo = quadrantPhoto(800, 600);
    photo.colorSpace(Magick::CMYKColorspace);
    std::string path = writePhoto(photo, root / "print.jpg", "jpg");
    ASSERT_NE(checkImageFile(path, exactSize(800, 600)).find("CMYK"), std::string::npos);

    fs::path picture = root / "picture.jpg";
    ASSERT_EQ(convertToFile(path, picture), "");
    expectUprightQuadrants(picture);
}

TEST_F(OwnPhotos, TransparencyIsFlattenedOntoWhite)
{
    startImageLibrary();
    Magick::Image photo(Magick::Geometry(800, 600), Magick::Color("none"));
    putOn(photo, 400, 0, 400, 600, red);
    std::string path = writePhoto(photo, root / "cut_out.png", "png");
    ASSERT_TRUE(Magick::Image(path).matte());

    fs::path picture = root / "picture.jpg";
    ASSERT_EQ(convertToFile(path, picture), "");
    DecodedImage image = decodePicture(picture);
    for (int y : {5, 225, 444}) {
        EXPECT_TRUE(isNear(pixelAt(image, 100, y), white, 8)) << pixelAt(image, 100, y);
        EXPECT_TRUE(isNear(pixelAt(image, 500, y), red, 16)) << pixelAt(image, 500, y);
    }
}

// Black and white lines one pixel apart, far finer than the picture can
// show: a good filter makes them an even grey; sampling without one leaves
// black, white or the beats of moiré.
class FineStripes : public OwnPhotos, public ::testing::WithParamInterface<const char*> {};

TEST_P(FineStripes, BecomeAnEvenGrey)
{
    constexpr int width = 4000, height = 3000;
    std::string pgm = "P5\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pgm += static_cast<char>(x % 2 ? 255 : 0);
    startImageLibrary();
    Magick::Image stripes;
    stripes.magick("PGM");
    stripes.read(Magick::Blob(pgm.data(), pgm.size()));
    std::string photo = writePhoto(stripes, root / (std::string("stripes.") + GetParam()), GetParam());

    fs::path picture = root / "picture.jpg";
    ASSERT_EQ(convertToFile(photo, picture), "");
    DecodedImage image = decodePicture(picture);
    double sum = 0, squares = 0;
    int count = 0;
    for (int y = 20; y < pictureHeight - 20; ++y)
        for (int x = 20; x < pictureWidth - 20; ++x) {
            double grey = pixelAt(image, x, y).green;
            sum += grey;
            squares += grey * grey;
            ++count;
        }
    double mean = sum / count, spread = std::sqrt(squares / count - mean * mean);
    EXPECT_NEAR(mean, 128, 20);
    EXPECT_LT(spread, 6) << "the stripes show through";
}

INSTANTIATE_TEST_SUITE_P(Photos, FineStripes, ::testing::Values("png", "jpg"));

// ---- Photos read by our own readers -----------------------------------------

// Each kind of file our readers meet, written by the image library at a size
// it reads itself but read by ours instead, must come out as it does: upright,
// cropped around the centre. Photos over 2400 pixels across are averaged over
// squares, and a JPEG's rows come scaled down by libjpeg.
struct FileKind {
    const char* name;
    int width, height;   // upright
    const char* format;
    void (*prepare)(Magick::Image& photo);   // may be null
};

void turnAsACameraOnItsSide(Magick::Image& photo)
{
    photo.rotate(-90);
    tagOrientation(photo, Magick::RightTopOrientation);
}

void makeProgressiveAndTurned(Magick::Image& photo)
{
    turnAsACameraOnItsSide(photo);
    photo.interlaceType(Magick::PlaneInterlace);
}

void makePrintersColours(Magick::Image& photo)
{
    photo.colorSpace(Magick::CMYKColorspace);
}

void makeInterlaced(Magick::Image& photo)
{
    photo.interlaceType(Magick::LineInterlace);
}

void makePaletteRuns(Magick::Image& photo)
{
    photo.type(Magick::PaletteType);
    photo.compressType(Magick::RLECompression);
}

void makeGrey(Magick::Image& photo)
{
    photo.type(Magick::GrayscaleType);
}

class OurReaders : public OwnPhotos, public ::testing::WithParamInterface<FileKind> {};

TEST_P(OurReaders, ComeOutUprightCroppedAroundTheCentre)
{
    const FileKind& kind = GetParam();
    Magick::Image photo = quadrantPhoto(kind.width, kind.height);
    if (kind.prepare)
        kind.prepare(photo);
    std::string path = writePhoto(photo, root / (std::string(kind.name) + "." + kind.format), kind.format);
    // Read by our header reader, or the image library would read it instead.
    PhotoHeader header;
    ASSERT_TRUE(readPhotoHeader(readBytes(path), header));
    EXPECT_EQ(header.width, photo.columns());
    EXPECT_EQ(header.height, photo.rows());
    fs::path picture = root / "picture.jpg";
    std::string jpeg, why;
    ASSERT_TRUE(convertPhoto(path, jpeg, why, PhotoReader::ours)) << why;
    writeBytes(picture, jpeg);
    EXPECT_EQ(checkPictureFile(picture.string()), "");
    expectUprightQuadrants(picture);
}

INSTANTIATE_TEST_SUITE_P(
    Photos, OurReaders,
    ::testing::Values(FileKind{"jpeg_scaled_by_libjpeg", 4800, 2700, "jpg", nullptr},
                      FileKind{"jpeg_progressive_turned", 1600, 1200, "jpg", makeProgressiveAndTurned},
                      FileKind{"jpeg_cmyk", 1600, 1200, "jpg", makePrintersColours},
                      FileKind{"png_averaged", 3200, 2400, "png", nullptr},
                      FileKind{"png_interlaced", 960, 1600, "png", makeInterlaced},
                      FileKind{"gif_interlaced", 1200, 1200, "gif", makeInterlaced},
                      FileKind{"webp_scaled_by_libwebp", 3000, 2000, "webp", nullptr},
                      FileKind{"tiff_turned", 1600, 1200, "tiff", turnAsACameraOnItsSide},
                      FileKind{"bmp_averaged", 2600, 1950, "bmp", nullptr},
                      FileKind{"bmp3_palette_runs", 1000, 800, "bmp3", makePaletteRuns},
                      FileKind{"bmp2_oldest_header", 800, 600, "bmp2", nullptr}),
    [](const ::testing::TestParamInfo<FileKind>& info) { return std::string(info.param.name); });

// Grey photos read as grey by every reader that sees them.
TEST_F(OwnPhotos, GreyPhotosStayGreyInOurReaders)
{
    for (const char* format : {"jpg", "png", "tiff", "bmp3"}) {
        SCOPED_TRACE(format);
        Magick::Image photo = flatImage(800, 600, Rgb{96, 96, 96});
        makeGrey(photo);
        std::string path = writePhoto(photo, root / (std::string("grey.") + format), format);
        std::string jpeg, why;
        ASSERT_TRUE(convertPhoto(path, jpeg, why, PhotoReader::ours)) << why;
        writeBytes(root / "picture.jpg", jpeg);
        Rgb centre = pixelAt(decodePicture(root / "picture.jpg"), 300, 225);
        EXPECT_TRUE(isNear(centre, Rgb{96, 96, 96}, 6)) << centre;
    }
}

class TransparencyInOurReaders : public OwnPhotos, public ::testing::WithParamInterface<const char*> {};

TEST_P(TransparencyInOurReaders, IsFlattenedOntoWhite)
{
    startImageLibrary();
    Magick::Image photo(Magick::Geometry(800, 600), Magick::Color("none"));
    putOn(photo, 400, 0, 400, 600, red);
    std::string path = writePhoto(photo, root / (std::string("cut_out.") + GetParam()), GetParam());
    std::string jpeg, why;
    ASSERT_TRUE(convertPhoto(path, jpeg, why, PhotoReader::ours)) << why;
    writeBytes(root / "picture.jpg", jpeg);
    DecodedImage image = decodePicture(root / "picture.jpg");
    for (int y : {5, 225, 444}) {
        EXPECT_TRUE(isNear(pixelAt(image, 100, y), white, 8)) << pixelAt(image, 100, y);
        EXPECT_TRUE(isNear(pixelAt(image, 500, y), red, 16)) << pixelAt(image, 500, y);
    }
}

INSTANTIATE_TEST_SUITE_P(Photos, TransparencyInOurReaders,
                         ::testing::Values("png", "gif", "webp", "tiff", "bmp"));

// A damaged photo is refused by our readers too, never made a picture of
// grey or half of one; and by either reader as damaged, an image all the
// same, never as no image at all. (A TIFF cut short has lost its directory, which
// libtiff writes last: the image library names that.)
TEST_F(OwnPhotos, OurReadersRefuseAPhotoCutShort)
{
    for (const char* format : {"jpg", "png", "gif", "webp", "bmp"}) {
        SCOPED_TRACE(format);
        std::string path = writePhoto(quadrantPhoto(800, 600), root / (std::string("whole.") + format), format);
        std::string whole = readBytes(path);
        writeBytes(path, whole.substr(0, whole.size() * 2 / 3));
        PhotoHeader header;
        ASSERT_TRUE(readPhotoHeader(readBytes(path), header));
        for (PhotoReader reader : {PhotoReader::ours, PhotoReader::suited}) {
            std::string jpeg, why;
            EXPECT_FALSE(convertPhoto(path, jpeg, why, reader));
            if (reader == PhotoReader::ours) {
                EXPECT_NE(why.find("plik jest uszkodzony ("), std::string::npos) << why;
            }
            EXPECT_NE(why, "");
            EXPECT_EQ(why.find("to nie jest obraz"), std::string::npos) << why;
            EXPECT_EQ(jpeg, "");
        }
    }
}

// ---- Large photos -----------------------------------------------------------

// The quadrants in the centred 4:3, red around, a row at a time.
RowPainter paintQuadrantRows(size_t width, size_t height)
{
    size_t cropWidth = std::min(width, height * 4 / 3), cropHeight = cropWidth * 3 / 4;
    size_t left = (width - cropWidth) / 2, top = (height - cropHeight) / 2;
    return [=](size_t y, unsigned char* rgb) {
        bool inside = y >= top && y < top + cropHeight;
        bool upper = y < top + cropHeight / 2;
        for (size_t x = 0; x < width; ++x, rgb += 3) {
            Rgb c = red;
            if (inside && x >= left && x < left + cropWidth) {
                bool leftHalf = x < left + cropWidth / 2;
                c = upper ? (leftHalf ? blue : yellow) : (leftHalf ? green : magenta);
            }
            rgb[0] = static_cast<unsigned char>(c.red);
            rgb[1] = static_cast<unsigned char>(c.green);
            rgb[2] = static_cast<unsigned char>(c.blue);
        }
    };
}

std::string writeLargePhoto(const fs::path& path, size_t width, size_t height, const std::string& format)
{
    RowPainter paint = paintQuadrantRows(width, height);
    bool written = format == "png" ? writePngRows(path.string(), width, height, paint)
                                   : writeJpegRows(path.string(), width, height, paint);
    EXPECT_TRUE(written) << path;
    return path.string();
}

struct LargePhoto {
    const char* name;
    size_t width, height;
    const char* format;
};

class LargePhotos : public OwnPhotos, public ::testing::WithParamInterface<LargePhoto> {};

// Beyond what the image library's policy lets it hold (16000 pixels a side,
// and memory for some 50 megapixels): the player's photos of a 108-megapixel
// phone and a panorama.
TEST_P(LargePhotos, AreTakenAndComeOutRight)
{
    const LargePhoto& large = GetParam();
    std::string path =
        writeLargePhoto(root / (std::string(large.name) + "." + large.format), large.width, large.height, large.format);
    fs::path picture = root / "picture.jpg";
    ASSERT_EQ(convertToFile(path, picture), "");
    EXPECT_EQ(checkPictureFile(picture.string()), "");
    expectUprightQuadrants(picture);
}

INSTANTIATE_TEST_SUITE_P(Photos, LargePhotos,
                         ::testing::Values(LargePhoto{"phone_108_megapixels", 12000, 9000, "png"},
                                           LargePhoto{"panorama", 17000, 3000, "png"},
                                           LargePhoto{"panorama_widest", 20000, 2000, "jpg"},
                                           LargePhoto{"tower", 2400, 20000, "png"}),
                         [](const ::testing::TestParamInfo<LargePhoto>& info) {
                             return std::string(info.param.name);
                         });

// The image library's room, narrowed for one test as a stricter resource
// policy would narrow it, and given back.
class NarrowLibraryRoom {
public:
    explicit NarrowLibraryRoom(MagickCore::MagickSizeType bytes)
        : memory_(Magick::ResourceLimits::memory()), map_(Magick::ResourceLimits::map()),
          disk_(Magick::ResourceLimits::disk())
    {
        Magick::ResourceLimits::memory(bytes);
        Magick::ResourceLimits::map(bytes);
        Magick::ResourceLimits::disk(bytes);
    }
    ~NarrowLibraryRoom()
    {
        Magick::ResourceLimits::memory(memory_);
        Magick::ResourceLimits::map(map_);
        Magick::ResourceLimits::disk(disk_);
    }

private:
    MagickCore::MagickSizeType memory_, map_, disk_;
};

// Where the library's policy leaves it too little room for a photo it is
// given (here 3 × 16 MB for a photo of 54 MB in its cache), our readers read
// it: the command does not depend on the machine's policy file.
TEST_F(OwnPhotos, PhotoTheLibraryHasNoRoomForIsReadByOurs)
{
    std::string path = writePhoto(quadrantPhoto(3000, 2250), root / "photo.png", "png");
    fs::path picture = root / "picture.jpg";
    std::string jpeg, why;
    {
        NarrowLibraryRoom narrow(16u * 1024 * 1024);
        ASSERT_TRUE(convertPhoto(path, jpeg, why)) << why;
    }
    writeBytes(picture, jpeg);
    expectUprightQuadrants(picture);
}

// Refused by the header, before a pixel is decoded, with the photo's size
// said; a photo at the limit is taken.
TEST_F(OwnPhotos, PhotoBeyondTheLimitIsRefusedAsTooLarge)
{
    struct Case {
        size_t width, height;
        const char* format;
        const char* why;   // "" for a photo taken
    };
    const Case cases[] = {
        {20000, 300, "png", ""},
        {20001, 300, "png", "za duże: 20001 × 300 pikseli, a może mieć najwyżej 20000 pikseli z boku i 200 megapikseli"},
        {300, 20001, "jpg", "za duże: 300 × 20001 pikseli, a może mieć najwyżej 20000 pikseli z boku i 200 megapikseli"},
        {16000, 13000, "png", "za duże: 16000 × 13000 pikseli, a może mieć najwyżej 20000 pikseli z boku i 200 megapikseli"},
    };
    for (const Case& c : cases) {
        std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(size);
        std::string path = writeLargePhoto(root / (size + "." + c.format), c.width, c.height, c.format);
        std::string jpeg, why;
        EXPECT_EQ(convertPhoto(path, jpeg, why), c.why[0] == 0) << why;
        EXPECT_EQ(why, c.why);
        fs::remove(path);
    }
}

// ---- Denser pictures --------------------------------------------------------

// A picture at `scale` times 600 × 450 as the game decodes it; fails the
// test when the game would refuse it at exactly that size.
DecodedImage decodeDensity(const std::string& jpeg, int scale)
{
    DecodedImage image;
    std::string why;
    EXPECT_TRUE(decodeImage(jpeg, ImageKind::jpeg, exactSize(pictureWidth * scale, pictureHeight * scale),
                            image, why))
        << "at " << scale << "x: " << why;
    return image;
}

// The mean difference, over every pixel and colour, between a 600 × 450
// picture and a denser one averaged down over squares of `scale` pixels.
double differenceOfShrunk(const DecodedImage& dense, int scale, const DecodedImage& picture)
{
    if (dense.pixels.empty() || picture.pixels.empty())
        return 255;
    double total = 0;
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int j = 0; j < scale; ++j)
                    for (int i = 0; i < scale; ++i)
                        sum += dense.pixels[((size_t(y * scale + j) * size_t(dense.width)) + size_t(x * scale + i)) * 4 + c];
                int shrunk = (sum + scale * scale / 2) / (scale * scale);
                total += std::abs(shrunk - picture.pixels[(size_t(y) * size_t(picture.width) + size_t(x)) * 4 + c]);
            }
    return total / (double(pictureWidth) * pictureHeight * 3);
}

// Red waves across the centred 4:3 of the upright photo and green waves
// down it, ten across its width and as long down, blue around it: a picture
// made of another part of the photo, of all of it squeezed, or turned
// another way than the first, differs from the first all over. Stored turned
// where `turned`, as a camera on its side stores it (orientation 6).
RowPainter paintWaveRows(size_t width, size_t height, bool turned)
{
    size_t cropWidth = std::min(width, height * 4 / 3), cropHeight = cropWidth * 3 / 4;
    size_t left = (width - cropWidth) / 2, top = (height - cropHeight) / 2;
    double period = double(cropWidth) / 10;
    std::vector<unsigned char> wave(cropWidth);
    for (size_t at = 0; at < cropWidth; ++at) {
        double phase = std::fmod((double(at) + 0.5) / period, 1.0);
        wave[at] = static_cast<unsigned char>(std::lround(255 * (phase < 0.5 ? 2 * phase : 2 - 2 * phase)));
    }
    size_t storedWidth = turned ? height : width;
    return [=](size_t row, unsigned char* rgb) {
        for (size_t column = 0; column < storedWidth; ++column, rgb += 3) {
            // The stored photo is the upright one turned a quarter to the left.
            size_t x = turned ? width - 1 - row : column, y = turned ? column : row;
            bool in = x >= left && x < left + cropWidth && y >= top && y < top + cropHeight;
            rgb[0] = in ? wave[x - left] : 0;
            rgb[1] = in ? wave[y - top] : 0;
            rgb[2] = in ? 0 : 255;
        }
    };
}

struct DensePhoto {
    const char* name;
    size_t width, height;   // upright
    const char* format;
    PhotoReader reader;
    bool turned;
};

class DensePhotos : public OwnPhotos, public ::testing::WithParamInterface<DensePhoto> {};

// Every density is exactly its size, and is the first picture finer: the
// same part of the photo, the same way up.
TEST_P(DensePhotos, ComeAtEverySizeAsTheFirstFiner)
{
    const DensePhoto& dense = GetParam();
    std::string path = (root / (std::string(dense.name) + "." + dense.format)).string();
    RowPainter paint = paintWaveRows(dense.width, dense.height, dense.turned);
    size_t storedWidth = dense.turned ? dense.height : dense.width;
    size_t storedHeight = dense.turned ? dense.width : dense.height;
    ASSERT_TRUE(std::string(dense.format) == "png"
                    ? writePngRows(path, storedWidth, storedHeight, paint)
                    : writeJpegRows(path, storedWidth, storedHeight, paint, dense.turned ? 6 : 1));
    std::vector<std::string> pictures;
    std::string why;
    ASSERT_TRUE(convertPhotoDensities(path, pictures, why, dense.reader)) << why;
    ASSERT_EQ(pictures.size(), size_t(densestPictureScale));
    DecodedImage picture = decodeDensity(pictures[0], 1);
    for (int scale = 2; scale <= densestPictureScale; ++scale) {
        SCOPED_TRACE(std::to_string(scale) + "x");
        EXPECT_LT(differenceOfShrunk(decodeDensity(pictures[size_t(scale - 1)], scale), scale, picture), 2.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Photos, DensePhotos,
    ::testing::Values(DensePhoto{"library_jpeg_turned", 1800, 1500, "jpg", PhotoReader::suited, true},
                      DensePhoto{"ours_jpeg_turned", 1800, 1500, "jpg", PhotoReader::ours, true},
                      // Averaged over squares at 3x, however wide its part.
                      DensePhoto{"ours_jpeg_widest_kept", 5000, 3750, "jpg", PhotoReader::ours, false}),
    [](const ::testing::TestParamInfo<DensePhoto>& info) { return std::string(info.param.name); });

// A photo gives the denser pictures its centred 4:3 fills, counted upright,
// and is never enlarged for one.
TEST_F(OwnPhotos, DensitiesAreThoseThePhotoFills)
{
    struct Case {
        int width, height;   // as stored
        bool turned;
        size_t densities;
    };
    const Case cases[] = {
        {1199, 900, false, 1},
        {1200, 900, false, 2},
        {1800, 1349, false, 2},
        {1350, 1800, true, 3},   // 1350 × 1012 of it, were it not turned
    };
    for (const Case& c : cases) {
        std::string size = std::to_string(c.width) + "x" + std::to_string(c.height) + (c.turned ? "_turned" : "");
        SCOPED_TRACE(size);
        std::string path = (root / (size + ".jpg")).string();
        ASSERT_TRUE(writeJpegRows(path, size_t(c.width), size_t(c.height),
                                  paintQuadrantRows(size_t(c.width), size_t(c.height)), c.turned ? 6 : 1));
        std::vector<std::string> pictures;
        std::string why;
        ASSERT_TRUE(convertPhotoDensities(path, pictures, why)) << why;
        ASSERT_EQ(pictures.size(), c.densities);
        for (size_t k = 0; k < pictures.size(); ++k)
            decodeDensity(pictures[k], int(k) + 1);
    }
}

// ---- The picture folders ----------------------------------------------------

// The pictures as the game ships them: from the repository plain files,
// installed links to the read-only shipped media, made as the game's command
// makes them.
enum class FolderKind { repository, installed };

// The set's own denser files: b1 and b2 at 2x and 3x, b3 at 2x only; the
// other pictures have none, as a set may have none at all.
const char* const gameDenserFiles[] = {"b1@2x.jpg", "b1@3x.jpg", "b2@2x.jpg", "b2@3x.jpg", "b3@2x.jpg"};

class SetFolder : public OwnPhotos, public ::testing::WithParamInterface<FolderKind> {
protected:
    void SetUp() override
    {
        OwnPhotos::SetUp();
        fs::create_directories(root / "photos");
        if (GetParam() == FolderKind::repository) {
            folders.media = root / "media";
            fs::create_directories(folders.media);
            writeGamePictures(folders.media);
            return;
        }
        fs::path prefix = root / "prefix";
        fs::path shipped = prefix / shippedMediaPlace;
        fs::create_directories(prefix / "games");
        fs::create_directories(shipped);
        writeGamePictures(shipped);
        std::string why;
        ASSERT_TRUE(findPictureFolders(prefix / "games/zor-pictures", (root / "data").c_str(), nullptr,
                                       folders, why))
            << why;
        ASSERT_EQ(folders.shipped, shipped);
        fs::create_directories(folders.media);
        for (const fs::directory_entry& file : fs::directory_iterator(shipped))
            fs::create_symlink(file.path(), folders.media / file.path().filename());
    }

    static void writeGamePictures(const fs::path& folder)
    {
        for (int level = 0; level < levelCount; ++level)
            for (int number = 1; number <= picturesPerSet; ++number) {
                std::string name = fs::path(pictureFileName(level, number)).filename().string();
                writeBytes(folder / name, "the game's own " + name);
            }
        for (const char* name : gameDenserFiles)
            writeBytes(folder / name, std::string("the game's own ") + name);
        writeBytes(folder / "t2.jpg", "the background");
    }

    // Every entry under media/, hidden ones included: a file by its bytes, a
    // link by where it leads.
    std::map<std::string, std::string> snapshot() const
    {
        std::map<std::string, std::string> entries;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folders.media)) {
            std::string name = entry.path().lexically_relative(folders.media).string();
            if (entry.is_symlink())
                entries[name] = "link to " + fs::read_symlink(entry.path()).string();
            else if (entry.is_directory())
                entries[name] = "folder";
            else
                entries[name] = "file " + readBytes(entry.path());
        }
        return entries;
    }

    std::vector<std::string> flatPhotos(int count)
    {
        std::vector<std::string> photos;
        for (int k = 0; k < count; ++k)
            photos.push_back(writePhoto(flatImage(800, 600, flatColours[k]),
                                        root / "photos" / ("photo" + std::to_string(k + 1) + ".jpg"), "jpg"));
        return photos;
    }

    void expectPictureShows(int level, int number, const Rgb& colour, int scale = 1)
    {
        fs::path picture = picturePath(folders, level, number, scale);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(picture))) << picture;
        if (scale == 1) {
            EXPECT_EQ(checkPictureFile(picture.string()), "") << picture;
        }
        Rgb centre = pixelAt(decodeDensity(readBytes(picture), scale), 300 * scale, 225 * scale);
        EXPECT_TRUE(isNear(centre, colour, 12)) << picture << " shows " << centre << ", not " << colour;
    }

    // A photo of flat colour k large enough for every density, and one
    // too small for any but the first.
    std::string largePhoto(int k) { return flatJpeg(k, 1800, 1350, "large"); }
    std::string smallPhoto(int k) { return flatJpeg(k, 700, 525, "small"); }

    std::string flatJpeg(int k, size_t width, size_t height, const std::string& name)
    {
        fs::path path = root / "photos" / (name + std::to_string(k + 1) + ".jpg");
        const Rgb& c = flatColours[k];
        EXPECT_TRUE(writeJpegRows(path.string(), width, height, [&](size_t, unsigned char* rgb) {
            for (size_t x = 0; x < width; ++x, rgb += 3) {
                rgb[0] = static_cast<unsigned char>(c.red);
                rgb[1] = static_cast<unsigned char>(c.green);
                rgb[2] = static_cast<unsigned char>(c.blue);
            }
        }));
        return path.string();
    }

    // The names kept in media/.oryginaly/.
    static std::set<std::string> keptNames(const std::map<std::string, std::string>& entries)
    {
        std::set<std::string> kept;
        std::string folder = std::string(originalsFolderName) + "/";
        for (const auto& [name, what] : entries)
            if (name.rfind(folder, 0) == 0)
                kept.insert(name.substr(folder.size()));
        return kept;
    }

    PictureFolders folders;
};

TEST_P(SetFolder, PhotosBecomePicturesInTurnAndRestoreBringsBackTheOriginals)
{
    const std::map<std::string, std::string> before = snapshot();
    std::vector<std::string> photos = flatPhotos(picturesPerSet);

    SetChange change = putPhotosInSet(folders, setB, photos);
    ASSERT_TRUE(change.done()) << change.fault;
    ASSERT_EQ(change.placed.size(), photos.size());
    for (int k = 1; k <= picturesPerSet; ++k) {
        EXPECT_EQ(change.placed[k - 1].photo, photos[k - 1]);
        EXPECT_EQ(change.placed[k - 1].number, k);
        expectPictureShows(setB, k, flatColours[k - 1]);
    }
    EXPECT_EQ(listOwnPictures(folders, setB), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(listOwnPictures(folders, setP).empty());
    std::map<std::string, std::string> after = snapshot();
    EXPECT_EQ(after["p1.jpg"], before.at("p1.jpg"));
    for (const auto& [name, what] : after)
        EXPECT_NE(name.rfind(".zor-pictures", 0), 0u) << "left behind: " << name;

    // A second batch over the first: the originals kept stay the game's own.
    std::vector<std::string> again = {photos[5], photos[6]};
    ASSERT_TRUE(putPhotosInSet(folders, setB, again).done());
    expectPictureShows(setB, 1, flatColours[5]);
    expectPictureShows(setB, 3, flatColours[2]);
    EXPECT_EQ(snapshot()[std::string(originalsFolderName) + "/b1.jpg"], before.at("b1.jpg"));

    std::string fault;
    EXPECT_EQ(restoreSet(folders, setB, fault), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(fault, "");
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(listOwnPictures(folders, setB).empty());
    EXPECT_TRUE(restoreSet(folders, setB, fault).empty());
}

struct BadPhoto {
    const char* name;
    const char* file;
    const char* why;
};

// Makes the bad photo of each case at `path`.
void makeBadPhoto(const BadPhoto& bad, const fs::path& path)
{
    std::string kind = bad.name;
    if (kind == "not_an_image") {
        writeBytes(path, "Lista zakupów: chleb, mleko.\n");
    } else if (kind == "cut_short") {
        writePhoto(quadrantPhoto(800, 600), path, "jpg");
        std::string whole = readBytes(path);
        writeBytes(path, whole.substr(0, whole.size() / 2));
    } else if (kind == "too_narrow") {
        writePhoto(flatImage(299, 225, blue), path, "png");
    } else if (kind == "too_low") {
        writePhoto(flatImage(400, 224, blue), path, "jpg");
    } else if (kind == "another_format") {
        // A portable pixmap, whatever its name says.
        writeBytes(path, "P6\n400 300\n255\n" + std::string(400 * 300 * 3, '\x80'));
    } else if (kind == "too_large") {
        writePngRows(path.string(), 20001, 400, [](size_t, unsigned char* rgb) { std::fill_n(rgb, 20001 * 3, 128); });
    } else if (kind == "a_folder") {
        fs::create_directory(path);
    }   // "missing": nothing at all
}

// Each refused for its own reason, named in the refusal.
const BadPhoto badPhotos[] = {
    {"not_an_image", "lista.jpg", "to nie jest obraz w znanym formacie"},
    {"cut_short", "ucięte.jpg", "plik jest uszkodzony"},
    {"too_narrow", "wąskie.png", "ma 299 × 225 pikseli, a potrzeba co najmniej 300 × 225"},
    {"too_low", "niskie.jpg", "ma 400 × 224 pikseli, a potrzeba co najmniej 300 × 225"},
    {"another_format", "zrzut.jpg", "to obraz w formacie PPM, a przyjmowane są zdjęcia JPEG, PNG"},
    {"too_large", "panorama.png", "za duże: 20001 × 400 pikseli, a może mieć najwyżej 20000 pikseli z boku"},
    {"a_folder", "album.jpg", "to folder, nie plik"},
    {"missing", "nie_ma.jpg", "brak pliku"},
};

TEST_P(SetFolder, ARefusedPhotoChangesNothing)
{
    for (const BadPhoto& bad : badPhotos) {
        SCOPED_TRACE(bad.name);
        std::vector<std::string> photos = flatPhotos(3);
        fs::path path = root / "photos" / bad.file;
        makeBadPhoto(bad, path);
        photos[1] = path.string();
        // One of the player's pictures is in place already and must stay.
        ASSERT_TRUE(putPhotosInSet(folders, setB, {photos[2]}).done());
        const std::map<std::string, std::string> before = snapshot();

        SetChange change = putPhotosInSet(folders, setB, photos);
        ASSERT_EQ(change.refused.size(), 1u);
        EXPECT_EQ(change.refused[0].photo, path.string());
        EXPECT_NE(change.refused[0].why.find(bad.why), std::string::npos) << change.refused[0].why;
        EXPECT_TRUE(change.placed.empty());
        EXPECT_EQ(snapshot(), before);

        std::ostringstream out, err;
        EXPECT_EQ(runPicturesCommand({"b", photos[0], photos[1]}, folders, out, err), commandRefused);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find("zor-pictures: zdjęcie " + path.string() + " odrzucone: "),
                  std::string::npos)
            << err.str();
        EXPECT_NE(err.str().find("zestaw b zostaje bez zmian"), std::string::npos) << err.str();
        EXPECT_EQ(snapshot(), before);
        std::string fault;
        restoreSet(folders, setB, fault);
        fs::remove_all(path);
    }
}

TEST_P(SetFolder, CommandPrintsEachPictureAndListsThePlayersOnes)
{
    std::vector<std::string> photos = flatPhotos(3);
    std::ostringstream out, err;
    ASSERT_EQ(runPicturesCommand({"p", photos[0], photos[1], photos[2]}, folders, out, err), commandDone)
        << err.str();
    EXPECT_EQ(err.str(), "");
    for (int k = 1; k <= 3; ++k)
        EXPECT_NE(out.str().find("zor-pictures: " + photos[k - 1] + " → obrazek " + std::to_string(k) +
                                 ", zestaw p (" + picturePath(folders, setP, k).string() + ")\n"),
                  std::string::npos)
            << out.str();

    std::ostringstream list;
    ASSERT_EQ(runPicturesCommand({"--list"}, folders, list, err), commandDone);
    EXPECT_EQ(list.str(), "Obrazki w " + folders.media.string() +
                              ":\n"
                              "  zestaw b (poziom 1): wszystkie z gry\n"
                              "  zestaw p (poziom 2): twoje: 1, 2, 3; pozostałe z gry\n"
                              "  zestaw w (poziom 3): wszystkie z gry\n");

    std::ostringstream restored;
    ASSERT_EQ(runPicturesCommand({"p", "--restore"}, folders, restored, err), commandDone);
    EXPECT_NE(restored.str().find("przywrócony obrazek 3, zestaw p"), std::string::npos) << restored.str();
    EXPECT_TRUE(listOwnPictures(folders, setP).empty());
}

TEST_P(SetFolder, APlayersPictureDeletedByHandIsReplacedAndRestored)
{
    const std::map<std::string, std::string> before = snapshot();
    std::vector<std::string> photos = flatPhotos(2);
    ASSERT_TRUE(putPhotosInSet(folders, setB, {photos[0]}).done());
    fs::remove(picturePath(folders, setB, 1));

    SetChange change = putPhotosInSet(folders, setB, {photos[1]});
    ASSERT_TRUE(change.done()) << change.fault;
    expectPictureShows(setB, 1, flatColours[1]);
    std::string fault;
    EXPECT_EQ(restoreSet(folders, setB, fault), std::vector<int>{1});
    EXPECT_EQ(snapshot(), before);
}

TEST_P(SetFolder, ThirteenPhotosAreTooMany)
{
    const std::map<std::string, std::string> before = snapshot();
    std::vector<std::string> args = {"w"};
    args.insert(args.end(), picturesPerSet + 1, flatPhotos(1)[0]);
    std::ostringstream out, err;
    EXPECT_EQ(runPicturesCommand(args, folders, out, err), commandRefused);
    EXPECT_NE(err.str().find("zestaw ma 12 obrazków, a zdjęć podano 13"), std::string::npos) << err.str();
    EXPECT_EQ(snapshot(), before);
}

// Each photo goes in at every density it fills. The game's denser files are
// kept with its picture, and where the photo has none for them they leave
// media/, lest the game show its picture over the photo in a large window;
// a photo over the player's earlier one replaces or takes away that one's
// denser files; and --restore brings back the game's, byte for byte, and
// takes away the player's the game has none of.
TEST_P(SetFolder, EveryDensityOfAPhotoGoesInAndTheGamesComeBack)
{
    const std::map<std::string, std::string> before = snapshot();
    // b1 and b2 have the game's 2x and 3x, b3 its 2x only.
    std::vector<std::string> photos = {largePhoto(0), smallPhoto(1), largePhoto(2)};
    SetChange change = putPhotosInSet(folders, setB, photos);
    ASSERT_TRUE(change.done()) << change.fault;
    const int given[] = {3, 1, 3};
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE("b" + std::to_string(number));
        EXPECT_EQ(change.placed[size_t(number - 1)].scales, given[number - 1]);
        for (int scale = 1; scale <= densestPictureScale; ++scale)
            if (scale <= given[number - 1])
                expectPictureShows(setB, number, flatColours[number - 1], scale);
            else
                EXPECT_FALSE(fs::exists(fs::symlink_status(picturePath(folders, setB, number, scale))))
                    << picturePath(folders, setB, number, scale);
    }
    std::map<std::string, std::string> after = snapshot();
    const std::set<std::string> kept = {"b1.jpg",    "b2.jpg",    "b3.jpg",    "b1@2x.jpg",
                                        "b1@3x.jpg", "b2@2x.jpg", "b2@3x.jpg", "b3@2x.jpg"};
    EXPECT_EQ(keptNames(after), kept);
    for (const std::string& name : kept)
        EXPECT_EQ(after[std::string(originalsFolderName) + "/" + name], before.at(name)) << name;
    EXPECT_EQ(listOwnPictures(folders, setB), std::vector<int>({1, 2, 3}));

    // Over the player's own photos: a small one takes the large one's denser
    // files away, a large one fills the small one's places or replaces the
    // large one's, and none of the player's is ever kept as the game's.
    change = putPhotosInSet(folders, setB, {smallPhoto(4), largePhoto(5), largePhoto(6)});
    ASSERT_TRUE(change.done()) << change.fault;
    expectPictureShows(setB, 1, flatColours[4]);
    for (int scale = 2; scale <= densestPictureScale; ++scale) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(picturePath(folders, setB, 1, scale))));
        expectPictureShows(setB, 2, flatColours[5], scale);
        expectPictureShows(setB, 3, flatColours[6], scale);
    }
    after = snapshot();
    EXPECT_EQ(keptNames(after), kept);
    for (const std::string& name : kept)
        EXPECT_EQ(after[std::string(originalsFolderName) + "/" + name], before.at(name)) << name;

    std::string fault;
    EXPECT_EQ(restoreSet(folders, setB, fault), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(fault, "");
    EXPECT_EQ(snapshot(), before);
}

// Whatever fails, a photo refused or a file of a picture that cannot be
// kept, every density of the set stays as it was: the game's pictures with
// their denser files, and the player's large photo in b3 with its own. And
// --restore, stopped by a file it cannot put back, finishes when run again.
TEST_P(SetFolder, AFailureLeavesEveryDensityOfTheSetAsItWas)
{
    const std::map<std::string, std::string> original = snapshot();
    // b3 the player's, b1 and b2 the game's again by hand.
    ASSERT_TRUE(putPhotosInSet(folders, setB, {smallPhoto(0), smallPhoto(1), largePhoto(2)}).done());
    for (int number : {1, 2})
        for (int scale = 1; scale <= densestPictureScale; ++scale) {
            fs::path kept = folders.media / originalsFolderName / picturePath(folders, setB, number, scale).filename();
            if (fs::exists(fs::symlink_status(kept)))
                fs::rename(kept, picturePath(folders, setB, number, scale));
        }
    ASSERT_EQ(listOwnPictures(folders, setB), std::vector<int>{3});

    struct Failure {
        const char* what;
        bool photoRefused;
    };
    for (const Failure& failure : {Failure{"a photo refused", true}, Failure{"a file that cannot be kept", false}}) {
        SCOPED_TRACE(failure.what);
        // A photo refused stops everything before anything changes; a file
        // that cannot be kept, once the photos are written hidden and the
        // game's b1 and b2 kept: b1 at every density for a large photo, b2's
        // denser files to be taken away for a small one, and b3's.
        std::vector<std::string> photos = {largePhoto(3), smallPhoto(4), smallPhoto(5)};
        fs::path inTheWay = picturePath(folders, setB, 3, 2);
        if (failure.photoRefused) {
            photos = {smallPhoto(3), (root / "photos" / "lista.jpg").string(), smallPhoto(5)};
            writeBytes(photos[1], "Lista zakupów: chleb, mleko.\n");
        } else {
            fs::remove(inTheWay);
            fs::create_directories(inTheWay / "album");
        }
        const std::map<std::string, std::string> before = snapshot();

        SetChange change = putPhotosInSet(folders, setB, photos);
        EXPECT_FALSE(change.done());
        EXPECT_TRUE(change.placed.empty());
        if (failure.photoRefused)
            EXPECT_EQ(change.refused.size(), 1u);
        else
            EXPECT_NE(change.fault.find(inTheWay.string()), std::string::npos) << change.fault;
        EXPECT_EQ(snapshot(), before);
    }

    // A photo in b1 too, and a folder in the way of the game's b1@2x coming
    // back.
    fs::remove_all(picturePath(folders, setB, 3, 2));
    ASSERT_TRUE(putPhotosInSet(folders, setB, {smallPhoto(6)}).done());
    fs::path inTheWay = picturePath(folders, setB, 1, 2);
    fs::remove(inTheWay);
    fs::create_directories(inTheWay / "album");
    std::string fault;
    restoreSet(folders, setB, fault);
    EXPECT_NE(fault.find(inTheWay.string()), std::string::npos) << fault;
    fs::remove_all(inTheWay);
    fault.clear();
    restoreSet(folders, setB, fault);
    EXPECT_EQ(fault, "");
    EXPECT_EQ(snapshot(), original);
}

INSTANTIATE_TEST_SUITE_P(Folders, SetFolder,
                         ::testing::Values(FolderKind::repository, FolderKind::installed),
                         [](const ::testing::TestParamInfo<FolderKind>& info) {
                             return info.param == FolderKind::repository ? "repository" : "installed";
                         });

TEST_F(OwnPhotos, RepositoryWithoutItsPicturesIsRefusedWhole)
{
    PictureFolders folders{root / "media", {}};
    fs::create_directories(folders.media);
    writeBytes(folders.media / "b1.jpg", "the game's own b1");
    std::vector<std::string> photos;
    for (int k = 0; k < 2; ++k)
        photos.push_back(writePhoto(flatImage(800, 600, flatColours[k]), root / ("p" + std::to_string(k) + ".jpg"),
                                    "jpg"));
    SetChange change = putPhotosInSet(folders, setB, photos);
    EXPECT_NE(change.fault.find("b2.jpg"), std::string::npos) << change.fault;
    EXPECT_EQ(readBytes(folders.media / "b1.jpg"), "the game's own b1");
    EXPECT_FALSE(fs::exists(folders.media / originalsFolderName));
}

TEST_F(OwnPhotos, InstalledGameNeverStartedGetsTheLinksItsCommandWouldMake)
{
    fs::path prefix = root / "usr";
    fs::path shipped = prefix / shippedMediaPlace;
    fs::create_directories(prefix / "games");
    fs::create_directories(shipped);
    writeBytes(shipped / "b1.jpg", "the game's own b1");
    writeBytes(shipped / "b1@2x.jpg", "the game's own b1 at 2x");
    PictureFolders folders;
    std::string why;
    ASSERT_TRUE(findPictureFolders(prefix / "games/zor-pictures", nullptr, (root / "home").c_str(), folders, why));
    ASSERT_EQ(folders.media, root / "home/.local/share/zor/media");

    std::string photo = writePhoto(flatImage(640, 480, green), root / "kot.png", "png");
    ASSERT_TRUE(putPhotosInSet(folders, setB, {photo}).done());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folders.media / "b1.jpg")));
    EXPECT_EQ(fs::read_symlink(folders.media / originalsFolderName / "b1.jpg"), shipped / "b1.jpg");
    // The photo has no 2x: the game's is kept, as the link it would have had.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folders.media / "b1@2x.jpg")));
    EXPECT_EQ(fs::read_symlink(folders.media / originalsFolderName / "b1@2x.jpg"), shipped / "b1@2x.jpg");

    std::string fault;
    EXPECT_EQ(restoreSet(folders, setB, fault), std::vector<int>{1});
    EXPECT_EQ(fs::read_symlink(folders.media / "b1.jpg"), shipped / "b1.jpg");
    EXPECT_EQ(fs::read_symlink(folders.media / "b1@2x.jpg"), shipped / "b1@2x.jpg");
    EXPECT_FALSE(fs::exists(folders.media / originalsFolderName));
}

TEST_F(OwnPhotos, FoldersFollowWhereTheCommandLies)
{
    fs::path prefix = root / "usr";
    fs::create_directories(prefix / "games");
    fs::create_directories(prefix / shippedMediaPlace);
    fs::create_directories(root / "bare/games");
    struct Case {
        fs::path executable;
        const char* xdgDataHome;
        const char* home;
        fs::path media;
    };
    const Case cases[] = {
        {root / "build/zor-pictures", "/x", "/h", "media"},
        {root / "bare/games/zor-pictures", "/x", "/h", "media"},   // no shipped media beside it
        {prefix / "games/zor-pictures", "/x", "/h", "/x/zor/media"},
        {prefix / "games/zor-pictures", "", "/h", "/h/.local/share/zor/media"},
        {prefix / "games/zor-pictures", nullptr, "/h", "/h/.local/share/zor/media"},
    };
    for (const Case& c : cases) {
        PictureFolders folders;
        std::string why;
        EXPECT_TRUE(findPictureFolders(c.executable, c.xdgDataHome, c.home, folders, why)) << why;
        EXPECT_EQ(folders.media, c.media) << c.executable;
        EXPECT_EQ(folders.shipped.empty(), c.media == "media") << c.executable;
    }
    PictureFolders folders;
    std::string why;
    EXPECT_FALSE(findPictureFolders(prefix / "games/zor-pictures", nullptr, "", folders, why));
    EXPECT_NE(why.find("HOME"), std::string::npos);
}

TEST(PicturesCommand, MisuseIsExplained)
{
    PictureFolders folders{"/nonexistent/media", {}};
    const std::vector<std::vector<std::string>> misuses = {
        {}, {"x", "a.jpg"}, {"b"}, {"bp", "a.jpg"}, {"--list", "b"}, {"b", "--bogus"}, {"b", "a.jpg", "--restore"},
    };
    for (const auto& args : misuses) {
        std::ostringstream out, err;
        EXPECT_EQ(runPicturesCommand(args, folders, out, err), commandMisused) << ::testing::PrintToString(args);
        EXPECT_NE(err.str().find("Użycie:"), std::string::npos);
        EXPECT_EQ(out.str(), "");
    }
}

// ---- The media generator ----------------------------------------------------

std::string runMakeMedia(const fs::path& folder)
{
    std::string command = std::string(ZOR_MAKE_MEDIA) + " '" + folder.string() +
                          "' --only b1.jpg,b2.jpg,b3.jpg 2>&1";
    CommandResult result = runCommand(command);
    EXPECT_EQ(result.status, 0) << result.output;
    return result.output;
}

// Every line of the manifest as if another build of the generator wrote it.
void markManifestFromAnotherBuild(const fs::path& folder)
{
    std::istringstream lines(readBytes(folder / ".generated"));
    std::string line, rewritten;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string hash, stamp, name;
        if (line[0] != '#' && fields >> hash >> stamp >> name)
            line = hash + " another-build " + name;
        rewritten += line + "\n";
    }
    writeBytes(folder / ".generated", rewritten);
}

TEST_F(OwnPhotos, MediaGeneratorLeavesThePlayersPicturesAlone)
{
    PictureFolders folders{root / "media", {}};
    runMakeMedia(folders.media);
    const std::string gameB1 = readBytes(folders.media / "b1.jpg");
    const std::string gameB3 = readBytes(folders.media / "b3.jpg");
    ASSERT_EQ(checkPictureFile((folders.media / "b1.jpg").string()), "");

    std::vector<std::string> photos;
    for (int k = 0; k < 2; ++k)
        photos.push_back(writePhoto(flatImage(800, 600, flatColours[k]), root / ("p" + std::to_string(k) + ".jpg"),
                                    "jpg"));
    ASSERT_TRUE(putPhotosInSet(folders, setB, photos).done());
    const std::string ownB1 = readBytes(folders.media / "b1.jpg");
    const std::string ownB2 = readBytes(folders.media / "b2.jpg");

    for (bool anotherBuild : {false, true}) {
        SCOPED_TRACE(anotherBuild ? "a generator of another build" : "the same generator");
        if (anotherBuild)
            markManifestFromAnotherBuild(folders.media);
        // b3, the game's own, deleted: the generator must make it again,
        // which shows that it ran over this folder.
        fs::remove(folders.media / "b3.jpg");
        std::string output = runMakeMedia(folders.media);
        EXPECT_NE(output.find("keeping " + folders.media.string() + "/b1.jpg"), std::string::npos) << output;
        EXPECT_EQ(readBytes(folders.media / "b3.jpg"), gameB3);
        EXPECT_EQ(readBytes(folders.media / "b1.jpg"), ownB1);
        EXPECT_EQ(readBytes(folders.media / "b2.jpg"), ownB2);
        EXPECT_EQ(readBytes(folders.media / originalsFolderName / "b1.jpg"), gameB1);
    }

    std::string fault;
    ASSERT_EQ(restoreSet(folders, setB, fault).size(), 2u);
    runMakeMedia(folders.media);
    EXPECT_EQ(readBytes(folders.media / "b1.jpg"), gameB1);
    EXPECT_EQ(listOwnPictures(folders, setB), std::vector<int>());
}

}  // namespace

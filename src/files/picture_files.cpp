#include "files/picture_files.h"

#include "files/dense_media.h"
#include "files/image_files.h"

namespace {

constexpr const char* setPrefixes[] = {"media/b", "media/p", "media/w"};
constexpr int levelSets = sizeof setPrefixes / sizeof setPrefixes[0];

constexpr ImageBounds pictureBounds = exactSize(pictureWidth, pictureHeight);

}  // namespace

std::string pictureFileName(int forLevel, int number)
{
    // A wrong level or number has no picture: taken for another set's file
    // it would deal a level of the wrong pictures without a word.
    if (forLevel < 0 || forLevel >= levelSets || number < 1 || number > picturesPerSet)
        return "";
    return setPrefixes[forLevel] + std::to_string(number) + ".jpg";
}

std::string checkPictureFile(const std::string& path)
{
    return checkImageFile(path, pictureBounds);
}

ALLEGRO_BITMAP* loadPictureFile(const std::string& path, UnitScale scale, std::string& why)
{
    return loadImageAtScale(path, pictureBounds, scale, why);
}

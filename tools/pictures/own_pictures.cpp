#include "own_pictures.h"

#include "files/picture_files.h"
#include "files/safe_files.h"
#include "photo_conversion.h"
#include "shell/game_state.h"
#include "shell/words.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One file of a picture being changed, at one density: the converted photo
// put in its place, or, where the photo is too small for this density, the
// file that stood there set aside. And what it takes to undo either.
struct Replacement {
    size_t photo = 0;   // of the photos given
    int scale = 1;
    fs::path picture;
    fs::path fresh;      // the converted photo, hidden beside the picture; empty: the picture goes
    fs::path kept;       // media/.oryginaly/<name>
    fs::path previous;   // the player's earlier file, while it can still come back
    bool keepOriginal = false;   // the file in place is the game's, to be kept
    bool keptNow = false;
};

fs::path originalPath(const PictureFolders& folders, int level, int number, int scale = 1)
{
    return folders.media / originalsFolderName / picturePath(folders, level, number, scale).filename();
}

bool entryExists(const fs::path& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

void removeEntry(const fs::path& path)
{
    std::error_code ec;
    fs::remove(path, ec);
}

bool writeHiddenFile(const fs::path& path, const std::string& bytes, std::string& why)
{
    // The C library's words for errno are taken before any of ours.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::string cause = std::strerror(errno);
        why = fillIn(tr("nie da się utworzyć %s: %s"), {path.string(), cause});
        return false;
    }
    bool written = writeAll(fd, bytes) && fsync(fd) == 0;
    if (!written) {
        std::string cause = std::strerror(errno);
        why = fillIn(tr("nie da się zapisać %s: %s"), {path.string(), cause});
    }
    if (close(fd) != 0 && written) {
        std::string cause = std::strerror(errno);
        why = fillIn(tr("nie da się zapisać %s: %s"), {path.string(), cause});
        written = false;
    }
    if (!written)
        removeEntry(path);
    return written;
}

// A second entry for the same picture: a link stays a link to the same place,
// a file becomes a hard link, or a copy where the file system has none.
bool keepEntry(const fs::path& from, const fs::path& to, std::string& why)
{
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(from, ec))) {
        fs::copy_symlink(from, to, ec);
    } else {
        fs::create_hard_link(from, to, ec);
        if (ec) {
            ec.clear();
            fs::copy_file(from, to, ec);
            int fd = ec ? -1 : open(to.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                fsync(fd);
                close(fd);
            }
        }
    }
    if (ec) {
        why = fillIn(tr("nie da się zachować %s jako %s: %s"),
                     {from.string(), to.string(), ec.message()});
        removeEntry(to);
        return false;
    }
    return true;
}

// Installed, a picture the player's folder has no entry for yet gets the link
// the game's command would make; from the repository, the generator makes the
// pictures, and a missing one means the game was never built. A player's
// picture deleted by hand needs nothing: its original is kept. A denser file
// may be missing anywhere: sets need not have them (`required` false).
bool makeSureOfPicture(const PictureFolders& folders, const Replacement& r, bool required,
                       std::string& why)
{
    const fs::path& picture = r.picture;
    std::error_code ec;
    fs::file_type type = fs::symlink_status(picture, ec).type();
    if (type == fs::file_type::regular || type == fs::file_type::symlink)
        return true;
    if (type != fs::file_type::not_found) {
        why = fillIn(tr("%s nie jest plikiem obrazka"), {picture.string()});
        return false;
    }
    if (entryExists(r.kept))
        return true;
    if (folders.shipped.empty()) {
        if (!required)
            return true;
        // TRANSLATORS: the command in brackets is typed as it stands.
        why = fillIn(tr("nie ma %s; najpierw trzeba zbudować grę (cmake --build build), "
                        "co robi obrazki"),
                     {picture.string()});
        return false;
    }
    fs::path shipped = folders.shipped / picture.filename();
    if (!fs::exists(shipped, ec)) {
        if (!required)
            return true;
        why = fillIn(tr("instalacja gry jest niepełna: brak %s"), {shipped.string()});
        return false;
    }
    fs::create_directories(picture.parent_path(), ec);
    fs::create_symlink(shipped, picture, ec);
    if (ec && !entryExists(picture)) {
        why = fillIn(tr("nie da się utworzyć %s: %s"), {picture.string(), ec.message()});
        return false;
    }
    return true;
}

// Every file of the photos' pictures, each density of each, in order. A
// picture that is the game's keeps every density of it; one that is the
// player's already has them kept, and its denser files in place are the
// player's earlier photo's (or links the game's command made again), which
// go where the new photo has none.
bool planReplacements(const PictureFolders& folders, int level,
                      const std::vector<std::vector<std::string>>& pictures,
                      std::vector<Replacement>& replacements, std::string& why)
{
    std::string hidden = ".zor-pictures-" + std::to_string(getpid()) + "-";
    for (size_t k = 0; k < pictures.size(); ++k) {
        int number = int(k) + 1;
        bool own = entryExists(originalPath(folders, level, number));
        for (int scale = 1; scale <= densestPictureScale; ++scale) {
            Replacement r;
            r.photo = k;
            r.scale = scale;
            r.picture = picturePath(folders, level, number, scale);
            r.kept = originalPath(folders, level, number, scale);
            std::string name = r.picture.filename().string();
            if (size_t(scale) <= pictures[k].size())
                r.fresh = folders.media / (hidden + name);
            r.previous = folders.media / (hidden + name + ".poprzedni");
            r.keepOriginal = !own && !entryExists(r.kept);
            if ((scale == 1 || !own) && !makeSureOfPicture(folders, r, scale == 1, why))
                return false;
            if (!r.fresh.empty() || entryExists(r.picture))
                replacements.push_back(r);
        }
    }
    return true;
}

// Puts everything back as it was: the first `doneCount` files have been
// renamed into place or taken away already, the others not.
void undoReplacements(std::vector<Replacement>& replacements, size_t doneCount,
                      const fs::path& originals)
{
    for (size_t k = 0; k < replacements.size(); ++k) {
        Replacement& r = replacements[k];
        std::error_code ec;
        if (k < doneCount && !r.keptNow && r.previous.empty()) {
            removeEntry(r.picture);
        } else if (k < doneCount) {
            fs::rename(r.keptNow ? r.kept : r.previous, r.picture, ec);
        } else if (r.keptNow) {
            removeEntry(r.kept);
        }
        if (!r.fresh.empty())
            removeEntry(r.fresh);
        removeEntry(r.previous);
    }
    std::error_code ec;
    fs::remove(originals, ec);   // only if this run made it and kept nothing else
}

bool keepPictures(std::vector<Replacement>& replacements, const fs::path& originals,
                  std::string& why)
{
    std::error_code ec;
    fs::create_directories(originals, ec);
    if (ec) {
        why = fillIn(tr("nie da się utworzyć %s: %s"), {originals.string(), ec.message()});
        return false;
    }
    for (Replacement& r : replacements) {
        if (!entryExists(r.picture)) {
            r.previous.clear();   // nothing to put back on failure
        } else if (r.keepOriginal) {
            if (!keepEntry(r.picture, r.kept, why))
                return false;
            r.keptNow = true;
        } else if (!keepEntry(r.picture, r.previous, why)) {
            return false;
        }
    }
    syncFolder(originals);
    return true;
}

// The converted photo renamed into place, or the file in place taken away,
// its second entry kept.
bool replacePicture(const Replacement& r, std::string& why)
{
    std::error_code ec;
    if (!r.fresh.empty()) {
        fs::rename(r.fresh, r.picture, ec);
        if (ec)
            why = fillIn(tr("nie da się zastąpić %s: %s"), {r.picture.string(), ec.message()});
    } else {
        fs::remove(r.picture, ec);
        if (ec)
            why = fillIn(tr("nie da się usunąć %s: %s"), {r.picture.string(), ec.message()});
    }
    return !ec;
}

}  // namespace

int findSetLevel(const std::string& letter)
{
    for (int level = 0; level < levelCount; ++level)
        if (letter.size() == 1 && letter[0] == setLetterOf(level))
            return level;
    return -1;
}

char setLetterOf(int level)
{
    return fs::path(pictureFileName(level, 1)).filename().string()[0];
}

fs::path picturePath(const PictureFolders& folders, int level, int number, int scale)
{
    fs::path name = fs::path(pictureFileName(level, number)).filename();
    if (scale == 1)
        return folders.media / name;
    return folders.media / (name.stem().string() + "@" + std::to_string(scale) + "x" + name.extension().string());
}

SetChange putPhotosInSet(const PictureFolders& folders, int level,
                         const std::vector<std::string>& photos)
{
    SetChange change;
    if (photos.empty() || photos.size() > size_t(picturesPerSet)) {
        change.fault = fillIn(tr("zestaw ma %s obrazków, a zdjęć podano %s"),
                              {std::to_string(picturesPerSet), std::to_string(photos.size())});
        return change;
    }
    std::vector<std::vector<std::string>> pictures(photos.size());
    for (size_t k = 0; k < photos.size(); ++k) {
        std::string why;
        if (!convertPhotoDensities(photos[k], pictures[k], why))
            change.refused.push_back({photos[k], why});
    }
    if (!change.refused.empty())
        return change;

    std::vector<Replacement> replacements;
    if (!planReplacements(folders, level, pictures, replacements, change.fault))
        return change;
    fs::path originals = folders.media / originalsFolderName;
    for (const Replacement& r : replacements) {
        if (!r.fresh.empty() && !writeHiddenFile(r.fresh, pictures[r.photo][r.scale - 1], change.fault)) {
            undoReplacements(replacements, 0, originals);
            return change;
        }
    }
    if (!keepPictures(replacements, originals, change.fault)) {
        undoReplacements(replacements, 0, originals);
        return change;
    }
    for (size_t k = 0; k < replacements.size(); ++k) {
        if (!replacePicture(replacements[k], change.fault)) {
            undoReplacements(replacements, k, originals);
            syncFolder(folders.media);
            return change;
        }
    }
    for (const Replacement& r : replacements)
        removeEntry(r.previous);
    for (size_t k = 0; k < photos.size(); ++k) {
        int number = int(k) + 1;
        change.placed.push_back({photos[k], number, picturePath(folders, level, number),
                                 int(pictures[k].size())});
    }
    syncFolder(folders.media);
    return change;
}

std::vector<int> restoreSet(const PictureFolders& folders, int level, std::string& fault)
{
    std::vector<int> restored;
    for (int number = 1; number <= picturesPerSet && fault.empty(); ++number) {
        // In this order, --restore again finishes what a failure left: the
        // player's denser files are known as such only while the 600 × 450
        // original is kept, and the game's kept ones come back whenever.
        bool own = entryExists(originalPath(folders, level, number));
        for (int scale = 2; own && scale <= densestPictureScale && fault.empty(); ++scale) {
            fs::path picture = picturePath(folders, level, number, scale);
            std::error_code ec;
            if (!entryExists(originalPath(folders, level, number, scale)) && entryExists(picture))
                fs::remove(picture, ec);
            if (ec)
                fault = fillIn(tr("nie da się usunąć %s: %s"), {picture.string(), ec.message()});
        }
        for (int scale = 1; scale <= densestPictureScale && fault.empty(); ++scale) {
            fs::path kept = originalPath(folders, level, number, scale);
            fs::path picture = picturePath(folders, level, number, scale);
            std::error_code ec;
            if (entryExists(kept))
                fs::rename(kept, picture, ec);
            if (ec)
                fault = fillIn(tr("nie da się przywrócić %s: %s"), {picture.string(), ec.message()});
            else if (scale == 1 && own)
                restored.push_back(number);
        }
    }
    std::error_code ec;
    fs::remove(folders.media / originalsFolderName, ec);   // only once it is empty
    syncFolder(folders.media);
    return restored;
}

std::vector<int> listOwnPictures(const PictureFolders& folders, int level)
{
    std::vector<int> own;
    for (int number = 1; number <= picturesPerSet; ++number)
        if (entryExists(originalPath(folders, level, number)))
            own.push_back(number);
    return own;
}

#include "files/safe_files.h"

#include "shell/words.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string describeErrno()
{
    return std::strerror(errno);
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

// A scratch file younger than this may belong to a writer that has made it
// but not yet locked it.
constexpr time_t scratchFileSettleSeconds = 10;

// ".<name>.XXXXXX" with the six characters mkstemp picks from.
bool isScratchNameOf(const std::string& entry, const std::string& name)
{
    if (entry.size() != name.size() + 8 || entry[0] != '.' ||
        entry.compare(1, name.size(), name) != 0 || entry[name.size() + 1] != '.')
        return false;
    for (size_t k = name.size() + 2; k < entry.size(); ++k) {
        char c = entry[k];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

bool isSettledRegularFile(const struct stat& info, time_t now)
{
    return S_ISREG(info.st_mode) && now - info.st_mtime >= scratchFileSettleSeconds;
}

// Removes `entry` of the folder `folderFd` if it is a regular file, not a
// link, settled, and no writer holds its lock.
void removeIfLeftover(int folderFd, const char* entry, time_t now)
{
    // Looked at before it is opened: a FIFO or a device is never opened.
    struct stat named;
    if (fstatat(folderFd, entry, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !isSettledRegularFile(named, now))
        return;
    int fd = openat(folderFd, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    // Once locked, the name must still be this same settled file: another
    // copy may have finished with it and renamed it meanwhile.
    struct stat opened, stillNamed;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 &&
        isSettledRegularFile(opened, now) &&
        fstatat(folderFd, entry, &stillNamed, AT_SYMLINK_NOFOLLOW) == 0 &&
        stillNamed.st_dev == opened.st_dev && stillNamed.st_ino == opened.st_ino)
        unlinkat(folderFd, entry, 0);
    close(fd);
}

// Holds an exclusive lock on a scratch file for as long as it is being
// written, so that removeLeftoverScratchFiles in another copy of the game
// leaves it alone. A failed lock does not stop the save.
void lockScratchFile(int fd)
{
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR)
        continue;
}

}  // namespace

void syncFolder(const std::string& folder)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

bool readRegularFile(const std::string& path, std::string& bytes, size_t maxBytes,
                     std::string& why)
{
    // Non-blocking, so that a FIFO in the file's place cannot stall the game.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ENOENT ? tr("brak pliku")
                              : fillIn(tr("nie da się otworzyć: %s"), {describeErrno()});
        return false;
    }
    struct stat info;
    bool ok = false;
    if (fstat(fd, &info) != 0) {
        why = fillIn(tr("nie da się odczytać: %s"), {describeErrno()});
    } else if (!S_ISREG(info.st_mode)) {
        why = S_ISDIR(info.st_mode) ? tr("to folder, nie plik") : tr("to nie jest zwykły plik");
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        why = fillIn(tr("plik jest za duży (%s bajtów)"), {std::to_string(info.st_size)});
    } else {
        bytes.assign(static_cast<size_t>(info.st_size), '\0');
        size_t done = 0;
        ok = true;
        while (done < bytes.size()) {
            ssize_t got = read(fd, &bytes[done], bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                // A file that shrank under us reads as what it now holds.
                if (got < 0) {
                    why = fillIn(tr("nie da się odczytać: %s"), {describeErrno()});
                    ok = false;
                }
                break;
            }
            done += static_cast<size_t>(got);
        }
        bytes.resize(done);
    }
    close(fd);
    return ok;
}

bool regularFileReadable(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    close(fd);
    return regular;
}

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

bool replaceFile(const std::string& path, const std::function<bool(int fd)>& write,
                 std::string& why)
{
    std::string folder = folderOf(path);
    std::string name = nameOf(path);
    // A hidden name in the same folder, so that the rename cannot cross file
    // systems, and no reader takes the half-written file for the real one.
    std::string temporary = folder + "/." + name + ".XXXXXX";
    int fd = mkstemp(&temporary[0]);
    if (fd < 0) {
        why = fillIn(tr("nie da się utworzyć pliku w %s: %s"), {folder, describeErrno()});
        return false;
    }
    lockScratchFile(fd);
    fchmod(fd, 0644);
    errno = 0;
    bool written = write(fd);
    if (!written)
        why = fillIn(tr("nie da się zapisać: %s"), {errno ? describeErrno() : tr("błąd zapisu")});
    else if (fsync(fd) != 0) {
        why = fillIn(tr("nie da się zapisać na dysk: %s"), {describeErrno()});
        written = false;
    }
    // The lock lasts while any descriptor of the file is open: a second one
    // keeps it until the rename, so that the finished file is never seen
    // unlocked under its scratch name.
    int lockHolder = dup(fd);
    if (close(fd) != 0 && written) {
        why = fillIn(tr("nie da się zapisać: %s"), {describeErrno()});
        written = false;
    }
    if (written && rename(temporary.c_str(), path.c_str()) != 0) {
        why = fillIn(tr("nie da się zastąpić pliku: %s"), {describeErrno()});
        written = false;
    }
    if (!written)
        unlink(temporary.c_str());
    if (lockHolder >= 0)
        close(lockHolder);
    if (!written)
        return false;
    syncFolder(folder);
    return true;
}

bool replaceFileWith(const std::string& path, const std::string& bytes, std::string& why)
{
    return replaceFile(path, [&bytes](int fd) { return writeAll(fd, bytes); }, why);
}

void removeLeftoverScratchFiles(const std::vector<std::string>& paths)
{
    time_t now = std::time(nullptr);
    for (const std::string& path : paths) {
        DIR* listing = opendir(folderOf(path).c_str());
        if (!listing)
            continue;
        std::string name = nameOf(path);
        while (const dirent* entry = readdir(listing))
            if (isScratchNameOf(entry->d_name, name))
                removeIfLeftover(dirfd(listing), entry->d_name, now);
        closedir(listing);
    }
}

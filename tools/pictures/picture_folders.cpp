/*
 * Chooses where the picture tool reads and writes. When the program runs from a `games` folder
 * that has the shipped media folder beside it, the tool uses the player's data folder and records
 * the shipped folder.
 */
#include "picture_folders.h"

#include "shell/words.h"

namespace fs = std::filesystem;

namespace {

bool isSet(const char* value)
{
    return value && *value;
}

}  // namespace

bool findPictureFolders(const fs::path& executable, const char* xdgDataHome, const char* home,
                        PictureFolders& folders, std::string& why)
{
    folders = PictureFolders();
    fs::path commands = executable.parent_path();
    fs::path shipped = commands.parent_path() / shippedMediaPlace;
    std::error_code ec;
    // Any other place, or an error while checking the folder, falls back to a `media` folder
    // relative to the working directory, with `shipped` left empty.
    if (commands.filename() != "games" || !fs::is_directory(shipped, ec)) {
        folders.media = "media";
        return true;
    }
    // The same folder the installed game's command prepares and plays in.
    fs::path data;
    // XDG_DATA_HOME is used first, then HOME's .local/share; an empty variable counts as unset,
    // and with both unset nothing is chosen.
    if (isSet(xdgDataHome))
        data = xdgDataHome;
    else if (isSet(home))
        data = fs::path(home) / ".local/share";
    else {
        why = tr("nie wiadomo, gdzie jest folder domowy gracza (zmienne HOME i XDG_DATA_HOME "
                 "są puste)");
        return false;
    }
    folders.media = data / "zor" / "media";
    folders.shipped = shipped;
    return true;
}

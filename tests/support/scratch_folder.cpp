/*
 * Makes a temporary working folder with media/ in it and switches into it. leave() switches back
 * and deletes it, and does nothing when no folder was entered.
 */
#include "support/scratch_folder.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

bool ScratchFolder::enter(const std::string& name)
{
    std::string pattern = "/tmp/zor-" + name + "-XXXXXX";
    if (!mkdtemp(&pattern[0]))
        return false;
    folder = pattern;
    fs::create_directory(folder + "/media");
    previousFolder = fs::current_path();
    fs::current_path(folder);
    return true;
}

void ScratchFolder::leave()
{
    if (folder.empty())
        return;
    std::error_code ignored;
    fs::current_path(previousFolder, ignored);
    // Write access comes back first so remove_all can delete media/ even after a test locked it.
    fs::permissions(folder + "/media", fs::perms::owner_all, ignored);
    fs::remove_all(folder, ignored);
    folder.clear();
}

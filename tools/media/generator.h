// Writes the media folder. A file is (re)written only when it is missing, or
// when the manifest shows that we wrote it and nobody has changed it since;
// anything else in the folder belongs to the player and is left alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace media {

constexpr const char* kManifestName = ".generated";

struct Options {
    std::string outDir = "media";
    // Identifies the generator build. Files recorded under another stamp are
    // made again (and rewritten only if their bytes differ).
    std::string stamp = "dev";
    // Restrict the run to these file names (empty: everything).
    std::vector<std::string> only;
    bool verbose = false;
    // The languages beside Polish whose words are drawn into a sprite sheet
    // and written into a text table of their own, and where their catalogues
    // are (po/CMakeLists.txt builds them).
    std::vector<std::string> languages;
    std::string localeFolder;
};

struct Report {
    int written = 0;    // new or refreshed files
    int upToDate = 0;   // ours, unchanged, nothing to do
    int kept = 0;       // someone else's file, or one beside it (below), left as it is
    int failed = 0;     // could not be made or written
    std::vector<std::string> keptNames;
    // Among the kept: denser files (b1@2x.jpg) left as they are because
    // their 1x file (b1.jpg) is a player's.
    std::vector<std::string> keptBesideNames;
};

// Every file name the generator can make, in the order it writes them.
// Each picture, the background and each sprite sheet come at 1x and then at
// the denser densities, named "b1@2x.jpg", "ele-en@3x.png": the same art
// two and three times as large, for larger windows.
std::vector<std::string> allOutputNames(const Options& opt);

// Makes what is missing or out of date, painting on every core; a denser
// file only while its 1x file is ours (a player's b1.jpg keeps b1@2x.jpg
// and b1@3x.jpg as they are, or absent).
Report generate(const Options& opt);

uint64_t fnv1a(const std::vector<uint8_t>& bytes);
std::string hashHex(uint64_t h);

}  // namespace media

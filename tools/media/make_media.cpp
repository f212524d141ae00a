// make_media [output-folder] [--only name,name...] [--verbose]
//            [--locale FOLDER --languages en,...]
//
// Paints, synthesises and copies every media file the game reads into
// ./media (or the given folder); for each language named, its own sprite
// sheet and text table (ele-en.png, teksty-en.txt) from its catalogue. The
// pictures, the background and the sprite sheets come at 1x and, for larger
// windows, at 2x and 3x (b1@2x.jpg, ele-en@3x.png). Run it from the
// repository root. It only touches files it wrote itself, so a player's own
// pictures survive, and leaves the 2x and 3x files of a player's picture alone.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "generator.h"

// The stamp is the hash of this very program: a rebuilt generator may paint
// differently, so its files are made again and compared.
static std::string selfStamp(const char* argv0) {
    for (const char* p : {"/proc/self/exe", argv0}) {
        std::ifstream in(p, std::ios::binary);
        if (!in) continue;
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!bytes.empty()) return media::hashHex(media::fnv1a(bytes));
    }
    return "unknown";
}

int main(int argc, char** argv) {
    media::Options opt;
    opt.stamp = selfStamp(argv[0]);
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--verbose")) {
            opt.verbose = true;
        } else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) {
            std::stringstream ss(argv[++i]);
            std::string name;
            while (std::getline(ss, name, ',')) opt.only.push_back(name);
        } else if (!std::strcmp(argv[i], "--locale") && i + 1 < argc) {
            opt.localeFolder = argv[++i];
        } else if (!std::strcmp(argv[i], "--languages") && i + 1 < argc) {
            // "en,de" or CMake's "en;de"
            std::string list = argv[++i];
            std::replace(list.begin(), list.end(), ';', ',');
            std::stringstream ss(list);
            std::string language;
            while (std::getline(ss, language, ','))
                if (!language.empty()) opt.languages.push_back(language);
        } else if (argv[i][0] == '-') {
            std::fprintf(stderr,
                         "usage: make_media [output-folder] [--only a.jpg,b.png] [--verbose]\n"
                         "                  [--locale build/locale --languages en,de]\n");
            return 2;
        } else {
            opt.outDir = argv[i];
        }
    }
    media::Report r = media::generate(opt);
    for (const std::string& n : r.keptNames)
        std::printf("make_media: keeping %s/%s (not ours, or changed by hand)\n", opt.outDir.c_str(), n.c_str());
    for (const std::string& n : r.keptBesideNames)
        std::printf("make_media: keeping %s/%s (its 1x picture is a player's)\n", opt.outDir.c_str(), n.c_str());
    std::printf("make_media: %d written, %d up to date, %d kept, %d failed\n", r.written, r.upToDate, r.kept,
                r.failed);
    return r.failed ? 1 : 0;
}

#include "generator.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "allegro_io.h"
#include "art.h"
#include "shell/language.h"

namespace fs = std::filesystem;

namespace media {

uint64_t fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string hashHex(uint64_t h) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", (unsigned long long)h);
    return buf;
}

namespace {

// The words a language's files show, read while nothing else runs: the
// language spoken is the whole program's.
struct Words {
    std::string why;  // why the language could not be spoken; "" when it was
    AtlasWords atlas;
    Bytes textTable;
};

struct Output {
    std::string name;
    std::function<Bytes(const std::string& scratch, const Words& words)> make;
    // What the file is made from besides this program: a catalogue.
    std::string madeFrom = "";
    // The language whose words it shows ("pl" for Polish), or "" for none.
    std::string language = "";
    // A denser file's 1x file, by index; -1 for a 1x file.
    int base = -1;
    // Rough painting time, so that the longest are begun first.
    float cost = 0.1f;
};

Bytes readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return {};
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool writeFileAtomically(const fs::path& p, const Bytes& bytes) {
    fs::path tmp = p;
    tmp += ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, p, ec);
    if (ec) fs::remove(tmp, ec);
    return !ec;
}

Words readWords(const std::string& language, const std::string& localeFolder) {
    Words words;
    words.why = speakLanguage(language, localeFolder);
    if (words.why.empty()) {
        words.atlas = atlasWords();
        std::string t = textTable();
        words.textTable = Bytes(t.begin(), t.end());
    }
    speakLanguage("pl", "");
    return words;
}

// The densities beside 1x: "b1.jpg" at 2 is "b1@2x.jpg".
constexpr int kDenserDensities[] = {2, 3};

std::string nameAtDensity(const std::string& name, int density) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) dot = name.size();
    return name.substr(0, dot) + "@" + std::to_string(density) + "x" + name.substr(dot);
}

// An image file at 1x and at each denser density after it.
void addImage(std::vector<Output>& list, const std::string& name, const std::string& ext, float cost,
              std::function<Image(const Words&)> paint, const std::string& language = "",
              const std::string& madeFrom = "") {
    auto at = [paint, ext](int density) {
        return [paint, ext, density](const std::string& scratch, const Words& words) {
            if (!words.why.empty()) {
                std::fprintf(stderr, "make_media: %s\n", words.why.c_str());
                return Bytes();
            }
            AtDensity painting(density);
            return encodeImage(paint(words), ext, scratch);
        };
    };
    const int base = (int)list.size();
    list.push_back({name, at(1), madeFrom, language, -1, cost});
    for (int density : kDenserDensities)
        list.push_back({nameAtDensity(name, density), at(density), madeFrom, language, base, cost * density * density});
}

Output textTableIn(const std::string& language, const std::string& localeFolder) {
    return {mediaFileIn("teksty.txt", language),
            [](const std::string&, const Words& words) {
                if (!words.why.empty()) std::fprintf(stderr, "make_media: %s\n", words.why.c_str());
                return words.textTable;
            },
            language == "pl" ? "" : cataloguePath(localeFolder, language), language};
}

std::vector<Output> outputs(const Options& opt) {
    std::vector<Output> list;
    for (char set : {'b', 'p', 'w'})
        for (int n = 1; n <= 12; n++)
            addImage(list, std::string(1, set) + std::to_string(n) + ".jpg", ".jpg", set == 'w' ? 8.0f : 1.0f,
                     [set, n](const Words&) { return paintPicture(set, n); });
    addImage(list, "t2.jpg", ".jpg", 2, [](const Words&) { return paintBackground(); });
    addImage(list, "ele.png", ".png", 6, [](const Words& words) { return paintAtlas(words.atlas); }, "pl");
    for (int size : kIconSizes)
        list.push_back({"icon-" + std::to_string(size) + ".png", [size](const std::string& s, const Words&) {
                            return encodeImage(paintIcon(size), ".png", s);
                        }});
    list.push_back({"arial.ttf", [](const std::string&, const Words&) { return readFile(systemFontRegular()); }});
    list.push_back({"arialbd.ttf", [](const std::string&, const Words&) { return readFile(systemFontBold()); }});
    list.push_back({"LICENSE-fonts.txt", [](const std::string&, const Words&) {
                        return readFile("/usr/share/doc/fonts-liberation/copyright");
                    }});
    for (int s : {1, 3, 5})
        list.push_back({"s" + std::to_string(s) + ".wav", [s](const std::string&, const Words&) { return synthSound(s); }});
    list.push_back(textTableIn("pl", ""));
    for (const std::string& language : opt.languages) {
        // The words of a language's own files are its catalogue's.
        addImage(list, mediaFileIn("ele.png", language), ".png", 6,
                 [](const Words& words) { return paintAtlas(words.atlas); }, language,
                 cataloguePath(opt.localeFolder, language));
        list.push_back(textTableIn(language, opt.localeFolder));
    }
    return list;
}

struct Entry {
    std::string hash, stamp;
};

// Manifest lines: "<content hash> <generator stamp> <file name>".
std::map<std::string, Entry> readManifest(const fs::path& p) {
    std::map<std::string, Entry> m;
    std::ifstream in(p);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ss(line);
        Entry e;
        std::string name;
        if (ss >> e.hash >> e.stamp >> name) m[name] = e;
    }
    return m;
}

void writeManifest(const fs::path& p, const std::map<std::string, Entry>& m) {
    std::ostringstream out;
    out << "# Files written by make_media. A file listed here whose content still has\n"
           "# this hash is ours and may be rewritten; delete its line to keep it as it is.\n";
    for (const auto& [name, e] : m) out << e.hash << ' ' << e.stamp << ' ' << name << '\n';
    std::string s = out.str();
    Bytes bytes(s.begin(), s.end());
    if (readFile(p) != bytes) writeFileAtomically(p, bytes);
}

}  // namespace

std::vector<std::string> allOutputNames(const Options& opt) {
    std::vector<std::string> names;
    for (const Output& o : outputs(opt)) names.push_back(o.name);
    return names;
}

namespace {

// What a run does with one output, decided before anything is painted.
enum class Plan {
    Skip,        // not asked for (--only), or a missing denser file of a player's 1x file
    UpToDate,    // ours, unchanged, made by this very generator
    Kept,        // someone else's: left as it is
    KeptBeside,  // a denser file of a player's 1x file: left as it is, whoever made it
    Make,        // to be painted
    AfterBase    // a denser file whose 1x file may turn out ours once it is made and compared
};

struct Decision {
    Plan plan = Plan::Skip;
    bool exists = false, ours = false;
    std::string current, stamp;
    bool ourFileAfterwards = false;  // ours once this run is done
    Plan planOnceOurs = Plan::Skip;  // AfterBase: the plan if the 1x file is ours
};

// Paints outputs on every core, the longest first, and hands the results
// over in any order the caller asks for.
class Workers {
public:
    Workers(const std::vector<Output>& list, const std::vector<int>& jobs, const std::vector<std::string>& scratch,
            const std::map<std::string, Words>& words, bool verbose)
        : list_(list), scratch_(scratch), words_(words), verbose_(verbose), results_(list.size()),
          done_(list.size(), false), order_(jobs) {
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return list[a].cost > list[b].cost; });
        unsigned n = std::max(1u, std::thread::hardware_concurrency());
        n = std::min<unsigned>(n, (unsigned)order_.size());
        for (unsigned i = 0; i < n; i++) threads_.emplace_back([this] { work(); });
    }
    ~Workers() {
        for (std::thread& t : threads_) t.join();
    }
    // Waits for output i and takes its bytes.
    Bytes take(int i) {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [&] { return (bool)done_[i]; });
        return std::move(results_[i]);
    }
    // Paints output i on the calling thread.
    Bytes makeHere(int i) const { return makeOne(i); }

private:
    Bytes makeOne(int i) const {
        const Output& out = list_[i];
        if (verbose_) std::printf("making %s\n", out.name.c_str());
        static const Words none;
        auto w = words_.find(out.language);
        try {
            return out.make(scratch_[i], w == words_.end() ? none : w->second);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "make_media: %s: %s\n", out.name.c_str(), e.what());
        } catch (...) {
        }
        return {};
    }
    void work() {
        for (;;) {
            size_t n = next_++;
            if (n >= order_.size()) return;
            const int i = order_[n];
            Bytes bytes = makeOne(i);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                results_[i] = std::move(bytes);
                done_[i] = true;
            }
            ready_.notify_all();
        }
    }

    const std::vector<Output>& list_;
    const std::vector<std::string>& scratch_;
    const std::map<std::string, Words>& words_;
    const bool verbose_;
    std::vector<Bytes> results_;
    std::vector<char> done_;
    std::vector<int> order_;
    std::atomic<size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::thread> threads_;
};

}  // namespace

Report generate(const Options& opt) {
    Report rep;
    fs::path dir(opt.outDir);
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path manifestPath = dir / kManifestName;
    std::map<std::string, Entry> manifest = readManifest(manifestPath);
    const std::vector<Output> list = outputs(opt);
    auto asked = [&](const Output& out) {
        return opt.only.empty() || std::find(opt.only.begin(), opt.only.end(), out.name) != opt.only.end();
    };

    // First decide, in order, what each output needs.
    std::vector<Decision> decisions(list.size());
    for (size_t i = 0; i < list.size(); i++) {
        const Output& out = list[i];
        Decision& d = decisions[i];
        // A changed catalogue makes its files again, as a rebuilt generator does.
        d.stamp = out.madeFrom.empty() ? opt.stamp : opt.stamp + "+" + hashHex(fnv1a(readFile(out.madeFrom)));
        const fs::path path = dir / out.name;
        d.exists = fs::exists(path);
        auto rec = manifest.find(out.name);
        d.current = d.exists ? hashHex(fnv1a(readFile(path))) : std::string();
        d.ours = d.exists && rec != manifest.end() && rec->second.hash == d.current;
        // Ours once this run is done, as far as can be told before painting:
        // missing (to be made), or vouched for by the manifest.
        d.ourFileAfterwards = !d.exists || d.ours;
        const bool unknown = d.exists && rec == manifest.end();  // ours only if it is exactly what we make

        if (!asked(out)) {
            d.plan = Plan::Skip;
            // Not made in this run, so not compared either: a player's.
            if (unknown) d.ourFileAfterwards = false;
            continue;
        }
        if (d.exists && d.ours && rec->second.stamp == d.stamp) {
            d.plan = Plan::UpToDate;
        } else if (d.exists && !d.ours && rec != manifest.end()) {
            // We wrote it once, but it has been edited or replaced since.
            manifest.erase(rec);
            d.plan = Plan::Kept;
            d.ourFileAfterwards = false;
        } else {
            d.plan = Plan::Make;
        }
        if (out.base >= 0 && d.plan != Plan::Kept) {
            // A denser file follows its 1x file: a player's own picture at 1x
            // would otherwise be covered by ours at 2x or 3x.
            const Decision& base = decisions[out.base];
            if (base.plan == Plan::Make && base.exists && !base.ours) {
                d.planOnceOurs = d.plan;
                d.plan = Plan::AfterBase;
            } else if (!base.ourFileAfterwards) {
                d.plan = d.exists ? Plan::KeptBeside : Plan::Skip;
            }
        }
    }

    std::vector<int> jobs;
    bool anyToPaint = false;
    std::map<std::string, Words> words;
    std::vector<std::string> scratch(list.size());
    std::vector<char> madeByWorkers(list.size(), false);
    for (size_t i = 0; i < list.size(); i++) {
        const Plan plan = decisions[i].plan;
        if (plan != Plan::Make && plan != Plan::AfterBase) continue;
        anyToPaint = true;
        if (plan == Plan::Make) jobs.push_back((int)i);
        madeByWorkers[i] = plan == Plan::Make;
        scratch[i] = (dir / (".scratch-" + list[i].name)).string();
        // The words are read here, before the workers start.
        const std::string& language = list[i].language;
        if (!language.empty() && !words.count(language)) words[language] = readWords(language, opt.localeFolder);
    }
    if (anyToPaint && !initAllegro()) {
        std::fprintf(stderr, "make_media: cannot start Allegro\n");
        rep.failed++;
        return rep;
    }

    // Then paint on every core, and write in order.
    {
        Workers workers(list, jobs, scratch, words, opt.verbose);
        for (size_t i = 0; i < list.size(); i++) {
            const Output& out = list[i];
            Decision& d = decisions[i];
            if (d.plan == Plan::AfterBase) {
                // Its 1x file has just been compared with ours (a folder from
                // before the manifest): painted here, if that was ours.
                if (decisions[out.base].ourFileAfterwards)
                    d.plan = d.planOnceOurs;
                else
                    d.plan = d.exists ? Plan::KeptBeside : Plan::Skip;
            }
            if (d.plan == Plan::UpToDate) rep.upToDate++;
            if (d.plan == Plan::Kept || d.plan == Plan::KeptBeside) {
                rep.kept++;
                (d.plan == Plan::Kept ? rep.keptNames : rep.keptBesideNames).push_back(out.name);
            }
            if (d.plan != Plan::Make) continue;

            Bytes bytes = madeByWorkers[i] ? workers.take((int)i) : workers.makeHere((int)i);
            if (bytes.empty()) {
                std::fprintf(stderr, "make_media: could not make %s\n", out.name.c_str());
                rep.failed++;
                d.ourFileAfterwards = false;
                continue;
            }
            const fs::path path = dir / out.name;
            std::string h = hashHex(fnv1a(bytes));
            if (d.exists && !d.ours) {
                // Not in the manifest: adopt it only if it is exactly what we make.
                if (h == d.current) {
                    manifest[out.name] = {h, d.stamp};
                    rep.upToDate++;
                    d.ourFileAfterwards = true;
                } else {
                    rep.kept++;
                    rep.keptNames.push_back(out.name);
                    d.ourFileAfterwards = false;
                }
                continue;
            }
            if (d.exists && h == d.current) {
                rep.upToDate++;
            } else if (writeFileAtomically(path, bytes)) {
                rep.written++;
            } else {
                std::fprintf(stderr, "make_media: cannot write %s\n", path.string().c_str());
                rep.failed++;
                continue;
            }
            manifest[out.name] = {h, d.stamp};
        }
    }
    writeManifest(manifestPath, manifest);
    return rep;
}

}  // namespace media

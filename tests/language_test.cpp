// The player's language: which one the desktop's variables choose, that
// gettext then speaks it whatever locales the machine has, and that the
// catalogues hold every word the code marks.
#include "shell/language.h"
#include "shell/words.h"
#include "support/command_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Folder of catalogues built with the program; `catalogueThere` and the `speakLanguage` calls
// below read it, so these tests need a finished build.
const std::string localeFolder = std::string(ZOR_BUILD_DIR) + "/locale";

// One row of the choice table: the test's name, the variables as `chooseLanguage` receives them,
// and the language it must return. By the rows' names, the four fields are LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG, in the order of `names` below.
struct ChoiceCase {
    const char* name;
    LanguageWish wish;
    const char* chosen;
};

// Lets gtest print a failing row by its name rather than by its bytes.
std::ostream& operator<<(std::ostream& out, const ChoiceCase& c)
{
    return out << c.name;
}

// The machine's catalogues in these cases: English, and German to show
// that a third language is a catalogue away.
bool hasCatalogue(const std::string& language)
{
    // Polish is not listed, yet rows such as "LangPolish" still expect "pl": Polish is the words
    // of the code itself and needs no catalogue.
    return language == "en" || language == "de";
}
bool hasEnglishOnly(const std::string& language)
{
    return language == "en";
}

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Worked rows: "fr:pl:en" skips fr, which has no catalogue, and takes pl before en. A French LANG
// with no catalogue gives "en", not "pl". LC_ALL=C hides an English LANG and gives "pl".
const ChoiceCase choiceCases[] = {
    {"NothingSet", {"", "", "", ""}, "pl"},
    {"LangC", {"", "", "", "C"}, "pl"},
    {"LangPosix", {"", "", "", "POSIX"}, "pl"},
    {"LangCUtf8", {"", "", "", "C.UTF-8"}, "pl"},
    {"LangPolish", {"", "", "", "pl_PL.UTF-8"}, "pl"},
    {"LangEnglish", {"", "", "", "en_US.UTF-8"}, "en"},
    {"LangBritish", {"", "", "", "en_GB.UTF-8@euro"}, "en"},
    {"LangGermanWithItsCatalogue", {"", "", "", "de_DE.UTF-8"}, "de"},
    {"LangFrenchWithoutACatalogue", {"", "", "", "fr_FR.UTF-8"}, "en"},
    {"LanguageOverridesLang", {"pl", "", "", "en_US.UTF-8"}, "pl"},
    {"LanguageEnglishOverPolishLang", {"en", "", "", "pl_PL.UTF-8"}, "en"},
    {"LanguageChoosesWithoutAnyLocale", {"en", "", "", ""}, "en"},
    {"LanguageListSkipsWhatHasNoCatalogue", {"fr:pl:en", "", "", "en_US.UTF-8"}, "pl"},
    {"LanguageListOfForeignOnesGivesEnglish", {"fr:it", "", "", "pl_PL.UTF-8"}, "en"},
    {"LanguageOfCOnlyLeavesItToTheLocale", {"C", "", "", "en_US.UTF-8"}, "en"},
    {"LcAllOverLcMessagesAndLang", {"", "pl_PL.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, "pl"},
    {"LcMessagesOverLang", {"", "", "en_US.UTF-8", "pl_PL.UTF-8"}, "en"},
    {"LcAllC", {"", "C", "", "en_US.UTF-8"}, "pl"},
};

TEST_P(LanguageChoice, FollowsTheDesktopsVariablesAsGettextReadsThem)
{
    EXPECT_EQ(chooseLanguage(GetParam().wish, hasCatalogue), GetParam().chosen);
}

// Names each instance after its row, so every name must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageChoice, ::testing::ValuesIn(choiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageChoice, AForeignLanguageWithoutItsCatalogueGetsEnglish)
{
    // The German wishes again, but only English has a catalogue, so both fall to "en".
    EXPECT_EQ(chooseLanguage({"", "", "", "de_DE.UTF-8"}, hasEnglishOnly), "en");
    EXPECT_EQ(chooseLanguage({"de", "", "", ""}, hasEnglishOnly), "en");
}

// Restores the variables and Polish after each test.
class SpokenLanguage : public ::testing::Test {
protected:
    // Records for each variable whether it was set, so one set to an empty value comes back set,
    // and then clears it. Each test therefore starts with none of the four set.
    void SetUp() override
    {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved.push_back({name, value != nullptr, value ? value : ""});
            unsetenv(name);
        }
    }
    // Puts back every variable, then returns to Polish with no folder, since Polish needs no
    // catalogue. Without this, later tests would see English words.
    void TearDown() override
    {
        for (const Saved& s : saved) {
            if (s.set)
                setenv(s.name, s.value.c_str(), 1);
            else
                unsetenv(s.name);
        }
        speakLanguage("pl", "");
    }

    struct Saved {
        const char* name;
        bool set;
        std::string value;
    };
    // The same four variables, in the order of a row's wish.
    const char* const names[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<Saved> saved;
};

// A language counts as present only if its compiled catalogue in the build can be opened.
bool catalogueThere(const std::string& language)
{
    return std::ifstream(cataloguePath(localeFolder, language)).good();
}

// This machine generates no English locale (the build machine has only C
// and C.UTF-8): the C library alone would show the Polish words here.
TEST_F(SpokenLanguage, AnEnglishDesktopGetsEnglishWhereItsLocaleIsNotGenerated)
{
    // SetUp cleared the other three variables, so LANG alone decides here.
    setenv("LANG", "en_US.UTF-8", 1);
    std::string language = chooseLanguage(readLanguageWish(), catalogueThere);
    ASSERT_EQ(language, "en");
    // An empty result means success; otherwise it holds the reason for refusing.
    EXPECT_EQ(speakLanguage(language, localeFolder), "");
    EXPECT_EQ(spokenLanguage(), "en");
    EXPECT_STREQ(tr("Obrazki"), "Pictures");
    EXPECT_STREQ(tr("TEN OBRAZEK JUŻ UŁOŻONY - WYBIERZ INNY"), "THIS PICTURE IS DONE ALREADY - PICK ANOTHER");
    // The language goes before the extension, so `ele.png` becomes `ele-en.png`.
    EXPECT_EQ(inSpokenLanguage("media/ele.png"), "media/ele-en.png");

    // And back: Polish needs no catalogue.
    EXPECT_EQ(speakLanguage("pl", ""), "");
    EXPECT_STREQ(tr("Obrazki"), "Obrazki");
    EXPECT_EQ(inSpokenLanguage("media/ele.png"), "media/ele.png");
}

TEST_F(SpokenLanguage, APolishDesktopAndNoneInParticularGetPolish)
{
    // Besides a Polish LANG, both "C" and a LANG set but empty must also give Polish.
    for (const char* lang : {"pl_PL.UTF-8", "C", ""}) {
        SCOPED_TRACE(lang);
        setenv("LANG", lang, 1);
        std::string language = chooseLanguage(readLanguageWish(), catalogueThere);
        EXPECT_EQ(language, "pl");
        EXPECT_EQ(speakLanguage(language, localeFolder), "");
        EXPECT_STREQ(tr("Obrazki"), "Obrazki");
    }
}

TEST_F(SpokenLanguage, AMissingCatalogueIsRefusedAndPolishSpoken)
{
    std::string why = speakLanguage("en", "/nonexistent/locale");
    // The reason names the full catalogue path, `<folder>/<language>/LC_MESSAGES/zor.mo`.
    EXPECT_NE(why.find("/nonexistent/locale/en/LC_MESSAGES/zor.mo"), std::string::npos) << why;
    EXPECT_EQ(spokenLanguage(), "pl");
    EXPECT_STREQ(tr("Obrazki"), "Obrazki");

    // A file that is no catalogue is refused too.
    fs::path scratch = fs::temp_directory_path() / ("zor-locale-" + std::to_string(getpid()));
    fs::create_directories(scratch / "en" / "LC_MESSAGES");
    std::ofstream(scratch / "en" / "LC_MESSAGES" / "zor.mo") << "not a catalogue";
    // The file exists but holds text, not a compiled catalogue, so it must fail to load.
    why = speakLanguage("en", scratch.string());
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(spokenLanguage(), "pl");
    EXPECT_STREQ(tr("Obrazki"), "Obrazki");
    fs::remove_all(scratch);
}

TEST_F(SpokenLanguage, AMediaFileNotYetMadeInTheLanguageFallsBackToThePolishOne)
{
    ASSERT_EQ(speakLanguage("en", localeFolder), "");
    fs::path scratch = fs::temp_directory_path() / ("zor-media-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    std::ofstream(scratch / "teksty.txt") << "x\n";
    // Only the Polish file exists, so that file is returned.
    EXPECT_EQ(inSpokenLanguage((scratch / "teksty.txt").string()), (scratch / "teksty.txt").string());
    std::ofstream(scratch / "teksty-en.txt") << "x\n";
    // Once `teksty-en.txt` exists, it is preferred.
    EXPECT_EQ(inSpokenLanguage((scratch / "teksty.txt").string()), (scratch / "teksty-en.txt").string());
    // Neither there: the language's own name, for the message that says so.
    EXPECT_EQ(inSpokenLanguage((scratch / "b.jpg").string()), (scratch / "b-en.jpg").string());
    fs::remove_all(scratch);
}

struct FillCase {
    const char* pattern;
    std::initializer_list<std::string> values;
    const char* filled;
};

TEST(FillIn, PutsEachValueInItsPlaceAndReadsNothingElse)
{
    // Each row is a pattern, its values and the text expected. `%%` gives one `%`. Marks beyond
    // the values, marks other than `%s`, and a `%` at the end are left as written.
    const FillCase cases[] = {
        {"plik %s", {"a.txt"}, "plik a.txt"},
        {"%s (%s)", {"a", "b"}, "a (b)"},
        {"100%% %s", {"x"}, "100% x"},
        {"%s i %s", {"a"}, "a i %s"},         // a value short: the mark stays
        {"%d %n %x %s", {"v"}, "%d %n %x v"}, // nothing but %s is read
        {"kończy się %", {}, "kończy się %"},
    };
    for (const FillCase& c : cases)
        EXPECT_EQ(fillIn(c.pattern, c.values), c.filled) << c.pattern;
}

// ---- the catalogues ---------------------------------------------------------------

// The command's output, or "FAILED: ..." with it where it did not succeed.
std::string run(const std::string& command)
{
    CommandResult result = runCommand(command);
    // The "FAILED" prefix lets callers spot a nonzero status with `rfind("FAILED", 0)`.
    return result.status == 0 ? result.output : "FAILED: " + command + "\n" + result.output;
}

std::vector<std::string> languages()
{
    std::vector<std::string> list;
    // Blank lines and lines starting with '#' are skipped. Any other line is taken whole as a
    // language code.
    std::ifstream in(std::string(ZOR_SOURCE_DIR) + "/po/LINGUAS");
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            list.push_back(line);
    return list;
}

// The msgids of a PO file, one per line, as msgattrib writes them.
std::set<std::string> messagesOf(const std::string& po, const std::string& options = "")
{
    // `--no-wrap` keeps each msgid on one line, so whole ids compare as strings. The header's
    // empty msgid is dropped. If the command fails, its "FAILED" text holds no msgid line, so the
    // set comes back empty.
    std::string out = run("msgattrib --no-wrap --no-location " + options + " " + po + " 2>&1");
    std::set<std::string> ids;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("msgid \"", 0) == 0 && line != "msgid \"\"")
            ids.insert(line);
    return ids;
}

TEST(Catalogues, EveryMarkedTextOfTheCodeIsInTheTemplate)
{
    // The template made afresh from the sources.
    std::string fresh = testing::TempDir() + "zor-fresh.pot";
    // Writes a new template from the sources to a scratch path and leaves `po/zor.pot` as it is.
    std::string out = run("bash " ZOR_SOURCE_DIR "/tools/translations --template " + fresh + " 2>&1");
    ASSERT_EQ(out.rfind("FAILED", 0), std::string::npos) << out;
    std::set<std::string> marked = messagesOf(fresh);
    std::set<std::string> kept = messagesOf(std::string(ZOR_SOURCE_DIR) + "/po/zor.pot");
    // Guards against an empty set passing the loop below with no checks.
    EXPECT_GT(marked.size(), 40u);
    for (const std::string& id : marked)
        EXPECT_TRUE(kept.count(id)) << "not in po/zor.pot (run tools/translations): " << id;
    std::remove(fresh.c_str());
}

TEST(Catalogues, EachLanguageTranslatesEveryTextAndPassesGettextsChecks)
{
    std::set<std::string> all = messagesOf(std::string(ZOR_SOURCE_DIR) + "/po/zor.pot");
    ASSERT_FALSE(languages().empty());
    for (const std::string& language : languages()) {
        SCOPED_TRACE(language);
        std::string po = std::string(ZOR_SOURCE_DIR) + "/po/" + language + ".po";
        // Errors go into the output too, so an empty string means success with no warnings.
        std::string check = run("msgfmt --check --output-file=/dev/null " + po + " 2>&1");
        EXPECT_EQ(check, "") << check;
        // An id that is fuzzy or has no translation is left out of this set, so the loop reports
        // it.
        std::set<std::string> translated = messagesOf(po, "--translated --no-fuzzy");
        for (const std::string& id : all)
            EXPECT_TRUE(translated.count(id)) << "untranslated or fuzzy: " << id;
        // Fuzzy entries fail even when the template no longer holds their id.
        EXPECT_TRUE(messagesOf(po, "--only-fuzzy").empty());
    }
}

// A translation that drops or adds a conversion would show the wrong number,
// or read a value that is not there: gettext's own check refuses it.
TEST(Catalogues, ACatalogueThatChangesAConversionIsRefused)
{
    std::string po = testing::TempDir() + "zor-bad.po";
    // The `c-format` flag makes `msgfmt --check` compare the conversions, and here `%d` has become
    // `%s`.
    std::ofstream(po) << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                         "#, c-format\nmsgid \"ruchy: %d\"\nmsgstr \"moves: %s\"\n";
    std::string check = run("msgfmt --check --output-file=/dev/null " + po + " 2>&1");
    // The output must start with "FAILED", that is, msgfmt must have ended with a nonzero status.
    EXPECT_EQ(check.rfind("FAILED", 0), 0u) << check;
    std::remove(po.c_str());
}

}  // namespace

// The file readers' refusals and zor-pictures' words in English, from the
// catalogue the build makes (build/locale), and the same producers still in
// Polish.
#include "files/image_files.h"
#include "files/records_file.h"
#include "files/safe_files.h"
#include "files/save_file.h"
#include "shell/language.h"
#include "support/command_output.h"
#include "support/file_bytes.h"
#include "support/pictures_large_photos.h"
#include "support/scratch_folder.h"

#ifdef ZOR_PICTURES
#include "photo_conversion.h"
#include "pictures_command.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A scratch working folder, and Polish spoken again, however the test ends.
struct ScratchInPolishAfter {
    ScratchFolder folder;
    ~ScratchInPolishAfter()
    {
        speakLanguage("pl", "");
        folder.leave();
    }
};

std::string loadMissingSave()
{
    testing::internal::CaptureStderr();
    loadProgress();
    return testing::internal::GetCapturedStderr();
}

// The background cut in half: libjpeg meets the end of the file mid-scan.
std::string decodeCutShortImage()
{
    std::string bytes = readFile(ZOR_SOURCE_DIR "/media/t2.jpg");
    if (bytes.size() < 1000)
        return "no media/t2.jpg to cut: build the media first";
    DecodedImage image;
    std::string why;
    decodeImage(bytes.substr(0, bytes.size() / 2), ImageKind::jpeg, backgroundBounds, image, why);
    return why;
}

std::string decodeImageOfWrongSize()
{
    std::string bytes = readFile(ZOR_SOURCE_DIR "/media/t2.jpg");
    DecodedImage image;
    std::string why;
    decodeImage(bytes, ImageKind::jpeg, exactSize(600, 450), image, why);
    return why;
}

// A save of the example's shape with the move counter (the 14th number)
// out of range: the message names the number as the save's rule does.
std::string parseSaveWithNegativeMoveCounter()
{
    SavedGame game;
    std::string text = formatSavedGame(game);
    std::istringstream numbers(text);
    std::string out, word;
    for (int n = 1; numbers >> word; ++n) {
        if (n >= 2 && n <= 7)
            word = std::to_string(n - 1);   // pictures 1..6, all different
        if (n == 14)
            word = "-7";
        out += word + ' ';
    }
    std::string why;
    parseSavedGame(out, game, why);
    return why;
}

// Damaged through and through: not one level's line can be taken.
std::string readDamagedRecords()
{
    writeFile(recordsFilePath, "88 2 3 12Ö 0 3 -1 -1 0 \n");
    bool writable = true;
    testing::internal::CaptureStderr();
    readRecords(writable);
    return testing::internal::GetCapturedStderr();
}

#ifdef ZOR_PICTURES
std::string misusePicturesCommand()
{
    PictureFolders folders{"media", {}};
    std::ostringstream out, err;
    runPicturesCommand({"x"}, folders, out, err);
    return err.str();
}

std::string convertNonPhoto()
{
    writeFile("not-a-photo.jpg", "no photo at all, only these words");
    std::string jpeg, why;
    convertPhoto("not-a-photo.jpg", jpeg, why);
    return why;
}

// Refused by its header: wider than any photo taken.
std::string convertTooLargePhoto()
{
    writePngRows("panorama.png", 20001, 300, [](size_t, unsigned char* rgb) { std::fill_n(rgb, 20001 * 3, 128); });
    std::string jpeg, why;
    convertPhoto("panorama.png", jpeg, why);
    return why;
}

// The installed command run as a player runs it: the language comes from
// the environment alone, English for an English desktop, Polish for none.
std::string runPicturesHelp()
{
    std::string environment = spokenLanguage() == "en" ? "LANG=en_US.UTF-8" : "";
    std::string command = "env -i " + environment + " " ZOR_PICTURES " --help 2>&1";
    CommandResult result = runCommand(command);
    return result.status == 0 ? result.output : result.output + "[exit status not 0]";
}
#endif

bool hasPolishLetters(const std::string& text)
{
    for (const char* letter : {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż", "Ł", "Ś", "Ż"})
        if (text.find(letter) != std::string::npos)
            return true;
    return false;
}

}  // namespace

TEST(MessagesInEnglish, FileRefusalsAndPicturesCommandSpeakTheLanguageSpoken)
{
    struct Case {
        const char* name;
        std::function<std::string()> produce;
        std::string polish;    // found in what is produced with Polish spoken
        std::string english;   // the same, with English spoken
    };
    const std::vector<Case> cases = {
        {"missing save", loadMissingSave,
         "zor: nie da się wczytać zapisanej gry z media/data.txt (brak pliku); zaczynam nową grę\n",
         "zor: cannot load the saved game from media/data.txt (no such file); starting a new game\n"},
        {"cut-short image", decodeCutShortImage, "plik jest ucięty", "the file is cut short"},
        {"image of the wrong size", decodeImageOfWrongSize,
         "ma 1024 × 710 pikseli zamiast 600 × 450", "it has 1024 × 710 pixels instead of 600 × 450"},
        {"save field out of range", parseSaveWithNegativeMoveCounter,
         "licznik ruchów = -7, a powinno być co najmniej 0",
         "move counter = -7, but it should be at least 0"},
        {"damaged records", readDamagedRecords,
         "zor: rekordów z media/rekordy.txt nie da się odczytać (\xe2\x80\x9e" "12Ö\xe2\x80\x9d w "
         "miejscu liczby 4 nie jest liczbą całkowitą); odłożone jako media/rekordy.txt.uszkodzony, "
         "rekordy zaczynają się od nowa\n",
         "zor: the records in media/rekordy.txt cannot be read (\xe2\x80\x9c" "12Ö\xe2\x80\x9d in the "
         "place of number 4 is not a whole number); set aside as media/rekordy.txt.uszkodzony, the "
         "records start afresh\n"},
#ifdef ZOR_PICTURES
        {"zor-pictures misused", misusePicturesCommand,
         "zor-pictures: nie ma zestawu „x”\nUżycie:\n  zor-pictures ZESTAW ZDJĘCIE...",
         "zor-pictures: there is no set “x”\nUsage:\n  zor-pictures SET PHOTO..."},
        {"zor-pictures given no photo", convertNonPhoto, "to nie jest obraz w znanym formacie",
         "this is not an image in a known format"},
        {"zor-pictures given a photo too large", convertTooLargePhoto,
         "za duże: 20001 × 300 pikseli, a może mieć najwyżej 20000 pikseli z boku i 200 megapikseli",
         "too large: 20001 × 300 pixels, at most 20000 pixels a side and 200 megapixels"},
        {"zor-pictures --help", runPicturesHelp,
         "Użycie:\n  zor-pictures ZESTAW ZDJĘCIE...   twoje zdjęcia",
         "Usage:\n  zor-pictures SET PHOTO...        your photos (1 to 12) in place of the set's "
         "pictures:\n"},
#endif
    };
    ScratchInPolishAfter scratch;
    ASSERT_TRUE(scratch.folder.enter("english"));
    for (const Case& c : cases) {
        for (const char* language : {"pl", "en"}) {
            ASSERT_EQ(speakLanguage(language, ZOR_BUILD_DIR "/locale"), "");
            std::remove(recordsFilePath);
            std::remove(setAsideRecordsPath);
            std::string produced = c.produce();
            bool english = std::string(language) == "en";
            const std::string& expected = english ? c.english : c.polish;
            EXPECT_NE(produced.find(expected), std::string::npos)
                << c.name << " in " << language << ":\n" << produced;
            if (english) {
                EXPECT_FALSE(hasPolishLetters(produced)) << c.name << ":\n" << produced;
            }
        }
    }
}

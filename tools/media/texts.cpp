// The words of the interface, one line per entry of the game's text table,
// in the language spoken (shell/language.h): Polish, or a catalogue's.
#include "art.h"
#include "shell/words.h"

namespace media {

std::string textTable() {
    // The widths are where each line must fit, at the size the game draws it.
    static const char* const lines[25] = {
        "",  // 0: not shown
        // TRANSLATORS: the first level's name: its tab (108 pixels) and the final screen.
        markWords("Obrazki"),
        // TRANSLATORS: the second level's name: its tab (108 pixels) and the final screen.
        markWords("Krajobrazy"),
        // TRANSLATORS: the third level's name: its tab (108 pixels) and the final screen.
        markWords("Fraktale"),
        // TRANSLATORS: the start menu's entry (180 pixels).
        markWords("Kontynuuj grę"),
        // TRANSLATORS: the start menu's entry and the button after the game (112 pixels).
        markWords("Nowa gra"),
        // TRANSLATORS: the label beside the move counter, capitals (78 pixels).
        markWords("RUCHY"),
        // TRANSLATORS: the exit button, small bold capitals (100 pixels).
        markWords("WYJŚCIE"),
        "",  // 8: not shown
        // TRANSLATORS: the start menu's heading when no game is saved.
        markWords("Zacznij nową grę"),
        // TRANSLATORS: the start menu's heading when a game is saved.
        markWords("Wróć do zapisanej gry lub zacznij od nowa"),
        "",  // 11: not shown
        // TRANSLATORS: the final screen's heading (620 pixels, large).
        markWords("Gratulacje! Wszystkie obrazki ułożone"),
        // TRANSLATORS: the final screen's column: %d is the level's number 1 to 3 (95 pixels).
        markWords("Poziom %d"),
        // TRANSLATORS: the final screen's column: %d is the level's moves (150 pixels).
        markWords("ruchy: %d"),
        "",  // 15: not shown
        // TRANSLATORS: the title screen's heading.
        markWords("Kostki z obrazkami"),
        // TRANSLATORS: the title screen's rules, four lines (1000 pixels each).
        markWords("Na planszy stoi dwanaście kostek, a na każdej jest sześć kawałków obrazków."),
        markWords("Naciśnij kostkę i przeciągnij myszą w bok, w górę lub w dół, by ją przetoczyć."),
        markWords("Obrazek jest ułożony, gdy wszystkie dwanaście kawałków stoi prosto na miejscu."),
        markWords("Ułóż sześć obrazków, a przejdziesz do następnego poziomu."),
        markWords("Trzy poziomy: kolorowe obrazki, krajobrazy i fraktale."),
        markWords("Kliknij, aby zacząć. Klawisz Esc zapisuje grę i kończy zabawę."),
        "",  // 23: not shown
        "",  // 24: not shown
    };
    std::string out;
    for (const char* l : lines) {
        out += tr(l);
        out += '\n';
    }
    return out;
}

}  // namespace media

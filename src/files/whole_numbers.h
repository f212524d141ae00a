// The game's own text files (the save, the records) are whole numbers
// between white space: how they are read, word by word.
#pragma once

#include <string>

// The next word of `text` from `at` on, and `at` moved past it. Only its
// first 20 characters are kept: a word is a number, or named in a message.
// False at the end of the text.
bool takeWord(const std::string& text, size_t& at, std::string& word);

// One whole number as the files hold it: an optional sign and decimal
// digits, within 32 bits, nothing else.
bool parseWholeNumber(const std::string& word, int& value);

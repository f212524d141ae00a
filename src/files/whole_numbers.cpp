/*
 * Splits text into words between white space and reads each as a signed decimal whole number: a
 * reader calls takeWord repeatedly with one shared position, then parseWholeNumber on each word.
 */
#include "files/whole_numbers.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

bool takeWord(const std::string& text, size_t& at, std::string& word)
{
    static const char* const space = " \t\n\r\v\f";
    at = text.find_first_not_of(space, at);
    if (at == std::string::npos)
        return false;
    size_t end = std::min(text.find_first_of(space, at), text.size());
    word = text.substr(at, std::min<size_t>(end - at, 20));
    at = end;
    return true;
}

bool parseWholeNumber(const std::string& word, int& value)
{
    // At most twelve characters, so strtoll cannot overflow long long before the int range check.
    if (word.empty() || word.size() > 12)
        return false;
    size_t at = word[0] == '-' || word[0] == '+' ? 1 : 0;
    if (at == word.size())
        return false;
    for (size_t k = at; k < word.size(); ++k)
        if (word[k] < '0' || word[k] > '9')
            return false;
    long long parsed = std::strtoll(word.c_str(), nullptr, 10);
    if (parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

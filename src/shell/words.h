// The words a player reads, in the spoken language (shell/language.h).
// Written in Polish, the game's own language; a catalogue gives the rest.
#pragma once

#include <initializer_list>
#include <string>

// The translation of a Polish text marked for the catalogue.
const char* tr(const char* polish);

// Marks a text for the catalogue where it is written, to be translated
// where it is used (the table of a screen, say).
constexpr const char* markWords(const char* polish)
{
    return polish;
}

// Tells the player on standard error, as the game does every fault it plays
// on through: "zor: " and the words, one line.
void sayOnStandardError(const std::string& words);

// `pattern` with each "%s" replaced by the next of `values`, in order, and
// "%%" by "%". Nothing else in it is read, so a catalogue cannot make it
// read what is not there: a missing value leaves the "%s" as it stands.
std::string fillIn(const char* pattern, std::initializer_list<std::string> values);

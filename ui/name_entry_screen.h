// Security name entry: the user names a security by clicking the characters of
// a letter bar (the program has no keyboard input). Serves the lead value of a
// share fund (at most 8 characters) and the reference values (at most 4).
#pragma once

#include <cstdint>
#include <string>

#include "ui/screen.h"

// What the caller hands over and reads back.
struct NameEntry {
    std::string entered_name;  // the name being built; set before the screen opens (usually empty)
    uint8_t max_length = 8;    // 8 for the lead value, 4 for a reference value
};
NameEntry& name_entry();

// Where "Namen löschen" and "OK" take clicks: a pixel around each button.
constexpr Rect name_entry_clear_rect{19, 359, 151, 386};
constexpr Rect name_entry_ok_rect{489, 359, 621, 386};

// Name-entry texts, by entry number.
constexpr int name_heading = 1;        // "Hier kann ein Name für das Wertpapier eingegeben werden:"
constexpr int name_how_to = 2;         // click the characters on the letter bar
constexpr int name_length_before = 3;  // "... höchstens aus ", then the maximum length
constexpr int name_length_after = 4;   // "  Zeichen bestehen."
constexpr int name_abbreviate = 5;     // "Verwenden Sie notfalls eine Abkürzung."
constexpr int name_first_letter = 6;   // the first character must be a letter
constexpr int name_clear_button = 7;   // "Namen löschen"
constexpr int name_ok_button = 8;      // "OK"
constexpr int name_too_short = 9;      // "Bitte mindestens 2 Zeichen eingeben !"

constexpr int min_name_length = 2;

// The character that a click at (x, y) on the letter bar picks, or '\0' for
// none. Digits and "_" are refused while the name is still empty, so that a
// name always begins with a letter.
char name_char_at(int x, int y, bool name_empty);

// The whole screen: returns when "OK" is clicked with a name of at least two
// characters; the name is then in name_entry().entered_name.
void enter_name();

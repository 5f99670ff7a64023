#pragma once

#include <QString>

// The two ways the program reads a colour out of a base code, side by side so
// they are changed together. They agree on every eight-character code; on codes
// of other lengths they differ by design:
//   - registration ("Data Setting") reads characters 5 and 6 counted from the
//     start, as a number that must lie in 0 to 15;
//   - display (slot labels, mosaic, recipe grid) reads the two characters before
//     the last two, leniently, so a hand-edited code still gets a colour.
namespace Module1 {

// Registration: characters 5 and 6 of the code, counted as characters (not
// UTF-16 units): one character for a five-character code, empty for a shorter one.
QString registerColourField(const QString& code);

// Registration: true, with the value, when the text is numeric: blanks around it
// set aside, an optional sign, ASCII digits with at most one decimal point, at
// least one digit.
bool numericValue(const QString& text, double* value);

// Registration: true when characters 5 and 6 are a number from 0 up to (not
// including) 16, the palette's size.
bool hasRegisterColour(const QString& code);

// Display: the colour index a code names: the two characters before its last
// two, read leniently as a number (leading blanks, a sign, digits, a decimal
// point; anything else ends the number, and text without one gives 0).
int ColorIndexOf(const QString& code);

// Display: the colour index a slot holding this code stores: ColorIndexOf, or 0
// (black) when that lies outside the palette, so every stored index names a colour.
int slotColourOf(const QString& code);

}  // namespace Module1

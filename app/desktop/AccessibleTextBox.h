#pragma once

namespace Desktop {

// Makes every text box (QLineEdit) answer a screen reader through the program's own
// accessible interface instead of Qt's. Qt 6.4's tells a reader that each
// character's text attributes run from that character to itself, an empty run;
// Orca joins the runs it is given and speaks the line only as far as they reach,
// which is one character short of its end ("緑茶若葉1003" heard as "緑茶若葉100",
// a one-character text not at all). The program's own says that one run covers
// the whole text, and answers everything else as Qt's does.
void installAccessibleTextBoxes();

}  // namespace Desktop

#pragma once

class QApplication;

// The adapter between the program and the desktop it runs on, one job a file in
// this folder, all in namespace Desktop: message boxes (MessageBox.h), running
// the screens' handlers and ending the program (Handlers.h), fonts (Fonts.h), the
// pictures compiled in (Images.h), painting controls (Paint.h), the file dialog
// (FileDialog.h) and one running copy a program folder (SingleCopy.h). What the
// screens ask of it goes through a Shell (app/Shell.h), which tests answer.
namespace Desktop {

// Sets a running QApplication up for the program: its name, the font substitutes,
// the window icon and the text boxes' accessible interface (AccessibleTextBox.h).
void install(QApplication& app);

// Brings the window in use to the front: the screen shown, and over it a message
// box that stands open (another start of the program asks for this).
void bringToFront();

}  // namespace Desktop

#pragma once

#include "app/desktop/FileDialog.h"
#include "app/desktop/MessageBox.h"
#include "app/print/Printer.h"

#include <QString>

#include <functional>

class QWidget;

// What the screens ask of the desktop they run on: message boxes, the file dialog,
// the printer and the end of the program. Start-up makes one and hands it to the
// screens; a test makes its own and answers through it, so nothing one test sets
// reaches another. Made, it is the real desktop: Qt's boxes and dialog, the
// default printer, and an end that leaves the event loop.
class Shell {
  public:
    Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // A modal message box over the parent (the visible screen, or none where no
    // screen is visible); the button pressed. Without a title, the application's.
    Desktop::Answer messageBox(QWidget* parent, const QString& text, Desktop::BoxStyle style = {},
                               const QString& title = QString());
    // Asks for a file to write; empty when the user cancels.
    QString saveFileName(const Desktop::FileDialogRequest& request);
    // The document on the default printer.
    Printer::Result print(const Printer::Document& document);
    // Ends the program at once. Callers return right after it: nothing of theirs runs on.
    void endProgram();
    // Runs an event handler named for the user; an unexpected failure inside it is
    // reported in a message box over the parent and ends the program. False when
    // the handler failed.
    bool runHandler(QWidget* parent, const QString& name, const std::function<void()>& handler);

    // What stands in for the desktop, each returning the one it replaces: the tests'
    // answers to boxes and dialogs, their printer, their record of the end.
    using MessageBoxHandler = std::function<Desktop::Answer(const Desktop::MessageBoxRequest&)>;
    MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);
    using FileDialogHandler = std::function<QString(const Desktop::FileDialogRequest&)>;
    FileDialogHandler setFileDialogHandler(FileDialogHandler handler);
    using PrinterHandler = std::function<Printer::Result(const Printer::Document&)>;
    PrinterHandler setPrinterHandler(PrinterHandler handler);
    using EndHandler = std::function<void()>;
    EndHandler setEndHandler(EndHandler handler);

  private:
    MessageBoxHandler messageBox_;
    FileDialogHandler fileDialog_;
    PrinterHandler printer_;
    EndHandler end_;
};

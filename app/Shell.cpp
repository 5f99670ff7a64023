/*
 * Passes each request of the screens to one of four replaceable functions, which the constructor
 * points at the real desktop. A request whose function is empty gets a fixed answer instead: the
 * box's closed answer, no file name, no printer, or no end. runHandler combines two of them, the
 * box and the end, when a handler fails.
 */
#include "app/Shell.h"

#include "app/AppTexts.h"
#include "app/desktop/Handlers.h"

#include <utility>

Shell::Shell()
    : messageBox_(Desktop::showMessageBox),
      fileDialog_(Desktop::showSaveDialog),
      printer_(Printer::printOnDefaultPrinter),
      end_(Desktop::quitProgram) {}

Desktop::Answer Shell::messageBox(QWidget* parent, const QString& text, Desktop::BoxStyle style,
                                  const QString& title) {
    const Desktop::MessageBoxRequest request{text, style,
                                             title.isEmpty() ? Desktop::applicationTitle() : title, parent};
    if (!messageBox_) {
        // No one to ask: behave like a user who closes the box, which never confirms anything.
        qWarning("Unanswered message box: %s", qUtf8Printable(text));
        return request.closedAnswer();
    }
    return messageBox_(request);
}

QString Shell::saveFileName(const Desktop::FileDialogRequest& request) {
    // With no function set, the empty name reads as a cancelled dialog.
    return fileDialog_ ? fileDialog_(request) : QString();
}

Printer::Result Shell::print(const Printer::Document& document) {
    return printer_ ? printer_(document) : Printer::Result{Printer::Outcome::NoPrinter, QString()};
}

void Shell::endProgram() {
    if (end_) {
        end_();
    }
}

bool Shell::runHandler(QWidget* parent, const QString& name, const std::function<void()>& handler) {
    const std::optional<QString> failure = Desktop::failureOf(handler);
    if (!failure) {
        return true;
    }
    // Shown before the end, while the program still runs; with no box function the text is only
    // logged and the program still ends.
    messageBox(parent, AppTexts::unexpectedFailure(name, *failure), {.icon = Desktop::Icon::Critical});
    endProgram();
    return false;
}

Shell::MessageBoxHandler Shell::setMessageBoxHandler(MessageBoxHandler handler) {
    // The old function is moved out, so passing the result back restores it.
    return std::exchange(messageBox_, std::move(handler));
}

Shell::FileDialogHandler Shell::setFileDialogHandler(FileDialogHandler handler) {
    return std::exchange(fileDialog_, std::move(handler));
}

Shell::PrinterHandler Shell::setPrinterHandler(PrinterHandler handler) {
    return std::exchange(printer_, std::move(handler));
}

Shell::EndHandler Shell::setEndHandler(EndHandler handler) {
    return std::exchange(end_, std::move(handler));
}

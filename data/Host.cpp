/*
 * Holds the process-wide message box handler and program folder through which the data layer
 * reaches its host. Both can be replaced at run time, and both have a fallback: a closed box's
 * answer without a handler, the application's own folder without a set one.
 */
#include "data/Host.h"

#include <QCoreApplication>

namespace Host {
namespace {

MessageBoxHandler& handler() {
    static MessageBoxHandler current;
    return current;
}

QString& folder() {
    static QString current;
    return current;
}

}  // namespace

QString applicationTitle() {
    return QStringLiteral("Blend Composer");
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler next) {
    // The old handler is moved out to the caller, who can install it again later.
    return std::exchange(handler(), std::move(next));
}

Answer MessageBoxRequest::closedAnswer() const {
    switch (style.buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::OkCancel:
        case Buttons::YesNoCancel:
            break;
    }
    // Both button sets that contain Cancel end here.
    return Answer::Cancel;
}

Answer messageBox(const QString& text, BoxStyle style, const QString& title) {
    const MessageBoxRequest request{text, style, title.isEmpty() ? applicationTitle() : title};
    if (!handler()) {
        // No one to ask: behave like a user who closes the box, which never confirms anything.
        qWarning("Unanswered message box: %s", qUtf8Printable(text));
        return request.closedAnswer();
    }
    return handler()(request);
}

QString programFolder() {
    // Qt knows the application's folder only once an application object exists; before that an
    // unset folder stays empty. Setting an empty folder brings this fallback back.
    if (folder().isEmpty() && QCoreApplication::instance()) {
        return QCoreApplication::applicationDirPath();
    }
    return folder();
}

void setProgramFolder(const QString& value) {
    folder() = value;
}

}  // namespace Host

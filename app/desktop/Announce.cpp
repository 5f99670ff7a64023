#include "app/desktop/Announce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace Desktop {

namespace {

class Announcer : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;
};

QAccessibleInterface* announcerInterface(const QString& /*className*/, QObject* object) {
    auto* announcer = qobject_cast<Announcer*>(object);
    return announcer ? new QAccessibleWidget(announcer, QAccessible::Notification) : nullptr;
}

}  // namespace

void announce(QWidget* window, const QString& text) {
    // Installed before the first announcer is made (Qt keeps one copy of a factory).
    QAccessible::installFactory(announcerInterface);
    auto* announcer = window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer) {
        announcer = new Announcer(window);
        // No size, so it draws nothing and takes no click; no focus, so Tab passes it by.
        announcer->setGeometry(0, 0, 0, 0);
        announcer->setFocusPolicy(Qt::NoFocus);
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Hidden and shown again every time: the same text twice is heard twice.
    announcer->hide();
    announcer->setAccessibleName(text);
    announcer->show();
}

}  // namespace Desktop

#include "Announce.moc"

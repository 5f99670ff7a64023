#include "Form.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

Form::Form(const QString& objectName, const QString& caption) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setFixedSize(kClientWidth, kClientHeight);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

QPushButton* Form::addButton(const QString& name, const QString& caption, QRect geometry, QColor colour,
                             const QFont& font) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFont(font);
    Ui::paintButton(button, colour);
    return button;
}

QLabel* Form::addLabel(const QString& name, const QString& caption, QRect geometry, const QFont& font) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void Form::connectClick(QPushButton* button, const char* name, std::function<void()> handler) {
    connect(button, &QPushButton::clicked, this,
            [name, handler = std::move(handler)] { Ui::runHandler(name, handler); });
}

void Form::closeEvent(QCloseEvent* event) {
    // Nothing but the screens' own buttons hides or destroys a screen; a close from
    // the frame is turned into the matching button's action.
    event->ignore();
    Ui::runHandler("frame close", [this] { frameClosed(); });
}

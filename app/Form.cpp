#include "app/Form.h"

#include "app/desktop/Fonts.h"
#include "app/desktop/Paint.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegion>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

Form::Form(Shell& shell, const QString& objectName, const QString& caption) : shell_(shell) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setFixedSize(kClientWidth, kClientHeight);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

QFont Form::fontOf(Control::Font spec) const {
    return spec.points > 0 ? Desktop::gothic(spec.points, spec.bold) : font();
}

void Form::fitCaption(QWidget* control, const QFont& font) {
    if (const auto* button = qobject_cast<QAbstractButton*>(control)) {
        // Inside the 2-pixel border a painted button draws.
        control->setFont(Desktop::fittingFont(font, button->text(), control->width() - 4));
    } else if (const auto* label = qobject_cast<QLabel*>(control)) {
        control->setFont(Desktop::fittingFont(font, label->text(), control->width()));
    }
}

QWidget* Form::make(const Control& row, const CustomFactory& makeCustom) {
    switch (row.kind) {
        case Control::Kind::Label: {
            auto* label = new QLabel(row.caption, this);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (row.tab >= 0) {
                // A stop of the tab order like the other controls, but it reacts to nothing.
                label->setFocusPolicy(Qt::TabFocus);
            }
            return label;
        }
        case Control::Kind::Button:
            return new QPushButton(row.caption, this);
        case Control::Kind::TextBox: {
            auto* box = new QLineEdit(this);
            // Any text of any length: nothing restricts what is typed.
            box->setMaxLength(std::numeric_limits<int>::max());
            return box;
        }
        case Control::Kind::List: {
            // A view over the screen's data: a catalogue of a hundred thousand bases
            // copied into items took longer to build and more memory than reading the
            // file. The view asks only for the entries it paints or searches.
            auto* list = new QListView(this);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            // Every entry is one line of the same font: lets the view lay out a long list at once.
            list->setUniformItemSizes(true);
            return list;
        }
        case Control::Kind::Shape: {
            auto* shape = new QFrame(this);
            shape->setFrameStyle(QFrame::Box | QFrame::Plain);
            shape->setLineWidth(1);
            return shape;
        }
        case Control::Kind::Custom:
            break;
    }
    QWidget* custom = makeCustom ? makeCustom(row) : nullptr;
    if (!custom) {
        // A row the screen has no control of its own for would show as something else, or as nothing.
        qFatal("%s: the layout's custom row %s is not one of the screen's own controls",
               qPrintable(objectName()), qPrintable(row.name));
    }
    custom->setParent(this);
    return custom;
}

void Form::build(const Layout& layout, const CustomFactory& makeCustom) {
    std::vector<std::pair<int, QWidget*>> stops;
    for (const Control& row : layout) {
        QWidget* widget = make(row, makeCustom);
        widget->setObjectName(row.name);
        if (row.into && !row.into.fill(widget)) {
            qFatal("%s: the control %s is a %s, not the %s its member holds", qPrintable(objectName()),
                   qPrintable(row.name), widget->metaObject()->className(), row.into.kind());
        }
        widget->setGeometry(row.rect);
        const QFont font = fontOf(row.font);
        widget->setFont(font);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setText(row.caption);
            if (auto* push = qobject_cast<QPushButton*>(widget)) {
                // Outside a dialog a push button takes Enter only when it is an auto-default one.
                push->setAutoDefault(true);
                if (row.back.isValid()) {
                    Desktop::paintButton(push, row.back);
                }
            }
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(row.caption);
            if (row.back.isValid()) {
                Desktop::paintLabel(label, row.back);
            }
        }
        if (row.kind == Control::Kind::Shape) {
            // Only its border belongs to the shape: what stands inside repaints without it.
            const QRect inside = QRect(QPoint(0, 0), row.rect.size());
            widget->setMask(QRegion(inside).subtracted(QRegion(inside.adjusted(1, 1, -1, -1))));
        }
        if (row.fit) {
            fitCaption(widget, font);
        }
        if (row.tab >= 0) {
            stops.emplace_back(row.tab, widget);
        }
        if (!row.spoken.isEmpty()) {
            widget->setAccessibleName(row.spoken);
        }
    }
    for (const Control& row : layout) {
        if (!row.buddy.isEmpty()) {
            auto* label = qobject_cast<QLabel*>(controlNamed(row.name));
            if (!label) {
                qFatal("%s: the control %s names %s but is no label", qPrintable(objectName()),
                       qPrintable(row.name), qPrintable(row.buddy));
            }
            nameFor(label, controlNamed(row.buddy));
        }
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < stops.size(); ++i) {
        setTabOrder(stops[i - 1].second, stops[i].second);
    }
}

void Form::nameFor(QLabel* label, QWidget* named) {
    label->setBuddy(named);
    // Qt's accessibility names a text box after the label that is its buddy, but not
    // a list: a list is given the label's caption as its name.
    if (qobject_cast<QAbstractItemView*>(named)) {
        named->setAccessibleName(label->text());
    }
}

QWidget* Form::controlNamed(const QString& name) const {
    auto* widget = findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    if (!widget) {
        // A name the layout table does not hold (a misspelling) ends the program the
        // first time the screen is built, in every build, naming it: a label would
        // otherwise name nothing for a screen reader.
        qFatal("%s: no control named %s in the layout table", qPrintable(objectName()), qPrintable(name));
    }
    return widget;
}

QWidget* Form::boxParent() {
    return isVisible() ? this : nullptr;
}

Desktop::Answer Form::box(const QString& text, Desktop::BoxStyle style, const QString& title) {
    return shell_.messageBox(boxParent(), text, style, title);
}

void Form::onClick(QAbstractButton* button, std::function<void()> handler) {
    connect(button, &QAbstractButton::clicked, this,
            [this, name = button->objectName(), handler = std::move(handler)] {
                runGuarded(name, "Click", handler);
            });
}

void Form::runGuarded(const QString& control, const char* event, const std::function<void()>& handler) {
    static const QRegularExpression arrayIndex(QStringLiteral("_\\d+$"));
    QString name = control;
    name.remove(arrayIndex);
    shell_.runHandler(boxParent(), name + u'_' + QLatin1String(event), handler);
}

void Form::closeEvent(QCloseEvent* event) {
    // Nothing but the screens' own buttons hides or destroys a screen; a close from
    // the frame is turned into the matching button's action.
    event->ignore();
    shell_.runHandler(this, QStringLiteral("frame close"), [this] { frameClosed(); });
}

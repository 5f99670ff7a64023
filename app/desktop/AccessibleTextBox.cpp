#include "app/desktop/AccessibleTextBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextLayout>
#include <QValidator>

#include <algorithm>
#include <cstdlib>

namespace Desktop {

namespace {

// What Qt's own interface for a line edit answers, through QLineEdit's public
// functions (Qt's class is private to Qt), but for the text attributes.
class AccessibleTextBox : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
  public:
    explicit AccessibleTextBox(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    QString text(QAccessible::Text t) const override {
        QString str;
        if (t == QAccessible::Value) {
            if (box()->echoMode() == QLineEdit::Normal) {
                str = box()->text();
            } else if (box()->echoMode() != QLineEdit::NoEcho) {
                str = QString(box()->text().size(), u'*');
            }
        }
        if (str.isEmpty()) {
            str = QAccessibleWidget::text(t);
        }
        if (str.isEmpty() && t == QAccessible::Description) {
            str = box()->placeholderText();
        }
        return str;
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        QString newText = text;
        if (const QValidator* validator = box()->validator()) {
            int position = 0;
            if (validator->validate(newText, position) != QValidator::Acceptable) {
                return;
            }
        }
        box()->setText(newText);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        if (box()->isReadOnly()) {
            state.readOnly = true;
        }
        if (box()->echoMode() != QLineEdit::Normal) {
            state.passwordEdit = true;
        }
        state.selectableText = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (t == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTextInterface

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0) {
            return;
        }
        *startOffset = box()->selectionStart();
        *endOffset = *startOffset + box()->selectedText().size();
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            box()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            box()->setSelection(startOffset, endOffset - startOffset);
        }
    }

    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset || box()->echoMode() != QLineEdit::Normal) {
            return QString();
        }
        return box()->text().mid(startOffset, endOffset - startOffset);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override {
        if (!readable(startOffset, endOffset)) {
            return QString();
        }
        return QAccessibleTextInterface::textBeforeOffset(atCursor(offset), boundaryType, startOffset,
                                                          endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override {
        if (!readable(startOffset, endOffset)) {
            return QString();
        }
        return QAccessibleTextInterface::textAfterOffset(atCursor(offset), boundaryType, startOffset,
                                                         endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        if (!readable(startOffset, endOffset)) {
            return QString();
        }
        return QAccessibleTextInterface::textAtOffset(atCursor(offset), boundaryType, startOffset, endOffset);
    }

    int characterCount() const override { return box()->text().size(); }

    QRect characterRect(int offset) const override {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty()) {
            return QRect();
        }
        // The box tells where its cursor is drawn (for an input method) but not where
        // any other position is: lay the text out in the box's font, as it draws it,
        // and measure from the cursor (to within a pixel: the cursor is drawn at the
        // middle of the rectangle it gives).
        QTextLayout layout(box()->text(), box()->font());
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const QRect cursor = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const qreal origin = cursor.center().x() - line.cursorToX(box()->cursorPosition());
        const int left = qRound(origin + line.cursorToX(offset));
        const int right = qRound(origin + line.cursorToX(offset + 1));
        const QRect rect(std::min(left, right), cursor.top(), std::abs(right - left),
                         QFontMetrics(box()->font()).height());
        return rect.translated(box()->mapToGlobal(QPoint(0, 0)));
    }

    int offsetAtPoint(const QPoint& point) const override {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }

    void scrollToSubstring(int startIndex, int endIndex) override {
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }

    // The whole text is drawn in one font and colour: one run of attributes covers
    // it, whatever the offset asked about. (Qt's own answers an empty run at the
    // offset, from which a reader that speaks a line run by run drops its end.)
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // QAccessibleEditableTextInterface

    void deleteText(int startOffset, int endOffset) override {
        box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override {
        box()->setText(box()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
    }

  private:
    QLineEdit* box() const { return static_cast<QLineEdit*>(object()); }

    // A password's characters are not told; -1 offsets say there is nothing.
    bool readable(int* startOffset, int* endOffset) const {
        if (box()->echoMode() != QLineEdit::Normal) {
            *startOffset = *endOffset = -1;
            return false;
        }
        return true;
    }
    // -2 asks about the cursor's position.
    int atCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

QAccessibleInterface* textBoxInterface(const QString& className, QObject* object) {
    if (className != QLatin1String("QLineEdit")) {
        return nullptr;
    }
    auto* box = qobject_cast<QLineEdit*>(object);
    // A spin box's own line edit is read through the spin box, as Qt's factory has it.
    if (!box || box->objectName() == QLatin1String("qt_spinbox_lineedit")) {
        return nullptr;
    }
    return new AccessibleTextBox(box);
}

}  // namespace

void installAccessibleTextBoxes() {
    // Factories installed later are asked first, so this one comes before Qt's own
    // (installed when the QApplication was made).
    QAccessible::installFactory(textBoxInterface);
}

}  // namespace Desktop

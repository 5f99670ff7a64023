#pragma once

class QString;
class QWidget;

namespace Desktop {

// Tells a screen reader a short text about what a key just did on the window
// ("Sage1102 in slot 2" after Ctrl+2), the focus staying where it is. Qt 6.4 has
// no announcement to send (QAccessibleAnnouncementEvent came with Qt 6.8), and
// Orca 43 speaks no change of a name or description Qt sends (they carry the
// object, not the text). What it does speak, whatever has the focus and as often
// as it comes, is a control of role Notification being shown: the text is the
// name of such a control of the window, of no size and taking no focus, hidden
// and shown again. Orca says "notification Sage1102 in slot 2" and keeps it in its
// list of notifications. Nothing on the window looks different, and Tab never
// stops on it.
void announce(QWidget* window, const QString& text);

}  // namespace Desktop

#pragma once

#include <QString>
#include <QStringList>

// The check a base code passes before "Data Setting" stores its record: the colour
// field (characters 5 and 6) must name a palette colour, and the code must not occur
// in the register list text of another record.
//
// entries are the register list's texts in list order (position p belongs to record
// p + 1); recNo is the record being edited, whose own entry does not count. True
// means refused: the reason has been shown in a message box and nothing may be stored.
bool BaseCodeError(const QString& code, const QStringList& entries, int recNo);

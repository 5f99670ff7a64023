#include "screens/baseadd/BaseCodeError.h"

#include "app/desktop/MessageBox.h"
#include "data/blend/BaseCode.h"
#include "screens/baseadd/BaseAddTexts.h"

bool BaseCodeError(const QString& code, const QStringList& entries, int recNo) {
    if (!Module1::hasRegisterColour(code)) {
        Desktop::messageBox(BaseAddTexts::codeFormat());
        return true;
    }
    // A search inside the entry texts, not a comparison of codes: a code that occurs
    // within another record's entry is refused too.
    for (qsizetype position = 0; position < entries.size(); ++position) {
        if (position + 1 != recNo && entries[position].contains(code, Qt::CaseSensitive)) {
            Desktop::messageBox(BaseAddTexts::codeDuplicate());
            return true;
        }
    }
    return false;
}

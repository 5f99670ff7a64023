/*
 * Compares two lists of texts in order, stopping at the first difference.
 */
#include "tests/support/Checks.h"

namespace Checks {

void compareTexts(const QStringList& actual, const QStringList& expected) {
    // A differing size returns here, which keeps actual[i] within range below.
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (expected[i].endsWith(u'*')) {
            QVERIFY2(actual[i].startsWith(expected[i].chopped(1)), qPrintable(actual[i]));
        } else {
            QCOMPARE(actual[i], expected[i]);
        }
    }
}

}  // namespace Checks

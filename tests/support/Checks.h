#pragma once

#include <QStringList>
#include <QTest>

// Calls a helper that checks with QVERIFY or QCOMPARE and ends the calling test
// function as soon as the helper has failed, as the same checks written inline
// would: a failed check inside a helper only returns from the helper.
#define CHECKED(call)                     \
    do {                                  \
        call;                             \
        if (QTest::currentTestFailed()) { \
            return;                       \
        }                                 \
    } while (false)

namespace Checks {

// Compares texts one by one; an expected text ending in '*' fixes only the start
// (for messages that end with the system's own words). Use through CHECKED.
void compareTexts(const QStringList& actual, const QStringList& expected);

}  // namespace Checks

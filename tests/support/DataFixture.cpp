#include "tests/support/DataFixture.h"

#include <QTest>

namespace {

template <class T>
T& inside(const std::unique_ptr<T>& member, const char* what) {
    if (!member) {
        qFatal("DataFixture::%s() used outside a test function", what);
    }
    return *member;
}

}  // namespace

TestProgram& DataFixture::program() {
    return inside(program_, "program");
}

BoxScript& DataFixture::boxes() {
    if (!boxes_ && program_) {
        qFatal("DataFixture::boxes() used after showRealBoxes()");
    }
    return inside(boxes_, "boxes");
}

void DataFixture::showRealBoxes() {
    if (boxes_ && boxes_->pending() > 0) {
        qFatal("DataFixture::showRealBoxes() with answers queued: %s",
               qPrintable(boxes_->unused().join(QStringLiteral(", "))));
    }
    boxes_.reset();
}

std::unique_ptr<TestProgram> DataFixture::makeProgram() {
    return std::make_unique<TestProgram>();
}

void DataFixture::collectLeftovers(QStringList*) {}

void DataFixture::init() {
    drop();
    program_ = makeProgram();
    boxes_ = std::make_unique<BoxScript>();
}

void DataFixture::cleanup() {
    QStringList leftovers;
    // A test that failed stopped short of the boxes it meant to answer: its own
    // failure is the news, its unused answers are not.
    if (boxes_ && boxes_->pending() > 0 && !QTest::currentTestFailed()) {
        QStringList shown;
        for (const Host::MessageBoxRequest& box : boxes_->boxes()) {
            shown << u'"' + box.text + u'"';
        }
        leftovers << QStringLiteral("%1 queued answer(s) no message box took: %2 (the boxes that came: %3)")
                         .arg(boxes_->pending())
                         .arg(boxes_->unused().join(QStringLiteral(", ")),
                              shown.isEmpty() ? QStringLiteral("none") : shown.join(QStringLiteral(", ")));
    }
    collectLeftovers(&leftovers);
    drop();
    QVERIFY2(leftovers.isEmpty(),
             qPrintable(QStringLiteral("left behind by the test: ") + leftovers.join(QStringLiteral("; "))));
}

void DataFixture::drop() {
    // Newest first, so that each puts back the handler it replaced.
    dropMore();
    boxes_.reset();
    program_.reset();
}

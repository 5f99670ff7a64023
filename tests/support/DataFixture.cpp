/*
 * Gives each test function its own program folder and objects: init() builds them, cleanup() tears
 * them down and then reports leftovers.
 */
#include "tests/support/DataFixture.h"

#include "data/Module1.h"

#include <QTest>

DataFixture::~DataFixture() = default;

TestProgram& DataFixture::program() {
    return inside(program_, "DataFixture::program");
}

Module1::Objects& DataFixture::objects() {
    return inside(objects_, "DataFixture::objects");
}

std::unique_ptr<TestProgram> DataFixture::makeProgram() {
    return std::make_unique<TestProgram>();
}

void DataFixture::collectLeftovers(QStringList*) {}

void DataFixture::moveProgramTo(const QString& folder) {
    // Only the objects are replaced; program() still returns the folder made in init().
    objects_ = std::make_unique<Module1::Objects>(folder);
}

void DataFixture::init() {
    drop();
    program_ = makeProgram();
    objects_ = std::make_unique<Module1::Objects>(program_->folder());
}

void DataFixture::cleanup() {
    QStringList leftovers;
    collectLeftovers(&leftovers);
    // Dropped before the check, because a failing QVERIFY2 returns at once and would skip the
    // teardown.
    drop();
    QVERIFY2(leftovers.isEmpty(),
             qPrintable(QStringLiteral("left behind by the test: ") + leftovers.join(QStringLiteral("; "))));
}

void DataFixture::drop() {
    // Newest first: what a derived fixture made holds on to the objects.
    dropMore();
    objects_.reset();
    program_.reset();
}

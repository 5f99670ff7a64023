#pragma once

#include "data/Module1.h"
#include "tests/support/TestProgram.h"

#include <QObject>
#include <QStringList>

#include <memory>

// The base of every suite of the data layer. Each test function (each row) starts
// in a fresh program folder with the program's objects made afresh for it, as a
// new run of the program starts with them; there is nothing program-wide to
// reset. The data layer asks the user nothing: a test answers a question by
// calling again with a Consent. GuiFixture builds on it.
class DataFixture : public QObject {
    Q_OBJECT
  public:
    ~DataFixture() override;

    // Only inside a test function (between init and cleanup).
    TestProgram& program();
    Module1::Objects& objects();

  protected:
    // What a fixture made for the running test function; used outside one, it ends
    // the test program, naming the fixture's accessor.
    template <class T>
    static T& inside(const std::unique_ptr<T>& member, const char* accessor) {
        if (!member) {
            qFatal("%s() used outside a test function", accessor);
        }
        return *member;
    }

    // The program's objects made anew for a program in another folder (a USB stick,
    // a folder with a name of its own), as a program started there makes them.
    virtual void moveProgramTo(const QString& folder);

    // The program folder a test starts in.
    virtual std::unique_ptr<TestProgram> makeProgram();
    // What a test left behind, checked before the objects and the program go
    // (GuiFixture: unused answers, screens still loaded).
    virtual void collectLeftovers(QStringList* leftovers);
    // Drops what a derived fixture added, before the objects and the program go.
    virtual void dropMore() {}

  protected slots:
    // Protected, so that a suite with set-up of its own for every function can call
    // them from its own init() and cleanup().
    void init();
    void cleanup();

  private:
    void drop();

    std::unique_ptr<TestProgram> program_;
    std::unique_ptr<Module1::Objects> objects_;
};

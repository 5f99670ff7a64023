#pragma once

#include "app/Shell.h"
#include "app/desktop/MessageBox.h"

#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>

// The answers to a row's message boxes, in order.
using Answers = QList<Desktop::Answer>;

// Answers the program's message boxes in a test: each expected box takes the next
// queued answer and is recorded with its text, style and title. A box no test
// expected fails the running test and is answered like a closed box, so nothing hangs.
class BoxScript {
  public:
    explicit BoxScript(Shell& shell);
    ~BoxScript();
    BoxScript(const BoxScript&) = delete;
    BoxScript& operator=(const BoxScript&) = delete;

    // Queues the answer to the next box (Ok, Cancel, Yes, No). The
    // action, when given, runs while that box stands, before it is answered (what
    // another program does while the user reads the question).
    BoxScript& answer(Desktop::Answer result, std::function<void()> meanwhile = {});

    const QList<Desktop::MessageBoxRequest>& boxes() const { return boxes_; }
    qsizetype count() const { return boxes_.size(); }
    const Desktop::MessageBoxRequest& last() const { return boxes_.constLast(); }
    QStringList texts() const;
    qsizetype pending() const { return answers_.size(); }
    // The answers no box has taken yet, in queue order, each named ("Ok", "Cancel
    // with an action meanwhile"), so that a test's leftovers can be told apart.
    QStringList unused() const;
    void clear();

  private:
    Desktop::Answer respond(const Desktop::MessageBoxRequest& request);

    struct Answer {
        Desktop::Answer result;
        std::function<void()> meanwhile;
    };
    QQueue<Answer> answers_;
    QList<Desktop::MessageBoxRequest> boxes_;
    Shell& shell_;
    Shell::MessageBoxHandler previous_;
};

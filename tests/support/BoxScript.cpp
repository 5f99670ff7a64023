/*
 * Takes over the shell's message box handler for as long as the script lives, and hands the former
 * one back when it goes. Each request the shell raises passes through respond(), which records it
 * and takes the answer at the head of the queue, so a test must queue answers in the order the
 * boxes will come.
 */
#include "tests/support/BoxScript.h"

#include <QHash>
#include <QTest>

BoxScript::BoxScript(Shell& shell) : shell_(shell) {
    previous_ = shell.setMessageBoxHandler(
        [this](const Desktop::MessageBoxRequest& request) { return respond(request); });
}

BoxScript::~BoxScript() {
    // The installed handler points at this object, so it must not stay in the shell afterwards.
    shell_.setMessageBoxHandler(std::move(previous_));
}

BoxScript& BoxScript::answer(Desktop::Answer result, std::function<void()> meanwhile) {
    answers_.enqueue({result, std::move(meanwhile)});
    return *this;
}

QStringList BoxScript::texts() const {
    QStringList texts;
    for (const auto& box : boxes_) {
        texts << box.text;
    }
    return texts;
}

QStringList BoxScript::unused() const {
    static const QHash<Desktop::Answer, QString> kNames{{Desktop::Answer::Ok, QStringLiteral("Ok")},
                                                        {Desktop::Answer::Cancel, QStringLiteral("Cancel")},
                                                        {Desktop::Answer::Yes, QStringLiteral("Yes")},
                                                        {Desktop::Answer::No, QStringLiteral("No")}};
    QStringList names;
    for (const Answer& answer : answers_) {
        names << kNames.value(answer.result) +
                     (answer.meanwhile ? QStringLiteral(" with an action meanwhile") : QString());
    }
    return names;
}

void BoxScript::clear() {
    answers_.clear();
    boxes_.clear();
}

Desktop::Answer BoxScript::respond(const Desktop::MessageBoxRequest& request) {
    boxes_.append(request);
    if (answers_.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected message box: ") + request.text), __FILE__,
                     __LINE__);
        return request.closedAnswer();
    }
    // Dequeued before the action runs: a box that the action itself raises takes the following
    // answer, not this one again. The request is recorded by then too, so the action finds it as
    // last().
    const Answer next = answers_.dequeue();
    if (next.meanwhile) {
        next.meanwhile();
    }
    return next.result;
}

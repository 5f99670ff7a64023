#include "tests/support/BoxScript.h"

#include <QHash>
#include <QTest>

BoxScript::BoxScript() {
    previous_ = Host::setMessageBoxHandler(
        [this](const Host::MessageBoxRequest& request) { return respond(request); });
}

BoxScript::~BoxScript() {
    Host::setMessageBoxHandler(std::move(previous_));
}

BoxScript& BoxScript::answer(Host::Answer result, std::function<void()> meanwhile) {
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
    static const QHash<Host::Answer, QString> kNames{{Host::Answer::Ok, QStringLiteral("Ok")},
                                                     {Host::Answer::Cancel, QStringLiteral("Cancel")},
                                                     {Host::Answer::Yes, QStringLiteral("Yes")},
                                                     {Host::Answer::No, QStringLiteral("No")}};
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

Host::Answer BoxScript::respond(const Host::MessageBoxRequest& request) {
    boxes_.append(request);
    if (answers_.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected message box: ") + request.text), __FILE__,
                     __LINE__);
        return request.closedAnswer();
    }
    const Answer next = answers_.dequeue();
    if (next.meanwhile) {
        next.meanwhile();
    }
    return next.result;
}

#pragma once

#include "data/Consent.h"

class Form;

// The questions a load or a save of the data layer comes back with (a missing data
// folder, a data folder under the temporary folder, a file saved as UTF-8), asked
// in one place for every screen.

// Asks the question in a message box of the screen; true when the user agreed.
bool ask(Form& screen, const Module1::Ask& question);

// Runs a load or a save until it needs no more answers: each question it comes
// back with (its result's `ask`) is asked, the answer added to the consent, and the
// operation run again with it. An operation that asks again what was answered
// already gets no second box: its result is returned as it is. Only a question
// that may come back after a yes (Module1::mayAskAgain: the catalogue changed once
// more after the user agreed to replace it) is asked again then.
template <class Operation>
auto withAnswers(Form& screen, Operation operation) {
    Module1::Consent consent;
    for (;;) {
        auto result = operation(static_cast<const Module1::Consent&>(consent));
        if (!result.ask) {
            return result;
        }
        const Module1::Question question = result.ask->question;
        const std::optional<bool> answered = consent.answerTo(question);
        if (answered && !(*answered && Module1::mayAskAgain(question))) {
            return result;
        }
        consent.answer(question, ask(screen, *result.ask));
    }
}

/*
 * Turns a question from the data layer into a message box and the button pressed into a yes or no.
 * withAnswers calls it between two runs of an operation and records the result in the consent, so
 * false counts as a refusal.
 */
#include "screens/Asking.h"

#include "app/Form.h"
#include "screens/ScreenTexts.h"

bool ask(Form& screen, const Module1::Ask& question) {
    using Desktop::Answer;
    using Desktop::Buttons;
    using Desktop::Icon;
    switch (question.question) {
        case Module1::Question::MakeDataFolder:
            // Titled with the folder it would make, so the user sees where.
            return screen.box(ScreenTexts::createFolderQuestion(), {Buttons::OkCancel}, question.subject) ==
                   Answer::Ok;
        // Enter gives No, so a folder whose contents will be lost is made only on a deliberate
        // Yes.
        case Module1::Question::DataFolderUnderTemporary:
            return screen.box(ScreenTexts::temporaryFolderQuestion(),
                              {Buttons::YesNo, Icon::Exclamation, Desktop::DefaultButton::Second}) ==
                   Answer::Yes;
        case Module1::Question::ReplaceChangedCatalogue:
            // "No" writes nothing, so it is what Enter gives.
            return screen.box(ScreenTexts::changedQuestion(question.subject),
                              {Buttons::YesNo, Icon::Exclamation, Desktop::DefaultButton::Second},
                              ScreenTexts::saveTitle()) == Answer::Yes;
        case Module1::Question::ConvertFromUtf8:
            return screen.box(ScreenTexts::utf8Question(question.subject, question.byteOrderMark),
                              {Buttons::OkCancel, Icon::Question}, ScreenTexts::utf8Title()) == Answer::Ok;
    }
    // Reached only by a value outside the cases above, which thus counts as refused.
    return false;
}

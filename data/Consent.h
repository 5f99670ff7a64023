#pragma once

#include <QString>

#include <array>
#include <optional>

namespace Module1 {

// What a load or a save may need the user's leave for. The data layer never asks:
// it stops before it makes or changes anything and comes back with the question
// (Ask); the screen asks it and calls again with the answer in a Consent.
enum class Question {
    MakeDataFolder,            // the data folder is missing: make it?
    DataFolderUnderTemporary,  // the program runs from a temporary folder: make the data folder there all the
                               // same?
    ConvertFromUtf8,           // another editor saved the data file as UTF-8: convert it to code page 932?
    ReplaceChangedCatalogue,   // another program saved the catalogue since it was read: replace its version?
};

// Whether a question answered yes may come back from the same operation: the
// catalogue can change once more after the user agreed to replace the version found.
constexpr bool mayAskAgain(Question question) {
    return question == Question::ReplaceChangedCatalogue;
}

// A question as the screen puts it: which one, and what it is about.
struct Ask {
    Question question = Question::MakeDataFolder;
    // MakeDataFolder: the data folder's full path; ConvertFromUtf8 and
    // ReplaceChangedCatalogue: the data file, as the user knows it
    // ("VBdata\ベース情報.txt"); DataFolderUnderTemporary: nothing.
    QString subject;
    bool byteOrderMark = false;  // ConvertFromUtf8: the file starts with a UTF-8 byte-order mark

    bool operator==(const Ask&) const = default;
};

// The user's answers so far: for each question none yet, yes or no.
class Consent {
  public:
    std::optional<bool> answerTo(Question question) const { return answers_[index(question)]; }
    void answer(Question question, bool yes) { answers_[index(question)] = yes; }
    // A consent with this answer added, for a call that needs only one.
    static Consent with(Question question, bool yes) {
        Consent consent;
        consent.answer(question, yes);
        return consent;
    }

  private:
    static std::size_t index(Question question) { return static_cast<std::size_t>(question); }

    std::array<std::optional<bool>, 4> answers_;
};

}  // namespace Module1

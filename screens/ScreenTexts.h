#pragma once

#include <QString>

// The texts more than one screen shows, in one place (each screen keeps its own in
// its *Texts.h).
namespace ScreenTexts {

// The title of the question before the catalogue or a sample is saved.
inline QString saveTitle() {
    return QStringLiteral("ベースデータ保存");
}

}  // namespace ScreenTexts

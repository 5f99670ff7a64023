#pragma once

#include <QString>

// The texts the blend's own rules show.
namespace BlendTexts {

// RandomPick's refusal of more draws than its range holds.
inline QString rangeTooNarrow() {
    return QStringLiteral("上限と下限の差が少なすぎます｡");
}

}  // namespace BlendTexts

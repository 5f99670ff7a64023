#include "bench/data/BenchFiles.h"

#include "data/BaseCatalogue.h"
#include "data/SampleStore.h"
#include "data/blend/BaseTable.h"
#include "data/storage/Cp932.h"

#include <QStringList>

#include <cstdlib>

using namespace Module1;

namespace BenchFiles {
namespace {

const char16_t kNameChars[] = u"ABCDEFGHJKLMNPRSTabcdeｱｲｳｴｵカキクケコサシスセソタチツテト香料花木";
constexpr int kNameCharCount = sizeof(kNameChars) / sizeof(kNameChars[0]) - 1;

const char16_t* const kElements[] = {
    u"ローズ アブソリュート", u"Bergamot FCF",  u"白檀 (マイソール)", u"Jasmine sambac", u"ベチバー",
    u"Iris butter",           u"ムスク",        u"Vanilla CO2",       u"ジャスミン～",   u"Cedarwood Atlas",
    u"オレンジ スイート",     u"Patchouli dark"};
constexpr int kElementCount = sizeof(kElements) / sizeof(kElements[0]);

// A code of four name characters, a colour 00 to 15 and a number, distinct for
// every record up to 34^4: the record number scrambled by a factor prime to the
// number of names, so the file is not in code order.
QString codeOf(int record) {
    constexpr long long names = 1LL * kNameCharCount * kNameCharCount * kNameCharCount * kNameCharCount;
    long long n = (record * 7919LL) % names;
    QString code;
    for (int i = 0; i < 4; ++i) {
        code += QChar(kNameChars[n % kNameCharCount]);
        n /= kNameCharCount;
    }
    return code + QStringLiteral("%1%2")
                      .arg(record % 16, 2, 10, QLatin1Char('0'))
                      .arg(record % 97, 2, 10, QLatin1Char('0'));
}

}  // namespace

BaseTable catalogueTable(int count) {
    BaseTable table;
    table.reset(count);
    for (int r = 1; r <= count; ++r) {
        table.set(1, r, codeOf(r));
        const int elements = 2 + r % 4;  // two to five elements, the rest empty
        for (int e = 0; e < elements; ++e) {
            table.set(2 + e, r, QString::fromUtf16(kElements[(r + 5 * e) % kElementCount]));
        }
    }
    return table;
}

QByteArray catalogueBytes(const BaseTable& table) {
    QByteArray bytes;
    if (!Catalogue::format(table, &bytes)) {
        std::abort();
    }
    return bytes;
}

QByteArray sampleBytes(int rows, int catalogueCount) {
    QString text;
    for (int row = 1; row <= rows; ++row) {
        SampleRow sample;
        sample[0] = QStringLiteral("試作 %1 Rose").arg(row);
        for (int slot = 1; slot <= 6; ++slot) {
            if ((row + slot) % 3 != 0) {
                sample[static_cast<std::size_t>(slot)] = codeOf(1 + (row * 31 + slot * 7) % catalogueCount);
            }
        }
        text += Samples::formatLine(sample);
    }
    QByteArray bytes;
    if (!Storage::Cp932::encode(text, &bytes)) {
        std::abort();
    }
    return bytes;
}

}  // namespace BenchFiles

#include "SampleStore.h"

#include "Backup.h"
#include "Blend.h"
#include "Cp932.h"
#include "DataPath.h"
#include "SafeFile.h"

namespace Module1 {
namespace {

SampleRow currentBlendRow(const QString& name) {
    SampleRow row;
    row[0] = name;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        row[slot] = ChoiceCode[slot];
    }
    return row;
}

QString failure(const QString& what, const QString& reason) {
    return QStringLiteral("[%1] %2\n%3").arg(kSampleFile, what, reason);
}

}  // namespace

void SampleTable::makePresent(std::vector<SampleRow> rows) {
    rows_ = std::move(rows);
    present_ = true;
}

void SampleTable::append(SampleRow row) {
    rows_.push_back(std::move(row));
    present_ = true;
}

void SampleTable::remove(int number) {
    rows_.erase(rows_.begin() + (number - 1));
}

void SampleTable::makeAbsent() {
    rows_.clear();
    present_ = false;
    fileUnreadable_ = false;
}

namespace Samples {

std::vector<SampleRow> parse(QStringView text) {
    std::vector<SampleRow> rows;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') {
            ++end;
        }
        SampleRow& row = rows.emplace_back();
        const QStringView line = text.sliced(start, end - start);
        if (!line.isEmpty()) {
            int cell = 0;
            for (QStringView piece : line.tokenize(u',')) {
                if (cell >= kSampleCells) {
                    break;
                }
                row[cell++] = piece.toString().remove(u'"');
            }
        }
        if (end < text.size() && text[end] == u'\r') {
            ++end;
        }
        if (end < text.size() && text[end] == u'\n') {
            ++end;
        }
        start = end;
    }
    return rows;
}

QString formatLine(const SampleRow& row) {
    QString line;
    for (int cell = 0; cell < kSampleCells; ++cell) {
        if (cell > 0) {
            line += u',';
        }
        line += u'"';
        line += row[cell];
        line += u'"';
    }
    line += QLatin1String("\r\n");
    return line;
}

}  // namespace Samples

int LoadSampleData(const QString& name, QString* message) {
    if (message) {
        message->clear();
    }
    if (!SampleData.present()) {
        const QString path = DataPath(kSampleFile, kFileMode);
        if (path.isEmpty()) {
            return -1;
        }
        QByteArray bytes;
        QString text;
        QString reason;
        if (!SafeFile::readAll(path, &bytes, &reason) || !Cp932::decode(bytes, &text, &reason)) {
            SampleData.setFileUnreadable(true);
            if (message) {
                *message = failure(QStringLiteral("を読み込めません。"), reason);
            }
            return -2;
        }
        SampleData.setFileUnreadable(false);
        std::vector<SampleRow> rows = Samples::parse(text);
        if (!rows.empty()) {
            SampleData.makePresent(std::move(rows));
        }
    }
    if (name.isEmpty() || !SampleData.present()) {
        return 0;
    }
    for (int row = 1; row <= SampleData.rowCount(); ++row) {
        if (SampleData(0, row) == name) {
            return row;
        }
    }
    return 0;
}

void AddSampleData(const QString& name) {
    SampleData.append(currentBlendRow(name));
}

void DeleteSampleData(int row) {
    SampleData.remove(row);
}

bool AppendSampleFile(const QString& name, QString* message) {
    if (message) {
        message->clear();
    }
    QString reason;
    QByteArray bytes;
    if (!Cp932::encode(Samples::formatLine(currentBlendRow(name)), &bytes, &reason)) {
        if (message) {
            *message = failure(QStringLiteral("に保存できません。"), reason);
        }
        return false;
    }
    const QString path = DataPath(kSampleFile, kFolderMode);
    if (path.isEmpty()) {
        return false;
    }
    if (!SafeFile::appendLine(path, bytes, &reason)) {
        if (message) {
            *message = failure(QStringLiteral("に保存できません。ファイルは元のままです。"), reason);
        }
        return false;
    }
    return true;
}

bool RewriteSampleFile(const QString& name, QString* message) {
    if (message) {
        message->clear();
    }
    if (SampleData.fileUnreadable()) {
        if (message) {
            *message =
                failure(QStringLiteral("を書き換えられません。元のファイルはそのまま残っています。"),
                        QStringLiteral("the file could not be read, so its samples are not all known"));
        }
        return false;
    }
    QString text;
    for (int row = 1; row <= SampleData.rowCount(); ++row) {
        if (SampleData(0, row) != name) {
            text += Samples::formatLine(SampleData.row(row));
        }
    }
    QString reason;
    QByteArray bytes;
    if (!Cp932::encode(text, &bytes, &reason)) {
        if (message) {
            *message = failure(QStringLiteral("を書き換えられません。"), reason);
        }
        return false;
    }
    const QString path = DataPath(kSampleFile, kFolderMode);
    if (path.isEmpty()) {
        return false;
    }
    if (!Backup::keepCopy(path, &reason) || !SafeFile::replace(path, bytes, &reason)) {
        if (message) {
            *message =
                failure(QStringLiteral("を書き換えられません。元のファイルはそのまま残っています。"), reason);
        }
        return false;
    }
    return true;
}

}  // namespace Module1

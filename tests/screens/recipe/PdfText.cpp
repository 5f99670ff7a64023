/*
 * Reads a PDF back by running poppler's command-line tools and parsing their output, then judges
 * the result against the lines a document was meant to hold. Both readers go through one process
 * helper, which reports failure by its return value and an error text. Reading the text yields
 * words with positions, which are sorted and joined into lines. The comparison relies on that
 * order and works out line height and page length from the positions alone. Pages count from 0 in
 * the data and from 1 in messages.
 */
#include "tests/screens/recipe/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace PdfText {
namespace {

struct Word {
    int page;
    double top;
    double left;
    QString text;
};

// Succeeds only on a normal exit with code 0 within 60 seconds; a program that cannot be started
// fails here too. On failure out is left untouched.
bool run(const QString& program, const QStringList& arguments, QByteArray* out, QString* error) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error =
            QStringLiteral("%1 failed: %2 %3")
                .arg(program, process.errorString(), QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }
    *out = process.readAllStandardOutput();
    return true;
}

}  // namespace

bool toolsAvailable() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty();
}

QList<Line> lines(const QString& pdfPath, QString* error) {
    QByteArray html;
    if (!run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")}, &html,
             error)) {
        return {};
    }
    // Words, not pdftotext's own lines: it may cut a line in two where a gap is wide.
    QList<Word> words;
    QXmlStreamReader xml(html);
    // Starts before the first page, so the first page element makes it 0.
    int page = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == u"page") {
            ++page;
        } else if (xml.name() == u"word") {
            const double top = xml.attributes().value(QLatin1String("yMin")).toDouble();
            const double left = xml.attributes().value(QLatin1String("xMin")).toDouble();
            words.append({page, top, left, xml.readElementText()});
        }
    }
    if (xml.hasError()) {
        *error = xml.errorString();
        return {};
    }
    std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
        if (a.page != b.page)
            return a.page < b.page;
        // Tops within half a point count as one line, so words at 100.0 and 100.3 are ordered by
        // their left edge.
        if (std::abs(a.top - b.top) > 0.5)
            return a.top < b.top;
        return a.left < b.left;
    });
    QList<Line> out;
    for (const Word& word : words) {
        if (!out.isEmpty() && out.last().page == word.page && std::abs(out.last().top - word.top) <= 0.5) {
            out.last().text += u' ' + word.text;
        } else {
            out.append({word.page, word.top, word.text});
        }
    }
    return out;
}

QStringList fonts(const QString& pdfPath) {
    QByteArray table;
    QString error;
    // The reason for a failure is dropped; the caller just gets an empty list.
    if (!run(QStringLiteral("pdffonts"), {pdfPath}, &table, &error)) {
        return {};
    }
    QStringList names;
    const QList<QByteArray> rows = table.split('\n');
    // Two heading lines, then one font a line, its name first.
    for (qsizetype i = 2; i < rows.size(); ++i) {
        const QString row = QString::fromUtf8(rows[i]).trimmed();
        if (!row.isEmpty()) {
            names << row.section(u' ', 0, 0);
        }
    }
    return names;
}

QString compare(const QList<Line>& actual, const QStringList& expected) {
    struct Expected {
        int number;
        QString text;
    };
    QList<Expected> texts;
    for (int i = 0; i < expected.size(); ++i) {
        const QString text = expected[i].simplified();
        if (!text.isEmpty()) {
            texts.append({i, text});
        }
    }
    QStringList got;
    for (const Line& line : actual) {
        got << line.text;
    }
    QStringList want;
    for (const Expected& line : texts) {
        want << line.text;
    }
    // Equal texts also mean equal counts, so texts[i] can be read beside actual[i] from here on.
    if (got != want) {
        return QStringLiteral("text lines differ\n--- expected\n%1\n--- found\n%2")
            .arg(want.join(u'\n'), got.join(u'\n'));
    }
    if (actual.isEmpty()) {
        return QString();
    }
    // The line height is the smallest step between two text lines on one page.
    double pitch = 0;
    // Somewhere on a page two lines must follow each other without a blank between them: steps of
    // 32, 16 and 48 give a pitch of 16.
    for (qsizetype i = 1; i < actual.size(); ++i) {
        if (actual[i].page == actual[i - 1].page) {
            const double step = actual[i].top - actual[i - 1].top;
            if (step > 0.5 && (pitch == 0 || step < pitch)) {
                pitch = step;
            }
        }
    }
    if (pitch == 0) {
        return QString();
    }
    const double pageTop = actual[0].top - texts[0].number * pitch;
    int linesPerPage = -1;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        const int onPage = static_cast<int>(std::lround((actual[i].top - pageTop) / pitch));
        if (actual[i].page > 0 && linesPerPage < 0) {
            // The first line of the second page tells how many lines the first page held.
            if (actual[i].page != 1) {
                return QStringLiteral("a page without text");
            }
            linesPerPage = texts[i].number - onPage;
        }
        const int number = actual[i].page * std::max(linesPerPage, 0) + onPage;
        // Rounding alone would hide uneven spacing, so the top may also stray no more than a
        // quarter of a line height.
        if (number != texts[i].number || std::abs(actual[i].top - (pageTop + onPage * pitch)) > pitch / 4) {
            return QStringLiteral("\"%1\" stands as line %2 (page %3, %4 pt), expected line %5")
                .arg(actual[i].text)
                .arg(number + 1)
                .arg(actual[i].page + 1)
                .arg(actual[i].top)
                .arg(texts[i].number + 1);
        }
    }
    return QString();
}

}  // namespace PdfText

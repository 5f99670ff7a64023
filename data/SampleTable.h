#pragma once

#include "data/format/SpanTable.h"

#include <QString>
#include <QStringView>

#include <array>
#include <vector>

namespace Module1 {

inline constexpr int kSampleCells = 7;
using SampleRow = std::array<QString, kSampleCells>;

// The cells of a sample row: the recipe name, then the codes of slots 1 to 6.
inline constexpr int kRecipeNameCell = 0;
constexpr int slotCodeCell(int slot) {
    return slot;
}

// The sample table: absent until the sample file was read with at least one line,
// or a sample was added; then present, with rows counted from 1, until the program
// ends. The rows read are spans of the file's text (SpanTable).
class SampleTable {
  public:
    bool present() const { return present_; }
    int rowCount() const { return cells_.rowCount(); }

    SampleRow row(int number) const;
    QString operator()(int cell, int number) const { return cells_.text(cell, number - 1); }
    // The same text without a copy; valid until the table changes.
    QStringView view(int cell, int number) const { return cells_.view(cell, number - 1); }
    void set(int cell, int number, const QString& text) { cells_.set(cell, number - 1, text); }

    // The first row whose name equals the name exactly, or 0.
    int find(QStringView name) const { return cells_.find(kRecipeNameCell, name) + 1; }

    // Takes the sample file's text (Samples::parse): present from then on when it
    // has at least one line.
    void read(QString text);
    void append(const SampleRow& row);
    void remove(int number) { cells_.removeRow(number - 1); }
    // Drops the rows: absent again, so that the file is read again, as the first reading would.
    void forget();

  private:
    bool present_ = false;
    SpanTable<kSampleCells> cells_;
};

namespace Samples {
// One row a line, split at every comma, every double quote dropped, at most seven
// cells: the rows SampleTable::read makes of the text.
std::vector<SampleRow> parse(QStringView text);
// One line in the file's format, CR LF included.
QString formatLine(const SampleRow& row);
// The file's text: every row of the table but those named `without`.
QString text(const SampleTable& table, QStringView without);

// What keeps a recipe name from being saved, before it is looked up. The file
// splits every line at each comma and drops every double quote, so a name holding
// either would not come back as it was saved.
enum class NameProblem { None, Empty, CommaOrQuote };
NameProblem nameProblem(QStringView name);
}  // namespace Samples

}  // namespace Module1

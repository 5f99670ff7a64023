#include "data/blend/BaseTable.h"

#include <utility>

namespace Module1 {

void BaseTable::reset(int count) {
    text_.clear();
    owned_.clear();
    rows_.assign(static_cast<std::size_t>(count) + 1, Row{});
}

void BaseTable::adopt(QString text, std::vector<Row> rows) {
    owned_.clear();
    text_ = std::move(text);
    rows_ = std::move(rows);
    if (rows_.empty()) {
        rows_.resize(1);
    }
    rows_[0] = Row{};
}

int BaseTable::appendRecord() {
    rows_.emplace_back();
    return recordCount();
}

QStringView BaseTable::view(int field, int record) const {
    const Span& span = rows_.at(static_cast<std::size_t>(record)).at(static_cast<std::size_t>(field));
    if (span.offset < 0) {
        return owned_[static_cast<std::size_t>(-span.offset - 1)];
    }
    return QStringView(text_).sliced(span.offset, span.length);
}

QString BaseTable::operator()(int field, int record) const {
    const Span& span = rows_.at(static_cast<std::size_t>(record)).at(static_cast<std::size_t>(field));
    if (span.offset < 0) {
        return owned_[static_cast<std::size_t>(-span.offset - 1)];
    }
    return span.length == 0 ? QString() : QStringView(text_).sliced(span.offset, span.length).toString();
}

void BaseTable::set(int field, int record, const QString& text) {
    Span& span = rows_.at(static_cast<std::size_t>(record)).at(static_cast<std::size_t>(field));
    if (span.offset < 0) {
        owned_[static_cast<std::size_t>(-span.offset - 1)] = text;
        return;
    }
    owned_.push_back(text);
    span.offset = -static_cast<qint32>(owned_.size());
    span.length = 0;
}

BaseRecord BaseTable::record(int record) const {
    BaseRecord fields;
    for (int field = 0; field <= kFieldCount; ++field) {
        fields[static_cast<std::size_t>(field)] = (*this)(field, record);
    }
    return fields;
}

std::vector<BaseRecord> BaseTable::records() const {
    std::vector<BaseRecord> all;
    all.reserve(rows_.size());
    for (int r = 0; r <= recordCount(); ++r) {
        all.push_back(record(r));
    }
    return all;
}

}  // namespace Module1

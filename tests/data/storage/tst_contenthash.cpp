// The hash of a file's bytes fed in pieces, as a reading and the appends after it
// feed it: wherever the pieces are cut, around the hash's own blocks of 65,536
// bytes above all, the value is the value of the whole; and other bytes, or the
// same bytes in another order, give another value.
#include "data/storage/ContentHash.h"

#include <QByteArray>
#include <QList>
#include <QTest>

namespace {

// Bytes that differ from block to block, so a block folded twice or skipped shows.
QByteArray bytesOf(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 131 + i / 65536 * 7) & 0xFF);
    }
    return bytes;
}

quint64 hashOf(const QByteArray& bytes, const QList<qsizetype>& cuts) {
    Storage::ContentHash hash;
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        hash.add(QByteArrayView(bytes).sliced(from, cut - from));
        from = cut;
    }
    hash.add(QByteArrayView(bytes).sliced(from));
    return hash.value();
}

}  // namespace

class tst_ContentHash : public QObject {
    Q_OBJECT
  private slots:
    void piecesGiveTheWhole_data();
    void piecesGiveTheWhole();
    void otherBytesOtherValue_data();
    void otherBytesOtherValue();
};

void tst_ContentHash::piecesGiveTheWhole_data() {
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<QList<qsizetype>>("cuts");  // where the bytes are cut into pieces
    constexpr qsizetype block = 65536;
    QTest::newRow("cut one before a block's end") << 3 * block << QList<qsizetype>{block - 1};
    QTest::newRow("cut at a block's end") << 3 * block << QList<qsizetype>{block};
    QTest::newRow("cut one after a block's end") << 3 * block << QList<qsizetype>{block + 1};
    QTest::newRow("a piece of exactly one block after a short one")
        << 3 * block << QList<qsizetype>{1, block + 1};
    QTest::newRow("a whole block, then one byte") << block + 1 << QList<qsizetype>{block};
    QTest::newRow("one byte short of a block, then two") << block + 1 << QList<qsizetype>{block - 1};
    QTest::newRow("byte by byte across a block's end")
        << block + 2 << QList<qsizetype>{block - 2, block - 1, block, block + 1};
    QTest::newRow("an empty piece") << 2 * block << QList<qsizetype>{0, block, block};
    QTest::newRow("less than a block, cut") << qsizetype{1000} << QList<qsizetype>{10, 500};
}

void tst_ContentHash::piecesGiveTheWhole() {
    QFETCH(qsizetype, size);
    QFETCH(QList<qsizetype>, cuts);
    const QByteArray bytes = bytesOf(size);
    QCOMPARE(hashOf(bytes, cuts), hashOf(bytes, {}));
}

void tst_ContentHash::otherBytesOtherValue_data() {
    QTest::addColumn<QByteArray>("other");
    constexpr qsizetype block = 65536;
    const QByteArray bytes = bytesOf(2 * block + 10);
    QByteArray lastChanged = bytes;
    lastChanged[lastChanged.size() - 1] = static_cast<char>(lastChanged.back() ^ 1);
    QByteArray firstChanged = bytes;
    firstChanged[0] = static_cast<char>(firstChanged.front() ^ 1);
    const QByteArray blocksSwapped =
        bytes.sliced(block, block) + bytes.first(block) + bytes.sliced(2 * block);
    QTest::newRow("the last byte changed") << lastChanged;
    QTest::newRow("the first byte changed") << firstChanged;
    QTest::newRow("two blocks swapped") << blocksSwapped;
    QTest::newRow("one byte more") << bytes + '\0';
    QTest::newRow("one byte less") << bytes.chopped(1);
}

void tst_ContentHash::otherBytesOtherValue() {
    QFETCH(QByteArray, other);
    const QByteArray bytes = bytesOf(2 * 65536 + 10);
    QVERIFY(hashOf(other, {}) != hashOf(bytes, {}));
}

QTEST_GUILESS_MAIN(tst_ContentHash)
#include "tst_contenthash.moc"

#pragma once
// Game files made to deceive a reader, built from a real game's bytes: the
// pages of the spin table rewritten so that SQLite walks them over and over.
//   twiceReadLeaf   one leaf of spins stands where another should, so the
//                   spins counted agree with the last turn, but some turns
//                   come twice and others never
//   endlessSpins    the table's root and one page below it point at one leaf
//                   again and again (hundreds of times each), and the leaf's
//                   last turn is the count all those visits make: tens of
//                   millions of spins claimed by a file of a few pages
// The file keeps its size and every other page.

#include "storage/gamefile.h"
#include "storage/gameheader.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <vector>

namespace vq::test::crafted {

inline quint32 be(const QByteArray& b, qsizetype at, int bytes) {
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | quint8(b[at + i]);
    return v;
}

inline void putBe(QByteArray& b, qsizetype at, quint32 v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i, v >>= 8)
        b[at + i] = char(v & 0xFF);
}

// SQLite's variable-length integer.
inline QByteArray varint(quint64 v) {
    QByteArray out;
    do {
        out.prepend(char(v & 0x7F));
        v >>= 7;
    } while (v > 0);
    for (qsizetype i = 0; i + 1 < out.size(); ++i)
        out[i] = char(out[i] | 0x80);
    return out;
}

// A b-tree page of `pageSize` bytes holding `cells` as they are, pointers first.
inline QByteArray page(int pageSize, char type, const std::vector<QByteArray>& cells,
                       quint32 rightmost = 0) {
    QByteArray p(pageSize, '\0');
    p[0] = type;
    const int header = type == 0x05 ? 12 : 8;
    putBe(p, 3, quint32(cells.size()), 2);
    qsizetype end = pageSize;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        end -= cells[i].size();
        p.replace(end, cells[i].size(), cells[i]);
        putBe(p, header + qsizetype(2 * i), quint32(end), 2);
    }
    putBe(p, 5, quint32(end), 2);
    if (type == 0x05)
        putBe(p, 8, rightmost, 4);
    return p;
}

// A spin row of the number 5: turn (the row id), number, balance 0, result 0, flags 0.
inline QByteArray spinCell(quint64 turn) {
    const QByteArray record = QByteArray("\x06\x00\x01\x08\x08\x08\x05", 7);
    return varint(quint64(record.size())) + varint(turn) + record;
}

inline QByteArray interiorCell(quint32 child, quint64 key) {
    QByteArray c(4, '\0');
    putBe(c, 0, child, 4);
    return c + varint(key);
}

// A game file of `spins` spins of 5 at `path`, with the pages of its spin
// table: the root, and the leaves below it in order.
struct Tree {
    QByteArray bytes;
    int pageSize = 0;
    quint32 root = 0;
    std::vector<quint32> leaves;
    qsizetype at(quint32 pageNumber) const { return qsizetype(pageNumber - 1) * pageSize; }
};

inline Tree make(const QString& path, int spins) {
    GameHeader header;
    header.began = QDateTime::currentDateTimeUtc();
    std::vector<RecordedSpin> list(std::size_t(spins), RecordedSpin{.number = 5});
    Tree t;
    if (GameFile::create(path, header, list))
        return t;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crafted"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = 'spin'")) &&
                q.next())
                t.root = q.value(0).toUInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("crafted"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return t;
    t.bytes = f.readAll();
    t.pageSize = int(be(t.bytes, 16, 2));
    if (t.pageSize == 1)
        t.pageSize = 65536;
    const qsizetype r = t.at(t.root);
    if (t.bytes[r] != 0x05)
        return t; // a single leaf: not enough spins
    const int cells = int(be(t.bytes, r + 3, 2));
    for (int i = 0; i < cells; ++i)
        t.leaves.push_back(be(t.bytes, r + be(t.bytes, r + 12 + 2 * i, 2), 4));
    t.leaves.push_back(be(t.bytes, r + 8, 4));
    return t;
}

inline bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline quint32 cellsOf(const Tree& t, quint32 pageNumber) {
    return be(t.bytes, t.at(pageNumber) + 3, 2);
}

// The second leaf in place of the third, where the two hold as many spins:
// as many spins as turns, the last turn right, but turns twice and missing.
inline bool twiceReadLeaf(const QString& path) {
    Tree t = make(path, 3000);
    if (t.leaves.size() < 4 || cellsOf(t, t.leaves[1]) != cellsOf(t, t.leaves[2]))
        return false;
    const qsizetype r = t.at(t.root);
    putBe(t.bytes, r + be(t.bytes, r + 12 + 2 * 2, 2), t.leaves[1], 4);
    return write(path, t.bytes);
}

// The root and a page below it each point at the next page down from every
// cell; the leaf's last turn is the count of all the visits. Returns the
// spins claimed, 0 when the file could not be made.
inline quint64 endlessSpins(const QString& path) {
    Tree t = make(path, 1500);
    if (t.leaves.size() < 3)
        return 0;
    const quint32 middle = t.leaves[0], leaf = t.leaves[1];
    const int fanOut = (t.pageSize - 12) / 8 - 1; // cells of 4 + 2-byte key + 2-byte pointer
    const quint64 leafRows = 300;
    const quint64 claimed = quint64(fanOut + 1) * quint64(fanOut + 1) * leafRows;
    auto interior = [&](quint32 child) {
        std::vector<QByteArray> cells;
        for (int i = 0; i < fanOut; ++i)
            cells.push_back(interiorCell(child, 100 + quint64(i)));
        return page(t.pageSize, 0x05, cells, child);
    };
    std::vector<QByteArray> rows;
    for (quint64 turn = 1; turn < leafRows; ++turn)
        rows.push_back(spinCell(turn));
    rows.push_back(spinCell(claimed));
    t.bytes.replace(t.at(t.root), t.pageSize, interior(middle));
    t.bytes.replace(t.at(middle), t.pageSize, interior(leaf));
    t.bytes.replace(t.at(leaf), t.pageSize, page(t.pageSize, 0x0D, rows));
    return write(path, t.bytes) ? claimed : 0;
}

} // namespace vq::test::crafted

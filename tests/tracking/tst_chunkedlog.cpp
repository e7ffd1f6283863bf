// The block storage of the game's histories: every item reads back as
// appended across block boundaries, and a long history holds no more than its
// items and one partly filled block.

#include "tracking/chunkedlog.h"

#include <QTest>

class TestChunkedLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsBackAcrossBlocks_data();
    void readsBackAcrossBlocks();
};

void TestChunkedLog::readsBackAcrossBlocks_data() {
    using Log = vq::ChunkedLog<double, 256>; // 32 doubles a block
    QTest::addColumn<int>("items");
    QTest::newRow("empty") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("one block exactly") << int(Log::PerBlock);
    QTest::newRow("one past a block") << int(Log::PerBlock) + 1;
    QTest::newRow("many blocks") << 100 * int(Log::PerBlock) + 5;
}

void TestChunkedLog::readsBackAcrossBlocks() {
    QFETCH(int, items);
    vq::ChunkedLog<double, 256> log;
    QCOMPARE(log.PerBlock, std::size_t(32));
    for (int i = 0; i < items; ++i) {
        log.push_back(i * 1.5);
        QCOMPARE(log.back(), i * 1.5);
    }
    QCOMPARE(log.size(), std::size_t(items));
    QCOMPARE(log.empty(), items == 0);
    for (int i = 0; i < items; ++i)
        QCOMPARE(log[std::size_t(i)], i * 1.5);
    const std::size_t blocks = (std::size_t(items) + log.PerBlock - 1) / log.PerBlock;
    QCOMPARE(log.blockBytes(), blocks * log.PerBlock * sizeof(double));
}

QTEST_MAIN(TestChunkedLog)
#include "tst_chunkedlog.moc"

// Where a tool window stands: beside the main window (below, right, left,
// above, the first that fits the screen's room), else where it covers least
// of it; among other windows, where it covers least of the main window,
// then of them; shown, it leaves the keyboard where it was, and a place the player
// gave it stays its place.

#include "skin/placement.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

qint64 cover(const QRect& a, const QRect& b) {
    const QRect c = a.intersected(b);
    return c.isEmpty() ? 0 : qint64(c.width()) * c.height();
}

// The least cover of `main` by a window of `size` anywhere inside `room`.
qint64 leastCover(const QSize& size, const QRect& main, const QRect& room) {
    qint64 least = -1;
    for (int x = room.left(); x <= std::max(room.left(), room.right() + 1 - size.width()); ++x)
        for (int y = room.top(); y <= std::max(room.top(), room.bottom() + 1 - size.height());
             ++y) {
            const qint64 c = cover(QRect(QPoint(x, y), size), main);
            if (least < 0 || c < least)
                least = c;
        }
    return least;
}

} // namespace

class TestPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void beside_data();
    void beside();
    void coversLeast_data();
    void coversLeast();
    void tiles_data();
    void tiles();
    void fourWindowsShareTheScreen_data();
    void fourWindowsShareTheScreen();
    void shownWithoutTakingTheKeyboard();
    void keepsThePlayersPlace();
};

void TestPlacement::beside_data() {
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("at");
    const QRect screen(0, 0, 1280, 1024);
    const QSize wheel(700, 624);
    QTest::newRow("below the compact main window")
        << screen << QRect(325, 53, 665, 303) << wheel << QPoint(325, 364);
    QTest::newRow("below, moved left to stay on the screen")
        << screen << QRect(700, 53, 500, 303) << wheel << QPoint(580, 364);
    QTest::newRow("right of a tall main window")
        << QRect(0, 0, 1920, 1080) << QRect(325, 53, 665, 650) << wheel << QPoint(998, 53);
    QTest::newRow("right, moved up to stay on the screen")
        << QRect(0, 0, 1920, 1080) << QRect(325, 500, 665, 650) << wheel << QPoint(998, 456);
    QTest::newRow("left") << QRect(0, 0, 1920, 1080) << QRect(1200, 53, 665, 650) << wheel
                          << QPoint(492, 53);
    QTest::newRow("above") << screen << QRect(325, 700, 665, 300) << wheel << QPoint(325, 68);
    QTest::newRow("the second of two screens")
        << QRect(1280, 0, 1920, 1080) << QRect(1400, 100, 665, 303) << wheel << QPoint(1400, 411);
    QTest::newRow("a panel at the top of the screen")
        << QRect(0, 32, 1280, 992) << QRect(325, 0, 665, 303) << wheel << QPoint(325, 311);
    QTest::newRow("exactly room below")
        << screen << QRect(0, 0, 665, 392) << wheel << QPoint(0, 400);
    QTest::newRow("larger than the screen")
        << screen << QRect(325, 53, 665, 303) << QSize(1400, 1100) << QPoint(0, 0);
}

void TestPlacement::beside() {
    QFETCH(QRect, room);
    QFETCH(QRect, main);
    QFETCH(QSize, size);
    QFETCH(QPoint, at);
    QCOMPARE(vq::placeBeside(size, main, room), at);
    if (size.width() <= room.width() && size.height() <= room.height()) {
        QVERIFY(room.contains(QRect(at, size)));
        QCOMPARE(cover(QRect(at, size), main), 0);
    }
}

void TestPlacement::coversLeast_data() {
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("size");
    const QSize wheel(700, 624);
    QTest::newRow("full view on 1280x1024")
        << QRect(0, 0, 1280, 1024) << QRect(325, 53, 665, 650) << wheel;
    QTest::newRow("full view on 1024x768")
        << QRect(0, 0, 1024, 768) << QRect(325, 53, 665, 650) << wheel;
    QTest::newRow("main window in a corner")
        << QRect(0, 0, 1280, 800) << QRect(600, 300, 665, 650) << wheel;
    QTest::newRow("main window partly off the screen")
        << QRect(0, 0, 1280, 1024) << QRect(-200, 300, 665, 650) << wheel;
    QTest::newRow("a small window, the main window filling the screen")
        << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << QSize(200, 150);
}

// No place beside fits: inside the room, covering as little as any place.
void TestPlacement::coversLeast() {
    QFETCH(QRect, room);
    QFETCH(QRect, main);
    QFETCH(QSize, size);
    const QPoint at = vq::placeBeside(size, main, room);
    QVERIFY(room.contains(QRect(at, size)));
    QCOMPARE(cover(QRect(at, size), main), leastCover(size, main, room));
}

void TestPlacement::tiles_data() {
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QList<QRect>>("taken");
    QTest::addColumn<QSize>("size");
    const QRect screen(0, 0, 1280, 1024);
    const QRect main(0, 0, 665, 680);
    QTest::newRow("the second window beside the first")
        << screen << main << QList<QRect>{{673, 0, 600, 400}} << QSize(600, 400);
    QTest::newRow("the third below the main window")
        << screen << main << QList<QRect>{{673, 0, 600, 400}, {673, 408, 600, 400}}
        << QSize(600, 300);
    QTest::newRow("no room left: the main window kept clear first")
        << screen << main << QList<QRect>{{673, 0, 600, 1000}, {0, 688, 665, 330}}
        << QSize(500, 300);
    QTest::newRow("1024x768, nothing fits") << QRect(0, 0, 1024, 768) << QRect(100, 50, 665, 680)
                                            << QList<QRect>{{0, 0, 700, 500}} << QSize(760, 500);
}

// Among windows already shown: no place inside the room covers less of the
// main window, and of those none covers less of the others.
void TestPlacement::tiles() {
    QFETCH(QRect, room);
    QFETCH(QRect, main);
    QFETCH(QList<QRect>, taken);
    QFETCH(QSize, size);
    auto covers = [&](const QRect& r) {
        qint64 others = 0;
        for (const QRect& t : taken)
            others += cover(r, t);
        return std::pair(cover(r, main), others);
    };
    std::pair<qint64, qint64> least{-1, -1};
    for (int x = room.left(); x <= std::max(room.left(), room.right() + 1 - size.width()); ++x)
        for (int y = room.top(); y <= std::max(room.top(), room.bottom() + 1 - size.height());
             ++y) {
            const auto c = covers(QRect(QPoint(x, y), size));
            if (least.first < 0 || c < least)
                least = c;
        }
    const QPoint at = vq::placeAmong(size, main, taken, room);
    QVERIFY(room.contains(QRect(at, size)) || size.height() > room.height());
    QCOMPARE(covers(QRect(at, size)), least);
}

void TestPlacement::fourWindowsShareTheScreen_data() {
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<int>("wholeSizes"); // how many keep their whole size
    QTest::newRow("1280x1024, the compact main window: a grid of four")
        << QRect(0, 0, 1280, 1024) << QRect(325, 53, 665, 303) << 0;
    QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << QRect(180, 40, 665, 303) << 0;
    QTest::newRow("2560x1600: two whole, two less tall")
        << QRect(0, 0, 2560, 1600) << QRect(325, 53, 665, 303) << 2;
    QTest::newRow("3840x2160: all whole")
        << QRect(0, 0, 3840, 2160) << QRect(325, 53, 665, 303) << 4;
    QTest::newRow("a panel, the full main window")
        << QRect(0, 32, 1920, 1048) << QRect(0, 32, 665, 680) << 0;
}

// The wheel, bets, systems and dossier windows shown one after another
// beside the main window: none covers it nor another, each inside the
// screen, at least its least size and at most its whole size.
void TestPlacement::fourWindowsShareTheScreen() {
    QFETCH(QRect, room);
    QFETCH(QRect, main);
    QFETCH(int, wholeSizes);
    const QList<QSize> whole{{700, 664}, {760, 664}, {960, 674}, {1000, 656}};
    const QSize least(300, 200);
    QList<QRect> shown;
    for (qsizetype n = 1; n <= whole.size(); ++n) {
        shown = vq::placeNext(shown, whole.first(n), least, main, {}, room);
        QCOMPARE(shown.size(), n);
    }
    int kept = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QRect& r = shown[i];
        QVERIFY2(room.contains(r),
                 qPrintable(u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        QVERIFY(r.width() >= least.width() && r.height() >= least.height());
        QVERIFY(r.width() <= whole[i].width() && r.height() <= whole[i].height());
        QCOMPARE(cover(r, main), 0);
        for (qsizetype j = 0; j < i; ++j)
            QCOMPARE(cover(r, shown[j]), 0);
        kept += r.size() == whole[i];
    }
    QCOMPARE(kept, wholeSizes);
}

// The tool window shows beside the main window, and the keyboard stays in
// the main window's field: what is typed next goes there. (The offscreen
// platform of the tests makes every window it shows the active one, so
// here the window is only asked to show without activating; on X11 the
// main window stays the active one, as the check under Xvfb in
// docs/dev/testing.md shows.)
void TestPlacement::shownWithoutTakingTheKeyboard() {
    QWidget main;
    auto* field = new QLineEdit(&main);
    main.setGeometry(40, 30, 300, 200);
    main.show();
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    field->setFocus();
    QWidget tool(&main, Qt::Window | Qt::FramelessWindowHint);
    tool.resize(200, 150);
    vq::showToolWindow(&tool, &main);
    QVERIFY(QTest::qWaitForWindowExposed(&tool));
    QCOMPARE(tool.pos(), vq::placeBeside(tool.size(), main.frameGeometry(),
                                         main.screen()->availableGeometry()));
    QCOMPARE(cover(tool.frameGeometry(), main.frameGeometry()), 0);
    QVERIFY(tool.testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(main.focusWidget(), field);
    if (QGuiApplication::platformName() != u"offscreen"_s) {
        QCOMPARE(QApplication::activeWindow(), &main);
        QCOMPARE(QApplication::focusWidget(), field);
    }
}

// Moved by the player, the window keeps its place when shown again; not
// moved, it follows the main window.
void TestPlacement::keepsThePlayersPlace() {
    QWidget main;
    main.setGeometry(40, 30, 300, 200);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QWidget tool(&main, Qt::Window | Qt::FramelessWindowHint);
    tool.resize(200, 150);
    vq::showToolWindow(&tool, &main);
    tool.hide();
    main.move(60, 50);
    vq::showToolWindow(&tool, &main);
    QCOMPARE(tool.pos(), QPoint(60, main.frameGeometry().bottom() + 1 + vq::PlacementGap));
    tool.move(420, 10); // the player's place
    tool.hide();
    main.move(40, 30);
    vq::showToolWindow(&tool, &main);
    QCOMPARE(tool.pos(), QPoint(420, 10));
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"

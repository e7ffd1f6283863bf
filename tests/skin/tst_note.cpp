// The note that says what was done: its text for the player and screen
// readers (as an alert), no focus and no click taken, its place above the
// bottom of the area it is given, and gone after its time.

#include "skin/note.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class TestNote : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saysAndLeavesTheKeyboard();
    void longTextShortenedOnScreenOnly();
};

void TestNote::saysAndLeavesTheKeyboard() {
    QWidget host;
    host.resize(600, 400);
    auto* field = new QLineEdit(&host);
    auto* under = new QPushButton(u"under"_s, &host);
    under->setGeometry(200, 330, 200, 60);
    under->setFocusPolicy(Qt::NoFocus);
    QSignalSpy clicked(under, &QPushButton::clicked);
    vq::Note note(&host);
    host.show();
    QApplication::setActiveWindow(&host);
    QVERIFY(QTest::qWaitForWindowActive(&host));
    field->setFocus();
    QCOMPARE(note.said(), QString());

    note.say(u"511 spins imported"_s, QRect(0, 0, 600, 380));
    QCOMPARE(note.said(), u"511 spins imported"_s);
    QCOMPARE(note.text(), u"511 spins imported"_s);
    QCOMPARE(QApplication::focusWidget(), field);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&note);
    QCOMPARE(a->role(), QAccessible::AlertMessage);
    QCOMPARE(a->text(QAccessible::Name), u"511 spins imported"_s);
    // Centred, above the bottom of the area.
    QVERIFY(note.geometry().bottom() < 380);
    QVERIFY(std::abs(note.geometry().center().x() - 300) <= 1);
    // A click on it reaches the button under it.
    QVERIFY(note.geometry().intersects(under->geometry()));
    const QPoint at = note.geometry().intersected(under->geometry()).center();
    QTest::mouseClick(host.childAt(at), Qt::LeftButton, {}, host.childAt(at)->mapFrom(&host, at));
    QCOMPARE(clicked.count(), 1);
    // It goes by itself, when its timer runs out (here at once).
    auto* timer = note.findChild<QTimer*>();
    QVERIFY(timer && timer->isActive() && timer->isSingleShot());
    QCOMPARE(timer->interval(), vq::Note::ShownMs);
    timer->start(0);
    QTRY_VERIFY(note.isHidden());
    QCOMPARE(note.said(), QString());
    QCOMPARE(QApplication::focusWidget(), field);
}

void TestNote::longTextShortenedOnScreenOnly() {
    QWidget host;
    host.resize(300, 200);
    vq::Note note(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QString text = u"513 spins written to /home/player/a folder with a long name/"
                         "another one inside it/results 13.12.csv"_s;
    note.say(text, host.rect());
    QVERIFY(note.width() <= host.width());
    QVERIFY(note.text().size() < text.size());
    QVERIFY(note.text().endsWith(u".csv"_s));
    QCOMPARE(note.said(), text);
    QCOMPARE(QAccessible::queryAccessibleInterface(&note)->text(QAccessible::Name), text);
}

QTEST_MAIN(TestNote)
#include "tst_note.moc"

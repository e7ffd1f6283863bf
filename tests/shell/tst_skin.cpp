/*
 * Checks the frameless windows' own title bars through a fresh App built before each test function
 * and destroyed after it: which title buttons each window offers, by accessible name; the
 * frameless flag and the icon; roll-up of the main window and how a second click or a view change
 * undoes it; fixed sizes; and that closing the maps window only hides it. The helpers find a title
 * button by object name, require it to have a tooltip, and then click it.
 */
#include "support/fakes.h"

#include "skin/titlebar.h"

#include <QAction>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;
using vq::TitleButton;
using vq::test::App;

class TestSkin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new App for each test function keeps roll-up and view state from carrying over into the
    // next test.
    void init() { m_app = std::make_unique<App>(); }
    void cleanup() { m_app.reset(); }

    void titleButtons_data();
    void titleButtons();
    void framelessWithIcon();
    void rollUpAndRestore_data();
    void rollUpAndRestore();
    void viewOperationUnrolls();
    void sizeIsFixed();
    void mapsCloseOnlyHides();

private:
    // Any name other than "main" yields the maps window (form3).
    QWidget* window(const QString& which) {
        return which == u"main"_s ? static_cast<QWidget*>(m_app->form2)
                                  : static_cast<QWidget*>(m_app->form3.get());
    }
    static QStringList buttonNames(QWidget* w) {
        QStringList names;
        for (auto* b : w->findChildren<TitleButton*>())
            names << b->accessibleName();
        // Sorted, so the result does not depend on the order findChildren returns;
        // titleButtons_data lists the names alphabetically to match.
        names.sort();
        return names;
    }
    void clickTitle(QWidget* w, const QString& objectName) {
        auto* b = w->findChild<TitleButton*>(objectName);
        QVERIFY(b);
        // A title button without a tooltip fails here, before it is clicked.
        QVERIFY(!b->toolTip().isEmpty());
        QTest::mouseClick(b, Qt::LeftButton);
    }

    std::unique_ptr<App> m_app;
};

void TestSkin::titleButtons_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("main window") << u"main"_s
                                 << QStringList{u"Close"_s, u"Minimise"_s, u"Roll up"_s};
    QTest::newRow("maps window") << u"maps"_s
                                 << QStringList{u"Close"_s, u"Maximise"_s, u"Minimise"_s,
                                                u"Minimise to tray"_s};
}

void TestSkin::titleButtons() {
    QFETCH(QString, which);
    QFETCH(QStringList, names);
    QCOMPARE(buttonNames(window(which)), names);
}

void TestSkin::framelessWithIcon() {
    for (QWidget* w : {window(u"main"_s), window(u"maps"_s)}) {
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!w->windowIcon().isNull());
        QVERIFY(!w->windowIcon().pixmap(16, 16).isNull());
    }
}

// Roll-up leaves only the title bar; a second click brings back the height of
// the view the window was in.
void TestSkin::rollUpAndRestore_data() {
    QTest::addColumn<bool>("fullView");
    QTest::addColumn<int>("viewHeight");
    QTest::newRow("compact") << false << 303;
    QTest::newRow("full") << true << 650;
}

void TestSkin::rollUpAndRestore() {
    QFETCH(bool, fullView);
    QFETCH(int, viewHeight);
    TForm2& f = *m_app->form2;
    if (fullView)
        f.CompactView1->trigger();
    // Before roll-up the outer height is the view's own: 303 in the compact view, 650 in the full
    // view.
    QCOMPARE(f.outerHeight(), viewHeight);
    clickTitle(&f, u"titleRollUp"_s);
    QVERIFY(f.isRolledUp());
    QCOMPARE(f.outerHeight(), vq::TitleBar::Height);
    clickTitle(&f, u"titleRollUp"_s);
    QVERIFY(!f.isRolledUp());
    QCOMPARE(f.outerHeight(), viewHeight);
}

void TestSkin::viewOperationUnrolls() {
    TForm2& f = *m_app->form2;
    clickTitle(&f, u"titleRollUp"_s);
    // Switching the view while rolled up both unrolls the window and applies the full view's 650;
    // hiding the diagram panel afterwards brings it down to 253.
    f.CompactView1->trigger();
    QVERIFY(!f.isRolledUp());
    QCOMPARE(f.outerHeight(), 650);
    f.ShowHideDiagramPanel1->trigger();
    QCOMPARE(f.outerHeight(), 253);
}

void TestSkin::sizeIsFixed() {
    for (QWidget* w : {window(u"main"_s), window(u"maps"_s)})
        QCOMPARE(w->minimumSize(), w->maximumSize());
}

void TestSkin::mapsCloseOnlyHides() {
    TForm3* maps = m_app->form3.get();
    // QPointer turns null if the window is deleted, so alive still holding after the close shows
    // the window was only hidden.
    QPointer<TForm3> alive(maps);
    m_app->form2->ShowHidemapspanel1->trigger();
    QVERIFY(maps->isVisible());
    clickTitle(maps, u"titleClose"_s);
    QVERIFY(alive);
    QVERIFY(maps->isHidden());
    m_app->form2->ShowHidemapspanel1->trigger();
    QVERIFY(maps->isVisible());
}

QTEST_MAIN(TestSkin)
#include "tst_skin.moc"

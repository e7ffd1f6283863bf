// Views and toggles of the main window: heights of the compact and full views
// and of the diagram toggle, the menu mark, the overlay, the maps window and
// Close.

#include "support/fakes.h"
#include "support/widgets.h"

#include "bets/views/betswindow.h"
#include "dossier/views/dossierwindow.h"
#include "storage/gamewriter.h"
#include "systems/views/systemswindow.h"
#include "wheel/views/wheelwindow.h"
#include "wheel/wheelstats.h"

#include "maps/views/historygrid.h"
#include "tracking/views/speedbutton.h"

#include "skin/placement.h"
#include "skin/titlebar.h"

#include "program/settings.h"

#include <QAccessible>
#include <QComboBox>
#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using vq::test::App;

class TestViews : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_app = std::make_unique<App>(); }
    void cleanup() { m_app.reset(); }

    void startsCompact();
    void heights_data();
    void heights();
    void sizeIsPinned();
    void overlayFlips();
    void overlayInCompactView();
    void mapsWindowFlips();
    void mapsWindowMadeWhenAsked();
    void wheelWindowFromMenu();
    void toolWindowsFromMenu_data();
    void toolWindowsFromMenu();
    void wheelWindowBesideAndKeys();
    void dossierFolderRemembered();
    void windowsKeepTheirPlaces();
    void screenReadersMeetWindowsAndBoxes();
    void closeEndsProgram();

private:
    TForm2& form() { return *m_app->form2; }
    void click(vq::SpeedButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    std::unique_ptr<App> m_app;
};

void TestViews::startsCompact() {
    QCOMPARE(form().outerHeight(), 303);
    QVERIFY(form().CompactView1->isChecked());
    QVERIFY(form().DiagPanel->isHidden());
    QVERIFY(form().RzPanel1->isHidden());
    QVERIFY(m_app->form3->isHidden());
    for (auto* b :
         {form().SpeedButton37, form().SpeedButton38, form().SpeedButton39, form().SpeedButton40})
        QVERIFY(!b->isChecked());
    // The compact height is set before the window is on screen; it must hold
    // once the frame is known.
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    QCoreApplication::processEvents();
    QCOMPARE(form().outerHeight(), 303);
    QCOMPARE(form().width(), 665);
}

// Each letter is one menu click: v "Compact/Full View", d "Show/Hide Diagram Panel".
void TestViews::heights_data() {
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<bool>("diagram");
    QTest::newRow("full view") << u"v"_s << 650 << false << true;
    QTest::newRow("full then compact") << u"vv"_s << 303 << true << false;
    QTest::newRow("compact, diagram shown") << u"d"_s << 590 << true << true;
    QTest::newRow("compact, diagram shown, view") << u"dv"_s << 650 << false << true;
    QTest::newRow("full, diagram hidden") << u"vd"_s << 253 << false << false;
    QTest::newRow("full, diagram hidden, view") << u"vdv"_s << 303 << true << false;
    QTest::newRow("diagram shown and hidden") << u"dd"_s << 253 << true << false;
    QTest::newRow("full, diagram hidden and shown") << u"vdd"_s << 590 << false << true;
}

void TestViews::heights() {
    QFETCH(QString, clicks);
    QFETCH(int, height);
    QFETCH(bool, mark);
    QFETCH(bool, diagram);
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    for (QChar c : clicks)
        (c == u'v' ? form().CompactView1 : form().ShowHideDiagramPanel1)->trigger();
    QCOMPARE(form().outerHeight(), height);
    QCOMPARE(form().CompactView1->isChecked(), mark);
    QCOMPARE(form().DiagPanel->isVisible(), diagram);
    // The bottom panel keeps to the bottom edge of the content under the title bar.
    QCOMPARE(form().RzPanel2->mapTo(&form(), QPoint(0, form().RzPanel2->height())).y(),
             form().height() - 2);
}

void TestViews::sizeIsPinned() {
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    for (QAction* a : {form().CompactView1, form().ShowHideDiagramPanel1}) {
        a->trigger();
        QCOMPARE(form().minimumSize(), form().maximumSize());
        const QSize before = form().size();
        form().resize(before + QSize(40, 40));
        QCOMPARE(form().size(), before);
    }
}

void TestViews::overlayFlips() {
    form().CompactView1->trigger(); // full view
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    click(form().SpeedButton37);
    QVERIFY(form().SpeedButton37->isChecked());
    QVERIFY(form().RzPanel1->isVisible());
    click(form().SpeedButton37);
    QVERIFY(!form().SpeedButton37->isChecked());
    QVERIFY(!form().RzPanel1->isVisible());

    // Pressing "Turns info" releases "Money history balance" and flips the
    // overlay a second time: hidden, whatever the buttons show.
    click(form().SpeedButton37);
    click(form().SpeedButton40);
    QVERIFY(!form().SpeedButton37->isChecked());
    QVERIFY(form().SpeedButton40->isChecked());
    QVERIFY(!form().RzPanel1->isVisible());
    click(form().SpeedButton40);
    QVERIFY(!form().SpeedButton40->isChecked());
    QVERIFY(form().RzPanel1->isVisible());
}

// Hidden with the diagram panel, the overlay still flips and shows with it.
void TestViews::overlayInCompactView() {
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    click(form().SpeedButton37);
    QVERIFY(form().SpeedButton37->isChecked());
    QVERIFY(!form().RzPanel1->isVisible());
    QCOMPARE(form().outerHeight(), 303);
    form().CompactView1->trigger();
    QVERIFY(form().RzPanel1->isVisible());
    QCOMPARE(form().RzPanel1->geometry(), form().DiagPanel->rect().adjusted(1, 0, -1, 0));
}

void TestViews::mapsWindowFlips() {
    TForm3* maps = m_app->form3.get();
    form().ShowHidemapspanel1->trigger();
    QVERIFY(maps->isVisible());
    click(form().SpeedButton39);
    QVERIFY(maps->isHidden());
    QVERIFY(form().SpeedButton39->isChecked());
    click(form().SpeedButton39);
    QVERIFY(maps->isVisible());
    QVERIFY(!form().SpeedButton39->isChecked());
    form().ShowHidemapspanel1->trigger();
    QVERIFY(maps->isHidden());
}

// As the program runs: no maps window until the player asks for one, and then
// it holds every spin and decision recorded before.
void TestViews::mapsWindowMadeWhenAsked() {
    vq::test::App app;
    app.form2->setMapsWindow(nullptr);
    int made = 0;
    app.form2->setMapsWindowMaker([&] {
        ++made;
        return new TForm3(app.game, app.form2);
    });
    vq::test::play(*app.form2, {u"spin:7"_s, u"wl"_s, u"win"_s, u"spin:8"_s, u"spin:0"_s});
    QCOMPARE(made, 0);
    QVERIFY(!app.form2->mapsWindow());

    click(app.form2->SpeedButton39);
    TForm3* maps = app.form2->mapsWindow();
    QVERIFY(maps);
    QVERIFY(maps->isVisible());
    QVERIFY(maps->isWindow());
    QCOMPARE(maps->BRGrid->insertedRows(), 3u);
    QCOMPARE(maps->WLGrid->insertedRows(), std::size_t(app.game.winLossCount()));
    QVERIFY(app.game.winLossCount() > 0);

    // Later spins reach the window made; hiding and showing makes no other.
    vq::test::play(*app.form2, {u"spin:36"_s});
    QCOMPARE(maps->BRGrid->insertedRows(), 4u);
    click(app.form2->SpeedButton39);
    click(app.form2->SpeedButton39);
    QCOMPARE(made, 1);
    QCOMPARE(app.form2->mapsWindow(), maps);
    QVERIFY(maps->isVisible());
}

// "Show/Hide wheel panel" makes the wheel window at its first use, with the
// whole game, and then shows and hides that one window; the main window's
// close takes it away too.
void TestViews::wheelWindowFromMenu() {
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    vq::test::play(form(), {u"spin:7"_s, u"spin:7"_s, u"spin:32"_s});
    QVERIFY(!m_app->room<vq::WheelWindow>(u"wheel"_s));
    form().program().roomAction(u"wheel"_s)->trigger();
    vq::WheelWindow* wheel = m_app->room<vq::WheelWindow>(u"wheel"_s);
    QVERIFY(wheel);
    QVERIFY(wheel->isVisible() && wheel->isWindow());
    QCOMPARE(wheel->windowTitle(), u"Wheel info"_s);
    QCOMPARE(wheel->stats().hits(7), 2);
    vq::test::play(form(), {u"spin:7"_s});
    QCOMPARE(wheel->stats().hits(7), 3);
    form().program().roomAction(u"wheel"_s)->trigger();
    QVERIFY(wheel->isHidden());
    form().program().roomAction(u"wheel"_s)->trigger();
    QCOMPARE(m_app->room<vq::WheelWindow>(u"wheel"_s), wheel);
    QVERIFY(wheel->isVisible());
    form().Close1->trigger();
    QVERIFY(wheel->isHidden());
}

void TestViews::toolWindowsFromMenu_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("title");
    QTest::newRow("bets") << u"bets"_s << u"Bets"_s;
    QTest::newRow("systems") << u"systems"_s << u"Systems"_s;
    QTest::newRow("dossier") << u"dossier"_s << u"Wheel dossier"_s;
}

// "Show/Hide bets panel" and "Show/Hide systems panel" make their window at
// first use, beside the main window, asked to leave the keyboard there, with
// the program's keys; then show and hide that one window; the main window's
// close takes it away too.
void TestViews::toolWindowsFromMenu() {
    QFETCH(QString, which);
    QFETCH(QString, title);
    TForm2& f = form();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    vq::test::play(f, {u"spin:7"_s, u"spin:32"_s});
    QAction* action = which == u"bets"      ? f.program().roomAction(u"bets"_s)
                      : which == u"systems" ? f.program().roomAction(u"systems"_s)
                                            : f.program().roomAction(u"dossier"_s);
    auto window = [&]() -> QWidget* {
        if (which == u"bets")
            return m_app->room<vq::BetsWindow>(u"bets"_s);
        if (which == u"systems")
            return m_app->room<vq::SystemsWindow>(u"systems"_s);
        return m_app->room<vq::DossierWindow>(u"dossier"_s);
    };
    QVERIFY(!window());
    QVERIFY(f.PopupMenu1->actions().contains(action));
    action->trigger();
    QWidget* w = window();
    QVERIFY(w && w->isVisible() && w->isWindow());
    QCOMPARE(w->windowTitle(), title);
    QVERIFY(w->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->pos(), vq::placeBeside(w->frameGeometry().size(), f.frameGeometry(),
                                       f.screen()->availableGeometry()));
    for (QAction* key : {f.program().undoAction(), f.program().redoAction(), action})
        QVERIFY(w->actions().contains(key));
    action->trigger();
    QVERIFY(w->isHidden());
    action->trigger();
    QCOMPARE(window(), w);
    QVERIFY(w->isVisible());
    f.Close1->trigger();
    QVERIFY(w->isHidden());
}

// The wheel window shows beside the main window, asked to leave the keyboard
// there, and the number typed next records a spin. Given the focus, it
// takes the program's keys (undo, the menu, its own show/hide), and Esc
// hands the keyboard back to the number field.
void TestViews::wheelWindowBesideAndKeys() {
    TForm2& f = form();
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    vq::test::play(f, {u"typed:3"_s, u"typed:4"_s, u"typed:5"_s, u"typed:6"_s, u"typed:7"_s});
    QCOMPARE(QApplication::focusWidget(), f.RzNumericEdit3);
    auto key = [](QKeyCombination k) {
        QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
    };
    key(f.program().roomAction(u"wheel"_s)->shortcut()[0]);
    vq::WheelWindow* wheel = m_app->room<vq::WheelWindow>(u"wheel"_s);
    QVERIFY(wheel && wheel->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(wheel));
    QCOMPARE(wheel->pos(), vq::placeBeside(wheel->frameGeometry().size(), f.frameGeometry(),
                                           f.screen()->availableGeometry()));
    QVERIFY(wheel->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(f.focusWidget(), f.RzNumericEdit3);
    // (The offscreen platform activates every window it shows; on X11 the
    // keyboard stays in the main window, as the check under Xvfb in
    // docs/dev/testing.md shows.)
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTest::keyClicks(QApplication::focusWidget(), u"17"_s);
    key(QKeyCombination(Qt::Key_Return));
    QCOMPARE(m_app->game.spinCount(), std::size_t(6));

    // The wheel window with the keyboard.
    QApplication::setActiveWindow(wheel);
    QVERIFY(QTest::qWaitForWindowActive(wheel));
    vq::test::find<QTableView>(*wheel, u"NumberTable"_s)->setFocus();
    QCOMPARE(QApplication::focusWidget(), vq::test::find<QTableView>(*wheel, u"NumberTable"_s));
    key(QKeyCombination(Qt::CTRL, Qt::Key_Z));
    QCOMPARE(m_app->game.spinCount(), std::size_t(5));
    key(QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z));
    QCOMPARE(m_app->game.spinCount(), std::size_t(6));
    key(QKeyCombination(Qt::SHIFT, Qt::Key_F10));
    QCOMPARE(QApplication::activePopupWidget(), f.PopupMenu1);
    f.PopupMenu1->close();
    key(QKeyCombination(Qt::Key_Escape));
    // (A window counts as active while one it stands for has the focus: the
    // main window itself must become the active one.)
    QTRY_COMPARE(QApplication::activeWindow(), &f);
    QCOMPARE(QApplication::focusWidget(), f.RzNumericEdit3);
    QCOMPARE(f.RzNumericEdit3->selectedText(), u"17"_s);
    QVERIFY(wheel->isVisible());
    key(f.program().roomAction(u"wheel"_s)->shortcut()[0]);
    QVERIFY(wheel->isHidden());
    key(f.program().roomAction(u"wheel"_s)->shortcut()[0]);
    QVERIFY(wheel->isVisible());
    // Hidden by its own key while it has the keyboard: the keyboard is back
    // in the number field.
    QApplication::setActiveWindow(wheel);
    vq::test::find<QTableView>(*wheel, u"NumberTable"_s)->setFocus();
    key(f.program().roomAction(u"wheel"_s)->shortcut()[0]);
    QVERIFY(wheel->isHidden());
    QTRY_COMPARE(QApplication::activeWindow(), &f);
    QCOMPARE(QApplication::focusWidget(), f.RzNumericEdit3);
}

// "Wheel dossier" lists the folder of the game's file and remembers it for
// the next run; there, with no file, the dossier lists the folder of the
// last run; a folder asked for goes through the program's dialogs.
void TestViews::dossierFolderRemembered() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"games"_s) && QDir(dir.path()).mkdir(u"more"_s));
    const QString settings = dir.filePath(u"velquard.conf"_s);
    const QString games = dir.filePath(u"games"_s);
    {
        App app({}, settings);
        vq::test::play(*app.form2, {u"spin:7"_s});
        app.files.names << dir.filePath(u"games/one.velquard"_s);
        app.form2->program().saveGameAsAction()->trigger();
        app.form2->program().roomAction(u"dossier"_s)->trigger();
        vq::DossierWindow* dossier = app.room<vq::DossierWindow>(u"dossier"_s);
        QVERIFY(dossier && dossier->isVisible());
        QCOMPARE(dossier->folder(), games);
        QTRY_VERIFY(!dossier->isWorking());
        QCOMPARE(dossier->games().size(), std::size_t(1)); // the game on screen, once
    }
    App app({}, settings);
    app.form2->program().roomAction(u"dossier"_s)->trigger();
    vq::DossierWindow* dossier = app.room<vq::DossierWindow>(u"dossier"_s);
    QCOMPARE(dossier->folder(), games);
    QTRY_VERIFY(!dossier->isWorking());
    app.files.folders << dir.filePath(u"more"_s);
    QTest::mouseClick(vq::test::find<QPushButton>(*dossier, u"ChooseFolderButton"_s),
                      Qt::LeftButton);
    QCOMPARE(app.files.foldersStart, QStringList{games});
    QCOMPARE(dossier->folder(), dir.filePath(u"more"_s));
    QTRY_VERIFY(!dossier->isWorking());
    QCOMPARE(vq::Settings(vq::test::testSettings(settings)).dossierFolder(),
             dir.filePath(u"more"_s));
}

// A window's place, size and whether it was shown are kept from one run to
// the next; a place on no present screen is not taken. Bets grows taller
// with its tables.
void TestViews::windowsKeepTheirPlaces() {
    QTemporaryDir dir;
    const QString settings = dir.filePath(u"velquard.conf"_s);
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QRect place;
    {
        App app({}, settings);
        app.form2->show();
        app.form2->program().roomAction(u"bets"_s)->trigger();
        app.form2->program().roomAction(u"systems"_s)->trigger();
        auto* bets = app.room<vq::BetsWindow>(u"bets"_s);
        QVERIFY(bets && bets->isVisible());
        place = QRect(room.topLeft() + QPoint(10, 10), QSize(780, 500));
        bets->setGeometry(place);
        const QWidget* content = vq::test::find<QWidget>(*bets, u"BetsContent"_s);
        QTRY_COMPARE(content->size(), place.size() - QSize(0, vq::TitleBar::Height));
        app.form2->program().roomAction(u"systems"_s)->trigger(); // hidden again
        app.form2->Close1->trigger();
        QVERIFY(bets->isHidden());
    }
    {
        App app({}, settings);
        app.form2->show();
        app.windows->rooms().restore();
        auto* bets = app.room<vq::BetsWindow>(u"bets"_s);
        QVERIFY(bets && bets->isVisible());
        QCOMPARE(bets->geometry(), place);
        QVERIFY(!app.room<vq::SystemsWindow>(u"systems"_s));
        QVERIFY(!app.room<vq::DossierWindow>(u"dossier"_s));
        QVERIFY(bets->testAttribute(Qt::WA_ShowWithoutActivating));
    }
    vq::Settings(vq::test::testSettings(settings))
        .setRoomValue(u"bets"_s, u"place"_s,
                      QRect(room.bottomRight() + QPoint(50, 50), place.size()));
    App app({}, settings);
    app.form2->show();
    app.windows->rooms().restore();
    auto* bets = app.room<vq::BetsWindow>(u"bets"_s);
    QVERIFY(bets && bets->isVisible());
    QVERIFY(room.intersects(bets->frameGeometry()));
}

// Every window of the program is a frame to screen readers, named by its
// title (a plain top-level widget would be a nameless "filler"), and every
// combo box of the windows beside it is named by its caption, with its
// current item as its value.
void TestViews::screenReadersMeetWindowsAndBoxes() {
    App& app = *m_app;
    QList<QWidget*> windows{app.form2, app.form3.get()};
    for (const vq::Room& room : app.program.rooms()) {
        app.program.roomAction(room.id)->trigger();
        windows << app.windows->rooms().window(room.id);
    }
    for (QWidget* w : windows) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(a && a->role() == QAccessible::Window, qPrintable(w->objectName()));
        QCOMPARE(a->text(QAccessible::Name), w->windowTitle());
    }
    int boxes = 0;
    for (QWidget* w : windows)
        for (QComboBox* box : w->findChildren<QComboBox*>()) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
            QCOMPARE(a->role(), QAccessible::ComboBox);
            QVERIFY2(!box->accessibleName().isEmpty(), qPrintable(box->objectName()));
            QCOMPARE(a->text(QAccessible::Name), box->accessibleName());
            QCOMPARE(a->text(QAccessible::Value), box->currentText());
            QCOMPARE(a->childCount(), 1); // its list of items
            ++boxes;
        }
    QVERIFY(boxes >= 4); // the systems window's three, the dossier's wheel
}

// Close leaves no window open, so the application quits with its last window.
void TestViews::closeEndsProgram() {
    form().show();
    m_app->form3->show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    form().Close1->trigger();
    QVERIFY(form().isHidden());
    QVERIFY(form().testAttribute(Qt::WA_QuitOnClose));
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

QTEST_MAIN(TestViews)
#include "tst_views.moc"

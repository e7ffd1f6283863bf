// "Keys and help…" (F1) shows the player's guide that is built into the
// program, at the page of the window the player is in, and the guide's
// table of the menu is the menu as the program builds it: every item, in
// its order, with its keys.

#include "support/fakes.h"

#include "shell/helpwindow.h"
#include "wheel/views/wheelwindow.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

using namespace Qt::StringLiterals;
using vq::test::App;

namespace {

// The guide's page as its Markdown text.
QString guidePage(const QString& page) {
    QFile file(u":/guide/"_s + page);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A menu item as the guide's table names it: the examples the guide gives of
// the items that carry the game's turn or an unsaved game's size stand for
// those items.
bool sameItem(const QString& inMenu, const QString& inGuide) {
    static const QRegularExpression variable(u"^(Undo|Redo|Recover unsaved game)\\b"_s);
    const QRegularExpressionMatch m = variable.match(inMenu);
    return m.hasMatch() ? inGuide.startsWith(m.captured(1)) : inMenu == inGuide;
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_app = std::make_unique<App>();
        m_app->form2->show();
        QApplication::setActiveWindow(m_app->form2);
        QVERIFY(QTest::qWaitForWindowActive(m_app->form2));
    }
    void cleanup() { m_app.reset(); }
    void guideAtTheWindowsPage();
    void guideTableIsTheMenu();

private:
    std::unique_ptr<App> m_app;
};

void TestHelp::guideAtTheWindowsPage() {
    App& app = *m_app;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    vq::HelpWindow* help = app.windows->keysAndHelpWindow();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->page(), u"main-window.md"_s);
    auto* guide = help->findChild<QTextBrowser*>(u"guide"_s);
    QVERIFY(guide->toPlainText().contains(u"Your start balance"_s));
    help->hide();

    // F1 in the wheel window: its own page.
    app.program.roomAction(u"wheel"_s)->trigger();
    auto* wheel = app.room<vq::WheelWindow>(u"wheel"_s);
    QApplication::setActiveWindow(wheel);
    QVERIFY(QTest::qWaitForWindowActive(wheel));
    QTest::keyClick(wheel, Qt::Key_F1);
    QCOMPARE(help->page(), u"wheel.md"_s);
    QVERIFY(guide->toPlainText().contains(u"Wheel info"_s));

    // Its links lead to the other pages, which are all there.
    for (const QString& page : {u"index.md"_s, u"menu-and-keys.md"_s, u"games-on-disk.md"_s,
                                u"maps.md"_s, u"bets.md"_s, u"systems.md"_s, u"dossier.md"_s}) {
        help->showPage(page);
        QVERIFY2(!guide->toPlainText().trimmed().isEmpty(), qPrintable(page));
    }
}

void TestHelp::guideTableIsTheMenu() {
    App& app = *m_app;
    // The guide's table of the items: an item, its keys.
    QList<QPair<QString, QString>> rows;
    static const QRegularExpression row(u"^\\| ([^|]+?) \\| ([^|]*?) ?\\|"_s);
    const QString page = guidePage(u"menu-and-keys.md"_s);
    const QString table = page.section(u"## The items, in their order"_s, 1).section(u"\n## "_s, 0, 0);
    for (const QString& line : table.split(u'\n')) {
        const QRegularExpressionMatch m = row.match(line);
        if (m.hasMatch() && m.captured(1) != u"item"_s && !m.captured(1).startsWith(u"---"_s))
            rows << qMakePair(m.captured(1).trimmed(), m.captured(2).trimmed());
    }
    QList<QAction*> items;
    for (QAction* a : app.form2->PopupMenu1->actions())
        if (!a->isSeparator())
            items << a;
    QCOMPARE(rows.size(), items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        QString text = items[i]->text();
        text.remove(u'&');
        QVERIFY2(sameItem(text, rows[i].first), qPrintable(text + u" / "_s + rows[i].first));
        QStringList keys;
        for (const QKeySequence& k : items[i]->shortcuts())
            keys << k.toString(QKeySequence::NativeText);
        QCOMPARE(rows[i].second, keys.join(u", "_s));
    }
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"

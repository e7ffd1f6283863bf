/*
 * Builds the "Keys and help" dialog with two tabs. The Guide tab is a text browser that renders
 * Markdown pages from the program's resources, with Back and Contents buttons. The Keys tab lists
 * each keyed action of the main window with its shortcuts, followed by fixed rows for keys that
 * fields and dialogs handle themselves. The constructor builds both tabs, places the dialog beside
 * the main window and opens index.md. showPage always brings the Guide tab forward before loading
 * a page, and page() reads back the shown file's name.
 */
#include "shell/helpwindow.h"

#include "program/program.h"
#include "shell/tform2.h"
#include "skin/placement.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// "Open game…" as a line of the list: without the dots and the marks.
QString plain(QString text) {
    // Drops every mnemonic mark, so "&Open game…" becomes "Open game…" before the ellipsis is
    // chopped.
    text.remove(u'&');
    // Only one trailing ellipsis character is removed, so "Open game…" becomes "Open game".
    if (text.endsWith(u'…'))
        text.chop(1);
    return text;
}

// All shortcuts of the action in the platform's own spelling, joined by commas (for example
// "Shift+F10, Menu"); an action without shortcuts gives an empty string.
QString keysOf(const QAction* action) {
    QStringList keys;
    for (const QKeySequence& k : action->shortcuts())
        keys << k.toString(QKeySequence::NativeText);
    return keys.join(u", "_s);
}

} // namespace

QString HelpWindow::guideRoot() {
    return u"qrc:/guide/"_s;
}

HelpWindow::HelpWindow(TForm2& mainWindow) : QDialog(&mainWindow) {
    setObjectName(u"keysAndHelp"_s);
    setWindowTitle(u"Velquard help"_s);
    auto* layout = new QVBoxLayout(this);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"helpTabs"_s);
    m_tabs->setAccessibleName(u"Help"_s);
    auto* guidePage = new QWidget(m_tabs);
    auto* guideLayout = new QVBoxLayout(guidePage);
    m_guide = new QTextBrowser(guidePage);
    m_guide->setObjectName(u"guide"_s);
    m_guide->setAccessibleName(u"Player's guide"_s);
    m_guide->setOpenExternalLinks(true);
    auto* navigation = new QHBoxLayout;
    auto* back = new QPushButton(u"Back"_s, guidePage);
    back->setObjectName(u"guideBack"_s);
    // Starts disabled and follows the browser's history through backwardAvailable below.
    back->setEnabled(false);
    auto* contents = new QPushButton(u"Contents"_s, guidePage);
    contents->setObjectName(u"guideContents"_s);
    connect(back, &QPushButton::clicked, m_guide, &QTextBrowser::backward);
    connect(m_guide, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    // Goes through showPage, so Contents also brings the Guide tab to the front.
    connect(contents, &QPushButton::clicked, this, [this] { showPage(u"index.md"_s); });
    navigation->addWidget(back);
    navigation->addWidget(contents);
    navigation->addStretch();
    guideLayout->addLayout(navigation);
    guideLayout->addWidget(m_guide);
    m_tabs->addTab(guidePage, u"Guide"_s);
    // The guide is added first because showPage selects the tab at index 0.
    m_tabs->addTab(buildKeys(mainWindow), u"Keys"_s);
    layout->addWidget(m_tabs);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close and Esc (rejected) only hide the dialog, so it is kept with its history for the next
    // time it is shown.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    layout->addWidget(buttons);
    resize(720, 640);
    // Beside the window, so the table stays in sight.
    placeBeside(this, &mainWindow);
    // Called last, once m_tabs and m_guide both exist.
    showPage(u"index.md"_s);
}

QTreeWidget* HelpWindow::buildKeys(TForm2& mainWindow) {
    const Program& program = mainWindow.program();
    auto* list = new QTreeWidget(this);
    list->setObjectName(u"keysList"_s);
    list->setAccessibleName(u"Keys"_s);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({u"Keys"_s, u"What they do"_s});
    auto row = [list](const QString& keys, const QString& what) {
        new QTreeWidgetItem(list, {keys, what});
    };
    // The main window's keyed actions, in its order; undo, redo and the menu get a longer wording
    // than their menu text.
    for (const QAction* a : mainWindow.programKeys()) {
        QString what = plain(a->text());
        if (a == program.undoAction())
            what = u"Take back the last spin (or the spins imported together)"_s;
        else if (a == program.redoAction())
            what = u"Bring back the spin taken back last"_s;
        else if (a == mainWindow.programMenuAction())
            what = u"Open the menu, from any input"_s;
        row(keysOf(a), what);
    }
    // Keys that belong to fields and buttons rather than actions, so they are added as fixed rows.
    row(u"Enter"_s, u"Take what was typed in a field; press WIN or LOOSE"_s);
    row(u"Tab, Shift+Tab"_s, u"The next or the previous input of the bottom panel"_s);
    row(u"Space"_s, u"Check or clear an option; press WIN or LOOSE"_s);
    row(QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText),
        u"In a field typed in since its last Enter: undo the typing"_s);
    row(u"Esc"_s, u"In a window beside this one: back to “Your bet number”"_s);
    list->resizeColumnToContents(0);
    list->header()->setStretchLastSection(true);
    return list;
}

void HelpWindow::showPage(const QString& page) {
    m_tabs->setCurrentIndex(0);
    // The page is appended to guideRoot, for example "qrc:/guide/bets.md", and loaded as Markdown.
    m_guide->setSource(QUrl(guideRoot() + page), QTextDocument::MarkdownResource);
}

QString HelpWindow::page() const {
    // Only the last path segment, so "qrc:/guide/bets.md" gives "bets.md".
    return m_guide->source().fileName();
}

} // namespace vq

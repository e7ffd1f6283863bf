// The context menu PopupMenu1 of the table, the bottom panel and Chart1, in
// groups: the view items; the windows (the maps window, the diagram panel,
// then the program's rooms); undo and redo of a spin; the game's files with
// "Open recent"; the keys and the program; "Close" last. All but the view
// items, "Open recent" and "Close" are the program's actions. The program's
// keys, and Shift+F10 and the Menu key for the menu itself, work wherever
// the focus is in the main window (and, shell/roomwindows.h, in the windows
// beside it).

#include "shell/tform2.h"

#include "bankroll/views/numericedit.h"
#include "program/program.h"
#include "program/settings.h"
#include "tracking/game.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>

using namespace Qt::StringLiterals;

void TForm2::buildMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    CompactView1 = PopupMenu1->addAction(u"Compact/Full View"_s);
    CompactView1->setObjectName(u"CompactView1"_s);
    CompactView1->setCheckable(true);
    PopupMenu1->addSeparator()->setObjectName(u"N1"_s);
    ShowHidemapspanel1 = PopupMenu1->addAction(u"Show/Hide maps panel"_s);
    ShowHidemapspanel1->setObjectName(u"ShowHidemapspanel1"_s);
    ShowHideDiagramPanel1 = PopupMenu1->addAction(u"Show/Hide Diagram Panel"_s);
    ShowHideDiagramPanel1->setObjectName(u"ShowHideDiagramPanel1"_s);
    PopupMenu1->addActions(m_program.windowActions());
    PopupMenu1->addSeparator()->setObjectName(u"undoSeparator"_s);
    PopupMenu1->addActions(m_program.undoActions());
    PopupMenu1->addSeparator()->setObjectName(u"fileSeparator"_s);
    m_recentGamesMenu = new QMenu(u"Open recent"_s, this);
    m_recentGamesMenu->setObjectName(u"recentGamesMenu"_s);
    m_recentGamesMenu->menuAction()->setObjectName(u"recentGamesAction"_s);
    for (QAction* a : m_program.fileActions()) {
        PopupMenu1->addAction(a);
        if (a == m_program.openGameAction())
            PopupMenu1->addAction(m_recentGamesMenu->menuAction());
    }
    PopupMenu1->addSeparator()->setObjectName(u"helpSeparator"_s);
    PopupMenu1->addActions(m_program.helpActions());
    PopupMenu1->addSeparator()->setObjectName(u"N2"_s);
    Close1 = PopupMenu1->addAction(u"Close"_s);
    Close1->setObjectName(u"Close1"_s);

    m_programMenuAction = new QAction(u"Menu"_s, this);
    m_programMenuAction->setObjectName(u"programMenuAction"_s);
    m_programMenuAction->setShortcuts(
        {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    m_programKeys = m_program.keyedActions();
    m_programKeys << m_programMenuAction;
    addActions(m_programKeys);

    connect(CompactView1, &QAction::triggered, this, &TForm2::CompactView1Click);
    connect(ShowHidemapspanel1, &QAction::triggered, this, &TForm2::ShowHidemapspanel1Click);
    connect(ShowHideDiagramPanel1, &QAction::triggered, this,
            &TForm2::ShowHideDiagramPanel1Click);
    connect(Close1, &QAction::triggered, this, &TForm2::Close1Click);
    connect(m_programMenuAction, &QAction::triggered, this, &TForm2::showProgramMenu);
    connect(m_recentGamesMenu, &QMenu::aboutToShow, this, &TForm2::fillRecentGamesMenu);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TForm2::fillRecentGamesMenu);

    for (QWidget* w : {static_cast<QWidget*>(RzPanel3), static_cast<QWidget*>(RzPanel2)})
        attachPopupMenu(w);
}

// The last eight games, newest first; one that is no longer there is greyed.
void TForm2::fillRecentGamesMenu() {
    m_recentGamesMenu->clear();
    const QStringList games = m_program.settings().recentGames();
    int n = 0;
    for (const QString& path : games) {
        const QFileInfo file(path);
        auto plain = [](QString text) { return text.replace(u'&', u"&&"_s); }; // no mnemonic
        QAction* a = m_recentGamesMenu->addAction(
            u"&%1  %2 — %3"_s.arg(QString::number(++n), plain(file.fileName()),
                                 plain(QDir::toNativeSeparators(file.absolutePath()))));
        a->setEnabled(file.isFile());
        connect(a, &QAction::triggered, this, [this, path] { m_program.openGameAsking(path); });
    }
    m_recentGamesMenu->menuAction()->setEnabled(!games.isEmpty());
}

void TForm2::attachPopupMenu(QWidget* w) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& pos) { PopupMenu1->popup(w->mapToGlobal(pos)); });
}

// Under the input that has the focus, as a context menu opened by key is.
void TForm2::showProgramMenu() {
    QWidget* at = QApplication::focusWidget();
    if (!at || !at->isVisible())
        at = this;
    const QRect r = at->rect();
    PopupMenu1->popup(at->mapToGlobal(at == this ? r.center() : QPoint(r.left(), r.bottom())));
}

void TForm2::handFocusBack() {
    raise();
    activateWindow();
    focusNumberField();
}

// A numeric field changed since its last Enter (its history of typing is
// cleared then) undoes and redoes its typing itself; an unchanged one lets
// the keys through to the program's undo and redo of a spin. Once Ctrl+Z has
// gone through to a spin, the typing undone before can no more be redone:
// the next Ctrl+Shift+Z brings back that spin.
bool TForm2::fieldTakesUndoKey(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<vq::NumericEdit*>(watched);
    if (!field || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo = !undo && (m_program.redoAction()->shortcuts().contains(
                                    QKeySequence(key->keyCombination())) ||
                                key->matches(QKeySequence::Redo));
    if (undo && !field->isUndoAvailable() && field->isRedoAvailable())
        field->setText(field->text()); // forgets the typing undone
    if (!(undo && field->isUndoAvailable()) && !(redo && field->isRedoAvailable()))
        return false;
    if (event->type() == QEvent::KeyPress) {
        if (undo)
            field->undo();
        else
            field->redo();
    }
    event->accept();
    return true;
}

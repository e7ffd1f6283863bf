// The context menu PopupMenu1 of the table, the bottom panel and Chart1, in
// groups: the view items; the windows; undo and redo of a spin; the game's
// files (files.cpp); the keys and the program; "Close" last. Items added
// later go into their group (addToWindowGroup, addToFileGroup), so the
// groups keep their order. The program's keys, and Shift+F10 and the Menu
// key for the menu itself, work wherever the focus is in the main window
// and in the windows beside it.

#include "shell/tform2.h"

#include "bankroll/views/numericedit.h"
#include "text/figuretext.h"
#include "tracking/game.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>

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
    m_windowGroupEnd = PopupMenu1->addSeparator();
    m_windowGroupEnd->setObjectName(u"undoSeparator"_s);
    m_undoAction = PopupMenu1->addAction(u"Undo"_s);
    m_undoAction->setObjectName(u"undoAction"_s);
    m_undoAction->setShortcuts(QKeySequence::Undo);
    m_redoAction = PopupMenu1->addAction(u"Redo"_s);
    m_redoAction->setObjectName(u"redoAction"_s);
    QList<QKeySequence> redo = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                  QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redo.contains(k))
            redo << k;
    m_redoAction->setShortcuts(redo);
    PopupMenu1->addSeparator()->setObjectName(u"fileSeparator"_s);
    m_fileGroupEnd = PopupMenu1->addSeparator();
    m_fileGroupEnd->setObjectName(u"helpSeparator"_s);
    m_keysAndHelpAction = PopupMenu1->addAction(u"Keys and help…"_s);
    m_keysAndHelpAction->setObjectName(u"keysAndHelpAction"_s);
    m_keysAndHelpAction->setShortcuts(QKeySequence::HelpContents);
    m_aboutAction = PopupMenu1->addAction(u"About Velquard"_s);
    m_aboutAction->setObjectName(u"aboutAction"_s);
    PopupMenu1->addSeparator()->setObjectName(u"N2"_s);
    Close1 = PopupMenu1->addAction(u"Close"_s);
    Close1->setObjectName(u"Close1"_s);

    m_wheelWindowAction = new QAction(u"Show/Hide wheel panel"_s, this);
    m_wheelWindowAction->setObjectName(u"wheelWindowAction"_s);
    m_wheelWindowAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
    addToWindowGroup(m_wheelWindowAction);
    m_betsWindowAction = new QAction(u"Show/Hide bets panel"_s, this);
    m_betsWindowAction->setObjectName(u"betsWindowAction"_s);
    m_betsWindowAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    addToWindowGroup(m_betsWindowAction);
    m_systemsWindowAction = new QAction(u"Show/Hide systems panel"_s, this);
    m_systemsWindowAction->setObjectName(u"systemsWindowAction"_s);
    m_systemsWindowAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Y));
    addToWindowGroup(m_systemsWindowAction);
    m_dossierWindowAction = new QAction(u"Wheel dossier"_s, this);
    m_dossierWindowAction->setObjectName(u"dossierWindowAction"_s);
    m_dossierWindowAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    addToWindowGroup(m_dossierWindowAction);
    buildFileMenu();

    m_programMenuAction = new QAction(u"Menu"_s, this);
    m_programMenuAction->setObjectName(u"programMenuAction"_s);
    m_programMenuAction->setShortcuts(
        {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});

    for (QAction* a : PopupMenu1->actions())
        if (!a->shortcuts().isEmpty())
            m_programKeys << a;
    m_programKeys << m_programMenuAction;
    addActions(m_programKeys);

    connect(CompactView1, &QAction::triggered, this, &TForm2::CompactView1Click);
    connect(ShowHidemapspanel1, &QAction::triggered, this, &TForm2::ShowHidemapspanel1Click);
    connect(ShowHideDiagramPanel1, &QAction::triggered, this,
            &TForm2::ShowHideDiagramPanel1Click);
    connect(Close1, &QAction::triggered, this, &TForm2::Close1Click);
    connect(m_undoAction, &QAction::triggered, this, &TForm2::undoSpin);
    connect(m_redoAction, &QAction::triggered, this, &TForm2::redoSpin);
    connect(m_wheelWindowAction, &QAction::triggered, this, &TForm2::toggleWheelWindow);
    connect(m_betsWindowAction, &QAction::triggered, this, &TForm2::toggleBetsWindow);
    connect(m_systemsWindowAction, &QAction::triggered, this, &TForm2::toggleSystemsWindow);
    connect(m_dossierWindowAction, &QAction::triggered, this, &TForm2::toggleDossierWindow);
    connect(m_keysAndHelpAction, &QAction::triggered, this, &TForm2::showKeysAndHelp);
    connect(m_aboutAction, &QAction::triggered, this, [this] {
        QMessageBox::about(this, u"About Velquard"_s, aboutText());
    });
    connect(m_programMenuAction, &QAction::triggered, this, &TForm2::showProgramMenu);
    updateUndoActions();

    for (QWidget* w : {static_cast<QWidget*>(RzPanel3), static_cast<QWidget*>(RzPanel2)})
        attachPopupMenu(w);
}

// The windows: after "Show/Hide Diagram Panel" and what came before.
void TForm2::addToWindowGroup(QAction* action) {
    PopupMenu1->insertAction(m_windowGroupEnd, action);
}

// The game's files: after "Export spins…" and what came before.
void TForm2::addToFileGroup(QAction* action) {
    PopupMenu1->insertAction(m_fileGroupEnd, action);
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

void TForm2::shareProgramKeys(QWidget* window) {
    window->addActions(m_programKeys);
    auto* back = new QAction(u"Back to the number field"_s, window);
    back->setObjectName(u"backToNumberField"_s);
    back->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(back, &QAction::triggered, this, &TForm2::handFocusBack);
    window->addAction(back);
}

void TForm2::handFocusBack() {
    raise();
    activateWindow();
    focusNumberField();
}

void TForm2::undoSpin() { m_game.undo(); }

void TForm2::redoSpin() { m_game.redo(); }

// A numeric field changed since its last Enter (its history of typing is
// cleared then) undoes and redoes its typing itself; an unchanged one lets
// the keys through to the window's undo and redo of a spin. Once Ctrl+Z has
// gone through to a spin, the typing undone before can no more be redone:
// the next Ctrl+Shift+Z brings back that spin.
bool TForm2::fieldTakesUndoKey(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<vq::NumericEdit*>(watched);
    if (!field || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo = !undo && (m_redoAction->shortcuts().contains(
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

// "Undo turn 12 (17)": the turn and number of the spin undo would take back
// (the turn as the turn label writes it, without a group separator);
// "Undo import of 1,511 spins" when it would take back spins imported
// together; without either the item reads "Undo" and is disabled. Likewise
// for redo, with the turn the spin comes back to.
void TForm2::updateUndoActions() {
    const std::size_t undo = m_game.undoStepSize(), redo = m_game.redoStepSize();
    const qint64 turn = m_game.currentTurn();
    auto text = [](const QString& verb, std::size_t step, qint64 turn, int number) {
        if (step == 0)
            return verb;
        if (step > 1)
            return u"%1 import of %2"_s.arg(verb, vq::spinCountText(qint64(step), QLocale()));
        return u"%1 turn %2 (%3)"_s.arg(verb, QString::number(turn), QString::number(number));
    };
    m_undoAction->setEnabled(undo > 0);
    m_undoAction->setText(text(u"Undo"_s, undo, turn, m_game.undoNumber()));
    m_redoAction->setEnabled(redo > 0);
    m_redoAction->setText(text(u"Redo"_s, redo, turn + 1, m_game.redoNumber()));
}

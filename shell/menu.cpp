// The context menu PopupMenu1 of the table, the bottom panel and Chart1.
// After the view items comes undo and redo of a spin, then the game's files
// (files.cpp); "Close" stays last.

#include "shell/tform2.h"

#include "tracking/game.h"

#include <QAction>
#include <QFrame>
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
    PopupMenu1->addSeparator()->setObjectName(u"undoSeparator"_s);
    m_undoAction = PopupMenu1->addAction(u"Undo spin"_s);
    m_undoAction->setObjectName(u"undoAction"_s);
    m_undoAction->setShortcuts(QKeySequence::Undo);
    m_redoAction = PopupMenu1->addAction(u"Redo spin"_s);
    m_redoAction->setObjectName(u"redoAction"_s);
    QList<QKeySequence> redo = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                  QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redo.contains(k))
            redo << k;
    m_redoAction->setShortcuts(redo);
    // The keys work wherever the focus is in the window, the menu closed.
    addActions({m_undoAction, m_redoAction});
    buildFileMenu();
    m_wheelWindowAction = PopupMenu1->addAction(u"Show/Hide wheel panel"_s);
    m_wheelWindowAction->setObjectName(u"wheelWindowAction"_s);
    PopupMenu1->addSeparator()->setObjectName(u"N2"_s);
    Close1 = PopupMenu1->addAction(u"Close"_s);
    Close1->setObjectName(u"Close1"_s);

    connect(CompactView1, &QAction::triggered, this, &TForm2::CompactView1Click);
    connect(ShowHidemapspanel1, &QAction::triggered, this, &TForm2::ShowHidemapspanel1Click);
    connect(ShowHideDiagramPanel1, &QAction::triggered, this,
            &TForm2::ShowHideDiagramPanel1Click);
    connect(Close1, &QAction::triggered, this, &TForm2::Close1Click);
    connect(m_undoAction, &QAction::triggered, this, &TForm2::undoSpin);
    connect(m_redoAction, &QAction::triggered, this, &TForm2::redoSpin);
    connect(m_wheelWindowAction, &QAction::triggered, this, &TForm2::toggleWheelWindow);
    updateUndoActions();

    for (QWidget* w : {static_cast<QWidget*>(RzPanel3), static_cast<QWidget*>(RzPanel2)})
        attachPopupMenu(w);
}

void TForm2::attachPopupMenu(QWidget* w) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& pos) { PopupMenu1->popup(w->mapToGlobal(pos)); });
}

void TForm2::undoSpin() { m_game.undo(); }

void TForm2::redoSpin() { m_game.redo(); }

// "Undo spin 17": the number of the spin undo would take back; without one
// the item reads "Undo spin" and is disabled. Likewise for redo.
void TForm2::updateUndoActions() {
    const int undo = m_game.undoNumber(), redo = m_game.redoNumber();
    m_undoAction->setEnabled(undo != vq::Game::NoNumber);
    m_undoAction->setText(undo == vq::Game::NoNumber ? u"Undo spin"_s
                                                     : u"Undo spin "_s + QString::number(undo));
    m_redoAction->setEnabled(redo != vq::Game::NoNumber);
    m_redoAction->setText(redo == vq::Game::NoNumber ? u"Redo spin"_s
                                                     : u"Redo spin "_s + QString::number(redo));
}

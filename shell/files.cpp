// The game on disk in the window: "Open game…", "Save game as…", "Import
// spins…" and "Export spins…" in PopupMenu1, and the messages when a file
// fails. The window asks for the names and shows what went wrong; the
// session (vq::GameSession) does the rest.

#include "shell/filedialogs.h"
#include "shell/tform2.h"
#include "storage/gamesession.h"
#include "storage/gamewriter.h"
#include "tracking/game.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// A file as a message names it.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

// After the undo group, before "Close": the game's files.
void TForm2::buildFileMenu() {
    PopupMenu1->addSeparator()->setObjectName(u"fileSeparator"_s);
    m_openGameAction = PopupMenu1->addAction(u"Open game…"_s);
    m_openGameAction->setObjectName(u"openGameAction"_s);
    m_openGameAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_saveGameAsAction = PopupMenu1->addAction(u"Save game as…"_s);
    m_saveGameAsAction->setObjectName(u"saveGameAsAction"_s);
    m_saveGameAsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_importSpinsAction = PopupMenu1->addAction(u"Import spins…"_s);
    m_importSpinsAction->setObjectName(u"importSpinsAction"_s);
    m_exportSpinsAction = PopupMenu1->addAction(u"Export spins…"_s);
    m_exportSpinsAction->setObjectName(u"exportSpinsAction"_s);
    // The keys work wherever the focus is in the window, the menu closed.
    addActions({m_openGameAction, m_saveGameAsAction});
    connect(m_openGameAction, &QAction::triggered, this, &TForm2::openGame);
    connect(m_saveGameAsAction, &QAction::triggered, this, &TForm2::saveGameAs);
    connect(m_importSpinsAction, &QAction::triggered, this, &TForm2::importSpins);
    connect(m_exportSpinsAction, &QAction::triggered, this, &TForm2::exportSpins);
}

void TForm2::setFileDialogs(vq::FileDialogs* dialogs) {
    m_fileDialogs = dialogs ? dialogs : m_systemFileDialogs.get();
}

QString TForm2::gameFileName() const {
    return m_session->fileName();
}

vq::GameWriter* TForm2::gameWriter() const {
    return m_session->writer();
}

// A game with spins and no file would be lost: the player says first.
void TForm2::openGame() {
    const auto spins = qulonglong(m_game.spinCount());
    if (m_session->hasUnsavedSpins() &&
        !m_fileDialogs->confirm(
            u"Open game"_s,
            u"The %1 on screen %2 not been saved and would be lost.\n\nOpen another game "
            "anyway?"_s.arg(spins == 1 ? u"spin"_s : u"%1 spins"_s.arg(spins),
                            spins == 1 ? u"has"_s : u"have"_s)))
        return;
    const QString name = m_fileDialogs->fileName(vq::FileDialogs::Purpose::OpenGame);
    if (!name.isEmpty())
        openGameFile(name);
}

void TForm2::saveGameAs() {
    const QString name = m_fileDialogs->fileName(vq::FileDialogs::Purpose::SaveGame);
    if (!name.isEmpty())
        saveGameAsFile(vq::GameSession::withGameSuffix(name));
}

void TForm2::importSpins() {
    const QString name = m_fileDialogs->fileName(vq::FileDialogs::Purpose::ImportSpins);
    if (!name.isEmpty())
        importSpinsFile(name);
}

void TForm2::exportSpins() {
    const QString name = m_fileDialogs->fileName(vq::FileDialogs::Purpose::ExportSpins);
    if (!name.isEmpty())
        exportSpinsFile(vq::GameSession::withListSuffix(name));
}

bool TForm2::openGameFile(const QString& path) {
    const vq::FileProblem p = m_session->open(path);
    if (p)
        m_fileDialogs->problem(u"Open game"_s,
                               u"Velquard could not open the game “%1”: %2.\n\n"
                               "The game on screen stays as it was."_s.arg(shown(path), p.reason));
    return !p;
}

bool TForm2::saveGameAsFile(const QString& path) {
    const vq::FileProblem p = m_session->saveAs(path);
    if (p)
        m_fileDialogs->problem(u"Save game as"_s,
                               u"Velquard could not save the game as “%1”: %2.\n\nNothing was "
                               "written; the game goes on as before."_s.arg(shown(path), p.reason));
    return !p;
}

// The file is dropped and the game goes on in memory.
void TForm2::writingFailed(const QString& path, const vq::FileProblem& problem) {
    m_fileDialogs->problem(u"Game file"_s,
                           u"Velquard could not write the game to “%1”: %2.\n\n"
                           "The game goes on without the file: later spins are not written "
                           "to it."_s.arg(shown(path), problem.reason));
}

bool TForm2::importSpinsFile(const QString& path) {
    ensureDiagram();
    const vq::FileProblem p = m_session->importSpins(path);
    if (p)
        m_fileDialogs->problem(u"Import spins"_s,
                               u"Velquard could not import spins from “%1”: %2.\n\n"
                               "No spin was recorded."_s.arg(shown(path), p.reason));
    return !p;
}

bool TForm2::exportSpinsFile(const QString& path) {
    const vq::FileProblem p = m_session->exportSpins(path);
    if (p)
        m_fileDialogs->problem(u"Export spins"_s,
                               u"Velquard could not export the spins to “%1”: %2.\n\n"
                               "Nothing was written."_s.arg(shown(path), p.reason));
    return !p;
}

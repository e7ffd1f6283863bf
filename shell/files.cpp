// The game on disk in the window: "Open game…", "Save game as…", "Import
// spins…" and "Export spins…" in PopupMenu1, and the messages when a file
// fails. The window asks for the names and shows what went wrong; the
// session (vq::GameSession) does the rest.

#include "shell/background.h"
#include "shell/filedialogs.h"
#include "shell/tform2.h"
#include "storage/gamesession.h"
#include "storage/gamewriter.h"
#include "tracking/game.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// A file as a message names it.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString spinsText(qint64 spins) { return spins == 1 ? u"1 spin"_s : u"%1 spins"_s.arg(spins); }

// The reading of a game on its own thread, told how far it got.
vq::ReadGame readInBackground(QWidget* window, const QString& path, bool takeOver, bool* stopped) {
    vq::ReadGame read;
    const QString label = u"Opening “%1”…"_s.arg(QFileInfo(path).fileName());
    *stopped = !vq::BackgroundWork::run(window, label, [&](vq::BackgroundWork::Progress& progress) {
        read = vq::GameSession::read(path, takeOver, [&progress](qint64 done, qint64 total) {
            progress.done = done;
            progress.total = total;
            return !progress.stop;
        });
    });
    return read;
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
    m_recoverAction = PopupMenu1->addAction(u"Recover unsaved game"_s);
    m_recoverAction->setObjectName(u"recoverAction"_s);
    m_recoverAction->setVisible(false); // while there is one
    connect(m_recoverAction, &QAction::triggered, this, &TForm2::recoverUnsavedGame);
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
bool TForm2::mayLeaveGame(const QString& title, const QString& question) {
    const auto spins = qulonglong(m_game.spinCount());
    return !m_session->hasUnsavedSpins() ||
           m_fileDialogs->confirm(
               title, u"The %1 on screen %2 not been saved and would be lost.\n\n%3"_s.arg(
                          spins == 1 ? u"spin"_s : u"%1 spins"_s.arg(spins),
                          spins == 1 ? u"has"_s : u"have"_s, question));
}

void TForm2::openGame() {
    if (!mayLeaveGame(u"Open game"_s, u"Open another game anyway?"_s))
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

// The file is read on a thread of its own; the game on screen stays until
// it is read whole. A lock another computer left long ago may be taken over,
// once the player says so.
bool TForm2::openGameFile(const QString& path) {
    for (bool takeOver = false;;) {
        m_session->beginOpen();
        bool stopped = false;
        vq::ReadGame read = readInBackground(this, path, takeOver, &stopped);
        if (stopped)
            return false; // cancelled: nothing changes
        if (read.problem.canTakeOver && !takeOver &&
            m_fileDialogs->confirm(
                u"Open game"_s,
                u"“%1” is marked as open in a Velquard on another computer since more than a "
                "day.\n\n%2.\n\nTake the game over? Do so only if no Velquard runs there with "
                "it any more."_s.arg(shown(path), read.problem.reason))) {
            takeOver = true;
            continue;
        }
        const vq::FileProblem p = m_session->adopt(std::move(read));
        if (p)
            m_fileDialogs->problem(u"Open game"_s,
                                   u"Velquard could not open the game “%1”: %2.\n\n"
                                   "The game on screen stays as it was."_s.arg(shown(path), p.reason));
        return !p;
    }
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
    vq::GameSession::ReadList list;
    const QString label = u"Reading “%1”…"_s.arg(QFileInfo(path).fileName());
    if (!vq::BackgroundWork::run(this, label, [&](vq::BackgroundWork::Progress&) {
            list = vq::GameSession::readList(path);
        }))
        return false;
    const vq::FileProblem p = m_session->importList(std::move(list));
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

// ---- Unsaved games of earlier programs ----

// Looked for once the window is up, on a thread of its own: the folder and
// a file are read.
void TForm2::lookForUnsavedGame() {
    const QString folder = m_session->recoveryFolder();
    if (folder.isEmpty() || m_recoveryFinder.joinable())
        return;
    const QString own = m_session->recoveryFileName();
    m_recoveryFinder = std::thread([this, folder, own] {
        const std::optional<vq::Recoverable> found = vq::GameSession::findRecoverable(folder, own);
        QMetaObject::invokeMethod(this, [this, found] { offerUnsavedGame(found); },
                                  Qt::QueuedConnection);
    });
}

// "Recover unsaved game (N spins, DATE)" in the file group, while there is one.
void TForm2::offerUnsavedGame(const std::optional<vq::Recoverable>& found) {
    m_recoverable = found;
    m_recoverAction->setVisible(found.has_value());
    if (found)
        m_recoverAction->setText(u"Recover unsaved game (%1, %2)"_s.arg(
            spinsText(found->spins), QLocale().toString(found->written, QLocale::ShortFormat)));
}

// The game comes back as it was left, without a file; saving it is the
// player's choice.
void TForm2::recoverUnsavedGame() {
    if (!m_recoverable || !mayLeaveGame(u"Recover unsaved game"_s, u"Recover the unsaved game "
                                                                   "anyway?"_s))
        return;
    const QString path = m_recoverable->path;
    bool stopped = false;
    vq::ReadGame read = readInBackground(this, path, false, &stopped);
    if (stopped)
        return;
    const vq::FileProblem p = m_session->adoptRecovered(std::move(read));
    if (p) {
        m_fileDialogs->problem(u"Recover unsaved game"_s,
                               u"Velquard could not recover the unsaved game “%1”: %2.\n\n"
                               "The game on screen stays as it was."_s.arg(shown(path), p.reason));
        return;
    }
    offerUnsavedGame(std::nullopt);
}

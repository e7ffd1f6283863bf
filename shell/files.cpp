// The game on disk in the window: "New game", "Open game…", "Open recent",
// "Save game", "Save game as…", "Import spins…", "Export spins…" and "Game
// details…" in PopupMenu1, the caption naming the game's file, the notes that say what
// was done and the messages when a file fails. The window asks for the
// names and shows what went wrong; the session (vq::GameSession) does the
// rest.

#include "bankroll/views/numericedit.h"
#include "shell/background.h"
#include "shell/filedialogs.h"
#include "shell/interaction.h"
#include "shell/recentgames.h"
#include "shell/tform2.h"
#include "skin/note.h"
#include "storage/gamesession.h"
#include "storage/gamewriter.h"
#include "text/figuretext.h"
#include "tracking/game.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

// A file as a message names it.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString spins(qulonglong count) {
    return vq::spinCountText(qint64(count), QLocale());
}

// The platform's keys for `standard`, the first shown in the menu; where
// the platform has none, `otherwise`.
QList<QKeySequence> keys(QKeySequence::StandardKey standard, const QKeySequence& otherwise) {
    QList<QKeySequence> bound = QKeySequence::keyBindings(standard);
    return bound.isEmpty() ? QList<QKeySequence>{otherwise} : bound;
}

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

// After the undo group: the game's files.
void TForm2::buildFileMenu() {
    auto item = [this](QAction*& action, const QString& text, const char16_t* name,
                       const QList<QKeySequence>& keys) {
        action = new QAction(text, this);
        action->setObjectName(QString::fromUtf16(name));
        action->setShortcuts(keys);
        addToFileGroup(action);
    };
    item(m_newGameAction, u"New game"_s, u"newGameAction",
         keys(QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N)));
    item(m_openGameAction, u"Open game…"_s, u"openGameAction",
         keys(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)));
    m_recentGamesMenu = new QMenu(u"Open recent"_s, this);
    m_recentGamesMenu->setObjectName(u"recentGamesMenu"_s);
    m_recentGamesMenu->menuAction()->setObjectName(u"recentGamesAction"_s);
    addToFileGroup(m_recentGamesMenu->menuAction());
    item(m_saveGameAction, u"Save game"_s, u"saveGameAction",
         keys(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)));
    item(m_saveGameAsAction, u"Save game as…"_s, u"saveGameAsAction",
         keys(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    item(m_importSpinsAction, u"Import spins…"_s, u"importSpinsAction",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)});
    item(m_exportSpinsAction, u"Export spins…"_s, u"exportSpinsAction",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)});
    item(m_gameDetailsAction, u"Game details…"_s, u"gameDetailsAction", {});
    item(m_recoverAction, u"Recover unsaved game"_s, u"recoverAction", {});
    m_recoverAction->setVisible(false); // while there is one
    connect(m_recoverAction, &QAction::triggered, this, &TForm2::recoverUnsavedGame);
    connect(m_newGameAction, &QAction::triggered, this, &TForm2::newGame);
    connect(m_openGameAction, &QAction::triggered, this, &TForm2::openGame);
    connect(m_saveGameAction, &QAction::triggered, this, &TForm2::saveGame);
    connect(m_saveGameAsAction, &QAction::triggered, this, &TForm2::saveGameAs);
    connect(m_importSpinsAction, &QAction::triggered, this, &TForm2::importSpins);
    connect(m_exportSpinsAction, &QAction::triggered, this, &TForm2::exportSpins);
    connect(m_gameDetailsAction, &QAction::triggered, this, &TForm2::editGameDetails);
    connect(m_recentGamesMenu, &QMenu::aboutToShow, this, &TForm2::fillRecentGamesMenu);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TForm2::fillRecentGamesMenu);
}

// The last eight games, newest first; one that is no longer there is greyed.
void TForm2::fillRecentGamesMenu() {
    m_recentGamesMenu->clear();
    const QStringList games = m_recentGames->games();
    int n = 0;
    for (const QString& path : games) {
        const QFileInfo file(path);
        auto plain = [](QString text) { return text.replace(u'&', u"&&"_s); }; // no mnemonic
        QAction* a = m_recentGamesMenu->addAction(
            u"&%1  %2 — %3"_s.arg(QString::number(++n), plain(file.fileName()),
                                 plain(QDir::toNativeSeparators(file.absolutePath()))));
        a->setEnabled(file.isFile());
        connect(a, &QAction::triggered, this, [this, path] { openGameAsking(path); });
    }
    m_recentGamesMenu->menuAction()->setEnabled(!games.isEmpty());
}

void TForm2::setSettings(std::unique_ptr<QSettings> settings) {
    m_recentGames->setSettings(std::move(settings));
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
bool TForm2::mayLoseUnsavedSpins(const QString& title, const QString& doing) {
    const auto count = qulonglong(m_game.spinCount());
    return !m_session->hasUnsavedSpins() ||
           m_fileDialogs->confirm(
               title, u"The %1 on screen %2 not been saved and would be lost.\n\n%3 anyway?"_s.arg(
                          count == 1 ? u"spin"_s : spins(count), count == 1 ? u"has"_s : u"have"_s,
                          doing));
}

// The empty game of a start: no spin, the options as at a start, no file.
// The game timer goes on: it counts the time at the table.
void TForm2::newGame() {
    if (!mayLoseUnsavedSpins(u"New game"_s, u"Begin a new game"_s))
        return;
    m_session->newGame(m_clock.now());
    RzNumericEdit1->setValue(0); // a balance typed but not fixed is not the new game's
    showGameFile();
    ApplicationEvents1Activate(); // the focus where the first input is due
}

void TForm2::openGame() {
    if (!mayLoseUnsavedSpins(u"Open game"_s, u"Open another game"_s))
        return;
    const QString name = m_fileDialogs->fileName(vq::FileDialogs::Purpose::OpenGame);
    if (!name.isEmpty())
        openGameFile(name);
}

void TForm2::openGameAsking(const QString& path) {
    if (mayLoseUnsavedSpins(u"Open game"_s, u"Open another game"_s))
        openGameFile(path);
}

// A game with a file has every spin in it already: saving only commits
// what is queued, now.
void TForm2::saveGame() {
    vq::GameWriter* writer = m_session->writer();
    if (!writer) {
        saveGameAs();
        return;
    }
    writer->flush();
    tellNote(u"Every spin is already saved in %1"_s.arg(QFileInfo(writer->path()).fileName()));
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

// The details go with the game: into its file (or the copy of an unsaved
// game) with the next commit; undo leaves them alone.
void TForm2::editGameDetails() {
    vq::GameDetails details = m_session->details();
    if (!m_fileDialogs->editDetails(details))
        return;
    const bool changed = !(details.tidied() == m_session->details());
    m_session->setDetails(details);
    if (!changed)
        return;
    const QString file = m_session->fileName();
    tellNote(file.isEmpty() ? u"Game details kept; they are saved with the game"_s
                            : u"Game details saved in %1"_s.arg(QFileInfo(file).fileName()));
}

bool TForm2::openGameFile(const QString& path) {
    return openGameFile(path, u"The game on screen stays as it was."_s);
}

// Before the window has a game of its own it begins with the empty one.
bool TForm2::openGameAtStart(const QString& path) {
    return openGameFile(path, u"Velquard starts with an empty game."_s);
}

// The file is read on a thread of its own; the game on screen stays until
// it is read whole. A lock another computer left long ago may be taken over,
// once the player says so.
bool TForm2::openGameFile(const QString& path, const QString& otherwise) {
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
        if (p) {
            m_fileDialogs->problem(u"Open game"_s,
                                   u"Velquard could not open the game “%1”: %2.\n\n%3"_s.arg(
                                       shown(path), p.reason, otherwise));
            return false;
        }
        m_recentGames->add(m_session->fileName());
        showGameFile();
        return true;
    }
}

bool TForm2::saveGameAsFile(const QString& path) {
    const vq::FileProblem p = m_session->saveAs(path);
    if (p) {
        m_fileDialogs->problem(u"Save game as"_s,
                               u"Velquard could not save the game as “%1”: %2.\n\nNothing was "
                               "written; the game goes on as before."_s.arg(shown(path), p.reason));
        return false;
    }
    m_recentGames->add(m_session->fileName());
    showGameFile();
    tellNote(u"%1 saved in %2; later spins go there as they come"_s.arg(
        spins(m_game.spinCount()), QFileInfo(path).fileName()));
    return true;
}

// The file is dropped and the game goes on in memory.
void TForm2::writingFailed(const QString& path, const vq::FileProblem& problem) {
    showGameFile();
    m_fileDialogs->problem(u"Game file"_s,
                           u"Velquard could not write the game to “%1”: %2.\n\n"
                           "The game goes on without the file: later spins are not written "
                           "to it."_s.arg(shown(path), problem.reason));
}

bool TForm2::importSpinsFile(const QString& path) {
    ensureDiagram();
    const std::size_t before = m_game.spinCount();
    vq::GameSession::ReadList list;
    const QString label = u"Reading “%1”…"_s.arg(QFileInfo(path).fileName());
    if (!vq::BackgroundWork::run(this, label, [&](vq::BackgroundWork::Progress&) {
            list = vq::GameSession::readList(path);
        }))
        return false;
    const vq::FileProblem p = m_session->importList(std::move(list));
    if (p) {
        m_fileDialogs->problem(u"Import spins"_s,
                               u"Velquard could not import spins from “%1”: %2.\n\n"
                               "No spin was recorded."_s.arg(shown(path), p.reason));
        return false;
    }
    tellNote(u"%1 imported"_s.arg(spins(m_game.spinCount() - before)));
    return true;
}

bool TForm2::exportSpinsFile(const QString& path) {
    const vq::FileProblem p = m_session->exportSpins(path);
    if (p) {
        m_fileDialogs->problem(u"Export spins"_s,
                               u"Velquard could not export the spins to “%1”: %2.\n\n"
                               "Nothing was written."_s.arg(shown(path), p.reason));
        return false;
    }
    tellNote(u"%1 written to %2"_s.arg(spins(m_game.spinCount()), shown(path)));
    return true;
}

// Screen readers keep what they were told of a window: they hear the new
// caption as its new name.
void TForm2::showGameFile() {
    const QString file = m_session->fileName();
    const QString caption =
        file.isEmpty() ? u"Velquard v2.40"_s : u"Velquard v2.40 — "_s + QFileInfo(file).fileName();
    if (caption == windowTitle())
        return;
    setWindowTitle(caption);
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

// Over the lower edge of the table (the diagram in the full view), above
// the bottom panel: what the player types and clicks stays in view.
void TForm2::tellNote(const QString& text) {
    const QRect content = RzPanel5->geometry();
    m_note->say(text, QRect(content.left(), content.top(), content.width(),
                            RzPanel2->mapTo(this, QPoint(0, 0)).y() - content.top()));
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
            spins(qulonglong(found->spins)), vq::dateTimeText(found->written, QLocale())));
}

// The game comes back as it was left, without a file; saving it is the
// player's choice.
void TForm2::recoverUnsavedGame() {
    if (!m_recoverable || !mayLoseUnsavedSpins(u"Recover unsaved game"_s,
                                               u"Recover the unsaved game"_s))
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
    showGameFile();
    offerUnsavedGame(std::nullopt);
    tellNote(u"%1 recovered; the game has no file yet"_s.arg(spins(m_game.spinCount())));
}

// The game on disk: "Open game…", "Save game as…", "Import spins…" and
// "Export spins…" in PopupMenu1, the game the program is given to open, and
// the messages when a file fails. A game that has a file keeps it up to date
// through vq::GameWriter; whatever goes wrong with a file, the game on
// screen stays as it was and goes on in memory.

#include "shell/filedialogs.h"
#include "shell/interaction.h"
#include "shell/tform2.h"
#include "storage/gamefile.h"
#include "storage/gamefilelock.h"
#include "storage/gamewriter.h"
#include "storage/spinlist.h"
#include "tracking/game.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace {

// A file as a message names it.
QString shown(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

// A name typed without a suffix gets the one of its kind.
QString withSuffix(const QString& name, const QString& suffix) {
    return QFileInfo(name).suffix().isEmpty() ? name + u'.' + suffix : name;
}

} // namespace

// After the undo group, before "Close": the game's files.
void TForm2::buildFileMenu() {
    PopupMenu1->addSeparator()->setObjectName(u"N4"_s);
    OpenGame1 = PopupMenu1->addAction(u"Open game…"_s);
    OpenGame1->setObjectName(u"OpenGame1"_s);
    OpenGame1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveGameAs1 = PopupMenu1->addAction(u"Save game as…"_s);
    SaveGameAs1->setObjectName(u"SaveGameAs1"_s);
    SaveGameAs1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ImportSpins1 = PopupMenu1->addAction(u"Import spins…"_s);
    ImportSpins1->setObjectName(u"ImportSpins1"_s);
    ExportSpins1 = PopupMenu1->addAction(u"Export spins…"_s);
    ExportSpins1->setObjectName(u"ExportSpins1"_s);
    // The keys work wherever the focus is in the window, the menu closed.
    addActions({OpenGame1, SaveGameAs1});
    connect(OpenGame1, &QAction::triggered, this, &TForm2::OpenGame1Click);
    connect(SaveGameAs1, &QAction::triggered, this, &TForm2::SaveGameAs1Click);
    connect(ImportSpins1, &QAction::triggered, this, &TForm2::ImportSpins1Click);
    connect(ExportSpins1, &QAction::triggered, this, &TForm2::ExportSpins1Click);
}

void TForm2::setFileDialogs(vq::FileDialogs* dialogs) {
    m_fileDialogs = dialogs ? dialogs : m_systemFileDialogs.get();
}

QString TForm2::gameFileName() const { return m_writer ? m_writer->path() : QString(); }

// A game with spins and no file would be lost: the player says first.
void TForm2::OpenGame1Click() {
    const auto spins = qulonglong(m_game.spinCount());
    if (spins > 0 && !m_writer
        && !m_fileDialogs->confirm(
            u"Open game"_s,
            u"The %1 on screen %2 not been saved and would be lost.\n\nOpen another game "
            "anyway?"_s.arg(spins == 1 ? u"spin"_s : u"%1 spins"_s.arg(spins),
                            spins == 1 ? u"has"_s : u"have"_s)))
        return;
    const QString name = m_fileDialogs->fileName(vq::FileDialogs::Purpose::OpenGame);
    if (!name.isEmpty())
        openGame(name);
}

void TForm2::SaveGameAs1Click() {
    const QString name = m_fileDialogs->fileName(vq::FileDialogs::Purpose::SaveGame);
    if (!name.isEmpty())
        saveGameAs(withSuffix(name, u"velquard"_s));
}

void TForm2::ImportSpins1Click() {
    const QString name = m_fileDialogs->fileName(vq::FileDialogs::Purpose::ImportSpins);
    if (!name.isEmpty())
        importSpins(name);
}

void TForm2::ExportSpins1Click() {
    const QString name = m_fileDialogs->fileName(vq::FileDialogs::Purpose::ExportSpins);
    if (!name.isEmpty())
        exportSpins(withSuffix(name, u"csv"_s));
}

bool TForm2::openGame(const QString& path) {
    // The game's own file must hold everything before any file is read: it
    // may be the same one.
    if (m_writer)
        m_writer->flush();
    vq::Game opened;
    vq::GameHeader header;
    vq::FileProblem p;
    std::shared_ptr<vq::GameFileLock> lock = vq::GameFileLock::take(path, p);
    if (!p)
        p = vq::GameFile::read(path, opened, header);
    if (p) {
        m_fileDialogs->problem(u"Open game"_s,
                               u"Velquard could not open the game “%1”: %2.\n\n"
                               "The game on screen stays as it was."_s.arg(shown(path), p.reason));
        return false;
    }
    m_writer.reset(); // the old file is complete, and let go
    m_fileLock = std::move(lock);
    m_game.replaceWith(std::move(opened));
    m_gameBegan = header.began.isValid() ? header.began : m_clock.now();
    keepWriting(vq::GameWriter::resume(m_game, path));
    return true;
}

bool TForm2::saveGameAs(const QString& path) {
    // A folder that cannot be written says so at once, and the game keeps
    // the file it had, if any.
    auto refuse = [this, &path](const QString& why) {
        m_fileDialogs->problem(u"Save game as"_s,
                               u"Velquard could not save the game as “%1”: %2.\n\nNothing was "
                               "written; the game goes on as before."_s.arg(shown(path), why));
        return false;
    };
    QTemporaryFile probe(QFileInfo(path).absoluteDir().filePath(u".velquard-XXXXXX"_s));
    if (!probe.open()) {
        probe.setAutoRemove(false); // there is nothing to remove
        return refuse(u"its folder cannot be written (%1)"_s.arg(probe.errorString()));
    }
    probe.close();
    // Another program writing that file would lose its spins to this game.
    vq::FileProblem p;
    std::shared_ptr<vq::GameFileLock> lock = vq::GameFileLock::take(path, p);
    if (p)
        return refuse(p.reason);
    m_writer.reset(); // the old file is complete, and let go
    m_fileLock = std::move(lock);
    keepWriting(vq::GameWriter::saveAs(m_game, path, m_gameBegan));
    return true;
}

void TForm2::keepWriting(std::unique_ptr<vq::GameWriter> writer) {
    m_writer = std::move(writer);
    connect(m_writer.get(), &vq::GameWriter::failed, this, &TForm2::writingFailed);
}

// The file is dropped and the game goes on in memory. The writer is told
// from within itself, so it goes once that is over.
void TForm2::writingFailed(const vq::FileProblem& problem) {
    if (!m_writer)
        return;
    const QString path = m_writer->path();
    vq::GameWriter* writer = m_writer.release();
    writer->setParent(this);
    writer->deleteLater();
    m_fileLock.reset(); // it writes nothing more
    m_fileDialogs->problem(u"Game file"_s,
                           u"Velquard could not write the game to “%1”: %2.\n\n"
                           "The game goes on without the file: later spins are not written "
                           "to it."_s.arg(shown(path), problem.reason));
}

bool TForm2::importSpins(const QString& path) {
    auto refuse = [this, &path](const QString& why) {
        m_fileDialogs->problem(u"Import spins"_s,
                               u"Velquard could not import spins from “%1”: %2.\n\n"
                               "No spin was recorded."_s.arg(shown(path), why));
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(u"the file cannot be read (%1)"_s.arg(file.errorString()));
    const QByteArray text = file.read(vq::SpinList::MaxBytes + 1);
    if (text.size() > vq::SpinList::MaxBytes)
        return refuse(u"it is larger than %1 MiB, more than any list of spins"_s.arg(
            vq::SpinList::MaxBytes / (1024 * 1024)));
    const vq::SpinListReading reading = vq::SpinList::read(text);
    if (!reading.problem.isEmpty())
        return refuse(reading.line > 0 ? u"line %1: %2"_s.arg(reading.line).arg(reading.problem)
                                       : reading.problem);
    ensureDiagram();
    m_game.importSpins(reading.spins);
    return true;
}

bool TForm2::exportSpins(const QString& path) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && vq::SpinList::write(m_game, file) && file.commit())
        return true;
    m_fileDialogs->problem(u"Export spins"_s,
                           u"Velquard could not export the spins to “%1”: %2.\n\n"
                           "Nothing was written."_s.arg(shown(path), file.errorString()));
    return false;
}

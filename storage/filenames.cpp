#include "storage/filenames.h"

#include "storage/gamefilelock.h"
#include "text/figuretext.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// Links followed before a chain of them counts as a loop, as the system counts.
constexpr int MaxLinks = 40;
// Seconds a part file must have lain unchanged before it counts as left over.
constexpr qint64 MinLeftOverAge = 60;

// The start of a database of this program: SQLite's header and, at 68, its
// application id ("VELQ").
bool isOwnDatabase(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(72);
    if (head.isEmpty())
        return true; // cut off before anything was written
    return head.size() == 72 && head.startsWith("SQLite format 3") && head.mid(68, 4) == "VELQ";
}

// What a link holds, as it holds it (relative to the link's folder or absolute).
QString linkTarget(const QString& link) {
    QByteArray target(4096, '\0');
    const ssize_t n =
        ::readlink(QFile::encodeName(link).constData(), target.data(), std::size_t(target.size()));
    return n < 0 ? QString() : QFile::decodeName(target.first(n));
}

} // namespace

QString FileNames::resolved(const QString& path, FileProblem* problem) {
    if (problem)
        *problem = {};
    QFileInfo info(QFileInfo(path).absoluteFilePath());
    if (info.exists()) // through any links
        return info.canonicalFilePath();
    // No file there yet, a dangling link or a loop: follow the links by hand.
    for (int links = 0; info.isSymLink(); ++links) {
        if (links == MaxLinks) {
            if (problem)
                *problem = {FileProblem::Kind::Unreadable, u"it is a loop of symbolic links"_s};
            return info.absoluteFilePath();
        }
        info = QFileInfo(
            QFileInfo(info.absolutePath(), linkTarget(info.absoluteFilePath())).absoluteFilePath());
    }
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

FileProblem FileNames::nameProblem(const QString& path) {
    if (QFile::encodeName(QFileInfo(path).fileName()).size() > MaxNameBytes)
        return {FileProblem::Kind::NotWritable,
                u"its name is too long (a game file's name can have at most %1 bytes, to leave "
                "room for the files kept beside it)"_s.arg(countText(MaxNameBytes, QLocale()))};
    return {};
}

void FileNames::removeLeftOvers(const QString& folder) {
    static const QRegularExpression leftOver(u"^.+\\.velquard\\.[A-Za-z0-9]{6}$"_s);
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!leftOver.match(name).hasMatch())
            continue;
        const QString path = dir.filePath(name);
        // A save writes its part for seconds at most; one this young may
        // still be written by a program that has not locked it yet.
        const QDateTime changed = QFileInfo(path).lastModified();
        if (changed.isValid() && changed.secsTo(QDateTime::currentDateTime()) < MinLeftOverAge)
            continue;
        if (!isOwnDatabase(path))
            continue;
        // A save under way holds the lock of its part file (this program's
        // own saves too, written on their writers' threads).
        if (GameFileLock::heldHere(path))
            continue;
        FileProblem busy;
        const auto lock = GameFileLock::take(path, busy);
        if (busy)
            continue;
        QFile::remove(path + u"-journal"_s);
        QFile::remove(path);
    }
}

FileProblem FileNames::openRegular(QFile& file, const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            return {FileProblem::Kind::Missing, u"the file does not exist"_s};
        return {FileProblem::Kind::Unreadable, u"the file cannot be read (%1)"_s.arg(
                                                   QString::fromLocal8Bit(std::strerror(error)))};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {FileProblem::Kind::NotAGame, u"it is not a file"_s};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {FileProblem::Kind::Unreadable,
                u"the file cannot be read (%1)"_s.arg(file.errorString())};
    }
    return {};
}

void FileNames::syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace vq

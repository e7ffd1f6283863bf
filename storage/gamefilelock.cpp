#include "storage/gamefilelock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <map>
#include <mutex>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// The locks this program holds, by lock file.
std::mutex g_mutex;
std::map<QString, std::weak_ptr<GameFileLock>> g_held;

} // namespace

QString GameFileLock::lockFileName(const QString& path) {
    // One file reached by two names has one lock: the name it really has,
    // or for a file not made yet, its folder's.
    const QFileInfo file(path);
    const QString real = file.canonicalFilePath();
    const QFileInfo named(real.isEmpty() ? file.absoluteFilePath() : real);
    const QString folder = QFileInfo(named.absolutePath()).canonicalFilePath();
    return QDir(folder.isEmpty() ? named.absolutePath() : folder)
        .filePath(u'.' + named.fileName() + u".lock"_s);
}

GameFileLock::GameFileLock(const QString& lockFile) : m_name(lockFile), m_lock(lockFile) {
    // Held for hours: only a holder that no longer runs makes it stale, never its age.
    m_lock.setStaleLockTime(0);
}

GameFileLock::~GameFileLock() {
    m_lock.unlock();
    const std::lock_guard guard(g_mutex);
    const auto it = g_held.find(m_name);
    if (it != g_held.end() && it->second.expired())
        g_held.erase(it);
}

std::shared_ptr<GameFileLock> GameFileLock::take(const QString& path, FileProblem& problem) {
    problem = {};
    const QString name = lockFileName(path);
    std::shared_ptr<GameFileLock> lock; // one not taken goes after the guard
    {
        const std::lock_guard guard(g_mutex);
        if (auto held = g_held[name].lock())
            return held;
        lock.reset(new GameFileLock(name));
        if (lock->m_lock.tryLock(0)) {
            g_held[name] = lock;
            return lock;
        }
        g_held.erase(name);
    }
    if (lock->m_lock.error() != QLockFile::LockFailedError)
        return nullptr; // the folder takes no lock file
    qint64 pid = 0;
    QString host, app;
    const bool known = lock->m_lock.getLockInfo(&pid, &host, &app);
    QString who = u"it is open in another Velquard"_s;
    if (known && (host.isEmpty() || host == QSysInfo::machineHostName())) {
        who += u" (process %1)"_s.arg(pid);
    } else if (known) {
        who += u" (process %1 on the computer “%2”). If no Velquard runs there with this game "
               "any more, its lock “%3” can be removed"_s.arg(pid)
                   .arg(host, QDir::toNativeSeparators(name));
        const QDateTime since = QFileInfo(name).lastModified();
        problem.canTakeOver = since.isValid() && since.secsTo(QDateTime::currentDateTime()) > 86400;
    }
    problem.kind = FileProblem::Kind::InUse;
    problem.reason = who;
    return nullptr;
}

bool GameFileLock::heldHere(const QString& path) {
    const QString name = lockFileName(path);
    const std::lock_guard guard(g_mutex);
    const auto it = g_held.find(name);
    return it != g_held.end() && !it->second.expired();
}

bool GameFileLock::takeOver(const QString& path) {
    const QString name = lockFileName(path);
    const std::lock_guard guard(g_mutex);
    if (g_held.count(name) && !g_held[name].expired())
        return false; // this program's own
    return QFile::remove(name);
}

} // namespace vq

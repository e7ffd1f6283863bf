#include "storage/gamewriter.h"

#include "storage/gamefile.h"
#include "storage/gameheader.h"
#include "storage/sqlconnection.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

using Clock = std::chrono::steady_clock;
// The least time between two commits.
constexpr std::chrono::milliseconds CommitInterval{250};
// The most spins waiting for the writing thread at once. A long import is
// handed over in pieces of this size, each its own commit, so memory stays
// small and spins recorded after it follow it onto the disk in order.
constexpr std::size_t MaxQueued = 50'000;
// Rows of one INSERT for spins that follow one another.
constexpr std::size_t RowsPerInsert = 100;

// One change of the spins: a spin at its turn, or every spin after `turn` gone.
struct SpinChange {
    qint64 turn = 0;
    bool drop = false;
    RecordedSpin spin;
};

} // namespace

// The writing thread and what it shares with the game's thread, under m_mutex.
struct GameWriter::Worker {
    QString path;
    QDateTime began;
    std::optional<std::vector<RecordedSpin>> whole; // save as: the game to write first
    GameHeader firstHeader;
    GameWriter* owner = nullptr;

    std::mutex mutex;
    std::condition_variable wake; // something to write, a flush, or stop
    std::condition_variable idle; // the queue went into the file, or writing ended
    std::vector<SpinChange> queue;
    GameHeader header;         // the latest controls, decision and details
    bool headerDirty = false;  // ... not in the file yet
    bool detailsDirty = false; // the details or the wheel not in the file yet
    bool busy = true;          // opening the file, or writing a batch
    bool flushing = false;
    bool hungry = false;       // the game has spins not handed over yet: no pause, ask for more
    bool stopping = false;
    bool done = false;         // nothing more will be written
    bool holds = false;        // the file holds the game: made whole, or resumed
    FileProblem problem;
    std::thread thread;

    void run();
    FileProblem open(std::optional<SqlConnection>& c);
    struct Statements {
        QSqlQuery put, drop, update, details, wheel;
        std::unique_ptr<GameFile::SpinRows> putMany;
    };
    FileProblem prepare(QSqlDatabase& db, std::optional<Statements>& s);
    FileProblem write(QSqlDatabase& db, Statements& s, const std::vector<SpinChange>& changes,
                      const GameHeader& h, bool details);
};

FileProblem GameWriter::Worker::open(std::optional<SqlConnection>& c) {
    if (whole) {
        if (FileProblem p = GameFile::create(path, firstHeader, *whole))
            return p;
        whole.reset();
    }
    c.emplace(path, SqlConnection::Mode::ReadWrite);
    if (!c->open())
        return FileProblem::fromSql(c->db().lastError(), true);
    if (FileProblem p = GameFile::useWal(c->db()))
        return p;
    return GameFile::upgrade(c->db());
}

FileProblem GameWriter::Worker::prepare(QSqlDatabase& db, std::optional<Statements>& s) {
    s.emplace(Statements{QSqlQuery(db), QSqlQuery(db), QSqlQuery(db), QSqlQuery(db), QSqlQuery(db),
                         std::make_unique<GameFile::SpinRows>(db, RowsPerInsert)});
    if (s->putMany->problem())
        return s->putMany->problem();
    const std::pair<QSqlQuery*, QString> all[] = {{&s->put, GameFile::putSpinSql()},
                                                  {&s->drop, GameFile::dropSpinsSql()},
                                                  {&s->update, GameFile::updateGameSql()},
                                                  {&s->details, GameFile::updateDetailsSql()},
                                                  {&s->wheel, GameFile::updateWheelSql()}};
    for (const auto& [q, sql] : all)
        if (!q->prepare(sql))
            return FileProblem::fromSql(q->lastError(), true);
    return {};
}

FileProblem GameWriter::Worker::write(QSqlDatabase& db, Statements& s,
                                      const std::vector<SpinChange>& changes, const GameHeader& h,
                                      bool details) {
    QSqlQuery& put = s.put;
    GameFile::SpinRows& putMany = *s.putMany;
    QSqlQuery& drop = s.drop;
    QSqlQuery& update = s.update;
    if (!db.transaction())
        return FileProblem::fromSql(db.lastError(), true);
    auto failed = [&db](const QSqlQuery& q) {
        FileProblem p = FileProblem::fromSql(q.lastError(), true);
        db.rollback();
        return p;
    };
    for (std::size_t i = 0; i < changes.size();) {
        const SpinChange& c = changes[i];
        if (c.drop) {
            drop.bindValue(0, c.turn);
            if (!drop.exec())
                return failed(drop);
            ++i;
            continue;
        }
        // Many rows a statement where spins follow one another (an import).
        std::size_t run = 1;
        while (run < RowsPerInsert && i + run < changes.size() && !changes[i + run].drop)
            ++run;
        if (run == RowsPerInsert) {
            for (std::size_t k = 0; k < run; ++k)
                putMany.bind(k, changes[i + k].turn, changes[i + k].spin);
            if (FileProblem p = putMany.put()) {
                db.rollback();
                return p;
            }
            i += run;
            continue;
        }
        GameFile::bindSpin(put, c.turn, c.spin);
        if (!put.exec())
            return failed(put);
        ++i;
    }
    GameFile::bindGame(update, h, QDateTime::currentDateTimeUtc());
    if (!update.exec())
        return failed(update);
    if (details) {
        GameFile::bindDetails(s.details, h.details);
        if (!s.details.exec())
            return failed(s.details);
        GameFile::bindWheel(s.wheel, h.wheel);
        if (!s.wheel.exec())
            return failed(s.wheel);
    }
    if (!db.commit()) {
        FileProblem p = FileProblem::fromSql(db.lastError(), true);
        db.rollback();
        return p;
    }
    return {};
}

void GameWriter::Worker::run() {
    std::optional<SqlConnection> c;
    FileProblem p = open(c);
    {
        std::optional<Statements> statements;
        if (!p)
            p = prepare(c->db(), statements);
        Clock::time_point lastCommit{};
        std::unique_lock lock(mutex);
        if (!p) {
            holds = true;
            GameWriter* writer = owner;
            QMetaObject::invokeMethod(
                writer, [writer] { Q_EMIT writer->saved(); }, Qt::QueuedConnection);
        }
        busy = false;
        idle.notify_all();
        while (!p) {
            wake.wait(lock,
                      [this] { return stopping || !queue.empty() || headerDirty || detailsDirty; });
            if (queue.empty() && !headerDirty && !detailsDirty)
                break; // stopping, with everything written
            if (!stopping && !flushing && !hungry)
                wake.wait_until(lock, lastCommit + CommitInterval,
                                [this] { return stopping || flushing || hungry; });
            std::vector<SpinChange> changes;
            changes.swap(queue);
            const GameHeader h = header;
            const bool details = detailsDirty;
            headerDirty = false;
            detailsDirty = false;
            busy = true;
            // The next piece of a long import is made ready on the game's
            // thread while this one is written.
            if (hungry) {
                GameWriter* writer = owner;
                QMetaObject::invokeMethod(
                    writer, [writer] { writer->feed(); }, Qt::QueuedConnection);
            }
            lock.unlock();
            p = write(c->db(), *statements, changes, h, details);
            lock.lock();
            busy = false;
            lastCommit = Clock::now();
            idle.notify_all();
        }
        // Told before flush() returns, so that whoever waited finds it posted.
        if (p) {
            GameWriter* writer = owner;
            QMetaObject::invokeMethod(
                writer, [writer, p] { Q_EMIT writer->failed(p); }, Qt::QueuedConnection);
        }
        problem = p;
        done = true;
        queue.clear();
        idle.notify_all();
    }
    if (c && !p)
        GameFile::leaveWal(c->db());
}

GameWriter::GameWriter(Game& game, const QString& path, const QDateTime& began,
                       const GameDetails& details, bool whole)
    : m_game(game), m_path(QFileInfo(path).absoluteFilePath()), m_queued(game.spinCount()),
      m_reader(game.readSpins(game.spinCount())), m_worker(std::make_unique<Worker>()) {
    Worker& w = *m_worker;
    w.path = m_path;
    w.owner = this;
    w.firstHeader = GameHeader::of(game, began, details);
    w.header = w.firstHeader;
    // The first commit writes the game row: a file that cannot be written
    // says so at once, not at the first spin.
    w.headerDirty = true;
    if (whole) {
        std::vector<RecordedSpin> spins;
        spins.reserve(game.spinCount());
        game.forEachSpin(0, [&spins](const RecordedSpin& s) { spins.push_back(s); });
        w.whole = std::move(spins);
    }
    w.thread = std::thread([&w] { w.run(); });
    game.addObserver(this);
}

std::unique_ptr<GameWriter> GameWriter::saveAs(Game& game, const QString& path,
                                               const QDateTime& began, const GameDetails& details) {
    return std::unique_ptr<GameWriter>(new GameWriter(game, path, began, details, true));
}

std::unique_ptr<GameWriter> GameWriter::resume(Game& game, const QString& path,
                                               const GameDetails& details) {
    return std::unique_ptr<GameWriter>(new GameWriter(game, path, {}, details, false));
}

GameWriter::~GameWriter() {
    m_game.removeObserver(this);
    {
        std::lock_guard lock(m_worker->mutex);
        m_worker->stopping = true;
    }
    m_worker->wake.notify_all();
    m_worker->thread.join();
}

void GameWriter::flush() {
    Worker& w = *m_worker;
    for (;;) {
        feed();
        std::unique_lock lock(w.mutex);
        w.flushing = true;
        w.wake.notify_all();
        w.idle.wait(lock, [&w] {
            return w.done || (w.queue.empty() && !w.headerDirty && !w.detailsDirty && !w.busy);
        });
        w.flushing = false;
        if (w.done || m_queued == m_game.spinCount() || m_game.spinning())
            return;
    }
}

FileProblem GameWriter::problem() const {
    std::lock_guard lock(m_worker->mutex);
    return m_worker->problem;
}

bool GameWriter::holdsGame() const {
    std::lock_guard lock(m_worker->mutex);
    return m_worker->holds;
}

void GameWriter::setDetails(const GameDetails& details) {
    Worker& w = *m_worker;
    std::lock_guard lock(w.mutex);
    if (w.done || w.header.details == details)
        return;
    w.header.details = details;
    w.detailsDirty = true;
    w.wake.notify_one();
}

void GameWriter::queueHeader() {
    // A change a spin makes before it is recorded (the lock a typed first
    // spin sets) waits for that spin: the file never holds it without it.
    if (m_game.spinning())
        return; // the spin's last step writes it
    Worker& w = *m_worker;
    std::lock_guard lock(w.mutex);
    if (w.done)
        return;
    w.header.controls = m_game.controls();
    w.header.beforeLock = m_game.controlsBeforeLock();
    w.header.pending = m_game.pendingResult();
    w.headerDirty = true;
    // A game without spins set to another table: its wheel's row, rarely
    // written, goes with the details' row.
    if (w.header.wheel != m_game.wheel()) {
        w.header.wheel = m_game.wheel();
        w.detailsDirty = true;
    }
    w.wake.notify_one();
}

// The file follows the game: spins the game no longer has are dropped, and
// spins it has that were not handed over go to the writing thread in order,
// as many as the queue takes; the rest when the thread asks for more.
void GameWriter::feed() {
    // A spin under way (its question open, the event loop running) is
    // handed over at its last step, whole.
    if (m_game.spinning())
        return;
    const std::size_t now = m_game.spinCount();
    Worker& w = *m_worker;
    std::lock_guard lock(w.mutex);
    if (w.done)
        return;
    if (now < m_queued) {
        w.queue.push_back({qint64(now), true, {}});
        m_queued = now;
    }
    if (m_reader.at() != m_queued) // spins before its place were taken back
        m_reader = m_game.readSpins(m_queued);
    const std::size_t room = MaxQueued > w.queue.size() ? MaxQueued - w.queue.size() : 0;
    const std::size_t end = m_queued + std::min(now - m_queued, room);
    while (m_queued < end) {
        w.queue.push_back({qint64(m_queued + 1), false, m_reader.next()});
        ++m_queued;
    }
    w.hungry = m_queued < now;
    w.wake.notify_one();
}

// A spin is complete after its last step; its decision was cleared then too.
void GameWriter::spinStep(SpinStep step, int) {
    if (step != SpinStep::Extremes)
        return;
    feed();
    queueHeader();
}

void GameWriter::spinTakenBack(const TakenBack&) {
    feed();
    queueHeader();
}

void GameWriter::controlsChanged() { queueHeader(); }

void GameWriter::decisionChanged() { queueHeader(); }

// Spins imported, or an import taken back or put back: the game shares its
// first spins with the file, and spins were added or taken off at the end.
// Or a game without spins set to another wheel (GameSession::setWheel).
void GameWriter::gameReplaced() {
    feed();
    queueHeader();
}

} // namespace vq

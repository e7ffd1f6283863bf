/*
 * Each object registers a Qt SQLite connection under a fresh name and sets its open options;
 * open() connects, and the destructor closes it, drops its handle and removes the name.
 */
#include "storage/sqlconnection.h"

#include <atomic>

using namespace Qt::StringLiterals;

namespace vq {

namespace {
// Shared by all connections; atomic, so constructors running at once on different threads still
// get distinct names.
std::atomic<int> g_connections{0};
}

SqlConnection::SqlConnection(const QString& path, Mode mode, int waitMs)
    : m_name(u"velquard-%1"_s.arg(++g_connections)),
      m_db(QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name)) {
    m_db.setDatabaseName(path);
    // A reader never creates or changes a file.
    const QString wait = u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(waitMs);
    m_db.setConnectOptions(mode == Mode::ReadOnly ? u"QSQLITE_OPEN_READONLY;"_s + wait : wait);
}

SqlConnection::~SqlConnection() {
    m_db.close();
    // The handle is let go first, since Qt's removeDatabase warns while a connection is still in
    // use.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

bool SqlConnection::open() { return m_db.isValid() && m_db.open(); }

} // namespace vq

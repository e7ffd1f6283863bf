#pragma once
// A Qt SQL connection of its own to one SQLite file, for the thread that
// makes it: Qt SQL connections may only be used from the thread that made
// them, so the reader and the writer's thread each have one. The name is
// unique, and the connection is removed again when this goes.
//
// The path is always the absolute name of a file: it never reaches SQLite as
// a URI, so nothing in it can change what is opened.

#include <QSqlDatabase>
#include <QString>

namespace vq {

class SqlConnection {
public:
    enum class Mode { ReadOnly, ReadWrite };
    // Another connection writing the same file at that moment is waited for
    // up to `waitMs`, not failed.
    SqlConnection(const QString& path, Mode mode, int waitMs = 5000);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    // False when the driver is missing or the file cannot be opened.
    bool open();
    QSqlDatabase& db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

} // namespace vq

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include "erplib/ConexionDatos.h"

extern "C" int tornavel_sqlite_register(sqlite3* db);

// Another workstation's write lock on the database, held until released.
class WriteLock
{
public:
    explicit WriteLock(const QString& path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &m_db);
        tornavel_sqlite_register(m_db);
        sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~WriteLock() { release(); }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    void release()
    {
        if (!m_db) return;
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3* m_db = nullptr;
};

// The ways the database refuses this console's writes, in process: read-only, or another workstation holding its
// write lock past a time-out of one second. `refuse` begins the refusal and `undo` ends it; `reason` is what SQLite
// then says.
struct WriteRefusal {
    const char* what;
    const char* reason;
    std::function<void()> refuse;
    std::function<void()> undo;
};
inline std::vector<WriteRefusal> writeRefusals(const QString& database)
{
    auto lock = std::make_shared<std::unique_ptr<WriteLock>>();
    return {
        {"read-only", "readonly database", [] { ConexionDatos().EjecutarSQL("PRAGMA query_only = 1"); },
         [] { ConexionDatos().EjecutarSQL("PRAGMA query_only = 0"); }},
        {"locked", "database is locked",
         [lock, database] {
             ConexionDatos().Conexion().CommandTimeout = 1;
             *lock = std::make_unique<WriteLock>(database);
         },
         [lock] { lock->reset(); }},
    };
}

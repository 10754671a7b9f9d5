#pragma once

#include <QString>

#include "platform/ProcessLock.h"

class clsConexionDatos;

// One reception at a time per ERP database: a second console that receives into the same database while another
// reception runs would number its orders alike and take the other's headers, still being filled, for an
// interrupted reception. The commands that delete what receptions write take the same lock while they read what
// they would delete and while they delete it: they would otherwise delete the orders of a reception still
// running, or its headers still waiting for their lines. The lock dies with the process or the session that holds
// it, so a console that was killed leaves nothing locked behind.
class ReceptionLock
{
public:
    // How the database lets itself be locked: an SQLite file through a lock file beside it, held by the process
    // (ProcessLock); SQL Server through an application lock owned by the connection's session (sp_getapplock);
    // no way known for the others.
    enum class Kind { None, File, ServerSession };
    static Kind kindFor(const clsConexionDatos& connection);
    // The note beside an SQLite database file that names who holds its lock (ProcessLock), found by the file's
    // own path whatever link names it.
    static QString lockFileOf(const QString& databaseFile);
    // What takes the lock, as a console that finds it taken is told.
    enum class Work { Reception, Deletion };

    ReceptionLock() = default;
    ~ReceptionLock();
    ReceptionLock(const ReceptionLock&) = delete;
    ReceptionLock& operator=(const ReceptionLock&) = delete;

    // Takes the lock of the database ConexionDatos is on, in the way `kind` says, for `work`, without waiting.
    // False when another console holds it or it cannot be taken: `why` then says so for the operator ("Hay otra
    // recepcion de pedidos en curso en esta base de datos, en el equipo ...", with where and since when the other
    // works, when that is known), or why it could not be taken.
    bool take(Kind kind, QString& why, Work work = Work::Reception);
    void release();

private:
    Kind m_kind = Kind::None;
    ProcessLock m_file;
};

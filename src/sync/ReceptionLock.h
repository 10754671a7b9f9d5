#pragma once

#include <QString>

#include "platform/ProcessLock.h"

class clsConexionDatos;

// One reception at a time per ERP database: a second console that receives into the same database while another
// reception runs would number its orders alike and take the other's headers, still being filled, for an
// interrupted reception. The lock dies with the process or the session that holds it, so a reception that was
// killed leaves nothing locked behind.
class ReceptionLock
{
public:
    // How the database lets itself be locked: an SQLite file through a lock file beside it, held by the process
    // (ProcessLock); SQL Server through an application lock owned by the connection's session (sp_getapplock);
    // no way known for the others.
    enum class Kind { None, File, ServerSession };
    static Kind kindFor(const clsConexionDatos& connection);
    // The lock file of an SQLite database file, the same by whatever path the file is named.
    static QString lockFileOf(const QString& databaseFile);

    ReceptionLock() = default;
    ~ReceptionLock();
    ReceptionLock(const ReceptionLock&) = delete;
    ReceptionLock& operator=(const ReceptionLock&) = delete;

    // Takes the lock of the database ConexionDatos is on, in the way `kind` says, without waiting. False when
    // another reception holds it or it cannot be taken: `why` then says so for the operator (and where the other
    // reception runs, when that is known).
    bool take(Kind kind, QString& why);
    void release();

private:
    Kind m_kind = Kind::None;
    ProcessLock m_file;
};

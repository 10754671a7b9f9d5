#include "ReceptionLock.h"

#include <QDir>
#include <QFileInfo>

#include "erplib/ConexionDatos.h"
#include "erplib/InfoEquipo.h"
#include "platform/Vb.h"

namespace
{

const QString kResource = QStringLiteral("Tornavel Recibe Pedidos");
// What the server says when another session holds the lock.
const QString kHeldOnServer = QStringLiteral("Hay otra recepcion de pedidos en curso en esta base de datos.");

// Where and since when a console works: the note of a reception, and the end of a deletion's.
QString whereFrom(const clsConexionDatos& cn)
{
    return QStringLiteral("en el equipo %1 (usuario %2, desde las %3)")
        .arg(InfoEquipo().NombreEquipo(), cn.Usuario, vb::Format(vb::Now(), QStringLiteral("hh:mm:ss")));
}

// The note a console leaves while it holds the lock. A reception's is where it runs, as consoles have always
// written it; a deletion's says what it does too.
QString noteOf(ReceptionLock::Work work, const clsConexionDatos& cn)
{
    if (work == ReceptionLock::Work::Reception) return whereFrom(cn);
    return QStringLiteral("Hay una eliminacion de pedidos en curso en esta base de datos, ") + whereFrom(cn) +
           QLatin1Char('.');
}

// What a console that finds the lock taken is told, from the holder's note.
QString heldBy(const QString& holder)
{
    if (holder.isEmpty()) return kHeldOnServer;
    if (holder.startsWith(QLatin1String("Hay "))) return holder;
    return QStringLiteral("Hay otra recepcion de pedidos en curso en esta base de datos, ") + holder + QLatin1Char('.');
}

QString notReserved(ReceptionLock::Work work, const QString& why)
{
    return (work == ReceptionLock::Work::Reception
                ? QStringLiteral("No se pudo reservar la base de datos para la recepcion (%1).")
                : QStringLiteral("No se pudo reservar la base de datos para eliminar pedidos (%1)."))
        .arg(why);
}

} // namespace

ReceptionLock::Kind ReceptionLock::kindFor(const clsConexionDatos& connection)
{
    switch (connection.engine()) {
    case Engine::SQLite:
        return connection.databaseFile().isEmpty() ? Kind::None : Kind::File;
    case Engine::SqlServer:
        return Kind::ServerSession;
    default:
        return Kind::None;
    }
}

QString ReceptionLock::lockFileOf(const QString& databaseFile)
{
    // Beside the file itself, whatever name the console reaches it by (a link to it): one file, one lock.
    const QString file = QFileInfo(databaseFile).canonicalFilePath();
    return (file.isEmpty() ? databaseFile : file) + QStringLiteral("-recepcion.lock");
}

ReceptionLock::~ReceptionLock()
{
    release();
}

bool ReceptionLock::take(Kind kind, QString& why, Work work)
{
    release();
    clsConexionDatos& cn = ConexionDatos();
    if (kind == Kind::File) {
        const QString database = cn.databaseFile();
        QString holder;
        switch (m_file.tryLock(database, lockFileOf(database), noteOf(work, cn), holder)) {
        case ProcessLock::Result::Taken:
            m_kind = kind;
            return true;
        case ProcessLock::Result::Held:
            why = heldBy(holder);
            return false;
        case ProcessLock::Result::Failed:
            why = notReserved(work, QDir::toNativeSeparators(database) + QStringLiteral(": ") + holder);
            return false;
        }
    }
    if (kind == Kind::ServerSession) {
        // Owned by the session: the server frees it when the connection ends, however it ends.
        cn.EjecutarSQL(QStringLiteral("DECLARE @Resultado int; EXEC @Resultado = sp_getapplock @Resource = '%1', "
                                      "@LockMode = 'Exclusive', @LockOwner = 'Session', @LockTimeout = 0; IF "
                                      "@Resultado < 0 RAISERROR('%2', 16, 1)")
                           .arg(kResource, kHeldOnServer));
        if (const std::optional<QString> refusal = cn.Conexion().Errors().takeFirst()) {
            why = refusal->contains(kHeldOnServer) ? kHeldOnServer : notReserved(work, *refusal);
            return false;
        }
        m_kind = kind;
        return true;
    }
    m_kind = Kind::None;
    return true;
}

void ReceptionLock::release()
{
    if (m_kind == Kind::File) m_file.unlock();
    if (m_kind == Kind::ServerSession) {
        clsConexionDatos& cn = ConexionDatos();
        cn.EjecutarSQL(
            QStringLiteral("EXEC sp_releaseapplock @Resource = '%1', @LockOwner = 'Session'").arg(kResource));
        cn.Conexion().Errors().Clear();
    }
    m_kind = Kind::None;
}

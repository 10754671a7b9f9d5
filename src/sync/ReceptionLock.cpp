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

QString heldBy(const QString& holder)
{
    if (holder.isEmpty()) return kHeldOnServer;
    return QStringLiteral("Hay otra recepcion de pedidos en curso en esta base de datos, ") + holder + QLatin1Char('.');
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

bool ReceptionLock::take(Kind kind, QString& why)
{
    release();
    clsConexionDatos& cn = ConexionDatos();
    if (kind == Kind::File) {
        const QString path = lockFileOf(cn.databaseFile());
        const QString me =
            QStringLiteral("en el equipo %1 (usuario %2, desde las %3)")
                .arg(InfoEquipo().NombreEquipo(), cn.Usuario, vb::Format(vb::Now(), QStringLiteral("hh:mm:ss")));
        QString holder;
        switch (m_file.tryLock(path, me, holder)) {
        case ProcessLock::Result::Taken:
            m_kind = kind;
            return true;
        case ProcessLock::Result::Held:
            why = heldBy(holder);
            return false;
        case ProcessLock::Result::Failed:
            why = QStringLiteral("No se pudo reservar la base de datos para la recepcion (%1: %2).")
                      .arg(QDir::toNativeSeparators(path), holder);
            return false;
        }
    }
    if (kind == Kind::ServerSession) {
        // Owned by the session: the server frees it when the connection ends, however it ends.
        cn.EjecutarSQL(QStringLiteral("DECLARE @Resultado int; EXEC @Resultado = sp_getapplock @Resource = '%1', "
                                      "@LockMode = 'Exclusive', @LockOwner = 'Session', @LockTimeout = 0; IF "
                                      "@Resultado < 0 RAISERROR('%2', 16, 1)")
                           .arg(kResource, kHeldOnServer));
        AdoErrors& errors = cn.Conexion().Errors();
        if (errors.Count() > 0) {
            const QString description = errors.Item(0).Description;
            errors.Clear();
            why = description.contains(kHeldOnServer)
                      ? kHeldOnServer
                      : QStringLiteral("No se pudo reservar la base de datos para la recepcion (%1).").arg(description);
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

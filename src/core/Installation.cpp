/*
 * Keeps the program's folder in one process-wide string, which overrides the executable's own
 * folder while it is not empty, and supplies the names and login the statistics connection needs.
 */
#include "Installation.h"

#include <QCoreApplication>

#include "platform/Vb.h"

namespace
{

QString& applicationFolder()
{
    // Built on first use, so code that runs during static initialization finds it ready.
    static QString folder;
    return folder;
}

} // namespace

QString applicationPath()
{
    if (!applicationFolder().isEmpty()) return applicationFolder();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

void setApplicationPath(const QString& path)
{
    applicationFolder() = path;
}

QString statisticsDatabaseName()
{
    return QStringLiteral("QL_ESTADISTICAS");
}

QString statisticsPassword()
{
    return QStringLiteral("Qe7!Estadist#24");
}

QString ExtraeNombreServidor(const QString& Servidor)
{
    QString s = Servidor;
    // The protocol is cut first, then the port: "tcp/SRV1:1433" becomes "SRV1:1433" and then
    // "SRV1".
    const int barra = vb::InStr(s, QStringLiteral("/"));
    if (barra > 0) s = vb::Mid(s, barra + 1);
    const int dosPuntos = vb::InStr(s, QStringLiteral(":"));
    if (dosPuntos > 0) s = vb::Left(s, dosPuntos - 1);
    return s;
}

/*
 * Answers questions about the workstation by passing them to the workstation functions, and opens
 * documents through the desktop. AbrirDocumento first settles the operation, then turns the text
 * into a URL or an existing file, and at last starts an opener.
 */
#include "InfoEquipo.h"

#include <memory>

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "SharedObjects.h"
#include "platform/Workstation.h"

QString clsInfoEquipo::NombreEquipo() const
{
    return workstation::computerName();
}

QString clsInfoEquipo::NombreUsuario() const
{
    return workstation::userName();
}

QString clsInfoEquipo::CarpetaTemporal() const
{
    return workstation::tempFolder();
}

long clsInfoEquipo::AbrirDocumento(QWidget* Ventana, const QString& Operacion, const QString& Archivo,
                                   const QString& Parametros, const QString& Carpeta, int Mostrar) const
{
    Q_UNUSED(Ventana);
    Q_UNUSED(Parametros);
    Q_UNUSED(Mostrar);
    const QString operacion = Operacion.trimmed().toLower();
    // Checked before the file, so an unknown operation such as "print" gives SinAsociacion even
    // when the file is missing.
    if (!operacion.isEmpty() && operacion != QLatin1String("open") && operacion != QLatin1String("edit") &&
        operacion != QLatin1String("explore"))
        return SinAsociacion;

    QString archivo = Archivo.trimmed();
    // The size test keeps a lone quote character from counting as both the opening and the closing
    // one.
    if (archivo.size() >= 2 && archivo.startsWith(QLatin1Char('"')) && archivo.endsWith(QLatin1Char('"')))
        archivo = archivo.mid(1, archivo.size() - 2).trimmed();
    if (archivo.isEmpty()) return ArchivoNoEncontrado;

    // A web or mail address goes as it is; anything else is a file of this machine ("C:\..." included;
    // a one-letter scheme is a drive letter).
    QUrl url(archivo);
    // "https" has five letters and skips this block; "informe.pdf" has no scheme and is looked for
    // as a file.
    if (url.scheme().size() < 2) {
        QString path = workstation::localPath(archivo);
        if (QFileInfo(path).isRelative() && !Carpeta.trimmed().isEmpty())
            path = QDir(workstation::localPath(Carpeta.trimmed())).filePath(path);
        path = workstation::findPathNoCase(QDir::cleanPath(path));
        if (!QFileInfo::exists(path)) return ArchivoNoEncontrado;
        url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    }

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The desktop's opener, started on its own: the program never waits for it.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) {
        // A file goes to the opener as a plain path, anything else as its URL text.
        const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString();
        return QProcess::startDetached(opener, {target}) ? Abierto : SinAsociacion;
    }
#endif
    // Also reached on Unix when xdg-open is not installed.
    return QDesktopServices::openUrl(url) ? Abierto : SinAsociacion;
}

clsInfoEquipo& InfoEquipo()
{
    return sharedObject<clsInfoEquipo>();
}

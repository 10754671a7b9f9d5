/*
 * Reads and writes single keys of an INI file, going through the whole file on each call and
 * caching nothing. Both methods turn the given name into a path with resolvePath, split the file
 * into lines and recognise them with the same helpers, so what EscribirClave writes LeerClave
 * finds again. Writing checks its input first, changes the list of lines in memory and then
 * replaces the file as a whole.
 */
#include "ArchivoIni.h"

#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include "DatosAplicacion.h"
#include "SharedObjects.h"
#include "platform/AnsiFile.h"
#include "platform/VbError.h"
#include "platform/Workstation.h"

namespace
{

// A file that is missing or cannot be opened gives no lines: LeerClave then answers with the
// default, and EscribirClave starts from an empty file.
QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return ansi::splitLines(ansi::decode(file.readAll()));
}

// "[name]" gives true and the name.
bool sectionLine(const QString& line, QString* name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return false;
    // The last "]" closes the name, so "[A]B]" is the section "A]B", and text after that bracket
    // is ignored. Without a "]" the rest of the line is the name.
    const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
    *name = (close > 0 ? t.mid(1, close - 1) : t.mid(1)).trimmed();
    return true;
}

// "key=value" gives true, the key and the value as written (both without surrounding blanks).
bool keyLine(const QString& line, QString* key, QString* value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('['))) return false;
    // The first "=" divides the line, so "a=b=c" is the key "a" with the value "b=c". A line
    // without "=" is not a key.
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    *key = t.left(eq).trimmed();
    *value = t.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QString& a, const QString& b)
{
    return QString::compare(a.trimmed(), b.trimmed(), Qt::CaseInsensitive) == 0;
}

void checkText(const QString& text, const QString& what)
{
    // A line break would make one entry into several lines, which could be read back as other keys
    // or sections.
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        throw VbError(VbError::InvalidProcedureCall, what + QStringLiteral(" con salto de linea"),
                      QStringLiteral("ArchivoIni"));
    // A character outside the code page does not survive encoding and decoding, so a text that
    // comes back different is refused before it is stored altered.
    if (ansi::decode(ansi::encode(text)) != text)
        throw VbError(VbError::InvalidProcedureCall,
                      what + QStringLiteral(" con caracteres que el archivo no admite: ") + text,
                      QStringLiteral("ArchivoIni"));
}

} // namespace

QString clsArchivoIni::resolvePath(const QString& Archivo) const
{
    QString path = workstation::localPath(Archivo.trimmed());
    if (QFileInfo(path).isRelative()) {
        const QString carpeta = DatosAplicacion().CarpetaAplicacion.trimmed();
        const QString base =
            carpeta.isEmpty() ? QCoreApplication::applicationDirPath() : workstation::localPath(carpeta);
        path = QDir(base).filePath(path);
    }
    return workstation::findPathNoCase(QDir::cleanPath(path));
}

QString clsArchivoIni::LeerClave(const QString& Archivo, const QString& Seccion, const QString& Clave,
                                 const QString& Defecto) const
{
    // Each header decides again whether the lines below it count, so a section that appears twice
    // is searched in both places and the first matching key wins. Keys before the first header are
    // not found. "key=" gives empty text, not the default.
    bool inSection = false;
    for (const QString& line : readLines(resolvePath(Archivo))) {
        QString name, key, value;
        if (sectionLine(line, &name)) {
            inSection = sameName(name, Seccion);
        } else if (inSection && keyLine(line, &key, &value) && sameName(key, Clave)) {
            // The length test keeps a value that is one lone quote from being taken as both the
            // opening and the closing one.
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return Defecto;
}

void clsArchivoIni::EscribirClave(const QString& Archivo, const QString& Seccion, const QString& Clave,
                                  const QString& Valor) const
{
    const QString source = QStringLiteral("ArchivoIni");
    if (Seccion.trimmed().isEmpty() || Clave.trimmed().isEmpty() || Clave.contains(QLatin1Char('=')))
        throw VbError(VbError::InvalidProcedureCall,
                      QStringLiteral("Seccion o clave no valida: [") + Seccion + QStringLiteral("] ") + Clave, source);
    checkText(Seccion, QStringLiteral("Seccion"));
    checkText(Clave, QStringLiteral("Clave"));
    checkText(Valor, QStringLiteral("Valor"));

    const QString path = resolvePath(Archivo);
    if (!QFileInfo(path).absoluteDir().exists())
        throw VbError(VbError::PathNotFound, QStringLiteral("No se encuentra la ruta de acceso: ") + path, source);

    QStringList lines = readLines(path);
    const QString newLine = Clave.trimmed() + QLatin1Char('=') + Valor;
    // Writing stays within the first section of that name. LeerClave meets that section first, so
    // a key added here takes precedence over one in a later section with the same name.
    qsizetype sectionAt = -1; // header of the first matching section
    // With the lines "[A]", "x=1", "" and "[B]", a new key for A gets insertAt 2: it goes after
    // "x=1" and before the blank line that separates the sections.
    qsizetype insertAt = -1;  // after the last non-blank line of that section
    bool written = false;
    for (qsizetype i = 0; i < lines.size() && !written; ++i) {
        QString name, key, value;
        if (sectionLine(lines[i], &name)) {
            if (sectionAt >= 0) break;
            if (sameName(name, Seccion)) {
                sectionAt = i;
                insertAt = i + 1;
            }
        } else if (sectionAt >= 0) {
            if (keyLine(lines[i], &key, &value) && sameName(key, Clave)) {
                // The key keeps the spelling it had in the file; its indentation and the blanks
                // around "=" are not kept.
                lines[i] = key + QLatin1Char('=') + Valor;
                written = true;
            } else if (!lines[i].trimmed().isEmpty()) {
                insertAt = i + 1;
            }
        }
    }
    if (!written) {
        if (sectionAt >= 0) {
            lines.insert(insertAt, newLine);
        } else {
            lines << QLatin1Char('[') + Seccion.trimmed() + QLatin1Char(']') << newLine;
        }
    }

    // QSaveFile writes to a temporary file and puts it in place on commit(). A failed write is
    // remembered and makes commit() return false, so one check after the write covers both.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw VbError(VbError::PathFileAccess,
                      QStringLiteral("No se puede escribir ") + path + QStringLiteral(": ") + file.errorString(),
                      source);
    file.write(ansi::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    if (!file.commit())
        throw VbError(VbError::PathFileAccess,
                      QStringLiteral("No se puede escribir ") + path + QStringLiteral(": ") + file.errorString(),
                      source);
}

clsArchivoIni& ArchivoIni()
{
    return sharedObject<clsArchivoIni>();
}

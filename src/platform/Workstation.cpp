/*
 * Gives the program Windows-style paths and workstation facts on a POSIX machine. localPath turns
 * a drive path into one at or beside driveCRoot; findPathNoCase can then match its letter case to
 * what is on disk, though neither calls the other. The environment and the disk are read again on
 * each call.
 */
#include "Workstation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace workstation
{

QString driveCRoot()
{
    QString root = qEnvironmentVariable("TORNAVEL_DRIVE_C");
    if (root.isEmpty()) root = QDir::homePath() + QStringLiteral("/.tornavel/C");
    root = QDir::cleanPath(QDir(root).absolutePath());
    QDir().mkpath(root);
    return root;
}

bool hasDriveLetter(const QString& path)
{
    // isLetter alone also accepts accented and non-Latin letters, hence the limit of 128.
    return path.size() >= 2 && path[1] == u':' && path[0].unicode() < 128 && path[0].isLetter();
}

QString localPath(const QString& windowsPath)
{
    QString path = windowsPath;
    path.replace(u'\\', u'/');
    if (!hasDriveLetter(path)) return path;
    const QChar drive = path[0].toUpper();
    // With root /home/u/.tornavel/C, "d:\DATOS\a.txt" leaves "/DATOS/a.txt" here and ends as
    // /home/u/.tornavel/D/DATOS/a.txt; "C:\" leaves only the slash, which is stripped, and gives
    // the root itself.
    QString rest = path.mid(2);
    while (rest.startsWith(u'/'))
        rest.remove(0, 1);
    QString root = driveCRoot();
    if (drive != u'C') {
        // Other drives sit beside drive C:'s folder, named after their letter.
        root = QDir::cleanPath(root + QStringLiteral("/../") + drive);
    }
    return rest.isEmpty() ? root : root + u'/' + rest;
}

QString findPathNoCase(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    const bool absolute = path.startsWith(u'/');
    const bool trailingSeparator = path.endsWith(u'/');
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString resolved = absolute ? QStringLiteral("/") : QString();
    bool lost = false; // once a component is missing, the rest is kept as given
    // Each component is looked up in the folder resolved so far, so a corrected name carries into
    // the next lookup: with only /srv/DATOS on disk, "/srv/datos/New.txt" becomes
    // "/srv/DATOS/New.txt".
    for (const QString& part : parts) {
        const QString folder = resolved.isEmpty() ? QStringLiteral(".") : resolved;
        QString name = part;
        if (!lost && part != QLatin1String(".") && part != QLatin1String("..") &&
            !QFileInfo::exists(QDir(folder).filePath(part))) {
            // Sorted by name, so that the choice is repeatable when several entries differ only in
            // case.
            const QStringList entries = QDir(folder).entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            lost = true;
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    name = entry;
                    lost = false;
                    break;
                }
            }
        }
        if (resolved.isEmpty() || resolved.endsWith(u'/'))
            resolved += name;
        else
            resolved += u'/' + name;
    }
    // The split dropped empty parts, and the final slash with them.
    if (trailingSeparator && !resolved.endsWith(u'/')) resolved += u'/';
    return resolved;
}

bool folderWritable(const QString& folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

QString environmentVariable(const char* name)
{
    const QByteArray upper = QByteArray(name).toUpper();
    // A variable set to an empty text still counts as set and hides the lower-case one.
    if (qEnvironmentVariableIsSet(upper.constData())) return qEnvironmentVariable(upper.constData());
    return qEnvironmentVariable(QByteArray(name).toLower().constData());
}

QString tempFolder()
{
    return QDir::cleanPath(QDir::tempPath());
}

void DoEvents()
{
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

int localeCurrencyDigits()
{
    // Qt knows each locale's currency digits; they show in its currency text of one unit.
    const QLocale locale;
    // The symbol X holds no digit or separator, so "X1.00" counts 2 digits after the point; a text
    // without a decimal point gives 0.
    const QString text = locale.toCurrencyString(1.0, QStringLiteral("X"));
    const QString point = locale.decimalPoint();
    const qsizetype at = text.lastIndexOf(point);
    if (point.isEmpty() || at < 0) return 0;
    int digits = 0;
    for (qsizetype i = at + point.size(); i < text.size() && text[i].isDigit(); ++i)
        ++digits;
    return digits;
}

QString computerName()
{
    return QSysInfo::machineHostName();
}

QString userName()
{
    // The password database is asked only when all three variables are unset or empty; a user
    // without an entry there gives an empty text.
    for (const char* name : {"USER", "LOGNAME", "USERNAME"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty()) return value;
    }
    if (const passwd* entry = getpwuid(getuid())) return QString::fromLocal8Bit(entry->pw_name);
    return QString();
}

} // namespace workstation

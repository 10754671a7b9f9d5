#include "Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>

#include "AnsiFile.h"
#include "VbError.h"
#include "Workstation.h"

namespace workstation
{

namespace
{

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// A program or folder named the Windows way, as a path of this machine.
QString machinePath(const QString& path)
{
    if (path.isEmpty()) return path;
    if (hasDriveLetter(path) || path.contains(u'\\')) return findPathNoCase(localPath(path));
    return path;
}

bool isBatchFile(const QString& program)
{
    return program.endsWith(QLatin1String(".cmd"), Qt::CaseInsensitive) ||
           program.endsWith(QLatin1String(".bat"), Qt::CaseInsensitive);
}

QString shellQuote(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return u'\'' + quoted + u'\'';
}

// The batch file's commands as a /bin/sh script.
QString batchScript(const QString& batchPath)
{
    static const QRegularExpression windowsPath(QStringLiteral(R"((?<![A-Za-z0-9])[A-Za-z]:\\[^\s"'<>|&;]*)"));
    QString script;
    for (const QString& line : readAnsiLines(batchPath)) {
        QString command = line.trimmed();
        if (command.startsWith(u'@')) command.remove(0, 1);
        const QString word = command.section(u' ', 0, 0).toLower();
        const QString rest = command.section(u' ', 1).trimmed().toLower();
        if (command.isEmpty() || word == QLatin1String("rem") || command.startsWith(QLatin1String("::")) ||
            word == QLatin1String("pause") ||
            (word == QLatin1String("echo") && (rest == QLatin1String("off") || rest == QLatin1String("on"))))
            continue;
        QString translated;
        qsizetype last = 0;
        auto matches = windowsPath.globalMatch(command);
        while (matches.hasNext()) {
            const QRegularExpressionMatch m = matches.next();
            translated += command.mid(last, m.capturedStart() - last);
            translated += shellQuote(machinePath(m.captured()));
            last = m.capturedEnd();
        }
        translated += command.mid(last);
        script += translated + u'\n';
    }
    return script;
}

qint64 startDetached(const QString& program, const QStringList& arguments, WindowStyle style,
                     const QString& workingFolder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty()) process.setWorkingDirectory(machinePath(workingFolder));
    if (style == WindowStyle::Hidden) {
        // A hidden window: nothing to read from, nobody to show output to.
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
    }
    qint64 pid = 0;
    if (!process.startDetached(&pid) || pid <= 0) return 0;
    return pid;
}

} // namespace

QStringList splitCommandLine(const QString& commandLine)
{
    QStringList parts;
    const QString text = commandLine;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isBlank(text[i]))
        ++i;
    if (i >= n) return parts;

    // The program: quoted up to the next quote, or up to the first blank; no escapes.
    QString program;
    if (text[i] == u'"') {
        ++i;
        while (i < n && text[i] != u'"')
            program += text[i++];
        if (i < n) ++i;
    } else {
        while (i < n && !isBlank(text[i]))
            program += text[i++];
    }
    parts.append(program);

    // The arguments: 2n back slashes before a quote give n back slashes and the quote opens or closes a
    // quoted part; 2n+1 give n back slashes and a literal quote; "" inside a quoted part is a quote.
    for (;;) {
        while (i < n && isBlank(text[i]))
            ++i;
        if (i >= n) break;
        QString argument;
        bool quoted = false;
        while (i < n && (quoted || !isBlank(text[i]))) {
            if (text[i] == u'\\') {
                qsizetype slashes = 0;
                while (i < n && text[i] == u'\\') {
                    ++slashes;
                    ++i;
                }
                if (i < n && text[i] == u'"') {
                    argument += QString(slashes / 2, u'\\');
                    if (slashes % 2 == 1) {
                        argument += u'"';
                        ++i;
                    }
                } else {
                    argument += QString(slashes, u'\\');
                }
                continue;
            }
            if (text[i] == u'"') {
                if (quoted && i + 1 < n && text[i + 1] == u'"') {
                    argument += u'"';
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            argument += text[i++];
        }
        parts.append(argument);
    }
    return parts;
}

QString quotedWhenBlanks(const QString& path)
{
    if (path.contains(u' ') && !path.contains(u'"')) return u'"' + path + u'"';
    return path;
}

qint64 Shell(const QString& commandLine, WindowStyle style, const QString& workingFolder)
{
    QStringList parts = splitCommandLine(commandLine);
    if (parts.isEmpty() || parts.first().isEmpty()) return 0;
    // An unquoted program path with blanks: as Windows does, try ever longer prefixes that name a file.
    const QString trimmed = commandLine.trimmed();
    if (!trimmed.startsWith(u'"') && !QFileInfo::exists(machinePath(parts.first()))) {
        const QStringList words = trimmed.split(u' ');
        for (qsizetype count = 2; count <= words.size(); ++count) {
            const QString candidate = words.mid(0, count).join(u' ');
            if (QFileInfo(machinePath(candidate)).isFile()) {
                const QString remainder = words.mid(count).join(u' ');
                parts = splitCommandLine(QStringLiteral("\"%1\" %2").arg(candidate, remainder));
                break;
            }
        }
    }
    const QString program = parts.takeFirst();
    return ShellProgram(program, parts, style, workingFolder);
}

qint64 ShellProgram(const QString& program, const QStringList& arguments, WindowStyle style,
                    const QString& workingFolder)
{
    const QString path = machinePath(program);
    if (path.isEmpty()) return 0;
    if (isBatchFile(path)) {
        if (!QFileInfo(path).isFile()) return 0;
        QString script;
        try {
            script = batchScript(path);
        } catch (const VbError&) {
            return 0; // unreadable: it cannot be started
        }
        return startDetached(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), script, path} + arguments,
                             style, workingFolder);
    }
    return startDetached(path, arguments, style, workingFolder);
}

bool processActive(qint64 pid)
{
    if (pid <= 0) return false;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM) return false;
    // A process that has ended but was not yet collected by its parent still answers kill(): its state
    // in /proc tells.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size()) return true;
    const char state = line[close + 2];
    if (state == 'Z' || state == 'X') {
        ::waitpid(pid_t(pid), nullptr, WNOHANG); // collect it when it happens to be our own child
        return false;
    }
    return true;
}

} // namespace workstation

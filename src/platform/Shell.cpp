#include "Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <QHash>
#include <QMutex>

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

// The shell variables that keep the exit code of a batch's first failing command and of the last one.
const QString kFailed = QStringLiteral("tornavel_failed");
const QString kLast = QStringLiteral("tornavel_rc");
// The file descriptor on which a watched batch writes, per command, its number and exit code.
constexpr int kRecordFd = 3;

// A batch file's commands as a /bin/sh script, and its command lines as the file holds them.
struct BatchScript {
    QString script;
    QStringList commands;
};

// Each command that fails keeps its exit code for the end of the batch (the first one wins), so that a batch
// whose commands did not all succeed ends with a failure. With `record`, each command's number and exit code
// go to descriptor kRecordFd as it ends.
BatchScript batchScript(const QString& batchPath, bool record)
{
    static const QRegularExpression windowsPath(QStringLiteral(R"((?<![A-Za-z0-9])[A-Za-z]:\\[^\s"'<>|&;]*)"));
    const QString end = QStringLiteral("exit ${%1:-0}").arg(kFailed);
    BatchScript batch;
    QString& script = batch.script;
    for (const QString& line : readAnsiLines(batchPath)) {
        QString command = line.trimmed();
        if (command.startsWith(u'@')) command.remove(0, 1);
        const QString word = command.section(u' ', 0, 0).toLower();
        const QString rest = command.section(u' ', 1).trimmed().toLower();
        if (command.isEmpty() || word == QLatin1String("rem") || command.startsWith(QLatin1String("::")) ||
            word == QLatin1String("pause") ||
            (word == QLatin1String("echo") && (rest == QLatin1String("off") || rest == QLatin1String("on"))))
            continue;
        if (word == QLatin1String("exit")) {
            // "exit" and "exit /b" end with the batch's result; an explicit code stands.
            QString code = rest;
            if (code.startsWith(QLatin1String("/b"))) code = code.mid(2).trimmed();
            script += (code.isEmpty() ? end : QStringLiteral("exit ") + code) + u'\n';
            continue;
        }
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
        script += translated + u'\n' + kLast + QStringLiteral("=$?\n");
        if (record) script += QStringLiteral("echo %1 $%2 >&%3\n").arg(batch.commands.size()).arg(kLast).arg(kRecordFd);
        script += QStringLiteral("[ $%1 -eq 0 ] || %2=${%2:-$%1}\n").arg(kLast, kFailed);
        batch.commands.append(line.trimmed());
    }
    script += end + u'\n';
    return batch;
}

// The exit codes of the watched children that have ended, by process id.
QMutex s_endedMutex;
QHash<qint64, int> s_ended;

// Where a watched batch writes the exit codes of its commands (a file of no name, read once the batch has ended),
// and its command lines, by process id.
struct CommandRecord {
    int fd = -1;
    QStringList commands;
};
QMutex s_recordsMutex;
QHash<qint64, CommandRecord> s_records;

// Collects a watched child that has ended; true when it had.
bool collect(qint64 pid)
{
    int status = 0;
    const pid_t done = ::waitpid(pid_t(pid), &status, WNOHANG);
    if (done != pid_t(pid)) return false;
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1;
    QMutexLocker lock(&s_endedMutex);
    s_ended.insert(pid, code);
    return true;
}

bool endedWatched(qint64 pid, int* code)
{
    QMutexLocker lock(&s_endedMutex);
    const auto it = s_ended.constFind(pid);
    if (it == s_ended.constEnd()) return false;
    if (code) *code = it.value();
    return true;
}

// The whole content of a record file, from its start.
QByteArray recordBytes(int fd)
{
    QByteArray bytes;
    char chunk[4096];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, offset);
        if (got <= 0) break;
        bytes.append(chunk, got);
        offset += got;
    }
    return bytes;
}

// Starts the program as a child of this process; 0 when it cannot be started.
qint64 spawnChild(const QString& program, const QStringList& arguments, WindowStyle style, const QString& workingFolder,
                  int recordFd = -1)
{
    QList<QByteArray> args{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        args.append(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : args)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (style == WindowStyle::Hidden) {
        // A hidden window: nothing to read from, nobody to show output to.
        for (int fd = 0; fd <= 2; ++fd)
            posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    }
    if (recordFd >= 0) posix_spawn_file_actions_adddup2(&actions, recordFd, kRecordFd);
    const QByteArray folder = workingFolder.isEmpty() ? QByteArray() : QFile::encodeName(machinePath(workingFolder));
    if (!folder.isEmpty()) posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int failed = ::posix_spawnp(&pid, argv.front(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 && pid > 0 ? qint64(pid) : 0;
}

qint64 startDetached(const QString& program, const QStringList& arguments, WindowStyle style,
                     const QString& workingFolder, int /*recordFd*/)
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

namespace
{

// ShellProgram and ShellProgramWatched: a batch file runs through /bin/sh; a watched one records its commands.
qint64 startProgram(const QString& program, const QStringList& arguments, WindowStyle style,
                    const QString& workingFolder, bool watched)
{
    const auto start = watched ? spawnChild : startDetached;
    const QString path = machinePath(program);
    if (path.isEmpty()) return 0;
    if (!isBatchFile(path)) return start(path, arguments, style, workingFolder, -1);
    if (!QFileInfo(path).isFile()) return 0;
    BatchScript batch;
    try {
        batch = batchScript(path, watched);
    } catch (const VbError&) {
        return 0; // unreadable: it cannot be started
    }
    const QStringList shellArguments = QStringList{QStringLiteral("-c"), batch.script, path} + arguments;
    if (!watched) return start(QStringLiteral("/bin/sh"), shellArguments, style, workingFolder, -1);
    // Without a record the batch still runs; its commands are then not known one by one.
    const int fd = ::memfd_create("tornavel-batch", MFD_CLOEXEC);
    const qint64 pid = start(QStringLiteral("/bin/sh"), shellArguments, style, workingFolder, fd);
    if (pid == 0 || fd < 0) {
        if (fd >= 0) ::close(fd);
        return pid;
    }
    QMutexLocker lock(&s_recordsMutex);
    s_records.insert(pid, {fd, batch.commands});
    return pid;
}

} // namespace

qint64 ShellProgram(const QString& program, const QStringList& arguments, WindowStyle style,
                    const QString& workingFolder)
{
    return startProgram(program, arguments, style, workingFolder, false);
}

qint64 ShellProgramWatched(const QString& program, const QStringList& arguments, WindowStyle style,
                           const QString& workingFolder)
{
    return startProgram(program, arguments, style, workingFolder, true);
}

bool processActive(qint64 pid)
{
    if (pid <= 0) return false;
    if (endedWatched(pid, nullptr) || collect(pid)) return false;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM) return false;
    // A process that has ended but was not yet collected by its parent still answers kill(): its state
    // in /proc tells.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size()) return true;
    const char state = line[close + 2];
    return state != 'Z' && state != 'X';
}

int processExitCode(qint64 pid)
{
    if (processActive(pid)) return StillActive;
    int code = 0;
    return endedWatched(pid, &code) ? code : 0;
}

QList<BatchCommand> batchCommands(qint64 pid)
{
    CommandRecord record;
    {
        QMutexLocker lock(&s_recordsMutex);
        if (!s_records.contains(pid)) return {};
        record = s_records.take(pid);
    }
    const QByteArray bytes = recordBytes(record.fd);
    ::close(record.fd);
    QList<BatchCommand> commands;
    for (const QByteArray& entry : bytes.split('\n')) {
        const QList<QByteArray> fields = entry.trimmed().split(' ');
        if (fields.size() != 2) continue;
        bool numbered = false;
        bool coded = false;
        const int index = fields[0].toInt(&numbered);
        const int code = fields[1].toInt(&coded);
        if (numbered && coded && index >= 0 && index < record.commands.size())
            commands.append({record.commands[index], code});
    }
    return commands;
}

} // namespace workstation

#include "ProcessLock.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QMutex>
#else
#include <QLockFile>
#endif

ProcessLock::~ProcessLock()
{
    unlock();
}

#ifdef Q_OS_UNIX

namespace
{

// The byte locked: in the page at 1 GiB that SQLite never stores data in, past the bytes it locks there itself
// (0x40000000 to 0x400001FF), so that a database file's own locks and pages are never in its way.
constexpr off_t kLockedByte = 0x40000000 + 0x300;

// Every user of the workstation group may write the note; the others may still read it and lock it.
constexpr mode_t kNoteMode = 0664;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closing any descriptor of a file drops every lock of the old kind (fcntl, owned by the process) that the process
// holds on it: a database's own locks would go with it. So a file locked once keeps one descriptor open for the
// rest of the process, reused by every later lock of it; the files this process holds locked are known here too,
// since a lock of an open file does not keep out another lock through the same open file.
QMutex g_mutex;
using FileId = std::pair<std::uint64_t, std::uint64_t>; // device and inode
std::map<FileId, int> g_descriptors;
std::set<FileId> g_held;

bool lockByte(int fd, short type)
{
    struct flock range {
    };
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = kLockedByte;
    range.l_len = 1;
#ifdef F_OFD_SETLK
    return ::fcntl(fd, F_OFD_SETLK, &range) == 0;
#else
    return ::flock(fd, (type == F_UNLCK ? LOCK_UN : LOCK_EX) | LOCK_NB) == 0;
#endif
}

QString readLine(int fd)
{
    QByteArray text;
    char buffer[512];
    for (off_t offset = 0; text.size() < 4096;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
        if (n <= 0) break;
        text.append(buffer, qsizetype(n));
        offset += n;
    }
    return QString::fromUtf8(text).trimmed();
}

// The note's line, "" when it cannot be read.
QString noteLine(const QString& note)
{
    const int fd = ::open(QFile::encodeName(note).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return QString();
    const QString line = readLine(fd);
    ::close(fd);
    return line;
}

// The note opened (created when missing, for the group to use), for writing when it can be; -1 when it cannot be
// opened at all.
int openNote(const QString& note, bool& writable)
{
    const QByteArray name = QFile::encodeName(note);
    // Not inherited by the programs this process starts: a child that outlived it would keep the lock.
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kNoteMode);
    if (fd >= 0) {
        // Whatever this process's umask took away.
        if (::fchmod(fd, kNoteMode) != 0) {
            // The group then uses the note as the umask left it.
        }
    } else if (errno == EEXIST) {
        fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
        // One this user left for itself alone (an earlier umask) is opened to the group.
        struct stat status {
        };
        if (fd >= 0 && ::fstat(fd, &status) == 0 && status.st_uid == ::geteuid() &&
            (status.st_mode & 0777) != kNoteMode && ::fchmod(fd, kNoteMode) != 0) {
            // It stays as it was.
        }
    }
    writable = fd >= 0;
    if (fd < 0) fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    return fd;
}

} // namespace

ProcessLock::Result ProcessLock::tryLock(const QString& file, const QString& note, const QString& line, QString& holder)
{
    unlock();
    QMutexLocker guard(&g_mutex);
    const QByteArray name = QFile::encodeName(file);
    struct stat status {
    };
    if (::stat(name.constData(), &status) != 0) {
        holder = systemError(errno);
        return Result::Failed;
    }
    FileId id{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
    int fd = -1;
    if (const auto kept = g_descriptors.find(id); kept != g_descriptors.end()) {
        fd = kept->second;
    } else {
        fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            holder = systemError(errno);
            return Result::Failed;
        }
        // The file that was opened, should another have taken the name meanwhile (when that one has a descriptor
        // already, this one stays open beside it all the same).
        if (::fstat(fd, &status) == 0) id = {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
        g_descriptors.emplace(id, fd);
    }
    if (g_held.count(id) > 0) {
        holder = noteLine(note);
        return Result::Held;
    }
    if (!lockByte(fd, F_WRLCK)) {
        const int error = errno;
        const bool held = error == EAGAIN || error == EACCES || error == EWOULDBLOCK;
        holder = held ? noteLine(note) : systemError(error);
        return held ? Result::Held : Result::Failed;
    }

    bool writable = false;
    int noteFd = openNote(note, writable);
    if (noteFd >= 0 && ::flock(noteFd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(noteFd);
        noteFd = -1;
        writable = false;
        if (held) {
            // Held through the note alone.
            lockByte(fd, F_UNLCK);
            holder = noteLine(note);
            return Result::Held;
        }
    }
    m_locked = true;
    m_device = id.first;
    m_inode = id.second;
    m_fileFd = fd;
    m_noteFd = noteFd;
    m_noteWritable = writable;
    g_held.insert(id);
    if (writable && ::ftruncate(noteFd, 0) == 0) {
        const QByteArray text = line.toUtf8() + '\n';
        if (::pwrite(noteFd, text.constData(), size_t(text.size()), 0) < 0) {
            // Who holds it is only a courtesy to the others.
        }
    }
    return Result::Taken;
}

void ProcessLock::unlock()
{
    if (!m_locked) return;
    QMutexLocker guard(&g_mutex);
    if (m_noteFd >= 0) {
        if (m_noteWritable && ::ftruncate(m_noteFd, 0) != 0) {
            // The note keeps its last holder's line.
        }
        ::flock(m_noteFd, LOCK_UN);
        ::close(m_noteFd);
    }
    lockByte(m_fileFd, F_UNLCK);
    g_held.erase({m_device, m_inode});
    m_locked = false;
    m_fileFd = -1;
    m_noteFd = -1;
    m_noteWritable = false;
}

bool ProcessLock::locked() const
{
    return m_locked;
}

#else

ProcessLock::Result ProcessLock::tryLock(const QString& file, const QString& note, const QString& line, QString& holder)
{
    // Here the note is the lock: the name that reaches the file decides which lock it meets.
    Q_UNUSED(file)
    Q_UNUSED(line)
    unlock();
    auto* lock = new QLockFile(note);
    lock->setStaleLockTime(0); // only the holder's death frees it
    if (lock->tryLock(0)) {
        m_note = lock;
        return Result::Taken;
    }
    const bool held = lock->error() == QLockFile::LockFailedError;
    qint64 pid = 0;
    QString host;
    QString application;
    holder = held ? (lock->getLockInfo(&pid, &host, &application) ? host : QString())
                  : QStringLiteral("No se puede crear el archivo de bloqueo");
    delete lock;
    return held ? Result::Held : Result::Failed;
}

void ProcessLock::unlock()
{
    delete m_note;
    m_note = nullptr;
}

bool ProcessLock::locked() const
{
    return m_note != nullptr;
}

#endif

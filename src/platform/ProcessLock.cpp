#include "ProcessLock.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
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

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString readLine(int fd)
{
    QByteArray text;
    char buffer[512];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < 4096;)
        text.append(buffer, qsizetype(n));
    return QString::fromUtf8(text).trimmed();
}

} // namespace

ProcessLock::Result ProcessLock::tryLock(const QString& path, const QString& line, QString& holder)
{
    unlock();
    const QByteArray name = QFile::encodeName(path);
    // Not inherited by the programs this process starts: a child that outlived it would keep the lock.
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    const bool writable = fd >= 0;
    if (fd < 0) fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        holder = systemError();
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        holder = held ? readLine(fd) : systemError();
        ::close(fd);
        return held ? Result::Held : Result::Failed;
    }
    m_fd = fd;
    if (writable && ::ftruncate(fd, 0) == 0) {
        const QByteArray text = line.toUtf8() + '\n';
        if (::pwrite(fd, text.constData(), size_t(text.size()), 0) < 0) {
            // Who holds it is only a courtesy to the others.
        }
    }
    return Result::Taken;
}

void ProcessLock::unlock()
{
    if (m_fd < 0) return;
    if (::ftruncate(m_fd, 0) != 0) {
        // A read-only lock file keeps its last holder's line.
    }
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

bool ProcessLock::locked() const
{
    return m_fd >= 0;
}

#else

ProcessLock::Result ProcessLock::tryLock(const QString& path, const QString& line, QString& holder)
{
    unlock();
    auto* file = new QLockFile(path);
    file->setStaleLockTime(0); // only the holder's death frees it
    if (file->tryLock(0)) {
        m_file = file;
        return Result::Taken;
    }
    const bool held = file->error() == QLockFile::LockFailedError;
    qint64 pid = 0;
    QString host;
    QString application;
    holder = held ? (file->getLockInfo(&pid, &host, &application) ? host : QString())
                  : QStringLiteral("No se puede crear el archivo de bloqueo");
    Q_UNUSED(line)
    delete file;
    return held ? Result::Held : Result::Failed;
}

void ProcessLock::unlock()
{
    delete m_file;
    m_file = nullptr;
}

bool ProcessLock::locked() const
{
    return m_file != nullptr;
}

#endif

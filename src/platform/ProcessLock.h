#pragma once

#include <QString>

// An exclusive lock on a file that the operating system releases when the process that holds it ends, however it
// ends (killed included): a lock of the file itself (flock), never its mere existence, so no lock is left behind.
// The file is created when missing and never removed; the holder writes a line of its own into it (who holds it),
// which another process that finds the lock taken can read.
class ProcessLock
{
public:
    ProcessLock() = default;
    ~ProcessLock();
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;

    enum class Result { Taken, Held, Failed };
    // Takes the lock of `path` without waiting. Held: another process holds it (`holder` gets its line, "" when
    // it wrote none); Failed: the file cannot be opened or locked (`holder` gets why).
    Result tryLock(const QString& path, const QString& line, QString& holder);
    void unlock();
    bool locked() const;

private:
#ifdef Q_OS_UNIX
    int m_fd = -1;
#else
    class QLockFile* m_file = nullptr;
#endif
};

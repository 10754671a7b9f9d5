#pragma once

#include <QString>

#include <cstdint>

// An exclusive lock on a file that the operating system releases when the process that holds it ends, however it
// ends (killed included): a lock of the file itself, never its mere existence, so no lock is left behind.
//
// The lock is taken on the file itself, so that every name that reaches the file (a link, a hard link, another
// path to its folder) meets the same lock: on a byte of it that nothing else locks (fcntl, owned by this lock's own
// open file, not by the process), which never touches the file's contents nor the locks other code of this process
// holds on it. A note file beside it tells the others who holds the lock: the holder writes its line into it, and a
// process that finds the lock taken reads it. The note is made usable by every user of the workstation group, and
// is locked too (flock), as consoles that lock only the note do. A note that cannot be made, opened or written
// costs only the courtesy: the lock holds all the same, and a process that finds it taken learns nothing of who
// holds it.
//
// Within one process, two ProcessLock objects on one file exclude each other as two processes do.
class ProcessLock
{
public:
    ProcessLock() = default;
    ~ProcessLock();
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;

    enum class Result { Taken, Held, Failed };
    // Takes the lock of the existing file `file` without waiting; `note` is its note file and `line` what the
    // holder writes into it. Held: another process or lock holds it (`holder` gets the note's line, "" when it says
    // nothing); Failed: the file cannot be opened for writing or locked (`holder` gets the system's reason).
    Result tryLock(const QString& file, const QString& note, const QString& line, QString& holder);
    void unlock();
    bool locked() const;

private:
#ifdef Q_OS_UNIX
    bool m_locked = false;
    std::uint64_t m_device = 0; // the file's identity
    std::uint64_t m_inode = 0;
    int m_fileFd = -1; // kept open by the process (see ProcessLock.cpp)
    int m_noteFd = -1;
    bool m_noteWritable = false;
#else
    class QLockFile* m_note = nullptr;
#endif
};

#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <vector>

// A file that the program cannot write, made in one of the ways a workstation has them. Each way is checked: it
// counts only when a real write of the file then fails, so that a way this user cannot have (root writes a
// read-only file; not every file system takes the immutable attribute) is left out, never taken for one.
class UnwritableFile
{
public:
    enum class Way {
        Folder,   // a folder stands where the file goes: any user, any file system
        ReadOnly, // the file, as it was, without write permission (not for root)
        Immutable // the file, as it was, with the immutable attribute (root, and a file system that has it)
    };
    static std::vector<Way> ways() { return {Way::Folder, Way::ReadOnly, Way::Immutable}; }
    static const char* name(Way way)
    {
        switch (way) {
        case Way::Folder:
            return "a folder in its place";
        case Way::ReadOnly:
            return "a read-only file";
        case Way::Immutable:
            return "an immutable file";
        }
        return "";
    }

    UnwritableFile(const QString& path, Way way) : m_path(path), m_way(way)
    {
        switch (way) {
        case Way::Folder:
            QFile::remove(path);
            QDir().mkpath(path);
            break;
        case Way::ReadOnly:
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            break;
        case Way::Immutable:
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
            break;
        }
        QFile probe(path);
        m_ok = !probe.open(QIODevice::WriteOnly | QIODevice::Append);
    }
    ~UnwritableFile() { release(); }
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

    // Whether the file really cannot be written.
    bool ok() const { return m_ok; }

    // The file can be written again (the folder goes).
    void release()
    {
        switch (m_way) {
        case Way::Folder:
            if (QFileInfo(m_path).isDir()) QDir().rmdir(m_path);
            break;
        case Way::ReadOnly:
            QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
            break;
        case Way::Immutable:
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
            break;
        }
    }

private:
    QString m_path;
    Way m_way;
    bool m_ok = false;
};

#pragma once

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>
#include <unistd.h>

#include "SyncTestSupport.h"
#include "sync/BatchFiles.h"
#include "sync/FrmTornavel.h"

// One send run's world: a database (the demo, or the schema with the test's own rows), drive C: with the
// exchange folder, the console on them, the clock pinned to 8 November 2024 09:30:00 and a short polling
// period. The two upload batch files only leave a mark ("subido-productos", "subido-negocios"), unless the
// test writes the real ones.
struct SendFixture : ConsoleFixture {
    explicit SendFixture(bool withDemoData, const QStringList& sql = {})
        : ConsoleFixture(true, withDemoData, sql), clock(QDateTime(QDate(2024, 11, 8), QTime(9, 30, 0)))
    {
        console.state() = exchange.state;
        writeBytes(exchange.file("enviaProductos.cmd"), "@echo off\r\ntouch C:\\CARAVEX\\subido-productos\r\nexit\r\n");
        writeBytes(exchange.file("enviaNegocios.cmd"), "@ECHO OFF\r\ntouch C:\\CARAVEX\\subido-negocios\r\nexit\r\n");
    }

    QByteArray file(const QString& name) const { return readBytes(exchange.file(name)); }
    QByteArray log() const { return file("08112024.txt"); }
    bool uploaded(const QString& what) const { return QFileInfo::exists(exchange.file("subido-" + what)); }

    // The real batch files with the platform client stand-in beside them; its tables go to "plataforma".
    void useRealClient()
    {
        ASSERT_NO_FATAL_FAILURE(putClient(exchange));
        CreaCmd(exchange.state);
    }
    QByteArray platformTable(const QString& table) const
    {
        return readBytes(exchange.file("plataforma/" + table + ".txt"));
    }

    PinnedClock clock;
    PlatformBesideClient platformBeside;
    FrmTornavel console;
};

inline const QByteArray kSeparator = QByteArray(65, '-') + "\r\n";

// Lines joined the way the exchange files hold them: each ends in CR LF.
inline QByteArray crlfLines(const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// A file in the exchange folder that cannot be deleted: the immutable attribute for root, a folder
// without write access for anyone else (files already in it can still be written, unless `readOnly` takes
// that away too; root cannot write an immutable file). ok() is false when neither can be had here.
class Undeletable
{
public:
    explicit Undeletable(const QString& path, bool readOnly = false) : m_path(path)
    {
        if (::geteuid() == 0) {
            m_ok = QProcess::execute("chattr", {"+i", m_path}) == 0;
            m_attribute = m_ok;
        } else {
            const QString folder = QFileInfo(m_path).absolutePath();
            m_ok = QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            if (readOnly) m_ok = m_ok && QFile::setPermissions(m_path, QFile::ReadOwner);
        }
        m_ok = m_ok && !QFile(m_path).remove() && QFileInfo::exists(m_path);
    }
    ~Undeletable() { release(); }
    Undeletable(const Undeletable&) = delete;
    Undeletable& operator=(const Undeletable&) = delete;

    bool ok() const { return m_ok; }
    void release()
    {
        if (m_attribute)
            QProcess::execute("chattr", {"-i", m_path});
        else {
            QFile::setPermissions(QFileInfo(m_path).absolutePath(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        }
        m_attribute = false;
    }

private:
    QString m_path;
    bool m_ok = false;
    bool m_attribute = false;
};

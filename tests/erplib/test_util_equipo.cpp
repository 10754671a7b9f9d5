/*
 * Runs InfoEquipo against temporary folders to check how it opens documents and what it reports
 * about the machine. A fake xdg-open script, put first in PATH, writes its argument to a log, and
 * the test polls that log because the opener runs as a process of its own. Results above 32 mean
 * the document was handed over; failures come back as clsInfoEquipo codes.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "common/ScopedEnv.h"
#include "erplib/InfoEquipo.h"

namespace
{

// Waits for a file that a started program writes (the program runs on its own).
bool waitForFile(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    // The shell creates the log empty before echo fills it, so the size counts and not mere
    // existence. A new QFileInfo each round avoids a cached size.
    while (!QFileInfo(path).size() && timer.elapsed() < 60000)
        QThread::msleep(20);
    return QFileInfo(path).size() > 0;
}

TEST(InfoEquipo, AbrirDocumentoHandsTheFileToTheDesktopsOpener)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString log = dir.filePath(QStringLiteral("abierto.txt"));
    QFile opener(dir.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\n").arg(log).toUtf8());
    // Linux refuses to execute a file that is still open for writing.
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile document(dir.filePath(QStringLiteral("Pedido 1.htm")));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();
    // PATH with the folder of the fake desktop opener in front.
    ScopedEnv path("PATH", dir.path().toLocal8Bit() + ':' + qgetenv("PATH"));

    // Quoted because of the blank, as AbreArchivo passes it.
    EXPECT_GT(InfoEquipo().AbrirDocumento(nullptr, "", "\"" + document.fileName() + "\"", "", "", 6), 32);
    ASSERT_TRUE(waitForFile(log));
    QFile written(log);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()).trimmed(), document.fileName());

    // A relative name is taken in the given folder.
    QFile::remove(log);
    // The file on disk is "Pedido 1.htm", so the lookup must disregard case. The old log is gone
    // by now, or the wait would end on the first call's text.
    EXPECT_GT(InfoEquipo().AbrirDocumento(nullptr, "open", "pedido 1.htm", "", dir.path(), 0), 32);
    ASSERT_TRUE(waitForFile(log));
}

TEST(InfoEquipo, AbrirDocumentoReportsWhatItCannotOpen)
{
    QTemporaryDir dir;
    EXPECT_EQ(InfoEquipo().AbrirDocumento(nullptr, "", dir.filePath("no-existe.htm"), "", "", 6),
              clsInfoEquipo::ArchivoNoEncontrado);
    EXPECT_EQ(InfoEquipo().AbrirDocumento(nullptr, "", "", "", "", 6), clsInfoEquipo::ArchivoNoEncontrado);
    // An existing folder gets another code than a missing file.
    EXPECT_EQ(InfoEquipo().AbrirDocumento(nullptr, "print", dir.path(), "", "", 6), clsInfoEquipo::SinAsociacion);
}

TEST(InfoEquipo, CarpetaTemporalIsAWritableFolder)
{
    const QString folder = InfoEquipo().CarpetaTemporal();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QFileInfo(folder).isWritable());
    EXPECT_FALSE(InfoEquipo().NombreEquipo().isEmpty());
    EXPECT_FALSE(InfoEquipo().NombreUsuario().isEmpty());
}

} // namespace

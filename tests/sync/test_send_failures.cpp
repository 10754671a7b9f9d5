#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

#include "SendFixture.h"
#include "platform/AnsiFile.h"
#include "platform/Dialogs.h"

TEST(SendFailures, FilesThatCannotBeWrittenAreAskedAboutOnceEachAndTheSendEndsOnTheFailure)
{
    const struct {
        const char* name;
        void (FrmTornavel::*send)();
        QStringList files;
        QString notSent;
        int logLines; // the entries the run could not write to the daily log, in lines
    } cases[] = {
        {"articulos",
         &FrmTornavel::CmdEnviaArt_Click,
         {"PRODUCTOS.txt", "PRECIOS.txt"},
         "No se enviaron los articulos y precios.",
         12},
        {"clientes", &FrmTornavel::CmdEnviaClientes_Click, {"NEGOCIOS.txt"}, "No se enviaron los clientes.", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SendFixture f(true);
        // A first run tells how many lines each file gets from the demo.
        (f.console.*c.send)();
        ASSERT_TRUE(f.dialogs.boxes().isEmpty());
        QList<qsizetype> lines;
        for (const QString& file : c.files)
            lines << readAnsiLines(f.exchange.file(file)).size();

        // Neither the daily log nor the send's files can be written: a folder stands in each one's place.
        for (const QString& file : c.files + QStringList{"08112024.txt"}) {
            QFile::remove(f.exchange.file(file));
            QDir().mkdir(f.exchange.file(file));
        }
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            f.dialogs.clear();
            // Ignore for the daily log and for each exchange file.
            for (qsizetype i = 0; i < c.files.size() + 1; ++i)
                f.dialogs.queueAnswer(vb::vbIgnore);
            (f.console.*c.send)();

            // One box per file, whatever its number of lines, and every run asks anew; files not written are not
            // uploaded, so no batch is run.
            const auto& boxes = f.dialogs.boxes();
            ASSERT_EQ(boxes.size(), c.files.size() + 2) << f.dialogs.prompts().join("\n").toStdString();
            EXPECT_TRUE(boxes[0].prompt.contains("08112024.txt")) << boxes[0].prompt.toStdString();
            for (qsizetype i = 0; i < c.files.size(); ++i)
                EXPECT_TRUE(boxes[1 + i].prompt.contains(c.files[i])) << boxes[1 + i].prompt.toStdString();

            // The end is the failure, with what was not written, file by file as they first failed.
            QString end = c.notSent;
            end += QString("\r\nNo se escribieron %1 lineas en el archivo C:\\CARAVEX\\08112024.txt").arg(c.logLines);
            for (qsizetype i = 0; i < c.files.size(); ++i)
                end += QString("\r\nNo se escribieron %1 lineas en el archivo C:\\CARAVEX\\%2")
                           .arg(lines[i])
                           .arg(c.files[i]);
            EXPECT_EQ(boxes.last().prompt.toStdString(), end.toStdString());
            EXPECT_EQ(boxes.last().buttons, vb::vbOKOnly + vb::vbCritical);
            EXPECT_EQ(boxes.last().title, "Aviso al Operador");
            EXPECT_EQ(f.console.LblProceso->text().toStdString(), end.toStdString());
        }
    }
}

TEST(SendFailures, TheLogNeverCountsAsSentTheRowsOfAFileThatCouldNotBeWritten)
{
    const struct {
        const char* name;
        void (FrmTornavel::*send)();
        QString file;
        QByteArray sent; // the count entry of a whole run of the demo
        QByteArray none;
    } cases[] = {
        {"articulos", &FrmTornavel::CmdEnviaArt_Click, "PRODUCTOS.txt", "| demo | Enviados 40 Articulos\r\n",
         "| demo | Enviados 0 Articulos\r\n"},
        {"clientes", &FrmTornavel::CmdEnviaClientes_Click, "NEGOCIOS.txt", "| demo | Enviados 29 Clientes\r\n",
         "| demo | Enviados 0 Clientes\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SendFixture f(true);
        (f.console.*c.send)();
        ASSERT_TRUE(f.log().contains(c.sent)) << f.log().toStdString();

        // A folder stands where the file goes; the operator lets its lines go, and the file is not sent.
        QFile::remove(f.exchange.file(c.file));
        QDir().mkdir(f.exchange.file(c.file));
        QFile::remove(f.exchange.file("08112024.txt"));
        f.dialogs.queueAnswer(vb::vbIgnore);
        (f.console.*c.send)();
        EXPECT_FALSE(f.log().contains(c.sent)) << f.log().toStdString();
        EXPECT_TRUE(f.log().contains(c.none)) << f.log().toStdString();
        EXPECT_TRUE(f.log().contains("Proceso Fallido")) << f.log().toStdString();
    }
}

TEST(SendFailures, OnlyFilesThisRunWroteWholeAreUploaded)
{
    const struct {
        const char* name;
        bool demo; // the demo's rows, or none at all
        void (FrmTornavel::*send)();
        QString file;
        bool folder;   // a folder in the file's place; else an earlier file that can be neither removed nor written
        int questions; // error boxes, each answered Ignore
        QString upload;
        QString end; // %1: the lines the file gets from the demo
    } cases[] = {
        {"articulos over an earlier file", true, &FrmTornavel::CmdEnviaArt_Click, "PRODUCTOS.txt", false, 2,
         "productos",
         "No se enviaron los articulos y precios.\r\nNo se escribieron %1 lineas en el archivo "
         "C:\\CARAVEX\\PRODUCTOS.txt"},
        {"clientes over a folder", true, &FrmTornavel::CmdEnviaClientes_Click, "NEGOCIOS.txt", true, 1, "negocios",
         "No se enviaron los clientes.\r\nNo se escribieron %1 lineas en el archivo C:\\CARAVEX\\NEGOCIOS.txt"},
        // No row to write: the earlier file would go up as it is.
        {"no articulos over an earlier file", false, &FrmTornavel::CmdEnviaArt_Click, "PRODUCTOS.txt", false, 1,
         "productos",
         "No se enviaron los articulos y precios.\r\nNo se pudo eliminar el archivo C:\\CARAVEX\\PRODUCTOS.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SendFixture f(c.demo);
        writeBytes(f.exchange.file("08112024.txt"), "");
        // An earlier run: it tells how many lines the file gets.
        (f.console.*c.send)();
        ASSERT_TRUE(f.dialogs.boxes().isEmpty());
        const qsizetype lines = f.file(c.file).count("\r\n");
        if (!c.demo) writeBytes(f.exchange.file(c.file), "1001\tYERBA\r\n");
        const QByteArray earlier = f.file(c.file);
        QFile::remove(f.exchange.file("subido-" + c.upload));

        if (c.folder) {
            QFile::remove(f.exchange.file(c.file));
            QDir().mkdir(f.exchange.file(c.file));
        }
        Undeletable locked(f.exchange.file(c.file), true);
        if (!c.folder && !locked.ok()) GTEST_SKIP() << "no way to make a file undeletable here";
        f.dialogs.clear();
        for (int i = 0; i < c.questions; ++i)
            f.dialogs.queueAnswer(vb::vbIgnore);
        (f.console.*c.send)();
        locked.release();

        // Nothing goes up; the end is the failure, with why.
        EXPECT_FALSE(f.uploaded(c.upload));
        const auto& boxes = f.dialogs.boxes();
        ASSERT_EQ(boxes.size(), c.questions + 1) << f.dialogs.prompts().join("\n").toStdString();
        for (int i = 0; i < c.questions; ++i)
            EXPECT_EQ(boxes[i].buttons & 7, vb::vbAbortRetryIgnore) << boxes[i].prompt.toStdString();
        const QString end = c.end.contains("%1") ? c.end.arg(lines) : c.end;
        EXPECT_EQ(boxes.last().prompt.toStdString(), end.toStdString());
        EXPECT_EQ(boxes.last().buttons, vb::vbOKOnly + vb::vbCritical);
        EXPECT_EQ(f.console.LblProceso->text().toStdString(), end.toStdString());
        if (!c.folder) {
            EXPECT_EQ(f.file(c.file), earlier);
        }
        EXPECT_TRUE(f.log().endsWith(" Proceso Fallido\r\n" + kSeparator)) << f.log().toStdString();
    }
}

TEST(SendFailures, AnOperatorWhoStopsASendAfterItsUploadIsToldWhatReachedThePlatform)
{
    // The upload runs (each command names its file, and fails or not); then the daily log can no longer be
    // written (the disk filled, say): a folder stands in its place. The operator stops the send at that box.
    const QString articles = "No se enviaron los articulos y precios.";
    const QString partly = "Los articulos y precios se enviaron solo en parte.";
    const QString customers = "No se enviaron los clientes.";
    const QString sent = "Enviado: C:\\CARAVEX\\";
    const QString notSent = "No enviado: C:\\CARAVEX\\";
    const QString failed = "Error al Ejecutar el : %1 (codigo de salida 1)";
    const struct {
        const char* name;
        void (FrmTornavel::*send)();
        QString batch;
        QStringList commands; // "true" or "false" and the file it uploads
        QString end;          // the status line, before the operator's stop
    } cases[] = {
        {"articulos, both",
         &FrmTornavel::CmdEnviaArt_Click,
         "enviaProductos.cmd",
         {"true AR:C:\\CARAVEX\\productos.txt", "true AR:C:\\CARAVEX\\precios.txt"},
         sent + "PRODUCTOS.txt\r\n" + sent + "PRECIOS.txt"},
        {"articulos, the first",
         &FrmTornavel::CmdEnviaArt_Click,
         "enviaProductos.cmd",
         {"true AR:C:\\CARAVEX\\productos.txt", "false AR:C:\\CARAVEX\\precios.txt"},
         partly + "\r\n" + sent + "PRODUCTOS.txt\r\n" + notSent + "PRECIOS.txt\r\n" + failed.arg("enviaProductos.cmd")},
        {"articulos, the last",
         &FrmTornavel::CmdEnviaArt_Click,
         "enviaProductos.cmd",
         {"false AR:C:\\CARAVEX\\productos.txt", "true AR:C:\\CARAVEX\\precios.txt"},
         partly + "\r\n" + notSent + "PRODUCTOS.txt\r\n" + sent + "PRECIOS.txt\r\n" + failed.arg("enviaProductos.cmd")},
        {"articulos, none",
         &FrmTornavel::CmdEnviaArt_Click,
         "enviaProductos.cmd",
         {"false AR:C:\\CARAVEX\\productos.txt", "false AR:C:\\CARAVEX\\precios.txt"},
         articles + "\r\n" + failed.arg("enviaProductos.cmd")},
        {"clientes",
         &FrmTornavel::CmdEnviaClientes_Click,
         "enviaNegocios.cmd",
         {"true AR:C:\\CARAVEX\\NEGOCIOS.TXT"},
         sent + "NEGOCIOS.txt"},
        {"clientes, none",
         &FrmTornavel::CmdEnviaClientes_Click,
         "enviaNegocios.cmd",
         {"false AR:C:\\CARAVEX\\NEGOCIOS.TXT"},
         customers + "\r\n" + failed.arg("enviaNegocios.cmd")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SendFixture f(true);
        writeBytes(f.exchange.file("08112024.txt"), "");
        QStringList lines{"@echo off"};
        lines << c.commands << "rm C:\\CARAVEX\\08112024.txt"
              << "mkdir C:\\CARAVEX\\08112024.txt"
              << "exit";
        writeBytes(f.exchange.file(c.batch), (lines.join("\r\n") + "\r\n").toLatin1());
        f.dialogs.queueAnswer(vb::vbAbort);

        (f.console.*c.send)();

        ASSERT_EQ(f.dialogs.boxes().size(), 1) << f.dialogs.prompts().join("\n").toStdString();
        EXPECT_TRUE(f.dialogs.boxes()[0].prompt.contains("08112024.txt")) << f.dialogs.boxes()[0].prompt.toStdString();
        EXPECT_EQ(f.console.LblProceso->text().toStdString(),
                  (c.end + "\r\nProceso detenido por el operador.").toStdString());
    }
}

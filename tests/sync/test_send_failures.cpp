#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

#include "SendFixture.h"
#include "platform/AnsiFile.h"

TEST(SendFailures, AFolderThatCannotBeWrittenAsksOncePerFileAndTheSendEndsOnTheFailure)
{
    const struct {
        const char* name;
        void (FrmTornavel::*send)();
        QStringList files;
        QString batch;
        QString notSent;
        int logLines; // the entries the run could not write to the daily log, in lines
    } cases[] = {
        {"articulos",
         &FrmTornavel::CmdEnviaArt_Click,
         {"PRODUCTOS.txt", "PRECIOS.txt"},
         "enviaProductos.cmd",
         "No se enviaron los articulos y precios.",
         12},
        {"clientes",
         &FrmTornavel::CmdEnviaClientes_Click,
         {"NEGOCIOS.txt"},
         "enviaNegocios.cmd",
         "No se enviaron los clientes.",
         9},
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

        // Drive C: without the exchange folder, and a file where it should be: nothing can be written in it.
        QDir(f.exchange.path()).removeRecursively();
        writeBytes(f.exchange.path(), "no es una carpeta");
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            f.dialogs.clear();
            // Ignore for the daily log, for each exchange file and for the batch.
            for (qsizetype i = 0; i < c.files.size() + 2; ++i)
                f.dialogs.queueAnswer(vb::vbIgnore);
            (f.console.*c.send)();

            // One box per file, whatever its number of lines, and every run asks anew.
            const auto& boxes = f.dialogs.boxes();
            ASSERT_EQ(boxes.size(), c.files.size() + 3) << f.dialogs.prompts().join("\n").toStdString();
            EXPECT_TRUE(boxes[0].prompt.contains("08112024.txt")) << boxes[0].prompt.toStdString();
            for (qsizetype i = 0; i < c.files.size(); ++i)
                EXPECT_TRUE(boxes[1 + i].prompt.contains(c.files[i])) << boxes[1 + i].prompt.toStdString();
            EXPECT_TRUE(boxes[boxes.size() - 2].prompt.contains("File not found"));

            // The end is the failure, with what was not written, file by file as they first failed.
            QString end =
                c.notSent + "\r\nError al Generar el : " + c.batch + " (File not found: C:\\CARAVEX\\" + c.batch + ")";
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

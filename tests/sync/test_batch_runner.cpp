/*
 * Checks how a batch file is started, waited for and judged. EjecutarYEsperar starts it and waits,
 * passing progress captions to a callback that the tests collect in a list; a failure comes back
 * as false with a text and a log line, or as a VbError when the file is missing. The
 * PlatformClient tests run the batch files CreaCmd writes against a seeded platform folder and
 * compare the files on both sides, so client, seed and batch files have to be in place before a
 * run.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include "SyncTestSupport.h"
#include "common/TestSupport.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/Vb.h"
#include "platform/VbError.h"
#include "sync/BatchFiles.h"
#include "sync/BatchRunner.h"
#include "sync/DailyLog.h"

namespace
{

// Gives the bytes a fetched file should have: the client ends its lines with one more tab than the
// fixture, so "a\tb\r\n" there is expected as "a\tb\t\r\n".
QByteArray fetchedForm(const QString& fixture)
{
    QByteArray bytes = readBytes(sourcePath(fixture));
    bytes.replace("\r\n", "\t\r\n");
    return bytes;
}

} // namespace

TEST(BatchRunner, AProcessThatHasAlreadyEndedStillGivesOnePeriod)
{
    FastPolling fast;
    ExchangeFolder exchange;
    writeBytes(exchange.file("quick.cmd"), "@echo off\r\nexit\r\n");
    const qint64 process = workstation::ShellProgram(exchange.file("quick.cmd"), {}, workstation::WindowStyle::Hidden);
    ASSERT_NE(process, 0);
    // Waits for the real end first, so that waitForProcess meets a process that is already gone.
    // Otherwise the number of captions would depend on timing.
    while (workstation::processActive(process))
        QThread::msleep(5);

    QStringList labels;
    waitForProcess(process, "quick.cmd", [&](const QString& text) { labels << text; });
    // One glyph caption is shown even though there was nothing left to wait for, then the closing
    // "...".
    EXPECT_EQ(labels, (QStringList{QString::fromUtf8("\xc2\xb7  archivos quick.cmd"), "..."}));
}

TEST(BatchRunner, ALongBatchTurnsThroughTheSixGlyphsUntilItEnds)
{
    FastPolling fast;
    ExchangeFolder exchange;
    // Runs until the test lets it end; the cmd-only lines are skipped, the Windows path is this machine's.
    writeBytes(exchange.file("long.cmd"), "@echo off\r\n"
                                          "Rem waits for go.flag\r\n"
                                          "while [ ! -e C:\\CARAVEX\\go.flag ]; do sleep 0.01; done\r\n"
                                          "pause\r\n"
                                          "exit\r\n");
    QStringList labels;
    // The callback itself ends the batch: at the eighth caption it writes the flag the loop looks
    // for. Eight is past one full turn of six glyphs, so the start of the second turn is covered
    // too.
    const bool ran = EjecutarYEsperar(exchange.state, "long.cmd", [&](const QString& text) {
        labels << text;
        if (labels.size() == 8) writeBytes(exchange.file("go.flag"), "");
    });

    EXPECT_TRUE(ran);
    // Eight glyph captions and the closing "..." make nine; more may come before the shell notices
    // the flag.
    ASSERT_GE(labels.size(), 9);
    EXPECT_EQ(labels.first(), QString::fromUtf8("\xc2\xb7  archivos long.cmd"));
    const QStringList cycle = {QString::fromUtf8("\xc2\xb7"), QString::fromUtf8("\xc2\xb0"), "o", "O", "0", "@"};
    // The bound leaves out the closing caption. The eighth one, i = 7, must carry cycle[1], the
    // degree sign.
    for (int i = 0; i + 1 < labels.size(); ++i)
        EXPECT_EQ(labels[i], cycle[i % 6] + "  archivos long.cmd") << i;
    EXPECT_EQ(labels.last(), "...");
}

TEST(BatchRunner, NoProcessStartedIsShownAndLogged)
{
    ScriptedDialogs dialogs;
    FastPolling fast;
    ExchangeFolder exchange;
    // Fixes both the name of the log, 08112024.txt (day, month, year), and the time at the start
    // of its line.
    PinnedClock clock(QDateTime(QDate(2024, 11, 8), QTime(9, 30, 0)));
    // A folder where the batch file should be: there is a name, but nothing the shell can start.
    QDir().mkpath(exchange.file("LeePedidos.cmd"));

    QStringList labels;
    const bool ran = EjecutarYEsperar(exchange.state, "LeePedidos.cmd", [&](const QString& text) { labels << text; });

    EXPECT_FALSE(ran);
    // There is no glyph caption, because nothing was started that could be waited for.
    EXPECT_EQ(labels, (QStringList{"Error al Generar el : LeePedidos.cmd", "..."}));
    EXPECT_EQ(readBytes(exchange.file("08112024.txt")),
              QByteArray("09:30:00 |  | Error al Generar el : LeePedidos.cmd\r\n"));
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST(BatchRunner, ABatchWhoseCommandsDidNotAllSucceedIsAFailureWithItsExitCode)
{
    ScriptedDialogs dialogs;
    FastPolling fast;
    ExchangeFolder exchange;
    PinnedClock clock(QDateTime(QDate(2024, 11, 8), QTime(9, 30, 0)));
    // A bare exit keeps the code gathered so far, so last.cmd still ends with 3, while "exit 7"
    // sets its own. In first.cmd the 4 outlives both the later 5 and the success of true.
    const struct {
        const char* name;
        QByteArray lines;
        int code; // 0: success
    } cases[] = {
        {"ok.cmd", "@echo off\r\ntrue\r\nexit\r\n", 0},
        {"last.cmd", "@echo off\r\ntrue\r\nsh -c 'exit 3'\r\nexit\r\n", 3},
        // The first command that failed decides, even when later ones succeed.
        {"first.cmd", "sh -c 'exit 4'\r\nsh -c 'exit 5'\r\ntrue\r\nexit\r\n", 4},
        {"noexit.cmd", "sh -c 'exit 6'\r\n", 6},
        {"code.cmd", "exit 7\r\n", 7},
        // The client missing from the folder.
        {"client.cmd", "java -jar C:\\CARAVEX\\CaravexWS3.jar OP:3\r\nexit\r\n", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock stands still, so all cases share one log file. A line left from the case
        // before would spoil both the comparison and the check that success logs nothing.
        QFile::remove(exchange.file("08112024.txt"));
        writeBytes(exchange.file(c.name), c.lines);
        QStringList labels;
        QString failure;
        const bool ok = EjecutarYEsperar(
            exchange.state, c.name, [&](const QString& text) { labels << text; }, &failure);
        EXPECT_EQ(ok, c.code == 0);
        // The closing caption comes after a failure as well, so the label does not stay on a
        // glyph.
        EXPECT_EQ(labels.last(), "...");
        if (c.code == 0) {
            EXPECT_TRUE(failure.isEmpty());
            EXPECT_FALSE(QFile::exists(exchange.file("08112024.txt")));
            continue;
        }
        const QString expected = QString("Error al Ejecutar el : %1 (codigo de salida %2)").arg(c.name).arg(c.code);
        // The -1 in the table stands for some failure whose code is not fixed, so for client.cmd
        // the text is compared up to the code and no further.
        if (c.code > 0)
            EXPECT_EQ(failure, expected);
        else
            EXPECT_TRUE(failure.startsWith(QString("Error al Ejecutar el : %1 (codigo de salida ").arg(c.name)))
                << failure.toStdString();
        EXPECT_EQ(readBytes(exchange.file("08112024.txt")), ("09:30:00 |  | " + failure + "\r\n").toLatin1());
    }
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST(BatchRunner, AMissingBatchFileGoesToTheCallersErrorHandler)
{
    ExchangeFolder exchange;
    QStringList labels;
    // The caller learns why nothing ran even when the operator ignores the error.
    QString failure = "an earlier run's";
    // A missing file is raised as an error and not returned as false. The text must be set before
    // the throw, or the caller would still hold the one from an earlier run.
    try {
        EjecutarYEsperar(
            exchange.state, "BACKUP.cmd", [&](const QString& text) { labels << text; }, &failure);
        FAIL() << "no error raised";
    } catch (const VbError& error) {
        EXPECT_EQ(error.Number(), VbError::FileNotFound);
        // The message names the Windows path the operator knows, not the folder used on this
        // machine.
        EXPECT_TRUE(error.Description().contains("C:\\CARAVEX\\BACKUP.cmd")) << error.Description().toStdString();
        EXPECT_EQ(failure, "Error al Generar el : BACKUP.cmd (" + error.Description() + ")");
    }
    // The file is found missing before any caption is shown, not even the closing one.
    EXPECT_TRUE(labels.isEmpty());
}

// The console's real batch files running the platform client stand-in, kept in the folder "plataforma"
// beside the jar in the exchange folder.
class PlatformClient : public ::testing::Test
{
protected:
    // The client comes first, then the platform's data, then the batch files with the account of
    // the exchange state. A fatal failure in putClient would by itself leave just that helper, so
    // the macro is needed to stop here too.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(putClient(exchange));
        ASSERT_EQ(QProcess::execute("bash", {sourcePath("scripts/seed-platform"), platform()}), 0);
        CreaCmd(exchange.state);
    }

    QString platform() const { return exchange.file("plataforma"); }
    // The captions of successive runs in one test gather in the same list, so last() belongs to
    // the latest run.
    bool run(const QString& batch)
    {
        return EjecutarYEsperar(exchange.state, batch, [this](const QString& text) { labels << text; });
    }
    // Looks the file up as the console does, so a test may ask in other letters than the batch
    // file used.
    QByteArray exchangeBytes(const QString& name) const { return readBytes(exchangeFilePath(exchange.state, name)); }

    // Members are built in this order and destroyed in reverse, so the dialogs and the polling
    // setting are there before the exchange folder and outlast it.
    ScriptedDialogs dialogs;
    FastPolling fast;
    PlatformBesideClient platformBeside;
    ExchangeFolder exchange;
    QStringList labels;
};

TEST_F(PlatformClient, LeePedidosFetchesTheOrdersTheConsoleReads)
{
    ASSERT_TRUE(run("LeePedidos.cmd"));
    EXPECT_EQ(labels.last(), "...");
    // The batch file names PEDIDOS.txt and PEDIDOSITEMS.txt; the console asks for Pedidos.txt and PedidosItems.txt.
    EXPECT_EQ(exchangeBytes("Pedidos.txt"), fetchedForm("tests/fixtures/platform/PEDIDOS.txt"));
    EXPECT_EQ(exchangeBytes("PedidosItems.txt"), fetchedForm("tests/fixtures/platform/PEDIDOSITEMS.txt"));
    // This file is fetched as CSV1, which puts a line of column names before the same rows; hence
    // the checks on its start and its end.
    const QByteArray withNames = exchangeBytes("PEDIDOS5.txt");
    EXPECT_TRUE(withNames.startsWith("NROPEDIDO\tIDDISPOSITIVO\t")) << withNames.left(80).toStdString();
    EXPECT_TRUE(withNames.endsWith(fetchedForm("tests/fixtures/platform/PEDIDOS.txt")));
}

TEST_F(PlatformClient, TheSendBatchesUploadTheFilesTheConsoleWrote)
{
    CreaTxt(exchange.state, "1001\tCaf\xc3\xa9 molido\t1", "PRODUCTOS");
    // The literal is cut after \xba because c and a are hexadecimal digits and would be read as
    // part of the escape.
    CreaTxt(exchange.state,
            "1002\tAz\xc3\xba"
            "car\t1",
            "PRODUCTOS");
    CreaTxt(exchange.state, "1001\t1\t4560", "PRECIOS");
    CreaTxt(exchange.state, "112010001\tAlmac\xc3\xa9n Sur", "NEGOCIOS");
    // The batch file asks for productos.txt and precios.txt while CreaTxt made both in capitals,
    // so the upload also needs names to meet without regard to case.
    ASSERT_TRUE(run("enviaProductos.cmd"));
    ASSERT_TRUE(run("enviaNegocios.cmd"));

    // The é and ú arrive as the single bytes E9 and FA, just as CreaTxt wrote them.
    EXPECT_EQ(readBytes(platform() + "/PRODUCTOS.txt"), QByteArray("1001\tCaf\xe9 molido\t1\r\n1002\tAz\xfa"
                                                                   "car\t1\r\n"));
    EXPECT_EQ(readBytes(platform() + "/PRECIOS.txt"), QByteArray("1001\t1\t4560\r\n"));
    EXPECT_EQ(readBytes(platform() + "/NEGOCIOS.txt"), QByteArray("112010001\tAlmac\xe9n Sur\r\n"));
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST_F(PlatformClient, BackupMarksEveryOrderTransmitted)
{
    // The order of the two runs matters: once BACKUP has marked the orders, the fetch still
    // succeeds but brings no rows.
    ASSERT_TRUE(run("BACKUP.cmd"));
    ASSERT_TRUE(run("LeePedidos.cmd"));
    EXPECT_EQ(exchangeBytes("Pedidos.txt"), QByteArray());
    EXPECT_EQ(exchangeBytes("PedidosItems.txt"), QByteArray());
    // The platform keeps the marked orders as a list, one number to a line.
    EXPECT_TRUE(readBytes(platform() + "/transmitidos.lst").startsWith("100250\r\n"));
}

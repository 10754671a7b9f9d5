/*
 * Checks the text files that the console exchanges with its client: the batch files CreaCmd
 * writes, the data lines CreaTxt appends, and the name lookup of exchangeFilePath. The tests build
 * an ExchangeFolder, hand its state to these routines and read the results back as raw bytes, so
 * line ends and encoding count as much as the words. Where a failure is provoked, the operator's
 * answer has to be queued before the call, because the routine asks while it is still running.
 */
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include "SyncTestSupport.h"
#include "platform/Dialogs.h"
#include "platform/VbError.h"
#include "sync/BatchFiles.h"
#include "sync/ConsoleState.h"

namespace
{

// Drops the order of a folder listing, which is of no interest here. Letter case still counts, so
// a file left under another spelling shows up as a difference.
QSet<QString> toSet(const QStringList& list)
{
    return QSet<QString>(list.begin(), list.end());
}

// Spelled exactly as the names must stand on disk after CreaCmd.
const QSet<QString> kBatchFiles = {"enviaProductos.cmd", "enviaNegocios.cmd", "LeePedidos.cmd", "LeePedidos5.cmd",
                                   "BACKUP.cmd"};

} // namespace

TEST(BatchFiles, WritesTheFiveFilesByteForByte)
{
    ScriptedDialogs dialogs;
    ExchangeFolder exchange;
    exchange.state.mEmpresa = "0042";
    exchange.state.mUsuario = "Ana";
    exchange.state.mPassword = QString::fromUtf8("\xc3\xb1u1"); // "ñu1": one Windows-1252 byte for the ñ
    exchange.state.mServidor = "http://h/ws";
    // The account goes into the files during this call, so the state has to be filled in before
    // it.
    CreaCmd(exchange.state);

    // The ñ is two bytes (C3 B1) in the state and the single byte F1 in the file, so output
    // written as UTF-8 would fail here.
    const QByteArray account = "EMP:0042 US:Ana PW:\xf1"
                               "u1";
    const QByteArray upProductos = "java -jar C:\\CARAVEX\\CaravexWS3.jar OP:2 AR:C:\\CARAVEX\\productos.txt " +
                                   account + " TA:PRODUCTOS SRV:http://h/ws";
    const QByteArray upPrecios = "java -jar C:\\CARAVEX\\CaravexWS3.jar OP:2 AR:C:\\CARAVEX\\precios.txt " + account +
                                 " TA:PRECIOS SRV:http://h/ws";
    const QByteArray upNegocios = "java -jar C:\\CARAVEX\\CaravexWS3.jar OP:2 AR:C:\\CARAVEX\\NEGOCIOS.TXT " + account +
                                  " TA:NEGOCIOS SRV:http://h/ws";
    const QByteArray fetch = "java -jar C:\\CARAVEX\\CaravexWS3.jar OP:1 " + account + " SRV:http://h/ws";
    // The upload commands stand twice in their files, first behind Rem and then to be run.
    // LeePedidos5.cmd takes nothing from the state: its text is fixed, whatever account was set
    // above.
    const struct {
        const char* name;
        QByteArray bytes;
    } expected[] = {
        {"enviaProductos.cmd", "@echo off\r\nRem " + upProductos + "\r\nRem " + upPrecios + "\r\n" + upProductos +
                                   "\r\n" + upPrecios + "\r\nexit\r\n"},
        {"enviaNegocios.cmd", "@ECHO OFF\r\nRem " + upNegocios + "\r\n" + upNegocios + "\r\nexit\r\n"},
        {"LeePedidos.cmd", fetch + " TA:PEDIDOS FO:CSV1> C:\\CARAVEX\\PEDIDOS5.txt\r\n" + fetch +
                               " TA:PEDIDOS FO:CSV> C:\\CARAVEX\\PEDIDOS.txt\r\n" + fetch +
                               " TA:PEDIDOSITEMS FO:CSV> C:\\CARAVEX\\PEDIDOSITEMS.txt\r\nexit\r\n"},
        {"LeePedidos5.cmd", "java -jar C:\\CARAVEX\\CaravexWs.jar 5 DISTRI01 distri01 rt7310  "
                            ">C:\\CARAVEX\\Pedidos5Ori.txt\r\npause\r\n"},
        {"BACKUP.cmd", "java -jar C:\\CARAVEX\\CaravexWS3.jar OP:3 " + account + " SRV:http://h/ws\r\nexit\r\n"},
    };
    for (const auto& file : expected)
        EXPECT_EQ(readBytes(exchange.file(file.name)), file.bytes) << file.name;
    // Comparing the whole folder also shows that no helper or temporary file stays behind.
    EXPECT_EQ(toSet(exchange.names()), kBatchFiles);
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST(BatchFiles, OlderCopiesAreReplacedWhateverTheirLetterCase)
{
    ScriptedDialogs dialogs;
    ExchangeFolder exchange;
    // Left by an earlier version with another account, one of them in other letters.
    writeBytes(exchange.file("BACKUP.cmd"), "java -jar C:\\CARAVEX\\CaravexWS3.jar OP:3 EMP:9 US:x PW:y SRV:old\r\n"
                                            "exit\r\nexit\r\nexit\r\n");
    writeBytes(exchange.file("ENVIANEGOCIOS.CMD"), "@ECHO OFF\r\nold\r\n");
    // Two copies of one name: neither may survive to be appended to.
    writeBytes(exchange.file("backup.CMD"), "old\r\n");
    CreaCmd(exchange.state);

    // A surviving backup.CMD would make a sixth name, and a reused ENVIANEGOCIOS.CMD would keep
    // its capitals; both break this equality.
    EXPECT_EQ(toSet(exchange.names()), kBatchFiles);
    // The older file ended in three exit lines and the new one has a single one, so the text was
    // replaced and not added to. The account is the one ExchangeFolder starts with, since this
    // test sets none.
    EXPECT_EQ(readBytes(exchange.file("BACKUP.cmd")),
              "java -jar C:\\CARAVEX\\CaravexWS3.jar OP:3 EMP:112010001 US:admin PW:kw8053 "
              "SRV:http://caravex.local/ws\r\nexit\r\n");
    EXPECT_TRUE(readBytes(exchange.file("enviaNegocios.cmd")).contains("EMP:112010001"));
}

// The two halves have scopes of their own, so the dialogs and folder of the first are destroyed
// before the second builds its own.
TEST(BatchFiles, AFailureAsksTheOperatorWhoMayRetryOrLeave)
{
    {
        // Leave: nothing is written, and the operator saw the routine's label.
        ScriptedDialogs dialogs;
        dialogs.queueAnswer(vb::vbAbort);
        // With false the exchange folder is not made on disk, which is what makes the writing
        // fail.
        ExchangeFolder exchange(false);
        // Leaving ends CreaCmd with an ordinary return; an exception here would fail the test.
        // CreaTxt differs, as its own test shows.
        CreaCmd(exchange.state);
        // Has to stop the test when there is no box, because the next line reads the first one.
        ASSERT_EQ(dialogs.boxes().size(), 1);
        EXPECT_TRUE(dialogs.boxes()[0].prompt.contains("ValidaTCRegistraciones"));
        EXPECT_FALSE(QFileInfo::exists(exchange.path()));
    }
    {
        // Retry after the folder was made: all five files are written.
        ActingDialogs dialogs;
        dialogs.queueAnswer(vb::vbRetry);
        ExchangeFolder exchange(false);
        // The folder must exist by the time the Retry answer is acted on. If it came later, the
        // second attempt would fail too and bring up another box, which the count of one rules
        // out.
        dialogs.onBox = [&](const QString&) { QDir().mkpath(exchange.path()); };
        CreaCmd(exchange.state);
        EXPECT_EQ(dialogs.boxes().size(), 1);
        EXPECT_EQ(toSet(exchange.names()), kBatchFiles);
    }
}

TEST(ExchangeFiles, CreaTxtCreatesAndAppendsOneLineAtATime)
{
    ScriptedDialogs dialogs;
    ExchangeFolder exchange;
    // The name is given without its extension and the text without a line end; CreaTxt supplies
    // both. The é goes in as C3 A9 and comes out as E9.
    CreaTxt(exchange.state, "1001\tCaf\xc3\xa9\t1", "NEGOCIOS");
    CreaTxt(exchange.state, "1002\t\t2", "NEGOCIOS");
    EXPECT_EQ(readBytes(exchange.file("NEGOCIOS.txt")), QByteArray("1001\tCaf\xe9\t1\r\n1002\t\t2\r\n"));

    // The same file in other letters is appended to, not doubled.
    writeBytes(exchange.file("productos.txt"), "A\r\n");
    CreaTxt(exchange.state, "B", "PRODUCTOS");
    EXPECT_EQ(readBytes(exchange.file("productos.txt")), QByteArray("A\r\nB\r\n"));
    // A second file named PRODUCTOS.txt would show up here.
    EXPECT_EQ(toSet(exchange.names()), (QSet<QString>{"NEGOCIOS.txt", "productos.txt"}));
    EXPECT_TRUE(dialogs.boxes().isEmpty());

    // Without the folder the line cannot be written: the operator is told; ignoring loses the line, and any
    // answer that leaves ends the whole operation.
    QDir(exchange.path()).removeRecursively();
    dialogs.queueAnswer(vb::vbIgnore);
    CreaTxt(exchange.state, "C", "PRECIOS");
    EXPECT_EQ(dialogs.boxes().size(), 1);
    dialogs.queueAnswer(vb::vbAbort);
    // The boxes add up over the test, so the count of two below is the ignored one plus this one.
    EXPECT_THROW(CreaTxt(exchange.state, "D", "PRECIOS"), OperationStopped);
    EXPECT_EQ(dialogs.boxes().size(), 2);
}

TEST(ExchangeFiles, NamesMeetWithoutRegardToLetterCase)
{
    ExchangeFolder exchange(false);
    // The folder itself is made in mixed letters, so the directory part of the path has to be
    // matched without regard to case as well as the file name.
    QDir().mkpath(exchange.root() + "/Caravex");
    const QString folder = exchange.root() + "/Caravex/";
    writeBytes(folder + "PEDIDOS.txt", "x");
    writeBytes(folder + "PedidosItems.TXT", "y");

    // What comes back is the spelling found on disk, extension included: asking for
    // PEDIDOSITEMS.txt gives PedidosItems.TXT.
    const struct {
        const char* asked;
        QString found;
    } cases[] = {
        {"Pedidos.txt", folder + "PEDIDOS.txt"},
        {"PEDIDOS.txt", folder + "PEDIDOS.txt"},
        {"PEDIDOSITEMS.txt", folder + "PedidosItems.TXT"},
        {"NEGOCIOS.txt", folder + "NEGOCIOS.txt"}, // not there: kept as asked, so that it can be created
    };
    for (const auto& c : cases)
        EXPECT_EQ(exchangeFilePath(exchange.state, c.asked), c.found) << c.asked;
}

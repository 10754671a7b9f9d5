/*
 * Runs the customer send of the console form against a test database and an exchange folder, and
 * checks what it leaves behind: the tab-separated NEGOCIOS.txt, the daily log, the upload, the
 * message boxes, the status line and the progress bar. Most tests share kAccounts as input and
 * kNegocios as the expected file, so a change to one needs the matching change in the other.
 * Database rows, old files and queued answers have to be in place before the click, because the
 * whole send runs inside that call. Failure tests queue the operator's answer and then check how
 * far the run got.
 */
#include <QLabel>
#include <QPushButton>
#include <QProgressBar>

#include <gtest/gtest.h>

#include "SendFixture.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "platform/VbError.h"
#include "sync/SendCatalog.h"

namespace
{

// Six accounts with customer data: four customers (one whose code is exactly 11201, one with blanks before
// its code), a supplier and a parent account; 112010005 has no customer data and is not read at all.
// Balances: one of an amount, one kept under the code without blanks, one Null, none for 11201.
const QStringList kAccounts = {
    "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('112010001', 'ALMACEN DON PEPE  '), "
    "('11201', 'KIOSCO' || char(13) || char(10) || 'LA ESQUINA'), ('  112010003', ' DESPENSA SUR'), "
    "('211010001', 'PROVEEDOR S.A.'), ('1120', 'CREDITOS POR VENTAS'), ('112010004', 'BAR EL CLUB'), "
    "('112010005', 'SIN DATOS')",
    "INSERT INTO MA_CUENTASADIC (CODIGO, CALLE, NUMERO, TELEFONO, ZONA, NUMERO_DOCUMENTO, PROVINCIA, LOCALIDAD, "
    "CPOSTAL, IdVendedor) VALUES "
    "('112010001', 'AV. COLON ', '1234', ' 351-4211001', 'centro ', '20-14523698-3', '   3', 'CORDOBA', '5000', "
    "'   1'), "
    "('11201', 'SAN' || char(9) || 'MARTIN', '55', '', NULL, '23456789', NULL, NULL, NULL, NULL), "
    "('  112010003', 'BELGRANO', '55', '351-000', 'a   ', '30-71234567-9', '   1', 'CORDOBA', '5000', '   2'), "
    "('211010001', 'RUTA 9', '695', '351-999', NULL, '30-70222333-1', '   3', NULL, NULL, NULL), "
    "('1120', NULL, NULL, NULL, 'CENTRO', NULL, NULL, NULL, NULL, NULL), "
    "('112010004', 'X', '1', '', '   ', NULL, '', NULL, NULL, NULL)",
    "INSERT INTO MA_CUENTAS_SALDOS (CUENTA, SALDO) VALUES ('112010001', 7919.5), ('112010003', -150.25), "
    "('112010004', NULL), ('211010001', -341000)",
};

// One line of 15 columns per customer, in the order of the accounts above. The first column is the
// last four characters of the code, so 11201 gives 1201. Line breaks and tabs inside a value
// become blanks, since a raw one would split the line or shift its columns. The street is joined
// to the number as stored: "AV. COLON " keeps its blank, "BELGRANO" gets none. Column ten is the
// key of the untrimmed zone: "centro " gives 459 for CENTRO plus 32 for the blank, 491, although
// the zone itself is sent trimmed.
const QList<QByteArray> kNegocios = {
    "0001\tALMACEN DON PEPE [7919.5]\tAV. COLON 1234\tCENTRO\t351-4211001\t1\t0\t1\t1\t491\t1\t20145236983\t3\t0\t1",
    "1201\tKIOSCO  LA ESQUINA []\tSAN MARTIN55\t\t\t1\t0\t1\t1\t0\t1\t23456789\t\t0\t1",
    "0003\tDESPENSA SUR [-150.25]\tBELGRANO55\tA\t351-000\t1\t0\t1\t1\t161\t1\t30712345679\t1\t0\t1",
    "0004\tBAR EL CLUB []\tX1\t\t\t1\t0\t1\t1\t96\t1\t\t\t0\t1",
};

// The whole log of a run that ends well. The argument is the number of accounts read, which can
// exceed the lines in the file: kAccounts gives 6 here and 4 lines there.
QByteArray runLog(int accounts)
{
    return kSeparator + "\r\n09:30:00 | demo | Envia Clientes\r\n" + "\r\n09:30:00 | demo | Enviados " +
           QByteArray::number(accounts) + " Clientes\r\n" + "09:30:00 | demo | Envia Clientes Proceso Finalizado\r\n" +
           kSeparator;
}

// The full text of the box, compared whole; its first line also ends up in the status line when
// the run stops.
const QString kCannotDelete = "No se pudo eliminar el archivo C:\\CARAVEX\\NEGOCIOS.TXT\r\n"
                              "Eliminelo manualmente y luego presione el boton aceptar";

} // namespace

// ValosAscci works on its argument in place: it leaves the text in upper case and returns the sum
// of the Windows-1252 codes of that upper-case text. Blanks count 32 each, so "a   " gives 65 + 96
// = 161. A character outside the code page adds 63, the code of "?", but stays unchanged in the
// text.
TEST(SendCustomers, ZoneKeys)
{
    const struct {
        QString zona;
        int key;
        QString upper;
    } cases[] = {
        {"", 0, ""},
        {"abc", 65 + 66 + 67, "ABC"},
        {"a   ", 65 + 3 * 32, "A   "},
        {"A", 65, "A"},
        {"   ", 3 * 32, "   "},
        {QString::fromUtf8("ñu"), 0xD1 + 85, QString::fromUtf8("ÑU")},   // Windows-1252 codes
        {QString::fromUtf8("€"), 0x80, QString::fromUtf8("€")},          // 128 in Windows-1252
        {QString::fromUtf8("中1"), '?' + '1', QString::fromUtf8("中1")}, // not in the code page: "?"
        {QString(32767, u'z'), 32767 * 90, QString(32767, u'Z')},
    };
    for (const auto& c : cases) {
        QString dato = c.zona;
        EXPECT_EQ(ValosAscci(dato), c.key) << c.zona.left(10).toStdString();
        EXPECT_EQ(dato, c.upper) << c.zona.left(10).toStdString();
    }
    // The limit is on the length, not on the sum: 32768 letters "A" would add up to 2129920, less
    // than the 2949030 that 32767 letters "Z" return without an error.
    QString tooLong(32768, u'a');
    try {
        ValosAscci(tooLong);
        FAIL() << "no overflow";
    } catch (const VbError& error) {
        EXPECT_EQ(error.Number(), VbError::Overflow);
    }
}

TEST(SendCustomers, WritesOneLinePerCustomerWithBalanceAndZoneKey)
{
    SendFixture f(false, kAccounts);
    // The old file's name differs in case from the one the send writes, so this also checks that
    // the old file is found whatever its case and does not remain under its former spelling.
    writeBytes(f.exchange.file("negocios.TXT"), "old\r\n");

    f.console.CmdEnviaClientes_Click();

    EXPECT_EQ(f.file("NEGOCIOS.txt"), crlfLines(kNegocios));
    EXPECT_FALSE(f.exchange.names().contains("negocios.TXT"));
    EXPECT_EQ(f.log(), runLog(6)); // every account read, customers or not
    EXPECT_TRUE(f.uploaded("negocios"));
    EXPECT_EQ(f.console.LblProceso->text(), "Proceso Finalizado.");
    // The bar counts accounts read, so it ends at 6 although only four lines are written.
    EXPECT_EQ(f.console.PicBar->maximum(), 6);
    EXPECT_EQ(f.console.PicBar->value(), 6);
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());

    // A second run replaces the file.
    f.database.exec("DELETE FROM MA_CUENTASADIC WHERE CODIGO = '11201'");
    // Without its customer data 11201 is no longer read, so its line must vanish; a run that
    // appended would leave seven lines.
    f.console.CmdEnviaClientes_Click();
    EXPECT_EQ(f.file("NEGOCIOS.txt"), crlfLines({kNegocios[0], kNegocios[2], kNegocios[3]}));
}

// The send depends on the bulk read giving the same text as a single lookup, including for a Null
// balance, a missing row and a code stored with leading blanks. Both sides go through CStr, so
// what is compared is their text form.
TEST(SendCustomers, BalancesReadAtOnceMatchTheLookupOfEachAccount)
{
    for (const bool demo : {false, true}) {
        TestDatabase database(demo, demo ? QStringList() : kAccounts);
        BalanceLookup balances;
        balances.load();
        Recordset rs;
        ConexionDatos().AbrirRecordset(customerQuery(), rs);
        // Without this check an empty query would let the loop pass without comparing anything.
        ASSERT_GT(rs.RecordCount(), 0);
        for (; !rs.EOF(); rs.MoveNext()) {
            const QString codigo = rs.Fields("CODIGO").toString();
            const QVariant alone =
                ConexionDatos().BuscarValor("VE_SALDOSCTA", codigo, "SALDO", "CUENTA", 8, QString(), true, false);
            EXPECT_EQ(vb::CStr(balances.balance(codigo)), vb::CStr(alone)) << codigo.toStdString();
        }
    }
}

TEST(SendCustomers, AFailingBalanceLookupIsTheOperatorsToSkip)
{
    QStringList sql = kAccounts;
    sql << "DROP VIEW VE_SALDOSCTA";
    SendFixture f(false, sql);
    // Only one answer is queued for four failing lookups, because the later ones must not ask
    // again.
    f.dialogs.queueAnswer(vb::vbIgnore);

    f.console.CmdEnviaClientes_Click();

    // Each customer's lookup fails on its own; skipping it sends the name and balance empty, and the fields after
    // it keep their columns. Once ignored, the same database error is logged and not asked about again in the send.
    ASSERT_EQ(f.dialogs.boxes().size(), 1);
    EXPECT_TRUE(f.dialogs.boxes()[0].prompt.contains("VE_SALDOSCTA")) << f.dialogs.boxes()[0].prompt.toStdString();
    QList<QByteArray> withoutName;
    for (const QByteArray& line : kNegocios) {
        QList<QByteArray> fields = line.split('\t');
        // Name and balance share column 1, so both go. The empty field stays in the join, which
        // keeps the address in column 2.
        fields[1].clear();
        withoutName << fields.join('\t');
    }
    EXPECT_EQ(f.file("NEGOCIOS.txt"), crlfLines(withoutName));
    // Error entries have an empty user between the bars. Four of them, for six accounts read,
    // means that the supplier and the parent account are not looked up.
    EXPECT_EQ(f.log().count("09:30:00 |  | "), 4);
    EXPECT_TRUE(f.log().endsWith("Envia Clientes Proceso Finalizado\r\n" + kSeparator));
    EXPECT_TRUE(f.uploaded("negocios"));
}

// The supplier is read and counted, hence runLog(1), but gives no line. The old file must still
// go, or rows of an earlier send would stay in the folder for the upload.
TEST(SendCustomers, WithoutCustomersThereIsNoFileButTheUploadRuns)
{
    SendFixture f(false, {"INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('211010001', 'PROVEEDOR')",
                          "INSERT INTO MA_CUENTASADIC (CODIGO, CALLE) VALUES ('211010001', 'RUTA 9')"});
    writeBytes(f.exchange.file("NEGOCIOS.txt"), "old\r\n");

    f.console.CmdEnviaClientes_Click();

    EXPECT_FALSE(f.exchange.names().contains("NEGOCIOS.txt"));
    EXPECT_EQ(f.log(), runLog(1));
    EXPECT_TRUE(f.uploaded("negocios"));
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
}

TEST(SendCustomers, AnOldFileThatSurvivesStopsTheRunAfterTheOperatorsChance)
{
    SendFixture f(false, kAccounts);
    // The daily log is put in place before the lock is taken, since the run has to write to it
    // while the lock holds.
    writeBytes(f.exchange.file("08112024.txt"), "");
    writeBytes(f.exchange.file("NEGOCIOS.txt"), "old\r\n");
    Undeletable locked(f.exchange.file("NEGOCIOS.txt"));
    if (!locked.ok()) GTEST_SKIP() << "no way to make a file undeletable here";
    // Leftovers of a finished send: without them the checks on the status line and on a bar at 0
    // could not tell a reset from an untouched form.
    f.console.LblProceso->setText("Proceso Finalizado."); // as the last send left it
    f.console.PicBar->setValue(f.console.PicBar->maximum());
    f.dialogs.queueAnswer(vb::vbIgnore); // the failed deletion: go on to the checks

    f.console.CmdEnviaClientes_Click();
    locked.release();

    ASSERT_EQ(f.dialogs.boxes().size(), 3);
    EXPECT_TRUE(f.dialogs.boxes()[0].prompt.startsWith("Error 75: Path/File access error"));
    EXPECT_EQ(f.dialogs.boxes()[1].prompt, kCannotDelete);
    EXPECT_EQ(f.dialogs.boxes()[1].buttons, vb::vbOKOnly + vb::vbInformation);
    EXPECT_EQ(f.dialogs.boxes()[1].title, "Aviso al Operador");
    EXPECT_EQ(f.dialogs.boxes()[2].prompt, "No se ah eliminado. Se terminara el proceso");
    EXPECT_EQ(f.dialogs.boxes()[2].buttons, vb::vbOKOnly + vb::vbCritical);
    EXPECT_EQ(f.dialogs.boxes()[2].title, "Aviso al Operador");
    EXPECT_EQ(f.file("NEGOCIOS.txt"), "old\r\n");
    const QList<QByteArray> log = f.log().split('\n');
    ASSERT_EQ(log.size(), 5) << f.log().toStdString(); // the opening entries and the error only
    EXPECT_TRUE(log[3].startsWith("09:30:00 |  | Path/File access error")) << log[3].toStdString();
    // The status line names the failure.
    EXPECT_EQ(f.console.LblProceso->text(),
              "No se enviaron los clientes.\r\nNo se pudo eliminar el archivo C:\\CARAVEX\\NEGOCIOS.TXT");
    EXPECT_EQ(f.console.PicBar->value(), 0);
    EXPECT_FALSE(f.uploaded("negocios"));
}

TEST(SendCustomers, AnOldFileTheOperatorDeletesByHandLetsTheRunGoOn)
{
    SendFixture f(false, kAccounts);
    writeBytes(f.exchange.file("08112024.txt"), "");
    writeBytes(f.exchange.file("NEGOCIOS.txt"), "old\r\n");
    Undeletable locked(f.exchange.file("NEGOCIOS.txt"));
    if (!locked.ok()) GTEST_SKIP() << "no way to make a file undeletable here";
    ActingDialogs operatorBoxes;
    operatorBoxes.queueAnswer(vb::vbIgnore);
    // Called while a box is up, so the file disappears between the failed deletion and the check
    // that follows the box. The lock has to be released first, or the removal would fail as the
    // run's own did. Other prompts are left alone.
    operatorBoxes.onBox = [&](const QString& prompt) {
        if (prompt != kCannotDelete) return;
        locked.release();
        QFile::remove(f.exchange.file("NEGOCIOS.txt"));
    };

    f.console.CmdEnviaClientes_Click();

    // Two boxes instead of the three of the previous test: the final one, which announces the end
    // of the process, must not appear.
    ASSERT_EQ(operatorBoxes.prompts().size(), 2);
    EXPECT_EQ(operatorBoxes.prompts()[1], kCannotDelete);
    EXPECT_EQ(f.file("NEGOCIOS.txt"), crlfLines(kNegocios));
    EXPECT_TRUE(f.log().endsWith("Envia Clientes Proceso Finalizado\r\n" + kSeparator));
    EXPECT_TRUE(f.uploaded("negocios"));
}

TEST(SendCustomers, AFileThatCannotBeWrittenIsTheOperatorsToIgnoreOrToStopTheSend)
{
    const struct {
        int answer;
        bool goesOn;
    } cases[] = {{vb::vbIgnore, true}, {vb::vbAbort, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        SendFixture f(false, kAccounts);
        // The exchange file is a device that refuses every byte.
        if (!QFile::link("/dev/full", f.exchange.file("NEGOCIOS.txt"))) GTEST_SKIP() << "no /dev/full here";
        f.dialogs.queueAnswer(c.answer);

        // Goes through the button itself, which does nothing when disabled, so the enabled state
        // checked at the end matters for the next send.
        f.console.CmdEnviaClientes->click();

        // One box, whatever the number of lines; giving the lines up lets the run go on to its end, and any other
        // answer ends it there: a line in the log and the status line say so, the commands are back. A file that
        // was not written whole is never uploaded.
        ASSERT_EQ(f.dialogs.boxes().size(), c.goesOn ? 2 : 1);
        const QString prompt = f.dialogs.boxes()[0].prompt;
        EXPECT_TRUE(prompt.contains("could not write")) << prompt.toStdString();
        EXPECT_TRUE(prompt.contains("Rutina: ValidaTCRegistraciones")) << prompt.toStdString();
        EXPECT_FALSE(f.uploaded("negocios"));
        if (c.goesOn) {
            // The end is the failed send, with how many lines were not written, and so is the log.
            const QString lost = "No se escribieron 4 lineas en el archivo C:\\CARAVEX\\NEGOCIOS.txt";
            EXPECT_EQ(f.dialogs.boxes()[1].prompt, "No se enviaron los clientes.\r\n" + lost);
            EXPECT_EQ(f.dialogs.boxes()[1].buttons, vb::vbOKOnly + vb::vbCritical);
            EXPECT_EQ(f.console.LblProceso->text(), f.dialogs.boxes()[1].prompt);
            // None of the customers went up: the log does not say they were sent.
            QByteArray log = runLog(0);
            log.replace("09:30:00 | demo | Envia Clientes Proceso Finalizado",
                        "09:30:00 |  | " + lost.toLatin1() + "\r\n09:30:00 |  | No se enviaron los clientes.\r\n" +
                            "09:30:00 | demo | Envia Clientes Proceso Fallido");
            EXPECT_EQ(f.log(), log);
        } else {
            // After a stop the closing entry follows the opening one directly, with no count of
            // customers sent between them.
            EXPECT_TRUE(f.log().endsWith("09:30:00 | demo | Envia Clientes\r\n09:30:00 | demo | Envia Clientes Proceso "
                                         "Detenido por el Operador\r\n" +
                                         kSeparator))
                << f.log().toStdString();
            EXPECT_EQ(f.console.LblProceso->text(),
                      "No se enviaron los clientes.\r\nProceso detenido por el operador.");
        }
        EXPECT_TRUE(f.console.CmdEnviaClientes->isEnabled());
        EXPECT_TRUE(f.console.CmdRecibePedido->isEnabled());
    }
}

// The full path with the demo data, up to the platform's own table, which must hold the same bytes
// as the file. A balance of zero is sent as [0], while an account without a balance row gets [].
TEST(SendCustomers, TheDemoCustomersReachThePlatform)
{
    SendFixture f(true);
    f.useRealClient();

    f.console.CmdEnviaClientes_Click();

    const QByteArray negocios = f.file("NEGOCIOS.txt");
    EXPECT_TRUE(
        negocios.startsWith("0001\tALMACEN DON PEPE [0]\tAV. COLON1234\tCENTRO\t351-4211001\t1\t0\t1\t1\t459\t1\t"
                            "20145236983\t3\t0\t1\r\n"
                            "0002\tSUPERMERCADO EL TREBOL S.R.L. [7919.5]\tBV. SAN JUAN455\tCENTRO\t"
                            "351-4211002\t1\t0\t1\t1\t459\t1\t30712345679\t3\t0\t1\r\n"))
        << negocios.left(300).toStdString();
    // The leading line break ties 0005 to the start of a line, so the same digits inside another
    // field cannot match.
    EXPECT_TRUE(negocios.contains("\r\n0005\tDESPENSA SAN MARTIN []\t")); // no balance row
    // Lines in the file match only the codes that begin with 11201, whereas the log's count below
    // takes in all rows of customer data.
    EXPECT_EQ(negocios.count("\r\n"),
              f.database.scalar("SELECT COUNT(*) FROM MA_CUENTASADIC WHERE CODIGO LIKE '11201%'").toInt());
    EXPECT_EQ(f.platformTable("NEGOCIOS"), negocios);
    EXPECT_EQ(f.log(), runLog(f.database.scalar("SELECT COUNT(*) FROM MA_CUENTASADIC").toInt()));
    EXPECT_EQ(f.console.LblProceso->text(), "Proceso Finalizado.");
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
}

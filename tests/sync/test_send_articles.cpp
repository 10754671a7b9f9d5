/*
 * Runs the console's article send from its button handler and compares everything it leaves
 * behind: the tab-separated article and price files, the log, the upload, the message boxes and
 * the status line. Each test builds a fixture with its own SQL, queues the operator's answers
 * where boxes are expected, clicks, and then reads the exchange folder. The expected bytes come
 * from the shared constants and runLog(), so a change in the file format or the log text shows up
 * in many tests at once. A send goes through deleting the old files, writing articles, writing
 * prices and uploading, and the failure tests stop it at different points on that path.
 */
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include "SendFixture.h"

namespace
{

// Five articles: 1001 complete, 1002 with Nulls and stock in both depots, 1003 with blanks and no stock
// row at all, 1004 only in depot 2, 1005 whose description holds a TAB and a line break. Prices of list
// 0001 (sale), plus rows of other lists that must not be sent.
const QStringList kArticles = {
    "INSERT INTO TA_DEPOSITO (IDDEPOSITO, DESCRIPCION) VALUES ('   1', 'CENTRAL'), ('   2', 'NORTE')",
    "INSERT INTO TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('   1', 'ALMACEN '), ('   2', 'BEBIDAS')",
    "INSERT INTO TA_MARCAS (IDMARCA, DESCRIPCION) VALUES ('   1', ' DON ANSELMO'), ('   2', 'LA PAMPEANA')",
    "INSERT INTO TA_LISTAS (IDLISTA, TIPOLISTA, DESCRIPCION) VALUES ('0001', 'V', 'BASE'), ('0001', 'C', 'COMPRA'), "
    "('0002', 'V', 'MAYORISTA')",
    "INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDMARCA, IDTIPO) VALUES "
    "('                     1001', 'YERBA MATE 1KG  ', '   1', '   1', '   1'), "
    "('                     1002', 'AZUCAR', NULL, NULL, NULL), "
    "('                     1003', NULL, '    ', '   2', '   2'), "
    "('                     1004', 'AGUA 2L', '   2', '   2', '   1'), "
    "('                     1005', 'CAFE' || char(9) || 'MOLIDO' || char(13) || char(10) || 'FINO', '   1', '   1', "
    "'   1')",
    "INSERT INTO STK_EXISTENCIAS (IDARTICULO, IDDEPOSITO, STOCK) VALUES ('                     1001', '   1', 12), "
    "('                     1002', '   1', 18.5), ('                     1002', '   2', 7), "
    "('                     1004', '   2', 40), ('                     1005', '   1', 0)",
    "INSERT INTO MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO4) VALUES "
    "('0001', 'V', '                     1001', 3990), ('0001', 'V', '                     1002', 1372.5), "
    "('0001', 'V', '                     1003', NULL), ('0001', 'V', '                     1005', 0.1), "
    "('0001', 'C', '                     1001', 2000), ('0002', 'V', '                     1001', 3800)",
};

// What depot 1 must yield from kArticles. Names lose their outer blanks, a NULL or blank family
// becomes 0 with an empty name, and a NULL type stays empty. A missing stock row gives an empty
// field (1003), while a stock of zero is sent as 0 (1005). The TAB, the CR and the LF inside a
// description each become one blank, which is why 1005 has two blanks before FINO. Article 1004 is
// absent because its only stock row belongs to depot 2.
const QList<QByteArray> kProductosDepot1 = {
    "1001\tYERBA MATE 1KG\t1\t1\tALMACEN\t1\tVarios\t1\tDON ANSELMO\t12\t1",
    "1002\tAZUCAR\t1\t0\t\t1\tVarios\t\t\t18.5\t1",
    "1003\t\t1\t0\t\t1\tVarios\t2\tLA PAMPEANA\t\t1",
    "1005\tCAFE MOLIDO  FINO\t1\t1\tALMACEN\t1\tVarios\t1\tDON ANSELMO\t0\t1",
};

// Only the sale rows of list 0001 appear: the purchase price 2000 and the list 0002 price 3800 of
// article 1001 must not. A NULL price leaves its field empty, and 0.1 must come out without binary
// rounding digits. Article 1004 has no price row and so no line.
const QByteArray kPrecios = crlfLines({
    "1001\t0001\t3990\t0",
    "1002\t0001\t1372.5\t0",
    "1003\t0001\t\t0",
    "1005\t0001\t0.1\t0",
});

// The value goes into the SQL literal as it is, so a caller must double an apostrophe: O''1 is
// stored as O'1.
QStringList withDepot(const QString& valor)
{
    QStringList sql = kArticles;
    sql << QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('DEPOSITODEFAULT', '%1')").arg(valor);
    return sql;
}

// The whole log of one successful run, with a separator at both ends. Logs of successive runs are
// simply joined, as the file is appended to. The count is that of the article lines, not of the
// prices.
QByteArray runLog(int articles)
{
    return kSeparator + "\r\n09:30:00 | demo | Envia Articulos\r\n" + "\r\n09:30:00 | demo | Enviados " +
           QByteArray::number(articles) + " Articulos\r\n" + "\r\n09:30:00 | demo | Actualizando Precios\r\n" +
           "09:30:00 | demo | Envia Articulos Proceso Finalizado\r\n" + kSeparator;
}

// Records the status line each time it is painted.
class PaintedCaptions : public QObject
{
public:
    explicit PaintedCaptions(QLabel* label) : m_label(label) { label->installEventFilter(this); }
    QStringList captions;

protected:
    // Returning false lets the label go on to paint itself; the filter only looks on. The text is
    // read just before that paint, so captions that were set but replaced before any paint are not
    // recorded.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint) captions << m_label->text();
        return false;
    }

private:
    QLabel* m_label;
};

} // namespace

TEST(SendArticles, WritesBothFilesRowByRowAndReplacesThemOnTheNextRun)
{
    SendFixture f(false, withDepot("1"));
    // An earlier run's files, in the letter case the batch file uses: nothing of them may remain.
    writeBytes(f.exchange.file("productos.txt"), "old\r\n");
    writeBytes(f.exchange.file("PRECIOS.txt"), "old\r\n");

    f.console.CmdEnviaArt_Click();

    // The list is compared whole, so a leftover productos.txt beside the new PRODUCTOS.txt would
    // fail here on a file system that tells letter case apart.
    EXPECT_EQ(f.exchange.names(), (QStringList{"08112024.txt", "PRECIOS.txt", "PRODUCTOS.txt", "enviaNegocios.cmd",
                                               "enviaProductos.cmd", "subido-productos"}));
    EXPECT_EQ(f.file("PRODUCTOS.txt"), crlfLines(kProductosDepot1));
    EXPECT_EQ(f.file("PRECIOS.txt"), kPrecios);
    EXPECT_EQ(f.log(), runLog(4));
    EXPECT_EQ(f.console.LblProceso->text(), "Proceso Finalizado.");
    EXPECT_EQ(f.console.PicBar->maximum(), 4); // the last price row is drawn
    EXPECT_EQ(f.console.PicBar->value(), 4);
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());

    // The second run writes its own rows only.
    f.database.exec("DELETE FROM STK_EXISTENCIAS WHERE IDARTICULO = '1001'; "
                    "DELETE FROM MA_PRECIOS WHERE IDARTICULO = '1001'");
    f.console.CmdEnviaArt_Click();
    // Without its stock row article 1001 is still sent, now with an empty stock field, because an
    // article with no stock row passes for whatever depot is set.
    EXPECT_EQ(f.file("PRODUCTOS.txt"), crlfLines({"1001\tYERBA MATE 1KG\t1\t1\tALMACEN\t1\tVarios\t1\tDON ANSELMO\t\t1",
                                                  kProductosDepot1[1], kProductosDepot1[2], kProductosDepot1[3]}));
    // Article 1001 has lost its only price in the list, so the expected file is the old one from
    // the 1002 line on.
    EXPECT_EQ(f.file("PRECIOS.txt"), kPrecios.mid(kPrecios.indexOf("1002")));
    EXPECT_EQ(f.log(), runLog(4) + runLog(4));
}

TEST(SendArticles, TheDefaultDepotChoosesTheStockRows)
{
    // A stock row is chosen when its depot equals the configured one with outer blanks removed, or
    // when the article has no stock row at all. For " 2 " that keeps 1002 with 7 instead of 18.5,
    // 1003 and 1004, and drops 1001 and 1005, which have stock rows in depot 1 only.
    const struct {
        const char* name;
        QStringList sql;
        QList<QByteArray> lines;
    } cases[] = {
        {"depot 1", withDepot("1"), kProductosDepot1},
        {"depot 2, blanks around",
         withDepot(" 2 "),
         {"1002\tAZUCAR\t1\t0\t\t1\tVarios\t\t\t7\t1", "1003\t\t1\t0\t\t1\tVarios\t2\tLA PAMPEANA\t\t1",
          "1004\tAGUA 2L\t1\t2\tBEBIDAS\t1\tVarios\t1\tLA PAMPEANA\t40\t1"}},
        // No DEPOSITODEFAULT row: only the articles without any stock row.
        {"no depot configured", kArticles, {"1003\t\t1\t0\t\t1\tVarios\t2\tLA PAMPEANA\t\t1"}},
        // A configured code is a value of the query, whatever it holds: no stock row has it.
        {"a depot whose code holds an apostrophe",
         withDepot("O''1"),
         {"1003\t\t1\t0\t\t1\tVarios\t2\tLA PAMPEANA\t\t1"}},
    };
    for (const auto& c : cases) {
        SendFixture f(false, c.sql);
        f.console.CmdEnviaArt_Click();
        EXPECT_EQ(f.file("PRODUCTOS.txt"), crlfLines(c.lines)) << c.name;
        // The depot plays no part in the prices: article 1001 keeps its price line even where its
        // article line is left out.
        EXPECT_EQ(f.file("PRECIOS.txt"), kPrecios) << c.name;
        EXPECT_EQ(f.log(), runLog(int(c.lines.size()))) << c.name;
        EXPECT_TRUE(f.dialogs.boxes().isEmpty()) << c.name;
    }
}

TEST(SendArticles, AnEmptyCatalogueLeavesNoFilesAndStillUploads)
{
    SendFixture f(false);
    // Both old files must go even though there is no row to replace them with, and the odd letter
    // case of the second must not save it. Otherwise the upload that follows would find the data
    // of an earlier run.
    writeBytes(f.exchange.file("PRODUCTOS.txt"), "old\r\n");
    writeBytes(f.exchange.file("precios.TXT"), "old\r\n");

    f.console.CmdEnviaArt_Click();

    EXPECT_FALSE(f.exchange.names().contains("PRODUCTOS.txt"));
    EXPECT_FALSE(f.exchange.names().contains("precios.TXT"));
    EXPECT_EQ(f.log(), runLog(0));
    EXPECT_TRUE(f.uploaded("productos"));
    EXPECT_EQ(f.console.PicBar->value(), 0); // no progress, and no busy indicator either
    // A QProgressBar whose minimum and maximum are both 0 shows a moving busy indicator, so an
    // empty catalogue must not set its row count of 0 as the maximum.
    EXPECT_GT(f.console.PicBar->maximum(), f.console.PicBar->minimum());
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
}

TEST(SendArticles, AFailingFieldIsLoggedAndTheOperatorSkipsItOrLeaves)
{
    // A catalogue view without the brand name: field 9 of every line fails.
    QStringList sql = withDepot("1");
    // The view is replaced after withDepot() has filled the tables, so only the reading of
    // descmarca fails; the rows and their order of columns are otherwise usable.
    sql << "DROP VIEW STK_MA_ARTICULOS"
        << "CREATE VIEW STK_MA_ARTICULOS AS SELECT V.IDARTICULO, V.DESCRIPCION, V.IdFamilia, V.descfamilia, V.IdTipo, "
           "S.IDDEPOSITO AS Deposito, S.STOCK AS Stock FROM V_MA_ARTICULOS V LEFT JOIN STK_EXISTENCIAS S ON "
           "S.IDARTICULO = V.IDARTICULO";
    SendFixture f(false, sql);
    f.dialogs.queueAnswer(vb::vbIgnore); // first line: without the field
    f.dialogs.queueAnswer(vb::vbRetry);  // second line: the field fails again
    f.dialogs.queueAnswer(vb::vbAbort);  // and the operator leaves

    f.console.CmdEnviaArt_Click();

    ASSERT_EQ(f.dialogs.boxes().size(), 3);
    for (const ScriptedDialogs::Box& box : f.dialogs.boxes()) {
        EXPECT_TRUE(box.prompt.contains("descmarca")) << box.prompt.toStdString();
        EXPECT_TRUE(box.prompt.contains("Rutina: ValidaTCRegistraciones")) << box.prompt.toStdString();
    }
    // The field let go is sent empty; the stock stays in its own column.
    EXPECT_EQ(f.file("PRODUCTOS.txt"), crlfLines({"1001\tYERBA MATE 1KG\t1\t1\tALMACEN\t1\tVarios\t1\t\t12\t1"}));
    // Splitting at the line feed leaves a CR at the end of each entry. The nine parts are the
    // separator, a blank line, the start entry, three errors, the stop, the separator and an empty
    // tail after the last line feed.
    const QList<QByteArray> log = f.log().split('\n');
    // Three error entries, then the stop instead of the closing entries.
    ASSERT_EQ(log.size(), 9) << f.log().toStdString();
    EXPECT_TRUE(log[3].startsWith("09:30:00 |  | Item cannot be found")) << log[3].toStdString();
    EXPECT_TRUE(log[3].contains("descmarca"));
    EXPECT_EQ(log[4], log[3]);
    EXPECT_EQ(log[5], log[3]);
    EXPECT_EQ(log[6], "09:30:00 | demo | Envia Articulos Proceso Detenido por el Operador\r");
    EXPECT_EQ(log[7] + "\n", kSeparator);
    // The operator left while the articles were being written, so neither the price stage nor the
    // upload may have begun.
    EXPECT_FALSE(f.exchange.names().contains("PRECIOS.txt"));
    EXPECT_FALSE(f.uploaded("productos"));
    EXPECT_EQ(f.console.LblProceso->text(),
              "No se enviaron los articulos y precios.\r\nProceso detenido por el operador.");
}

TEST(SendArticles, AFieldLetGoIsSentEmptyAndEveryOtherFieldKeepsItsColumn)
{
    // The catalogue view without one of its columns in turn: that field fails on every line, the operator lets
    // it go, and the devices (which read the fields by position) get every other field where it belongs.
    const struct {
        const char* column;
        // Zero-based position in the line after splitting at TAB. For example, descmarca is 8,
        // which the test above counts as field 9.
        qsizetype field;
    } cases[] = {{"descfamilia", 4}, {"IdTipo", 7}, {"descmarca", 8}};
    const QString all = "V.IDARTICULO, V.DESCRIPCION, V.IdFamilia, V.descfamilia, V.IdTipo, V.descmarca";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        QString columns = all;
        // The comma goes together with the column name, so the remaining SELECT list stays valid.
        // This works because none of the columns removed is the first in the list.
        columns.replace(QStringLiteral(", V.") + c.column, QString());
        QStringList sql = withDepot("1");
        sql << "DROP VIEW STK_MA_ARTICULOS"
            << "CREATE VIEW STK_MA_ARTICULOS AS SELECT " + columns +
                   ", S.IDDEPOSITO AS Deposito, S.STOCK AS Stock FROM V_MA_ARTICULOS V LEFT JOIN STK_EXISTENCIAS S "
                   "ON S.IDARTICULO = V.IDARTICULO";
        SendFixture f(false, sql);
        // Enough for two boxes on each of the four lines; the test does not check how many are
        // used.
        for (int i = 0; i < 8; ++i)
            f.dialogs.queueAnswer(vb::vbIgnore);

        f.console.CmdEnviaArt_Click();

        ASSERT_FALSE(f.dialogs.boxes().isEmpty());
        QList<QByteArray> expected;
        for (const QByteArray& line : kProductosDepot1) {
            QList<QByteArray> fields = line.split('\t');
            // Clearing the element keeps its place in the list, so join() still writes both TABs
            // around it. A sender that dropped the field would shift the later ones one place left
            // and fail the comparison.
            fields[c.field].clear();
            expected << fields.join('\t');
        }
        EXPECT_EQ(f.file("PRODUCTOS.txt"), crlfLines(expected));
        EXPECT_EQ(f.file("PRECIOS.txt"), kPrecios);
    }
}

TEST(SendArticles, ABoxAboutARowIsShownUnderThatRowsCaption)
{
    QStringList sql = withDepot("1");
    sql << "DROP VIEW STK_MA_ARTICULOS"
        << "CREATE VIEW STK_MA_ARTICULOS AS SELECT V.IDARTICULO, V.DESCRIPCION, V.IdFamilia, V.descfamilia, V.IdTipo, "
           "S.IDDEPOSITO AS Deposito, S.STOCK AS Stock FROM V_MA_ARTICULOS V LEFT JOIN STK_EXISTENCIAS S ON "
           "S.IDARTICULO = V.IDARTICULO";
    SendFixture f(false, sql);
    // The boxes the operator sees, each with the caption the window shows at that moment.
    struct CaptionAtBox : ScriptedDialogs {
        QLabel* label = nullptr;
        QStringList captions;
        int msgBox(const QString& prompt, int buttons, const QString& title) override
        {
            // The caption must be read before the call goes on to the scripted answer, since the
            // send continues as soon as that returns.
            captions << label->text();
            return ScriptedDialogs::msgBox(prompt, buttons, title);
        }
    } boxes;
    boxes.label = f.console.LblProceso;
    // Ignoring twice moves the send on one row each time, so the three boxes belong to rows 1, 2
    // and 3. The answers are queued on this object, which takes the place of the fixture's own
    // dialogs for the click.
    boxes.queueAnswer(vb::vbIgnore);
    boxes.queueAnswer(vb::vbIgnore);
    boxes.queueAnswer(vb::vbAbort);

    f.console.CmdEnviaArt_Click();

    ASSERT_EQ(boxes.captions.size(), 3);
    // The slash after the number ends the match, so row 1 cannot be mistaken for row 10. The
    // caption has to be current at each box even though progress is normally drawn for only some
    // of the rows.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(boxes.captions[i].contains(QStringLiteral("\r\nCreados %1/").arg(i + 1)))
            << boxes.captions[i].toStdString();
}

TEST(SendArticles, AnUploadThatFailsIsLoggedAndEndsOnTheFailure)
{
    SendFixture f(false, withDepot("1"));
    // The client ends with an error.
    writeBytes(f.exchange.file("enviaProductos.cmd"), "@echo off\r\nsh -c 'exit 4'\r\nexit\r\n");

    f.console.CmdEnviaArt_Click();

    const QByteArray failure = "Error al Ejecutar el : enviaProductos.cmd (codigo de salida 4)";
    ASSERT_EQ(f.dialogs.boxes().size(), 1);
    EXPECT_EQ(f.dialogs.boxes()[0].prompt, "No se enviaron los articulos y precios.\r\n" + failure);
    EXPECT_EQ(f.dialogs.boxes()[0].buttons, vb::vbOKOnly + vb::vbCritical);
    EXPECT_EQ(f.dialogs.boxes()[0].title, "Aviso al Operador");
    EXPECT_EQ(f.console.LblProceso->text(), f.dialogs.boxes()[0].prompt);
    // Both files are complete before the upload starts, so the log matches a good run up to the
    // closing entry. There the failure line comes first, with an empty user column, and then the
    // failed end.
    QByteArray log = runLog(4);
    log.replace("09:30:00 | demo | Envia Articulos Proceso Finalizado",
                "09:30:00 |  | " + failure + "\r\n09:30:00 | demo | Envia Articulos Proceso Fallido");
    EXPECT_EQ(f.log(), log);
}

TEST(SendArticles, TheEndNamesWhatReachedThePlatformFileByFile)
{
    // The platform refuses some of its tables: a folder with a file in it stands where the table goes.
    const QStringList tables = {"PRODUCTOS", "PRECIOS"};
    // None, one, the other, or both tables refused: together these reach the three possible ends
    // of success, partial send and nothing sent.
    const QList<QStringList> refusals = {{}, {"PRODUCTOS"}, {"PRECIOS"}, {"PRODUCTOS", "PRECIOS"}};
    for (const QStringList& refused : refusals) {
        SCOPED_TRACE(refused.join(' ').toStdString());
        SendFixture f(false, withDepot("1"));
        f.useRealClient();
        for (const QString& table : refused)
            QDir().mkpath(f.exchange.file("plataforma/" + table + ".txt/ocupado"));

        f.console.CmdEnviaArt_Click();

        // The platform holds what the end says went up.
        QStringList lines;
        for (const QString& table : tables) {
            // Success is judged by content: the platform's table must equal the file that was
            // sent. The lines expected in the message are built from this result, so the message
            // is held to what really arrived.
            const bool stored = f.platformTable(table) == f.file(table + ".txt");
            EXPECT_EQ(stored, !refused.contains(table)) << table.toStdString();
            lines << (stored ? "Enviado: C:\\CARAVEX\\" : "No enviado: C:\\CARAVEX\\") + table + ".txt";
        }
        if (refused.isEmpty()) {
            EXPECT_TRUE(f.dialogs.boxes().isEmpty());
            EXPECT_EQ(f.console.LblProceso->text(), "Proceso Finalizado.");
            EXPECT_TRUE(f.log().endsWith("Envia Articulos Proceso Finalizado\r\n" + kSeparator));
            continue;
        }
        const QString failure = "Error al Ejecutar el : enviaProductos.cmd (codigo de salida 1)";
        // When everything is refused the message gives only the failure. When one table is refused
        // it lists both files in sending order, for instance PRODUCTOS as not sent and then
        // PRECIOS as sent, followed by the same failure text.
        const QString end = refused.size() == tables.size() ? "No se enviaron los articulos y precios.\r\n" + failure
                                                            : "Los articulos y precios se enviaron solo en parte.\r\n" +
                                                                  lines.join("\r\n") + "\r\n" + failure;
        ASSERT_EQ(f.dialogs.boxes().size(), 1);
        EXPECT_EQ(f.dialogs.boxes()[0].prompt.toStdString(), end.toStdString());
        EXPECT_EQ(f.dialogs.boxes()[0].buttons, vb::vbOKOnly + vb::vbCritical);
        EXPECT_EQ(f.console.LblProceso->text(), end);
        // The log says the same, and never that the send finished.
        const QByteArray log = f.log();
        EXPECT_TRUE(log.contains("09:30:00 |  | " + failure.toLatin1() + "\r\n"));
        // The entries per file are looked for only after a partial send, the one case whose
        // message lists the files.
        if (refused.size() < tables.size()) {
            for (const QString& line : lines)
                EXPECT_TRUE(log.contains("09:30:00 |  | " + line.toLatin1() + "\r\n")) << line.toStdString();
        }
        EXPECT_TRUE(log.endsWith("09:30:00 | demo | Envia Articulos Proceso Fallido\r\n" + kSeparator))
            << log.toStdString();
        EXPECT_FALSE(log.contains("Proceso Finalizado"));
    }
}

TEST(SendArticles, AnOldFileThatCannotBeDeletedGoesToTheOperator)
{
    SendFixture f(false, withDepot("1"));
    // This file and the old PRODUCTOS.txt have to exist before the lock is taken, so neither needs
    // creating while it is held.
    writeBytes(f.exchange.file("08112024.txt"), "");
    writeBytes(f.exchange.file("PRODUCTOS.txt"), "old\r\n");
    Undeletable locked(f.exchange.file("PRODUCTOS.txt"));
    if (!locked.ok()) GTEST_SKIP() << "no way to make a file undeletable here";

    f.console.CmdEnviaArt_Click(); // the operator leaves
    // The lock is given up before the checks, because a failing ASSERT leaves the test at once.
    locked.release();

    ASSERT_EQ(f.dialogs.boxes().size(), 1);
    EXPECT_TRUE(f.dialogs.boxes()[0].prompt.startsWith("Error 75: Path/File access error"))
        << f.dialogs.boxes()[0].prompt.toStdString();
    // The run stops at the deletion, before any article is written: the old content is untouched,
    // no count is logged and nothing is uploaded.
    EXPECT_EQ(f.file("PRODUCTOS.txt"), "old\r\n");
    const QByteArray log = f.log();
    EXPECT_TRUE(log.startsWith(kSeparator + "\r\n09:30:00 | demo | Envia Articulos\r\n09:30:00 |  | Path/File access "
                                            "error"))
        << log.toStdString();
    EXPECT_FALSE(log.contains("Enviados"));
    EXPECT_FALSE(f.uploaded("productos"));
}

TEST(SendArticles, TheDemoCatalogueReachesThePlatform)
{
    SendFixture f(true);
    f.useRealClient();

    f.console.CmdEnviaArt_Click();

    const QByteArray productos = f.file("PRODUCTOS.txt");
    const QByteArray precios = f.file("PRECIOS.txt");
    EXPECT_TRUE(
        productos.startsWith("1001\tYERBA MATE DON ANSELMO 1KG\t1\t1\tALMACEN\t1\tVarios\t1\tDON ANSELMO\t12\t1\r\n"
                             "1002\tYERBA MATE DON ANSELMO 500G\t1\t1\tALMACEN\t1\tVarios\t1\tDON ANSELMO\t49\t1\r\n"))
        << productos.left(300).toStdString();
    EXPECT_TRUE(precios.startsWith("1001\t0001\t3990\t0\r\n1002\t0001\t2086\t0\r\n"))
        << precios.left(200).toStdString();
    // The expected count comes from the database with the same rule as the send, depot 1 or no
    // stock row, so the test needs no fixed number for the demo data.
    const int articles = int(f.database
                                 .scalar("SELECT COUNT(*) FROM STK_MA_ARTICULOS WHERE Deposito = '1' OR "
                                         "Deposito IS NULL")
                                 .toInt());
    // Counting CRLF counts the articles only because line breaks inside a description are replaced
    // by blanks.
    EXPECT_EQ(productos.count("\r\n"), articles);
    EXPECT_EQ(precios.count("\r\n"),
              f.database.scalar("SELECT COUNT(*) FROM MA_PRECIOS WHERE IDLISTA = '0001' AND TIPOLISTA = 'V'").toInt());
    // The client stored both files as the platform's tables.
    EXPECT_EQ(f.platformTable("PRODUCTOS"), productos);
    EXPECT_EQ(f.platformTable("PRECIOS"), precios);
    EXPECT_EQ(f.log(), runLog(articles));
    EXPECT_EQ(f.console.LblProceso->text(), "Proceso Finalizado.");
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
}

TEST(SendArticles, ProgressIsDrawnAFewTimesASecondWithTheLastRowAndTheWindowWorks)
{
    const int rows = 3000;
    // One call of arg() replaces only the lowest marker, %1, and leaves the %25 of the SQL printf
    // alone; a second call would overwrite it. The printf pads each code to 25 characters. No
    // depot and no stock rows are set up, so all 3000 articles pass.
    SendFixture f(false, {QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
                                         "INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION) SELECT printf('%25d', i), "
                                         "'ART ' || i FROM s")
                              .arg(rows),
                          "INSERT INTO TA_LISTAS (IDLISTA, TIPOLISTA) VALUES ('0001', 'V')",
                          "INSERT INTO MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO4) SELECT '0001', 'V', "
                          "IDARTICULO, 10 FROM MA_ARTICULOS"});
    // A hidden widget receives no paint events, so the window must be shown for the captions to be
    // recorded.
    f.console.show();
    PaintedCaptions painted(f.console.LblProceso);
    QStringList whileWorking; // what the window shows when its own events get their turn
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { whileWorking << f.console.LblProceso->text(); });
    // With an interval of 0 the timer fires whenever events are processed. The click handler runs
    // on this same thread, so an entry made during it proves that the send gives the window its
    // turn.
    ticker.start(0);

    f.console.CmdEnviaArt_Click();
    ticker.stop();
    f.console.hide();

    const QStringList articleCaptions = painted.captions.filter("Creados");
    // The first and last row of both stages must be painted, however few are drawn in between.
    // Article captions carry the description, price captions only the code, which tells the two
    // stages apart.
    EXPECT_TRUE(articleCaptions.contains("Creando 1 - ART 1\r\nCreados 1/3000"));
    EXPECT_TRUE(articleCaptions.contains("Creando 3000 - ART 3000\r\nCreados 3000/3000"));
    EXPECT_TRUE(articleCaptions.contains("Creando 1\r\nCreados 1/3000"));
    EXPECT_TRUE(articleCaptions.contains("Creando 3000\r\nCreados 3000/3000"));
    // The two stages handle 6000 rows in all, yet fewer than 1500 paints are allowed for both
    // together.
    EXPECT_LT(articleCaptions.size(), rows / 2) << "a caption per row";
    EXPECT_TRUE(whileWorking.contains("Creando 1 - ART 1\r\nCreados 1/3000"));
    EXPECT_EQ(f.file("PRODUCTOS.txt").count("\r\n"), rows);
    // The closing text must have been painted, not just set, by the time the window is hidden.
    EXPECT_EQ(painted.captions.last(), "Proceso Finalizado.");
}

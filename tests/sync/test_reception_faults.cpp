// Receptions of downloads with the faults a bad day brings, each as the operator meets it: a device that sent an
// order twice, a database that refuses writes, a download cut inside a line, a line that cannot be stored.
#include <QLabel>
#include <QProgressBar>
#include <QSet>

#include "ReceptionFixture.h"
#include "common/WriteLock.h"

namespace
{

QString headerLine(const QString& pedido, const QString& cliente, const QString& importe = "100.00")
{
    return orderLine({pedido, "PDA01", "1", cliente, "0001", "1", "1", "1", importe, "2024-11-08 09:05:00", "-31.4",
                      "-64.1", "2", "PEDIDO " + pedido});
}

QString itemLine(const QString& pedido, const QString& linea, const QString& articulo, const QString& cantidad)
{
    return QStringList{pedido, linea, articulo, cantidad, "0", "0", "0", ""}.join(u'\t') + u'\t';
}

QByteArray crlf(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// A console started on a database of its own, whose download is the order files the test leaves in the exchange
// folder.
struct OwnConsole : TestDatabase {
    explicit OwnConsole(const ExchangeFolder& exchange)
    {
        window.Form_Load();
        writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
    }
    FrmTornavel window;
};

} // namespace

class ReceptionFaults : public ReceptionFixture
{
protected:
    void SetUp() override
    {
        ReceptionFixture::SetUp();
        writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
    }
    QString voucherOf(const QString& pedido)
    {
        return value("select idcomprobante from v_mv_cpte where tc = 'NP' and nrocomprobanteasociado = '" + pedido +
                     "'");
    }
    // The order's stored lines, "article x quantity = total", in the order they were stored.
    QString linesOf(const QString& pedido)
    {
        return value("select coalesce(group_concat(a, ', '), '') from (select trim(i.idarticulo) || ' x ' || "
                     "i.cantidad || ' = ' || i.total as a from v_mv_cpteinsumos i join v_mv_cpte c on c.tc = i.tc "
                     "and c.idcomprobante = i.idcomprobante where c.tc = 'NP' and c.nrocomprobanteasociado = '" +
                     pedido + "' order by i.id)");
    }
    QString amountOf(const QString& pedido)
    {
        return value("select importe from v_mv_cpte where tc = 'NP' and nrocomprobanteasociado = '" + pedido + "'");
    }
    const ScriptedDialogs::Box& endBox() const { return dialogs.boxes().last(); }
};

TEST_F(ReceptionFaults, AnOrderSentTwiceIsStoredOnceWithEachOfItsLinesOnce)
{
    // The device sent order 640000 twice, its header and its three lines; order 640001 has its header once and its
    // lines twice; order 640002's lines are all numbered 1, and they differ: each is stored.
    const QStringList lines{itemLine("640000", "1", "1001", "1"), itemLine("640000", "2", "1003", "2"),
                            itemLine("640000", "3", "1018", "1")};
    const QStringList other{itemLine("640001", "1", "1001", "2"), itemLine("640001", "2", "1019", "1")};
    const QStringList ones{itemLine("640002", "1", "1001", "1"), itemLine("640002", "1", "1003", "1"),
                           itemLine("640002", "1", "1001", "2")};
    downloaded({headerLine("640000", "0001"), headerLine("640001", "0001"), headerLine("640002", "0001"),
                headerLine("640000", "0001")},
               lines + other + ones + lines + other);
    console.CmdRecibePedido_Click();

    EXPECT_EQ(value("select count(*) from v_mv_cpte where nrocomprobanteasociado = '640000'"), "1");
    EXPECT_EQ(linesOf("640000").toStdString(), "1001 x 1 = 4560, 1003 x 2 = 3136, 1018 x 1 = 1424");
    EXPECT_EQ(amountOf("640000").toStdString(), "9120");
    EXPECT_EQ(linesOf("640001").toStdString(), "1001 x 2 = 9120, 1019 x 1 = 11040");
    EXPECT_EQ(linesOf("640002").toStdString(), "1001 x 1 = 4560, 1003 x 1 = 1568, 1001 x 2 = 9120");
    // Every order is stored whole: the end is "Proceso Finalizado!", with the repeats under it.
    EXPECT_EQ(endBox().prompt.toStdString(),
              "Proceso Finalizado!\r\nPedido WEB 640000 repetido en el archivo: se grabo una "
              "vez\r\nPedido WEB 640000: 3 items repetidos en el archivo: se grabaron una "
              "vez\r\nPedido WEB 640001: 2 items repetidos en el archivo: se grabaron una vez");
    EXPECT_EQ(endBox().buttons, vb::vbOKOnly + vb::vbInformation);
    EXPECT_EQ(log().filter("item repetido en el archivo").size(), 5);
}

TEST_F(ReceptionFaults, ASecondHeaderForAnotherCustomerNamesTheOrderForReview)
{
    downloaded({headerLine("650000", "0001"), headerLine("650000", "0004")},
               {itemLine("650000", "1", "1001", "1"), itemLine("650000", "1", "1001", "1")});
    console.CmdRecibePedido_Click();

    // Stored once, from its first line, with its line once: the end names it for review, with the warning icon.
    EXPECT_EQ(value("select cuenta from v_mv_cpte where nrocomprobanteasociado = '650000'"), "112010001");
    EXPECT_EQ(linesOf("650000").toStdString(), "1001 x 1 = 4560");
    EXPECT_EQ(endBox().prompt,
              "Recepcion incompleta: hay pedidos que no se grabaron enteros.\r\nPedidos grabados : 1\r\nPedidos a "
              "revisar : 1\r\nErrores : 1\r\nPedido WEB 650000 repetido en el archivo con otros datos (cliente "
              "0004): se grabo una vez, con los datos de la primera linea. Revisar el pedido");
    EXPECT_EQ(endBox().buttons, vb::vbOKOnly + vb::vbExclamation);
}

TEST_F(ReceptionFaults, ALineTheDownloadCutIsNotStoredAndALaterReceptionTakesItsOrderWhole)
{
    // The header file ends inside order 300031's header, after its customer field; the item file inside a line of
    // order 300032. Each is asked about once and answered Ignore: neither is stored with values the file did not
    // hold, and order 300032 keeps none of its lines, to be taken whole later.
    const QString cutHeader = headerLine("300031", "0001").left(QString("300031\tPDA01\t1\t0001\t00").size());
    writeBytes(exchange.file("PEDIDOS.txt"), crlf({headerLine("300032", "0004")}) + cutHeader.toLatin1());
    writeBytes(exchange.file("PEDIDOSITEMS.txt"),
               crlf({itemLine("300031", "1", "1001", "1"), itemLine("300032", "1", "1001", "1")}) +
                   "300032\t2\t1003\t2");
    dialogs.queueAnswer(vb::vbIgnore);
    dialogs.queueAnswer(vb::vbIgnore);
    console.CmdRecibePedido_Click();

    EXPECT_EQ(voucherOf("300031").toStdString(), "<no row>");
    EXPECT_EQ(linesOf("300032").toStdString(), "");
    EXPECT_EQ(amountOf("300032").toStdString(), "0");
    ASSERT_EQ(dialogs.boxes().size(), 3) << dialogs.prompts().join("\n").toStdString();
    EXPECT_TRUE(dialogs.boxes()[0].prompt.contains("la linea del pedido 300031 esta cortada"));
    EXPECT_TRUE(dialogs.boxes()[1].prompt.contains("la linea del pedido 300032 esta cortada"));
    const QString cut = "(Input past end of file: la linea del pedido %1 esta cortada, el archivo termina en ella)";
    const QString expectedEnd = "Recepcion incompleta: hay pedidos que no se grabaron enteros.\r\nPedidos grabados : "
                                "1\r\nPedidos incompletos : 1\r\nPedidos no grabados : 1\r\nErrores : 3\r\nPedido WEB "
                                "300032: 2 items no grabados " +
                                QString(cut).arg("300032") + "\r\nPedido WEB 300031: no grabado, ni su item " +
                                QString(cut).arg("300031");
    EXPECT_EQ(endBox().prompt.toStdString(), expectedEnd.toStdString());
    EXPECT_EQ(endBox().buttons, vb::vbOKOnly + vb::vbExclamation);
    // The daily log says the same, and ends the reception as incomplete.
    EXPECT_EQ(log().filter("Pedido WEB 300031: no grabado, ni su item").size(), 1);
    EXPECT_EQ(log().filter("Pedido WEB 300032: 2 items no grabados").size(), 1);
    EXPECT_TRUE(log()[log().size() - 2].endsWith("| demo | Recibe Pedidos Proceso Incompleto"));
    EXPECT_TRUE(console.LblUltimaSincro->text().startsWith("Recepcion Incompleta "));

    // The download again, whole: each order is stored whole.
    dialogs.clear();
    downloaded({headerLine("300032", "0004"), headerLine("300031", "0001")},
               {itemLine("300031", "1", "1001", "1"), itemLine("300032", "1", "1001", "1"),
                itemLine("300032", "2", "1003", "2")});
    console.CmdRecibePedido_Click();
    EXPECT_EQ(linesOf("300031").toStdString(), "1001 x 1 = 4560");
    EXPECT_EQ(amountOf("300031").toStdString(), "4560");
    EXPECT_EQ(linesOf("300032").toStdString(), "1001 x 1 = 4560, 1003 x 2 = 3136");
    EXPECT_EQ(amountOf("300032").toStdString(), "7696");
    EXPECT_EQ(endBox().prompt.toStdString(), "Proceso Finalizado!");
}

TEST_F(ReceptionFaults, ALineCutInsideItsOrderNumberLeavesEveryOrderItMayBelongToForTheNextReception)
{
    // Order 410000 has two lines and 420000 one; the download ends inside the order number of its last line, before
    // the TAB that ends it. The line may belong to any order whose number begins with what it holds: each is left
    // whole for the next reception and named, the line counted among its items; the others are stored. The question is
    // asked once. A header file cut so is named by what its number holds, never as an order without a number.
    const QStringList headers{headerLine("410000", "0001"), headerLine("420000", "0004")};
    const QStringList items{itemLine("410000", "1", "1001", "1"), itemLine("420000", "1", "1003", "2"),
                            itemLine("410000", "2", "1018", "3")};
    const QString cut = "(Input past end of file: la ultima linea del archivo esta cortada en el numero de su pedido, "
                        "\"%1\": puede ser de cualquier pedido cuyo numero empiece asi)";
    const struct {
        const char* name;
        QByteArray headers, items;
        const char* first;  // 410000's lines after the cut download
        const char* second; // 420000's
        QStringList named;  // what the end box names
    } cases[] = {
        {"inside the number of 410000's second line",
         crlf(headers),
         crlf(items.mid(0, 2)) + "4100",
         "",
         "1003 x 2",
         {"Pedido WEB 410000: 2 items no grabados " + cut.arg("4100")}},
        {"inside a number both orders begin with",
         crlf(headers),
         crlf(items.mid(0, 2)) + " 4",
         "",
         "",
         {"Pedido WEB 410000: 2 items no grabados " + cut.arg("4"),
          "Pedido WEB 420000: 2 items no grabados " + cut.arg("4")}},
        {"inside the number of an order of no other line",
         crlf(headers),
         crlf(items) + "43",
         "1001 x 1, 1018 x 3",
         "1003 x 2",
         {"Pedido WEB 43...: no grabado " + cut.arg("43")}},
        {"inside the number of a header",
         crlf(headers) + "43",
         crlf(items),
         "1001 x 1, 1018 x 3",
         "1003 x 2",
         {"Pedido WEB 43...: no grabado " + cut.arg("43")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnConsole own(exchange);
        writeBytes(exchange.file("PEDIDOS.txt"), c.headers);
        writeBytes(exchange.file("PEDIDOSITEMS.txt"), c.items);
        ActingDialogs acting;
        acting.onBox = [&](const QString& prompt) {
            if (prompt.contains("esta cortada")) acting.queueAnswer(vb::vbIgnore);
        };
        const qsizetype logBefore = log().size();
        own.window.CmdRecibePedido_Click();

        const auto lines = [&](const QString& pedido) {
            return value("select coalesce(group_concat(a, ', '), '') from (select trim(i.idarticulo) || ' x ' || "
                         "i.cantidad as a from v_mv_cpteinsumos i join v_mv_cpte c on c.tc = i.tc and c.idcomprobante "
                         "= i.idcomprobante where c.nrocomprobanteasociado = '" +
                         pedido + "' order by i.id)");
        };
        EXPECT_EQ(lines("410000").toStdString(), c.first);
        EXPECT_EQ(lines("420000").toStdString(), c.second);
        EXPECT_EQ(acting.prompts().filter("esta cortada").size(), 2) << acting.prompts().join("\n").toStdString();
        const QString end = acting.boxes().last().prompt;
        EXPECT_TRUE(end.startsWith("Recepcion incompleta")) << end.toStdString();
        for (const QString& named : c.named)
            EXPECT_TRUE(end.contains(named)) << end.toStdString();
        EXPECT_FALSE(end.contains("Pedido WEB :")) << end.toStdString();
        for (const QString& named : c.named)
            EXPECT_EQ(log().mid(logBefore).filter(named).size(), 1) << named.toStdString();

        // The download again, whole: each order is stored whole.
        acting.clear();
        downloaded(headers, items);
        own.window.CmdRecibePedido_Click();
        EXPECT_EQ(lines("410000").toStdString(), "1001 x 1, 1018 x 3");
        EXPECT_EQ(lines("420000").toStdString(), "1003 x 2");
        EXPECT_EQ(acting.boxes().last().prompt.toStdString(), "Proceso Finalizado!");
    }
}

TEST_F(ReceptionFaults, AVoucherAmountIsTheSumOfItsStoredLinesWhenLinesAreRefused)
{
    // Order 660000's only line names an article that does not exist; order 660001 has a line with a quantity
    // that is not a number between two good ones: none of its lines is stored.
    downloaded({headerLine("660000", "0001", "1000.00"), headerLine("660001", "0001", "1000.00")},
               {itemLine("660000", "1", "9999", "1"), itemLine("660001", "1", "1001", "1"),
                itemLine("660001", "2", "1003", "12abc"), itemLine("660001", "3", "1003", "1")});
    dialogs.queueAnswer(vb::vbOK);     // the unknown article
    dialogs.queueAnswer(vb::vbIgnore); // the quantity
    console.CmdRecibePedido_Click();

    EXPECT_EQ(linesOf("660000").toStdString(), "");
    EXPECT_EQ(amountOf("660000").toStdString(), "0");
    EXPECT_EQ(linesOf("660001").toStdString(), "");
    EXPECT_EQ(amountOf("660001").toStdString(), "0");
    EXPECT_TRUE(endBox().prompt.contains("Pedido WEB 660000: 1 item no grabado (el articulo 9999 no existe)"));
    EXPECT_TRUE(endBox().prompt.contains("Pedido WEB 660001: 3 items no grabados (Type mismatch: la cantidad del "
                                         "item 2 del pedido 660001 \"12abc\" no es un numero)"))
        << endBox().prompt.toStdString();
}

namespace
{

// A way the database refuses writes: set up before the reception, undone after it (when it can be).
struct Refusal {
    const char* what;
    std::function<void(TestDatabase&)> refuse;
    std::function<void(TestDatabase&)> undo;
};

// The database may grow no more than the pages it has.
Refusal fullDatabase()
{
    return {"full",
            [](TestDatabase&) {
                Recordset rs;
                ConexionDatos().AbrirRecordset("PRAGMA page_count", rs);
                ConexionDatos().EjecutarSQL("PRAGMA max_page_count = " + vb::CStr(rs.Fields(0).Value()));
            },
            [](TestDatabase&) { ConexionDatos().EjecutarSQL("PRAGMA max_page_count = 1073741823"); }};
}

Refusal readOnlyDatabase()
{
    return {"read-only", [](TestDatabase&) { ConexionDatos().EjecutarSQL("PRAGMA query_only = 1"); },
            [](TestDatabase&) { ConexionDatos().EjecutarSQL("PRAGMA query_only = 0"); }};
}

} // namespace

// Whatever way the database refuses writes, it is one failure: asked about once and then counted. No order is
// counted or logged as stored that is not; each is stored whole or named; the next reception completes them.
TEST_F(ReceptionFaults, EveryWayTheDatabaseRefusesWritesIsOneFailure)
{
    std::unique_ptr<WriteLock> lock;
    const Refusal refusals[] = {
        readOnlyDatabase(),
        fullDatabase(),
        {"locked past its time-out",
         [&](TestDatabase& db) {
             ConexionDatos().Conexion().CommandTimeout = 1;
             lock = std::make_unique<WriteLock>(db.path());
         },
         [&](TestDatabase&) { lock.reset(); }},
        {"a table missing", [](TestDatabase& db) { db.exec("DROP TABLE V_MV_CPTEINSUMOS"); }, nullptr},
        {"a column missing", [](TestDatabase& db) { db.exec("ALTER TABLE V_MV_CPTEINSUMOS DROP COLUMN IDCAJA"); },
         nullptr},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        // Each case on a database of its own.
        OwnConsole own(exchange);
        FrmTornavel& window = own.window;
        ConsoleState& s = window.state();
        QStringList orders;
        QStringList items;
        for (int o = 0; o < 4; ++o) {
            const QString pedido = QString("67%1%2").arg(int(&r - refusals)).arg(o, 3, 10, QChar('0'));
            orders << headerLine(pedido, o % 2 ? "0004" : "0001");
            items << itemLine(pedido, "1", "1001", "1") << itemLine(pedido, "2", "1003", "2");
        }
        downloaded(orders, items);
        r.refuse(own);
        dialogs.clear();
        for (int i = 0; i < 10; ++i)
            dialogs.queueAnswer(vb::vbIgnore);
        const qsizetype logBefore = log().size();
        window.CmdRecibePedido_Click();

        const QList<ScriptedDialogs::Box>& boxes = dialogs.boxes();
        ASSERT_FALSE(boxes.isEmpty());
        // At most the batch's own box and the question, then the end.
        int questions = 0;
        for (const ScriptedDialogs::Box& box : boxes)
            questions += (box.buttons & 7) == vb::vbAbortRetryIgnore;
        EXPECT_EQ(questions, 1) << dialogs.prompts().join("\n").toStdString() << log().join("\n").toStdString();
        EXPECT_LE(boxes.size(), 3) << dialogs.prompts().join("\n").toStdString();
        const QString end = boxes.last().prompt;
        EXPECT_FALSE(end.startsWith("Proceso Finalizado")) << end.toStdString();
        EXPECT_NE(boxes.last().buttons & vb::vbInformation, vb::vbInformation);

        // "Nuevos" and the log count what was stored; every order is whole or named.
        const QString stored =
            value("select count(*) from v_mv_cpte where transmision = '" + QString::number(s.mTransmision) + "'");
        EXPECT_EQ(QString::number(s.mNuevos).toStdString(), stored.toStdString());
        const QStringList entries = log().mid(logBefore);
        EXPECT_EQ(QString::number(entries.filter("  |||  Pedido Interno ").size()), stored);
        for (const QString& line : orders) {
            const QString pedido = line.section(u'\t', 0, 0);
            bool whole = false;
            try {
                whole = linesOf(pedido) == "1001 x 1 = 4560, 1003 x 2 = 3136";
            } catch (const VbError&) {
                // Without its table, no order has lines.
            }
            EXPECT_NE(whole, end.contains("Pedido WEB " + pedido + ":")) << pedido.toStdString() << end.toStdString();
        }
        if (!r.undo) continue;

        // The database writes again: the next reception stores every order whole.
        r.undo(own);
        dialogs.clear();
        window.CmdRecibePedido_Click();
        EXPECT_EQ(dialogs.boxes().last().prompt.toStdString(), "Proceso Finalizado!")
            << dialogs.prompts().join("\n").toStdString();
        for (const QString& line : orders)
            EXPECT_EQ(linesOf(line.section(u'\t', 0, 0)), "1001 x 1 = 4560, 1003 x 2 = 3136");
    }
}

TEST_F(ReceptionFaults, AnOrderWhoseCommitTheOperatorRetriesIsStoredWithAllItsLines)
{
    // The order's commit is refused once (a deferred check), and the operator mends the cause and retries: the
    // lines the database undid are stored again, with the total, once each.
    database.exec("CREATE TABLE T_CIERRE (ID INTEGER PRIMARY KEY)");
    database.exec("CREATE TABLE T_PENDIENTE (ID INTEGER REFERENCES T_CIERRE (ID) DEFERRABLE INITIALLY DEFERRED)");
    database.exec("CREATE TRIGGER sin_cierre AFTER UPDATE OF IMPORTE ON V_MV_CPTE BEGIN INSERT INTO T_PENDIENTE VALUES "
                  "(1); END");
    ActingDialogs acting;
    acting.onBox = [&](const QString& prompt) {
        if (prompt.contains("FOREIGN KEY")) database.exec("INSERT INTO T_CIERRE VALUES (1)");
    };
    acting.queueAnswer(vb::vbRetry);
    downloaded({headerLine("680000", "0001")},
               {itemLine("680000", "1", "1001", "1"), itemLine("680000", "2", "1003", "2")});
    console.CmdRecibePedido_Click();

    ASSERT_EQ(acting.boxes().size(), 2) << acting.prompts().join("\n").toStdString();
    EXPECT_TRUE(acting.boxes()[0].prompt.contains("FOREIGN KEY")) << acting.boxes()[0].prompt.toStdString();
    EXPECT_EQ(linesOf("680000").toStdString(), "1001 x 1 = 4560, 1003 x 2 = 3136");
    EXPECT_EQ(amountOf("680000").toStdString(), "7696");
    EXPECT_EQ(acting.boxes()[1].prompt.toStdString(), "Proceso Finalizado!");
}

TEST_F(ReceptionFaults, AnOrderTheLockedDatabaseRefusedIsStoredWhenTheOperatorRetries)
{
    // Another workstation holds the database past the time-out; when asked, the operator has it let go and retries.
    ConexionDatos().Conexion().CommandTimeout = 1;
    auto lock = std::make_unique<WriteLock>(database.path());
    ActingDialogs acting;
    acting.onBox = [&](const QString& prompt) {
        if (prompt.contains("locked")) lock.reset();
    };
    acting.queueAnswer(vb::vbRetry);
    downloaded({headerLine("690000", "0001")}, {itemLine("690000", "1", "1001", "1")});
    console.CmdRecibePedido_Click();

    EXPECT_EQ(value("select count(*) from v_mv_cpte where nrocomprobanteasociado = '690000'").toStdString(), "1");
    EXPECT_EQ(linesOf("690000").toStdString(), "1001 x 1 = 4560");
    EXPECT_EQ(log().filter("Pedido WEB 690000  |||  Pedido Interno").size(), 1);
    EXPECT_EQ(acting.boxes().last().prompt.toStdString(), "Proceso Finalizado!");
}

namespace
{

// The operator's answer to every box that asks is Ignore; other boxes take their default. A box's text may also
// make the test act, as the operator would while it is up.
class IgnoringDialogs : public ScriptedDialogs
{
public:
    std::function<void(const QString& prompt)> onBox;
    int msgBox(const QString& prompt, int buttons, const QString& title) override
    {
        if (onBox) onBox(prompt);
        if ((buttons & 7) == vb::vbAbortRetryIgnore) queueAnswer(vb::vbIgnore);
        return ScriptedDialogs::msgBox(prompt, buttons, title);
    }
};

} // namespace

// The database refuses writes for a while in the middle of a reception (another workstation holds it, it is full,
// it is read-only), from a moment between two orders or two headers until the operator is asked about it; the
// operator answers Ignore. Whatever the moment, each order is stored whole or named, the counts say what the
// database holds, and the next reception stores exactly the orders named, whole, and doubles none.
TEST_F(ReceptionFaults, ADatabaseThatRefusesWritesForAWhileLeavesEveryOrderWholeOrNamedForTheNextReception)
{
    std::unique_ptr<WriteLock> lock;
    const Refusal refusals[] = {
        {"locked", [&](TestDatabase& db) { lock = std::make_unique<WriteLock>(db.path()); },
         [&](TestDatabase&) { lock.reset(); }},
        fullDatabase(),
        readOnlyDatabase(),
    };
    const struct {
        ReceptionPoint point;
        const char* name;
    } moments[] = {{ReceptionPoint::HeaderCommitted, "after header"}, {ReceptionPoint::OrderCommitted, "after order"}};
    const int kOrders = 4;
    const QString kWhole = "1001 x 1 = 4560, 1003 x 2 = 3136, 1018 x 1 = 1424";
    int trial = 0;
    for (const Refusal& r : refusals)
        for (const auto& moment : moments)
            for (int n = 1; n < kOrders; ++n) {
                SCOPED_TRACE(std::string(r.what) + ", from " + moment.name + " " + std::to_string(n));
                ++trial;
                OwnConsole own(exchange);
                FrmTornavel& window = own.window;
                ConexionDatos().Conexion().CommandTimeout = 1;
                QStringList pedidos;
                QStringList orders;
                QStringList items;
                for (int o = 0; o < kOrders; ++o) {
                    const QString pedido = QString("71%1%2").arg(trial, 2, 10, QChar('0')).arg(o);
                    pedidos << pedido;
                    orders << headerLine(pedido, o % 2 ? "0004" : "0001");
                    items << itemLine(pedido, "1", "1001", "1") << itemLine(pedido, "2", "1003", "2")
                          << itemLine(pedido, "3", "1018", "1");
                }
                // The device sent the order the refusal falls on twice, its header and its lines.
                downloaded(orders + orders.mid(n, 1), items + items.mid(3 * n, 3));

                int passed = 0;
                bool refusing = false;
                setReceptionProbeForTests([&](ReceptionPoint p) {
                    if (p != moment.point || ++passed != n) return;
                    r.refuse(own);
                    refusing = true;
                });
                IgnoringDialogs boxes;
                boxes.onBox = [&](const QString&) {
                    if (!refusing) return;
                    r.undo(own);
                    refusing = false;
                };
                const qsizetype logBefore = log().size();
                window.CmdRecibePedido_Click();
                setReceptionProbeForTests({});
                if (refusing) r.undo(own);

                const QString end = boxes.boxes().last().prompt;
                const QStringList entries = log().mid(logBefore);
                const long transmision = window.state().mTransmision;
                QSet<QString> named;
                for (const QString& pedido : pedidos) {
                    const bool whole = linesOf(pedido) == kWhole && amountOf(pedido) == "9120";
                    const QRegularExpression naming("Pedido WEB " + pedido +
                                                    ": (no grabado|\\d+ items? no grabados?)\\b");
                    const bool inBox = end.contains(naming);
                    const bool inLog = !entries.filter(naming).isEmpty();
                    EXPECT_NE(whole, inBox) << pedido.toStdString() << " / " << end.toStdString();
                    EXPECT_EQ(inBox, inLog) << pedido.toStdString() << " / " << entries.join("\n").toStdString();
                    if (!whole) named << pedido;
                }
                EXPECT_EQ(end.startsWith("Proceso Finalizado!"), named.isEmpty()) << end.toStdString();
                const QString stored =
                    value("select count(*) from v_mv_cpte where transmision = '" + QString::number(transmision) + "'");
                EXPECT_TRUE(window.LblUltimaSincro->text().contains("Nuevos: " + stored + "\r\n"))
                    << window.LblUltimaSincro->text().toStdString();
                EXPECT_EQ(QString::number(entries.filter("  |||  Pedido Interno ").size()), stored);

                // The database writes again: the next reception stores the orders named, each once and whole.
                boxes.clear();
                const qsizetype secondLog = log().size();
                window.CmdRecibePedido_Click();
                EXPECT_TRUE(boxes.boxes().last().prompt.startsWith("Proceso Finalizado!"))
                    << boxes.prompts().join("\n").toStdString();
                for (const QString& pedido : pedidos) {
                    EXPECT_EQ(value("select count(*) from v_mv_cpte where nrocomprobanteasociado = '" + pedido + "'"),
                              "1");
                    EXPECT_EQ(linesOf(pedido).toStdString(), kWhole.toStdString()) << pedido.toStdString();
                    EXPECT_EQ(amountOf(pedido).toStdString(), "9120") << pedido.toStdString();
                }
                const QStringList second = log().mid(secondLog);
                int taken = 0;
                for (const QString& pedido : pedidos)
                    taken += !second.filter("Pedido WEB " + pedido + "  |||  Pedido Interno ").isEmpty();
                EXPECT_EQ(taken, named.size()) << second.join("\n").toStdString();
            }
}

// The first header line of an order cannot be stored (a field it gives is refused, the operator answers Ignore) and a
// later line of the same number, saying otherwise, is: the order is stored once, from that line, with its items, and
// the end names it for review (the first line may have been another order).
TEST_F(ReceptionFaults, AnOrderStoredFromALaterHeaderAfterItsFirstWasRefusedIsNamedForReview)
{
    const struct {
        int field;
        const char* refused;
    } cases[] = {{9, "no es una fecha"}, {8, "12,50"}, {8, "1e"}, {6, "CONDICION"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.refused);
        const QString pedido = QString("7200%1").arg(n++);
        QStringList first = headerLine(pedido, "0001").split(u'\t');
        first[c.field] = c.refused;
        dialogs.clear();
        dialogs.queueAnswer(vb::vbIgnore);
        downloaded({first.join(u'\t'), headerLine(pedido, "0004")},
                   {itemLine(pedido, "1", "1001", "1"), itemLine(pedido, "2", "1003", "2")});
        console.CmdRecibePedido_Click();

        EXPECT_EQ(value("select count(*) from v_mv_cpte where nrocomprobanteasociado = '" + pedido + "'"), "1");
        EXPECT_EQ(value("select cuenta from v_mv_cpte where nrocomprobanteasociado = '" + pedido + "'"), "112010004");
        EXPECT_EQ(linesOf(pedido), "1001 x 1 = 4560, 1003 x 2 = 3136");
        const QString end = endBox().prompt;
        EXPECT_FALSE(end.startsWith("Proceso Finalizado!")) << end.toStdString();
        EXPECT_TRUE(end.contains("Pedido WEB " + pedido)) << end.toStdString();
        EXPECT_TRUE(end.contains("Revisar el pedido")) << end.toStdString();
        EXPECT_EQ(endBox().buttons, vb::vbOKOnly + vb::vbExclamation);
        EXPECT_FALSE(log().filter("Pedido WEB " + pedido + " repetido en el archivo").isEmpty());
    }
}

// A line refused for what it says (the download ends inside it, a quantity that is no number) is not stored, and
// neither is the rest of its order, whatever the operator answered: the order is named, its voucher keeps no line
// and an amount that is their sum, and the next reception of the whole, corrected download stores it whole.
TEST_F(ReceptionFaults, ALineRefusedForWhatItSaysLeavesItsWholeOrderForTheNextReception)
{
    const struct {
        const char* what;
        QByteArray items; // the order's lines as the download gives them
        int answer;
        const char* why;
    } cases[] = {
        {"cut inside its last line",
         crlf({itemLine("840000", "1", "1001", "1"), itemLine("840000", "2", "1003", "2")}) +
             "840000\t3\t1018\t4\t0\t0\t0",
         vb::vbIgnore, "Input past end of file: la linea del pedido 840000 esta cortada"},
        {"a quantity with a decimal comma",
         crlf({itemLine("840000", "1", "1001", "1"), itemLine("840000", "2", "1003", "2"),
               itemLine("840000", "3", "1018", "12,50")}),
         vb::vbIgnore, "Type mismatch: la cantidad del item 3 del pedido 840000 \"12,50\" tiene coma decimal"},
        {"a line too short, answered Abort",
         crlf({itemLine("840000", "1", "1001", "1"), "840000\t2\t1003\t", itemLine("840000", "3", "1018", "4")}),
         vb::vbAbort, "Subscript out of range: la linea del item 2 del pedido 840000 tiene 3 campos; se necesitan 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OwnConsole own(exchange);
        FrmTornavel& window = own.window;
        writeBytes(exchange.file("PEDIDOS.txt"), crlf({headerLine("840000", "0001"), headerLine("840001", "0001")}));
        writeBytes(exchange.file("PEDIDOSITEMS.txt"), crlf({itemLine("840001", "1", "1001", "1")}) + c.items);
        dialogs.clear();
        dialogs.queueAnswer(c.answer);
        const qsizetype logBefore = log().size();
        window.CmdRecibePedido_Click();

        // The question names the order and the line; the order keeps no line, and its amount is that of none.
        ASSERT_GE(dialogs.boxes().size(), 2) << dialogs.prompts().join("\n").toStdString();
        EXPECT_TRUE(dialogs.boxes()[0].prompt.contains(c.why)) << dialogs.boxes()[0].prompt.toStdString();
        EXPECT_EQ(linesOf("840000").toStdString(), "");
        EXPECT_EQ(amountOf("840000").toStdString(), "0");
        EXPECT_EQ(linesOf("840001").toStdString(), "1001 x 1 = 4560");
        EXPECT_TRUE(endBox().prompt.startsWith("Recepcion incompleta")) << endBox().prompt.toStdString();
        EXPECT_TRUE(endBox().prompt.contains("Pedido WEB 840000: 3 items no grabados (" + QString(c.why)))
            << endBox().prompt.toStdString();
        EXPECT_EQ(log().mid(logBefore).filter("Pedido WEB 840000: 3 items no grabados").size(), 1);

        // The whole, corrected download: the order is stored whole.
        dialogs.clear();
        downloaded({headerLine("840000", "0001"), headerLine("840001", "0001")},
                   {itemLine("840001", "1", "1001", "1"), itemLine("840000", "1", "1001", "1"),
                    itemLine("840000", "2", "1003", "2"), itemLine("840000", "3", "1018", "4")});
        window.CmdRecibePedido_Click();
        EXPECT_EQ(linesOf("840000").toStdString(), "1001 x 1 = 4560, 1003 x 2 = 3136, 1018 x 4 = 5696");
        EXPECT_EQ(amountOf("840000").toStdString(), "13392");
        EXPECT_EQ(linesOf("840001").toStdString(), "1001 x 1 = 4560");
        EXPECT_EQ(endBox().prompt.toStdString(), "Proceso Finalizado!");
    }
}

namespace
{

// The operator's answer to each box that asks, by its text and how many such boxes came before it; the other boxes
// take their default. A box's text may also make the test act, as the operator would while it is up.
class AnsweringByText : public ScriptedDialogs
{
public:
    std::function<int(const QString& prompt, int asked)> answer;
    std::function<void(const QString& prompt)> onBox;
    int msgBox(const QString& prompt, int buttons, const QString& title) override
    {
        if (onBox) onBox(prompt);
        if ((buttons & 7) == vb::vbAbortRetryIgnore) queueAnswer(answer(prompt, m_asked++));
        return ScriptedDialogs::msgBox(prompt, buttons, title);
    }

private:
    int m_asked = 0;
};

} // namespace

// The database ends the order's transaction by itself (a deadlock victim; here a trigger that rolls the whole
// transaction back on the order's second line). Whatever the operator answers, the order is stored whole or not at
// all: never its first line alone; left, it is named, and the next reception stores it whole.
TEST_F(ReceptionFaults, ATransactionTheDatabaseEndedLeavesTheOrderWholeForLaterWhateverTheAnswer)
{
    const QString kWhole = "1001 x 1 = 4560, 1003 x 2 = 3136, 1018 x 1 = 1424";
    const struct {
        const char* what;
        std::function<int(const QString&, int)> answer;
        bool mendedWhileAsked; // the database lets the order be by the time the operator retries
        bool whole;
    } cases[] = {
        {"ignored", [](const QString&, int) { return int(vb::vbIgnore); }, false, false},
        {"aborted", [](const QString&, int) { return int(vb::vbAbort); }, false, false},
        {"retried twice, then ignored",
         [](const QString&, int asked) { return asked < 2 ? vb::vbRetry : vb::vbIgnore; }, false, false},
        {"retried when a commit is refused, else ignored",
         [](const QString& prompt, int) { return prompt.contains("cannot commit") ? vb::vbRetry : vb::vbIgnore; },
         false, false},
        {"retried once it is gone", [](const QString&, int) { return int(vb::vbRetry); }, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OwnConsole own(exchange);
        FrmTornavel& window = own.window;
        own.exec("CREATE TRIGGER victima BEFORE INSERT ON V_MV_CPTEINSUMOS WHEN trim(NEW.IDARTICULO) = '1003' BEGIN "
                 "SELECT RAISE(ROLLBACK, 'elegida como victima de un interbloqueo'); END");
        downloaded({headerLine("200001", "0001"), headerLine("200002", "0001")},
                   {itemLine("200001", "1", "1001", "1"), itemLine("200001", "2", "1003", "2"),
                    itemLine("200001", "3", "1018", "1"), itemLine("200002", "1", "1001", "1")});
        AnsweringByText acting;
        acting.answer = c.answer;
        acting.onBox = [&](const QString& prompt) {
            if (c.mendedWhileAsked && prompt.contains("interbloqueo")) own.exec("DROP TRIGGER IF EXISTS victima");
        };
        window.CmdRecibePedido_Click();

        EXPECT_FALSE(ConexionDatos().inTransaction());
        EXPECT_EQ(linesOf("200001").toStdString(), (c.whole ? kWhole : QString()).toStdString());
        EXPECT_EQ(amountOf("200001").toStdString(), c.whole ? "9120" : "0");
        EXPECT_EQ(linesOf("200002").toStdString(), "1001 x 1 = 4560");
        const QString end = acting.boxes().last().prompt;
        EXPECT_EQ(end.contains("Pedido WEB 200001: 3 items no grabados (elegida como victima de un interbloqueo)"),
                  !c.whole)
            << end.toStdString();

        // Once the database lets it be, the next reception stores it whole.
        own.exec("DROP TRIGGER IF EXISTS victima");
        acting.clear();
        window.CmdRecibePedido_Click();
        EXPECT_EQ(linesOf("200001").toStdString(), kWhole.toStdString());
        EXPECT_EQ(amountOf("200001").toStdString(), "9120");
        EXPECT_EQ(acting.boxes().last().prompt.toStdString(), "Proceso Finalizado!");
    }
}

// The lines of an order an earlier reception stored with its lines: copies of those lines are no fault, and the end
// says so; any other line (one the device added later, one left out then for an article created since) is not
// stored, the order being done, and the end and the log name it for the operator to review.
TEST_F(ReceptionFaults, LinesOfAnOrderReceivedEarlierAreCopiesOrNamedForReview)
{
    downloaded({headerLine("850000", "0001"), headerLine("850001", "0001")},
               {itemLine("850000", "1", "1001", "1"), itemLine("850000", "2", "1003", "2"),
                itemLine("850001", "1", "1001", "1"), itemLine("850001", "2", "9999", "1")});
    dialogs.queueAnswer(vb::vbOK); // the unknown article
    console.CmdRecibePedido_Click();
    ASSERT_EQ(linesOf("850000").toStdString(), "1001 x 1 = 4560, 1003 x 2 = 3136");
    ASSERT_EQ(linesOf("850001").toStdString(), "1001 x 1 = 4560");

    {
        SCOPED_TRACE("only copies of the stored lines, without their headers");
        dialogs.clear();
        downloaded({}, {itemLine("850000", "2", "1003", "2"), itemLine("850000", "1", "1001", "1")});
        console.CmdRecibePedido_Click();
        EXPECT_EQ(dialogs.prompts(), QStringList{"Proceso Finalizado!"});
        EXPECT_TRUE(console.LblUltimaSincro->text().endsWith("Nuevos: 0\r\nErrores : 0"))
            << console.LblUltimaSincro->text().toStdString();
        EXPECT_EQ(log().filter("comprobante cabecera 850000 RECIBIDO EN UNA SINCRONIZACION ANTERIOR").size(), 2);
    }
    const struct {
        const char* what;
        QStringList headers;
        QStringList items;
        const char* named;
    } cases[] = {
        {"two lines the device added later",
         {headerLine("850000", "0001")},
         {itemLine("850000", "1", "1001", "1"), itemLine("850000", "2", "1003", "2"),
          itemLine("850000", "3", "1018", "1"), itemLine("850000", "4", "1001", "3")},
         "Pedido WEB 850000: 2 items de un pedido ya recibido no grabados: no estan entre los items que grabo una "
         "recepcion anterior. Revisar el pedido"},
        {"a line left out for an article created since, without its header",
         {},
         {itemLine("850001", "1", "1001", "1"), itemLine("850001", "2", "9999", "1")},
         "Pedido WEB 850001: 1 item de un pedido ya recibido no grabado: no esta entre los items que grabo una "
         "recepcion anterior. Revisar el pedido"},
    };
    database.exec("INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, TASAIVA, EXENTO, COSTO) VALUES "
                  "('                     9999', 'ARTICULO NUEVO', '  UN', 21, 0, 1)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        downloaded(c.headers, c.items);
        console.CmdRecibePedido_Click();
        EXPECT_EQ(linesOf("850000").toStdString(), "1001 x 1 = 4560, 1003 x 2 = 3136");
        EXPECT_EQ(linesOf("850001").toStdString(), "1001 x 1 = 4560");
        EXPECT_EQ(dialogs.prompts().size(), 1) << dialogs.prompts().join("\n").toStdString();
        EXPECT_TRUE(endBox().prompt.startsWith("Recepcion incompleta: hay pedidos que no se grabaron enteros.\r\n"
                                               "Pedidos a revisar : 1\r\n"))
            << endBox().prompt.toStdString();
        EXPECT_TRUE(endBox().prompt.endsWith(c.named)) << endBox().prompt.toStdString();
        EXPECT_EQ(endBox().buttons, vb::vbOKOnly + vb::vbExclamation);
        EXPECT_EQ(log().filter(c.named).size(), 1);
    }
}

// An order the download gives no stored header of is named for what kept its lines out: never "su cabecera no esta en
// el archivo" when its header is there or another reason kept them out, and never as not stored when an earlier
// reception stored it.
TEST_F(ReceptionFaults, AnOrderWithoutAHeaderOfThisReceptionIsNamedForWhatKeptItsLinesOut)
{
    const auto cut = [](const QString& line) { return line.left(line.size() - 1).toLatin1(); };
    const struct {
        const char* what;
        QStringList earlierHeaders, earlierItems; // a reception before, stored whole
        QByteArray headers, items;                // the download
        const char* named;
        const char* counts;
        int icon;
    } cases[] = {
        {"lines of a number the database takes as another order's of the download",
         {},
         {},
         crlf({headerLine("caso-b", "0001")}),
         crlf({itemLine("caso-b", "1", "1001", "1"), itemLine("CASO-B", "1", "1003", "2"),
               itemLine("CASO-B", "2", "1003", "3")}),
         "Pedido WEB CASO-B: no grabado, ni sus 2 items (para la base de datos su numero es el del pedido caso-b de "
         "este archivo)",
         "Pedidos grabados : 1\r\nPedidos no grabados : 1\r\nErrores : 1\r\n",
         vb::vbExclamation},
        {"lines of an order an interrupted reception stored, one refused",
         {headerLine("920000", "0001")},
         {},
         "",
         crlf({itemLine("920000", "1", "1001", "1"), itemLine("920000", "2", "1003", "12,50")}),
         "Pedido WEB 920000: 2 items no grabados (Type mismatch: la cantidad del item 2 del pedido 920000 \"12,50\" "
         "tiene coma decimal)",
         "Pedidos incompletos : 1\r\nErrores : 1\r\n",
         vb::vbCritical},
        {"a copy of a stored line that the download cut, with its header",
         {headerLine("910000", "0001")},
         {itemLine("910000", "1", "1001", "1"), itemLine("910000", "2", "1003", "2")},
         crlf({headerLine("910000", "0001")}),
         crlf({itemLine("910000", "1", "1001", "1")}) + cut(itemLine("910000", "2", "1003", "2")),
         "Pedido WEB 910000: 1 item de un pedido ya recibido no grabado (Input past end of file: la linea del pedido "
         "910000 esta cortada, el archivo termina en ella). Revisar el pedido",
         "Pedidos a revisar : 1\r\nErrores : 1\r\n",
         vb::vbExclamation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OwnConsole own(exchange);
        ActingDialogs acting;
        acting.onBox = [&](const QString&) { acting.queueAnswer(vb::vbIgnore); };
        if (!c.earlierHeaders.isEmpty()) {
            downloaded(c.earlierHeaders, c.earlierItems);
            own.window.CmdRecibePedido_Click();
            ASSERT_EQ(acting.prompts(), QStringList{"Proceso Finalizado!"});
            acting.clear();
        }
        writeBytes(exchange.file("PEDIDOS.txt"), c.headers);
        writeBytes(exchange.file("PEDIDOSITEMS.txt"), c.items);
        const qsizetype logBefore = log().size();
        own.window.CmdRecibePedido_Click();

        const ScriptedDialogs::Box& end = acting.boxes().last();
        EXPECT_TRUE(end.prompt.contains(c.named)) << end.prompt.toStdString();
        EXPECT_TRUE(end.prompt.contains(c.counts)) << end.prompt.toStdString();
        EXPECT_EQ(end.buttons, vb::vbOKOnly + c.icon);
        EXPECT_EQ(log().mid(logBefore).filter(c.named).size(), 1);
    }
}

// A header line the download cut is asked about and not stored; when an earlier reception stored its order, the order
// is as it was: received whole, its lines are compared as those of any received order; stored without any line, it
// takes its lines now.
TEST_F(ReceptionFaults, AHeaderTheDownloadCutOfAnOrderStoredBeforeLeavesItsOrderAsAnyLaterReceptionWould)
{
    const QString cutHeader = headerLine("940000", "0001").left(QString("940000\tPDA01\t1\t0001\t00").size());
    const QStringList items{itemLine("940000", "1", "1001", "1"), itemLine("940000", "2", "1003", "2")};
    const struct {
        const char* what;
        QStringList earlierItems;
    } cases[] = {{"received whole", items}, {"stored without any line", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OwnConsole own(exchange);
        ActingDialogs acting;
        acting.onBox = [&](const QString&) { acting.queueAnswer(vb::vbIgnore); };
        downloaded({headerLine("940000", "0001")}, c.earlierItems);
        own.window.CmdRecibePedido_Click();
        acting.clear();

        writeBytes(exchange.file("PEDIDOS.txt"), cutHeader.toLatin1());
        writeBytes(exchange.file("PEDIDOSITEMS.txt"), crlf(items));
        own.window.CmdRecibePedido_Click();
        EXPECT_EQ(linesOf("940000").toStdString(), "1001 x 1 = 4560, 1003 x 2 = 3136");
        EXPECT_EQ(value("select count(*) from v_mv_cpte where nrocomprobanteasociado = '940000'"), "1");
        ASSERT_EQ(acting.boxes().size(), 2) << acting.prompts().join("\n").toStdString();
        EXPECT_TRUE(acting.boxes()[0].prompt.contains("la linea del pedido 940000 esta cortada"));
        const QString end = acting.boxes().last().prompt;
        EXPECT_TRUE(end.startsWith("Recepcion incompleta")) << end.toStdString();
        EXPECT_TRUE(end.endsWith("Pedido WEB 940000: su linea de cabecera no se leyo (Input past end of file: la linea "
                                 "del pedido 940000 esta cortada, el archivo termina en ella); el pedido ya estaba "
                                 "grabado. Revisar el pedido"))
            << end.toStdString();
    }
}

// Two orders are never one voucher: a number longer than the voucher's column is refused and named, never cut into
// another order's; of two numbers the database takes as one (they differ only in letter case), the second is
// refused and named, and none of its lines goes into the first one's voucher.
TEST_F(ReceptionFaults, TwoOrdersAreNeverMergedIntoOneVoucher)
{
    const QString stem = "PEDIDO-" + QString(43, u'7'); // 50 characters
    downloaded({headerLine(stem + "A1", "0001"), headerLine(stem + "A2", "0004"), headerLine("caso-a", "0001"),
                headerLine("CASO-A", "0004")},
               {itemLine(stem + "A1", "1", "1001", "1"), itemLine(stem + "A2", "1", "1003", "2"),
                itemLine("caso-a", "1", "1001", "1"), itemLine("CASO-A", "1", "1003", "2")});
    for (int i = 0; i < 3; ++i)
        dialogs.queueAnswer(vb::vbIgnore);
    console.CmdRecibePedido_Click();

    EXPECT_EQ(value("select count(*) from v_mv_cpte where nrocomprobanteasociado like 'PEDIDO-777%'"), "0");
    EXPECT_EQ(value("select count(*) from v_mv_cpte where nrocomprobanteasociado = 'caso-a'"), "1");
    EXPECT_EQ(value("select cuenta from v_mv_cpte where nrocomprobanteasociado = 'caso-a'"), "112010001");
    EXPECT_EQ(linesOf("caso-a").toStdString(), "1001 x 1 = 4560");
    const QString end = endBox().prompt;
    const QString tooLong = "Pedido WEB %1: no grabado, ni su item (Invalid procedure call or argument: el numero del "
                            "pedido %1 tiene 52 caracteres; el ERP guarda 50)";
    EXPECT_TRUE(end.contains(tooLong.arg(stem + "A1"))) << end.toStdString();
    EXPECT_TRUE(end.contains(tooLong.arg(stem + "A2"))) << end.toStdString();
    EXPECT_TRUE(end.contains("Pedido WEB CASO-A: no grabado, ni su item (Invalid procedure call or argument: el pedido "
                             "CASO-A no se graba: para la base de datos su numero es el del pedido caso-a de este "
                             "archivo)"))
        << end.toStdString();
    EXPECT_TRUE(end.contains("Pedidos grabados : 1\r\nPedidos no grabados : 3\r\n")) << end.toStdString();

    // Later downloads bring orders whose numbers differ from caso-a's only in letter case, for another customer, each
    // with a line the same as caso-a's: another order each, never taken as caso-a received again.
    const QString earlier = "para la base de datos su numero es el del pedido caso-a de una recepcion anterior";
    const struct {
        const char* what;
        QStringList headers, items;
        const char* named;
    } later[] = {
        {"with its header",
         {headerLine("Caso-A", "0004")},
         {itemLine("Caso-A", "1", "1001", "1")},
         "Pedido WEB Caso-A: no grabado, ni su item (Invalid procedure call or argument: el pedido Caso-A no se graba: "
         "%1)"},
        {"without its header",
         {},
         {itemLine("CASO-a", "1", "1001", "1")},
         "Pedido WEB CASO-a: no grabado, ni su item (%1)"},
    };
    for (const auto& c : later) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        dialogs.queueAnswer(vb::vbIgnore);
        downloaded(c.headers, c.items);
        console.CmdRecibePedido_Click();
        EXPECT_EQ(value("select count(*) from v_mv_cpte where nrocomprobanteasociado = 'caso-a'"), "1");
        EXPECT_EQ(linesOf("caso-a").toStdString(), "1001 x 1 = 4560");
        const QString named = QString(c.named).arg(earlier);
        EXPECT_TRUE(endBox().prompt.contains(named)) << endBox().prompt.toStdString();
        EXPECT_FALSE(endBox().prompt.startsWith("Proceso Finalizado")) << endBox().prompt.toStdString();
        EXPECT_EQ(log().filter(named).size(), 1);
    }
}

TEST_F(ReceptionFaults, TheLogSaysARepeatedLineWasImportedOnlyWhenItsOrderWasStored)
{
    // Order 860000's header is refused (a date that is none); order 860001 is stored. Each gives a line twice.
    QStringList refused = headerLine("860000", "0001").split(u'\t');
    refused[9] = "AYER";
    downloaded({refused.join(u'\t'), headerLine("860001", "0001")},
               {itemLine("860000", "1", "1001", "1"), itemLine("860000", "1", "1001", "1"),
                itemLine("860001", "1", "1003", "2"), itemLine("860001", "1", "1003", "2")});
    dialogs.queueAnswer(vb::vbIgnore);
    console.CmdRecibePedido_Click();

    EXPECT_EQ(linesOf("860001").toStdString(), "1003 x 2 = 3136");
    const QStringList repeats = log().filter("item repetido en el archivo");
    EXPECT_EQ(repeats
                  .filter("Pedido WEB 860000: item repetido en el archivo (item 1, articulo 1001, cantidad 1), no "
                          "se importa: el pedido no se grabo")
                  .size(),
              1)
        << repeats.join("\n").toStdString();
    EXPECT_EQ(repeats
                  .filter("Pedido WEB 860001: item repetido en el archivo (item 1, articulo 1003, cantidad 2), se "
                          "importa una vez")
                  .size(),
              1)
        << repeats.join("\n").toStdString();
    EXPECT_EQ(repeats.size(), 2);
}

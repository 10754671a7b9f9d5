// The row a failed batch leaves in AUX_ERR outlives the reception's transaction it failed in.
#include <memory>

#include "ReceptionFixture.h"
#include "common/WriteLock.h"

namespace
{

const QString kOrder = orderLine({"200001", "PDA01", "1", "0001", "0001", "1", "2", "1", "19680.00",
                                  "2024-11-08 09:05:00", "-31.4", "-64.1", "2", "ENTREGAR TEMPRANO"});
const QStringList kItems{"200001\t1\t1001\t3\t4560.00\t0\t13680.00\t", "200001\t2\t1003\t4\t1500.00\t0\t6000.00\t"};

} // namespace

class ReceptionErrorRows : public ReceptionFixture
{
protected:
    // A reception of the order; `statements` first make the database refuse what the case needs.
    void receive(const QStringList& statements, const QStringList& items)
    {
        for (const QString& sql : statements)
            database.exec(sql);
        writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
        downloaded({kOrder}, items);
        console.CmdRecibePedido_Click();
    }
    // The last numbers of the order chequebooks.
    QString chequebooks()
    {
        return value("select group_concat(A_ULTIMO_NRO || '/' || B_ULTIMO_NRO || '/' || C_ULTIMO_NRO || '/' || "
                     "E_ULTIMO_NRO || '/' || M_ULTIMO_NRO, ',') from V_TA_CPTE where CODIGO = 'NP'");
    }
    // The one AUX_ERR row: the batch that failed is an INSERT into `table`, and the row names `reason`.
    void expectOneRow(const QString& table, const QString& reason)
    {
        ASSERT_EQ(value("select count(*) from AUX_ERR"), "1");
        const auto row = this->row("select * from AUX_ERR");
        EXPECT_TRUE(row["SQL"].contains("INSERT INTO " + table + " (")) << row["SQL"].toStdString();
        EXPECT_TRUE(row["DESCRIPCION"].contains(reason)) << row["DESCRIPCION"].toStdString();
        EXPECT_EQ(row["USUARIO"], "demo");
    }
};

// The header cannot be stored, and then its chequebook cannot be advanced: the operator leaves the order,
// whose transaction is rolled back.
TEST_F(ReceptionErrorRows, AHeaderRefusedInATransactionTheOperatorLeavesIsRecorded)
{
    const QString counters = chequebooks();
    dialogs.queueAnswer(vb::vbOK);    // the refused header's box
    dialogs.queueAnswer(vb::vbAbort); // the chequebook's
    receive({"CREATE TRIGGER sin_cabecera BEFORE INSERT ON V_MV_CPTE BEGIN SELECT RAISE(ABORT, 'cabecera "
             "bloqueada'); END",
             "CREATE TRIGGER sin_talonario BEFORE UPDATE ON V_TA_CPTE BEGIN SELECT RAISE(ABORT, 'talonario "
             "bloqueado'); END"},
            {});

    EXPECT_EQ(value("select count(*) from V_MV_CPTE where NROCOMPROBANTEASOCIADO = '200001'"), "0");
    EXPECT_EQ(chequebooks(), counters);
    ASSERT_GE(dialogs.boxes().size(), 2);
    EXPECT_TRUE(dialogs.boxes()[1].prompt.contains("talonario bloqueado")) << dialogs.boxes()[1].prompt.toStdString();
    expectOneRow("V_MV_CPTE", "cabecera bloqueada");
}

// A line cannot be stored, and then its order's commit is refused (a deferred check fails there): the order's
// lines are rolled back together.
TEST_F(ReceptionErrorRows, ALineRefusedInAnOrderWhoseCommitFailsIsRecorded)
{
    receive({"CREATE TABLE T_CIERRE (ID INTEGER PRIMARY KEY)",
             "CREATE TABLE T_PENDIENTE (ID INTEGER REFERENCES T_CIERRE (ID) DEFERRABLE INITIALLY DEFERRED)",
             "CREATE TRIGGER sin_linea BEFORE INSERT ON V_MV_CPTEINSUMOS WHEN trim(NEW.IDARTICULO) = '1003' BEGIN "
             "SELECT RAISE(ABORT, 'articulo bloqueado'); END",
             "CREATE TRIGGER sin_cierre AFTER UPDATE OF IMPORTE ON V_MV_CPTE BEGIN INSERT INTO T_PENDIENTE VALUES "
             "(1); END"},
            kItems);

    const QString voucher =
        value("select IDCOMPROBANTE from V_MV_CPTE where TC = 'NP' and NROCOMPROBANTEASOCIADO = '200001'");
    ASSERT_NE(voucher, "<no row>");
    EXPECT_EQ(value("select count(*) from V_MV_CPTEINSUMOS where IDCOMPROBANTE = '" + voucher + "'"), "0");
    EXPECT_EQ(log().filter("No se grabaron los items del pedido 200001").size(), 1) << log().join("\n").toStdString();
    expectOneRow("V_MV_CPTEINSUMOS", "articulo bloqueado");
}

// Another workstation holds the database's write lock past the time-out: the header it refuses is asked about once,
// and its row is not tried while the lock may still be there (that would wait the whole time-out again before the
// box); the next reception, once the lock is gone, writes it with its first order.
TEST_F(ReceptionErrorRows, AHeaderALockRefusedIsRecordedByTheNextReception)
{
    ConexionDatos().Conexion().CommandTimeout = 1;
    auto lock = std::make_unique<WriteLock>(database.path());
    dialogs.queueAnswer(vb::vbIgnore);
    receive({}, kItems);
    EXPECT_EQ(dialogs.prompts().filter(QRegularExpression("^Error .*database is locked")).size(), 1)
        << dialogs.prompts().join("\n").toStdString();
    lock.reset();
    EXPECT_EQ(value("select count(*) from AUX_ERR"), "0");
    EXPECT_EQ(value("select count(*) from V_MV_CPTE where NROCOMPROBANTEASOCIADO = '200001'"), "0");

    dialogs.clear();
    receive({}, kItems);
    EXPECT_EQ(value("select count(*) from V_MV_CPTEINSUMOS i join V_MV_CPTE c on c.TC = i.TC and c.IDCOMPROBANTE = "
                    "i.IDCOMPROBANTE where c.NROCOMPROBANTEASOCIADO = '200001'"),
              "2");
    expectOneRow("V_MV_CPTE", "database is locked");
}

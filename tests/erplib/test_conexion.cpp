// The data-access object: connecting, running statements and batches, errors, literals, lookups, and the
// same work through ODBC.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <unistd.h>

#include "common/TestSupport.h"
#include "erplib/ConexionDatos.h"
#include "platform/Currency.h"
#include "platform/Dialogs.h"
#include "test_conexion_fixture.h"

namespace
{

// A single list element holds the whole script. Its constraints exist to be broken by
// expectNativeErrors: the primary key, the reference from TST_PEDIDOS, the CATEGORIA list, the NOT
// NULL name and the length of NOTA. Codes are stored padded to four characters ('   1', '  10')
// while the tests mostly look them up as '1' and '10'. TST_PEDIDOS starts empty, which
// expectBatchBehaviour counts on.
const QStringList Tables{
    QStringLiteral("CREATE TABLE TST_CLIENTES (CODIGO TEXT COLLATE ERP PRIMARY KEY, NOMBRE TEXT COLLATE ERP NOT NULL, "
                   "SALDO NUMERIC, ALTA DATETIME, CATEGORIA TEXT COLLATE ERP CHECK (CATEGORIA IN ('A', 'B')), "
                   "NOTA VARCHAR(5) COLLATE ERP CHECK (length(NOTA) <= 5));"
                   "INSERT INTO TST_CLIENTES VALUES ('   1', 'Ana', 10.5, '2026-10-12 00:00:00', 'A', NULL),"
                   "('   2', 'Bruno', NULL, NULL, 'B', NULL), ('  10', 'Ñoño', -3, '2026-01-02 08:30:00', 'A', NULL);"
                   "CREATE TABLE TST_PEDIDOS (ID INTEGER PRIMARY KEY, CLIENTE TEXT COLLATE ERP "
                   "REFERENCES TST_CLIENTES (CODIGO), TOTAL NUMERIC);"),
};

// Gives the first column of the first row, or an invalid QVariant when there are no rows. A
// failing statement raises VbError out of here, because AbrirRecordset raises where EjecutarSQL
// only records the error.
QVariant value(clsConexionDatos& cn, const QString& sql)
{
    Recordset rs;
    cn.AbrirRecordset(sql, rs);
    return rs.EOF() ? QVariant() : rs.Fields(0).Value();
}

// The native numbers callers branch on, each provoked for real.
void expectNativeErrors(clsConexionDatos& cn)
{
    // '1' collides with the stored '   1' because the collation ignores the padding. Two CHECK
    // constraints lead to different numbers: a CATEGORIA outside the list is 547, while six
    // characters in NOTA, whose check is on length, are 8152, the number for text that would be
    // cut. A missing table (208) is told apart from a missing column (207). Each statement fails,
    // so the tables are left unchanged for whatever the calling test does next.
    const struct {
        const char* sql;
        long native;
    } cases[] = {
        {"INSERT INTO TST_CLIENTES (CODIGO, NOMBRE) VALUES ('1', 'duplicate of \"   1\"')", 2627},
        {"INSERT INTO TST_PEDIDOS (CLIENTE, TOTAL) VALUES ('999', 1)", 547},
        {"UPDATE TST_CLIENTES SET CATEGORIA = 'Z' WHERE CODIGO = '1'", 547},
        {"INSERT INTO TST_CLIENTES (CODIGO) VALUES ('5')", 515},
        {"UPDATE TST_CLIENTES SET NOTA = '123456' WHERE CODIGO = '1'", 8152},
        {"SELECT * FROM NO_EXISTE with(nolock)", 208},
        {"SELECT NO_EXISTE FROM TST_CLIENTES", 207},
        {"CREATE TABLE TST_CLIENTES (X INTEGER)", 2714},
        {"SELEC 1", 102},
        {"SELECT * FROM", 102},
        {"SELECT LEFT('a', -1)", 50000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        cn.EjecutarSQL(QString::fromUtf8(c.sql));
        // Exactly one also shows that the error of the previous case was cleared. A fatal
        // assertion in a helper returns from the helper alone; the calling test carries on after
        // it.
        ASSERT_EQ(cn.Conexion().Errors().Count(), 1);
        EXPECT_EQ(cn.Conexion().Errors().Item(0).NativeError, c.native);
        EXPECT_FALSE(cn.Conexion().Errors().Item(0).Description.isEmpty());
    }
    cn.EjecutarSQL(QStringLiteral("SELECT 1"));
    EXPECT_EQ(cn.Conexion().Errors().Count(), 0) << "cleared by the next statement";
}

// A batch whose middle statement fails: the error is reported, the other statements ran; in a transaction
// the caller then rolls all of it back.
void expectBatchBehaviour(clsConexionDatos& cn)
{
    // Expects TST_PEDIDOS to be empty. The first and third statements insert and the second hits
    // the stored '   2', so two orders remain: no transaction is open, and the failure neither
    // stops the batch nor undoes its neighbours.
    cn.EjecutarSQL(QStringLiteral("INSERT INTO TST_PEDIDOS (CLIENTE, TOTAL) VALUES ('1', 5)\r\n"
                                  "INSERT INTO TST_CLIENTES (CODIGO, NOMBRE) VALUES ('2', 'dup')\r\n"
                                  "INSERT INTO TST_PEDIDOS (CLIENTE, TOTAL) VALUES ('2', 7)"));
    ASSERT_EQ(cn.Conexion().Errors().Count(), 1);
    EXPECT_EQ(cn.Conexion().Errors().Item(0).NativeError, 2627);
    EXPECT_EQ(value(cn, QStringLiteral("SELECT COUNT(*) FROM TST_PEDIDOS")).toInt(), 2);

    // The batch has no COMMIT, so the transaction stays open after the call returns and the caller
    // decides its fate from the error count.
    cn.EjecutarSQL(QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO TST_PEDIDOS (CLIENTE, TOTAL) VALUES ('1', 1)\r"
                                  "INSERT INTO TST_CLIENTES (CODIGO, NOMBRE) VALUES ('   2', 'dup')\r"
                                  "INSERT INTO TST_PEDIDOS (CLIENTE, TOTAL) VALUES ('10', 2)\r"));
    ASSERT_EQ(cn.Conexion().Errors().Count(), 1);
    // Must succeed without an error, which needs the failed INSERT to have left the transaction
    // open. The count then goes back to 2: both orders of this batch are gone, the two from the
    // first batch stay.
    cn.EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(cn.Conexion().Errors().Count(), 0);
    EXPECT_EQ(value(cn, QStringLiteral("SELECT COUNT(*) FROM TST_PEDIDOS")).toInt(), 2);

    // The same pattern without a failure: one more order makes 3, and the balance of client 1 goes
    // from 10.5 to 11.5 once committed.
    cn.EjecutarSQL(QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO TST_PEDIDOS (CLIENTE, TOTAL) VALUES ('1', 1)\r"
                                  "UPDATE TST_CLIENTES SET SALDO = SALDO + 1 WHERE CODIGO = '1'\r"));
    ASSERT_EQ(cn.Conexion().Errors().Count(), 0);
    cn.EjecutarSQL(QStringLiteral("COMMIT TRANSACTION"));
    EXPECT_EQ(cn.Conexion().Errors().Count(), 0);
    EXPECT_EQ(value(cn, QStringLiteral("SELECT COUNT(*) FROM TST_PEDIDOS")).toInt(), 3);
    EXPECT_DOUBLE_EQ(value(cn, QStringLiteral("SELECT SALDO FROM TST_CLIENTES WHERE CODIGO = '1'")).toDouble(), 11.5);
}

} // namespace

TEST(ConexionDatos, ConnectsToSqliteFilesAndTheStatisticsFileBesideThem)
{
    // Leaves the shared ConexionDatos() object connected to a new database holding the test
    // tables, so it has to be created first.
    TestDatabase db(false, Tables);
    clsConexionDatos& cn = ConexionDatos();
    ASSERT_TRUE(cn.Conectado());
    EXPECT_EQ(cn.engine(), Engine::SQLite);
    EXPECT_EQ(cn.Usuario, "demo");
    EXPECT_EQ(value(cn, QStringLiteral("PRAGMA journal_mode")).toString(), "wal");
    // In SQLite, 1 is NORMAL, which suits the write-ahead log checked above.
    EXPECT_EQ(value(cn, QStringLiteral("PRAGMA synchronous")).toInt(), 1);
    // SQLite keeps this setting per connection and leaves it off by default, so it has to be
    // switched on at each connect. Otherwise an order for an unknown client would be accepted and
    // error 547 would not come up.
    EXPECT_EQ(value(cn, QStringLiteral("PRAGMA foreign_keys")).toInt(), 1) << "the schema declares references";
    // CommandTimeout is in seconds and SQLite's busy_timeout in milliseconds, hence 7 and 7000.
    // Changing it on an open connection must take effect without connecting again.
    cn.Conexion().CommandTimeout = 7;
    EXPECT_EQ(value(cn, QStringLiteral("PRAGMA busy_timeout")).toInt(), 7000);

    // The statistics database: a bare name beside the main file, created when missing.
    clsConexionDatos& stats = ConexionEstadisticas();
    stats.Proveedor = cn.ObtenerProveedor();
    stats.Servidor = QStringLiteral("SQLite");
    // No folder and no extension: the main database's folder and ".db" are added when connecting.
    stats.BaseDeDatos = QStringLiteral("QL_ESTADISTICAS");
    stats.Conectar(false, 3, QString(), true, false);
    ASSERT_TRUE(stats.Conectado());
    EXPECT_TRUE(QFile::exists(QDir(db.folder()).filePath(QStringLiteral("QL_ESTADISTICAS.db"))));
    stats.EjecutarSQL(QStringLiteral("CREATE TABLE TA_CONFIGURACION (CLAVE TEXT COLLATE ERP, VALOR TEXT)"));
    stats.EjecutarSQL(QStringLiteral("INSERT INTO TA_CONFIGURACION VALUES ('TIMEOUT', '90')"));
    ASSERT_EQ(stats.Conexion().Errors().Count(), 0);
    // A recordset opened on the main object can read through another connection.
    Recordset rs;
    // The third argument replaces the object's own connection for this one recordset. The key is
    // stored as 'TIMEOUT' and asked for as 'timeout', so the ERP collation has to work on the
    // statistics connection as well.
    cn.AbrirRecordset(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'timeout'"), rs,
                      &stats.Conexion());
    EXPECT_EQ(rs("VALOR").toString(), "90");

    // Its connection text opens the same file again.
    clsConexionDatos again(QStringLiteral("again"));
    // Servidor and BaseDeDatos are left unset on this object, so the connection text alone must be
    // enough to find the file.
    again.Conectar(false, 3, cn.CadenaConexion(), true, true);
    ASSERT_TRUE(again.Conectado());
    EXPECT_EQ(value(again, QStringLiteral("SELECT NOMBRE FROM TST_CLIENTES WHERE CODIGO = '10'")).toString(), "Ñoño");
}

TEST(ConexionDatos, ConectarNeverRaisesAndReportsNoConnection)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("garbage.db"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists and can be opened, but it has no SQLite header. SQLite reads a file only
    // when it first needs its contents, so a plain open would not notice; Conectar has to touch
    // the database to report this case.
    file.write(QByteArray(4096, 'x'));
    // Closing writes out the buffered bytes before the database engine looks at the file.
    file.close();

    // In order: a folder that does not exist, a file that is no database, no database name at all,
    // a provider that cannot be used here, and an ODBC driver that is not installed. The first
    // three go through Servidor and BaseDeDatos, the last two through the connection text.
    const struct {
        const char* servidor;
        QString base;
        const char* text;
    } cases[] = {
        {"sqlite", dir.filePath(QStringLiteral("missing/erp.db")), ""},
        {"SQLITE", garbage, ""},
        {"sqlite", QString(), ""},
        {"", QString(), "Provider=OraOLEDB.Oracle.1;Data Source=ERP;User Id=u;Password=p;"},
        {"", QString(), "DRIVER={No Such Driver};SERVER=x;DATABASE=y;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new object for each case, so errors counted below cannot come from an earlier attempt.
        clsConexionDatos cn(QStringLiteral("failing"));
        cn.Servidor = QString::fromUtf8(c.servidor);
        cn.BaseDeDatos = c.base;
        EXPECT_NO_THROW(cn.Conectar(false, 3, QString::fromUtf8(c.text), true, true));
        EXPECT_FALSE(cn.Conectado());
        // After a failed attempt the engine must read None, even where Servidor named SQLite, so
        // code that branches on it does not take a dead connection for a live one.
        EXPECT_EQ(cn.engine(), Engine::None);
        // At least one rather than exactly one, since a driver may report several records for a
        // single failure.
        EXPECT_GE(cn.Conexion().Errors().Count(), 1);
    }
}

// The helper is shared with the ODBC test, so both ways of connecting have to produce the same
// numbers.
TEST(ConexionDatos, MapsSqliteErrorsToSqlServerNumbers)
{
    TestDatabase db(false, Tables);
    expectNativeErrors(ConexionDatos());
}

TEST(ConexionDatos, RunsBatchesStatementByStatementAndKeepsTransactionsWhole)
{
    // The helper expects an empty TST_PEDIDOS, so this test starts from its own database.
    TestDatabase db(false, Tables);
    expectBatchBehaviour(ConexionDatos());

    // A BEGIN inside an open transaction is counted, as SQL Server does: only the outer COMMIT commits.
    clsConexionDatos& cn = ConexionDatos();
    cn.EjecutarSQL(QStringLiteral("BEGIN TRANSACTION"));
    // The nesting count goes 1, 2, back to 1 at the first COMMIT and to 0 at the second, and the
    // second is the one that writes.
    cn.EjecutarSQL(QStringLiteral("BEGIN TRANSACTION\rINSERT INTO TST_PEDIDOS (CLIENTE, TOTAL) VALUES ('2', 9)"));
    cn.EjecutarSQL(QStringLiteral("COMMIT TRANSACTION"));
    EXPECT_EQ(cn.Conexion().Errors().Count(), 0);
    // db.scalar does not see the open transaction of cn, so it returns 0 until the outer COMMIT
    // and 1 after it. Reading through cn would show the row too early.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TST_PEDIDOS WHERE TOTAL = 9").toInt(), 0) << "still uncommitted";
    cn.EjecutarSQL(QStringLiteral("COMMIT TRANSACTION"));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TST_PEDIDOS WHERE TOTAL = 9").toInt(), 1);
    // Nothing is open any more, so a further ROLLBACK has to report 3903, SQL Server's number for
    // a rollback without a transaction. This also proves that the count came back to zero.
    cn.EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION"));
    ASSERT_EQ(cn.Conexion().Errors().Count(), 1);
    EXPECT_EQ(cn.Conexion().Errors().Item(0).NativeError, 3903);
}

TEST(ConexionDatos, AFailureWithoutAProviderErrorStillLeavesAnError)
{
    TestDatabase db(false, Tables);
    // Never connected, so no provider exists to report anything; callers that look just at the
    // error count must still see a failure.
    clsConexionDatos never(QStringLiteral("never"));
    never.EjecutarSQL(QStringLiteral("SELECT 1"));
    EXPECT_EQ(never.Conexion().Errors().Count(), 1);

    clsConexionDatos& cn = ConexionDatos();
    // Closed underneath the object, without Desconectar, so Conectado has to follow the real state
    // instead of a remembered one.
    cn.Conexion().Close(); // the connection is lost
    EXPECT_FALSE(cn.Conectado());
    cn.EjecutarSQL(QStringLiteral("INSERT INTO TST_PEDIDOS (CLIENTE, TOTAL) VALUES ('1', 1)"));
    ASSERT_EQ(cn.Conexion().Errors().Count(), 1);
    EXPECT_FALSE(cn.Conexion().Errors().Item(0).Description.isEmpty());
    // The three ways to run SQL differ: EjecutarSQL records the error and returns, while Execute
    // on the connection and AbrirRecordset raise VbError.
    EXPECT_THROW(cn.Conexion().Execute(QStringLiteral("SELECT 1")), VbError);
    Recordset rs;
    EXPECT_THROW(cn.AbrirRecordset(QStringLiteral("SELECT 1"), rs), VbError);
    // Still 1 after three failed calls: each replaces the earlier error instead of adding to it.
    // The recordset must stay closed as well.
    EXPECT_EQ(cn.Conexion().Errors().Count(), 1);
    EXPECT_FALSE(rs.IsOpen());
}

TEST(ConexionDatos, TheProcessEndsCleanlyWithTheSharedConnectionOpen)
{
    TestDatabase db(false, Tables);
    // In this style the child process starts the test program again and runs this test from its
    // beginning, instead of going on from a fork. The child therefore opens its own database and
    // connection.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit destroys static objects but not locals, so db is not cleaned up and the shared
    // connection is still open at that point. A crash while statics are destroyed would end the
    // child with a signal instead of code 0 and fail the test. The empty pattern accepts whatever
    // is written to stderr.
    EXPECT_EXIT(
        {
            ConexionDatos().EjecutarSQL(QStringLiteral("SELECT 1"));
            std::exit(ConexionDatos().Conectado() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ConexionDatos, ValorSqlWritesSafeLiteralsWhateverTheLocale)
{
    TestDatabase db(false, Tables);
    clsConexionDatos& cn = ConexionDatos();
    const QLocale previous;
    // This locale writes decimals with a comma and groups with a point, so a number formatted by
    // locale would give 1234,5, which SQL reads as two values.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    // The delimiter picks the kind of literal: ' for text, @ for numbers, # for dates. Currency
    // keeps four decimals in an integer, so raw 12345000 is 1234.5. Text given as a number is
    // accepted with a decimal point or in the local form, and "1.234,5" gives 1234.5. An empty
    // text is a valid text literal but not a number, and a null variant becomes NULL without
    // quotes.
    const struct {
        QVariant value;
        const char* delimiter;
        const char* literal; // nullptr: VbError 13
    } cases[] = {
        {QStringLiteral("O'Brien"), "'", "'O''Brien'"},
        {QStringLiteral("abc"), "'", "'abc'"},
        {QStringLiteral(""), "'", "''"},
        {QVariant(), "'", "NULL"},
        {1234.5, "@", "1234.5"},
        {-0.25, "@", "-0.25"},
        {1234567.0, "@", "1234567"},
        {QVariant::fromValue(Currency::fromRaw(12345000)), "@", "1234.5"},
        {42, "@", "42"},
        {QStringLiteral("1234.5"), "@", "1234.5"},
        {QStringLiteral(" 12 "), "@", "12"},
        {QStringLiteral("1.234,5"), "@", "1234.5"},
        {QStringLiteral("abc"), "@", nullptr},
        {QStringLiteral(""), "@", nullptr},
        {QStringLiteral("12abc"), "@", nullptr},
        {QDateTime(QDate(2026, 10, 12), QTime(14, 5)), "#", "'2026-10-12 14:05:00'"},
        {QStringLiteral("12/10/2026"), "#", "'2026-10-12 00:00:00'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString() + " " + c.delimiter);
        if (!c.literal) {
            // The inner catch checks the error number and throws again, because EXPECT_THROW sees
            // just an exception that leaves its block.
            EXPECT_THROW(
                {
                    try {
                        cn.ValorSQL(c.value, QString::fromUtf8(c.delimiter));
                    } catch (const VbError& e) {
                        EXPECT_EQ(e.Number(), VbError::TypeMismatch);
                        throw;
                    }
                },
                VbError);
            continue;
        }
        EXPECT_EQ(cn.ValorSQL(c.value, QString::fromUtf8(c.delimiter)), QString::fromUtf8(c.literal));
    }
    // The default locale belongs to the whole process, so tests that run later would inherit the
    // Argentine one.
    QLocale::setDefault(previous);

    // A hostile text goes in and comes back as it was; nothing else happens.
    const QString name = QStringLiteral("x'); DELETE FROM TST_CLIENTES; --");
    // Both values are passed to a single arg call, which fills the placeholders in one pass; with
    // chained calls, a "%2" inside the name would be replaced too.
    cn.EjecutarSQL(QStringLiteral("INSERT INTO TST_CLIENTES (CODIGO, NOMBRE, SALDO) VALUES ('9', %1, %2)")
                       .arg(cn.ValorSQL(name, QStringLiteral("'")), cn.ValorSQL(1.5, QStringLiteral("@"))));
    ASSERT_EQ(cn.Conexion().Errors().Count(), 0);
    EXPECT_EQ(db.scalar("SELECT NOMBRE FROM TST_CLIENTES WHERE CODIGO = '9'").toString(), name);
    // The three seeded clients plus this one; the DELETE inside the name stayed plain text.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TST_CLIENTES").toInt(), 4);
}

TEST(ConexionDatos, ObtenerRegistroAndBuscarValorFindRowsByKey)
{
    TestDatabase db(false, Tables);
    clsConexionDatos& cn = ConexionDatos();
    Recordset rs;
    // The bare '1' finds the row stored as '   1'.
    EXPECT_TRUE(cn.ObtenerRegistro(QStringLiteral("TST_CLIENTES"), QStringLiteral("1"), QStringLiteral("CODIGO"), rs));
    EXPECT_EQ(rs("NOMBRE").toString(), "Ana");
    // The quote in the key must not break the statement. "Not found" is a false result with an
    // open, empty recordset, not an error.
    EXPECT_FALSE(
        cn.ObtenerRegistro(QStringLiteral("TST_CLIENTES"), QStringLiteral("O'X"), QStringLiteral("CODIGO"), rs));
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_TRUE(rs.EOF());

    // Writable when asked.
    ASSERT_TRUE(cn.ObtenerRegistro(QStringLiteral("TST_CLIENTES"), QStringLiteral("2"), QStringLiteral("CODIGO"), rs, 8,
                                   QString(), false));
    // Assigning to a field changes the recordset; the table gets the value at Update, which the
    // next line reads back through db.
    rs.Fields("SALDO") = 4;
    rs.Update();
    EXPECT_EQ(db.scalar("SELECT SALDO FROM TST_CLIENTES WHERE CODIGO = '2'").toInt(), 4);

    // Keys that match nothing, and a row excluded by the extra condition, give an empty string
    // rather than an error. Client 1 has an ALTA, but its category is 'A', so the condition on 'B'
    // hides it. The last case looks up by NOMBRE and returns the code with its padding, '   1', as
    // stored.
    const struct {
        QVariant key;
        const char* result;
        const char* keyColumn;
        int kind;
        const char* condition;
        QVariant expected;
    } cases[] = {
        {QStringLiteral("10"), "NOMBRE", "CODIGO", 8, "", QStringLiteral("Ñoño")},
        {QStringLiteral("10"), "SALDO", "CODIGO", 8, "", -3},
        {QStringLiteral("77"), "NOMBRE", "CODIGO", 8, "", QString()},
        {QStringLiteral("O'Hara"), "NOMBRE", "CODIGO", 8, "", QString()},
        {QStringLiteral("   1"), "ALTA", "CODIGO", 8, "CATEGORIA = 'B'", QString()},
        {QStringLiteral("ana"), "CODIGO", "NOMBRE", 8, "CATEGORIA = 'a'", QStringLiteral("   1")},
    };
    cn.EjecutarSQL(QStringLiteral("UPDATE TST_CLIENTES SET ALTA = NULL WHERE CODIGO = '2'"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toString().toStdString());
        const QVariant found = cn.BuscarValor(QStringLiteral("TST_CLIENTES"), c.key, QString::fromUtf8(c.result),
                                              QString::fromUtf8(c.keyColumn), c.kind, QString::fromUtf8(c.condition));
        if (c.expected.userType() == QMetaType::Int)
            EXPECT_EQ(found.toInt(), c.expected.toInt());
        else
            EXPECT_EQ(found.toString(), c.expected.toString());
    }
    EXPECT_EQ(cn.BuscarValor(QStringLiteral("TST_CLIENTES"), QStringLiteral("2"), QStringLiteral("ALTA"),
                             QStringLiteral("CODIGO")),
              QVariant(QString()))
        << "a Null value comes back empty";
    // A numeric key goes with kind 3, while the text keys above use 8.
    cn.EjecutarSQL(QStringLiteral("INSERT INTO TST_PEDIDOS (ID, CLIENTE, TOTAL) VALUES (12, '1', 8.25)"));
    EXPECT_DOUBLE_EQ(
        cn.BuscarValor(QStringLiteral("TST_PEDIDOS"), 12, QStringLiteral("TOTAL"), QStringLiteral("ID"), 3).toDouble(),
        8.25);
}

TEST(ConexionDatos, MostrarConsultaListsTheFilteredRowsAndReturnsThePick)
{
    TestDatabase db(false, Tables);
    clsConexionDatos& cn = ConexionDatos();
    QStringList captions;
    QList<QStringList> shown;
    // Captured by reference in the hook, so changing it later changes the row the next dialog
    // picks.
    int answer = 0;
    // The hook is static, shared by all clsConexionDatos objects. It stands in for the dialog: it
    // keeps what would be listed and returns the index of the chosen row, or a negative number for
    // no choice.
    clsConexionDatos::setPickListHook([&](const QStringList& c, const QList<QStringList>& rows) {
        captions = c;
        shown = rows;
        return answer;
    });
    // Passed in as the name of the key column and overwritten with the picked key, so it has to be
    // set again before each call.
    QString codigo = QStringLiteral("CODIGO");
    // A part of the name in another case must find 'Ñoño', so the filter has to fold letters
    // outside ASCII too.
    EXPECT_TRUE(cn.MostrarConsulta(QStringLiteral("TST_CLIENTES"), QStringLiteral("ÑOÑ"), codigo, QString(),
                                   QStringLiteral("NOMBRE"), QString()));
    EXPECT_EQ(codigo, "  10");
    EXPECT_EQ(captions, (QStringList{"CODIGO", "NOMBRE"}));
    EXPECT_EQ(shown.size(), 1);

    codigo = QStringLiteral("CODIGO");
    // An empty search text does not filter, and the condition brings its own WHERE. The extra
    // column SALDO is listed last, with its numbers as plain text: "10.5" and "-3".
    EXPECT_TRUE(cn.MostrarConsulta(QStringLiteral("TST_CLIENTES"), QString(), codigo, QStringLiteral("SALDO"),
                                   QStringLiteral("NOMBRE"), QStringLiteral("WHERE CATEGORIA = 'a'")));
    EXPECT_EQ(shown, (QList<QStringList>{{"   1", "Ana", "10.5"}, {"  10", "Ñoño", "-3"}}));

    answer = -1;
    codigo = QStringLiteral("CODIGO");
    EXPECT_FALSE(cn.MostrarConsulta(QStringLiteral("TST_CLIENTES"), QStringLiteral("O'Brien"), codigo, QString(),
                                    QStringLiteral("NOMBRE"), QString()));
    // Without a pick the result is false and the variable is emptied, so the column name cannot be
    // taken for a code.
    EXPECT_EQ(codigo, "");
    EXPECT_TRUE(shown.isEmpty());
    // The hook holds references to locals of this test and would outlive them, so it has to be
    // removed before they go.
    clsConexionDatos::setPickListHook({});
}

TEST(ConexionDatos, InformarErrorAsksTheOperatorAndReturnsTheAnswer)
{
    ScriptedDialogs dialogs;
    // The answer has to be queued before the dialog is asked for.
    dialogs.queueAnswer(vb::vbRetry);
    clsConexionDatos cn(QStringLiteral("report"));
    const VbError error(2627, QStringLiteral("Violation of PRIMARY KEY constraint "), QStringLiteral("SQLite"));
    EXPECT_EQ(cn.InformarError(error, QVariant(), QStringLiteral("GrabaPedido")), vb::vbRetry);
    ASSERT_EQ(dialogs.boxes().size(), 1);
    const ScriptedDialogs::Box& box = dialogs.boxes().first();
    // 18 is 16 (critical icon) + 2 (Abort, Retry, Ignore), the values of the VB message box
    // constants.
    EXPECT_EQ(box.buttons, 18);
    EXPECT_EQ(box.title, "Aviso al Operador");
    EXPECT_TRUE(box.prompt.contains(QLatin1String("2627")));
    EXPECT_TRUE(box.prompt.contains(QLatin1String("Violation of PRIMARY KEY constraint")));
    EXPECT_TRUE(box.prompt.contains(QLatin1String("GrabaPedido")));
    EXPECT_EQ(cn.InformarError(error), vb::vbAbort) << "an empty queue answers the first button";
}

// The same work through unixODBC and the SQLite ODBC driver, with the module loaded on that connection.
TEST(ConexionDatos, WorksThroughOdbcWithTheSqliteDriver)
{
    TestDatabase db(false, Tables);
    // The shared connection is closed first, so the work below goes through ODBC alone.
    ConexionDatos().Desconectar();
    clsConexionDatos cn(QStringLiteral("odbc"));
    // The helper returns a reason to skip, or an empty text once it has tried to connect; success
    // is checked separately below.
    if (const QString skip = connectThroughSqliteOdbc(cn, db.path()); !skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    ASSERT_TRUE(cn.Conectado()) << cn.Conexion().Errors().Item(0).Description.toStdString();
    EXPECT_EQ(cn.engine(), Engine::SQLite);
    EXPECT_TRUE(cn.CadenaConexion().endsWith(";LoadExt=" + binPath(QStringLiteral("tornavel_sqlite.so")) + ";"))
        << cn.CadenaConexion().toStdString();
    EXPECT_EQ(cn.AdaptarSQL(QStringLiteral("SELECT TOP 1 X FROM T (nolock)")), "SELECT X FROM T LIMIT 1");

    Recordset rs;
    // 'ANA' in capitals must still exclude 'Ana', which leaves client 2 and then client 10.
    cn.AbrirRecordset(QStringLiteral("SELECT TOP 2 CODIGO, NOMBRE, SALDO, ALTA FROM TST_CLIENTES WITH (NOLOCK) "
                                     "WHERE LTRIM(RTRIM(NOMBRE)) <> 'ANA' ORDER BY CODIGO"),
                      rs);
    // Fatal because the lines below move through both rows.
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs("nombre").toString(), "Bruno");
    EXPECT_TRUE(rs.Fields("SALDO").IsNull());
    rs.MoveNext();
    EXPECT_EQ(rs("NOMBRE").toString(), "Ñoño");
    EXPECT_DOUBLE_EQ(rs("SALDO").toDouble(), -3);
    EXPECT_EQ(rs("ALTA"), QVariant(QDateTime(QDate(2026, 1, 2), QTime(8, 30))));

    // This order works because the error cases change no rows, so the batch helper still finds an
    // empty TST_PEDIDOS and client 1 with a balance of 10.5.
    expectNativeErrors(cn);
    expectBatchBehaviour(cn);

    // Changes through a recordset, with bound values.
    cn.AbrirRecordset(QStringLiteral("SELECT * FROM TST_CLIENTES WHERE 1 = 0"), rs, nullptr, 2, 3);
    rs.AddNew();
    rs.Fields("CODIGO") = QStringLiteral("  20");
    rs.Fields("NOMBRE") = QStringLiteral("D'Angelo");
    rs.Fields("ALTA") = QDateTime(QDate(2026, 10, 13), QTime(9, 0));
    rs.Update();
    // Joining the two columns shows the date as stored: text with the year first and with seconds,
    // the form that literals are rewritten to.
    EXPECT_EQ(db.scalar("SELECT NOMBRE || ALTA FROM TST_CLIENTES WHERE CODIGO = '20'").toString(),
              "D'Angelo2026-10-13 09:00:00");
    cn.AbrirRecordset(QStringLiteral("SELECT * FROM TST_CLIENTES WHERE CODIGO = '20'"), rs, nullptr, 2, 3);
    rs.Fields("SALDO") = 2.5;
    rs.Update();
    EXPECT_DOUBLE_EQ(db.scalar("SELECT SALDO FROM TST_CLIENTES WHERE CODIGO = '20'").toDouble(), 2.5);
}

// A database file with another name (a hard link) is opened by neither engine, by either name: SQLite keeps its recent
// changes in a log beside the name it opened, so programs on the two names would not see each other's orders, and
// the log of one would later be written over the other's. With one name left, it opens again.
TEST(ConexionDatos, ADatabaseFileWithAnotherNameIsNotOpened)
{
    TestDatabase db(false, Tables);
    // The file must not be in use by the shared connection while it gets its second name.
    ConexionDatos().Desconectar();
    const QString other = QFileInfo(db.path()).dir().filePath(QStringLiteral("otro.db"));
    // Both names sit in one folder because a hard link cannot cross file systems.
    ASSERT_EQ(::link(QFile::encodeName(db.path()).constData(), QFile::encodeName(other).constData()), 0);
    // Returns an empty text, meaning "do not skip", so that it has the same signature as
    // connectThroughSqliteOdbc and fits the table below.
    const auto connectNative = [](clsConexionDatos& cn, const QString& file) {
        cn.Servidor = QStringLiteral("sqlite");
        cn.BaseDeDatos = file;
        cn.Conectar(false, 3, QString(), true, true);
        return QString();
    };
    const struct {
        const char* engine;
        std::function<QString(clsConexionDatos&, const QString&)> connect;
    } engines[] = {{"native", connectNative}, {"odbc", connectThroughSqliteOdbc}};
    for (const auto& engine : engines) {
        for (const QString& file : {db.path(), other}) {
            SCOPED_TRACE(std::string(engine.engine) + " " + file.toStdString());
            clsConexionDatos cn(QStringLiteral("nombres"));
            // GTEST_SKIP leaves the whole test, not just this turn of the loop. The native engine
            // comes first, so both names have been tried with it before a missing ODBC driver can
            // end the test.
            if (const QString skip = engine.connect(cn, file); !skip.isEmpty()) GTEST_SKIP() << skip.toStdString();
            EXPECT_FALSE(cn.Conectado());
            ASSERT_GE(cn.Conexion().Errors().Count(), 1);
            EXPECT_TRUE(cn.Conexion().Errors().Item(0).Description.contains(
                "tiene otros nombres (2 enlaces duros al mismo archivo)"))
                << cn.Conexion().Errors().Item(0).Description.toStdString();
            // No log may appear beside the refused name, so the check has to come before SQLite
            // starts to work on the file.
            EXPECT_FALSE(QFile::exists(file + "-wal"));
        }
    }
    // Removes one name and not the data; the link count drops from 2 to 1 and the file may be
    // opened again.
    ASSERT_TRUE(QFile::remove(other));
    for (const auto& engine : engines) {
        SCOPED_TRACE(engine.engine);
        clsConexionDatos cn(QStringLiteral("un nombre"));
        if (const QString skip = engine.connect(cn, db.path()); !skip.isEmpty()) GTEST_SKIP() << skip.toStdString();
        EXPECT_TRUE(cn.Conectado());
    }
}

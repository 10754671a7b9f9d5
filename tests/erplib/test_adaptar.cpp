// The T-SQL the program writes, as the SQLite dialect receives it, and what it does on a real database.

#include <QDateTime>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "erplib/SqlAdapter.h"
#include "test_conexion_fixture.h"

namespace
{

// The cases lean on the odd values in these rows. TC is stored padded ('NP  ') but looked up as
// 'NP', and the two receipt numbers end in 'X' and 'x', so a match depends on the ERP collation
// declared on the text columns. Estado is NULL for the ISNULL case, and TST_LOG starts empty so
// that inserted rows can be counted. The dates are already in the year-first form the adapter
// writes.
const char* const Tables = R"(
CREATE TABLE AUX_ERR (Proceso TEXT COLLATE ERP, Fecha DATETIME, Error INTEGER, Descripcion TEXT COLLATE ERP);
INSERT INTO AUX_ERR VALUES ('p1', '2026-10-12 00:00:00', 1, 'uno'), ('p2', '2026-10-13 14:05:00', 2, 'dos');
CREATE TABLE V_MV_CPTE (TC TEXT COLLATE ERP, IDCOMPROBANTE TEXT COLLATE ERP, FECHA DATETIME, IMPORTE NUMERIC,
                        ANULADA INTEGER, CUENTA TEXT COLLATE ERP);
INSERT INTO V_MV_CPTE VALUES ('NP  ', '000100000001X', '2026-10-12 00:00:00', 100.5, 0, '11201001'),
                             ('NC  ', '000100000002x', '2026-10-12 00:00:00', 20, 1, '11201002');
CREATE TABLE V_MV_CTROL_CPTE (TC TEXT COLLATE ERP, NUMERO TEXT COLLATE ERP);
INSERT INTO V_MV_CTROL_CPTE VALUES ('x', '1'), ('y', '2');
CREATE TABLE MA_CUENTAS (CODIGO TEXT COLLATE ERP PRIMARY KEY, DESCRIPCION TEXT COLLATE ERP);
INSERT INTO MA_CUENTAS VALUES ('11201001', 'Cliente Uno');
CREATE TABLE MA_CUENTASADIC (CODIGO TEXT COLLATE ERP PRIMARY KEY, CALLE TEXT COLLATE ERP, NUMERO TEXT COLLATE ERP);
INSERT INTO MA_CUENTASADIC VALUES ('11201001', 'San Martin', '123');
CREATE TABLE MV_ASIENTOS (TC TEXT COLLATE ERP, "DEBE-HABER" TEXT COLLATE ERP, IMPORTE NUMERIC, Estado INTEGER);
INSERT INTO MV_ASIENTOS VALUES ('AS', 'D', 10, NULL);
CREATE TABLE TST_LOG (Id INTEGER PRIMARY KEY, Texto TEXT COLLATE ERP);
)";

// A row can leave out column because it has a default. It is needed when the value to check is not
// the first one, as with B in the case with two CONVERT calls.
struct AdapterCase {
    const char* tsql;
    // Compared character by character, so blanks and line ends count. For example "MA_CUENTAS
    // with(nolock)WHERE" must become "MA_CUENTAS WHERE", with a blank kept between the two words.
    const char* sqlite; // AdaptarSQL's text
    const char* query;  // run after tsql (T-SQL too); nullptr: tsql is itself the query
    // The variant's type also picks the comparison in the loop below: Int compares as a 64-bit
    // integer, Double with floating-point tolerance, text and dates as equal variants.
    QVariant expected;  // first value of the query (or of `column`)
    const char* column = nullptr;
};

} // namespace

// The cases share one database and run in table order, so a case that writes must keep its place.
// The ROLLBACK case expects 5 rows in TST_LOG: 1 from INSERT ... VALUES ('a'), 2 copied from
// AUX_ERR and 2 from the committed batch. In the same way, the case that reads 'D' from
// [DEBE-HABER] must come before the one that updates it to 'H;x'.
TEST(AdaptarSQL, RewritesTheProgramsTsqlAndTheResultRunsOnSQLite)
{
    // A DATETIME column is expected back as a QDateTime, not as text, so this value has to match
    // in type as well as in moment.
    const QVariant date1012 = QDateTime(QDate(2026, 10, 12), QTime(0, 0));
    // A "+" becomes || once an operand is known to be text, stays + beside a number, and goes to
    // tsql_add between two bare columns, whose types the statement does not tell. (IMPORTE +
    // ANULADA + 1) * 2 is thus (100.5 + 0 + 1) * 2 = 203. || binds tighter than * in SQLite, so
    // 'x' + IMPORTE * 2 needs the added parentheses to give 'x40'. A literal is rewritten as a
    // day-first date when the whole of it is one: 'el 12/10/26' and the impossible '31/02/2026'
    // stay as written.
    const AdapterCase cases[] = {
        // Table hints and TOP.
        {"select  top 1 * from AUX_ERR  with(nolock) ", "select * from AUX_ERR LIMIT 1 ", nullptr, "p1"},
        {"SELECT DISTINCT TOP (1) TC FROM V_MV_CPTE WITH (NOLOCK) ORDER BY TC",
         "SELECT DISTINCT TC FROM V_MV_CPTE ORDER BY TC LIMIT 1", nullptr, "NC  "},
        {"SELECT CUENTA FROM V_MV_CPTE WHERE IDCOMPROBANTE = (SELECT TOP 1 IDCOMPROBANTE FROM V_MV_CPTE (nolock) "
         "ORDER BY IDCOMPROBANTE DESC)",
         "SELECT CUENTA FROM V_MV_CPTE WHERE IDCOMPROBANTE = (SELECT IDCOMPROBANTE FROM V_MV_CPTE ORDER BY "
         "IDCOMPROBANTE DESC LIMIT 1)",
         nullptr, "11201002"},
        {"SELECT COUNT(*) FROM MA_CUENTAS with(nolock)WHERE CODIGO = '11201001'",
         "SELECT COUNT(*) FROM MA_CUENTAS WHERE CODIGO = '11201001'", nullptr, 1},
        // "+": columns of unknown type, text literals, text functions, numbers.
        {"SELECT dbo.MA_CUENTASADIC.CALLE + dbo.MA_CUENTASADIC.NUMERO AS Direccion FROM dbo.MA_CUENTASADIC",
         "SELECT tsql_add(MA_CUENTASADIC.CALLE, MA_CUENTASADIC.NUMERO) AS Direccion FROM MA_CUENTASADIC", nullptr,
         "San Martin123"},
        {"SELECT 'Cta ' + CODIGO + ' - ' + DESCRIPCION FROM MA_CUENTAS",
         "SELECT 'Cta ' || CODIGO || ' - ' || DESCRIPCION FROM MA_CUENTAS", nullptr, "Cta 11201001 - Cliente Uno"},
        {"SELECT (IMPORTE + ANULADA + 1) * 2 FROM V_MV_CPTE WHERE TC = 'NP'",
         "SELECT (tsql_add(IMPORTE, ANULADA) + 1) * 2 FROM V_MV_CPTE WHERE TC = 'NP'", nullptr, 203.0},
        {"SELECT LTRIM(RTRIM(TC)) + '-' + IDCOMPROBANTE FROM V_MV_CPTE WHERE ANULADA = 0",
         "SELECT LTRIM(RTRIM(TC)) COLLATE ERP || '-' || IDCOMPROBANTE FROM V_MV_CPTE WHERE ANULADA = 0", nullptr,
         "NP-000100000001X"},
        {"SELECT LEFT(IDCOMPROBANTE, 4) + RIGHT(IDCOMPROBANTE, 1) FROM V_MV_CPTE WHERE TC = 'NP'",
         "SELECT tsql_left(IDCOMPROBANTE, 4) COLLATE ERP || tsql_right(IDCOMPROBANTE, 1) COLLATE ERP FROM V_MV_CPTE "
         "WHERE TC = 'NP'",
         nullptr, "0001X"},
        {"SELECT 'x' + IMPORTE * 2 FROM V_MV_CPTE WHERE TC = 'NC'",
         "SELECT 'x' || (IMPORTE * 2) FROM V_MV_CPTE WHERE TC = 'NC'", nullptr, "x40"},
        {"SELECT MAX(ANULADA) + 1 FROM V_MV_CPTE", "SELECT MAX(ANULADA) + 1 FROM V_MV_CPTE", nullptr, 2},
        {"SELECT -1 + 2, +3", "SELECT -1 + 2, +3", nullptr, 1},
        // Trimmed and upper-cased comparisons stay case-insensitive.
        {"SELECT COUNT(*) FROM V_MV_CPTE WHERE LTRIM(RTRIM(TC)) = 'np'",
         "SELECT COUNT(*) FROM V_MV_CPTE WHERE LTRIM(RTRIM(TC)) COLLATE ERP = 'np'", nullptr, 1},
        {"SELECT COUNT(*) FROM MA_CUENTAS WHERE UPPER(DESCRIPCION) = 'cliente uno'",
         "SELECT COUNT(*) FROM MA_CUENTAS WHERE UPPER(DESCRIPCION) COLLATE ERP = 'cliente uno'", nullptr, 1},
        {"SELECT COUNT(*) FROM V_MV_CPTE WHERE SUBSTRING(IDCOMPROBANTE,13,1) = 'x'",
         "SELECT COUNT(*) FROM V_MV_CPTE WHERE SUBSTRING(IDCOMPROBANTE,13,1) COLLATE ERP = 'x'", nullptr, 2},
        {"SELECT COUNT(*) FROM MA_CUENTAS LEFT OUTER JOIN MA_CUENTASADIC ON MA_CUENTAS.CODIGO = MA_CUENTASADIC.CODIGO",
         "SELECT COUNT(*) FROM MA_CUENTAS LEFT OUTER JOIN MA_CUENTASADIC ON MA_CUENTAS.CODIGO = MA_CUENTASADIC.CODIGO",
         nullptr, 1},
        // Names and literals.
        {"SELECT [DEBE-HABER] FROM [dbo].[MV_ASIENTOS]", "SELECT \"DEBE-HABER\" FROM \"MV_ASIENTOS\"", nullptr, "D"},
        {"SELECT COUNT(*) FROM MA_CUENTAS WHERE DESCRIPCION = N'Cliente Uno'",
         "SELECT COUNT(*) FROM MA_CUENTAS WHERE DESCRIPCION = 'Cliente Uno'", nullptr, 1},
        {"SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND (FECHA >='12/10/26' AND FECHA <='12/10/2026')",
         "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND (FECHA >='2026-10-12 00:00:00' AND FECHA "
         "<='2026-10-12 00:00:00')",
         nullptr, 1},
        {"SELECT Proceso FROM AUX_ERR WHERE Fecha = '13/10/2026 14:05'",
         "SELECT Proceso FROM AUX_ERR WHERE Fecha = '2026-10-13 14:05:00'", nullptr, "p2"},
        {"SELECT COUNT(*) FROM AUX_ERR WHERE Fecha = '13/10/26 14:05:00'",
         "SELECT COUNT(*) FROM AUX_ERR WHERE Fecha = '2026-10-13 14:05:00'", nullptr, 1},
        {"SELECT '1/2/3/4', 'el 12/10/26', '31/02/2026'", "SELECT '1/2/3/4', 'el 12/10/26', '31/02/2026'", nullptr,
         "1/2/3/4"},
        {"SELECT FECHA FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000001X'",
         "SELECT FECHA FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000001X'", nullptr, date1012},
        {"SELECT 'it''s 12/10/26' -- TOP 5 with(nolock)\r\n", "SELECT 'it''s 12/10/26' -- TOP 5 with(nolock)\r\n",
         nullptr, "it's 12/10/26"},
        // Functions and conversions.
        {"SELECT ISNULL(Estado,0)AS ESTADO FROM MV_ASIENTOS",
         "SELECT ifnull(Estado,0) COLLATE ERP AS ESTADO FROM MV_ASIENTOS", nullptr, 0},
        {"SELECT CONVERT(INT, ANULADA) AS A, CONVERT(varchar(3), IDCOMPROBANTE) AS B FROM V_MV_CPTE WHERE TC = 'NC'",
         "SELECT CAST(ANULADA AS INTEGER) AS A, SUBSTR(CAST(IDCOMPROBANTE AS TEXT), 1, 3) COLLATE ERP AS B FROM "
         "V_MV_CPTE "
         "WHERE TC = 'NC'",
         nullptr, "000", "B"},
        {"SELECT COUNT(*) FROM AUX_ERR WHERE Fecha >= CAST('12/10/2026' AS DATETIME)",
         "SELECT COUNT(*) FROM AUX_ERR WHERE Fecha >= datetime('2026-10-12 00:00:00')", nullptr, 2},
        {"SELECT COUNT(*) FROM AUX_ERR WHERE GETDATE() > Fecha", "SELECT COUNT(*) FROM AUX_ERR WHERE GETDATE() > Fecha",
         nullptr, 2},
        {"Select TC, importe = CASE TC when  'NC' THEN importe * -1 ELSE IMPORTE END , CONVERT(INT,ANULADA) AS ANULADA "
         "from V_MV_CPTE  with(nolock) WHERE TC = 'NC'",
         "Select TC, CASE TC when  'NC' THEN importe * -1 ELSE IMPORTE END AS importe , CAST(ANULADA AS INTEGER) AS "
         "ANULADA from V_MV_CPTE WHERE TC = 'NC'",
         nullptr, -20, "importe"},
        // Statements that change data, and batches.
        {"DELETE V_MV_CTROL_CPTE WHERE TC = 'x'", "DELETE FROM V_MV_CTROL_CPTE WHERE TC = 'x'",
         "SELECT COUNT(*) FROM V_MV_CTROL_CPTE", 1},
        {"INSERT TST_LOG (Texto) VALUES ('a')\r\nSELECT @@IDENTITY",
         "INSERT INTO TST_LOG (Texto) VALUES ('a');\nSELECT last_insert_rowid()",
         "SELECT COUNT(*) FROM TST_LOG WHERE Texto = 'A'", 1},
        {"INSERT INTO TST_LOG (Texto)\r\nSELECT Proceso FROM AUX_ERR\r\n",
         "INSERT INTO TST_LOG (Texto)\r\nSELECT Proceso FROM AUX_ERR\r\n",
         "SELECT COUNT(*) FROM TST_LOG WHERE Texto IN ('p1', 'P2')", 2},
        {"BEGIN TRANSACTION \r\r\rINSERT INTO TST_LOG (Texto) VALUES ('O''Brien')\rINSERT INTO TST_LOG (Texto) VALUES "
         "('b; c')\r\rCOMMIT TRANSACTION\r",
         "BEGIN;\nINSERT INTO TST_LOG (Texto) VALUES ('O''Brien');\nINSERT INTO TST_LOG (Texto) VALUES ('b; "
         "c');\nCOMMIT",
         "SELECT COUNT(*) FROM TST_LOG WHERE Texto IN ('o''brien', 'B; C')", 2},
        {"BEGIN TRAN\nDELETE TST_LOG\nROLLBACK TRAN", "BEGIN;\nDELETE FROM TST_LOG;\nROLLBACK",
         "SELECT COUNT(*) FROM TST_LOG", 5},
        {"UPDATE MV_ASIENTOS SET [DEBE-HABER] = 'H;' WHERE TC = 'AS'; UPDATE MV_ASIENTOS SET [DEBE-HABER] = "
         "[DEBE-HABER] + 'x' WHERE TC = 'as'",
         "UPDATE MV_ASIENTOS SET \"DEBE-HABER\" = 'H;' WHERE TC = 'AS';\nUPDATE MV_ASIENTOS SET \"DEBE-HABER\" = "
         "\"DEBE-HABER\" || 'x' WHERE TC = 'as'",
         "SELECT [DEBE-HABER] FROM MV_ASIENTOS", "H;x"},
    };

    // Created once, outside the loop, so that what one case writes is still there for the next.
    ScratchDatabase db(QString::fromUtf8(Tables));
    for (const AdapterCase& c : cases) {
        // Adds the T-SQL to a failure message, since the assertions below have the same line
        // number for each case.
        SCOPED_TRACE(c.tsql);
        const QString tsql = QString::fromUtf8(c.tsql);
        // A function result has no collation of its own in SQLite, which is why the expected texts
        // put COLLATE ERP after trimming, cutting and upper-casing functions. Without it,
        // LTRIM(RTRIM(TC)) = 'np' would compare bytes and miss the stored 'NP'.
        EXPECT_EQ(AdaptarSQL(tsql).toStdString(), std::string(c.sqlite));
        // The connection object must give the same text as the free function, so the exact texts
        // in the table hold for callers that go through a connection too.
        EXPECT_EQ(db.cn.AdaptarSQL(tsql), AdaptarSQL(tsql));
        QString query = QString::fromUtf8(c.query ? c.query : c.tsql);
        if (c.query) {
            // EjecutarSQL leaves failures in the Errors collection instead of raising them, so the
            // count has to be checked after the call.
            db.cn.EjecutarSQL(tsql);
            // Fatal on purpose: later cases count rows that earlier ones wrote, so going on after
            // a failed write would only add misleading failures. The streamed Item(0) is evaluated
            // only when the assertion fails, that is, when the count is not 0.
            ASSERT_EQ(db.cn.Conexion().Errors().Count(), 0)
                << db.cn.Conexion().Errors().Item(0).Description.toStdString();
        }
        // Reading does raise, unlike EjecutarSQL. Catching the error here turns it into a failure
        // of this case and lets the remaining cases run.
        try {
            const QVariant value = db.value(query, QString::fromUtf8(c.column ? c.column : ""));
            // One side being a double is enough, because SQLite decides the type of a computed
            // value: the CASE over IMPORTE is expected as the integer -20 but may come back as a
            // double. The Int branch converts the value first, since a count may arrive as a wider
            // integer type. In the last branch text has to match exactly, padding included, as
            // with "NC  ".
            if (c.expected.userType() == QMetaType::Double || value.userType() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(value.toDouble(), c.expected.toDouble());
            else if (c.expected.userType() == QMetaType::Int)
                EXPECT_EQ(value.toLongLong(), c.expected.toLongLong());
            else
                EXPECT_EQ(value, c.expected) << value.toString().toStdString();
        } catch (const VbError& e) {
            // Non-fatal, so the loop continues with the next case.
            ADD_FAILURE() << e.Description().toStdString();
        }
    }
}

// The program's T-SQL against the demo database of db/: codes written with or without their padding,
// dates typed as the program types them, batches that change data.
TEST(AdaptarSQL, TheProgramsStatementsRunOnTheDemoDatabase)
{
    // Must come before ConexionDatos() is used and stay alive to the end of the test: it sets up
    // the demo database that the shared connection works on.
    TestDatabase db;
    clsConexionDatos& cn = ConexionDatos();
    // The expected values depend on the demo rows, and the writing cases stand last so that the
    // earlier reads see the data untouched. The final 307 packs two results into one number: 3
    // remaining 'NP' receipts * 100 + the counter, raised from 6 to 7. An earlier case reads that
    // same counter as 'X-6', so it could not follow the update.
    const struct {
        const char* tsql;  // run first when `query` is given
        const char* query; // nullptr: tsql is the query
        QVariant expected;
    } cases[] = {
        {"SELECT TOP 1 IDCOMPROBANTE FROM V_MV_CPTE with(nolock) WHERE TC = '  NP' ORDER BY IDCOMPROBANTE DESC",
         nullptr, "000100000006X"},
        {"SELECT COUNT(*) FROM V_MV_CPTE with(nolock) WHERE LTRIM(RTRIM(TC)) = 'fc' AND FECHA >= '06/11/24' "
         "AND FECHA <= '06/11/2024 23:59'",
         nullptr, 1},
        {"SELECT LETRAS + '-' + CONVERT(varchar(8), X_ULTIMO_NRO) FROM V_TA_CPTE with(nolock) WHERE CODIGO = 'NP'",
         nullptr, "X-6"},
        {"SELECT ISNULL(SUM(IMPORTE), 0) FROM V_MV_CPTE with(nolock) WHERE TC = 'NP' AND TRANSMISION = 2", nullptr,
         134030.48},
        {"SELECT LEN(RAZON_SOCIAL) FROM VT_CLIENTES WHERE CODIGO = '112010001 '", nullptr, 16},
        {"SELECT COUNT(*) FROM V_MV_CPTE WHERE FECHA < GETDATE()", nullptr, 10},
        {"INSERT INTO AUX_ERR (Proceso, Fecha, Error, Descripcion) VALUES ('p', '13/10/26 14:05', 2627, 'd')",
         "SELECT Fecha FROM AUX_ERR WHERE Proceso = 'P'", QDateTime(QDate(2026, 10, 13), QTime(14, 5))},
        {"BEGIN TRANSACTION \r\r\rUPDATE V_TA_CPTE SET X_ULTIMO_NRO = X_ULTIMO_NRO + 1 WHERE CODIGO = 'NP'\r"
         "DELETE V_MV_CPTE WHERE TC = 'NP' AND TRANSMISION = 2\r\rCOMMIT TRANSACTION",
         "SELECT (SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = '  NP') * 100 + X_ULTIMO_NRO FROM V_TA_CPTE "
         "WHERE CODIGO = 'np'",
         307},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tsql);
        // The writing statement runs first and must leave no error; its effect is then read back
        // with the query.
        if (c.query) {
            cn.EjecutarSQL(QString::fromUtf8(c.tsql));
            ASSERT_EQ(cn.Conexion().Errors().Count(), 0) << cn.Conexion().Errors().Item(0).Description.toStdString();
        }
        // A new recordset for each case, so no rows or state carry over from the previous one.
        Recordset rs;
        try {
            cn.AbrirRecordset(QString::fromUtf8(c.query ? c.query : c.tsql), rs);
        } catch (const VbError& e) {
            // A SELECT that fails changes nothing the others need, so the loop moves on. The
            // continue also keeps the code below from reading a recordset that was not opened.
            ADD_FAILURE() << e.Description().toStdString();
            continue;
        }
        // Fields(0) needs a current row, so an empty result has to stop the test here.
        ASSERT_FALSE(rs.EOF());
        const QVariant value = rs.Fields(0).Value();
        // The type of the expected value alone picks the comparison here: the sum 134030.48
        // compares as a double, counts as 64-bit integers, text and dates as whole variants.
        if (c.expected.userType() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(value.toDouble(), c.expected.toDouble());
        else if (c.expected.userType() == QMetaType::Int)
            EXPECT_EQ(value.toLongLong(), c.expected.toLongLong());
        else
            EXPECT_EQ(value, c.expected) << value.toString().toStdString();
    }
}

// Only the splitting of text is tested; nothing is executed, so tables such as T and U need not
// exist. A statement ends at a semicolon, at a GO line, or where a new line starts another
// statement. A SELECT on a new line still belongs to the INSERT, UNION ALL or CREATE VIEW before
// it. Quotes, brackets, comments and parentheses hide what is inside them, and a trigger runs to
// its own END, past the END of a CASE and the semicolons in its body.
TEST(AdaptarSQL, SplitsBatchesOnlyBetweenStatements)
{
    struct SplitCase {
        const char* batch;
        // The pieces come back trimmed and without their separators. Empty pieces are dropped, so
        // "; ;" adds nothing and a batch holding just a comment gives an empty list.
        QStringList statements;
    } cases[] = {
        {"BEGIN TRANSACTION \r\r\rINSERT INTO T VALUES (1)\rINSERT INTO T VALUES (2)\r",
         {"BEGIN TRANSACTION", "INSERT INTO T VALUES (1)", "INSERT INTO T VALUES (2)"}},
        {"INSERT INTO T (A)\r\nSELECT A FROM U\r\nUNION ALL\r\nSELECT A FROM V\r\nDELETE FROM U",
         {"INSERT INTO T (A)\r\nSELECT A FROM U\r\nUNION ALL\r\nSELECT A FROM V", "DELETE FROM U"}},
        {"UPDATE T SET A = 'x\r\nSELECT y'\r\nWHERE B IN\r\n(SELECT B FROM U)",
         {"UPDATE T SET A = 'x\r\nSELECT y'\r\nWHERE B IN\r\n(SELECT B FROM U)"}},
        {"SELECT 1; ; SELECT [a;b] FROM T -- ; INSERT\nGO\nCREATE VIEW V AS\nSELECT 2",
         {"SELECT 1", "SELECT [a;b] FROM T", "CREATE VIEW V AS\nSELECT 2"}},
        {"CREATE TRIGGER TR AFTER INSERT ON T BEGIN\nUPDATE U SET A = CASE WHEN 1 THEN 2 END;\nDELETE FROM V;\nEND;\n"
         "SELECT 3",
         {"CREATE TRIGGER TR AFTER INSERT ON T BEGIN\nUPDATE U SET A = CASE WHEN 1 THEN 2 END;\nDELETE FROM V;\nEND",
          "SELECT 3"}},
        {"  \r\n -- nothing\r\n", {}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.batch);
        EXPECT_EQ(splitSqlBatch(QString::fromUtf8(c.batch)), c.statements);
    }
}

// A table name comes back only when the SELECT reads exactly one table; an empty string stands for
// the other cases.
TEST(AdaptarSQL, FindsTheTableOfSingleTableSelects)
{
    EXPECT_EQ(singleTableOfSelect(QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) ")), "AUX_ERR");
    // The owner prefix and the brackets are removed, the blank inside the name is kept, and the
    // alias c is not mistaken for a second table.
    EXPECT_EQ(singleTableOfSelect(QStringLiteral("SELECT * FROM dbo.[TA CONFIG] c WHERE CLAVE = 'x'")), "TA CONFIG");
    // A comma list and a JOIN both mean more than one table, so neither name is returned.
    EXPECT_EQ(singleTableOfSelect(QStringLiteral("SELECT * FROM A, B")), "");
    EXPECT_EQ(singleTableOfSelect(QStringLiteral("SELECT * FROM A INNER JOIN B ON A.X = B.X")), "");
    // The statement has one table, but it is not a SELECT.
    EXPECT_EQ(singleTableOfSelect(QStringLiteral("UPDATE A SET X = 1")), "");
}

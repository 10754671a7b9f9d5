// Statements that differ only in their values share one prepared statement: the values are taken out as
// parameters where they stand for values, and the results are those of the text as written. The literals
// themselves are written by one writer.

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "common/TestSupport.h"
#include "erplib/ConexionDatos.h"
#include "erplib/SqlLiterals.h"
#include "erplib/StatementShape.h"
#include "platform/AnsiFile.h"
#include "platform/Dialogs.h"
#include "test_conexion_fixture.h"

TEST(SqlLiterals, ValuesBecomeParametersWhereTheyStandForValues)
{
    const struct {
        const char* sql;
        const char* text; // nullptr: left alone
        QVariantList values;
    } cases[] = {
        {"SELECT * FROM T WHERE A = 'x' AND B = 'O''Hara'", "SELECT * FROM T WHERE A = ? AND B = ?", {"x", "O'Hara"}},
        // The select list names the result's columns: its literals stay, and numbers of a query stay.
        {"SELECT 'k' AS c, X FROM T WHERE Y = 'a' ORDER BY 1",
         "SELECT 'k' AS c, X FROM T WHERE Y = ? ORDER BY 1",
         {"a"}},
        {"SELECT X AS 'alias' FROM T ORDER BY 1", nullptr, {}},
        {"SELECT * FROM T WHERE A = 'x' -- it's\n", "SELECT * FROM T WHERE A = ? -- it's\n", {"x"}},
        {"INSERT INTO T (A, B, C) VALUES ('x', -12.5, 7)",
         "INSERT INTO T (A, B, C) VALUES (?, -?, ?)",
         {"x", 12.5, qlonglong(7)}},
        {"UPDATE T SET A = 3 WHERE B = 'k'", "UPDATE T SET A = ? WHERE B = ?", {qlonglong(3), "k"}},
        {"UPDATE T SET A = (SELECT MAX(X) FROM U WHERE Z = 2) WHERE B = 'k'",
         "UPDATE T SET A = (SELECT MAX(X) FROM U WHERE Z = 2) WHERE B = ?",
         {"k"}},
        {"INSERT INTO 'T' (A) VALUES (1)", "INSERT INTO 'T' (A) VALUES (?)", {qlonglong(1)}},
        // Texts left alone: parameters of their own, two statements, definitions, blobs, nothing to take.
        {"SELECT * FROM T WHERE A = ?", nullptr, {}},
        {"SELECT * FROM T WHERE A = :a", nullptr, {}},
        {"SELECT 1 FROM T; SELECT 2 FROM U", nullptr, {}},
        {"CREATE VIEW V AS SELECT 'a' AS x FROM T WHERE B = 'b'", nullptr, {}},
        {"SELECT * FROM T WHERE A = x'00'", nullptr, {}},
        {"SELECT COUNT(*) FROM T", nullptr, {}},
        {"BEGIN TRANSACTION", nullptr, {}},
        // A marker's character outside quotes is no value (nor is a marker of any shape).
        {"SELECT * FROM T WHERE A = \x01" "5", nullptr, {}},
    };
    for (const auto& c : cases) {
        QString text = "untouched";
        QVariantList values{"untouched"};
        const bool taken = takeLiterals(QString::fromUtf8(c.sql), &text, &values);
        EXPECT_EQ(taken, c.text != nullptr) << c.sql;
        if (c.text) {
            EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.sql;
            EXPECT_EQ(values, c.values) << c.sql;
        } else {
            EXPECT_EQ(text, "untouched") << c.sql;
        }
    }
}

TEST(SqlLiterals, ResultsAreThoseOfTheTextAsWritten)
{
    ScriptedDialogs dialogs;
    TestDatabase db;
    clsConexionDatos& cn = ConexionDatos();
    const auto first = [&](const QString& sql) {
        Recordset rs;
        cn.AbrirRecordset(sql, rs);
        EXPECT_EQ(cn.Conexion().Errors().Count(), 0) << sql.toStdString();
        return rs.EOF() ? QString("<no row>") : rs.Fields(0).toString();
    };
    // Each against the same text run straight on the file, with its literals.
    const char* const queries[] = {
        "SELECT COUNT(*) FROM MA_ARTICULOS WHERE IDARTICULO = '1001'",                // padded codes meet
        "SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '  1019  '",       // through a view
        "SELECT COUNT(*) FROM MA_ARTICULOS WHERE DESCRIPCION LIKE '%leche%'",         // the ERP's LIKE
        "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'np' AND IMPORTE > 50000",         // case, numbers in a query
        "SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE FECHA >= '2024-11-05' ORDER BY 1", // dates as text, positions
        "SELECT COUNT(*) FROM MA_ARTICULOS WHERE IDARTICULO = '1001' COLLATE 'ERP'",  // only the text as written
    };
    for (const char* q : queries)
        EXPECT_EQ(first(q), db.scalar(q).toString()) << q;

    // The result's column names are those of the text.
    Recordset rs;
    cn.AbrirRecordset("SELECT 'A' AS K, COUNT(*), 'x' || 'y' FROM MA_ARTICULOS WHERE IDUNIDAD = '  UN'", rs);
    EXPECT_EQ(rs.FieldNames(), (QStringList{"K", "COUNT(*)", "'x' || 'y'"}));

    // Writes: the values reach the rows as the literals would have.
    cn.EjecutarSQL("UPDATE MA_ARTICULOS SET DESCRIPCION = 'O''HIGGINS 1,5L', COSTO = 12.5 WHERE IDARTICULO = '1008'");
    EXPECT_EQ(db.scalar("SELECT DESCRIPCION || '|' || COSTO FROM MA_ARTICULOS WHERE IDARTICULO = '1008'").toString(),
              "O'HIGGINS 1,5L|12.5");
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

// The one literal writer needs no connection for texts and numbers; dates take the engine's form.
TEST(SqlLiterals, WritesTextsNumbersAndDatesWithoutAConnection)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    EXPECT_EQ(sqlText("O'Brien"), "'O''Brien'");
    EXPECT_EQ(sqlText(""), "''");
    EXPECT_EQ(sqlNumber(1234.5), "1234.5");
    EXPECT_EQ(sqlNumber(-0.25), "-0.25");
    EXPECT_EQ(sqlNumber(QVariant(QStringLiteral("1.234,5"))), "1234.5");
    EXPECT_EQ(sqlNumber(QVariant(qlonglong(42))), "42");
    EXPECT_THROW(sqlNumber(QVariant(QStringLiteral("12abc"))), VbError);
    EXPECT_THROW(sqlNumber(std::numeric_limits<double>::infinity()), VbError);
    const QDateTime moment(QDate(2026, 10, 12), QTime(14, 5, 7));
    EXPECT_EQ(sqlDate(moment, Engine::SQLite), "'2026-10-12 14:05:07'");
    EXPECT_EQ(sqlDate(moment, Engine::SqlServer), "'20261012 14:05:07'");
    EXPECT_EQ(sqlDate(moment, Engine::Oracle), "TO_DATE('2026-10-12 14:05:07', 'YYYY-MM-DD HH24:MI:SS')");
    EXPECT_EQ(sqlLiteral(QStringLiteral("12/10/2026"), "#", Engine::SqlServer), "'20261012 00:00:00'");
    EXPECT_EQ(sqlLiteral(QStringLiteral("a\"b"), "\"", Engine::None), "\"a\"\"b\"");
    QLocale::setDefault(previous);
}

// Texts that differ only in their values share one shape; what names or counts something stays in it.
TEST(SqlLiterals, TextsThatDifferOnlyInTheirValuesShareOneShape)
{
    const auto key = [](const char* sql) {
        StatementShape shape;
        shape.read(QString::fromUtf8(sql));
        QString k = shape.key();
        k.replace(QChar(kTextMarker), u'$').replace(QChar(kNumberMarker), u'#');
        return k.toStdString();
    };
    const struct {
        const char* a;
        const char* b;
        const char* shape;
    } same[] = {
        {"BEGIN TRANSACTION \r\r\rINSERT INTO T (A, B) VALUES ('x', 1)\r",
         "BEGIN TRANSACTION \r\r\rINSERT INTO T (A, B) VALUES ('O''Hara', 2.5)\r",
         "BEGIN TRANSACTION \r\r\rINSERT INTO T (A, B) VALUES ($, #)\r"},
        {"SELECT * FROM V WHERE A = N'x' AND D >= '12/10/26'", "SELECT * FROM V WHERE A = 'y' AND D >= '01/01/2027'",
         "SELECT * FROM V WHERE A = $ AND D >= $"},
        {"UPDATE T SET N = 7 WHERE K = 'a' AND (N IS NULL OR N < 7)",
         "UPDATE T SET N = 8 WHERE K = 'b' AND (N IS NULL OR N < 8)",
         "UPDATE T SET N = # WHERE K = $ AND (N IS NULL OR N < #)"},
    };
    for (const auto& c : same) {
        EXPECT_EQ(key(c.a), c.shape) << c.a;
        EXPECT_EQ(key(c.b), c.shape) << c.b;
    }
    // Kept as written: select lists, numbers of queries and of calls, TOP, names, statements of their own.
    const char* const kept[] = {
        "SELECT 'k' AS c, TOP_N FROM T WHERE Y = 1 ORDER BY 1",
        "INSERT INTO T (A) VALUES (ROUND(2.5, 1))",
        "UPDATE T SET A = CONVERT(VARCHAR(10), B)",
        "SELECT * FROM T WHERE A = @x",
        "CREATE TABLE T (A TEXT DEFAULT 'x')",
    };
    for (const char* sql : kept)
        EXPECT_EQ(key(sql), sql);
}

// What runs under a shape behaves as the text as written: values, dates typed as the program types them,
// and the error a broken text reports.
TEST(SqlLiterals, ShapedStatementsBehaveAsTheTextAsWritten)
{
    ScriptedDialogs dialogs;
    TestDatabase db;
    clsConexionDatos& cn = ConexionDatos();
    for (int n = 1; n <= 3; ++n) {
        cn.EjecutarSQL(
            QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO AUX_ERR (Proceso, Fecha, Error, Descripcion) "
                           "VALUES ('shape', '%1/10/26 14:05', %2, 'it''s %2')\r")
                .arg(10 + n)
                .arg(n));
        cn.EjecutarSQL(QStringLiteral("COMMIT TRANSACTION"));
        ASSERT_EQ(cn.Conexion().Errors().Count(), 0);
    }
    EXPECT_EQ(db.scalar("SELECT group_concat(Fecha || '|' || Error || '|' || Descripcion, ';') FROM AUX_ERR WHERE "
                        "Proceso = 'shape'")
                  .toString(),
              "2026-10-11 14:05:00|1|it's 1;2026-10-12 14:05:00|2|it's 2;2026-10-13 14:05:00|3|it's 3");

    // Broken texts, one with a digit right after a value (where a marker's number is written).
    const struct {
        const char* sql;
        const char* near;
    } broken[] = {
        {"SELECT * FROM AUX_ERR WHERE Proceso = 'x' 'y'", "'y'"},
        {"SELECT * FROM AUX_ERR WHERE Proceso = 'x'5", "\"5\""},
    };
    for (const auto& b : broken) {
        cn.EjecutarSQL(QString::fromUtf8(b.sql));
        ASSERT_EQ(cn.Conexion().Errors().Count(), 1) << b.sql;
        EXPECT_EQ(cn.Conexion().Errors().Item(0).NativeError, 102) << b.sql;
        EXPECT_TRUE(cn.Conexion().Errors().Item(0).Description.contains(QLatin1String(b.near)))
            << cn.Conexion().Errors().Item(0).Description.toStdString();
    }
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

namespace
{

// A control character or a character above ASCII, as a received text holds it after its byte was read, at the
// start, in the middle or at the end of a value that has digits beside it.
QString withByte(unsigned char byte, int position)
{
    const QString c = ansi::decode(QByteArray(1, char(byte)));
    const QString placed[] = {c + "12", "1" + c + "2", "12" + c};
    return placed[position];
}

QList<unsigned char> receivedBytes()
{
    QList<unsigned char> bytes;
    for (int b = 0x00; b <= 0xFF; ++b)
        if (b < 0x20 || b >= 0x7F) bytes.append(static_cast<unsigned char>(b));
    return bytes;
}

// Every such character in every literal of the statements: in the values taken out of the text, in a literal
// that stays in it (a select list names the result's columns), and in both of one text, read whole and read
// forward-only (as the order import looks orders up). Each value comes back as it was written: none is read
// as one of the shape's value markers. NUL may be refused with an error where a value is written into the
// text of a statement (the engine ends the text there); it is never run as another text.
void expectEveryByteInLiterals(clsConexionDatos& cn)
{
    cn.EjecutarSQL("CREATE TABLE TST_TEXTOS (K INTEGER, V TEXT, W TEXT)");
    ASSERT_EQ(cn.Conexion().Errors().Count(), 0);
    int k = 0;
    for (const unsigned char byte : receivedBytes()) {
        for (int position = 0; position < 3; ++position) {
            const QString v = withByte(byte, position);
            SCOPED_TRACE(QString("byte 0x%1 at %2").arg(byte, 2, 16, QChar('0')).arg(position).toStdString());
            ++k;
            // Whether the statement ran; an error is allowed for NUL only.
            const auto ran = [&](const std::function<void()>& statement) {
                try {
                    statement();
                } catch (const VbError& error) {
                    EXPECT_EQ(byte, 0) << error.Description().toStdString();
                    return false;
                }
                const bool failed = cn.Conexion().Errors().Count() > 0;
                EXPECT_TRUE(!failed || byte == 0) << cn.Conexion().Errors().Item(0).Description.toStdString();
                return !failed;
            };
            if (!ran([&] {
                    cn.EjecutarSQL(
                        QString("INSERT INTO TST_TEXTOS (K, V, W) VALUES (%1, %2, %2)").arg(k).arg(sqlText(v)));
                }))
                continue;

            const QString valuesOnly =
                QString("SELECT V, W, V AS E FROM TST_TEXTOS WHERE V = %1 AND K = %2").arg(sqlText(v)).arg(k);
            const QString withKept =
                QString("SELECT V, W, %1 AS E FROM TST_TEXTOS WHERE V = %1 AND K = %2").arg(sqlText(v)).arg(k);
            for (const QString& query : {valuesOnly, withKept}) {
                for (const bool forwardOnly : {false, true}) {
                    Recordset rs;
                    if (!ran([&] { forwardOnly ? cn.openForwardOnly(query, rs) : cn.AbrirRecordset(query, rs); }))
                        continue;
                    ASSERT_FALSE(rs.EOF()) << query.toStdString();
                    EXPECT_EQ(rs.Fields(0).toString(), v);
                    EXPECT_EQ(rs.Fields(1).toString(), v);
                    EXPECT_EQ(rs.Fields(2).toString(), v);
                }
            }
        }
    }
}

} // namespace

TEST(SqlLiterals, ALiteralHoldsAnyCharacterOfAReceivedText)
{
    ScriptedDialogs dialogs;
    ScratchDatabase db("CREATE TABLE UNUSED (X INTEGER)");
    expectEveryByteInLiterals(db.cn);
}

// The same through ODBC, where every value is written into the statement's text.
TEST(SqlLiterals, ALiteralHoldsAnyCharacterOfAReceivedTextThroughOdbc)
{
    ScriptedDialogs dialogs;
    TestDatabase db(false);
    ConexionDatos().Desconectar();
    clsConexionDatos cn(QStringLiteral("odbc"));
    if (const QString skip = connectThroughSqliteOdbc(cn, db.path()); !skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    ASSERT_TRUE(cn.Conectado());
    expectEveryByteInLiterals(cn);
}

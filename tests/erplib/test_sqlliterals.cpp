// Statements that differ only in their values share one prepared statement: the values are taken out as
// parameters where they stand for values, and the results are those of the text as written.

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "erplib/ConexionDatos.h"
#include "erplib/StatementShape.h"
#include "platform/Dialogs.h"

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

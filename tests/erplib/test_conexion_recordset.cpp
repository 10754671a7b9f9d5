// Recordsets of the data-access object: the whole result in memory, fields, AddNew and Update.

#include <QDateTime>

#include <gtest/gtest.h>

#include "common/ErrorNumber.h"
#include "common/TestSupport.h"
#include "erplib/ConexionDatos.h"
#include "platform/Currency.h"
#include "platform/Vb.h"

namespace
{

// Every test here hands this schema to its own TestDatabase. The rows carry the awkward cases: A1
// has a full timestamp, A2 a Null price and a date without a time, A3 no date but a note. Under
// the ERP collation text matches without regard to case or trailing blanks, which the tests rely
// on when they look for 'a2' or insert "a1 ". TST_SINCLAVE has no key and two identical rows, so
// no condition on its values can single out one of them.
const QStringList Tables{
    QStringLiteral(
        "CREATE TABLE TST_ARTICULOS (IDARTICULO TEXT COLLATE ERP PRIMARY KEY, DESCRIPCION TEXT COLLATE ERP, "
        "PRECIO NUMERIC, STOCK INTEGER, ALTA DATETIME, NOTA TEXT COLLATE ERP, ESTADO TEXT COLLATE ERP "
        "DEFAULT 'N');"
        "INSERT INTO TST_ARTICULOS VALUES ('A1', 'Uno', 1.5, 10, '2026-10-12 14:05:33', NULL, 'N'),"
        "('A2', 'Dos', NULL, 0, '2026-10-12', NULL, 'N'), ('A3', 'Tres', 3, 5, NULL, 'x', 'N');"
        "CREATE TABLE TST_SINCLAVE (A TEXT, B INTEGER); INSERT INTO TST_SINCLAVE VALUES ('x', 1), ('x', 1);"),
};

} // namespace

TEST(Recordset, HoldsTheWholeResultWithItsExactCount)
{
    TestDatabase db(false, Tables);
    clsConexionDatos& cn = ConexionDatos();
    Recordset rs;
    cn.AbrirRecordset(QStringLiteral("SELECT IDARTICULO FROM TST_ARTICULOS ORDER BY IDARTICULO"), rs);
    ASSERT_TRUE(rs.IsOpen());
    // The count is exact as soon as the recordset opens, before any move; a forward-only one gives
    // -1 until its end.
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.BOF());
    // Positions count from 1, while field indexes count from 0.
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    QStringList seen;
    for (rs.MoveFirst(); !rs.EOF(); rs.MoveNext())
        seen.append(rs.Fields(0).toString());
    EXPECT_EQ(seen, (QStringList{"A1", "A2", "A3"}));
    // The loop stopped past the last row, where there is no current record: both reading a value
    // and moving further raise, rather than returning an empty value or staying put.
    EXPECT_EQ(errorNumber([&] { rs.Fields(0).Value(); }), VbError::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs.MoveNext(); }), VbError::NoCurrentRecord);
    // Being at the end is not final; MoveLast makes A3 current again.
    rs.MoveLast();
    EXPECT_EQ(rs("IDARTICULO").toString(), "A3");
    EXPECT_EQ(rs.AbsolutePosition(), 3);

    // The same object opened on another statement; an empty result is open too.
    cn.AbrirRecordset(QStringLiteral("SELECT * FROM TST_ARTICULOS WHERE IDARTICULO = 'none'"), rs);
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_TRUE(rs.BOF());
    EXPECT_TRUE(rs.EOF());
    EXPECT_EQ(rs.RecordCount(), 0);
    // The columns are known even with no rows, here the seven of TST_ARTICULOS. AddNew on an empty
    // recordset depends on this.
    EXPECT_EQ(rs.FieldCount(), 7);
    // Moving to the first row of an empty result raises nothing and leaves it at its end, so the
    // usual MoveFirst loop simply does not run.
    rs.MoveFirst();
    EXPECT_TRUE(rs.EOF());

    // Closing is repeatable, and a recordset that was never opened can be closed as well, so
    // cleanup code need not check the state first.
    cn.CerrarRecordset(rs);
    cn.CerrarRecordset(rs);
    Recordset never;
    cn.CerrarRecordset(never);
    // A closed recordset still answers RecordCount, with -1, but EOF raises.
    EXPECT_EQ(rs.RecordCount(), -1);
    EXPECT_EQ(errorNumber([&] { rs.EOF(); }), VbError::ObjectClosed);
}

TEST(Recordset, FieldsCarryTheProgramsTypes)
{
    TestDatabase db(false, Tables);
    Recordset rs;
    ConexionDatos().AbrirRecordset(QStringLiteral("SELECT * FROM TST_ARTICULOS ORDER BY IDARTICULO"), rs);
    EXPECT_EQ(rs("IDARTICULO").userType(), QMetaType::QString);
    EXPECT_EQ(rs("PRECIO").userType(), QMetaType::Double);
    EXPECT_EQ(rs("STOCK"), QVariant(qlonglong(10)));
    // The column is stored as text; its declared type DATETIME is what turns the value into a
    // QDateTime.
    EXPECT_EQ(rs("ALTA"), QVariant(QDateTime(QDate(2026, 10, 12), QTime(14, 5, 33))));
    EXPECT_EQ(vb::Format(rs("ALTA"), QStringLiteral("dd/mm/yy")), "12/10/26");
    EXPECT_TRUE(rs.Fields("NOTA").IsNull());
    // A Null reads as an empty string here, so only IsNull tells it from a stored empty text.
    EXPECT_EQ(rs.Fields("NOTA").toString(), "");
    EXPECT_TRUE(rs.Fields("PRECIO").IsNumeric());
    EXPECT_TRUE(rs.Fields("STOCK").IsNumeric());
    EXPECT_FALSE(rs.Fields("DESCRIPCION").IsNumeric());
    EXPECT_FALSE(rs.Fields("ALTA").IsNumeric());
    rs.MoveNext();
    EXPECT_TRUE(rs.Fields("PRECIO").IsNull());
    EXPECT_TRUE(rs.Fields("PRECIO").IsNumeric()); // a Null number is still a number column
    // A date stored without a time reads as midnight of that day.
    EXPECT_EQ(rs("ALTA"), QVariant(QDateTime(QDate(2026, 10, 12), QTime(0, 0))));

    // Expressions have no declared type: their values tell.
    ConexionDatos().AbrirRecordset(QStringLiteral("SELECT SUM(STOCK) AS S, MAX(NOTA) AS N FROM TST_ARTICULOS"), rs);
    // SUM(STOCK) is 10 + 0 + 5 = 15, a number, whereas MAX(NOTA) skips the Nulls and gives the
    // text 'x'.
    EXPECT_TRUE(rs.Fields("S").IsNumeric());
    EXPECT_FALSE(rs.Fields("N").IsNumeric());
}

TEST(Recordset, FindsFieldsByNameWithoutCaseFirstOfRepeatedNames)
{
    TestDatabase db(false, Tables);
    Recordset rs;
    ConexionDatos().AbrirRecordset(QStringLiteral("SELECT 1 AS importe, 2 AS IMPORTE, 'x' AS Otro"), rs);
    // The name matches both of the first two columns and the leftmost wins, giving 1. The second,
    // with the value 2, can be reached only by its index.
    EXPECT_EQ(rs.Fields("Importe").Value().toInt(), 1);
    EXPECT_EQ(rs.Fields(1).Value().toInt(), 2);
    // Lookup ignores case, but Name keeps the spelling of the statement.
    EXPECT_EQ(rs.Fields(1).Name(), "IMPORTE");
    EXPECT_EQ(rs("OTRO").toString(), "x");
    EXPECT_TRUE(rs.HasField("otro"));
    EXPECT_FALSE(rs.HasField("nada"));
    EXPECT_EQ(errorNumber([&] { rs.Fields("nada"); }), VbError::ItemNotFound);
    // The three columns have the indexes 0 to 2, so 3 is the first one out of range; it raises the
    // same error as an unknown name.
    EXPECT_EQ(errorNumber([&] { rs.Fields(3); }), VbError::ItemNotFound);
}

TEST(Recordset, AddNewAndUpdateInsertTheRowWithBoundValues)
{
    TestDatabase db(false, Tables);
    Recordset rs;
    // The false condition fetches only the columns, enough to add a row. TOP and the lock hint are
    // T-SQL that SQLite does not accept, so the data-access object has to rewrite them, uneven
    // blanks included. Opened with 2, 3 the recordset takes changes; without them AddNew raises
    // 3251.
    ConexionDatos().AbrirRecordset(QStringLiteral("select  top 1 * from TST_ARTICULOS  with(nolock) WHERE 1 = 0"), rs,
                                   nullptr, 2, 3);
    ASSERT_TRUE(rs.EOF());
    rs.AddNew();
    // The quotes here and in the description would break a statement built by joining text; bound
    // values are stored as they are.
    rs.Fields("IDARTICULO") = QStringLiteral("A'4");
    rs.Fields("descripcion") = QStringLiteral("O'Brien; DROP TABLE TST_ARTICULOS --");
    // Raw units are ten-thousandths: 123400 / 10000 = 12.34.
    rs.Fields("PRECIO") = QVariant::fromValue(Currency::fromRaw(123400)); // 12.34
    rs.Fields("ALTA") = QDateTime(QDate(2026, 10, 13), QTime(9, 30));
    rs.Fields("STOCK") = 7;
    // A field of the new row that has not been assigned reads as Null until Update.
    EXPECT_TRUE(rs.Fields("NOTA").IsNull());
    rs.Update();

    // The inserted row joins the recordset, which was empty, and stays current, so its fields can
    // be read without reopening.
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs("IDARTICULO").toString(), "A'4");
    EXPECT_EQ(rs("ESTADO").toString(), "N") << "the column's default, read back";
    EXPECT_EQ(db.scalar("SELECT DESCRIPCION FROM TST_ARTICULOS WHERE IDARTICULO = 'a''4'").toString(),
              "O'Brien; DROP TABLE TST_ARTICULOS --");
    EXPECT_DOUBLE_EQ(db.scalar("SELECT PRECIO FROM TST_ARTICULOS WHERE IDARTICULO = 'A''4'").toDouble(), 12.34);
    // Dates are written as ISO text with the seconds, the same form the seed rows use.
    EXPECT_EQ(db.scalar("SELECT ALTA FROM TST_ARTICULOS WHERE IDARTICULO = 'A''4'").toString(), "2026-10-13 09:30:00");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TST_ARTICULOS").toInt(), 4);

    // A duplicate key is the provider's error, and nothing is written.
    rs.AddNew();
    // With the ERP collation "a1 " equals the stored A1, so the primary key refuses it although
    // the text differs.
    rs.Fields("IDARTICULO") = QStringLiteral("a1 ");
    try {
        rs.Update();
        ADD_FAILURE() << "duplicate key accepted";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), VbError::ProviderError);
        ASSERT_EQ(ConexionDatos().Conexion().Errors().Count(), 1);
        // The native number of a duplicate key, the same one the schema tests expect from direct
        // inserts.
        EXPECT_EQ(ConexionDatos().Conexion().Errors().Item(0).NativeError, 2627);
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TST_ARTICULOS").toInt(), 4);
}

TEST(Recordset, UpdateChangesTheCurrentRowFoundByItsOriginalValues)
{
    TestDatabase db(false, Tables);
    clsConexionDatos& cn = ConexionDatos();
    Recordset rs;
    // A2 holds a Null price and a date-only text: both must still find the row.
    cn.AbrirRecordset(QStringLiteral("SELECT * FROM TST_ARTICULOS WHERE IDARTICULO = 'a2'"), rs, nullptr, 2, 3);
    rs.Fields("STOCK") = 9;
    rs.Fields("NOTA") = QStringLiteral("nueva");
    // An assigned value is visible at once in the recordset, though the table changes only on
    // Update.
    EXPECT_EQ(rs("STOCK").toInt(), 9);
    rs.Update();
    // The two columns are joined into one text, 9 and nueva, so a single query checks both.
    EXPECT_EQ(db.scalar("SELECT STOCK || NOTA FROM TST_ARTICULOS WHERE IDARTICULO = 'A2'").toString(), "9nueva");
    // Only A2 may have changed; a condition that was too wide would give 9 to other rows too.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TST_ARTICULOS WHERE STOCK = 9").toInt(), 1);
    // A second change of the same row starts from the values just written.
    rs.Fields("STOCK") = 11;
    rs.MoveFirst(); // moving away saves the change, as ADO does
    EXPECT_EQ(db.scalar("SELECT STOCK FROM TST_ARTICULOS WHERE IDARTICULO = 'A2'").toInt(), 11);

    // Changed by someone else since it was read: nothing is written.
    cn.AbrirRecordset(QStringLiteral("SELECT * FROM TST_ARTICULOS WHERE IDARTICULO = 'A3'"), rs, nullptr, 2, 3);
    // This write goes round the recordset, which still holds STOCK as 5 while the table now has 6.
    db.exec("UPDATE TST_ARTICULOS SET STOCK = 6 WHERE IDARTICULO = 'A3'");
    rs.Fields("DESCRIPCION") = QStringLiteral("otra");
    // Only DESCRIPCION was assigned, yet the stale STOCK is enough to miss the row: the search
    // uses the values as read, not just those of the changed fields. The same number is raised
    // when more than one row matches.
    EXPECT_EQ(errorNumber([&] { rs.Update(); }), -2147217864L);
    EXPECT_EQ(db.scalar("SELECT DESCRIPCION FROM TST_ARTICULOS WHERE IDARTICULO = 'A3'").toString(), "Tres");
    EXPECT_EQ(cn.Conexion().Errors().Count(), 1);

    // Two identical rows: the change would hit both, so it is refused and undone.
    cn.AbrirRecordset(QStringLiteral("SELECT * FROM TST_SINCLAVE"), rs, nullptr, 2, 3);
    rs.Fields("B") = 2;
    EXPECT_EQ(errorNumber([&] { rs.Update(); }), -2147217864L);
    // The sum is still 1 + 1 = 2. One changed row would make it 3, both 4.
    EXPECT_EQ(db.scalar("SELECT SUM(B) FROM TST_SINCLAVE").toInt(), 2);
}

TEST(Recordset, RefusesChangesItCannotWrite)
{
    TestDatabase db(false, Tables);
    clsConexionDatos& cn = ConexionDatos();
    Recordset rs;
    cn.AbrirRecordset(QStringLiteral("SELECT * FROM TST_ARTICULOS"), rs); // read-only
    // A read-only recordset refuses at the assignment itself, before any Update.
    EXPECT_EQ(errorNumber([&] { rs.Fields("STOCK") = 1; }), 3251);
    EXPECT_EQ(errorNumber([&] { rs.AddNew(); }), 3251);

    // Here the recordset is open for changes, so the assignment passes and the refusal comes from
    // Update, which cannot write rows drawn from two tables.
    cn.AbrirRecordset(QStringLiteral("SELECT a.*, b.B FROM TST_ARTICULOS a, TST_SINCLAVE b"), rs, nullptr, 2, 3);
    rs.Fields("STOCK") = 1;
    try {
        rs.Update();
        ADD_FAILURE() << "a join was updated";
    } catch (const VbError& e) {
        EXPECT_TRUE(e.Description().contains(QLatin1String("one table"))) << e.Description().toStdString();
    }
    // The seed stocks are 10, 0 and 5, so any row with 1 would come from the refused update.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TST_ARTICULOS WHERE STOCK = 1").toInt(), 0);

    // A statement the database rejects raises the provider's error and leaves it in Errors.
    try {
        cn.AbrirRecordset(QStringLiteral("SELECT NOPE FROM TST_ARTICULOS"), rs);
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), VbError::ProviderError);
        EXPECT_TRUE(e.Description().contains(QLatin1String("NOPE"))) << e.Description().toStdString();
    }
    ASSERT_EQ(cn.Conexion().Errors().Count(), 1);
    EXPECT_EQ(cn.Conexion().Errors().Item(0).NativeError, 207);
    // The recordset was still open on the join; a failed open does not leave those earlier rows in
    // place.
    EXPECT_FALSE(rs.IsOpen());
}

// A forward-only recordset reads its rows as it moves: no count until the end, no way back, and a
// connection closed under it ends it with an error instead of a crash.
TEST(Recordset, ForwardOnlyReadsRowsAsItMoves)
{
    TestDatabase db(false, Tables);
    clsConexionDatos& cn = ConexionDatos();
    Recordset rs;
    cn.openForwardOnly(QStringLiteral("SELECT IDARTICULO, PRECIO, ALTA, STOCK * 2 AS DOBLE FROM TST_ARTICULOS WITH "
                                      "(NOLOCK) WHERE ESTADO = 'n' ORDER BY IDARTICULO"),
                       rs);
    // Another query runs on the same connection while the recordset is still at its first row. All
    // three rows match, since 'n' equals 'N' under the ERP collation.
    EXPECT_EQ(cn.countRows(QStringLiteral("SELECT * FROM TST_ARTICULOS WHERE ESTADO = 'n'")), 3);
    ASSERT_TRUE(rs.IsOpen());
    EXPECT_FALSE(rs.BOF());
    EXPECT_EQ(rs.RecordCount(), -1);
    EXPECT_EQ(rs.FieldNames(), (QStringList{"IDARTICULO", "PRECIO", "ALTA", "DOBLE"}));
    EXPECT_EQ(rs("idarticulo").toString(), "A1");
    EXPECT_EQ(rs("ALTA"), QVariant(QDateTime(QDate(2026, 10, 12), QTime(14, 5, 33))));
    EXPECT_TRUE(rs.Fields("PRECIO").IsNumeric());
    // STOCK * 2 has no declared type, so the value of the current row, 20, decides.
    EXPECT_TRUE(rs.Fields("DOBLE").IsNumeric());
    // Writing on the same connection while the rows are read.
    cn.EjecutarSQL(QStringLiteral("UPDATE TST_SINCLAVE SET B = 3"));
    EXPECT_EQ(cn.Conexion().Errors().Count(), 0);
    rs.MoveNext();
    EXPECT_TRUE(rs.Fields("PRECIO").IsNull());
    EXPECT_EQ(errorNumber([&] { rs.MoveFirst(); }), -2147217884L);
    EXPECT_EQ(errorNumber([&] { rs.Fields("PRECIO") = 1; }), 3251);
    // From A2, one move reaches A3 and the next goes past it; only then is the count of 3 known.
    rs.MoveNext();
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF());
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(errorNumber([&] { rs.MoveNext(); }), VbError::NoCurrentRecord);

    // An empty result is open, at its end at once.
    cn.openForwardOnly(QStringLiteral("SELECT * FROM TST_ARTICULOS WHERE 1 = 0"), rs);
    EXPECT_TRUE(rs.BOF());
    EXPECT_TRUE(rs.EOF());
    EXPECT_EQ(rs.RecordCount(), 0);

    // A failing statement raises as AbrirRecordset does.
    EXPECT_EQ(errorNumber([&] { cn.openForwardOnly(QStringLiteral("SELECT NOPE FROM TST_ARTICULOS"), rs); }),
              VbError::ProviderError);
    EXPECT_EQ(cn.Conexion().Errors().Item(0).NativeError, 207);

    cn.openForwardOnly(QStringLiteral("SELECT * FROM TST_ARTICULOS"), rs);
    // The recordset is still on its first row here. Reading and moving then both report the closed
    // connection, not a missing record.
    cn.Desconectar();
    EXPECT_EQ(errorNumber([&] { rs.Fields(0).Value(); }), VbError::ConnectionClosed);
    EXPECT_EQ(errorNumber([&] { rs.MoveNext(); }), VbError::ConnectionClosed);
}

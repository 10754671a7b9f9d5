/*
 * Checks how column and value pairs become INSERT and UPDATE texts, and how a few queries are
 * rewritten for Oracle. AgregaCampo collects pairs in the shared list CamposSentencia, and
 * ArmaSentencia turns them into a statement appended to the caller's list, then empties the pairs
 * unless told to keep them. Since that list is shared, the fixture resets it before each test.
 * TraduceSQLOracle depends on the text of the current connection, so the same queries are run on
 * two connections.
 */
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "core/SqlStatements.h"
#include "erplib/ConexionDatos.h"
#include "erplib/SharedObjects.h"

// Readable texts in failure messages.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace
{

struct StatementsTest : ::testing::Test {
    void SetUp() override { CamposSentencia = {CampoValor{}}; }
    void TearDown() override { resetSharedObjects(); }

    // Takes the value by copy because AgregaCampo changes the variable it is given; this also lets
    // tests pass literals.
    static void add(const QString& column, QString value, const QString& kind, bool first = false)
    {
        AgregaCampo(column, value, kind, first);
    }
};

TEST_F(StatementsTest, InsertFromTwoPairsHasNoBlanksInsideTheLists)
{
    // The kind "'" puts the value in quotes and keeps its leading blanks; "@" writes it bare, as
    // for numbers.
    add("IDCOMPROBANTE", "   100000001A", "'", true);
    add("TOTAL", "12.5", "@");
    QStringList statements{QString()};
    QString condition;
    ArmaSentencia(CamposSentencia, statements, "V_MV_CPTE", false, condition, false);

    EXPECT_EQ(statements,
              QStringList(
                  {QString(), "INSERT INTO V_MV_CPTE (IDCOMPROBANTE,TOTAL) VALUES ('   100000001A',12.5)", QString()}));
    // Stops here on a wrong size, since the next lines index the first pair.
    ASSERT_EQ(CamposSentencia.size(), 1); // reset to one empty pair
    EXPECT_TRUE(CamposSentencia[0].Campo.isEmpty());
    EXPECT_TRUE(CamposSentencia[0].Valor.isEmpty());
}

TEST_F(StatementsTest, ValuesAreWrittenAsLiteralsWithoutApostrophesAndNullInAnyCase)
{
    struct Case {
        QString value, kind, stored, callerAfter;
    };
    // Apostrophes are removed, not doubled, and the caller's variable loses them too. A null word
    // is stored as Null without quotes, yet the caller keeps its own spelling.
    const Case cases[] = {
        {"NULL", "'", "Null", "NULL"},          {"null", "'", "Null", "null"},           {"nUlL", "@", "Null", "nUlL"},
        {"O'Brien", "'", "'OBrien'", "OBrien"}, {"'quoted'", "'", "'quoted'", "quoted"}, {"7", "@", "7", "7"},
        {" null", "'", "' null'", " null"}, // only the whole word is Null
    };
    for (const Case& c : cases) {
        QString value = c.value;
        // Called directly because add() would hide the change to the caller's variable.
        AgregaCampo("COL", value, c.kind, true);
        EXPECT_EQ(CamposSentencia.last().Valor, c.stored) << c.value.toStdString();
        EXPECT_EQ(value, c.callerAfter) << c.value.toStdString();
    }
}

TEST_F(StatementsTest, UpdateAddsWhereOnlyWhenTheConditionHasNone)
{
    struct Case {
        QString condition, statement, conditionAfter;
    };
    // One blank is put before the condition in all cases. "ID = 1" first becomes " WHERE ID = 1",
    // also in the caller's variable, hence two blanks; "where ID = 1" is left alone and gets one.
    const Case cases[] = {
        {"ID = 1", "UPDATE T SET A = 'x',B = 2  WHERE ID = 1", " WHERE ID = 1"},
        {"where ID = 1", "UPDATE T SET A = 'x',B = 2 where ID = 1", "where ID = 1"},
        {" WHERE ID = 1", "UPDATE T SET A = 'x',B = 2  WHERE ID = 1", " WHERE ID = 1"},
    };
    for (const Case& c : cases) {
        // The pairs are added again in each round because the call below does not keep them.
        add("A", "x", "'", true);
        add("B", "2", "@");
        QStringList statements;
        QString condition = c.condition;
        ArmaSentencia(CamposSentencia, statements, "T", true, condition, false);
        EXPECT_EQ(statements, QStringList({c.statement, QString()})) << c.condition.toStdString();
        EXPECT_EQ(condition, c.conditionAfter);
    }
}

TEST_F(StatementsTest, KeptPairsServeASecondStatementAndTheListGetsAnEmptyElementAfterEach)
{
    add("CODIGO", "A1", "'", true);
    add("NOMBRE", "Uno", "'");
    QStringList statements{QString()};
    QString noCondition;
    QString condition = "CODIGO = 'A1'";
    // The final true keeps the pairs for the UPDATE that follows; the false there clears them.
    ArmaSentencia(CamposSentencia, statements, "MA_X", false, noCondition, true);
    ArmaSentencia(CamposSentencia, statements, "MA_X", true, condition, false);

    EXPECT_EQ(statements,
              QStringList({QString(), "INSERT INTO MA_X (CODIGO,NOMBRE) VALUES ('A1','Uno')", QString(),
                           "UPDATE MA_X SET CODIGO = 'A1',NOMBRE = 'Uno'  WHERE CODIGO = 'A1'", QString()}));
    EXPECT_EQ(CamposSentencia.size(), 1);
}

TEST_F(StatementsTest, OracleTranslationOnlyOnAnOracleConnection)
{
    struct Case {
        QString query, onOracle;
    };
    // LEN is recognised in either case, but TOP is moved to ROWNUM only in the lower-case form
    // with "*". The upper-case query and the one naming a column stay as they are.
    const Case cases[] = {
        {"len", "LENGTH"},
        {"LEN", "LENGTH"},
        {"LTRIM", "LTRIM"},
        {"select top 10 * from MA_CUENTAS", "select  *  from MA_CUENTAS WHERE ROWNUM <= 10"},
        {"SELECT TOP 10 * FROM MA_CUENTAS", "SELECT TOP 10 * FROM MA_CUENTAS"},
        {"select top 5 CODIGO from MA_CUENTAS", "select top 5 CODIGO from MA_CUENTAS"},
        {"select * from MA_CUENTAS", "select * from MA_CUENTAS"},
    };

    {
        // The block ends this database before the shared connection is opened on another file.
        TestDatabase db(false);
        for (const Case& c : cases)
            EXPECT_EQ(TraduceSQLOracle(c.query), c.query) << c.query.toStdString();
    }

    // A connection whose text names Oracle: the SQLite ODBC driver on a file called "oracle.db".
    QTemporaryDir dir;
    clsConexionDatos& cn = ConexionDatos();
    cn.Conectar(false, 3, "DRIVER={SQLite3};DATABASE=" + QDir(dir.path()).filePath("oracle.db") + ";", true, true);
    ASSERT_TRUE(cn.Conectado());
    // Without this word in the connection text the queries would come back unchanged and the
    // checks below would mean nothing.
    ASSERT_TRUE(cn.CadenaConexion().contains("oracle", Qt::CaseInsensitive));
    for (const Case& c : cases)
        EXPECT_EQ(TraduceSQLOracle(c.query), c.onOracle) << c.query.toStdString();
}

} // namespace

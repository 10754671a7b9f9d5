// The SQLite extension: the ERP collation and the T-SQL functions, on real databases.

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <random>

#include "common/TestSupport.h"
#include "test_conexion_fixture.h"

namespace
{

// -1, 0 or 1: how the collation orders a against b.
int erpOrder(ScratchDatabase& db, const QString& a, const QString& b)
{
    // Emptying P first leaves one row after the insert, so the query below reads this pair and not
    // one from an earlier call.
    db.cn.EjecutarSQL(QStringLiteral("DELETE FROM P"));
    // The texts are stored before they are compared because a comparison of two bare literals
    // would use SQLite's BINARY collation, while columns bring the ERP collation they were
    // declared with.
    db.cn.EjecutarSQL(QStringLiteral("INSERT INTO P (A, B) VALUES (%1, %2)")
                          .arg(db.cn.ValorSQL(a, QStringLiteral("'")), db.cn.ValorSQL(b, QStringLiteral("'"))));
    // SQLite comparisons yield 1 or 0, so the difference is the sign: for '9' and '10', A > B
    // gives 0 and A < B gives 1, hence -1.
    return int(db.value(QStringLiteral("SELECT (A > B) - (A < B) FROM P")).toLongLong());
}

// Reads the first column of each row as text, in the order the query returns them; a query without
// rows gives an empty list.
QStringList column(ScratchDatabase& db, const QString& sql)
{
    QStringList values;
    Recordset rs;
    db.cn.AbrirRecordset(sql, rs);
    for (; !rs.EOF(); rs.MoveNext())
        values.append(rs.Fields(0).toString());
    return values;
}

} // namespace

// The table fixes the rules by example: '9' sorts before '10' because a shorter code counts as
// smaller, yet '007' sorts after '7', so leading zeros are not dropped as they would be in a
// numeric comparison. Blanks inside a text still count, as 'a b' against 'ab' shows.
TEST(ErpCollation, ComparesWithoutCaseAndOuterBlanksAndOrdersCodesAsRightAligned)
{
    struct OrderCase {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"NP", "np", 0},     {"  NP", "np ", 0}, {"   1", "1", 0},     {"ñandú", "ÑANDÚ ", 0},
        {"A", "b", -1},      {"9", "10", -1},    {"   9", "  10", -1}, {"10 ", "9", 1},
        {"A10", "A9", 1},    {"A1", "10", 1},    {"ab", "abc", -1},    {"a b", "ab", -1},
        {"0010", "0009", 1}, {"007", "7", 1},    {"", "  ", 0},        {"Z", "ñ", -1},
    };
    ScratchDatabase db(QStringLiteral("CREATE TABLE P (A TEXT COLLATE ERP, B TEXT COLLATE ERP);"));
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(erpOrder(db, QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.order);
        // Swapping the operands must flip the sign, and equal pairs must stay at 0; a collation
        // that breaks this would corrupt sorting and index searches.
        EXPECT_EQ(erpOrder(db, QString::fromUtf8(c.b), QString::fromUtf8(c.a)), -c.order);
    }

    // The rows go in out of order, so insertion order alone cannot satisfy the expected list.
    db.cn.EjecutarSQL(QStringLiteral("CREATE TABLE C (K TEXT COLLATE ERP);"
                                     "INSERT INTO C VALUES (' 100'), ('  10'), ('   9'), ('   1'), ('  20'),"
                                     "('beta'), ('Alfa'), ('ñandú'), ('zeta'), ('Ñu')"));
    // The padding comes back as stored: the collation ignores outer blanks when comparing but does
    // not change the values.
    EXPECT_EQ(column(db, QStringLiteral("SELECT K FROM C ORDER BY K")),
              (QStringList{"   1", "   9", "  10", "  20", " 100", "Alfa", "beta", "zeta", "ñandú", "Ñu"}));
}

// Self-joins check the order on whole combinations of the 90 texts: 8,100 pairs, and 729,000
// triples for transitivity.
TEST(ErpCollation, IsATotalOrderConsistentWithTrimmedCaseFoldedEquality)
{
    // Random texts over the characters that matter: blanks, digits, letters in both cases, Latin-1.
    const QStringList alphabet{" ", "0", "1", "9", "a", "A", "b", "ñ", "Ñ", "-"};
    // A fixed seed gives the same texts on each run, so a failure can be reproduced.
    std::mt19937 random(12345);
    QStringList values;
    for (int i = 0; i < 90; ++i) {
        QString s;
        // Lengths run from 0 to 5, which lets in empty texts, blank-only texts and duplicates, the
        // cases where equality is easiest to get wrong.
        const int length = int(random() % 6);
        for (int k = 0; k < length; ++k)
            s += alphabet[int(random() % alphabet.size())];
        values.append(s);
    }
    QStringList rows;
    ScratchDatabase db(QStringLiteral("CREATE TABLE S (V TEXT COLLATE ERP);"));
    for (const QString& v : values)
        rows.append(QLatin1Char('(') + db.cn.ValorSQL(v, QStringLiteral("'")) + QLatin1Char(')'));
    db.cn.EjecutarSQL(QStringLiteral("INSERT INTO S (V) VALUES ") + rows.join(u','));
    // Stop here if the insert failed: with S empty, the three counts below would be 0 and the
    // checks would pass without testing anything.
    ASSERT_EQ(db.cn.Conexion().Errors().Count(), 0);

    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM S a, S b, S c WHERE a.V < b.V AND b.V < c.V AND "
                                      "NOT (a.V < c.V)"))
                  .toLongLong(),
              0)
        << "transitivity";
    // Each comparison adds 1 or 0, so a sum other than 1 means that none or several of them hold.
    // A row is also paired with itself, which checks that a text equals itself.
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT COUNT(*) FROM S a, S b WHERE (a.V < b.V) + (a.V = b.V) + (a.V > b.V) <> 1"))
            .toLongLong(),
        0)
        << "exactly one of <, =, >";
    // BINARY makes the right-hand side an exact comparison, independent of ERP. It needs a lower()
    // that folds Ñ to ñ, which SQLite's built-in one does not do.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM S a, S b WHERE (a.V = b.V) <> "
                                      "(lower(trim(a.V)) = lower(trim(b.V)) COLLATE BINARY)"))
                  .toLongLong(),
              0)
        << "equal exactly when equal after trimming and case folding";
}

TEST(ErpCollation, UniqueIndexesAndLookupsMeetPaddedAndUnpaddedCodes)
{
    ScratchDatabase db(QStringLiteral("CREATE TABLE U (CODIGO TEXT COLLATE ERP UNIQUE);"
                                      "CREATE TABLE ART (IDARTICULO TEXT COLLATE ERP PRIMARY KEY, N INTEGER);"));
    db.cn.EjecutarSQL(QStringLiteral("INSERT INTO U VALUES ('  NP')"));
    db.cn.EjecutarSQL(QStringLiteral("INSERT INTO U VALUES ('np')"));
    // Only the second insert may fail: 'np' equals the stored '  NP' under the column's collation,
    // so the unique index refuses it.
    ASSERT_EQ(db.cn.Conexion().Errors().Count(), 1);
    // 2627 is SQL Server's number for a violated unique or primary key constraint, reported here
    // for a SQLite database.
    EXPECT_EQ(db.cn.Conexion().Errors().Item(0).NativeError, 2627);

    // Article codes right-aligned in 25 characters, looked up without the padding.
    QStringList rows;
    // Code 42 is stored as 23 blanks and '42', while N holds the plain number that tells which row
    // a lookup found.
    for (int i = 1; i <= 500; ++i)
        rows.append(QStringLiteral("('%1', %2)").arg(QString::number(i).rightJustified(25, u' ')).arg(i));
    db.cn.EjecutarSQL(QStringLiteral("INSERT INTO ART VALUES ") + rows.join(u','));
    EXPECT_EQ(db.value(QStringLiteral("SELECT N FROM ART WHERE IDARTICULO = '42'")).toLongLong(), 42);
    // This key has 25 blanks before the 7, one more than the stored code, so a match cannot depend
    // on equal lengths.
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT N FROM ART WHERE IDARTICULO = '%1'").arg(QString(25, u' ') + "7")).toLongLong(),
        7);
    Recordset rs;
    // The plan must name an index: equality alone would also hold with a full scan, but SQLite can
    // search the key's index only when the comparison uses the index's collation.
    db.cn.AbrirRecordset(QStringLiteral("EXPLAIN QUERY PLAN SELECT N FROM ART WHERE IDARTICULO = '42'"), rs);
    EXPECT_TRUE(rs.Fields(QStringLiteral("detail")).toString().contains(QLatin1String("USING INDEX")))
        << rs.Fields(QStringLiteral("detail")).toString().toStdString();
    EXPECT_EQ(column(db, QStringLiteral("SELECT N FROM ART WHERE IDARTICULO BETWEEN '9' AND '  11' ORDER BY "
                                        "IDARTICULO")),
              (QStringList{"9", "10", "11"}));
}

// Several cases pin down T-SQL rules that are easy to miss: LEN drops trailing blanks but
// DATALENGTH counts them, SUBSTRING from 0 with length 2 covers positions 0 and 1 and so returns
// one character, and a third argument of 1 makes ROUND truncate 1.239 to 1.23.
TEST(SqliteExtension, TsqlFunctionsBehaveAsOnSqlServer)
{
    // The type of the expected value picks the comparison made below, so 3.0 is checked as a
    // double and 160 as an integer.
    struct FunctionCase {
        const char* expression;
        QVariant expected; // an invalid QVariant: Null
    } cases[] = {
        {"LEN('ab  ')", 2},
        {"LEN('  ab')", 4},
        {"LEN(NULL)", QVariant()},
        {"DATALENGTH('ab  ')", 4},
        {"UPPER('ñandú')", "ÑANDÚ"},
        {"LOWER('ÁRBOL Ñ')", "árbol ñ"},
        {"CHARINDEX('B', 'abc')", 2},
        {"CHARINDEX('z', 'abc')", 0},
        {"CHARINDEX('a', 'banana', 3)", 4},
        {"LEFT('hello', 2)", "he"},
        {"RIGHT('hello', 3)", "llo"},
        {"RIGHT('hi', 5)", "hi"},
        {"SUBSTRING('abc', 0, 2)", "a"},
        {"SUBSTRING('ñandú', 2, 10)", "andú"},
        {"SPACE(3)", "   "},
        {"REPLICATE('ab', 3)", "ababab"},
        {"STR(3.14159, 6, 2)", "  3.14"},
        {"STR(42)", "        42"},
        {"STR(123456, 3)", "***"},
        {"YEAR('2026-10-12 14:05:00')", 2026},
        {"MONTH('2026-10-12 14:05:00')", 10},
        {"DAY('2026-10-12')", 12},
        {"ROUND(1.005, 2)", 1.01},
        {"ROUND(2.5, 0)", 3.0},
        {"ROUND(-2.5, 0)", -3.0},
        {"ROUND(155, -1)", 160},
        {"ROUND(1.239, 2, 1)", 1.23},
        {"ISNULL(NULL, 'x')", "x"},
        {"CASE WHEN 'ÑANDU' LIKE '%ñand%' THEN 1 ELSE 0 END", 1},
        {"CASE WHEN 'abc' LIKE 'a[b-c]c' THEN 1 ELSE 0 END", 1},
        {"CASE WHEN 'abc' LIKE 'a[^b]c' THEN 1 ELSE 0 END", 0},
        {"CASE WHEN '10%' LIKE '10!%' ESCAPE '!' THEN 1 ELSE 0 END", 1},
        {"CASE WHEN '100' LIKE '10!%' ESCAPE '!' THEN 1 ELSE 0 END", 0},
        {"tsql_add(2, 3)", 5},
        {"tsql_add('2', 3)", 5},
        {"tsql_add(1.5, 1)", 2.5},
        {"tsql_add('a', 1)", "a1"},
        {"tsql_add('x', 'y')", "xy"},
        {"tsql_add(NULL, 'y')", QVariant()},
    };
    ScratchDatabase db(QString{});
    for (const FunctionCase& c : cases) {
        SCOPED_TRACE(c.expression);
        QVariant value;
        // An expression that throws is recorded as a failure and the loop goes on, so one broken
        // function does not hide the results of the others.
        try {
            value = db.value(QStringLiteral("SELECT ") + QString::fromUtf8(c.expression));
        } catch (const VbError& e) {
            ADD_FAILURE() << e.Description().toStdString();
            continue;
        }
        // Null is tested first and on its own, since as text it would look the same as an empty
        // string.
        if (!c.expected.isValid())
            EXPECT_TRUE(value.isNull()) << value.toString().toStdString();
        else if (c.expected.userType() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(value.toDouble(), c.expected.toDouble());
        else if (c.expected.userType() == QMetaType::Int)
            EXPECT_EQ(value.toLongLong(), c.expected.toLongLong());
        else
            EXPECT_EQ(value.toString(), c.expected.toString());
    }

    // GETDATE is the local time, in the form stored dates have (so it reads back as a date).
    const QVariant now = db.value(QStringLiteral("SELECT GETDATE() AS fecha"));
    ASSERT_EQ(now.userType(), QMetaType::QDateTime);
    // The minute of tolerance absorbs a slow run, yet a UTC time would still fail wherever the
    // local zone differs from UTC.
    EXPECT_LE(qAbs(now.toDateTime().secsTo(QDateTime::currentDateTime())), 60);

    // A function's own errors reach the caller.
    EXPECT_THROW(db.value(QStringLiteral("SELECT LEFT('abc', -1)")), VbError);
}

TEST(SqliteExtension, TheSqliteToolLoadsTheModule)
{
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) GTEST_SKIP() << "the sqlite3 tool is not installed";
    ScratchDatabase db(QStringLiteral("CREATE TABLE T (CODIGO TEXT COLLATE ERP); INSERT INTO T VALUES ('  NP');"));
    // The connection is closed before another process opens the same database file.
    db.cn.Desconectar();
    QProcess tool;
    QString module = binPath(QStringLiteral("tornavel_sqlite"));
    // The module is loaded through -cmd, which runs before the query; without it the tool would
    // not know the ERP collation that CODIGO is declared with.
    tool.start(sqlite3, {db.path, QStringLiteral("-cmd"), QStringLiteral(".load ") + module,
                         QStringLiteral("SELECT COUNT(*), LEN(MAX(CODIGO)) FROM T WHERE CODIGO = 'np'")});
    // False means that the tool did not start or did not end within 30 seconds, and its exit code
    // would then say nothing.
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // The tool separates columns with a bar: one row matches 'np', and its code has length 4
    // because LEN keeps the two leading blanks of '  NP'.
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardOutput()).trimmed(), QStringLiteral("1|4"));
}

/*
 * Runs lists of SQL statements through GActualizarDatoScript against a test database and checks
 * what is left in the tables, in the AUX_ERR log and in the recorded message boxes. A batch is
 * kept whole or undone whole, and a failed one leaves one AUX_ERR row that survives the rollback.
 * The fixture supplies a fresh table and a dialog recorder to each test, and run() collects the
 * call's output arguments in one Outcome. Later tests nest batches in a caller's SqlTransaction,
 * or replace the connection's executor to produce failures such as a refused commit.
 */
#include <functional>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "common/PinnedClock.h"
#include "common/TestSupport.h"
#include "core/SqlBatch.h"
#include "erplib/ConexionDatos.h"
#include "erplib/InfoEquipo.h"
#include "platform/Dialogs.h"

// Readable texts in failure messages.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace
{

// The two constraints give the tests two different failures: a repeated ID is reported as 2627, a
// negative CANT as 547. An insert that leaves CANT out stores NULL, which the CHECK accepts.
const QString kTable =
    "CREATE TABLE T_LOTE (ID INTEGER PRIMARY KEY, NOMBRE VARCHAR(20), CANT INTEGER CHECK (CANT >= 0))";

struct BatchTest : ::testing::Test {
    TestDatabase db{false, {kTable}};
    ScriptedDialogs dialogs;

    // The starting values are ones a successful call does not produce, so a test can tell an
    // output that was written from one that was left alone.
    struct Outcome {
        bool failed = true;
        long number = -1;
        QString executed = "untouched";
        QString errorText = "untouched";
    };

    // Static because it needs nothing from the fixture: the batch goes through the shared
    // connection. A test that must preset an output calls GActualizarDatoScript itself, since each
    // run starts from a new Outcome.
    static Outcome run(const QStringList& lines, bool ignoreDuplicate = false, bool ignoreConstraint = false,
                       bool show = true)
    {
        Outcome o;
        GActualizarDatoScript(lines, o.failed, o.number, ignoreDuplicate, ignoreConstraint, o.executed, o.errorText,
                              show);
        return o;
    }
    int rows(const QString& table) const { return db.scalar("SELECT COUNT(*) FROM " + table).toInt(); }
};

TEST_F(BatchTest, SuccessCommitsEveryStatement)
{
    // Null, empty and blank elements sit before, between and after the inserts to show that they
    // are not sent as statements. The one between the inserts adds no carriage return of its own
    // to the executed text.
    const Outcome o = run({QString(), "INSERT INTO T_LOTE (ID, NOMBRE) VALUES (1, 'uno')", QString(),
                           "INSERT INTO T_LOTE (ID, NOMBRE) VALUES (2, 'dos')", "  "});
    EXPECT_FALSE(o.failed);
    EXPECT_EQ(o.number, 0);
    EXPECT_EQ(o.executed, "BEGIN TRANSACTION \r\r\rINSERT INTO T_LOTE (ID, NOMBRE) VALUES (1, 'uno')"
                          "\rINSERT INTO T_LOTE (ID, NOMBRE) VALUES (2, 'dos')\r");
    EXPECT_EQ(rows("T_LOTE"), 2);
    EXPECT_EQ(rows("AUX_ERR"), 0);
    EXPECT_TRUE(dialogs.boxes().isEmpty());

    // The connection is not left inside a transaction: a later statement stands on its own.
    ConexionDatos().EjecutarSQL("INSERT INTO T_LOTE (ID, NOMBRE) VALUES (3, 'tres')");
    EXPECT_EQ(rows("T_LOTE"), 3);
}

TEST_F(BatchTest, AKeyViolationRollsBackTheWholeListAndRecordsOneRow)
{
    // The first insert is valid by itself, so finding no rows afterwards proves a rollback and not
    // merely a refused second statement.
    const QStringList lines = {QString(), "INSERT INTO T_LOTE (ID, NOMBRE) VALUES (1, 'uno')", QString(),
                               "INSERT INTO T_LOTE (ID, NOMBRE) VALUES (1, 'otra vez')", QString()};
    const Outcome o = run(lines);

    EXPECT_TRUE(o.failed);
    EXPECT_EQ(o.number, 2627);
    EXPECT_EQ(rows("T_LOTE"), 0);
    ASSERT_EQ(rows("AUX_ERR"), 1);
    EXPECT_EQ(db.scalar("SELECT Error FROM AUX_ERR").toInt(), 2627);
    // The row holds the text of the whole batch, not just the statement that failed.
    EXPECT_EQ(db.scalar("SELECT SQL FROM AUX_ERR").toString(), o.executed);
    EXPECT_EQ(db.scalar("SELECT Proceso FROM AUX_ERR").toString(), executableName());
    EXPECT_EQ(db.scalar("SELECT Usuario FROM AUX_ERR").toString(), ConexionDatos().Usuario);
    EXPECT_EQ(db.scalar("SELECT PC FROM AUX_ERR").toString(), InfoEquipo().NombreEquipo());
    // The seconds are fixed at 00 because the time is stored to the minute.
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:00$")
                    .match(db.scalar("SELECT Fecha FROM AUX_ERR").toString())
                    .hasMatch());
    const QString description = db.scalar("SELECT Descripcion FROM AUX_ERR").toString();
    EXPECT_TRUE(description.startsWith("2627 : ")) << description.toStdString();
    EXPECT_EQ(description, o.errorText);

    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(dialogs.boxes()[0].title, "Aviso al Operador!");
    EXPECT_EQ(dialogs.boxes()[0].buttons, vb::vbCritical);
    EXPECT_EQ(dialogs.boxes()[0].prompt, o.errorText);

    // The database is usable at once and the same list runs cleanly after the fix.
    EXPECT_FALSE(run({lines[1]}).failed);
    // ID 1 can be inserted now because the rollback released the key.
    EXPECT_EQ(rows("T_LOTE"), 1);
}

TEST_F(BatchTest, IgnoreFlagsOnlySilenceTheirOwnError)
{
    // This row is stored outside the batches. It makes ID 1 a duplicate in each case and is the
    // one row that must remain after each rollback.
    db.exec("INSERT INTO T_LOTE (ID, NOMBRE, CANT) VALUES (1, 'uno', 1)");
    const QString duplicate = "INSERT INTO T_LOTE (ID, NOMBRE) VALUES (1, 'dup')";
    const QString negative = "INSERT INTO T_LOTE (ID, NOMBRE, CANT) VALUES (9, 'neg', -1)";
    struct Case {
        QString statement;
        bool ignoreDuplicate, ignoreConstraint;
        long number;
        bool box;
    };
    // Each flag is tried against its own error and against the other one. The error number is
    // reported in both situations; only the box depends on the flag.
    const Case cases[] = {
        {duplicate, true, false, 2627, false}, {duplicate, false, true, 2627, true},
        {negative, false, true, 547, false},   {negative, true, false, 547, true},
        {duplicate, false, false, 2627, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement.toStdString() + (c.ignoreDuplicate ? " ignore-dup" : "") +
                     (c.ignoreConstraint ? " ignore-constraint" : ""));
        dialogs.clear();
        db.exec("DELETE FROM AUX_ERR");
        // ID 5 is a valid insert ahead of the failing one. If it were not undone, the count would
        // be 2 and the next case would fail on ID 5 instead of on its own statement.
        const Outcome o = run({"INSERT INTO T_LOTE (ID, NOMBRE) VALUES (5, 'cinco')", c.statement}, c.ignoreDuplicate,
                              c.ignoreConstraint);
        EXPECT_TRUE(o.failed);
        EXPECT_EQ(o.number, c.number);
        EXPECT_EQ(rows("T_LOTE"), 1); // rolled back all the same
        EXPECT_EQ(rows("AUX_ERR"), 1);
        EXPECT_EQ(dialogs.boxes().size(), c.box ? 1 : 0);
        if (!c.box) {
            // Silenced: the error text is the provider's description, the row has no lines.
            EXPECT_FALSE(o.errorText.isEmpty());
            EXPECT_FALSE(o.errorText.contains(" : "));
            // A NULL and an empty text both pass, as Qt compares a null QString equal to an empty
            // one.
            EXPECT_EQ(db.scalar("SELECT Descripcion FROM AUX_ERR").toString(), QString());
        }
    }
}

// Inside a transaction of the caller's, a failed batch's row outlives whatever the caller then does with its
// transaction: commit, roll back, or leave it on an error. It keeps what it held when the batch failed.
TEST_F(BatchTest, ABatchFailingInsideACallersTransactionIsRecordedWhateverTheCallerDoes)
{
    // Leave throws past the SqlTransaction without ending it, so its destructor has to do the
    // rollback.
    enum class End { Commit, Rollback, Leave };
    const struct {
        const char* name;
        End end;
        int kept; // rows of T_LOTE afterwards
    } cases[] = {
        {"the caller commits", End::Commit, 1},
        {"the caller rolls back", End::Rollback, 0},
        {"the caller leaves on an error", End::Leave, 0},
    };
    // The 40 seconds show the cut to the minute: 09:05:40 is stored as 09:05:00.
    const QDateTime failedAt(QDate(2024, 11, 8), QTime(9, 5, 40));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM T_LOTE; DELETE FROM AUX_ERR");
        dialogs.clear();
        PinnedClock clock(failedAt);
        Outcome first;
        Outcome second;
        try {
            // Declared inside the try so that it is destroyed before the checks below, which need
            // the connection out of the transaction.
            SqlTransaction transaction;
            // This row makes the next batch a duplicate. It is also the row that a commit keeps,
            // although two batches fail after it.
            EXPECT_FALSE(run({"INSERT INTO T_LOTE (ID, NOMBRE) VALUES (1, 'uno')"}).failed);
            first = run({"INSERT INTO T_LOTE (ID, NOMBRE) VALUES (1, 'otra vez')"});
            second = run({"INSERT INTO T_LOTE (ID, NOMBRE, CANT) VALUES (2, 'neg', -1)"});
            // Moves the clock to 10:05:40 before the transaction ends. A row stamped at that
            // point, and not when its batch failed, would read 10:05:00 and miss the expected
            // date.
            clock.set(failedAt.addSecs(3600));
            if (c.end == End::Commit) transaction.commit();
            if (c.end == End::Rollback) transaction.rollback();
            if (c.end == End::Leave) throw VbError(5, "fallo del llamador");
        } catch (const VbError&) {
        }
        EXPECT_TRUE(first.failed);
        EXPECT_TRUE(second.failed);
        EXPECT_FALSE(ConexionDatos().inTransaction());
        EXPECT_EQ(rows("T_LOTE"), c.kept);
        // One row per failed batch, in the order they failed, as each batch left it.
        ASSERT_EQ(rows("AUX_ERR"), 2);
        // Same order as the rowids, so offset n in AUX_ERR belongs to failure n.
        const Outcome* failedBatches[] = {&first, &second};
        for (int n = 0; n < 2; ++n) {
            const auto column = [&](const char* name) {
                return db.scalar(QStringLiteral("SELECT %1 FROM AUX_ERR ORDER BY rowid LIMIT 1 OFFSET %2")
                                     .arg(QLatin1String(name))
                                     .arg(n));
            };
            EXPECT_EQ(column("Error").toLongLong(), failedBatches[n]->number);
            EXPECT_EQ(column("SQL").toString(), failedBatches[n]->executed);
            EXPECT_EQ(column("Descripcion").toString(), failedBatches[n]->errorText);
            EXPECT_EQ(column("Fecha").toString(), "2024-11-08 09:05:00");
            EXPECT_EQ(column("Usuario").toString(), ConexionDatos().Usuario);
        }
        // One box for each failed batch; the successful one shows none.
        EXPECT_EQ(dialogs.boxes().size(), 2);
    }
}

TEST_F(BatchTest, ABatchFailingInsideACallersTransactionUndoesEveryStatementOfItsOwnAndNoOther)
{
    // A batch of two statements whose second fails: neither is kept, and the caller's work before it is.
    {
        // The caller's row and the failed batch share this transaction, so undoing the batch with
        // a full rollback would lose 'uno' as well.
        SqlTransaction transaction;
        EXPECT_FALSE(run({"INSERT INTO T_LOTE (ID, NOMBRE) VALUES (1, 'uno')"}, false, false, false).failed);
        EXPECT_TRUE(run({"INSERT INTO T_LOTE (ID, NOMBRE) VALUES (2, 'dos')",
                         "INSERT INTO T_LOTE (ID, NOMBRE) VALUES (1, 'otra vez')"},
                        false, false, false)
                        .failed);
        transaction.commit();
    }
    // Names are compared instead of a count: a surviving first statement would give both 'uno' and
    // 'dos'.
    EXPECT_EQ(db.scalar("SELECT group_concat(NOMBRE) FROM T_LOTE").toString(), "uno");
}

TEST_F(BatchTest, NoBoxWhenNotAskedButTheRowIsWritten)
{
    const Outcome o = run({"INSERT INTO T_SIN_TABLA (A) VALUES (1)"}, false, false, false);
    EXPECT_TRUE(o.failed);
    // The missing table comes back under its SQL Server number, although the test database is
    // SQLite.
    EXPECT_EQ(o.number, 208);
    EXPECT_EQ(rows("AUX_ERR"), 1);
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST_F(BatchTest, AListOfBlankLinesRunsNothing)
{
    Outcome o;
    // Preset to show that the number is reset to 0 even when nothing runs, while the executed text
    // keeps its old value.
    o.number = 77;
    GActualizarDatoScript({QString(), "   ", QString()}, o.failed, o.number, false, false, o.executed, o.errorText,
                          true);
    EXPECT_FALSE(o.failed);
    EXPECT_EQ(o.number, 0);
    EXPECT_EQ(o.executed, "untouched");
    EXPECT_EQ(rows("AUX_ERR"), 0);
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

// Failures that the database alone does not show: the connection answers through a recorder.
TEST_F(BatchTest, EveryKindOfFailureRollsBackAndIsRecorded)
{
    // Longer than the 250 characters AUX_ERR keeps: after the 7 of "2627 : " the row has room for
    // 243 of the 300, while the box shows them all.
    const QString longText(300, 'x');
    struct Case {
        QString name;
        // Stands in for the database on each text sent: it may throw, add provider errors, or do
        // nothing, which counts as success.
        std::function<void(const QString&, AdoErrors&)> answer;
        long number;
        QString lines;
    };
    const auto error = [](long native, const QString& text) {
        AdoError e;
        e.NativeError = native;
        e.Description = text;
        return e;
    };
    const Case cases[] = {
        {"the execute call fails with no provider error",
         [](const QString& sql, AdoErrors&) {
             if (sql.startsWith("BEGIN")) throw VbError(-2147467259, "Conexion perdida");
         },
         -2147467259, "-2147467259 : Conexion perdida\r\n"},
        {"three provider errors list the first two",
         [&](const QString& sql, AdoErrors& errors) {
             // The first error supplies the reported number, and the third must appear in neither
             // the box nor the row.
             if (sql.startsWith("BEGIN")) {
                 errors.Add(error(2627, longText));
                 errors.Add(error(3621, "The statement has been terminated."));
                 errors.Add(error(50000, "tercero"));
             }
         },
         2627, "2627 : " + longText + "\r\n3621 : The statement has been terminated.\r\n"},
        {"the commit is refused",
         [&](const QString& sql, AdoErrors& errors) {
             // The insert is accepted here, so the failure comes after all the statements have
             // run.
             if (sql.startsWith("COMMIT")) errors.Add(error(3902, "commit refused"));
         },
         3902, "3902 : commit refused\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        dialogs.clear();
        db.exec("DELETE FROM AUX_ERR");
        QStringList sent;
        ConexionDatos().executorForTests = [&](const QString& sql, AdoErrors& errors) {
            // Eight characters are enough to hold the whole word ROLLBACK.
            sent.append(sql.left(8));
            c.answer(sql, errors);
        };
        const Outcome o = run({"INSERT INTO T_LOTE (ID, NOMBRE) VALUES (1, 'uno')"});
        // The recorder refers to locals of this round, so it must be removed before they go out of
        // scope and before the next round sets its own.
        ConexionDatos().executorForTests = nullptr;

        EXPECT_TRUE(o.failed);
        EXPECT_EQ(o.number, c.number);
        EXPECT_EQ(o.errorText, c.lines);
        // The rollback is sent even when BEGIN or COMMIT itself was what failed.
        EXPECT_EQ(sent.last(), "ROLLBACK");
        ASSERT_EQ(rows("AUX_ERR"), 1);
        EXPECT_EQ(db.scalar("SELECT Error FROM AUX_ERR").toLongLong(), c.number);
        EXPECT_EQ(db.scalar("SELECT Descripcion FROM AUX_ERR").toString(), c.lines.left(250));
        ASSERT_EQ(dialogs.boxes().size(), 1);
        EXPECT_EQ(dialogs.boxes()[0].prompt, c.lines);
    }
}

} // namespace

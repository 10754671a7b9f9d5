/*
 * Checks the path an error takes: ManejaError shows a box, appends a line to the log and returns
 * the operator's answer, and OnError turns that answer into retry, go on or leave. It also checks
 * how isDatabaseRefusal tells a database that refuses work from a faulty statement, and how
 * answerUnlessIgnored uses this to avoid repeated questions within one operation. Answers are
 * queued in ScriptedDialogs before the calls that consume them, in the same order.
 */
#include <QDateTime>
#include <QDir>

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/ErrorLog.h"
#include "erplib/DatabaseRefusal.h"
#include "erplib/InfoEquipo.h"
#include "erplib/UtilCadenas.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"

namespace
{

// Fixes the clock so that log lines can be compared byte for byte, and hands over a null QDateTime
// at the end so that the fixed time does not reach later tests.
struct PinnedClock {
    PinnedClock() { vb::setNowForTests(QDateTime(QDate(2024, 11, 7), QTime(9, 5, 3))); }
    ~PinnedClock() { vb::setNowForTests(QDateTime()); }
};

} // namespace

TEST(ManejaError, ShowsTheBoxAndAppendsItsLine)
{
    ScopedErrorLog log;
    PinnedClock clock;
    ScriptedDialogs dialogs;
    dialogs.queueAnswer(vb::vbRetry);
    dialogs.queueAnswer(vb::vbIgnore);

    // The description is trimmed before it goes into the message, and the label "Cfg" is joined to
    // the source with " - " in the title; the second call has no label and so no dash.
    EXPECT_EQ(ManejaError(VbError(53, "  File not found ", "Origen"), QVariant(), "Cfg"), vb::vbRetry);
    EXPECT_EQ(ManejaError(VbError(13, "Type mismatch", "Origen")), vb::vbIgnore);

    ASSERT_EQ(dialogs.boxes().size(), 2);
    EXPECT_EQ(dialogs.boxes()[0].prompt, "Ha ocurrido el Siguiente Error (53) File not found");
    EXPECT_EQ(dialogs.boxes()[0].title, "Origen - Cfg Aviso al operador!!! ");
    EXPECT_EQ(dialogs.boxes()[0].buttons, vb::vbAbortRetryIgnore | vb::vbCritical);
    EXPECT_EQ(dialogs.boxes()[1].title, "Origen Aviso al operador!!! ");

    // Windows-1252 bytes, CR LF line ends; without a label the routine part is empty.
    EXPECT_EQ(log.bytes(),
              QByteArray("11-07-2024 09:05:03 Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error (53) File not found "
                         "Respondi\xF3 : Reintentar\r\n"
                         "11-07-2024 09:05:03 Rutina:  Mensaje Ha ocurrido el Siguiente Error (13) Type mismatch "
                         "Respondi\xF3 : Ignorar\r\n"));
    // The path is worked out anew here, which ties the file just read to the rule that
    // rutaErrorLog applies.
    EXPECT_EQ(rutaErrorLog(), log.path());
}

TEST(ManejaError, AnswerWordsAndGivenButtons)
{
    ScopedErrorLog log;
    ScriptedDialogs dialogs;
    // OK has no word of its own, so its log line ends right after the colon and blank. The order
    // matters, because the log lines are matched to these cases by index below.
    const std::pair<int, QString> cases[] = {
        {vb::vbOK, ""},
        {vb::vbCancel, "Cancelar"},
        {vb::vbAbort, "Abortar"},
        {vb::vbRetry, "Reintentar"},
        {vb::vbIgnore, "Ignorar"},
        {vb::vbYes, "Sí"},
        {vb::vbNo, "No"},
    };
    for (const auto& [answer, word] : cases) {
        dialogs.queueAnswer(answer);
        // The answer comes back unchanged even when the Yes/No buttons do not offer it, so a
        // single button set serves the whole table.
        EXPECT_EQ(ManejaError(VbError(5, "x"), vb::vbYesNo, "R"), answer);
    }
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), int(std::size(cases)));
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].endsWith(" Respondió : " + cases[i].second)) << lines[i].toStdString();
    EXPECT_EQ(dialogs.boxes().last().buttons, vb::vbYesNo);
}

TEST(ManejaError, ErrorNumberZeroShowsAndWritesNothing)
{
    ScopedErrorLog log;
    ScriptedDialogs dialogs;
    // Number 0 means there is no error: the call returns 0 before any box is shown, and the log
    // file is not even created.
    EXPECT_EQ(ManejaError(VbError(0, "nada"), QVariant(), "Cfg"), 0);
    EXPECT_TRUE(dialogs.boxes().isEmpty());
    EXPECT_FALSE(QFile::exists(log.path()));
}

TEST(ManejaError, AnUnwritableLogStillAsksTheOperator)
{
    ScopedErrorLog log;
    // The folders in this path do not exist, so the line cannot be appended. The failure must
    // neither hide the box nor cause a second one, and the answer must still reach the caller.
    qputenv("TMP", QDir(log.folder()).filePath("no/such/folder").toLocal8Bit());
    ScriptedDialogs dialogs;
    dialogs.queueAnswer(vb::vbIgnore);
    EXPECT_EQ(ManejaError(VbError(75, "Path/File access error")), vb::vbIgnore);
    EXPECT_EQ(dialogs.boxes().size(), 1);
}

TEST(ManejaError, LogFolderComesFromTmpWhenTempIsSetElseTheWorkstation)
{
    ScopedErrorLog log;
    // Worked out once before the loop changes TEMP and TMP, so the expected fallback does not
    // follow the variables under test.
    const QString workstation = UtilCadenas().NormalizarRuta(InfoEquipo().CarpetaTemporal());
    struct Case {
        const char* temp;
        const char* tmp;
        QString expected;
    } cases[] = {
        {"x", "/var/tmp/a", "/var/tmp/a/QLERR.LOG"},
        {"x", "  /var/tmp/b  ", "/var/tmp/b/QLERR.LOG"},
        {"x", "", workstation + "QLERR.LOG"},
        {"", "/var/tmp/c", workstation + "QLERR.LOG"},
    };
    for (const Case& c : cases) {
        qputenv("TEMP", c.temp);
        qputenv("TMP", c.tmp);
        EXPECT_EQ(rutaErrorLog(), c.expected) << c.temp << " / " << c.tmp;
    }
}

TEST(ManejaError, DrivesRetryIgnoreAndLeave)
{
    ScopedErrorLog log;
    ScriptedDialogs dialogs;
    const OnError onError([](const VbError& e) { return ManejaError(e, QVariant(), "Prueba"); });

    // Retry runs the failing statement again; ignore goes on with the next; abort leaves.
    int attempts = 0;
    QStringList ran;
    dialogs.queueAnswer(vb::vbRetry);
    dialogs.queueAnswer(vb::vbIgnore);
    dialogs.queueAnswer(vb::vbAbort);
    // The first statement throws on attempt 1 and is retried, so attempt 2 adds "first". Error 6
    // is ignored and counts as true, so "third" runs. Error 9 is aborted and gives false, and the
    // && chain stops before "never". Three errors were handled, hence three log lines.
    const bool completed = onError([&] {
                               if (++attempts < 2) throw VbError(11, "Division by zero");
                               ran << "first";
                           }) &&
                           onError([&] { throw VbError(6, "Overflow"); }) && onError([&] { ran << "third"; }) &&
                           onError([&] { throw VbError(9, "Subscript out of range"); }) &&
                           onError([&] { ran << "never"; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(ran, QStringList({"first", "third"}));
    EXPECT_EQ(log.lines().size(), 3);
}

TEST(DatabaseRefusal, EachEnginesWordsAndNumbersAreReadWithoutRegardToCase)
{
    // Either the words or the native number is enough: numbers 1105 and 3906 decide on their own
    // under an arbitrary text, while a number of 0 leaves the decision to the words.
    const struct {
        const char* description;
        long native;
        bool refusal;
    } cases[] = {
        // SQLite's words, as it writes them.
        {"disk I/O error", 0, true},
        {"attempt to write a readonly database", 0, true},
        {"database or disk is full", 0, true},
        {"database is locked", 0, true},
        {"no such table: V_MV_CPTEINSUMOS", 0, true},
        {"table V_MV_CPTEINSUMOS has no column named IDCAJA", 0, true},
        // SQL Server's, through the driver.
        {"[FreeTDS][SQL Server]Invalid object name 'V_MV_CPTE'.", 0, true},
        {"[FreeTDS][SQL Server]Invalid column name 'IDCAJA'.", 0, true},
        {"[FreeTDS][SQL Server]The transaction log for database 'ERP' is full due to 'LOG_BACKUP'.", 0, true},
        {"[FreeTDS][SQL Server]Lock request time out period exceeded.", 0, true},
        {"cualquier texto", 1105, true},
        {"cualquier texto", 3906, true},
        // What a statement itself did wrong is no refusal of the database.
        {"UNIQUE constraint failed: V_MV_CPTE.IDCOMPROBANTE", 0, false},
        {"FOREIGN KEY constraint failed", 0, false},
        {"[FreeTDS][SQL Server]Violation of PRIMARY KEY constraint 'PK_V_MV_CPTE'.", 2627, false},
        {"String or binary data would be truncated.", 8152, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isDatabaseRefusal(c.description, c.native), c.refusal) << c.description << " " << c.native;
}

TEST(IgnoredDatabaseErrors, ARefusalIgnoredLetsGoEveryRefusalOfTheOperationHoweverWorded)
{
    int asked = 0;
    // Stands for the operator and counts the questions, so a reply given without asking shows up
    // as an unchanged count.
    const auto ask = [&](const VbError&) {
        ++asked;
        return int(vb::vbIgnore);
    };
    const VbError full(VbError::ProviderError, "database or disk is full");
    const VbError readOnly(VbError::ProviderError, "attempt to write a readonly database");
    const VbError constraint(VbError::ProviderError, "UNIQUE constraint failed: V_MV_CPTE.IDCOMPROBANTE");
    {
        // The object's lifetime marks the operation. Ignoring the full disk is remembered until
        // the block ends, so it must stay alive across the calls it covers.
        const IgnoredDatabaseErrors::Scope operation;
        EXPECT_EQ(answerUnlessIgnored(full, ask), vb::vbIgnore);
        EXPECT_EQ(answerUnlessIgnored(readOnly, ask), vb::vbIgnore);
        // The read-only error was answered with Ignore from memory, although its text differs from
        // the one the operator saw.
        EXPECT_EQ(asked, 1);
        // An error of the statement itself is asked about.
        answerUnlessIgnored(constraint, ask);
        EXPECT_EQ(asked, 2);
    }
    // The next operation asks again.
    const IgnoredDatabaseErrors::Scope next;
    // The earlier scope has ended and its memory with it, so the same read-only error now raises
    // the count from 2 to 3.
    answerUnlessIgnored(readOnly, ask);
    EXPECT_EQ(asked, 3);
}

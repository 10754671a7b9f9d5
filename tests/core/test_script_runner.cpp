/*
 * Runs SQL script files through Ejecutar and checks splitting, repeated passes, error logging, the
 * code asked for drops, and the progress strip. Batch mode splits the file first and goes over the
 * batches in cycles, while streaming mode sends each statement as it is read. The results are seen
 * through four channels: the database, the log file, the scripted dialogs and the strip's caption.
 * The log's name comes from the clock, so SetUp pins the time before a script runs.
 */
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "CoreTestSupport.h"
#include "core/RunValues.h"
#include "core/ScriptRunner.h"
#include "erplib/ConexionDatos.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"

// Readable texts in failure messages.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace
{

// A script run against a fresh database, with the temporary folder and the clock pinned so that the
// error log's name is known, and a form carrying the progress strip.
struct ScriptTest : ::testing::Test {
    TestDatabase db{false};
    ScopedErrorLog temp; // TEMP and TMP: the runner's log, CDB7.SQL and QLERR.LOG land here
    ScriptedDialogs dialogs;
    QWidget form;
    // The form is the strip's parent and deletes it, so there is no delete here. Ejecutar is given
    // only the form and reaches the strip through it.
    ProgressStrip* strip = new ProgressStrip(&form);

    void SetUp() override
    {
        // Hour 9, minute 5 and second 7 are joined without leading zeros, which gives the log name
        // Script957.TXT.
        vb::setNowForTests(QDateTime(QDate(2026, 3, 9), QTime(9, 5, 7)));
        // An automatic run suppresses the closing message about errors. Tests that want to see it
        // clear this value first.
        runValues().ParametroAdicional = "Automatica";
        strip->resize(300, 20);
        // Sets the strip to 0 of 100. The runner's captions keep that value, and an unfinished 0
        // is shown as 1, hence the "1%" at the end of the expected captions.
        DibujaProgreso(strip, 0, 100, QVariant(), QString());
    }
    void TearDown() override
    {
        vb::setNowForTests(QDateTime());
        resetRunValues();
    }

    // Returns the path of a file that is already closed, so the runner reads all of it. Calls
    // without a name reuse the same file and replace its content. EXPECT is used because ASSERT
    // cannot return from a function with a result.
    QString script(const QByteArray& bytes, const QString& name = "script.sql") const
    {
        const QString path = QDir(temp.folder()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString logPath() const { return QDir(temp.folder()).filePath("Script957.TXT"); }
    QByteArray log() const
    {
        QFile file(logPath());
        // The marker text keeps a missing log apart from an empty one: comparing with an empty
        // array also proves that the file was created.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no log>");
    }
    // Ejecutar takes the authorisation by reference and may raise it, so the parameter is returned
    // to show what the run left behind.
    bool run(const QString& path, bool authorised = false, bool immediate = false, const QString& filter = QString())
    {
        Ejecutar(path, &form, filter, authorised, immediate);
        return authorised;
    }
    // The type is not filtered, so this finds indexes and views as well as tables.
    bool hasTable(const QString& name) const
    {
        return db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = '" + name + "'").toInt() == 1;
    }
    int rows(const QString& table) const { return db.scalar("SELECT COUNT(*) FROM " + table).toInt(); }
};

TEST_F(ScriptTest, BatchesSplitOnGoWithCommentsMarkAndCrCrLfLineEnds)
{
    struct Case {
        QByteArray text;
        QString lastCaption; // the last batch index tells how the file was split
        QStringList tables;
    };
    // Captions count from 0. The first text has a byte order mark, CR CR LF ends and blanks after
    // GO, and still gives batches 0 and 1. In the second, a slash separates like GO, giving 0 to
    // 2. In the third, the leading and trailing GO leave empty batches around T_F, so the last
    // index is 2 as well.
    const Case cases[] = {
        {"\xEF\xBB\xBF-- heading\r\r\nCREATE TABLE T_A (X INT)\r\r\nGO  \r\r\n  -- x\r\r\nCREATE TABLE T_B\r\r\n(X INT)"
         "\r\r\n",
         "Ciclo: 1(1 de 1) 1%",
         {"T_A", "T_B"}},
        {"CREATE TABLE T_C (X INT)\nGO\nCREATE TABLE T_D (X INT)\n/\nCREATE TABLE T_E (X INT)",
         "Ciclo: 1(2 de 2) 1%",
         {"T_C", "T_D", "T_E"}},
        {"GO\r\nCREATE TABLE T_F (X INT)\r\nGO\r\n", "Ciclo: 1(2 de 2) 1%", {"T_F"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        run(script(c.text));
        EXPECT_EQ(strip->caption(), c.lastCaption);
        for (const QString& table : c.tables)
            EXPECT_TRUE(hasTable(table)) << table.toStdString();
    }
    EXPECT_EQ(log(), QByteArray());
    EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.prompts().join("|").toStdString();
}

// In batch mode only the capital GO separates, so the highest index stays 0. Streaming mode does
// accept the lower-case word, as a later test shows.
TEST_F(ScriptTest, LowerCaseGoIsAnOrdinaryLineInBatchMode)
{
    run(script("CREATE TABLE T_G (X INT)\r\ngo\r\nCREATE TABLE T_H (X INT)\r\n"));
    EXPECT_EQ(strip->caption(), "Ciclo: 1(0 de 0) 1%"); // one batch
}

// The index comes in batch 0 but its table only in batch 2, so the first pass cannot create it.
// The runner goes round again, and the failure of the first pass must not reach the log.
TEST_F(ScriptTest, ObjectsBeforeTheirTableSucceedInALaterPassWithoutLoggingTheMissingObject)
{
    run(script("CREATE INDEX IX_PRUEBA ON T_PRUEBA (NOMBRE)\r\nGO\r\n"
               "CREATE VIEW VE_PRUEBA AS SELECT ID, NOMBRE FROM T_PRUEBA\r\nGO\r\n"
               "CREATE TABLE T_PRUEBA (ID INTEGER PRIMARY KEY, NOMBRE VARCHAR(20))\r\nGO\r\n"
               "INSERT INTO T_PRUEBA (ID, NOMBRE) VALUES (1, 'uno')\r\nGO\r\n"));
    EXPECT_EQ(strip->caption(), "Ciclo: 2(4 de 4) 1%"); // a second pass over the five batches
    EXPECT_TRUE(hasTable("IX_PRUEBA"));
    EXPECT_EQ(rows("VE_PRUEBA"), 1);
    // ID 1 is a primary key, so a repeated insert would fail and the count would still be 1. The
    // empty log is needed to complete the check.
    EXPECT_EQ(rows("T_PRUEBA"), 1); // the insert that succeeded in the first pass is not repeated
    EXPECT_EQ(log(), QByteArray());
    EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.prompts().join("|").toStdString();
}

TEST_F(ScriptTest, AlreadyExistingObjectsTakeOnePassAndLogNothing)
{
    // With the automatic mode off, a counted error would bring up the closing message. No box
    // therefore means that an object already there is not treated as an error.
    runValues().ParametroAdicional.clear();
    run(script("CREATE TABLE AUX_ERR (X INT)\r\nGO\r\nCREATE TABLE TA_CONFIGURACION (X INT)\r\n"));
    EXPECT_EQ(strip->caption(), "Ciclo: 1(1 de 1) 1%");
    EXPECT_TRUE(QFile::exists(logPath()));
    EXPECT_EQ(log(), QByteArray());
    EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.prompts().join("|").toStdString();
}

TEST_F(ScriptTest, ARealErrorIsLoggedAndReportedUnlessTheRunIsAutomatic)
{
    const QByteArray bad = "CREATE TABLE T_OK (X INT)\r\nGO\r\nSELEC 1 FROM T_OK\r\n";
    const QString stars(112, '*');

    for (const QString& parameter : {QString("Automatica"), QString()}) {
        SCOPED_TRACE(parameter.toStdString());
        // Each round must read its own log. T_OK already exists in the second round, but that is
        // not logged, so the bad SELEC statement is still the first entry.
        QFile::remove(logPath());
        dialogs.clear();
        runValues().ParametroAdicional = parameter;
        {
            // Nothing may start a real viewer for the log.
            ScopedEnv path("PATH", temp.folder().toLocal8Bit());
            run(script(bad));
        }

        const QString text = QString::fromLatin1(log());
        const QStringList lines = text.split("\r\n");
        // Guards the fixed positions read below: a frame of stars around time and error, then the
        // statement, a blank line and a closing row of stars.
        ASSERT_GE(lines.size(), 7) << text.toStdString();
        EXPECT_EQ(lines[0], stars);
        EXPECT_EQ(lines[1], "09/03/2026 - 09:05:07");
        EXPECT_TRUE(lines[2].startsWith("  Error 102 ")) << lines[2].toStdString();
        EXPECT_EQ(lines[3], stars);
        EXPECT_EQ(lines[4], "SELEC 1 FROM T_OK");
        EXPECT_EQ(lines[5], QString());
        EXPECT_EQ(lines[6], stars);
        EXPECT_TRUE(hasTable("T_OK"));

        if (parameter == "Automatica") {
            EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.prompts().join("|").toStdString();
        } else {
            // The log is the same in both modes; the run value only decides whether the operator
            // is also told where it is.
            ASSERT_EQ(dialogs.boxes().size(), 1);
            EXPECT_EQ(dialogs.boxes()[0].prompt,
                      "Se detectaron errores, consulte el archivo " + QDir(temp.folder()).filePath("Script957.TXT"));
        }
    }
}

// A drop written in lower case needs a code from the operator, compared with regard to case. A
// right answer authorises the rest of the run; a wrong or empty one aborts it.
TEST_F(ScriptTest, DropTableInLowerCaseAsksForTheCodeOnce)
{
    const QByteArray text = "CREATE TABLE T_X (X INT)\r\nGO\r\ndrop table T_X\r\nGO\r\nCREATE TABLE T_Y (X INT)\r\n"
                            "GO\r\ndrop table T_Y\r\n";
    struct Case {
        QString answer;
        bool authorisedAfter;
        QStringList tablesAfter, missingAfter;
    };
    const Case cases[] = {
        {"ZUVE@", true, {}, {"T_X", "T_Y"}},
        {"zuve@", false, {}, {"T_X", "T_Y"}},
        {QString(), false, {}, {"T_X", "T_Y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        dialogs.clear();
        dialogs.queueInput(c.answer);
        // The run starts unauthorised, so a true result can only come from the accepted code.
        EXPECT_EQ(run(script(text)), c.authorisedAfter);
        ASSERT_FALSE(dialogs.boxes().isEmpty());
        EXPECT_EQ(dialogs.boxes()[0].kind, ScriptedDialogs::Box::Input);
        EXPECT_EQ(dialogs.boxes()[0].title, "Atencion");
        EXPECT_EQ(dialogs.boxes()[0].prompt,
                  "Ingresa la Clave para permitir ejecutar este comando..\r\ndrop table T_X");
        if (c.authorisedAfter) {
            EXPECT_EQ(dialogs.boxes().size(), 1); // no second prompt for the second drop
        } else {
            // Refused: one stop box, and in batch mode nothing has run (not even the CREATE before it).
            ASSERT_EQ(dialogs.boxes().size(), 2);
            EXPECT_EQ(dialogs.boxes()[1].title, "ATENCION!");
            EXPECT_EQ(dialogs.boxes()[1].buttons, vb::vbCritical);
            EXPECT_TRUE(dialogs.boxes()[1].prompt.endsWith("\r\nOPERACION ABORTADA!!!"));
        }
        // The tables are absent for different reasons: after the right code they were created and
        // dropped, after a refusal they were never created, because the check comes before the
        // first batch.
        EXPECT_FALSE(hasTable("T_X"));
        EXPECT_FALSE(hasTable("T_Y"));
    }

    // Capitals and an authorised caller pass without a prompt.
    dialogs.clear();
    run(script("CREATE TABLE T_Z (X INT)\r\nGO\r\nDROP TABLE T_Z\r\n"));
    run(script("CREATE TABLE T_W (X INT)\r\nGO\r\ndrop table T_W\r\n"), true);
    EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.prompts().join("|").toStdString();
    EXPECT_FALSE(hasTable("T_Z"));
    EXPECT_FALSE(hasTable("T_W"));
}

TEST_F(ScriptTest, FilterTokensAndStreamingMode)
{
    // Only the batches holding the filter run.
    run(script("CREATE TABLE T_UNO (X INT)\r\nGO\r\nCREATE TABLE T_DOS (X VARCHAR(200))\r\n"), false, false, "T_DOS");
    // The filter is looked for in the batch text, so the first batch is skipped although nothing
    // is wrong with it.
    EXPECT_FALSE(hasTable("T_UNO"));
    ASSERT_TRUE(hasTable("T_DOS"));

    // Tokens are replaced before a batch runs (the clock reads 09/03/2026 09:05:07).
    run(script("INSERT INTO T_DOS (X) VALUES ('<DATABASE>|<DATE>|<NOW>|<DATE+YEAR>|<DATE-YEAR>')\r\n"));
    // The year tokens move the pinned date by one year each way, 2026 to 2027 and 2025, and keep
    // day and month. The database name is put in upper case.
    EXPECT_EQ(db.scalar("SELECT X FROM T_DOS").toString(),
              ConexionDatos().BaseDeDatos.toUpper() + "|09/03/2026|09/03/2026 09:05:07|09/03/2027|09/03/2025");

    // Streaming: the lines of a statement are joined with a blank, not glued together.
    db.exec("DELETE FROM T_DOS");
    // Without the blanks the text would read NOMBREFROMT_ORIGEN. The blank line in the middle must
    // not end the statement either.
    run(script("INSERT INTO T_DOS (X) SELECT NOMBRE\r\nFROM\r\n\r\nT_ORIGEN\r\n"), false, true);
    // SetUp left the run automatic, so in streaming mode that value does not silence errors.
    EXPECT_EQ(dialogs.boxes().size(), 1); // T_ORIGEN is missing: its error is shown
    db.exec("CREATE TABLE T_ORIGEN (NOMBRE VARCHAR(20)); INSERT INTO T_ORIGEN VALUES ('a');");
    dialogs.clear();
    // The comment line is dropped and the lower-case go ends the statement without being sent,
    // otherwise an error box would appear.
    run(script("-- comment\r\nINSERT INTO T_DOS (X) SELECT NOMBRE\r\nFROM\r\n\r\nT_ORIGEN\r\ngo\r\n"), false, true);
    EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.prompts().join("|").toStdString();
    // The table was emptied before the failed attempt, so this single row comes from the second
    // run.
    EXPECT_EQ(rows("T_DOS"), 1);
}

// An empty name returns before the log is created. A missing file is noticed later, when the log
// already exists, so the two cases differ in what they leave on disk.
TEST_F(ScriptTest, AMissingFileGoesToTheOperatorAndAnEmptyNameDoesNothing)
{
    runValues().ParametroAdicional.clear();
    run(QString());
    EXPECT_TRUE(dialogs.boxes().isEmpty());
    EXPECT_FALSE(QFile::exists(logPath()));

    // Abort (the scripted first button) leaves without the closing message.
    run(QDir(temp.folder()).filePath("no-existe.sql"));
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_TRUE(dialogs.boxes()[0].prompt.startsWith("Ha ocurrido el Siguiente Error (53)"));
    EXPECT_TRUE(dialogs.boxes()[0].title.contains("Ejecutar"));
    EXPECT_TRUE(QFile::exists(logPath()));
}

TEST_F(ScriptTest, StreamingRunsEachIfNotExistsBlockAsItComes)
{
    QStringList sent;
    // Every statement is answered with an error numbered by its position, so the boxes below tell
    // which block each one came from.
    ConexionDatos().executorForTests = [&](const QString& sql, AdoErrors& errors) {
        sent.append(sql);
        AdoError e;
        e.NativeError = 2714;
        e.Description = "ya existe " + QString::number(sent.size());
        errors.Add(e);
    };
    dialogs.queueAnswer(vb::vbNo); // stop showing the errors of the blocks
    run(script("IF NOT EXISTS (SELECT 1 FROM T1)\r\n  CREATE TABLE T1 (A INT)\r\nGO\r\n"
               "IF NOT EXISTS (SELECT 1 FROM T2)\r\nCREATE TABLE T2\r\n\r\n(A INT)\r\n"
               "IF NOT EXISTS (SELECT 1 FROM T3)\r\nSELECT A\r\nFROM T3\r\n"),
        false, true);
    // The lambda refers to the local list, so the shared connection must let go of it before the
    // test returns.
    ConexionDatos().executorForTests = nullptr;

    // Three things end a block: GO, the next IF NOT EXISTS, and the end of the file. A joining
    // blank follows each line, so the indented CREATE has three blanks before it, and empty lines
    // add none. Unlike batch mode, no SET NOCOUNT ON is sent first.
    EXPECT_EQ(sent, QStringList({"IF NOT EXISTS (SELECT 1 FROM T1)   CREATE TABLE T1 (A INT) ",
                                 "IF NOT EXISTS (SELECT 1 FROM T2) CREATE TABLE T2 (A INT) ",
                                 "IF NOT EXISTS (SELECT 1 FROM T3) SELECT A FROM T3 "}));
    // The first error asks whether to go on showing them; No silences the next block, but the last
    // block's error is always shown.
    ASSERT_EQ(dialogs.boxes().size(), 2);
    EXPECT_EQ(dialogs.boxes()[0].prompt, "Ocurrio el siguiente error ya existe 1\r\n- De continuar los errores, desea "
                                         "seguir visualizandolos?");
    EXPECT_EQ(dialogs.boxes()[0].buttons, vb::vbYesNo);
    EXPECT_EQ(dialogs.boxes()[1].prompt, "ya existe 3");
}

TEST(ProgressStripTest, CaptionNumberAndBar)
{
    struct Case {
        double fraction;
        bool finished;
        int number;
    };
    // Until the work is finished the number stays between 1 and 99: 0.004 rounds to 0 and is
    // raised to 1, 0.996 rounds to 100 and is held at 99. Halves go up, so 12.5 becomes 13. A
    // finished run shows its true 0 or 100.
    const Case cases[] = {{0, false, 1},    {0, true, 0},       {0.004, false, 1}, {0.125, false, 13},
                          {0.5, false, 50}, {0.996, false, 99}, {1, false, 99},    {1, true, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(progressCaptionNumber(c.fraction, c.finished), c.number) << c.fraction << " " << c.finished;

    QWidget form;
    auto* strip = new ProgressStrip(&form);
    strip->resize(200, 20);
    DibujaProgreso(strip, 25, 100, false, "Copiando");
    EXPECT_EQ(strip->caption(), "Copiando 25%");
    // -1 keeps the last value.
    MuestraEstado(0, "Ciclo", QVariant(), &form);
    EXPECT_EQ(strip->caption(), "Ciclo 25%");
    DibujaProgreso(strip, 1, 1, true, "Fin");
    EXPECT_EQ(strip->caption(), "Fin 100%");

    DibujaProgreso(strip, 25, 100, false, QString());
    const QImage image = strip->render();
    // A quarter of 200 pixels is a bar about 50 wide, so x = 2 lies inside it and x = 197 well
    // outside.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 0, 128));       // inside the bar
    EXPECT_EQ(image.pixelColor(197, 2), QColor(255, 255, 255)); // beyond it
    DibujaProgreso(strip, 0, 100, false, QString());
    // The caption number has a minimum of 1, but the bar does not: at 0 even the left edge stays
    // white.
    EXPECT_EQ(strip->render().pixelColor(2, 2), QColor(255, 255, 255));

    // No form: nothing to draw, nothing fails.
    MuestraEstado(0, "x", QVariant(), nullptr);
}

TEST(ProgressStripTest, ABurstOfCaptionsPaintsAFewTimesAndEndsOnTheLastOne)
{
    QWidget form;
    auto* strip = new ProgressStrip(&form);
    strip->resize(200, 20);
    // A hidden widget gets no paint events. The form is shown and its first events are handled
    // before the starting count is taken, so those paints are not charged to the burst.
    form.show();
    QCoreApplication::processEvents();
    DibujaProgreso(strip, 0, 100, QVariant(), QString());

    const int before = strip->paintCount();
    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i <= 5000; ++i)
        MuestraEstado(0, "Linea " + QString::number(i), QVariant(), &form);
    const qint64 elapsed = clock.elapsed();
    // At most one paint per interval while the burst runs, not one per caption.
    EXPECT_LE(strip->paintCount() - before, 2 + int(elapsed / ProgressStrip::kRepaintIntervalMs));

    // Once the burst is over, its last caption is painted.
    clock.restart();
    // The last caption may still be waiting for its interval, so events are handled until it has
    // been painted. The five-second limit keeps a lost repaint from hanging the test; the check
    // below then fails.
    while (strip->paintedCaption() != strip->caption() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_EQ(strip->paintedCaption(), "Linea 5000 1%");
}

} // namespace

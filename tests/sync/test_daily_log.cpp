/*
 * Exercises the daily log: the name a day gives its file, entries appended to it, an entry that
 * cannot be written, and the wording for lines that were lost. GuardaTestigo writes into an
 * ExchangeFolder while PinnedClock fixes the moment, so both the time stamps and the chosen file
 * can be foretold. ScriptedDialogs plays the operator: an answer has to be queued before the call
 * that asks for it, and the boxes shown are checked afterwards.
 */
#include <QDateTime>
#include <QDir>

#include <gtest/gtest.h>

#include "SyncTestSupport.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sync/DailyLog.h"

TEST(DailyLog, FileNamedAfterTheDay)
{
    const struct {
        QDate day;
        const char* name;
    } cases[] = {
        {QDate(2024, 11, 8), "08112024.txt"},
        {QDate(2025, 1, 31), "31012025.txt"},
        {QDate(2024, 12, 1), "01122024.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dailyLogName(c.day), c.name) << c.day.toString(Qt::ISODate).toStdString();
}

TEST(DailyLog, EntriesAppendToTheFileOfTheDayTheyAreWritten)
{
    ScriptedDialogs dialogs;
    ExchangeFolder exchange;
    PinnedClock clock(QDateTime(QDate(2024, 11, 8), QTime(23, 59, 58)));

    GuardaTestigo(exchange.state, QString(65, '-'));
    GuardaTestigo(exchange.state, logTime() + " | demo | Recibe Pedidos | Transmision : 7");
    // An entry that begins with a line end leaves an empty line before it.
    GuardaTestigo(exchange.state, "\r\n" + errorLogEntry(QString::fromUtf8("Archivo da\xc3\xb1"
                                                                           "ado")));
    // Three seconds pass and midnight with them, so the same state must now write to 09112024.txt
    // and leave 08112024.txt as it was.
    clock.set(QDateTime(QDate(2024, 11, 9), QTime(0, 0, 1)));
    GuardaTestigo(exchange.state, logTime() + " | Total Errores : 0 | ");

    // Compared as bytes: each entry ends in CR LF, and the two UTF-8 bytes c3 b1 passed in come
    // out as the single byte f1.
    EXPECT_EQ(readBytes(exchange.file("08112024.txt")), QByteArray(65, '-') +
                                                            "\r\n23:59:58 | demo | Recibe Pedidos | Transmision : 7\r\n"
                                                            "\r\n23:59:58 |  | Archivo da\xf1"
                                                            "ado\r\n");
    EXPECT_EQ(readBytes(exchange.file("09112024.txt")), QByteArray("00:00:01 | Total Errores : 0 | \r\n"));
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST(DailyLog, AnEntryThatCannotBeWrittenIsReportedAndTheOperatorGoesOnOrStops)
{
    ScriptedDialogs dialogs;
    ExchangeFolder exchange(false);
    PinnedClock clock(QDateTime(QDate(2024, 11, 8), QTime(10, 0)));

    // Ignore: the entry is lost and the caller goes on.
    dialogs.queueAnswer(vb::vbIgnore);
    GuardaTestigo(exchange.state, "lost");
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_TRUE(dialogs.boxes()[0].prompt.contains("ValidaTCRegistraciones"));
    // The failed write must not create the folder either.
    EXPECT_FALSE(QDir(exchange.path()).exists());

    // Abort: the whole operation ends.
    dialogs.queueAnswer(vb::vbAbort);
    EXPECT_THROW(GuardaTestigo(exchange.state, "stopped"), OperationStopped);
    EXPECT_EQ(dialogs.boxes().size(), 2);
}

TEST(DailyLog, LinesNotWrittenAreCountedInWords)
{
    ExchangeFolder exchange;
    IgnoredWrites::Scope operation(exchange.state.ignoredWrites);
    exchange.state.ignoredWrites.lose("PRODUCTOS.txt", 1);
    exchange.state.ignoredWrites.lose("PRECIOS.txt", 3);
    const QString folder = exchange.state.mCarpeta;
    // A count of 1 takes the singular sentence and 3 the plural, in the order the losses were
    // noted.
    EXPECT_EQ(unwrittenLines(exchange.state).join("\n").toStdString(),
              ("No se escribio 1 linea en el archivo " + folder + "PRODUCTOS.txt\n" +
               "No se escribieron 3 lineas en el archivo " + folder + "PRECIOS.txt")
                  .toStdString());
}

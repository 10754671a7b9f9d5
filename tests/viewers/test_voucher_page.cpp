/*
 * Generates voucher detail pages from a test database and compares them with stored pages, or
 * looks for particular lines in them. A voucher key goes to GenerarDetalleCpte, which writes the
 * page to a file in a temporary directory, and the tests check the bytes read back from it. Errors
 * surface as scripted dialogs: an answer has to be queued before the page is written, and the
 * recorded boxes add up over the life of a fixture. The last test needs neither database nor page
 * and calls taskHours directly under two locales.
 */
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ViewerTestSupport.h"
#include "common/PinnedClock.h"
#include "erplib/ConexionDatos.h"
#include "platform/Dialogs.h"
#include "platform/LocaleGuard.h"
#include "platform/Vb.h"
#include "report/VoucherSections.h"
#include "viewers/VoucherPage.h"
#include "viewers/clsCtrlDiff_HTM.h"

namespace
{

VoucherKey key(const char* type, const char* branch, const char* number, const char* letter)
{
    return {QString::fromUtf8(type), QString::fromUtf8(branch), QString::fromUtf8(number), QString::fromUtf8(letter)};
}

// Members are initialised in declaration order, so dir has to stay above path, which is built from
// it.
struct PageFixture {
    TestDatabase db{true, TicketFixture};
    PinnedClock clock{PinnedViewerDay};
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("FrmControlDiferenciasCBTEDetalle.htm"));
    ScriptedDialogs dialogs;

    // Reuses one path for all calls, so a later page replaces the earlier one and the returned
    // bytes belong to the latest call. An empty cuenta stands for a voucher opened without its
    // account.
    QByteArray write(const VoucherKey& k, bool esVenta, const QString& cuenta = QString())
    {
        GenerarDetalleCpte(path, k, esVenta, cuenta, clsCtrlDiff_HTM());
        return fileBytes(path);
    }
};

} // namespace

TEST(VoucherPage, PagesAsTheDescriptionWritesThem)
{
    struct Case {
        const char* name;
        VoucherKey key;
        bool esVenta;
        QString cuenta;
        // Picks the locale for the case: Argentine Spanish when true, English when false. The two
        // ticket rows differ in nothing else but the expected page.
        bool comma;
        const char* expected;
    } cases[] = {
        // The demo invoice: every section of a sales voucher.
        {"sales voucher", key("FC", "0001", "00000105", "B"), true, QString(), false, "voucher_sales_fc.htm"},
        // A purchase order in lower case, opened without its supplier: receptions, both application lists.
        {"purchase order", key("oc", "0001", "00000012", "X"), false, QString(), false, "voucher_purchase_oc.htm"},
        // Given its supplier, the same page.
        {"purchase order and supplier", key("oc", "0001", "00000012", "X"), false, QStringLiteral("211010001"), false,
         "voucher_purchase_oc.htm"},
        {"not found", key("FC", "0001", "00009999", "B"), true, QString(), false, "voucher_not_found.htm"},
        // A type without description, markup and blanks, Null discount, tasks in minutes, the four actions.
        {"ticket, decimal point", key("TK", "0002", "00000077", "T"), true, QString(), false,
         "voucher_ticket_point.htm"},
        {"ticket, decimal comma", key("TK", "0002", "00000077", "T"), true, QString(), true,
         "voucher_ticket_comma.htm"},
    };
    PageFixture f;
    for (const Case& c : cases) {
        // Lives for one pass of the loop and has to exist before write, because the page's numbers
        // follow the locale in force while it is generated.
        const LocaleGuard locale(c.comma ? LocaleGuard::spanishArgentina() : QLocale(QLocale::English));
        EXPECT_EQ(f.write(c.key, c.esVenta, c.cuenta), expectedPage(QString::fromLatin1(c.expected))) << c.name;
    }
    // Checked once after the loop, since the boxes of all cases collect in the same fixture; the
    // prompts are printed to show which error appeared.
    EXPECT_TRUE(f.dialogs.boxes().isEmpty()) << qPrintable(f.dialogs.prompts().join(QLatin1Char('\n')));
}

TEST(VoucherPage, QuotesInKeysAndAccountsStayValues)
{
    PageFixture f;
    // The doubled quote is SQL escaping for one apostrophe. The stored id is branch, number and
    // letter run together: 0001, 000001'5 and B give 0001000001'5B, with the number still eight
    // characters long.
    f.db.exec(QStringLiteral(
        "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, IDCOMPLEMENTO, TC, CUENTA, NOMBRE) VALUES "
        "('0001000001''5B', 0, '  FC', '112010001', 'CON COMILLA');"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, DESCRIPCION) VALUES "
        "('  FC', '0001000001''5B', 0, '1001', 'LINEA');"));
    const QString page = QString::fromLatin1(f.write(key("FC", "0001", "000001'5", "B"), true));
    EXPECT_TRUE(page.contains(QStringLiteral("CON COMILLA")));
    EXPECT_TRUE(page.contains(QStringLiteral("<font color=BLACK>LINEA </TD>")));
    // Inside the link the apostrophe is percent-encoded as %27, so it can't end the address early.
    // CABCUENTA_ is followed by nothing because no account was passed.
    EXPECT_TRUE(page.contains(QStringLiteral("_NUMERO_000001%275_LETRA_B_CABCUENTA_>")));
    // An account with a quote finds no purchase voucher, and the page says so without an error.
    const QString purchase =
        QString::fromLatin1(f.write(key("OC", "0001", "00000012", "X"), false, QStringLiteral("21101'0001")));
    // The first test finds this same purchase order with account 211010001, so the missing name
    // block here comes from the account alone.
    EXPECT_FALSE(purchase.contains(QStringLiteral("Sr/s.:")));
    EXPECT_TRUE(purchase.endsWith(QStringLiteral("_CABCUENTA_21101%270001> [VER ASIENTO] <HR NOSHADE>\r\n"
                                                 "</body></html>\r\n")));
    EXPECT_TRUE(f.dialogs.boxes().isEmpty()) << qPrintable(f.dialogs.prompts().join(QLatin1Char('\n')));
}

// Null and zero must stay distinct on the page: a Null hour or total leaves its cell empty instead
// of showing 0.00, while the 1500 in the same row is still written.
TEST(VoucherPage, ATaskWithNullHoursOrAmountsIsWrittenWithEmptyCells)
{
    PageFixture f;
    f.db.exec(
        QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, HORAS, VALORHORA, "
                       "TOTAL) VALUES ('  TK', '000200000077T', 3, 'SIN HORAS', NULL, 1500, NULL)"));
    // The ticket's page with the task's line after the other tasks: nothing under HORAS and TOTAL.
    QStringList expected =
        QString::fromLatin1(expectedPage(QStringLiteral("voucher_ticket_point.htm"))).split(QStringLiteral("\r\n"));
    // indexOf with a regular expression wants the whole string to match, hence the .* at both
    // ends. It gives -1 when no line matches, and the assertion below then stops the test before
    // the insertion point is used.
    const qsizetype last = expected.indexOf(QRegularExpression(QStringLiteral(".*   AJUSTE .*")));
    ASSERT_GT(last, 0);
    expected.insert(last + 1, QStringLiteral("<TR VALIGN=TOP><TD CLASS=TableROWDetalle>   SIN HORAS </TD>"
                                             "<TD CLASS=TableROWDetalle>  </TD>"
                                             "<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP></TD>"
                                             "<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>1500</TD>"
                                             "<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP></TD></TR>"));
    // Splitting and joining on the same CRLF restores the stored page byte for byte, final line
    // break included, so the inserted row is the sole difference.
    EXPECT_EQ(f.write(key("TK", "0002", "00000077", "T"), true), expected.join(QStringLiteral("\r\n")).toLatin1());
    EXPECT_TRUE(f.dialogs.boxes().isEmpty()) << qPrintable(f.dialogs.prompts().join(QLatin1Char('\n')));
}

TEST(VoucherPage, AFailingRowIgnoredIsLeftOutAndTheRestOfThePageWritten)
{
    PageFixture f;
    // The second task's hours cannot be written: a text whose number is beyond any amount.
    f.db.exec(QStringLiteral("UPDATE V_MV_CPTETAREAS SET HORAS = '9e999 minutos' WHERE IDTAREA = 'ARMADO'"));
    // Queued ahead of write because the box opens while the page is being generated. Ignore drops
    // the failing row and lets the loop over the tasks go on.
    f.dialogs.queueAnswer(vb::vbIgnore);
    // The ticket's page without that task's line: the tasks after it and the rest of the page are written.
    QStringList expected =
        QString::fromLatin1(expectedPage(QStringLiteral("voucher_ticket_point.htm"))).split(QStringLiteral("\r\n"));
    const qsizetype armado = expected.indexOf(QRegularExpression(QStringLiteral(".*   ARMADO .*")));
    ASSERT_GT(armado, 0);
    // The stored page has this task's row, so removing it gives the page expected after the row
    // was skipped.
    expected.removeAt(armado);
    EXPECT_EQ(f.write(key("TK", "0002", "00000077", "T"), true), expected.join(QStringLiteral("\r\n")).toLatin1());
    // A fatal assertion, because first() on the next line needs a box to exist.
    ASSERT_EQ(f.dialogs.boxes().size(), 1);
    EXPECT_TRUE(f.dialogs.boxes().first().prompt.contains(QStringLiteral("Rutina: Generar")))
        << qPrintable(f.dialogs.boxes().first().prompt);
}

TEST(VoucherPage, ANullComplementFailsTheDetailQueriesOneReportEach)
{
    PageFixture f;
    // The id splits into 0001, 00000200 and B, the key used below. The header row is found without
    // its complement, but the Null adds no text to the detail statements, which leaves them
    // incomplete.
    f.db.exec(QStringLiteral("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, IDCOMPLEMENTO, TC, CUENTA, NOMBRE) VALUES "
                             "('000100000200B', NULL, '  FC', '112010001', 'SIN COMPLEMENTO')"));
    // Articles, tasks and observations: each statement ends in "idcomplemento=".
    for (int i = 0; i < 3; ++i)
        f.dialogs.queueAnswer(vb::vbIgnore);
    const QStringList lines =
        QString::fromLatin1(f.write(key("FC", "0001", "00000200", "B"), true)).split(QStringLiteral("\r\n"));
    // One box per failed statement: ignoring the first failure doesn't keep the next two
    // statements from being tried.
    EXPECT_EQ(f.dialogs.boxes().size(), 3);
    for (const ScriptedDialogs::Box& box : f.dialogs.boxes())
        EXPECT_TRUE(box.prompt.contains(QStringLiteral("Rutina: Generar"))) << qPrintable(box.prompt);
    // The failed articles query leaves no trace of its section, while the totals and business
    // unit, which don't depend on it, appear once each.
    EXPECT_TRUE(lines.filter(QStringLiteral("INSUMOS")).isEmpty());
    EXPECT_EQ(lines.filter(QStringLiteral("SUBTOTAL:")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("Unidad de negocio:")).size(), 1);
    // The page ends in CRLF, so split yields an empty last element and the final written line is
    // at size() - 2.
    EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("</body></html>"));

    // Leaving at the first failure keeps what was written, the customer block last.
    f.dialogs.queueAnswer(vb::vbAbort);
    const QStringList left =
        QString::fromLatin1(f.write(key("FC", "0001", "00000200", "B"), true)).split(QStringLiteral("\r\n"));
    // Three boxes from the first page plus one from this one: after Abort no further statement is
    // tried.
    EXPECT_EQ(f.dialogs.boxes().size(), 4);
    // The closing body and html tags are missing too, as Abort ends the page where it stands. The
    // absent subtotal also shows that nothing of the first page remains in the file.
    EXPECT_EQ(left.at(left.size() - 2), QStringLiteral("</TABLE>"));
    EXPECT_TRUE(left.filter(QStringLiteral("SUBTOTAL:")).isEmpty());
}

// Hours are minutes divided by 60 with two decimals: 90 gives 1.50 and 1 gives 0.0167, written
// 0.02. With a decimal comma 30.5 gives 0,50, the result for 30 whole minutes, whereas with a
// point it gives 0.51.
TEST(VoucherPage, TaskHoursFromMinutes)
{
    struct Case {
        // A QVariant lets one table hold integers, doubles, text and both kinds of Null. The
        // second Null carries the type double, so it would convert to 0 if it weren't tested for
        // Null first.
        QVariant minutes;
        bool comma;
        const char* hours;
    } cases[] = {
        {90, false, "1.50"},
        {45, false, "0.75"},
        {0, false, "0.00"},
        {30.5, false, "0.51"},
        {1, false, "0.02"},
        {90, true, "1,50"},
        {30.5, true, "0,50"},
        {QStringLiteral("75"), true, "1,25"},
        // Null minutes (no value, or a database Null) write nothing.
        {QVariant(), false, ""},
        {QVariant(QMetaType::fromType<double>()), true, ""},
    };
    for (const Case& c : cases) {
        const LocaleGuard locale(c.comma ? LocaleGuard::spanishArgentina() : QLocale(QLocale::English));
        EXPECT_EQ(taskHours(c.minutes), QLatin1String(c.hours)) << c.minutes.toString().toStdString();
    }
}

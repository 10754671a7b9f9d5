/*
 * Checks how a page is written line by line while errors are put to the user. A PageWriter runs
 * queries and line builders, shows a box when one throws, and goes on according to the answer:
 * Ignore skips the step, Retry repeats it, Abort ends the page but keeps what is already written.
 * The answers are queued in ScriptedDialogs before the writer runs and are used in that order. The
 * later tests send the history, business unit and closing lines through the same writer and read
 * the finished file back once the writer's block has ended.
 */
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "common/TestSupport.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "platform/AnsiFile.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "report/Html.h"
#include "report/PageBands.h"
#include "report/PageWriter.h"

namespace
{

// A few voucher types with a description that may be Null; each row line fails on a Null one.
const QString TypesSql =
    QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_COMPROBANTES WHERE CODIGO IN ('ZA','ZB','ZC')");

// The order of the members matters: path is computed from dir, so dir has to be declared first,
// and rs comes after db so that it is destroyed while the database still exists.
struct WriterFixture {
    TestDatabase db{false,
                    {QStringLiteral("INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('ZA', 'Primera'), "
                                    "('ZB', NULL), ('ZC', 'Tercera <3>')")}};
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("page.htm"));
    ScriptedDialogs dialogs;
    Recordset rs;

    // One section over the types; its row line cannot be built for a Null description.
    void typesSection(PageWriter& page, const QString& sql = TypesSql)
    {
        // The row builder takes no argument. It reads whichever row rs stands on, so listSection
        // has to be given the same recordset that the lambda captures.
        page.listSection(
            rs, sql, [] { return QStringLiteral("<TABLE>"); },
            [&] {
                // Stands in for a row that cannot be built. Type ZB has a Null description, so
                // exactly one of the three seeded rows throws here.
                if (rs("DESCRIPCION").isNull())
                    throw VbError(VbError::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
                return QStringLiteral("<TR><TD>") + htmlValue(rs("CODIGO")) + QStringLiteral("</TD><TD>") +
                       htmlValue(rs("DESCRIPCION")) + QStringLiteral("</TD></TR>");
            });
    }
    QStringList pageLines() const { return readAnsiLines(path); }
};

} // namespace

TEST(PageWriter, AListSectionWritesHeadingRowsAndClosingOnlyWhenThereAreRows)
{
    WriterFixture f;
    // The answer has to be queued before the page is written, since the box comes up in the middle
    // of the section.
    f.dialogs.queueAnswer(vb::vbIgnore); // the row with the Null description
    {
        PageWriter page(f.path);
        page.line(QStringLiteral("start"));
        f.typesSection(page);
        // The added condition matches no row, so neither the heading nor the closing tag is
        // written. That is why the expected page has a single table.
        f.typesSection(page, TypesSql + QStringLiteral(" AND 1 = 0"));
        page.line(QStringLiteral("end"));
        page.close();
    }
    EXPECT_EQ(f.pageLines(), (QStringList{QStringLiteral("start"), QStringLiteral("<TABLE>"),
                                          QStringLiteral("<TR><TD>ZA</TD><TD>Primera</TD></TR>"),
                                          QStringLiteral("<TR><TD>ZC</TD><TD>Tercera &lt;3&gt;</TD></TR>"),
                                          QStringLiteral("</TABLE>"), QStringLiteral("end")}));
    // One box for the row left out.
    ASSERT_EQ(f.dialogs.boxes().size(), 1);
    // The prompt names the routine in which the error was caught, which shows that the box came
    // from the writer's own handling.
    EXPECT_TRUE(f.dialogs.boxes().first().prompt.contains(QStringLiteral("Rutina: Generar")));
}

TEST(PageWriter, AFailingQueryIgnoredIsOneReportAndTheRestIsWritten)
{
    WriterFixture f;
    f.dialogs.queueAnswer(vb::vbIgnore);
    {
        PageWriter page(f.path);
        page.line(QStringLiteral("start"));
        // The query fails before there is any row, so ignoring it drops the whole section, heading
        // included, while the "end" line that follows is still written.
        f.typesSection(page, QStringLiteral("SELECT CODIGO, DESCRIPCION FROM NO_SUCH_TABLE"));
        page.line(QStringLiteral("end"));
        page.close();
    }
    EXPECT_EQ(f.pageLines(), (QStringList{QStringLiteral("start"), QStringLiteral("end")}));
    ASSERT_EQ(f.dialogs.boxes().size(), 1);
    EXPECT_TRUE(f.dialogs.boxes().first().prompt.contains(QStringLiteral("NO_SUCH_TABLE")));
}

TEST(PageWriter, RetryRunsTheStepAgainAndLeavingKeepsWhatWasWritten)
{
    WriterFixture f;
    // The first row line fails once; retried, it is written once.
    int failures = 1;
    // Three answers are used up in order: Retry for the row that fails once, Retry for the query
    // on the missing table, and Abort when that query fails a second time. Hence the three boxes
    // counted at the end.
    f.dialogs.queueAnswer(vb::vbRetry);
    // A failing query: retried once, then left (Abort).
    f.dialogs.queueAnswer(vb::vbRetry);
    f.dialogs.queueAnswer(vb::vbAbort);
    {
        PageWriter page(f.path);
        page.line(QStringLiteral("start"));
        page.listSection(
            f.rs, TypesSql + QStringLiteral(" AND CODIGO = 'ZA'"), [] { return QStringLiteral("<TABLE>"); },
            [&] {
                // The counter goes from 1 to 0 on the first call, which throws. The retried call
                // finds 0, does not throw, and the row is written once.
                if (failures-- > 0) throw VbError(VbError::InternalError, QStringLiteral("once"));
                return QStringLiteral("row ") + htmlValue(f.rs("CODIGO"));
            });
        f.typesSection(page, QStringLiteral("SELECT * FROM NO_SUCH_TABLE"));
        // After Abort the writer is inactive and line() returns false without writing. The first
        // section had already finished, so its closing tag is in the file.
        EXPECT_FALSE(page.active());
        EXPECT_FALSE(page.line(QStringLiteral("after leaving")));
    }
    EXPECT_EQ(f.pageLines(), (QStringList{QStringLiteral("start"), QStringLiteral("<TABLE>"), QStringLiteral("row ZA"),
                                          QStringLiteral("</TABLE>")}));
    EXPECT_EQ(f.dialogs.boxes().size(), 3);
}

TEST(PageWriter, ThePagesLiveInTheTemporaryFolder)
{
    // The folder ends in exactly one slash, so callers can append a file name directly.
    EXPECT_EQ(reportFolder(), QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/'));
}

TEST(PageBands, TheHistoryOfAVoucher)
{
    TestDatabase db(false);
    // The first four actions belong to complement 0 and the last to complement 7. The types come
    // in both letter cases, and X is one without a description of its own. The Nulls are spread
    // over the columns so that each of the five cells is empty at least once, except the type.
    db.exec(QStringLiteral(
        "INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, "
        "SYSTEMUSER) VALUES "
        "('  FC', '0001000001''5B', 0, 'a', '2024-11-06 09:12:44', 'demo', 'CAJA-01', 'Alta <web> & más'),"
        "('  FC', '0001000001''5B', 0, 'b', '2024-11-07 00:00:00', NULL, NULL, NULL),"
        "('  FC', '0001000001''5B', 0, 'M', NULL, 'ana', 'PC', 'x'),"
        "('  FC', '0001000001''5B', 0, 'X', NULL, NULL, NULL, NULL),"
        "('  FC', '0001000001''5B', 7, NULL, NULL, NULL, NULL, 'otro complemento')"));
    // The number holds an apostrophe, so the key reaches the quoting in the query. Branch, number
    // and letter join to 0001000001'5B, the value stored above.
    const VoucherKey key{QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("000001'5"), QStringLiteral("B")};
    // The type is padded on the left to four characters, as the rows store it, and the apostrophe
    // is doubled. With true and a complement of 0 the query is limited to that complement.
    EXPECT_EQ(
        voucherHistoryQuery(key, true, 0),
        QStringLiteral("SELECT TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER from V_MV_CPTEACCIONES  with(nolock) "
                       "WHERE TC='  FC' and IDCOMPROBANTE='0001000001''5B' AND IDCOMPLEMENTO='0'"));
    EXPECT_EQ(
        voucherHistoryQuery(key, false, QVariant()),
        QStringLiteral("SELECT TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER from V_MV_CPTEACCIONES  with(nolock) "
                       "WHERE TC='  FC' and IDCOMPROBANTE='0001000001''5B'"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.htm"));
    ScriptedDialogs dialogs;
    {
        PageWriter page(path);
        Recordset rs;
        writeHistory(page, rs, voucherHistoryQuery(key, true, 0));
        // Only the type is given, so no row matches. The expected page holds one heading and one
        // closing tag, which means this second call adds nothing.
        writeHistory(page, rs, voucherHistoryQuery({QStringLiteral("FC"), {}, {}, {}}, true, 0)); // no actions
        page.close();
    }
    EXPECT_TRUE(dialogs.boxes().isEmpty());
    const QString cell = QStringLiteral("<TD CLASS=TableRowDetalle>");
    // Builds an expected row from values that are already escaped, in the order type, comment,
    // date, user, PC. The comment column is filled from SYSTEMUSER.
    const auto row = [&](const QStringList& values) {
        QString line = QStringLiteral("<TR VALIGN=TOP>");
        for (const QString& value : values)
            line += cell + value + QStringLiteral("</TD>");
        return line + QStringLiteral("</TR>");
    };
    // The heading begins with a row and a closing TABLE tag, ending a table the page has open
    // before it starts its own. The letters a, b and M become words whatever their case, and X is
    // shown as it is.
    EXPECT_EQ(
        readAnsiLines(path),
        (QStringList{
            QStringLiteral("<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 ROWSPAN=61></TABLE><br><FONT SIZE=1 "
                           "FACE=' Times New Roman '><B>HISTORIAL DE ACCIONES</B><TABLE ALIGN=BLEEDLEFT WIDTH=100% "
                           "CELLSPACING=0 CELLPADDING=0 BORDER=0><TR VALIGN=TOP BGCOLOR=E0EFE0><TD "
                           "CLASS=TableCABDetalle>TIPO ACCION</TD><TD CLASS=TableCABDetalle>COMENTARIO</TD><TD "
                           "CLASS=TableCABDetalle>FECHA HORA</TD><TD CLASS=TableCABDetalle>USUARIO</TD><TD "
                           "CLASS=TableCABDetalle>PC</TD></TR>"),
            row({QStringLiteral("ALTA"), QStringLiteral("Alta &lt;web&gt; &amp; más"),
                 QStringLiteral("06/11/2024 09:12:44"), QStringLiteral("demo"), QStringLiteral("CAJA-01")}),
            row({QStringLiteral("BAJA"), QString(), QStringLiteral("07/11/2024"), QString(), QString()}),
            row({QStringLiteral("MODIFICACION"), QStringLiteral("x"), QString(), QStringLiteral("ana"),
                 QStringLiteral("PC")}),
            row({QStringLiteral("X"), QString(), QString(), QString(), QString()}),
            QStringLiteral("</TABLE>"),
        }));
    // A purchase voucher's history takes every complement.
    Recordset rs;
    // Runs the query without the complement condition: the four actions of complement 0 plus the
    // one of complement 7 make 5.
    ConexionDatos().AbrirRecordset(voucherHistoryQuery(key, false, QVariant()), rs);
    EXPECT_EQ(rs.RecordCount(), 5);
}

TEST(PageBands, BusinessUnitAndClosingLines)
{
    TestDatabase db(false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.htm"));
    ScriptedDialogs dialogs;
    {
        PageWriter page(path);
        Recordset header;
        // The unit is not trimmed. Two fixed blanks follow the colon, so '  1' puts four blanks
        // before the 1, while the row of Nulls leaves three before the dash.
        page.open(header, QStringLiteral("SELECT '  1' AS UNEGOCIO, 'Casa <Central>' AS unegociodescripcion UNION ALL "
                                         "SELECT NULL, NULL"));
        page.line([&] { return businessUnitLine(header); });
        // Moves to the second row through the writer, which runs the action without adding a line
        // to the page.
        page.step([&] { header.MoveNext(); });
        page.line([&] { return businessUnitLine(header); });
        // Closes the table, adds the link to the entry and ends the document, in that order. No
        // close() follows here; the file is complete once the block is left.
        writeClosingLines(
            page, {QStringLiteral("NP"), QStringLiteral("0001"), QStringLiteral("00000002"), QStringLiteral("X")});
    }
    EXPECT_TRUE(dialogs.boxes().isEmpty());
    EXPECT_EQ(
        readAnsiLines(path),
        (QStringList{
            QStringLiteral("<br> <HR NOSHADE> <font size=2 FACE=' Tahoma ' color=ff000e><b>  Unidad de negocio:    "
                           "1 - Casa &lt;Central&gt;</b></font>"),
            QStringLiteral("<br> <HR NOSHADE> <font size=2 FACE=' Tahoma ' color=ff000e><b>  Unidad de negocio:   - "
                           "</b></font>"),
            QStringLiteral("</TABLE>"),
            QStringLiteral("<br> <HR NOSHADE> <A HREF=_VER_ASIENTOTC_NP_SUCURSAL_0001_NUMERO_00000002_LETRA_X> [VER "
                           "ASIENTO] <HR NOSHADE>"),
            QStringLiteral("</body></html>"),
        }));
}

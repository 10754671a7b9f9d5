/*
 * Checks the style sheet, the page head and the account-level lookups that clsCtrlDiff_HTM gives
 * the viewers' pages. The sheet goes to a temporary folder, and the head is read on a pinned day
 * because it carries a date.
 */
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ViewerTestSupport.h"
#include "common/PinnedClock.h"
#include "platform/AnsiFile.h"
#include "platform/VbError.h"
#include "report/clsConsCptesVtas.h"
#include "viewers/clsCtrlDiff_HTM.h"

TEST(PageClass, WritesTheViewersSheetOverWhateverWasThere)
{
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("Style_CtrlDIFF.css"));
    const clsCtrlDiff_HTM page;
    // The report's 30-line sheet, then the viewers' own, with and without the separator: 29 lines.
    clsConsCptesVtas().writeStyleCSS(dir.path());
    // Makes sure the longer sheet is in place first. If the viewers' 29 lines were written without
    // truncating the file, the rest of the 30 would remain and the byte comparison would fail.
    EXPECT_EQ(readAnsiLines(sheet).size(), 30);
    page.writeStyleCSS(dir.path());
    page.writeStyleCSS(dir.path() + QDir::separator());
    EXPECT_EQ(fileBytes(sheet), expectedPage(QStringLiteral("Style_CtrlDIFF.css")));
    // A folder that does not exist goes to the caller.
    EXPECT_THROW(page.writeStyleCSS(dir.filePath(QStringLiteral("missing"))), VbError);
}

TEST(PageClass, HeadEndsWithTheBodyUnlessFramed)
{
    const PinnedClock clock(PinnedViewerDay);
    const clsCtrlDiff_HTM page;
    const QString head = page.getCabeceraHTML(QStringLiteral("CtrlDiff"), true);
    EXPECT_TRUE(head.endsWith(QStringLiteral("<TITLE> CtrlDiff</TITLE><LINK REL =stylesheet TYPE=text/css "
                                             "HREF=Style_CtrlDIFF.css TITLE=Style></HEAD>")));
    EXPECT_TRUE(head.contains(QStringLiteral("<!-- Generado por Control de Diferencias - 08-11-2024-->")));
    EXPECT_EQ(page.getCabeceraHTML(QStringLiteral("CtrlDiff")), head + QStringLiteral("<BODY>"));
    EXPECT_TRUE(page.getCabeceraHTML(QString()).contains(QStringLiteral("<TITLE> </TITLE>")));
}

TEST(PageClass, LevelsOfAnAccountCode)
{
    // The demo's chart: levels of 1, 1, 2, 2, 3 and 3 digits (ends 1, 2, 4, 6, 9, 12).
    TestDatabase db;
    // The code's length is looked up among the ends of the levels: next is the first end beyond
    // it, previous the last end before it. For 112010, with 6 digits, that is 9 and 4. Below the
    // first level previous is 0, and from 12 digits on next stays at 12, even for the code of 13.
    struct Case {
        const char* code;
        const char* color;
        short next, previous;
    } cases[] = {
        {"", "#f9aba9", 1, 0},          {"1", "#f9aba9", 2, 0},          {"11", "#f0aaa8", 4, 1},
        {"1120", "#f0bab7", 6, 2},      {"112010", "#f0cac6", 9, 4},     {"112010007", "#ffcac4", 12, 6},
        {"112010007001", "#ffcac3", 12, 9}, {"1120100070011", "#f0cac0", 12, 12},
    };
    const clsCtrlDiff_HTM page;
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(page.ObtenerColorNivel(code), QLatin1String(c.color)) << c.code;
        EXPECT_EQ(page.ObtenerProximaCuenta(code), c.next) << c.code;
        EXPECT_EQ(page.ObtenerAnteriorCuenta(code), c.previous) << c.code;
    }
}

/*
 * Tests the voucher detail window from the links on its page to what the operator sees. Mostrar
 * writes the page file into the report folder and has the embedded browser load it; a clicked link
 * is cancelled in the browser and comes out as a ViewerRequest for the installed opener. Two tests
 * make the page file unwritable and check that no text of the earlier voucher stays visible,
 * during the error box or afterwards. Loads and deletion are asynchronous, so the tests wait for
 * them before comparing.
 */
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>

#include <functional>

#include <gtest/gtest.h>

#include "VoucherFixture.h"
#include "common/BrowserTestSupport.h"
#include "common/OperatorDialogs.h"
#include "common/RecordingViewerOpener.h"
#include "common/UnwritableFile.h"
#include "platform/AnsiFile.h"
#include "report/FrmConsCpteVtasDetalle.h"
#include "report/PageWriter.h"
#include "report/StyleSheet.h"

namespace
{

VoucherKey key(const char* type, const char* branch, const char* number, const char* letter)
{
    return {QString::fromUtf8(type), QString::fromUtf8(branch), QString::fromUtf8(number), QString::fromUtf8(letter)};
}

// The text of the page the window shows.
QString shownText(FrmConsCpteVtasDetalle& window)
{
    // A document without a body gives an empty string instead of a script error.
    return browsertest::runScript(*window.wbExplorer, QStringLiteral("document.body ? document.body.innerText : ''"))
        .toString();
}

} // namespace

TEST(FrmConsCpteVtasDetalle, LinksBecomeViewerRequests)
{
    const QString folder = QStringLiteral("file:///tmp/informes/");
    using Kind = ViewerKind;
    // Cancel and request are separate results. A target that is no link has neither, so the
    // browser follows it; a link of unknown type, such as XX, is cancelled without a request, so
    // the click does nothing. Otherwise the voucher type picks the viewer, whatever its case,
    // while the key keeps the case it was written in. Padding goes: %20%20OC is read as OC. The
    // letter takes the rest of the target, so an account part stays in it.
    struct Case {
        const char* target;
        bool cancel;
        std::optional<ViewerRequest> request;
    } cases[] = {
        // clang-format off
        {"FrmConsCpteVtasDetalle.htm", false, std::nullopt},
        {"_TC_IR_SUCURSAL_0001_NUMERO_00000008_LETRA_X", true,
         ViewerRequest{Kind::Stock, key("IR", "0001", "00000008", "X"), {}, ViewerWindow::New}},
        {"_tc_fc_sucursal_0001_numero_00000105_letra_b", true,
         ViewerRequest{Kind::SalesVoucher, key("fc", "0001", "00000105", "b"), {}, ViewerWindow::New}},
        {"_TC_OT_SUCURSAL_0001_NUMERO_00000009_LETRA_X", true,
         ViewerRequest{Kind::SalesVoucher, key("OT", "0001", "00000009", "X"), {}, ViewerWindow::New}},
        {"_TC_%20%20OC_SUCURSAL_0001_NUMERO_00000012_LETRA_%20%20%20X", true,
         ViewerRequest{Kind::PurchaseVoucher, key("OC", "0001", "00000012", "X"), {}, ViewerWindow::New}},
        {"_TC_CB_SUCURSAL_0001_NUMERO_00000045_LETRA_X", true,
         ViewerRequest{Kind::Receipt, key("CB", "0001", "00000045", "X"), {}, ViewerWindow::New}},
        {"_TC_pgfp_SUCURSAL_0001_NUMERO_00000001_LETRA_X", true,
         ViewerRequest{Kind::Receipt, key("pgfp", "0001", "00000001", "X"), {}, ViewerWindow::New}},
        {"_TC_NCPE_SUCURSAL_0001_NUMERO_00000003_LETRA_X", true,
         ViewerRequest{Kind::Entry, key("NCPE", "0001", "00000003", "X"), {}, ViewerWindow::Shared}},
        {"_VER_ASIENTOTC_FC_SUCURSAL_0001_NUMERO_00000105_LETRA_B", true,
         ViewerRequest{Kind::Entry, key("FC", "0001", "00000105", "B"), {}, ViewerWindow::Shared}},
        {"_TC_FC_SUCURSAL_0001_NUMERO_00000105_LETRA_A_CUENTA_112010007", true,
         ViewerRequest{Kind::SalesVoucher, key("FC", "0001", "00000105", "A_CUENTA_112010007"), {}, ViewerWindow::New}},
        {"_TC_XX_SUCURSAL_0001_NUMERO_00000001_LETRA_X", true, std::nullopt},
        {"_TC_FC_NUMERO_00000105_LETRA_B", true, std::nullopt},
        // An entry link naming no voucher is refused like an unknown type.
        {"_VER_ASIENTOTC_", true, std::nullopt},
        {"_VER_ASIENTOTC_FC_NUMERO_00000105_LETRA_B", true, std::nullopt},
        {"_TCorigen_FC_CpteOrigen_000100000105B", false, std::nullopt}, // the list report's targets: no link
        // clang-format on
    };
    for (const Case& c : cases) {
        const auto action = FrmConsCpteVtasDetalle::linkRequest(folder + QLatin1String(c.target));
        EXPECT_EQ(action.cancel, c.cancel) << c.target;
        EXPECT_EQ(action.request, c.request) << c.target;
    }
    // The entry link of a voucher whose key holds markers (or spells one between them) opens its entry.
    for (const VoucherKey& marked : {key("FC_TC_NP", "0001", "00000105", "B"), key("NP", "_TC_", "00000002", "X"),
                                     key("NP", "0001", "TC", "X"), key("NP", "0001", "00000002", "_")}) {
        // A number of TC is written between _NUMERO_ and _LETRA_, whose underscores turn it into
        // _TC_. The reader must still take the entry marker at the start as the one that counts,
        // or the link would open a different viewer.
        const auto action = FrmConsCpteVtasDetalle::linkRequest(folder + entryLink(marked));
        EXPECT_TRUE(action.cancel) << entryLink(marked).toStdString();
        EXPECT_EQ(action.request, (ViewerRequest{Kind::Entry, marked, {}, ViewerWindow::Shared}))
            << entryLink(marked).toStdString();
    }
}

TEST(FrmConsCpteVtasDetalle, ShowsThePageInARealBrowserAndHandsLinksToTheViewers)
{
    VoucherPageFixture f;
    RecordingViewerOpener opener;
    const QString sheet = reportFolder() + StyleSheetName;
    // A sheet left by an earlier run would satisfy the checks below, so it goes first; one found
    // later was written by this window.
    QFile::remove(sheet);

    FrmConsCpteVtasDetalle window;
    window.Load();
    EXPECT_EQ(window.mTabla, QStringLiteral("v_mv_cpte"));
    ASSERT_TRUE(browsertest::waitForLoad(*window.wbExplorer, [&] {
        // Mostrar runs inside the wait, so a load that finishes quickly is not missed. Its last
        // argument is true for a sales voucher and false for a purchase one.
        window.Mostrar(QStringLiteral("NP"), QStringLiteral("0001"), QStringLiteral("00000002"), QStringLiteral("X"),
                       true);
    }));
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Detalle del Comprobante NP 000100000002X"));
    EXPECT_EQ(window.mArchivo, reportFolder() + QStringLiteral("FrmConsCpteVtasDetalle.htm"));
    // Comparing bytes rather than text also pins down the encoding and the line ends.
    EXPECT_EQ(fileBytes(window.mArchivo), expectedBytes(QStringLiteral("voucher_np_sales.htm")));
    EXPECT_EQ(readAnsiLines(sheet).size(), 30);
    EXPECT_EQ(browsertest::pageTitle(*window.wbExplorer), QStringLiteral("BSC001CBTEdetalle"));

    // The entry link opens the shared entry viewer; the page stays.
    ASSERT_TRUE(browsertest::clickLink(*window.wbExplorer, QStringLiteral("[VER ASIENTO]")));
    ASSERT_TRUE(browsertest::waitUntil([&] { return !opener.requests.isEmpty(); }));
    EXPECT_EQ(opener.requests, (QList<ViewerRequest>{
                                   {ViewerKind::Entry, key("NP", "0001", "00000002", "X"), {}, ViewerWindow::Shared}}));
    // The click was cancelled, so the browser is still on the page file and not on the link's
    // target.
    EXPECT_EQ(window.wbExplorer->url(), QUrl::fromLocalFile(window.mArchivo));

    // A second voucher replaces the first in the same window. (The refused link may still report its own
    // unfinished load, so the wait is for the new page's text.)
    QFile::remove(sheet);
    window.Mostrar(QStringLiteral("FCC"), QStringLiteral("0001"), QStringLiteral("00000007"), QStringLiteral("A"),
                   false);
    // Caption and page file are ready when Mostrar returns, so they need no wait; the browser's
    // content lags behind them.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Detalle del Comprobante FCC 000100000007A"));
    EXPECT_EQ(fileBytes(window.mArchivo), expectedBytes(QStringLiteral("voucher_fcc_purchase.htm")));
    EXPECT_TRUE(QFile::exists(sheet));
    EXPECT_TRUE(browsertest::waitUntil([&] {
        return browsertest::runScript(*window.wbExplorer,
                                      QStringLiteral("document.body != null && "
                                                     "document.body.textContent.indexOf('ALIMENTOS DEL PLATA') >= 0"))
            .toBool();
    }));
    EXPECT_EQ(opener.requests.size(), 1);
    EXPECT_TRUE(browsertest::browserWaitsWhileMinimised(window, *window.wbExplorer));
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
}

TEST(FrmConsCpteVtasDetalle, APageFileThatCannotBeWrittenShowsNothingOfAnEarlierVoucher)
{
    VoucherPageFixture f;
    // Made after the fixture's own dialogs; the boxes of this test are answered and counted here.
    OperatorDialogs dialogs;
    FrmConsCpteVtasDetalle window;
    // Returns whether a load finished. That holds for a failed write too, because the window then
    // loads about:blank, which ends the wait.
    const auto mostrar = [&](const char* type, const char* number, const char* letter, bool sales) {
        return browsertest::waitForLoad(*window.wbExplorer, [&] {
            window.Mostrar(QString::fromLatin1(type), QStringLiteral("0001"), QString::fromLatin1(number),
                           QString::fromLatin1(letter), sales);
        });
    };
    const auto pageText = [&] { return shownText(window); };
    int tried = 0;
    for (const UnwritableFile::Way way : UnwritableFile::ways()) {
        SCOPED_TRACE(UnwritableFile::name(way));
        // The window shows the order, and its page file holds the order's page.
        ASSERT_TRUE(mostrar("NP", "00000002", "X", true));
        ASSERT_TRUE(pageText().contains(QStringLiteral("ALMACEN DON PEPE")));
        UnwritableFile locked(window.mArchivo, way);
        if (!locked.ok()) continue; // this user or file system cannot have it
        // Counts the ways really tried, so that a machine on which none works fails at the end
        // instead of passing with nothing checked.
        ++tried;

        // Another voucher, whose page cannot be written: the writer tells the operator, who leaves; the window
        // has the new voucher's caption and shows nothing of the order.
        dialogs.clear();
        // The callback of the previous round holds a reference to that round's locked, which no
        // longer exists. It must be dropped before a box can appear and call it.
        dialogs.onBox = nullptr;
        ASSERT_TRUE(mostrar("FCC", "00000007", "A", false));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Detalle del Comprobante FCC 000100000007A"));
        ASSERT_EQ(dialogs.boxes().size(), 1);
        EXPECT_TRUE(dialogs.boxes()[0].prompt.contains(QStringLiteral("Generar")))
            << dialogs.boxes()[0].prompt.toStdString();
        // The page file still holds the order, so loading it would put the old voucher under the
        // new caption.
        EXPECT_EQ(window.wbExplorer->url().toString().toStdString(), "about:blank");
        EXPECT_EQ(pageText().toStdString(), "");

        // The operator makes the file writable and answers Retry: the page this opening wrote is shown.
        dialogs.clear();
        dialogs.onBox = [&] { locked.release(); };
        // The callback frees the file while the box is up, before Retry is acted on. The second
        // attempt therefore succeeds, and the count stays at one box.
        dialogs.queueAnswer(vb::vbRetry);
        ASSERT_TRUE(mostrar("FCC", "00000007", "A", false));
        EXPECT_EQ(dialogs.boxes().size(), 1);
        EXPECT_EQ(window.wbExplorer->url().toString(), QUrl::fromLocalFile(window.mArchivo).toString());
        EXPECT_TRUE(pageText().contains(QStringLiteral("ALIMENTOS DEL PLATA"))) << pageText().toStdString();
    }
    EXPECT_GE(tried, 1) << "no way to make the page file unwritable";
}

TEST(FrmConsCpteVtasDetalle, WhileAndAfterAPageCannotBeWrittenTheWindowShowsNothingOfTheEarlierVoucher)
{
    VoucherPageFixture f;
    const QString earlier = QStringLiteral("ALMACEN DON PEPE");
    FrmConsCpteVtasDetalle window;
    const auto pageText = [&] { return shownText(window); };
    // What the window shows while the writer's box waits for the operator (the box lets the window paint).
    OperatorDialogs dialogs;
    QString underTheBox;
    QString captionUnderTheBox;
    // Runs while Mostrar is still waiting on the box, so it sees the window in the middle of the
    // change. It only stores what it finds; the checks follow once Mostrar has returned.
    dialogs.onBox = [&] {
        // The result is ignored on purpose: if the old text is still there after three seconds, it
        // lands in underTheBox and fails the check below.
        browsertest::waitUntil([&] { return !pageText().contains(earlier); }, 3000);
        underTheBox = pageText();
        captionUnderTheBox = window.windowTitle();
    };
    int tried = 0;
    for (const UnwritableFile::Way way : UnwritableFile::ways()) {
        SCOPED_TRACE(UnwritableFile::name(way));
        dialogs.clear();
        ASSERT_TRUE(browsertest::waitForLoad(*window.wbExplorer, [&] {
            window.Mostrar(QStringLiteral("NP"), QStringLiteral("0001"), QStringLiteral("00000002"),
                           QStringLiteral("X"), true);
        }));
        ASSERT_TRUE(pageText().contains(earlier));
        // Lasts until the end of the round. The file has to be writable again by then, as the next
        // round starts by writing the order's page to it.
        UnwritableFile locked(window.mArchivo, way);
        if (!locked.ok()) continue; // this user or file system cannot have it
        ++tried;

        underTheBox.clear();
        window.Mostrar(QStringLiteral("FCC"), QStringLiteral("0001"), QStringLiteral("00000007"), QStringLiteral("A"),
                       false);
        // Proves that the callback ran. Without a box underTheBox would be empty and the check for
        // the earlier text would pass unearned.
        ASSERT_EQ(dialogs.boxes().size(), 1);
        EXPECT_EQ(captionUnderTheBox, QStringLiteral("Detalle del Comprobante FCC 000100000007A"));
        EXPECT_FALSE(underTheBox.contains(earlier)) << underTheBox.left(200).toStdString();

        // Afterwards the operator goes back, forth or reloads: the file still holds the order's page.
        ASSERT_TRUE(browsertest::waitUntil([&] { return pageText().isEmpty(); }));
        const struct {
            const char* name;
            QWebEnginePage::WebAction action;
        } actions[] = {
            {"Back", QWebEnginePage::Back}, {"Forward", QWebEnginePage::Forward}, {"Reload", QWebEnginePage::Reload}};
        for (const auto& a : actions) {
            SCOPED_TRACE(a.name);
            window.wbExplorer->page()->triggerAction(a.action);
            // A wait for something that must not happen: it gives a wrong page 1.5 seconds to turn
            // up, and the check after it decides. With three actions and Alt+Left, a passing round
            // spends about six seconds here.
            browsertest::waitUntil([&] { return pageText().contains(earlier); }, 1500);
            EXPECT_FALSE(pageText().contains(earlier));
        }
        // Sent to the browser's inner widget, since the keyboard shortcut for Back can take
        // another path than the page action tried above.
        QTest::keyClick(window.wbExplorer->focusProxy(), Qt::Key_Left, Qt::AltModifier);
        browsertest::waitUntil([&] { return pageText().contains(earlier); }, 1500);
        EXPECT_FALSE(pageText().contains(earlier)) << "Alt+Left";
    }
    EXPECT_GE(tried, 1) << "no way to make the page file unwritable";
}

TEST(FrmConsCpteVtasDetalle, OneSharedWindowUntilItUnloads)
{
    VoucherPageFixture f;
    // instance() makes the window when there is none, while existingInstance() just looks and may
    // return null.
    QPointer<FrmConsCpteVtasDetalle> first = &FrmConsCpteVtasDetalle::instance();
    EXPECT_EQ(&FrmConsCpteVtasDetalle::instance(), first.data());
    EXPECT_EQ(FrmConsCpteVtasDetalle::existingInstance(), first.data());
    first->show();
    first->close();
    ASSERT_TRUE(browsertest::waitUntil([&] { return first.isNull(); }));
    EXPECT_EQ(FrmConsCpteVtasDetalle::existingInstance(), nullptr);
    FrmConsCpteVtasDetalle& second = FrmConsCpteVtasDetalle::instance();
    EXPECT_NE(&second, nullptr);
    // Deleting the window directly, without a close, must clear the shared pointer too, or the
    // next caller would get a dangling one.
    delete &second;
    EXPECT_EQ(FrmConsCpteVtasDetalle::existingInstance(), nullptr);
}

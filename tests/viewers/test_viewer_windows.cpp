/*
 * Opens real viewer windows through ViewerWindows and checks their life from request to close. A
 * request names a kind, a voucher, an account and whether the window is new or shared; the window
 * then writes its page file, loads it and is found through lastOpened(). Viewers of one form write
 * to the same file, so several tests make sure that a window does not show a voucher that is not
 * its own. Others cover the reuse of the shared entry viewer and a page or style sheet that cannot
 * be written. Windows destroy themselves after closing, so the tests hold them in QPointers and
 * wait for null.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWebEnginePage>

#include <functional>

#include <gtest/gtest.h>

#include "ViewerWindowFixture.h"
#include "common/OperatorDialogs.h"
#include "common/UnwritableFile.h"
#include "platform/AnsiFile.h"
#include "platform/Twips.h"
#include "platform/browser/WebBrowser.h"
#include "report/PageWriter.h"
#include "viewers/ViewerForms.h"
#include "viewers/ViewerWindows.h"

namespace
{

// Branch, number and letter joined make the voucher's id in the captions: 0001, 00000045 and X
// give 000100000045X.
VoucherKey key(const char* type, const char* branch, const char* number, const char* letter)
{
    return {QString::fromUtf8(type), QString::fromUtf8(branch), QString::fromUtf8(number), QString::fromUtf8(letter)};
}

// Left at its defaults, this asks for the whole voucher in a window of its own.
ViewerRequest request(ViewerKind kind, const VoucherKey& k, const QString& account = QString(),
                      ViewerWindow window = ViewerWindow::New)
{
    return {kind, k, account, window};
}

} // namespace

TEST(ViewerWindows, EachKindWithItsCaptionPageFileAndDesign)
{
    ViewerWindowFixture f;
    ViewerWindows opener;
    struct Case {
        ViewerRequest request;
        const char* caption;
        const char* pageFile;
        // Position and size the window must have once shown. The receipt viewer is 7 pixels
        // narrower and 6 lower in height than the others, and its browser starts 8 pixels down.
        QRect geometry;
        int browserTop;
    } cases[] = {
        {request(ViewerKind::Stock, key("IR", "0001", "00000045", "X")), "Detalle del Comprobante IR 000100000045X",
         "FrmControlDiferenciasTCSTOCK.htm", QRect(74, 23, 593, 450), 0},
        {request(ViewerKind::PurchaseVoucher, key("OC", "0001", "00000012", "X")),
         "Detalle del Comprobante OC 000100000012X", "FrmControlDiferenciasCBTEDetalle.htm", QRect(74, 23, 593, 450),
         0},
        {request(ViewerKind::Receipt, key("CB", "0001", "00000045", "X")), "Detalle de CB 000100000045X",
         "FrmControlDiferenciasRECIBODetalle.htm", QRect(74, 23, 586, 444), 8},
        {request(ViewerKind::Entry, key("FC", "0001", "00000105", "B")),
         "Detalle del Comprobante Contable FC 000100000105B", "FrmControlDiferenciasCBTECTABLE.htm",
         QRect(74, 23, 593, 450), 0},
    };
    for (const Case& c : cases) {
        // Counted before opening, since the rows of the earlier cases are still in the table.
        const int rows = f.accessRows();
        opener.open(c.request);
        QPointer<LinkedViewer> window = opener.lastOpened();
        ASSERT_TRUE(window) << c.caption;
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QLatin1String(c.caption));
        // reportFolder() ends with a separator and the fixture's folder does not. Checked against
        // both, the page is shown to go into this test's folder.
        EXPECT_EQ(window->mArchivo, reportFolder() + QLatin1String(c.pageFile));
        EXPECT_EQ(window->mArchivo, f.reportDir + QLatin1Char('/') + QLatin1String(c.pageFile));
        EXPECT_EQ(window->geometry(), c.geometry) << c.caption;
        EXPECT_EQ(window->wbExplorer->y(), c.browserTop) << c.caption;
        // Loading the window writes one access row.
        EXPECT_EQ(f.accessRows(), rows + 1) << c.caption;
        EXPECT_TRUE(ViewerWindowFixture::shows(*window, QStringLiteral("DISTRIBUIDORA LOS ALAMOS S.A.")));
        // A window too small for the browser's margins leaves it no room.
        EXPECT_TRUE(browsertest::browserWaitsWhileMinimised(*window, *window->wbExplorer)) << c.caption;
        window->resize(5, 5);
        // Lets the pending events of the resize run before the browser's size is read. That size
        // has to stop at 0 and not turn negative.
        QCoreApplication::processEvents();
        EXPECT_EQ(window->wbExplorer->size(), QSize(0, 0)) << c.caption;
        // The viewers' sheet beside the page.
        EXPECT_EQ(readAnsiLines(window->mDirectorio + QStringLiteral("Style_CtrlDIFF.css")).size(), 29);
        window->close();
        // The window is destroyed some time after close() returns, so the events have to run until
        // the pointer is null. This also keeps one case's window from being around in the next.
        EXPECT_TRUE(browsertest::waitUntil([&] { return window.isNull(); }));
    }
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
}

TEST(ViewerWindows, TheSharedEntryViewerIsReusedUntilAnEntryViewerCloses)
{
    ViewerWindowFixture f;
    ViewerWindows opener;
    // Kept in a variable because the same request is made again later, when it must lead to a
    // different window.
    const ViewerRequest invoiceEntry =
        request(ViewerKind::Entry, key("FC", "0001", "00000105", "B"), QString(), ViewerWindow::Shared);
    opener.open(invoiceEntry);
    QPointer<LinkedViewer> shared = opener.lastOpened();
    ASSERT_TRUE(shared);
    // What the opener returns and what the form holds as its shared window must be the same
    // object.
    EXPECT_EQ(FrmControlDiferenciasCBTECTABLE::shared().data(), shared.data());

    // A second entry link refreshes the same window, without loading it again.
    const int rows = f.accessRows();
    opener.open(request(ViewerKind::Entry, key("CB", "0001", "00000045", "X"), QString(), ViewerWindow::Shared));
    EXPECT_EQ(opener.lastOpened(), shared.data());
    EXPECT_EQ(shared->windowTitle(), QStringLiteral("Detalle del Comprobante Contable CB 000100000045X"));
    // The count has not moved since before the second request. A window loaded anew would have
    // added a row, as each load writes one.
    EXPECT_EQ(f.accessRows(), rows);

    // An entry viewer opened as a new window is another window; its close empties the shared reference.
    opener.open(request(ViewerKind::Entry, key("CB", "0001", "00000045", "X")));
    QPointer<LinkedViewer> other = opener.lastOpened();
    ASSERT_TRUE(other);
    EXPECT_NE(other.data(), shared.data());
    other->close();
    // The window closed here was not the shared one, yet the reference is emptied. The next shared
    // request therefore builds a new window although the earlier one is still open.
    EXPECT_TRUE(FrmControlDiferenciasCBTECTABLE::shared().isNull());
    opener.open(invoiceEntry);
    EXPECT_NE(opener.lastOpened(), shared.data()) << "a fresh shared viewer, while the earlier one stays on screen";
    EXPECT_TRUE(shared && shared->isVisible());

    // The Cancel key closes the shared viewer like its close box: the next entry link gets a fresh one.
    QPointer<LinkedViewer> fresh = opener.lastOpened();
    ASSERT_TRUE(ViewerWindowFixture::shows(*fresh, QStringLiteral("000100000105 B")));
    // Ctrl+Pause is the Cancel key. It goes to the browser's focus proxy, since a web view takes
    // its keyboard input in that inner widget and not in itself.
    QTest::sendKeyEvent(QTest::Press, fresh->wbExplorer->focusProxy(), Qt::Key_Pause, QString(), Qt::ControlModifier);
    EXPECT_TRUE(browsertest::waitUntil([&] { return fresh.isNull(); }));
    EXPECT_TRUE(FrmControlDiferenciasCBTECTABLE::shared().isNull());
    // The first window lost its place as the shared one but stayed open, so it is closed here.
    shared->close();
}

TEST(ViewerWindows, TwoVoucherViewersShareThePageFileAndTheFirstKeepsItsPage)
{
    ViewerWindowFixture f;
    ViewerWindows opener;
    const QString invoiceTitle = QStringLiteral("FACTURAS CASA CENTRAL - 000100000105 B");
    opener.open(request(ViewerKind::SalesVoucher, key("FC", "0001", "00000105", "B")));
    QPointer<LinkedViewer> invoice = opener.lastOpened();
    ASSERT_TRUE(invoice);
    ASSERT_TRUE(ViewerWindowFixture::shows(*invoice, invoiceTitle));
    opener.open(request(ViewerKind::SalesVoucher, key("NP", "0001", "00000001", "X")));
    QPointer<LinkedViewer> order = opener.lastOpened();
    ASSERT_TRUE(order);
    // Both windows use one file, which from now on holds the order's page. A plain reload in the
    // first window would therefore show the wrong voucher.
    EXPECT_EQ(order->mArchivo, invoice->mArchivo);
    ASSERT_TRUE(ViewerWindowFixture::shows(*order, QStringLiteral("NOTAS DE PEDIDO - 000100000001 X")));
    EXPECT_TRUE(ViewerWindowFixture::shows(*invoice, invoiceTitle));

    // The operator, in the first, reloads (F5, Ctrl+R, the menu's Reload) or goes back and forth in its history: it
    // never shows the second's voucher.
    const auto text = [&] {
        // The body can be missing while a page is loading. The text is then empty instead of a
        // script error.
        return browsertest::runScript(*invoice->wbExplorer,
                                      QStringLiteral("document.body ? document.body.innerText : ''"))
            .toString();
    };
    // Keys go through the browser's focus proxy and the menu's commands straight to the page, so
    // both ways an operator can reload are tried.
    const struct {
        const char* name;
        std::function<void()> act;
    } actions[] = {
        {"F5", [&] { QTest::keyClick(invoice->wbExplorer->focusProxy(), Qt::Key_F5); }},
        {"Ctrl+R", [&] { QTest::keyClick(invoice->wbExplorer->focusProxy(), Qt::Key_R, Qt::ControlModifier); }},
        {"Reload", [&] { invoice->wbExplorer->page()->triggerAction(QWebEnginePage::Reload); }},
        {"ReloadAndBypassCache",
         [&] { invoice->wbExplorer->page()->triggerAction(QWebEnginePage::ReloadAndBypassCache); }},
        {"Back", [&] { invoice->wbExplorer->page()->triggerAction(QWebEnginePage::Back); }},
        {"Forward", [&] { invoice->wbExplorer->page()->triggerAction(QWebEnginePage::Forward); }},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.name);
        a.act();
        // A navigation the browser took would have loaded by then.
        browsertest::waitUntil([&] { return !text().contains(invoiceTitle); }, 1500);
        // Running out of the 1.5 seconds above is the good outcome, so the result of that wait is
        // not used. This check decides.
        EXPECT_TRUE(text().contains(invoiceTitle)) << text().left(200).toStdString();
    }
    invoice->close();
    order->close();
}

TEST(ViewerWindows, APageFileThatCannotBeWrittenShowsNothingOfAnotherVoucher)
{
    // Each viewer shows a voucher; its page file then cannot be written, and the next voucher of that viewer (a new
    // window, or the shared entry viewer again) shows an empty page, never the earlier voucher's.
    const struct {
        ViewerRequest shown;
        ViewerRequest next;
    } cases[] = {
        {request(ViewerKind::Stock, key("IR", "0001", "00000045", "X")),
         request(ViewerKind::Stock, key("IR", "0001", "00000046", "X"))},
        {request(ViewerKind::SalesVoucher, key("FC", "0001", "00000105", "B")),
         request(ViewerKind::SalesVoucher, key("NP", "0001", "00000001", "X"))},
        {request(ViewerKind::PurchaseVoucher, key("OC", "0001", "00000012", "X")),
         request(ViewerKind::PurchaseVoucher, key("OC", "0001", "00000013", "X"))},
        {request(ViewerKind::Receipt, key("CB", "0001", "00000045", "X")),
         request(ViewerKind::Receipt, key("CB", "0001", "00000046", "X"))},
        {request(ViewerKind::Entry, key("FC", "0001", "00000105", "B"), QString(), ViewerWindow::Shared),
         request(ViewerKind::Entry, key("CB", "0001", "00000045", "X"), QString(), ViewerWindow::Shared)},
        {request(ViewerKind::Entry, key("FC", "0001", "00000105", "B")),
         request(ViewerKind::Entry, key("CB", "0001", "00000045", "X"))},
    };
    // Counts the cases that really had an unwritable file. Without it the test would pass without
    // having checked anything where no way works.
    int tried = 0;
    for (const UnwritableFile::Way way : UnwritableFile::ways()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << UnwritableFile::name(way) << ", " << c.next.key.type.toStdString());
            // Built anew for each case, so no page file or window reference is carried over from
            // the case before.
            ViewerWindowFixture f;
            OperatorDialogs dialogs;
            ViewerWindows opener;
            opener.open(c.shown);
            QPointer<LinkedViewer> shown = opener.lastOpened();
            ASSERT_TRUE(shown);
            ASSERT_TRUE(ViewerWindowFixture::shows(*shown, QStringLiteral("DISTRIBUIDORA LOS ALAMOS S.A.")));
            // Locked only after the first voucher is on screen, so that its page is written
            // normally and just the next write fails.
            UnwritableFile locked(shown->mArchivo, way);
            if (!locked.ok()) break; // this user or file system cannot have it
            ++tried;

            // The shared entry viewer, on screen, goes on to the next voucher: while the writer's box asks, it shows
            // nothing of the voucher it showed.
            const bool reused = c.next.window == ViewerWindow::Shared;
            QString underTheBox;
            // Runs while the box is up, in the middle of open(c.next), which is the moment the
            // operator would see the old voucher beneath it.
            dialogs.onBox = [&] {
                if (!reused || !shown) return;
                const auto text = [&] {
                    return browsertest::runScript(*shown->wbExplorer,
                                                  QStringLiteral("document.body ? document.body.innerText : ''"))
                        .toString();
                };
                browsertest::waitUntil([&] { return !text().contains(QStringLiteral("DISTRIBUIDORA")); }, 3000);
                // Kept for the check after open() has returned. It stays empty for the cases with
                // a new window, so the check has no effect on those.
                underTheBox = text();
            };
            opener.open(c.next); // the writer's box: the operator leaves
            QPointer<LinkedViewer> next = opener.lastOpened();
            ASSERT_TRUE(next);
            ASSERT_EQ(dialogs.boxes().size(), 1);
            EXPECT_TRUE(dialogs.boxes()[0].prompt.contains(QStringLiteral("Generar")));
            EXPECT_FALSE(underTheBox.contains(QStringLiteral("DISTRIBUIDORA"))) << underTheBox.toStdString();
            // The caption belongs to the voucher asked for even though its page is empty: after IR
            // 000100000046X fails, the title still ends with that text.
            EXPECT_TRUE(next->windowTitle().endsWith(c.next.key.type + QLatin1Char(' ') + c.next.key.id()))
                << next->windowTitle().toStdString();
            // The address is awaited first and the end of loading after it. A text read in between
            // could be empty just because the page is not built yet.
            EXPECT_TRUE(browsertest::waitUntil(
                [&] { return next->wbExplorer->url() == QUrl(QStringLiteral("about:blank")); }, 10000))
                << next->wbExplorer->url().toString().toStdString();
            EXPECT_TRUE(browsertest::waitUntil([&] {
                return browsertest::runScript(*next->wbExplorer, QStringLiteral("document.readyState")) ==
                       QStringLiteral("complete");
            }));
            EXPECT_EQ(browsertest::runScript(*next->wbExplorer,
                                             QStringLiteral("document.body ? document.body.innerText : ''"))
                          .toString()
                          .toStdString(),
                      "");
        }
    }
    // At least one full round of the cases is required, so with the six cases above the count must
    // reach 6.
    EXPECT_GE(tried, int(std::size(cases))) << "no way to make a page file unwritable";
}

TEST(ViewerWindows, AFailingMostrarIsReportedAndItsWindowClosed)
{
    // The style sheet cannot be written: a folder stands where it goes.
    ViewerWindowFixture f;
    // Opening a folder as a file for writing fails for any user, even one whom file permissions do
    // not stop.
    QDir(f.reportDir).mkdir(QStringLiteral("Style_CtrlDIFF.css"));
    const auto viewersOpen = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::count_if(windows.cbegin(), windows.cend(),
                             [](QWidget* w) { return qobject_cast<LinkedViewer*>(w) != nullptr; });
    };
    // Taken as the base for the comparison below, since viewers of earlier tests may still be
    // around and the count need not be 0.
    const auto before = viewersOpen();
    ViewerWindows opener;
    // Queued ahead because the box comes up inside open(), which waits for the answer.
    f.dialogs.queueAnswer(vb::vbAbort);
    opener.open(request(ViewerKind::SalesVoucher, key("FC", "0001", "00000105", "B")));
    // After the failure the opener must hold no window, or callers would get one that is about to
    // be destroyed.
    EXPECT_EQ(opener.lastOpened(), nullptr);
    ASSERT_EQ(f.dialogs.boxes().size(), 1);
    EXPECT_TRUE(f.dialogs.boxes().first().title.contains(QStringLiteral("FrmControlDiferenciasCBTEDetalle.Mostrar")));
    // The window goes away once events run, so the count is awaited and not read at once.
    EXPECT_TRUE(browsertest::waitUntil([&] { return viewersOpen() == before; })) << "the half-built window is gone";
    // The shared entry viewer the same way: the next entry link does not find the half-built one.
    f.dialogs.queueAnswer(vb::vbAbort);
    opener.open(request(ViewerKind::Entry, key("FC", "0001", "00000105", "B"), QString(), ViewerWindow::Shared));
    // The reference must be empty again. Otherwise the next entry link would reuse a window that
    // was never finished.
    EXPECT_TRUE(FrmControlDiferenciasCBTECTABLE::shared().isNull());

    // Once the sheet can be written, the same request shows its window.
    QDir(f.reportDir).rmdir(QStringLiteral("Style_CtrlDIFF.css"));
    opener.open(request(ViewerKind::SalesVoucher, key("FC", "0001", "00000105", "B")));
    // Still the two boxes of the failures above, so the third request raised none.
    EXPECT_EQ(f.dialogs.boxes().size(), 2);
    ASSERT_NE(opener.lastOpened(), nullptr);
    opener.lastOpened()->close();
}

TEST(ViewerWindows, AWindowThatClosedIsNoLongerTheLastOpened)
{
    ViewerWindowFixture f;
    ViewerWindows opener;
    opener.open(request(ViewerKind::Receipt, key("CB", "0001", "00000045", "X")));
    QPointer<LinkedViewer> window = opener.lastOpened();
    ASSERT_TRUE(window);
    window->close(); // the window goes with its close box
    // The pointer has to be null before lastOpened() is asked, as the window may outlive close()
    // for a moment.
    ASSERT_TRUE(browsertest::waitUntil([&] { return window.isNull(); }));
    // The opener must notice the end of its window and give null, not the address of a destroyed
    // object.
    EXPECT_EQ(opener.lastOpened(), nullptr);
}

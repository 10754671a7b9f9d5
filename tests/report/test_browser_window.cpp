/*
 * Checks a window that hosts an embedded browser: when it loads, how the browser tracks its size,
 * what minimising does and which key closes it. A small subclass prepares a page and counts loads,
 * so this behaviour can be tried without a real report. A TestDatabase has to exist first, because
 * the first page request adds an access row. Size and close checks let Qt events run before they
 * look, since resizing and deletion come through the event loop.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "common/BrowserTestSupport.h"
#include "common/TestSupport.h"
#include "platform/Twips.h"
#include "platform/browser/WebBrowser.h"
#include "report/BrowserWindow.h"

using namespace workstation;

namespace
{
class PageWindow : public BrowserWindow
{
public:
    // Sizes are in twips, 15 to the pixel here: 8895 by 6750 becomes 593 by 450 pixels, and 120
    // puts the top of the browser at 8.
    explicit PageWindow(TooSmall tooSmall = TooSmall::KeepSize)
        : BrowserWindow({QStringLiteral("Detalle"), 8895, 6750, 120, tooSmall})
    {
    }
    void showPage(const VoucherKey& key)
    {
        prepararPagina(QStringLiteral("Pagina.htm"), QStringLiteral("Detalle de "), key);
    }

    int loads = 0;
    QStringList asked;

protected:
    void formLoaded() override { ++loads; }
    void wbExplorer_BeforeNavigate2(const QString& URL, bool& Cancel) override
    {
        asked << URL;
        Cancel = false;
    }
};

int accessRows(const TestDatabase& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")).toInt();
}
} // namespace

TEST(BrowserWindow, LoadsOnFirstTouchOnceAndNamesItsPageInTheReportFolder)
{
    TestDatabase db;
    const int before = accessRows(db);
    PageWindow window;
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(accessRows(db), before) << "constructing a window touches no database";
    EXPECT_EQ(window.geometry(), QRect(74, 23, 593, 450));
    EXPECT_EQ(window.wbExplorer->y(), 8);

    window.showPage({QStringLiteral("RC"), QStringLiteral("0001"), QStringLiteral("00000045"), QStringLiteral("X")});
    window.showPage({QStringLiteral("RC"), QStringLiteral("0001"), QStringLiteral("00000046"), QStringLiteral("X")});
    // The second call reuses the loaded window: one load and one access row for two vouchers,
    // while the caption moves on to the later number.
    EXPECT_EQ(window.loads, 1);
    EXPECT_EQ(accessRows(db), before + 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Detalle de RC 000100000046X"));
    EXPECT_TRUE(window.mDirectorio.endsWith(QLatin1Char('/')));
    EXPECT_EQ(window.mArchivo, window.mDirectorio + QStringLiteral("Pagina.htm"));
}

TEST(BrowserWindow, TheBrowserFollowsTheWindowLessItsMargins)
{
    TestDatabase db;
    for (const auto tooSmall : {BrowserWindow::TooSmall::KeepSize, BrowserWindow::TooSmall::Collapse}) {
        PageWindow window(tooSmall);
        window.show();
        window.resize(600, 400);
        QCoreApplication::processEvents();
        // The rule takes the outer size, border and caption included.
        const QSize fitted = browsertest::fittedBrowser(window);
        EXPECT_EQ(window.wbExplorer->size(), fitted);
        // Smaller than the margins, so no positive browser size is left and the TooSmall choice
        // decides.
        window.resize(5, 20);
        QCoreApplication::processEvents();
        if (tooSmall == BrowserWindow::TooSmall::KeepSize)
            EXPECT_EQ(window.wbExplorer->size(), fitted) << "a window too small keeps the browser's size";
        else
            EXPECT_EQ(window.wbExplorer->size(), QSize(0, 0)) << "a window too small collapses the browser";
        EXPECT_EQ(window.wbExplorer->x(), 0);
        EXPECT_EQ(window.wbExplorer->y(), 8);
    }
}

TEST(BrowserWindow, AMinimisedWindowLeavesItsBrowserAloneUntilItIsRestored)
{
    TestDatabase db;
    for (const auto tooSmall : {BrowserWindow::TooSmall::KeepSize, BrowserWindow::TooSmall::Collapse}) {
        PageWindow window(tooSmall);
        window.show();
        EXPECT_TRUE(browsertest::browserWaitsWhileMinimised(window, *window.wbExplorer)) << int(tooSmall);
    }
}

TEST(BrowserWindow, TheCancelKeyInTheBrowserClosesTheWindowLikeItsCloseBox)
{
    TestDatabase db;
    for (const bool byKey : {true, false}) {
        // Closing deletes the window, so it lives on the heap, and the QPointer turns null once it
        // is gone. A window on the stack would be destroyed twice.
        QPointer<PageWindow> window = new PageWindow;
        int unloads = 0;
        window->setOnUnload([&] { ++unloads; });
        window->show();
        if (byKey) {
            QTemporaryDir dir;
            const QString page = dir.filePath(QStringLiteral("p.htm"));
            QFile file(page);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<html><body>page</body></html>");
            file.close();
            ASSERT_TRUE(browsertest::navigateAndWait(*window->wbExplorer, page));
            // The key goes to the browser's inner widget, its focus proxy, which may not exist
            // until the view has been set up.
            ASSERT_TRUE(browsertest::waitUntil([&] { return window->wbExplorer->focusProxy() != nullptr; }));
            QTest::sendKeyEvent(QTest::Press, window->wbExplorer->focusProxy(), Qt::Key_Pause, QString(),
                                Qt::ControlModifier);
        } else {
            window->close();
        }
        // Deletion comes through the event loop after the close, so the test waits for it before
        // counting; one unload per route shows that neither runs it twice.
        EXPECT_TRUE(browsertest::waitUntil([&] { return window.isNull(); })) << (byKey ? "key" : "close box");
        EXPECT_EQ(unloads, 1);
    }
}

TEST(BrowserWindow, OtherKeysLeaveTheWindowOpen)
{
    TestDatabase db;
    PageWindow window;
    window.show();
    // Pause needs Ctrl to act as the cancel key, so Escape and a bare Pause must both do nothing.
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_Pause);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
}

#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/Twips.h"
#include "platform/browser/WebBrowser.h"

// Driving a real browser in tests: every wait serves events until what it waits for has happened (or a
// generous deadline has passed); nothing sleeps.
namespace browsertest
{

constexpr int Deadline = 60000; // ms; only a broken browser gets near it

// Serves events until `done` holds; whether it did before the deadline.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = Deadline)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 100);
    }
    return true;
}

// Runs `start` (which makes the browser load something) and waits for that load to finish; whether it
// finished and succeeded.
inline bool waitForLoad(WebBrowser& browser, const std::function<void()>& start)
{
    std::optional<bool> finished;
    const QMetaObject::Connection connection = QObject::connect(&browser, &QWebEngineView::loadFinished, [&](bool ok) {
        if (!finished) finished = ok;
    });
    start();
    const bool ended = waitUntil([&] { return finished.has_value(); });
    QObject::disconnect(connection);
    return ended && *finished;
}

inline bool navigateAndWait(WebBrowser& browser, const QString& path)
{
    return waitForLoad(browser, [&] { browser.Navigate(path); });
}

// A script's result, waited for.
inline QVariant runScript(WebBrowser& browser, const QString& script)
{
    bool done = false;
    QVariant result;
    browser.runIsolatedScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    waitUntil([&] { return done; });
    return result;
}

// Clicks, through the page's DOM, the first link whose text holds `text`; whether there was one. The
// navigation request that the click raises reaches BeforeNavigate2 before this returns.
inline bool clickLink(WebBrowser& browser, const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return runScript(browser, QStringLiteral("(function() {"
                                             "  for (const a of document.getElementsByTagName('a')) {"
                                             "    if (a.textContent.indexOf('%1') >= 0) { a.click(); return true; }"
                                             "  }"
                                             "  return false;"
                                             "})()")
                                  .arg(quoted))
        .toBool();
}

// The page's title as the browser read it.
inline QString pageTitle(WebBrowser& browser)
{
    return runScript(browser, QStringLiteral("document.title")).toString();
}

// The size of a page window's browser (the detail window's, a viewer's) for the window's outer size: less 130
// twips across and 410 down.
inline QSize fittedBrowser(const QWidget& window)
{
    using namespace workstation;
    const QSize outer = window.frameGeometry().size();
    return QSize(twipsToPixelsX(pixelsToTwipsX(outer.width()) - 130),
                 twipsToPixelsY(pixelsToTwipsY(outer.height()) - 410));
}

// A shown page window resized while minimised: its browser keeps its size, and fits the window again once the
// window is restored.
inline ::testing::AssertionResult browserWaitsWhileMinimised(QWidget& window, const QWidget& browser)
{
    window.showNormal();
    window.resize(600, 400);
    QCoreApplication::processEvents();
    const QSize shown = browser.size();
    if (shown != fittedBrowser(window)) return ::testing::AssertionFailure() << "the browser does not fit the window";
    window.showMinimized();
    QCoreApplication::processEvents();
    if (!window.isMinimized()) return ::testing::AssertionFailure() << "the window did not minimise";
    window.resize(300, 200);
    QCoreApplication::processEvents();
    if (browser.size() != shown) return ::testing::AssertionFailure() << "the browser followed a minimised window";
    window.showNormal();
    QCoreApplication::processEvents();
    if (browser.size() != fittedBrowser(window))
        return ::testing::AssertionFailure() << "the restored window's browser keeps its earlier size";
    return ::testing::AssertionSuccess();
}

} // namespace browsertest

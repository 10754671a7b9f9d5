#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

#include "common/BrowserTestSupport.h"
#include "platform/AnsiFile.h"
#include "platform/Keys.h"
#include "platform/browser/WebBrowser.h"

using namespace browsertest;

namespace
{

// A folder of pages; each written as Windows-1252 with CR LF, as the program writes them.
class Pages
{
public:
    QString write(const QString& name, const QStringList& lines) const
    {
        const QString path = m_dir.filePath(name);
        writeAnsiLines(path, lines);
        return path;
    }

private:
    QTemporaryDir m_dir;
};

// A browser whose handler records every address and cancels those holding `refused`.
struct RecordingBrowser {
    WebBrowser browser;
    QStringList requests;
    QString refused = QStringLiteral("_TC_");

    RecordingBrowser()
    {
        browser.resize(400, 300);
        browser.setBeforeNavigate2([this](const QString& URL, bool& Cancel) {
            requests.append(URL);
            Cancel = URL.contains(refused);
        });
    }
};

} // namespace

TEST(WebBrowser, ShowsAWindows1252PageAndAsksBeforeItsOwnLoad)
{
    Pages pages;
    const QString path = pages.write(QStringLiteral("página.htm"),
                                     {QStringLiteral("<HTML><HEAD><TITLE>Año ñandú €</TITLE></HEAD><BODY>"),
                                      QStringLiteral("<script>document.title = 'scripts ran';</script>"),
                                      QStringLiteral("</BODY></HTML>")});
    RecordingBrowser recording;

    ASSERT_TRUE(navigateAndWait(recording.browser, path));

    // The page's own load was asked for once and let through; its address is fully encoded.
    ASSERT_EQ(recording.requests.size(), 1);
    EXPECT_EQ(recording.requests.first(), QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    EXPECT_TRUE(recording.requests.first().endsWith(QStringLiteral("/p%C3%A1gina.htm")));
    // Its bytes were read as Windows-1252, and its own script did not run.
    EXPECT_EQ(recording.browser.title(), QStringLiteral("Año ñandú €"));
    EXPECT_EQ(pageTitle(recording.browser), QStringLiteral("Año ñandú €"));
}

TEST(WebBrowser, ACancelledLinkLeavesThePageAndAnotherLinkIsFollowed)
{
    Pages pages;
    const QString next = pages.write(QStringLiteral("next.htm"), {QStringLiteral("<TITLE>next</TITLE>")});
    const QString path = pages.write(QStringLiteral("page.htm"),
                                     {QStringLiteral("<TITLE>first</TITLE>"),
                                      QStringLiteral("<A HREF=_TC_NP_SUCURSAL_0001_NUMERO_00000002_LETRA_X>caught</A>"),
                                      QStringLiteral("<A HREF=next.htm>followed</A>")});
    RecordingBrowser recording;
    ASSERT_TRUE(navigateAndWait(recording.browser, path));

    ASSERT_TRUE(clickLink(recording.browser, QStringLiteral("caught")));
    ASSERT_TRUE(waitUntil([&] { return recording.requests.size() == 2; }));
    // The target comes resolved against the page's folder.
    EXPECT_EQ(recording.requests.at(1),
              QUrl::fromLocalFile(path).adjusted(QUrl::RemoveFilename).toString(QUrl::FullyEncoded) +
                  QStringLiteral("_TC_NP_SUCURSAL_0001_NUMERO_00000002_LETRA_X"));

    // The next click is followed: the refused one never loaded in between.
    ASSERT_TRUE(waitForLoad(recording.browser, [&] { clickLink(recording.browser, QStringLiteral("followed")); }));
    ASSERT_EQ(recording.requests.size(), 3);
    EXPECT_EQ(recording.requests.at(2), QUrl::fromLocalFile(next).toString(QUrl::FullyEncoded));
    EXPECT_EQ(recording.browser.title(), QStringLiteral("next"));
}

TEST(WebBrowser, AHandlerOpensAnotherBrowserWhileItDecides)
{
    // A link handler opens the linked page in a new window before it answers.
    Pages pages;
    const QString linked = pages.write(QStringLiteral("linked.htm"), {QStringLiteral("<TITLE>linked</TITLE>")});
    const QString path =
        pages.write(QStringLiteral("page.htm"), {QStringLiteral("<A HREF=_TC_FC_SUCURSAL_0001>open</A>")});
    WebBrowser browser;
    std::unique_ptr<WebBrowser> opened;
    bool openedLoaded = false;
    browser.setBeforeNavigate2([&](const QString& URL, bool& Cancel) {
        if (!URL.contains(QStringLiteral("_TC_"))) return;
        opened = std::make_unique<WebBrowser>();
        QObject::connect(opened.get(), &QWebEngineView::loadFinished, [&](bool ok) { openedLoaded = ok; });
        opened->Navigate(linked);
        Cancel = true;
    });
    ASSERT_TRUE(navigateAndWait(browser, path));

    ASSERT_TRUE(clickLink(browser, QStringLiteral("open")));
    ASSERT_TRUE(waitUntil([&] { return openedLoaded; }));
    EXPECT_EQ(opened->title(), QStringLiteral("linked"));
    EXPECT_EQ(browser.url(), QUrl::fromLocalFile(path));
}

TEST(WebBrowser, NavigateReadsTheFileAfreshEachTime)
{
    Pages pages;
    RecordingBrowser recording;
    const QString path = pages.write(QStringLiteral("same.htm"), {QStringLiteral("<TITLE>uno</TITLE>")});
    ASSERT_TRUE(navigateAndWait(recording.browser, path));
    pages.write(QStringLiteral("same.htm"), {QStringLiteral("<TITLE>dos</TITLE>")});
    ASSERT_TRUE(navigateAndWait(recording.browser, path));
    EXPECT_EQ(recording.browser.title(), QStringLiteral("dos"));
    EXPECT_EQ(recording.requests.size(), 2);
}

TEST(KeyPreview, TheWindowSeesTheCancelKeyBeforeTheBrowser)
{
    Pages pages;
    const QString path = pages.write(QStringLiteral("keys.htm"), {QStringLiteral("<TITLE>keys</TITLE>text")});
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    auto* browser = new WebBrowser(&window);
    layout->addWidget(edit);
    layout->addWidget(browser);
    QList<workstation::KeyDown> seen;
    new workstation::KeyPreview(&window, [&](int& KeyCode, int Shift) {
        if (KeyCode == 16 || KeyCode == 17) return; // Shift and Ctrl themselves
        seen.append({KeyCode, Shift});
        if (KeyCode == 'Z') KeyCode = 0; // kept from the control
    });
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(navigateAndWait(*browser, path));
    ASSERT_TRUE(waitUntil([&] { return browser->focusProxy() != nullptr; }));
    browser->setFocus();
    ASSERT_EQ(window.focusWidget(), browser->focusProxy());

    // Into the browser: the Cancel key, Ctrl+Break, and a key the browser gets after the window.
    QTest::sendKeyEvent(QTest::Press, browser->focusProxy(), Qt::Key_Cancel, QString(), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Press, browser->focusProxy(), Qt::Key_Pause, QString(), Qt::ControlModifier);
    QTest::keyClick(browser->focusProxy(), Qt::Key_F5, Qt::ShiftModifier);
    // Into the edit box: a key it takes, and one the window keeps from it.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A);
    QTest::keyClick(edit, Qt::Key_Z);
    // Keys the controls leave are not seen twice, although they travel on to the window.
    QTest::keyClick(edit, Qt::Key_F2);

    ASSERT_EQ(seen.size(), 6);
    const QList<std::pair<int, int>> expected = {{3, 0}, {3, 2}, {116, 1}, {'A', 0}, {'Z', 0}, {113, 0}};
    for (int i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].KeyCode, expected[i].first) << "key " << i;
        EXPECT_EQ(seen[i].Shift, expected[i].second) << "key " << i;
    }
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
}

// The keys as the X server hands them over (key, modifiers, keysym): Ctrl+Pause comes as the keysym Break, which
// Qt leaves unnamed; it is still Ctrl+Break, the Cancel key. Pause alone stays Pause.
TEST(KeyPreview, CtrlBreakAsTheXServerSendsItIsTheCancelKey)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 keysym;
        int keyCode;
    };
    const Case cases[] = {
        {0, Qt::ControlModifier, 0xFF6B, 3},             // Ctrl+Pause: Break
        {Qt::Key_Cancel, Qt::NoModifier, 0xFF69, 3},     // the Cancel key
        {Qt::Key_Pause, Qt::NoModifier, 0xFF13, 19},     // Pause
        {0, Qt::ControlModifier, 0x1008FF2A, 0},         // another key Qt does not name
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, 127, c.keysym, 0);
        EXPECT_EQ(workstation::keyDown(event).KeyCode, c.keyCode) << std::hex << c.keysym;
    }
}

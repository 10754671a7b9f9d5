#include "WebBrowser.h"

#include <QAction>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>

namespace
{

// The profile of every browser of the program (Qt's default one keeps nothing on disk and lives as long as
// the browser engine): nothing cached, so that a page rewritten under the same name shows its new content.
QWebEngineProfile* sharedProfile()
{
    static QWebEngineProfile* profile = [] {
        QWebEngineProfile* shared = QWebEngineProfile::defaultProfile();
        shared->setHttpCacheType(QWebEngineProfile::NoCache);
        QWebEngineSettings* settings = shared->settings();
        settings->setDefaultTextEncoding(QStringLiteral("windows-1252"));
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        return shared;
    }();
    return profile;
}

} // namespace

class WebBrowser::Page : public QWebEnginePage
{
public:
    Page(QWebEngineProfile* profile, WebBrowser* browser) : QWebEnginePage(profile, browser), m_browser(browser) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool) override
    {
        // The page shown is the one the program last asked for. Going back or forth in the history, or reloading
        // (the keys, the menu), would read a page file again that a later page, perhaps another voucher's, has
        // replaced since.
        const bool asked = m_browser->takeRequested(url);
        if (!asked && (type == NavigationTypeBackForward || type == NavigationTypeReload)) return false;
        return m_browser->beforeNavigate(url);
    }

private:
    WebBrowser* m_browser;
};

WebBrowser::WebBrowser(QWidget* parent) : QWebEngineView(parent)
{
    setPage(new Page(sharedProfile(), this));
    // The page's menu offers no history and no reload: the browser refuses them.
    for (const QWebEnginePage::WebAction refused :
         {QWebEnginePage::Back, QWebEnginePage::Forward, QWebEnginePage::Reload, QWebEnginePage::ReloadAndBypassCache})
        pageAction(refused)->setVisible(false);
}

WebBrowser::~WebBrowser()
{
    // The page goes before the view it draws into.
    delete page();
}

void WebBrowser::setBeforeNavigate2(BeforeNavigate2Handler handler)
{
    m_beforeNavigate2 = std::move(handler);
}

bool WebBrowser::beforeNavigate(const QUrl& url)
{
    bool cancel = false;
    if (m_beforeNavigate2) m_beforeNavigate2(url.toString(QUrl::FullyEncoded), cancel);
    return !cancel;
}

bool WebBrowser::takeRequested(const QUrl& url)
{
    if (m_requested.isEmpty() || url != m_requested) return false;
    m_requested.clear();
    return true;
}

void WebBrowser::loadRequested(const QUrl& url)
{
    m_requested = url;
    load(url);
}

void WebBrowser::Navigate(const QString& path)
{
    loadRequested(QUrl::fromLocalFile(path));
}

void WebBrowser::NavigateBlank()
{
    loadRequested(QUrl(QStringLiteral("about:blank")));
}

void WebBrowser::runIsolatedScript(const QString& script, const std::function<void(const QVariant&)>& done)
{
    if (done)
        page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, done);
    else
        page()->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

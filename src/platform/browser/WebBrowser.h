#pragma once

#include <QString>
#include <QUrl>
#include <QWebEngineView>

#include <functional>

// The embedded browser control of the report windows (WebBrowser). Before every navigation of its page,
// the page's own load included, it hands the address (fully percent-encoded) and a Cancel flag to the
// window's BeforeNavigate2 handler; Cancel set refuses that navigation and the page shown stays.
// Pages are read as Windows-1252 unless they declare a character set, and their scripts do not run. The browser
// shows only what it is told to: going back or forth in its history and reloading are refused.
class WebBrowser : public QWebEngineView
{
    Q_OBJECT

public:
    using BeforeNavigate2Handler = std::function<void(const QString& URL, bool& Cancel)>;

    explicit WebBrowser(QWidget* parent = nullptr);
    ~WebBrowser() override;

    void setBeforeNavigate2(BeforeNavigate2Handler handler);

    // Shows a local file, read afresh from disk even when it is the page already shown.
    void Navigate(const QString& path);
    // Shows an empty page in place of the one shown.
    void NavigateBlank();

    // Runs a script on the page in a world of its own, which runs even though the page's scripts are off.
    // Tests act on the page's DOM through it (a click on a link, reading a text).
    void runIsolatedScript(const QString& script, const std::function<void(const QVariant&)>& done = {});

private:
    class Page;
    friend class Page;
    bool beforeNavigate(const QUrl& url);
    // Loads `url` as the program's own request.
    void loadRequested(const QUrl& url);
    // Whether `url` is the program's request not yet under way; it is under way from then on.
    bool takeRequested(const QUrl& url);

    BeforeNavigate2Handler m_beforeNavigate2;
    QUrl m_requested;
};

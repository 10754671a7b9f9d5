/*
 * Hosts a web browser in a window laid out in twips and takes it through loading, showing a
 * written page and unloading. Load does its work once, on the first call from prepararPagina or
 * from the first show. prepararPagina sets the page's path, which showWrittenPage needs: it runs
 * the writer and navigates to the page only if the file was opened meanwhile, otherwise it blanks
 * the browser. Closing runs the unload steps once, and Qt then deletes the window.
 */
#include "report/BrowserWindow.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QShowEvent>

#include "PageWriter.h"
#include "core/Startup.h"
#include "erplib/UtilCadenas.h"
#include "platform/Keys.h"
#include "platform/Twips.h"
#include "platform/VbError.h"
#include "platform/browser/WebBrowser.h"

namespace
{
// The design position of the client area on the screen, in twips.
constexpr int kLeftTwips = 1110;
constexpr int kTopTwips = 345;
// What the window's border and caption take from the browser's size, in twips.
constexpr int kWidthMarginTwips = 130;
constexpr int kHeightMarginTwips = 410;
constexpr int kCancelKey = 3;
} // namespace

BrowserWindow::BrowserWindow(const Design& design, QWidget* parent) : QWidget(parent, Qt::Window), m_design(design)
{
    using namespace workstation;
    // The window has to be created with new, and pointers to it go stale once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(design.caption);
    setGeometry(twipsToPixelsX(kLeftTwips), twipsToPixelsY(kTopTwips), twipsToPixelsX(design.clientWidthTwips),
                twipsToPixelsY(design.clientHeightTwips));

    wbExplorer = new WebBrowser(this);
    wbExplorer->setObjectName(QStringLiteral("wbExplorer"));
    // The height is clamped because the browser's top may lie below a short client area.
    wbExplorer->setGeometry(0, twipsToPixelsY(design.browserTopTwips), width(),
                            qMax(0, height() - twipsToPixelsY(design.browserTopTwips)));
    wbExplorer->setBeforeNavigate2(
        [this](const QString& URL, bool& Cancel) { wbExplorer_BeforeNavigate2(URL, Cancel); });

    m_keyPreview = new KeyPreview(this, [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); });
}

BrowserWindow::~BrowserWindow() = default;

void BrowserWindow::Load()
{
    if (m_loaded) return;
    // Set before the steps run, so that a step which shows the window, and so calls Load again
    // through showEvent, does not start them over.
    m_loaded = true;
    // Each step gets a guarded call of its own, so a failure in one does not keep the later ones
    // from running.
    const OnError skip = OnError::resumeNext();
    skip([] {
        QString cadena;
        IniciaSistema(false, QString(), cadena, 3);
    });
    skip([this] { UtilCadenas().PrepararFormulario(this); });
    skip([this] { formLoaded(); });
}

void BrowserWindow::prepararPagina(const QString& fileName, const QString& captionPrefix, const VoucherKey& key)
{
    mDirectorio = reportFolder();
    // No separator is inserted, so the folder or the file name has to bring it.
    mArchivo = mDirectorio + fileName;
    // Runs after the paths are set, so formLoaded can use them, and before the caption, which
    // would otherwise be open to changes made while loading.
    Load();
    setWindowTitle(captionPrefix + key.type + QStringLiteral(" ") + key.id());
}

void BrowserWindow::NavegarHTML(const QString& path)
{
    OnError::resumeNext()([&] { wbExplorer->Navigate(path); });
}

void BrowserWindow::showWrittenPage(const std::function<void()>& writePage)
{
    // A copy, so that both counts and the navigation refer to one file even if the writer changes
    // mArchivo.
    const QString page = mArchivo;
    const quint64 before = pageFileOpenings(page);
    {
        // The caption names the voucher being written already: while the operator is asked about a failure, the
        // window shows nothing of the page it showed before.
        const BeforePageReports clear([this] { OnError::resumeNext()([&] { wbExplorer->NavigateBlank(); }); });
        writePage();
    }
    // An equal count means the writer ended without opening the file. A page left on disk by an
    // earlier run is then not shown under the new caption.
    if (pageFileOpenings(page) != before)
        NavegarHTML(page);
    else
        OnError::resumeNext()([&] { wbExplorer->NavigateBlank(); });
}

void BrowserWindow::Form_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == kCancelKey) {
        KeyCode = 0;
        close();
    }
}

void BrowserWindow::Form_Resize()
{
    using namespace workstation;
    if (isMinimized()) return;
    const QRect outer = frameGeometry();
    // Measured from the outer frame, not the client area: a frame 6130 twips wide leaves 6000 for
    // the browser.
    int browserWidth = pixelsToTwipsX(outer.width()) - kWidthMarginTwips;
    int browserHeight = pixelsToTwipsY(outer.height()) - kHeightMarginTwips;
    // A frame 300 twips high gives -110. KeepSize then leaves the browser as it was; otherwise the
    // negative side becomes 0.
    if (browserWidth < 0 || browserHeight < 0) {
        if (m_design.tooSmall == TooSmall::KeepSize) return;
        browserWidth = qMax(0, browserWidth);
        browserHeight = qMax(0, browserHeight);
    }
    wbExplorer->setGeometry(0, wbExplorer->y(), twipsToPixelsX(browserWidth), twipsToPixelsY(browserHeight));
}

void BrowserWindow::Form_Unload(int& /*Cancel*/)
{
    // A further close event finds the flag set, so m_onUnload runs at most once. The window is
    // hidden before that callback starts.
    if (m_unloaded) return;
    m_unloaded = true;
    const OnError skip = OnError::resumeNext();
    skip([this] { hide(); });
    skip([this] {
        if (m_onUnload) m_onUnload();
    });
}

void BrowserWindow::showEvent(QShowEvent* event)
{
    // Loading comes before the base handler; after prepararPagina this call returns at once.
    Load();
    QWidget::showEvent(event);
}

void BrowserWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void BrowserWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A window restored at the size it was given while minimised gets no resize event of its own.
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

void BrowserWindow::closeEvent(QCloseEvent* event)
{
    // Only fills the parameter: Form_Unload leaves it untouched, and the close is accepted in any
    // case.
    int cancel = 0;
    Form_Unload(cancel);
    event->accept();
}

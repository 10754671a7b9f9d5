#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "Links.h"

class WebBrowser;

namespace workstation
{
class KeyPreview;
}

// The frame that the voucher detail window and the linked viewers share: a modeless window showing one page
// file in its embedded browser `wbExplorer`, whose navigations go to the window's wbExplorer_BeforeNavigate2.
//
// The window loads on first touch (Form_Load: IniciaSistema with (False, "", "", 3), then
// UtilCadenas.PrepararFormulario), never in its constructor. Its browser follows the window's outer size less
// 130 twips across and 410 down, except while the window is minimised; a change of the window's state (restored,
// maximised) fits it again. The Cancel key (key code 3: Ctrl+Break) closes it as its close box does:
// Form_Unload runs (the window hides and its shared reference is emptied) and the window is destroyed.
class BrowserWindow : public QWidget
{
    Q_OBJECT

public:
    // How a window too small for the browser's margins sizes the browser: the browser keeps its earlier size,
    // or shrinks to nothing.
    enum class TooSmall { KeepSize, Collapse };

    struct Design {
        QString caption;
        int clientWidthTwips = 8895;
        int clientHeightTwips = 6750;
        int browserTopTwips = 0;
        TooSmall tooSmall = TooSmall::KeepSize;
    };

    explicit BrowserWindow(const Design& design, QWidget* parent = nullptr);
    ~BrowserWindow() override;

    // The embedded browser control.
    WebBrowser* wbExplorer = nullptr;

    // Full path of the window's page file and the report folder it lies in (ending in one separator).
    QString mArchivo;
    QString mDirectorio;

    // Runs Form_Load once; later calls do nothing. Showing the window loads it too.
    void Load();
    bool isLoaded() const { return m_loaded; }

    // Points the browser at a local page file, read afresh.
    void NavegarHTML(const QString& path);

    // Called by Form_Unload, after the window hid: the owner empties its shared reference here.
    void setOnUnload(std::function<void()> handler) { m_onUnload = std::move(handler); }

protected:
    // The start of every Mostrar: the report folder looked up again, the page file `fileName` in it, the caption
    // (`captionPrefix`, the voucher's type, a blank and its identifier); the window loads when it was not loaded
    // yet.
    void prepararPagina(const QString& fileName, const QString& captionPrefix, const VoucherKey& key);

    // Runs `writePage`, the page writer of the window's page file mArchivo, then shows the page it wrote. When the
    // writer could not open the file (it reported why), the file holds an earlier page, perhaps another voucher's:
    // the browser then shows an empty page instead, as it does while a box of the writer asks the operator. A
    // failure `writePage` raises goes to the caller, and nothing is shown.
    void showWrittenPage(const std::function<void()>& writePage);

    // Extra set-up of a form, run by Form_Load after the shared steps.
    virtual void formLoaded() {}

    virtual void wbExplorer_BeforeNavigate2(const QString& URL, bool& Cancel) = 0;

    void Form_KeyDown(int& KeyCode, int Shift);
    void Form_Resize();
    void Form_Unload(int& Cancel);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Design m_design;
    bool m_loaded = false;
    bool m_unloaded = false;
    std::function<void()> m_onUnload;
    workstation::KeyPreview* m_keyPreview = nullptr;
};

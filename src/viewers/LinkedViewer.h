#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "ViewerLinks.h"
#include "clsCtrlDiff_HTM.h"
#include "report/BrowserWindow.h"
#include "report/Links.h"

// The frame of the four viewers: a browser window that writes the style sheet and its page file into the
// report folder and shows it, and hands the page's links to its handler.
class LinkedViewer : public BrowserWindow
{
    Q_OBJECT

public:
    // What tells one viewer form from another.
    struct Form {
        QString designCaption;
        QString captionPrefix; // set by Mostrar before the key
        QString pageFile;      // in the report folder
        int clientWidthTwips = 8895;
        int clientHeightTwips = 6750;
        int browserTopTwips = 0;
        ViewerHandler handler = ViewerHandler::Voucher;
    };

    // Form_Unload for a window that will not be shown (its Mostrar failed): it hides and empties its shared
    // reference; its owner then deletes it.
    void unload();

    // The form's page class, created on its first use by Mostrar.
    std::optional<clsCtrlDiff_HTM> mHTM;

protected:
    LinkedViewer(const Form& form, QWidget* parent);

    // Mostrar's steps: the page file named in the report folder and the caption set (which loads the window),
    // the style sheet, the page written by `writePage` (receiving the page path), the page shown (an empty page
    // when the page file could not be written: showWrittenPage). Failures of the folder, the caption or the sheet
    // go to the caller; the page writer reports its own.
    void mostrar(const VoucherKey& key, const std::function<void(const QString& strArchivo)>& writePage);

    void wbExplorer_BeforeNavigate2(const QString& URL, bool& Cancel) override;

private:
    QString m_captionPrefix;
    QString m_pageFile;
    ViewerHandler m_handler;
};

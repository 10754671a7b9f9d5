#include "LinkedViewer.h"

LinkedViewer::LinkedViewer(const Form& form, QWidget* parent)
    : BrowserWindow({form.designCaption, form.clientWidthTwips, form.clientHeightTwips, form.browserTopTwips,
                     TooSmall::Collapse},
                    parent),
      m_form(form)
{
}

void LinkedViewer::mostrar(const VoucherKey& key, const std::function<void(const QString&)>& writePage)
{
    prepararPagina(m_form.pageFile,
                   m_form.captionPrefix + key.type + QStringLiteral(" ") + key.branch + key.number + key.letter);
    if (!mHTM) mHTM.emplace();
    mHTM->writeStyleCSS(mDirectorio);
    writePage(mArchivo);
    NavegarHTML(mArchivo);
}

void LinkedViewer::unload()
{
    int cancel = 0;
    Form_Unload(cancel);
}

void LinkedViewer::wbExplorer_BeforeNavigate2(const QString& URL, bool& Cancel)
{
    dispatchViewerLink(m_form.handler, URL, Cancel);
}

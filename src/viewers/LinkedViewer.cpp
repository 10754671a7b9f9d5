/*
 * Carries out the showing of a viewer's page, from its path and caption to the written file, and
 * passes link clicks to the handler given at construction.
 */
#include "LinkedViewer.h"

LinkedViewer::LinkedViewer(const Form& form, QWidget* parent)
    : BrowserWindow({form.designCaption, form.clientWidthTwips, form.clientHeightTwips, form.browserTopTwips,
                     TooSmall::Collapse},
                    parent),
      m_captionPrefix(form.captionPrefix),
      m_pageFile(form.pageFile),
      m_handler(form.handler)
{
}

void LinkedViewer::mostrar(const VoucherKey& key, const std::function<void(const QString&)>& writePage)
{
    prepararPagina(m_pageFile, m_captionPrefix, key);
    // Created once and kept, so a later call on the same window reuses it.
    if (!mHTM) mHTM.emplace();
    mHTM->writeStyleCSS(mDirectorio);
    showWrittenPage([&] { writePage(mArchivo); });
}

void LinkedViewer::unload()
{
    // Form_Unload takes the flag by reference; the value it leaves is not looked at.
    int cancel = 0;
    Form_Unload(cancel);
}

void LinkedViewer::wbExplorer_BeforeNavigate2(const QString& URL, bool& Cancel)
{
    dispatchViewerLink(m_handler, URL, Cancel);
}

/*
 * Turns a clicked address into an action: linkAction decides, and the dispatcher sets the cancel
 * flag, starts the article program or opens a viewer accordingly.
 */
#include "ViewerLinks.h"

#include <QFileInfo>

#include "core/Launcher.h"
#include "core/RunValues.h"
#include "erplib/UtilCadenas.h"

namespace
{

// The article program's file in the program folder, where MenuExes starts it from.
bool articleProgramPresent()
{
#ifdef Q_OS_WIN
    const QString file = ArticleProgram + QStringLiteral(".exe");
#else
    const QString file = ArticleProgram;
#endif
    // Folder and file name are joined without a separator, so CarpetaPrograma must end with one.
    return QFileInfo::exists(runValues().CarpetaPrograma + file);
}

void openArticle(const QString& id)
{
    // Without the program file the click does nothing and reports nothing.
    if (!articleProgramPresent()) return;
    qint64 proceso = 0;
    MenuExes(QStringLiteral("shell:") + ArticleProgram + QStringLiteral(" @idarticulo=") + UtilCadenas().Rellenar(id, 25),
             QString(), proceso);
}

} // namespace

void dispatchViewerLink(ViewerHandler handler, const QString& URL, bool& Cancel)
{
    const LinkAction action = linkAction(handler, URL);
    // Set before anything is opened, so the browser's answer stands even if opening throws.
    Cancel = action.cancel;
    if (action.article) openArticle(*action.article);
    if (action.request) openViewer(*action.request);
}

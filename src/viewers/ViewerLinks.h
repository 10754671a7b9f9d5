#pragma once

#include <QString>

#include "report/LinkHandlers.h"

// The link handlers of the four viewers (each form's wbExplorer_BeforeNavigate2). A voucher or entry link in
// a viewer's page opens the viewer it names through the installed opener and is cancelled; the receipt and
// entry viewers also take article links, which start the article program; any other address (the page file
// itself) goes on. What each link opens is the shared table of report/LinkHandlers.h.
using ViewerHandler = LinkHandler;

void dispatchViewerLink(ViewerHandler handler, const QString& URL, bool& Cancel);

// The ERP's article program, started for an article link when it is in the program folder.
inline const QString ArticleProgram = QStringLiteral("Articulos");

/*
 * Builds the opening of a page as one string, with no doctype ahead of the HTML element, so
 * browsers show a page that starts with it in quirks mode.
 */
#include "PageHead.h"

#include "StyleSheet.h"
#include "platform/Vb.h"

namespace
{

// The product name of the program's version information.
const QString ProductName = QStringLiteral("Tornavel");

} // namespace

QString getCabeceraHTML(const QString& Titulo, bool blnWithFrames)
{
    // In the raw literals a doubled quote is no escape: both characters reach the page.
    QString head =
        QStringLiteral("<HTML><HEAD>") + QStringLiteral(R"(<META NAME=""; GENERATOR; ""; CONTENT = "")") + ProductName +
        QStringLiteral(R"("" > )") +
        QStringLiteral(
            R"(<META HTTP-EQUIV=""Content-Type""; CONTENT = ""; Text / html; Charset = iso - 8859 - 1; "" > )") +
        QStringLiteral("<!-- Generado por Control de Diferencias - ") + vb::Format(vb::Now(), "dd-mm-yyyy") +
        QStringLiteral("-->") + QStringLiteral("<TITLE> ") + Titulo + QStringLiteral("</TITLE>") +
        QStringLiteral("<LINK REL =stylesheet TYPE=text/css HREF=") + StyleSheetName + QStringLiteral(" TITLE=Style>") +
        QStringLiteral("</HEAD>");
    if (!blnWithFrames) head += QStringLiteral("<BODY>");
    return head;
}

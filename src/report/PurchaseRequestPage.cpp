/*
 * Writes the page of one purchase request: the top, the request's data laid out with the customer
 * lines of the voucher pages, then its items. Both queries look the request up by its identifier
 * alone; the type goes only to the helpers that take the key.
 */
#include "PurchaseRequestPage.h"

#include "Html.h"
#include "PageBands.h"
#include "PageSql.h"
#include "PageWriter.h"
#include "VoucherSections.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"

void GenerarDetalleSolicitud(const QString& Archivo, const QString& TC, const QString& Sucursal, const QString& Numero,
                             const QString& Letra, bool EsVenta)
{
    Q_UNUSED(EsVenta);
    const VoucherKey key{TC, Sucursal, Numero, Letra};
    // Branch 0001, number 00000105 and letter B make 000100000105B.
    const QString request = key.id();
    PageWriter page(Archivo);
    writePageTop(page, key);

    Recordset rs;
    page.open(rs, QStringLiteral("SELECT NroSolicitud,FechaCarga,FechaComprometido,Usuario,Comentario,FechaOrdenCpra,"
                                 "ProveedorSug,UNegocio,Transmision,Finalizada,Modo FROM SOLICITUDPNL WHERE "
                                 "NROSOLICITUD=") +
                      sqlText(request));
    // False both for a request that does not exist and for a failed query; either way the closing
    // line after this block is still written, unless the operator left.
    if (page.hasRows(rs)) {
        // Called inside the line builders, so a field that cannot be read fails within that line's
        // step: only that line is lost when the operator goes on.
        const auto field = [&](const char* name) {
            return htmlValue(UtilCadenas().ValorCampo(rs.Fields(QLatin1String(name))));
        };
        page.line([&] { return customerNameLine(QString(), field("ProveedorSug"), key); });
        page.line(customerComplementLine(QString()));
        // Starts as false, so a mark that cannot be read and is ignored leaves the FINALIZADO line
        // out.
        bool finished = false;
        page.step([&] { finished = isTrue(UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("Finalizada")))); });
        if (finished)
            page.line(QStringLiteral("<TD CLASS=TableRow2 ALIGN=CENTER COLSPAN=6 NOWRAP>Comprobante FINALIZADO</TD></TR>"));
        page.line([&] {
            return customerAddressLine(QString(), QString(), QString(), htmlValue(rs(QStringLiteral("FechaCarga"))));
        });
        page.line([&] {
            return customerRemarksLine({field("Comentario"), QString()}, QStringLiteral("Usuario:"), field("Usuario"),
                                       QString());
        });
        page.line([&] { return customerDateRowEnd(QStringLiteral("Comprometido"), field("FechaComprometido")); });
        page.line(QStringLiteral("</TABLE>"));

        // The row builder reads the current row of this recordset while listSection moves it, so
        // both must be given the same object.
        Recordset items;
        page.listSection(
            items,
            QStringLiteral("SELECT IDARTICULO,DESCRIPCION,UNIMED,CANTIDAD,PRECIO from SOLICITUDPNLDET  with(nolock) "
                           "WHERE NroSolicitud=") +
                sqlText(request),
            [] { return articlesHeading({QStringLiteral("IMPORTE")}); },
            [&] { return articleRow(items, CodeCell::Sales, {QStringLiteral("Precio")}, QStringLiteral("unimed")); });
    }
    page.line(QStringLiteral("</body></html>"));
    page.close();
}

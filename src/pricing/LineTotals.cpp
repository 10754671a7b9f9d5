// Line totals: one row of a voucher's services, articles or other-concepts grid recomputed after an
// edit. The column layouts are in LineGridLayout.h. A row whose total was fixed by hand (`TotalFinal`)
// is left as it stands.

#include "clsTotales.h"

#include "EngineText.h"
#include "core/ErrorLog.h"
#include "core/Formatting.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "platform/Vb.h"

namespace
{

// The three line methods below all report through lineHandler under this one label.
const QString kLabel = QStringLiteral("TotalizarLineaArticulos");

OnError lineHandler()
{
    return reportedAs(kLabel);
}

using pricing::isLetter;
using pricing::money;
using pricing::truthText;

} // namespace

// Rewrites the typed amount in the money format and fills the with-VAT cell from it. The amount is
// parsed once, before its cell is rewritten, so both cells come from the same value. An exempt row
// repeats the amount; any other row uses the general rate.
void clsTotales::TotalizaLineaOtrosConceptos(FlexGrid* MSFlexGrid3, int Linea, const QString& letra, bool TotalFinal,
                                             bool Compras, bool ExentoIva)
{
    Q_UNUSED(letra);
    Q_UNUSED(Compras);
    if (TotalFinal || !MSFlexGrid3) return;
    const OnError onError = lineHandler();
    Currency importe;
    if (!onError([&] {
            importe = UtilCadenas().TextoACurrency(MSFlexGrid3->TextMatrix(Linea, OtherConceptColumn::Amount));
        }))
        return;
    if (!onError([&] { MSFlexGrid3->setTextMatrix(Linea, OtherConceptColumn::Amount, money(importe)); })) return;
    onError([&] {
        // The row's own mark counts only as an exact "-1", the same test computeVoucherTotals
        // applies to this grid.
        if (ExentoIva || MSFlexGrid3->TextMatrix(Linea, OtherConceptColumn::Exempt) == QLatin1String("-1"))
            MSFlexGrid3->setTextMatrix(Linea, OtherConceptColumn::WithVat, money(importe));
        else
            MSFlexGrid3->setTextMatrix(Linea, OtherConceptColumn::WithVat, money(ImporteConIva(importe, gAlicIVA)));
    });
}

// Works in three steps: read the row, take the VAT out of the price where needed, then compute and
// write the five result cells. A failure in either of the first two steps leaves the row
// unwritten. A blank article id means there is nothing to total.
void clsTotales::TotalizaLineaArticulos(FlexGrid* MSFlexGrid2, int Linea, ByRef<QString> letra,
                                        const QString& IdArticulo, bool TotalFinal, bool Compras,
                                        bool EsExentoDeIvaArticulos, bool Redondear)
{
    if (TotalFinal || !MSFlexGrid2 || vb::Trim(IdArticulo).isEmpty()) return;
    const OnError onError = lineHandler();
    const int decimales = Redondear ? -1 : -3;
    FlexGrid& grid = *MSFlexGrid2;
    int fila = Linea;
    bool exento = EsExentoDeIvaArticulos;
    Currency precio, impuestosUnidad;
    double tasa = gAlicIVA, porcDto = 0, cantidad = 0;
    if (!onError([&] {
            // Zero or a negative line selects the grid's current row.
            if (fila <= 0) fila = grid.Row();
            clsUtilCadenas& u = UtilCadenas();
            exento = exento || truthText(grid.TextMatrix(fila, ArticleColumn::Exempt));
            precio = u.TextoACurrency(grid.TextMatrix(fila, ArticleColumn::UnitPrice));
            const double tasaFila = u.TextoADouble(grid.TextMatrix(fila, ArticleColumn::VatRate));
            // A rate of 0 in the row leaves the general rate in force, as in computeVoucherTotals,
            // so the row and the voucher tax the line alike.
            if (tasaFila != 0) tasa = tasaFila;
            porcDto = u.TextoADouble(grid.TextMatrix(fila, ArticleColumn::DiscountPercent));
            impuestosUnidad = u.TextoACurrency(grid.TextMatrix(fila, ArticleColumn::InternalTaxes));
            cantidad = u.TextoADouble(grid.TextMatrix(fila, ArticleColumn::Quantity));
        }))
        return;

    // A typed final price is taken without its VAT on a sale.
    Currency precioNeto = precio;
    if (!onError([&] {
            if (mPreciosFinales && !Compras)
                precioNeto = ImporteSinIvaSegunLetra(precio, letra.get(), exento, false, tasa);
        }))
        return;

    // With a net price of 100, quantity 3, a discount amount of 30, VAT of 56.70 and internal
    // taxes of 2 a unit, bruto is 300, neto 270 and impuestos 6. The total is then 332.70 on
    // letter "B" and 270 on other letters.
    onError([&] {
        const Currency bruto = Currency::fromDouble(precioNeto.toDouble() * cantidad);
        const Currency descuento = ImportePorcentajeDto(bruto, porcDto);
        const Currency neto = bruto - descuento;
        const bool gravado = !exento && !isLetter(letra, "C");
        // VAT is the difference between the amounts with and without it, so net plus VAT gives
        // back what ImporteConIva returned.
        const Currency iva = gravado ? ImporteConIva(neto, tasa) - neto : Currency();
        const Currency impuestos = Currency::fromDouble(impuestosUnidad.toDouble() * cantidad);
        const Currency total = isLetter(letra, "B") ? neto + iva + impuestos : neto;
        grid.setTextMatrix(fila, ArticleColumn::NetUnitPrice, money(precioNeto, decimales));
        grid.setTextMatrix(fila, ArticleColumn::DiscountAmount, money(descuento, decimales));
        grid.setTextMatrix(fila, ArticleColumn::Net, money(neto, decimales));
        grid.setTextMatrix(fila, ArticleColumn::Vat, money(iva, decimales));
        grid.setTextMatrix(fila, ArticleColumn::Total, money(total, decimales));
    });
}

// Prices a service row by time. The exemption is settled first, from the caller's flag or the
// task's record, because the VAT and the mark written at the end both depend on it.
void clsTotales::TotalizaLineaTareas(FlexGrid* MSFlexGrid1, int Linea, const QString& letra, const QString& IDTAREA,
                                     bool TotalFinal, bool EsExentoDeIvaServicios)
{
    if (TotalFinal || !MSFlexGrid1) return;
    const OnError onError = lineHandler();
    FlexGrid& grid = *MSFlexGrid1;
    bool exento = EsExentoDeIvaServicios;
    if (!onError([&] {
            clsConexionDatos& cn = ConexionDatos();
            Recordset rs;
            cn.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_TAREAS  with(nolock)  WHERE IDTAREA = ") +
                                  cn.ValorSQL(IDTAREA, QStringLiteral("'")),
                              rs, nullptr, 0, 1);
            // EOF is tested before the field is read; a task without a record keeps the caller's
            // flag.
            if (!rs.EOF() && vb::Trim(UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("Exento"))).toString()) ==
                                 QLatin1String("1"))
                exento = true;
        }))
        return;

    double minutos = 0;
    Currency valorHora;
    if (!onError([&] {
            const QString horas = vb::Trim(grid.TextMatrix(Linea, ServiceColumn::Hours));
            // Hours typed with a colon, such as 1:30, carry their own minutes, so the minutes
            // column is read only in the other case.
            if (horas.contains(QLatin1Char(':')))
                minutos = ConvierteHoraAMinutos(horas, QString(), QString(), true).toDouble();
            else
                minutos = ConvierteHoraAMinutos(QString(), horas, grid.TextMatrix(Linea, ServiceColumn::Minutes), false)
                              .toDouble();
            valorHora = UtilCadenas().TextoACurrency(grid.TextMatrix(Linea, ServiceColumn::HourValue));
        }))
        return;

    onError([&] {
        // 90 minutes at 1000 an hour give 1500. With no time entered, the hour value itself
        // becomes the net, like a flat price.
        const Currency neto = minutos > 0 ? Currency::fromDouble(valorHora.toDouble() * minutos / 60) : valorHora;
        const Currency iva = exento ? Currency() : ImporteConIva(neto, gAlicIVA) - neto;
        const Currency total = isLetter(letra, "B") ? neto + iva : neto;
        grid.setTextMatrix(Linea, ServiceColumn::Net, money(neto));
        grid.setTextMatrix(Linea, ServiceColumn::Vat, money(iva));
        // computeVoucherTotals reads this mark back, which is how an exemption found in the task's
        // record reaches the voucher totals.
        grid.setTextMatrix(Linea, ServiceColumn::Exempt, exento ? QStringLiteral("1") : QStringLiteral("0"));
        grid.setTextMatrix(Linea, ServiceColumn::Total, money(total));
    });
}

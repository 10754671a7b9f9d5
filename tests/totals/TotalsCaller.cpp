/*
 * Turns a stored voucher into one run of the totals engine and flattens the outcome into text
 * lines that can be compared. The header and article rows are read first, because the account
 * found there decides the VAT condition, which in turn decides the letter for a sale. The engine
 * object then gets its options and a dialog before Totalizar runs, and its result members are read
 * only after that call. Payments come from the dialog's grid instead of the engine, and only when
 * the engine reports acceptance.
 */
#include "TotalsCaller.h"

#include "core/Configuration.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "erplib/SqlLiterals.h"
#include "erplib/UtilCadenas.h"
#include "payments/ModMediosDePago.h"
#include "platform/Vb.h"
#include "pricing/clsTotales.h"
#include "totals/FrmMvVentasTotales.h"
#include "vouchers/VoucherNumbering.h"

namespace
{

// What loadVoucher fills. The article grid starts with the header row alone, so lines can be
// appended from row 1.
struct Voucher {
    QString cuenta;
    QString condicionCompra;
    MemoryFlexGrid articulos{1, ArticleColumn::Count};
};

QString text(Recordset& rs, const char* column)
{
    return UtilCadenas().ValorCampo(rs.Fields(QString::fromLatin1(column))).toString();
}

// The voucher's header and its article lines, one grid row each.
bool loadVoucher(bool compras, const QString& id, Voucher& voucher)
{
    clsConexionDatos& cn = ConexionDatos();
    const QString clave = sqlText(id);
    Recordset cabecera;
    // Purchases and sales sit in separate tables with the same header columns, so only the table
    // name changes.
    cn.AbrirRecordset(
        compras ? QStringLiteral("SELECT CUENTA, IDCOND_CPRA_VTA FROM C_MV_CPTE WHERE IDCOMPROBANTE = ") + clave
                : QStringLiteral("SELECT CUENTA, IDCOND_CPRA_VTA FROM V_MV_CPTE WHERE IDCOMPROBANTE = ") + clave,
        cabecera);
    // Leaves before anything is written to `voucher`; the caller turns false into its error text.
    if (cabecera.EOF()) return false;
    voucher.cuenta = vb::Trim(text(cabecera, "CUENTA"));
    voucher.condicionCompra = text(cabecera, "IDCOND_CPRA_VTA");

    Recordset lineas;
    // The aliases give both queries the same column names, so one loop reads either. Purchase
    // lines get a fixed 0 for EXENTO and their TOTAL as the net; sales lines work the net out, so
    // 3 units at 50 before VAT give 150.
    cn.AbrirRecordset(
        compras ? QStringLiteral("SELECT IDARTICULO, DESCRIPCION, CANTIDAD, ALICIVA, IMPORTE, TOTAL, 0 AS EXENTO, "
                                 "TOTAL AS NETO FROM C_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = ") +
                      clave
                : QStringLiteral("SELECT IDARTICULO, DESCRIPCION, CANTIDAD, ALICIVA, IMPORTE, TOTAL, EXENTO, "
                                 "CANTIDAD * IMPORTE_S_IVA AS NETO FROM V_MV_CPTEINSUMOS WHERE "
                                 "IDCOMPROBANTE = ") +
                      clave,
        lineas);
    MemoryFlexGrid& grid = voucher.articulos;
    for (; !lineas.EOF(); lineas.MoveNext()) {
        // The row count before growing is the index of the new row: with only the header it is 1,
        // and after two lines the grid has 3 rows, 0 to 2. Taking it after setRows would point
        // past the end.
        const int fila = grid.Rows();
        grid.setRows(fila + 1);
        grid.setTextMatrix(fila, ArticleColumn::Article, text(lineas, "IDARTICULO"));
        grid.setTextMatrix(fila, ArticleColumn::Description, text(lineas, "DESCRIPCION"));
        grid.setTextMatrix(fila, ArticleColumn::Quantity, text(lineas, "CANTIDAD"));
        grid.setTextMatrix(fila, ArticleColumn::UnitPrice, text(lineas, "IMPORTE"));
        grid.setTextMatrix(fila, ArticleColumn::VatRate, text(lineas, "ALICIVA"));
        grid.setTextMatrix(fila, ArticleColumn::Exempt, text(lineas, "EXENTO"));
        grid.setTextMatrix(fila, ArticleColumn::Total, text(lineas, "TOTAL"));
        grid.setTextMatrix(fila, ArticleColumn::Net, text(lineas, "NETO"));
    }
    if (grid.Rows() == 1) grid.setRows(2); // a grid keeps one data row
    // A header with no article lines still counts as found, and its grid goes on with one blank
    // row.
    return true;
}

QString line(const char* name, const QString& value)
{
    return QString::fromLatin1(name) + QStringLiteral(": ") + value;
}

QString line(const char* name, Currency value)
{
    return line(name, value.toString());
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("SI") : QStringLiteral("NO");
}

} // namespace

QStringList paymentLines(const FrmMvVentasTotales& dialog)
{
    return paymentLines(*dialog.MSFlexGrid2);
}

// Walks the rows below the header and gives two lines for each payment, the card line included
// even when the row is not a card's.
QStringList paymentLines(const FlexGrid& grid)
{
    QStringList lines;
    // Counts the payments written, not grid rows: with accounts in rows 1 and 3 and none in row 2,
    // the output is numbered 1 and 2.
    int numero = 0;
    for (int fila = 1; fila < grid.Rows(); ++fila) {
        auto cell = [&](int col) { return vb::Trim(grid.TextMatrix(fila, col)); };
        // Cells are trimmed first, so an account made only of spaces is skipped like an empty one.
        if (cell(PaymentColumn::Cpte).isEmpty()) continue;
        const CardNote nota = readCardNote(cell(PaymentColumn::Observaciones));
        ++numero;
        // Each arg step fills the lowest markers still open: the number takes %1, the nine cells
        // %2 to %10 in one pass, and the surcharge %11. Keep the order of the values in step with
        // the markers when adding a field.
        lines << QStringLiteral("pago %1: cuenta=%2 importe=%3 moneda=%4 cotizacion=%5 banco=%6 serie=%7 numero=%8 "
                                "vencimiento=%9 clearing=%10 recargo=%11")
                     .arg(numero)
                     .arg(cell(PaymentColumn::Cpte), cell(PaymentColumn::Importe), cell(PaymentColumn::Moneda),
                          cell(PaymentColumn::Cotizacion), cell(PaymentColumn::CodBanco), cell(PaymentColumn::Serie),
                          cell(PaymentColumn::Numero), cell(PaymentColumn::Vencimiento), cell(PaymentColumn::Clearing))
                     .arg(nota.surcharge);
        lines << QStringLiteral("pago %1 tarjeta: socio=%2 cupon=%3 cuotas=%4 autorizacion=%5 observaciones=%6")
                     .arg(numero)
                     .arg(cell(PaymentColumn::SocioNro), cell(PaymentColumn::CuponNro), cell(PaymentColumn::Cuotas),
                          cell(PaymentColumn::Autorizacion), nota.remarks);
    }
    // Keeps "no payments" distinct from a dialog that was not accepted, which gives no payment
    // line at all.
    if (numero == 0) lines << line("pagos", QStringLiteral("ninguno"));
    return lines;
}

QStringList totalizeVoucher(const CallerOptions& options, QString& error)
{
    const bool compras = options.compras;
    QString comprobante = options.comprobante;
    if (comprobante.isEmpty())
        comprobante = compras ? QStringLiteral("000100000012X") : QStringLiteral("000100000001X");
    Voucher voucher;
    // The id is already defaulted here, so the error names the voucher really looked up.
    if (!loadVoucher(compras, comprobante, voucher)) {
        error = QStringLiteral("no %1 voucher %2")
                    .arg(compras ? QStringLiteral("purchase") : QStringLiteral("sales"), comprobante);
        return {};
    }
    // The VAT condition belongs to the account, not the voucher, hence the lookup by
    // `voucher.cuenta`.
    const QString condicion = vb::Trim(ConexionDatos()
                                           .BuscarValor(QStringLiteral("MA_CUENTASADIC"), voucher.cuenta,
                                                        QStringLiteral("IVA"), QStringLiteral("Codigo"))
                                           .toString());
    // A purchase is fixed at A; a sale's letter depends on the company's configured condition and
    // the customer's. The condition goes in as found, even empty: the fallback to 1 applies only
    // to the Totalizar call.
    const QString letra = compras ? QStringLiteral("A") : LetraComprobante(Cfg(QStringLiteral("CONDIVA")), condicion);
    QStringList lines;
    lines << line("comprobante", comprobante) << line("cuenta", voucher.cuenta) << line("letra", letra);

    // No services or other concepts take part, so both grids have just a header and one blank row.
    MemoryFlexGrid servicios(2, ServiceColumn::Count);
    MemoryFlexGrid otros(2, OtherConceptColumn::Count);
    clsTotales totales;
    totales.mEsProveedores = compras;
    totales.mEsFacturaContado = options.contado;
    totales.mNoMostrarMediosDePago = options.sinMediosDePago;
    // Without an option the engine's own rate stays untouched.
    if (options.cotizacion) totales.mCotizacion = *options.cotizacion;
    // The engine hands the voucher date to no one: the program gives it to the dialog itself.
    totales.mFechaCpte = options.fecha;
    // The dialog is created here, ahead of the call, so that its date can be set and its payment
    // grid read afterwards.
    totales.FrmMvVTotales = TotalsDialog::create();
    auto& dialogo = static_cast<FrmMvVentasTotales&>(*totales.FrmMvVTotales);
    dialogo.pFechaCpte = options.fecha;
    // Only a purchase passes its account; a sale sends the text NOENVIADO in that place.
    totales.Totalizar(&servicios, &voucher.articulos, &otros, condicion.isEmpty() ? QStringLiteral("1") : condicion,
                      letra, false, false, false, true, compras ? voucher.cuenta : QStringLiteral("NOENVIADO"),
                      voucher.condicionCompra, options.soloTotalizar, QString(), QString(), options.totalManual,
                      compras ? QStringLiteral("OC") : QStringLiteral("NP"), QStringLiteral("0001"), false);

    // The figures are listed whether or not the dialog was accepted. Their names and order form
    // the output that callers read, so a change here changes what they get.
    lines << line("Aceptar", yesNo(totales.Aceptar));
    lines << line("mDescuento", vb::CStr(totales.mDescuento));
    lines << line("mImporteDescuento", totales.mImporteDescuento);
    lines << line("mSubtotal", totales.mSubtotal);
    lines << line("mNetoGravado", totales.mNetoGravado);
    lines << line("mNetoNoGravado", totales.mNetoNoGravado);
    lines << line("mAlicIVA", totales.mAlicIVA);
    lines << line("mImporteIVA", totales.mImporteIVA);
    lines << line("mImporteIVA2", totales.mImporteIVA2);
    lines << line("mPercepcionIVA", totales.mPercepcionIVA);
    lines << line("mPercepcionIBrutos", totales.mPercepcionIBrutos);
    lines << line("mImpuestoInterno", totales.mImpuestoInterno);
    lines << line("mTotal", totales.mTotal);
    lines << line("mTotalDebitos", totales.mTotalDebitos);
    lines << line("mTotalCobrado", totales.mTotalCobrado);
    lines << line("mTotalAnticipo", totales.mTotalAnticipo);
    lines << line("mTotalRetIVA", totales.mTotalRetIVA);
    lines << line("mTotalRetIB", totales.mTotalRetIB);
    lines << line("mTotalRetGan", totales.mTotalRetGan);
    lines << line("mTienePagos", yesNo(totales.mTienePagos));
    lines << line("mImprimirRecibo", yesNo(totales.mImprimirRecibo));
    if (totales.Aceptar) lines << paymentLines(dialogo);
    return lines;
}

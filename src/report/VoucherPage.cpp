/*
 * Builds the HTML page of one voucher around a single header row. GenerarDetalleCpte opens the
 * page, writes the bands, runs the header query and passes the same page, key and recordset to one
 * section writer after another, so the order of the calls is the order of the page. The column
 * lists are the contract with those writers, which look their fields up by name.
 */
#include "VoucherPage.h"

#include "PageBands.h"
#include "PageHead.h"
#include "PageSql.h"
#include "PageWriter.h"
#include "VoucherSections.h"
#include "erplib/Recordset.h"

namespace
{

// The totals footer reads its amounts from this list by name. MONEDA, the third and fourth VAT
// rates and the three retentions are selected here and not for purchases, so code shared by both
// families has to test EsVenta before reading them.
const QString SalesHeaderColumns = QStringLiteral(
    "NOMBRE, v_mv_cpte.DOMICILIO, v_mv_cpte.LOCALIDAD,CUENTA,IDCOMPLEMENTO, CODIGOPOSTAL, FECHA, "
    "v_mv_cpte.observaciones,v_mv_cpte.comentarios, v_mv_cpte.TELEFONO, MATRICULA,MODELO,SERIE, "
    "FECHAESTINICIO,FECHAESTFIN, ma_cuentasadic.contacto, unegocio, V_TA_UnidadNegocio.descripcion as "
    "unegociodescripcion,ANULADA,v_mv_cpte.IdVendedor, v_mv_cpte.IDCOND_CPRA_VTA,"
    " importe,v_mv_cpte.cotizacion, V_MV_Cpte.importe_s_iva, V_MV_Cpte.porcdescuento1, V_MV_Cpte.impdescuento1 , "
    "V_MV_Cpte.porcdescuento2, V_MV_Cpte.impdescuento2 , V_MV_Cpte.porcdescuento3, V_MV_Cpte.impdescuento3, "
    "V_MV_Cpte.porcdescuento4, V_MV_Cpte.impdescuento4, V_MV_Cpte.ImporteImpuestosInternos,     "
    "V_MV_Cpte.AlicIva,V_MV_Cpte.AlicIva2,V_MV_Cpte.AlicIva3,V_MV_Cpte.AlicIva4, "
    "V_MV_Cpte.ImporteIva,v_mv_cpte.AlicIvaRec, V_MV_Cpte.ImporteIvaRec,V_MV_Cpte.ImporteIva2,V_MV_Cpte.ImpIVA3,"
    "V_MV_Cpte.ImpIVA4,v_mv_cpte.MONEDA,RETIVA_IMPORTE,RETGAN_IMPORTE,RETIBR_IMPORTE");

const QString PurchaseHeaderColumns = QStringLiteral(
    "NOMBRE, c_mv_cpte.DOMICILIO, c_mv_cpte.LOCALIDAD,CUENTA, CODIGOPOSTAL, FECHA, c_mv_cpte.comentarios, "
    "c_mv_cpte.OBSERVACIONES,  c_mv_cpte.TELEFONO,  ma_cuentasadic.contacto, unegocio, "
    "V_TA_UnidadNegocio.descripcion as unegociodescripcion,ANULADA,"
    " importe, c_mv_cpte.cotizacion,c_mv_Cpte.importe_s_iva, c_mv_Cpte.porcdescuento1, c_mv_Cpte.impdescuento1 , "
    "c_mv_Cpte.porcdescuento2, c_mv_Cpte.impdescuento2 , c_mv_Cpte.porcdescuento3, c_mv_Cpte.impdescuento3, "
    "c_mv_Cpte.porcdescuento4, c_mv_Cpte.impdescuento4, c_mv_Cpte.ImporteImpuestosInternos, "
    "C_MV_Cpte.AlicIva,C_MV_Cpte.AlicIva2,   c_mv_Cpte.ImporteIva,c_mv_cpte.AlicIvaRec, "
    "c_mv_Cpte.ImporteIvaRec,c_mv_Cpte.ImporteIva2");

} // namespace

// The columns are qualified with v_mv_cpte or c_mv_cpte, so the list and the FROM part must be
// chosen by the same EsVenta.
QString voucherHeaderQuery(const VoucherKey& key, bool EsVenta)
{
    return QStringLiteral("SELECT ") + (EsVenta ? SalesHeaderColumns : PurchaseHeaderColumns) +
           voucherHeaderFrom(key, EsVenta);
}

void writePageTop(PageWriter& page, const VoucherKey& key)
{
    page.line(getCabeceraHTML(VoucherPageTitle, false));
    writeCompanyBand(page);
    writeTitleBand(page, key, voucherTypeQuery(key.type));
}

void GenerarDetalleCpte(const QString& Archivo, const QString& TC, const QString& Sucursal, const QString& Numero,
                        const QString& Letra, bool EsVenta)
{
    const VoucherKey key{TC, Sucursal, Numero, Letra};
    PageWriter page(Archivo);
    writePageTop(page, key);

    Recordset header;
    page.open(header, voucherHeaderQuery(key, EsVenta));
    // The bands are already written and the closing lines follow the block, so a missing voucher
    // still gives a complete page.
    if (page.hasRows(header)) {
        // Holds references to `page` and `header`, so it must not outlive this block.
        const VoucherPageParts parts{page, key, EsVenta, header};
        writeCustomerBlock(parts);
        writeLineSections(parts);
        writeTotalsFooter(parts);
        writeApplications(parts);
        writeVoucherHistory(page, key, EsVenta, header);
        page.line([&] { return businessUnitLine(header); });
    }
    writeClosingLines(page, key);
}

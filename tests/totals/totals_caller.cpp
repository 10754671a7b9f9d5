// Stands in for an ERP program that closes a voucher through the pricing engine: it connects like the
// program, puts a demo voucher's lines into the engine's line grids, calls Totalizar with the sales totals
// dialog shown, and prints what the engine read back.
//
// usage: totals_caller [--compras] [--comprobante IDCOMPROBANTE] "<the program's parameter string>"
//   without --compras: the sales order IDCOMPROBANTE (default 000100000001X) for its customer;
//   with --compras:    the purchase order IDCOMPROBANTE (default 000100000012X) of its supplier.

#include <cstdio>

#include <QApplication>
#include <QStringList>

#include "core/Configuration.h"
#include "core/Formatting.h"
#include "core/Startup.h"
#include "erplib/ConexionDatos.h"
#include "erplib/SqlLiterals.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "platform/DesktopLanguage.h"
#include "platform/Vb.h"
#include "pricing/clsTotales.h"
#include "totals/FrmMvVentasTotales.h"
#include "vouchers/VoucherNumbering.h"

namespace
{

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
    cn.AbrirRecordset(
        compras ? QStringLiteral("SELECT CUENTA, IDCOND_CPRA_VTA FROM C_MV_CPTE WHERE IDCOMPROBANTE = ") + clave
                : QStringLiteral("SELECT CUENTA, IDCOND_CPRA_VTA FROM V_MV_CPTE WHERE IDCOMPROBANTE = ") + clave,
        cabecera);
    if (cabecera.EOF()) return false;
    voucher.cuenta = vb::Trim(text(cabecera, "CUENTA"));
    voucher.condicionCompra = text(cabecera, "IDCOND_CPRA_VTA");

    Recordset lineas;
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
    return true;
}

void print(const char* name, const QString& value)
{
    std::printf("%s: %s\n", name, qPrintable(value));
}

void print(const char* name, Currency value)
{
    print(name, value.toString());
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tornavel"));
    workstation::installSpanishTexts();
    installSalesTotalsDialog();

    bool compras = false;
    QString comprobante;
    QString parametros;
    const QStringList args = QApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--compras"))
            compras = true;
        else if (args[i] == QLatin1String("--comprobante") && i + 1 < args.size())
            comprobante = args[++i];
        else if (args[i].startsWith(QLatin1Char('@')))
            parametros = args[i];
        else {
            std::fprintf(
                stderr,
                "usage: totals_caller [--compras] [--comprobante IDCOMPROBANTE] \"@Server=...;@DbName=...;\"\n");
            return 2;
        }
    }
    if (comprobante.isEmpty())
        comprobante = compras ? QStringLiteral("000100000012X") : QStringLiteral("000100000001X");

    // As the program starts: the parameter string, the connection, the configuration.
    QString cadena;
    IniciaSistema(false, parametros, cadena, 0);

    Voucher voucher;
    if (!loadVoucher(compras, comprobante, voucher)) {
        std::fprintf(stderr, "totals_caller: no %s voucher %s\n", compras ? "purchase" : "sales",
                     qPrintable(comprobante));
        return 1;
    }
    const QString condicion = vb::Trim(ConexionDatos()
                                           .BuscarValor(QStringLiteral("MA_CUENTASADIC"), voucher.cuenta,
                                                        QStringLiteral("IVA"), QStringLiteral("Codigo"))
                                           .toString());
    const QString letra = compras ? QStringLiteral("A") : LetraComprobante(Cfg(QStringLiteral("CONDIVA")), condicion);
    print("comprobante", comprobante);
    print("cuenta", voucher.cuenta);
    print("letra", letra);

    {
        MemoryFlexGrid servicios(2, ServiceColumn::Count);
        MemoryFlexGrid otros(2, OtherConceptColumn::Count);
        clsTotales totales;
        totales.mEsProveedores = compras;
        totales.Totalizar(&servicios, &voucher.articulos, &otros, condicion.isEmpty() ? QStringLiteral("1") : condicion,
                          letra, false, false, false, true, compras ? voucher.cuenta : QStringLiteral("NOENVIADO"),
                          voucher.condicionCompra, false, QString(), QString(), false,
                          compras ? QStringLiteral("OC") : QStringLiteral("NP"), QStringLiteral("0001"), false);

        print("Aceptar", totales.Aceptar ? QStringLiteral("SI") : QStringLiteral("NO"));
        print("mDescuento", vb::CStr(totales.mDescuento));
        print("mImporteDescuento", totales.mImporteDescuento);
        print("mSubtotal", totales.mSubtotal);
        print("mNetoGravado", totales.mNetoGravado);
        print("mNetoNoGravado", totales.mNetoNoGravado);
        print("mAlicIVA", totales.mAlicIVA);
        print("mImporteIVA", totales.mImporteIVA);
        print("mImporteIVA2", totales.mImporteIVA2);
        print("mPercepcionIVA", totales.mPercepcionIVA);
        print("mPercepcionIBrutos", totales.mPercepcionIBrutos);
        print("mImpuestoInterno", totales.mImpuestoInterno);
        print("mTotal", totales.mTotal);
        print("mTotalDebitos", totales.mTotalDebitos);
        print("mTotalCobrado", totales.mTotalCobrado);
        print("mTotalAnticipo", totales.mTotalAnticipo);
        print("mTotalRetIVA", totales.mTotalRetIVA);
        print("mTotalRetIB", totales.mTotalRetIB);
        print("mTotalRetGan", totales.mTotalRetGan);
        print("mTienePagos", totales.mTienePagos ? QStringLiteral("SI") : QStringLiteral("NO"));
        print("mImprimirRecibo", totales.mImprimirRecibo ? QStringLiteral("SI") : QStringLiteral("NO"));
    }
    return 0;
}

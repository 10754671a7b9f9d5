// The unit price of an article from a price list.
//
// Rules, in order:
//  - An empty voucher date takes the server's date and time; a blank article code gives 0 at once.
//  - The class must be 0 (the cost) to 8; any other is refused with a message and gives 0.
//  - The row comes from the named list (VT_MA_PRECIOS_ARTICULOS by list and list kind), or from the
//    article master (V_MA_ARTICULOS, which carries the base list) when no list is named. An article
//    missing from the named list is priced from the base list with a warning, except on purchases
//    when the settings say to buy only from the list or at the list's gross price: then it gives 0
//    with a warning. An article found nowhere gives 0 with a message.
//  - Offers move the class of a sale price (never the cost, class 0): the configured offer class while
//    the voucher's day lies in the row's offer window (an open end runs on); then, for more than one
//    unit, class 10 when the whole quantity is a multiple of the whole part of cantidadof3, else class 9
//    from cantidadof2 units on. A quantity offer needs a threshold whose whole part is at least 1.
//  - A price in another currency than the voucher's is converted at the rates of the voucher's day
//    (from the price's currency into local currency and, for a foreign voucher currency, on into it).
//    A rate that is not known gives 0 with a message.
//  - Internal taxes are taken off the price. A price that includes VAT (class 2 with "Clase2ConIVA", a
//    master with VAT outside purchase lists and supplier returns, or a list kept with VAT) comes back
//    without it: `TieneIVA` is True and `PrecioConIVA` the price with VAT (an exempt article has no VAT
//    to take off). Otherwise `TieneIVA` is False and `PrecioConIVA` 0.
//  - `Precio_Lista` is the price before the surcharge; the surcharge adds its share to both prices.
//  - With a grid, the row's dated discounts Dto4..Dto9 and surcharges Rec1..Rec3 are written into the
//    grid's current row while the voucher's day lies in their window, zeros outside it.
// `SinMensajeError` silences every message. Run-time errors go to ManejaError ("ImporteLista"); an
// answer to leave returns the price as far as it was computed.

#include "clsTotales.h"

#include <cmath>

#include <QDate>

#include "EngineText.h"
#include "core/ErrorLog.h"
#include "core/Formatting.h"
#include "core/Lookups.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "vouchers/ArticleLookup.h"
#include "vouchers/ExchangeRates.h"

namespace
{

const QString kListView = QStringLiteral("VT_MA_PRECIOS_ARTICULOS");
const QString kMasterView = QStringLiteral("V_MA_ARTICULOS");

QString fieldText(Recordset& rs, const QString& name)
{
    return UtilCadenas().ValorCampo(rs.Fields(name)).toString();
}

Currency fieldAmount(Recordset& rs, const QString& name)
{
    return Currency::fromVariant(UtilCadenas().ValorCampo(rs.Fields(name)));
}

bool fieldFlag(Recordset& rs, const QString& name)
{
    return pricing::truthText(fieldText(rs, name));
}

// The day of a date field; invalid when the field is Null or not a date.
QDate fieldDay(Recordset& rs, const QString& name)
{
    const QVariant value = rs.Fields(name).Value();
    if (value.isNull() || !vb::IsDate(value)) return QDate();
    return vb::CDate(value).date();
}

// Whether `day` lies in the window that starts on `from` (a window without start is never open) and
// ends on `to` (no end: open from its start on).
bool inWindow(const QDate& day, const QDate& from, const QDate& to)
{
    if (!day.isValid() || !from.isValid() || day < from) return false;
    return !to.isValid() || day <= to;
}

bool sameCurrency(const QString& a, const QString& b)
{
    if (vb::IsNumeric(a) && vb::IsNumeric(b)) return vb::Val(a) == vb::Val(b);
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

Currency clsTotales::ImporteLista(const QString& IdLista, ByRef<short> ClasePR, const QString& CodArticulo,
                                  ByRef<bool> TieneIVA, ByRef<Currency> PrecioConIVA, const QString& TipoLista,
                                  double TasaIVA, ByRef<QString> FechaCPte, double MPorcRecargo,
                                  const QString& MonedaCpte, ByRef<QString> CodArtPro, ByRef<Currency> Precio_Lista,
                                  bool esproveedores, FlexGrid* MsFlexGrid, bool SinMensajeError, double CantidadOferta)
{
    Currency precio;
    const OnError onError = reportedAs(QStringLiteral("ImporteLista"));
    auto warn = [&](const QString& texto, int estilo, const QString& titulo) {
        if (!SinMensajeError) MsgBox(texto, estilo, titulo);
    };

    if (!onError([&] {
            if (vb::Trim(FechaCPte).isEmpty()) FechaCPte = vb::CStr(FechaServidor());
        }))
        return precio;
    if (vb::Trim(CodArticulo).isEmpty()) return Currency();
    CodArtPro = QString();
    const double tasa = TasaIVA != 0 ? TasaIVA : gAlicIVA;

    if (quint16(ClasePR.get()) > 8) {
        warn(QStringLiteral("La Clase de Precio informada no es válida!!! (Debe ser de 1 a 8) y 0 para el costo"),
             vb::vbCritical, QStringLiteral("Error de Carga!!!"));
        return Currency();
    }

    // The row: from the named list, or from the article master.
    clsConexionDatos& cn = ConexionDatos();
    Recordset rs;
    bool deLista = !vb::Trim(IdLista).isEmpty();
    const bool listaDeCompras = vb::UCase(vb::Trim(TipoLista)) == QLatin1String("C");
    bool hayFila = false;
    if (deLista) {
        if (!onError([&] {
                cn.AbrirRecordset(QStringLiteral("SELECT * FROM ") + kListView +
                                      QStringLiteral("  with(nolock)  WHERE IDARTICULO = ") +
                                      cn.ValorSQL(CodArticulo, QStringLiteral("'")) +
                                      QStringLiteral("  AND IDLISTA = ") + cn.ValorSQL(IdLista, QStringLiteral("'")) +
                                      QStringLiteral(" AND TIPOLISTA = ") + cn.ValorSQL(TipoLista, QStringLiteral("'")),
                                  rs, nullptr, 0, 1);
                hayFila = !rs.EOF();
            }))
            return precio;
        if (!hayFila) {
            if ((esproveedores || listaDeCompras) && (mCompraSoloLoDeLista || mCompraImporteListaBruto)) {
                warn(QStringLiteral("El Artículo informado no existe en la lista de precios especificada"),
                     vb::vbExclamation, QStringLiteral("Aviso al operador"));
                return Currency();
            }
            warn(QStringLiteral("El Artículo informado no existe en la lista de precios especificada, se tomaran "
                                "los precios de la lista base"),
                 vb::vbExclamation, QStringLiteral("Aviso al operador"));
            deLista = false;
            if (!onError([&] {
                    cn.AbrirRecordset(QStringLiteral("SELECT * FROM ") + kMasterView +
                                          QStringLiteral("  with(nolock)  WHERE IDARTICULO = ") +
                                          cn.ValorSQL(CodArticulo, QStringLiteral("'")),
                                      rs, nullptr, 0, 1);
                    hayFila = !rs.EOF();
                }))
                return precio;
        }
    } else {
        if (!onError([&] {
                QString codigo = CodArticulo;
                bool porCodigoBarra = false;
                QString descripcion, unidadBase, lote;
                double cantidad = 0;
                Currency importe;
                int avisoUnidad = 0;
                BuscaArticulo(codigo, rs, true, porCodigoBarra, descripcion, QString(), unidadBase, QString(), cantidad,
                              importe, lote, QString(), avisoUnidad);
                hayFila = rs.IsOpen() && !rs.EOF();
            }))
            return precio;
    }
    if (!hayFila) {
        warn(QStringLiteral("El Artículo informado no existe!!!"), vb::vbCritical, QStringLiteral("Error de Carga!!!"));
        return Currency();
    }

    QDate dia;
    if (!onError([&] {
            if (rs.HasField(QStringLiteral("IDARTICULOPROVEEDOR")))
                CodArtPro = fieldText(rs, QStringLiteral("IDARTICULOPROVEEDOR"));
            if (vb::IsDate(FechaCPte.get())) dia = vb::CDate(FechaCPte.get()).date();
        }))
        return precio;

    // Offers move a sale price's class; the cost is never replaced by an offer price.
    if (ClasePR.get() != 0) {
        if (!onError([&] {
                if (mClasePrecioOferta >= 1 && mClasePrecioOferta <= 10 &&
                    inWindow(dia, fieldDay(rs, QStringLiteral("fhofertadesde")),
                             fieldDay(rs, QStringLiteral("fhofertahasta"))))
                    ClasePR = mClasePrecioOferta;
            }))
            return precio;
        if (CantidadOferta > 1) {
            if (!onError([&] {
                    const Currency desde2 = fieldAmount(rs, QStringLiteral("cantidadof2"));
                    const Currency desde3 = fieldAmount(rs, QStringLiteral("cantidadof3"));
                    const double unidades = std::trunc(CantidadOferta);
                    const double multiplo = std::trunc(desde3.toDouble());
                    if (desde3 > Currency() && multiplo >= 1 && std::fmod(unidades, multiplo) == 0)
                        ClasePR = 10;
                    else if (desde2 > Currency() && std::trunc(desde2.toDouble()) >= 1 &&
                             CantidadOferta >= desde2.toDouble())
                        ClasePR = 9;
                }))
                return precio;
        }
    }

    if (!onError([&] {
            const QString columna = ClasePR.get() == 0 ? QStringLiteral("COSTO")
                                                       : QStringLiteral("PRECIO") + QString::number(ClasePR.get());
            precio = fieldAmount(rs, columna);
        }))
        return precio;

    // Currency of the price against the voucher's.
    bool sigue = true;
    if (!onError([&] {
            QString monedaPrecio =
                vb::Trim(fieldText(rs, deLista ? QStringLiteral("IdMoneda") : QStringLiteral("Moneda")));
            QString monedaCpte = vb::Trim(MonedaCpte);
            if (monedaCpte.isEmpty()) monedaCpte = QStringLiteral("1");
            if (monedaPrecio.isEmpty() || sameCurrency(monedaPrecio, monedaCpte)) return;
            const bool cpteLocal = sameCurrency(monedaCpte, QStringLiteral("1"));
            QString fecha = FechaCPte;
            const Currency cotizacion = ObtieneCotizacion(monedaPrecio, fecha);
            Currency cotizacionCpte(1);
            if (!cpteLocal) cotizacionCpte = ObtieneCotizacion(monedaCpte, fecha);
            const QString faltante =
                cotizacion <= Currency() ? monedaPrecio : (cotizacionCpte <= Currency() ? monedaCpte : QString());
            if (!faltante.isEmpty()) {
                warn(pricing::missingRateMessage(faltante, FechaCPte.get()), vb::vbCritical,
                     QStringLiteral("Aviso al operador!!!"));
                precio = Currency();
                sigue = false;
                return;
            }
            precio = precio * cotizacion;
            if (!cpteLocal) precio = Currency::fromDouble(precio / cotizacionCpte.toDouble());
        }))
        return precio;
    if (!sigue) return Currency();

    // VAT and internal taxes of the row.
    if (!onError([&] {
            const bool exento = fieldFlag(rs, QStringLiteral("Exento"));
            precio -= fieldAmount(rs, QStringLiteral("Impuestos"));
            const bool listaConIva = deLista && ClasePR.get() != 0 && fieldFlag(rs, QStringLiteral("coniva"));
            const bool conIva = (ClasePR.get() == 2 && mClase2ConIVA) ||
                                (!(deLista && listaDeCompras) && mMaestroArticuloConIVA && !gDevolucionProveedor) ||
                                listaConIva;
            if (!conIva) {
                TieneIVA = false;
                PrecioConIVA = Currency();
            } else {
                TieneIVA = true;
                PrecioConIVA = precio;
                if (!exento) precio = ImporteSinAlicIva(precio, tasa);
            }
            Precio_Lista = precio;
        }))
        return precio;

    if (MPorcRecargo > 0) {
        if (!onError([&] {
                precio += ImportePorcentajeDto(precio, MPorcRecargo);
                PrecioConIVA = PrecioConIVA.get() + ImportePorcentajeDto(PrecioConIVA.get(), MPorcRecargo);
            }))
            return precio;
    }

    if (MsFlexGrid) {
        if (!onError([&] {
                const bool vigente = inWindow(dia, fieldDay(rs, QStringLiteral("FhDtoDesde")),
                                              fieldDay(rs, QStringLiteral("FhDtoHasta")));
                const int fila = MsFlexGrid->Row();
                auto writeColumn = [&](int columna, const QString& campo) {
                    const QString valor = vigente ? vb::Trim(fieldText(rs, campo)) : QString();
                    MsFlexGrid->setTextMatrix(fila, columna, FmtMoneda(valor.isEmpty() ? QStringLiteral("0") : valor));
                };
                for (int k = 0; k < 6; ++k)
                    writeColumn(ArticleColumn::Dto4 + k, QStringLiteral("Dto%1").arg(4 + k));
                for (int k = 0; k < 3; ++k)
                    writeColumn(ArticleColumn::Rec1 + k, QStringLiteral("Rec%1").arg(1 + k));
            }))
            return precio;
    }
    return precio;
}

// Voucher totals and the driver of the sales totals dialog.
//
// The voucher totals come from the three line grids (layouts in LineGridLayout.h):
//  - every line's net goes to its section (services, articles, other concepts) and to the taxed or
//    the untaxed net: a line is untaxed when it is exempt (its own mark or the section's exemption
//    flag), when its rate is 0, or on a letter "C" voucher;
//  - taxed nets are split by VAT rate into up to three rates: the general rate first when some line
//    carries it, then the other rates in the order the lines show them (a fourth rate is counted with
//    the third); VAT is the net of each rate at that rate;
//  - the VAT surcharge is ImporteIVAREC of the taxed net; internal taxes and the quantity totals come
//    from the article lines; the VAT perception is taken on the taxed net and the gross-income
//    perception on both nets, each when its base exceeds the perception's untaxed minimum;
//  - the total is the sum of the nets, VAT, surcharge, taxes and perceptions, each rounded to the
//    configured decimals. Discounts and the advance are the dialog's to apply.

#include "clsTotales.h"

#include <QLineEdit>

#include "EngineText.h"
#include "core/Formatting.h"
#include "core/RunValues.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "erplib/UtilControles.h"
#include "platform/Vb.h"

namespace
{

// The values index the three-element section arrays below, so they must stay 0 to 2 without gaps.
enum Section { Services = 0, Articles = 1, Others = 2 };

using pricing::isLetter;
using pricing::money;
using pricing::rounded;
using pricing::truthText;

QString rateText(double rate)
{
    return money(Currency::fromDouble(rate));
}

// A box the dialog does not have counts as zero.
Currency boxAmount(const QLineEdit* box)
{
    return box ? rounded(UtilCadenas().TextoACurrency(box->text())) : Currency();
}

// Whether the customer's VAT condition, as the totals dialog holds it, carries the VAT surcharge.
bool carriesSurcharge(const TotalsDialog& dialog)
{
    // The condition is read from the dialog, not passed in, so pCondicionIVA must hold the current
    // customer's value before anything here asks about the surcharge.
    const QString condicion = vb::Trim(dialog.pCondicionIVA);
    return condicion == QLatin1String("2") || condicion == QLatin1String("6");
}

// The row loops start at 1, so the 0 returned for a missing grid makes them run no times; callers
// need no null check of their own.
int lastRow(const FlexGrid* grid)
{
    return grid ? grid->Rows() - 1 : 0;
}

} // namespace

// Carries the splits by rate and by section from computeVoucherTotals to the dialog fields. The
// same slot number means the same rate in netoGravado, tasa and iva; the arrays named for a
// section are indexed by Section instead.
struct clsTotales::VoucherTotals {
    Currency netoGravado[3]; // by rate slot
    double tasa[3] = {0, 0, 0};
    Currency iva[3];
    Currency netoGravadoSeccion[3];
    Currency netoNoGravadoSeccion[3];
    Currency ivaSeccion[3];
    bool tasaDiferencial = false;
};

// Creates the dialog on first use and keeps it for later calls, so field values survive from one
// voucher to the next unless they are set again. TotalsDialog::create throws rather than return
// null, so the reference is valid; callers must be ready for that error.
TotalsDialog& clsTotales::dialog()
{
    if (!FrmMvVTotales) FrmMvVTotales = TotalsDialog::create();
    return *FrmMvVTotales;
}

// A rate of 0 stands for the general rate, so this method cannot be asked for VAT at zero. The
// result is not rounded: 1000 at 10.5 gives 105.
double clsTotales::ImporteIVA(Currency Importe, double TasaIVA)
{
    const double tasa = TasaIVA != 0 ? TasaIVA : gAlicIVA;
    return Importe.toDouble() * tasa / 100;
}

// Gives zero unless the customer's condition carries the surcharge. A positive rate from the
// caller wins over gAlicIvaRec: 1000 at 5 gives 50. Because it asks the dialog for the condition,
// it needs a dialog even when none will be shown.
Currency clsTotales::ImporteIVAREC(Currency Importe, Currency AlicuotaIREC)
{
    if (!carriesSurcharge(dialog())) return Currency();
    if (AlicuotaIREC > Currency()) return Currency::fromDouble((Importe * AlicuotaIREC).toDouble() / 100);
    return Currency::fromDouble(Importe.toDouble() * gAlicIvaRec / 100);
}

// Spreads the perceptions and the income retention evenly over the voucher's lines, whatever the
// size of each: 30 over 4 lines gives 7.50 a line. The amounts are the ones the engine currently
// holds, so the voucher has to be totalled first.
Currency clsTotales::ImporteProporcionalPercep(FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3)
{
    const Currency suma = mPercepcionIVA + mPercepcionIBrutos + mRetencionGanancias;
    if (suma == Currency()) return Currency();
    int lineas = 0;
    const std::pair<FlexGrid*, int> columnas[] = {{MSFlexGrid1, ServiceColumn::Total},
                                                  {MSFlexGrid2, ArticleColumn::Total},
                                                  {MSFlexGrid3, OtherConceptColumn::WithVat}};
    for (const auto& [grid, columna] : columnas) {
        for (int fila = 1; fila <= lastRow(grid); ++fila) {
            // Rows with a blank, zero or negative total take no share, so they are not counted
            // either.
            if (UtilCadenas().TextoACurrency(grid->TextMatrix(fila, columna)) > Currency()) ++lineas;
        }
    }
    // Guards the division below when no line has a positive total.
    if (lineas == 0) return Currency();
    return Currency::fromDouble(suma / double(lineas));
}

// Gathers the lines of the three grids into one list, gives each taxed rate a slot, then sums,
// rounds and stores the results. Most go to the engine's members; the splits the members have no
// room for are returned. The services and articles nets are read as the line methods left them, so
// those cells must be up to date before this runs.
clsTotales::VoucherTotals clsTotales::computeVoucherTotals(FlexGrid* services, FlexGrid* articles, FlexGrid* others,
                                                           const QString& letra, bool exServicios, bool exArticulos,
                                                           bool exOtros, const QString& idPercIB,
                                                           const QString& idPercIVA)
{
    // One common form for the three grids, so the tax split below needs no case for each. taxed
    // starts as "not exempt" and is narrowed once the letter and the rate are considered.
    struct Line {
        Section section;
        Currency net;
        double rate;
        bool taxed;
    };
    QList<Line> lines;
    clsUtilCadenas& u = UtilCadenas();
    const bool letraC = isLetter(letra, "C");
    Currency impuestos, m3, bultos, kilos;

    for (int fila = 1; fila <= lastRow(services); ++fila) {
        // A row counts only when it names a task; any amount in a row without one is ignored.
        if (vb::Trim(services->TextMatrix(fila, ServiceColumn::Task)).isEmpty()) continue;
        // "1" is the mark TotalizaLineaTareas writes for an exempt task.
        const bool exento =
            exServicios || vb::Trim(services->TextMatrix(fila, ServiceColumn::Exempt)) == QLatin1String("1");
        lines.append({Services, u.TextoACurrency(services->TextMatrix(fila, ServiceColumn::Net)), gAlicIVA, !exento});
    }
    for (int fila = 1; fila <= lastRow(articles); ++fila) {
        if (vb::Trim(articles->TextMatrix(fila, ArticleColumn::Article)).isEmpty()) continue;
        const bool exento = exArticulos || truthText(articles->TextMatrix(fila, ArticleColumn::Exempt));
        double tasa = u.TextoADouble(articles->TextMatrix(fila, ArticleColumn::VatRate));
        // Done before the line is stored, so a row without a rate is taxed at the general rate; it
        // is untaxed for its rate only if the general rate is itself 0.
        if (tasa == 0) tasa = gAlicIVA;
        lines.append({Articles, u.TextoACurrency(articles->TextMatrix(fila, ArticleColumn::Net)), tasa, !exento});
        const double cantidad = u.TextoADouble(articles->TextMatrix(fila, ArticleColumn::Quantity));
        // The column holds a value per unit: 2.5 in a row with quantity 4 adds 10 to the running
        // sum. Exempt rows add theirs too.
        auto porCantidad = [&](int columna) {
            return Currency::fromDouble(u.TextoACurrency(articles->TextMatrix(fila, columna)).toDouble() * cantidad);
        };
        impuestos += porCantidad(ArticleColumn::InternalTaxes);
        m3 += porCantidad(ArticleColumn::CubicMetres);
        bultos += porCantidad(ArticleColumn::Packages);
        kilos += porCantidad(ArticleColumn::Kilograms);
    }
    for (int fila = 1; fila <= lastRow(others); ++fila) {
        const Currency importe = u.TextoACurrency(others->TextMatrix(fila, OtherConceptColumn::Amount));
        // This grid is filtered by amount: a zero row is taken as empty, while a negative amount
        // is kept and lowers the totals.
        if (importe == Currency()) continue;
        const bool exento = exOtros || others->TextMatrix(fila, OtherConceptColumn::Exempt) == QLatin1String("-1");
        lines.append({Others, importe, gAlicIVA, !exento});
    }

    VoucherTotals t;
    int usadas = 0;
    // Returns the slot already holding the rate, or takes the next free one. With the rates 21,
    // 10.5, 27 and 5 arriving in that order, the slots are 0, 1, 2 and 2, and the net at 5 is then
    // taxed at 27. Rates are matched by exact equality.
    auto slotOf = [&](double rate) {
        for (int s = 0; s < usadas; ++s) {
            if (t.tasa[s] == rate) return s;
        }
        if (usadas < 3) {
            t.tasa[usadas] = rate;
            return usadas++;
        }
        return 2;
    };
    // The general rate takes the first place when some line carries it.
    for (Line& line : lines) {
        // This pass must finish before any net is added. It settles taxed for each line and can
        // hand out only slot 0, to the general rate; the other rates get their slots in the next
        // loop. Lines at 10.5 and then 21, with 21 as the general rate, therefore end with 21 in
        // slot 0 and 10.5 in slot 1.
        line.taxed = line.taxed && !letraC && line.rate > 0;
        if (line.taxed && line.rate == gAlicIVA && usadas == 0) slotOf(gAlicIVA);
    }
    Currency sinIva[3];
    // Kept by section and rate together, because one section may mix rates and its VAT must be
    // worked out rate by rate.
    Currency netoGravadoSeccionTasa[3][3];
    Currency netoNoGravado;
    for (const Line& line : lines) {
        // Added before the taxed test, so the section sums hold taxed and untaxed lines alike.
        sinIva[line.section] += line.net;
        if (!line.taxed) {
            netoNoGravado += line.net;
            t.netoNoGravadoSeccion[line.section] += line.net;
            continue;
        }
        // Only taxed lines reach this point, so an exempt line with another rate does not raise
        // the flag.
        if (line.rate != gAlicIVA) t.tasaDiferencial = true;
        const int s = slotOf(line.rate);
        t.netoGravado[s] += line.net;
        t.netoGravadoSeccion[line.section] += line.net;
        netoGravadoSeccionTasa[line.section][s] += line.net;
    }
    // With no taxed line there is no net or VAT to show, but the first rate still reads as the
    // general rate instead of 0.
    if (usadas == 0) t.tasa[0] = gAlicIVA;
    for (int s = 0; s < 3; ++s) {
        // The net is rounded before the rate is applied, so the VAT of a slot agrees with the net
        // shown beside it.
        t.netoGravado[s] = rounded(t.netoGravado[s]);
        t.iva[s] = rounded(Currency::fromDouble(t.netoGravado[s].toDouble() * t.tasa[s] / 100));
        // Section VAT is summed from unrounded nets and rounded only after the loop, so the three
        // sections can differ from the slot amounts by a rounding step.
        for (int sec = 0; sec < 3; ++sec)
            t.ivaSeccion[sec] += Currency::fromDouble(netoGravadoSeccionTasa[sec][s].toDouble() * t.tasa[s] / 100);
    }
    for (int sec = 0; sec < 3; ++sec) {
        t.netoGravadoSeccion[sec] = rounded(t.netoGravadoSeccion[sec]);
        t.netoNoGravadoSeccion[sec] = rounded(t.netoNoGravadoSeccion[sec]);
        t.ivaSeccion[sec] = rounded(t.ivaSeccion[sec]);
    }

    mServiciosSinIVA = rounded(sinIva[Services]);
    mRepuestosSinIVA = rounded(sinIva[Articles]);
    mOtrosSinIVA = rounded(sinIva[Others]);
    // Adds the parts after rounding, so the subtotal matches the three section amounts exactly.
    mSubtotal = mServiciosSinIVA + mRepuestosSinIVA + mOtrosSinIVA;
    mNetoGravado = t.netoGravado[0] + t.netoGravado[1] + t.netoGravado[2];
    mNetoNoGravado = rounded(netoNoGravado);
    mAlicIVA = rateText(t.tasa[0]);
    mAlicIVA2 = rateText(t.tasa[1]);
    mAlicIVA3 = rateText(t.tasa[2]);
    mImporteIVA = t.iva[0];
    mImporteIVA2 = t.iva[1];
    mImporteIVA3 = t.iva[2];
    mImporteIVAInsumos = t.ivaSeccion[Articles];
    // Needs mNetoGravado, set just above, and the customer's condition already in the dialog.
    mImporteIVARec = rounded(ImporteIVAREC(mNetoGravado));
    mAlicIVARec = carriesSurcharge(dialog()) ? rateText(gAlicIvaRec) : QStringLiteral("0");
    mImpuestoInterno = rounded(impuestos);
    mTotalM3 = m3;
    mTotalBL = bultos;
    mTotalKG = kilos;

    // Perceptions of the voucher.
    auto percepcion = [&](const QString& id, Currency base) {
        // A voucher without this perception gives zero and runs no query.
        if (vb::Trim(id).isEmpty()) return Currency();
        clsConexionDatos& cn = ConexionDatos();
        Recordset rs;
        cn.AbrirRecordset(QStringLiteral("SELECT * FROM V_Ta_Percepcion  with(nolock)  WHERE IdPercepcion = ") +
                              cn.ValorSQL(id, QStringLiteral("'")),
                          rs, nullptr, 0, 1);
        // An id with no record also gives zero.
        if (rs.EOF()) return Currency();
        const double alicuota = vb::Val(u.ValorCampo(rs.Fields(QStringLiteral("Percepcion"))).toString());
        const Currency minimo = Currency::fromVariant(u.ValorCampo(rs.Fields(QStringLiteral("MinimoNoImponible"))));
        // The base must be strictly above the minimum, and the perception is then taken on the
        // whole base, not on the excess. With a minimum of 1000, a base of 1000 gives nothing and
        // a base of 1200 is charged on all 1200.
        if (!(base > minimo)) return Currency();
        return rounded(ImportePorcentajeDto(base, alicuota));
    };
    mPercepcionIVA = percepcion(idPercIVA, mNetoGravado);
    mPercepcionIBrutos = percepcion(idPercIB, mNetoGravado + mNetoNoGravado);

    // Apart from mImpuestoITC, each term was rounded when it was set above; that one is not
    // computed here and is rounded on the way in. A taxed net of 1000 with 210 of VAT, an untaxed
    // net of 50 and perceptions of 30 make 1290.
    mTotal = mNetoGravado + mNetoNoGravado + mImporteIVA + mImporteIVARec + mImporteIVA2 + mImporteIVA3 +
             mImpuestoInterno + rounded(mImpuestoITC) + mPercepcionIVA + mPercepcionIBrutos;
    return t;
}

// Runs Totalizar in its totals-only form and returns the result. No window is shown, but the
// engine's stored totals are replaced as in any other call, and the amount carries no discounts,
// since those are applied by the dialog.
Currency clsTotales::ObtieneImporte(FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3,
                                    const QString& CondivaCliente, const QString& letra, const QString& IDPercIB,
                                    const QString& IDPercIVA, bool ExIvaServicios, bool ExIvaArticulos, bool ExIvaOtros)
{
    Totalizar(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, CondivaCliente, letra, ExIvaServicios, ExIvaArticulos, ExIvaOtros,
              false, QStringLiteral("NOENVIADO"), QString(), true, IDPercIB, IDPercIVA, false, QString(), QString(),
              false);
    return mTotal;
}

// Computes the totals, hands them to the dialog, lets it calculate and perhaps be shown, then
// reads its results back. The steps depend on their order, and each runs under onError: when one
// is not to be continued, the call ends there and the later steps do not run.
void clsTotales::Totalizar(FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3,
                           const QString& CondivaCliente, const QString& letra, bool ExIvaServicios,
                           bool ExIvaArticulos, bool ExIvaOtros, bool MuestraFormTotales, const QString& Proveedor,
                           const QString& CondicionCpra, bool SoloTotalizar, const QString& IDPercIB,
                           const QString& IDPercIVA, bool Totalmanual, const QString& TcCtrol, const QString& Sucursal,
                           bool TotalizaTarjeta)
{
    Q_UNUSED(Sucursal);
    Q_UNUSED(TotalizaTarjeta);
    // Errors other than 402 are reported, and the answer from InformarError decides how the failed
    // step is handled.
    const OnError onError([](const VbError& e) {
        // A modal window still open (402) is passed over.
        if (e.Number() == 402) return ErrorAnswer::Ignore;
        return UtilCadenas().InformarError(e, QVariant(), QStringLiteral("Totalizar"));
    });

    mTotalM3 = mTotalBL = mTotalKG = Currency();
    mPorcentajeRetGan = mPorcentajeRetIB = mPorcentajeRetIVA = Currency();
    mImprimirRecibo = false;
    // A call that shows no dialog does not clear the flag here, so asking for an amount through
    // ObtieneImporte keeps what is known about payments.
    if (MuestraFormTotales) mTienePagos = false;

    // Must come before the computation, which reads the condition back from the dialog to decide
    // on the surcharge.
    if (!onError([&] { dialog().pCondicionIVA = CondivaCliente; })) return;
    VoucherTotals t;
    if (!onError([&] {
            t = computeVoucherTotals(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, letra, ExIvaServicios, ExIvaArticulos,
                                     ExIvaOtros, IDPercIB, IDPercIVA);
        }))
        return;
    // A totals-only call stops here, with the members holding figures before the dialog's
    // discounts.
    if (SoloTotalizar) return;

    // The voucher's values, in the order the dialog expects them. The results of an earlier call are
    // cleared first, so that nothing of it is read back for this voucher.
    if (!onError([&] {
            // Each assignment is also reported to the dialog through fieldWritten, so reordering
            // these lines changes the sequence the dialog sees.
            TotalsDialog& d = dialog();
            d.pAcepto = false;
            d.pCargoMediosDePago = false;
            d.pImprimirRecibo = false;
            d.ImpMDescuento1 = Currency();
            d.ImpMDescuento2 = Currency();
            d.ImpMDescuento3 = Currency();
            d.ImpMDescuento4 = Currency();
            d.ImpMDescuento5 = Currency();

            d.pTotalManual = Totalmanual;
            d.pParcial = rounded(mSubtotal);
            d.pImpuestoInterno = rounded(mImpuestoInterno);
            d.pimpuestoITC = rounded(mImpuestoITC);
            d.pNetoGravado = rounded(mNetoGravado);
            d.pNetoGravado1 = rounded(t.netoGravado[0]);
            d.pNetoGravado2 = rounded(t.netoGravado[1]);
            d.pNetoGravado3 = rounded(t.netoGravado[2]);
            d.pNetoNoGravado = rounded(mNetoNoGravado);
            d.pCondicionIVA = CondivaCliente;
            d.pAlicIVA = mAlicIVA;
            d.pImporteIVA = rounded(mImporteIVA);
            d.pImporteIVARec = rounded(mImporteIVARec);
            d.pAlicIVA2 = mAlicIVA2;
            d.pImporteIVA2 = rounded(mImporteIVA2);
            d.pAlicIVA3 = mAlicIVA3;
            d.pImporteIVA3 = rounded(mImporteIVA3);
            d.pImporteFCAnticipo = rounded(mImporteFCAnticipo);
            // The discounts make a round trip: an accepted dialog writes them back to these
            // members, and they become the starting values of the next call.
            d.pDescuento = mDescuento;
            d.pDescuento1 = mDescuento1;
            d.pDescuento2 = mDescuento2;
            d.pDescuento3 = mDescuento3;
            d.pServiciosSinIVA = rounded(mServiciosSinIVA);
            d.pRepuestosSinIVA = rounded(mRepuestosSinIVA);
            d.pOtrosSinIVA = rounded(mOtrosSinIVA);
            d.pNoHabilitarMediosDePago = mNoMostrarMediosDePago;
            d.pEsProveedores = mEsProveedores;
            d.pEsFacturaContado = mEsFacturaContado;
            d.pTieneTasaIVADiferencial = t.tasaDiferencial;
            d.pImporteIvaServicios = t.ivaSeccion[Services];
            d.pNetoGravadoServicios = t.netoGravadoSeccion[Services];
            d.pNetoNOGravadoServicios = t.netoNoGravadoSeccion[Services];
            d.pImporteIvaInsumos = t.ivaSeccion[Articles];
            d.pNetoGravadoInsumos = t.netoGravadoSeccion[Articles];
            d.pNetoNOGravadoInsumos = t.netoNoGravadoSeccion[Articles];
            d.pImporteIvaOtrosC = t.ivaSeccion[Others];
            d.pNetoGravadoOtrosC = t.netoGravadoSeccion[Others];
            d.pNetoNOGravadoOtrosC = t.netoNoGravadoSeccion[Others];
            // The amount to collect: the caller's when it gave one. Without one the dialog proposes the total it
            // calculates (discounts included), so nothing is handed in here; after the calculation the amount
            // to collect becomes that total.
            d.pTotalCobrarComanda = mTotalCobrarComanda > Currency() ? rounded(mTotalCobrarComanda) : Currency();
            d.pCotizacion = rounded(mCotizacion);
            d.pPercepcionIVA = rounded(mPercepcionIVA);
            d.pPercepcionIBrutos = rounded(mPercepcionIBrutos);
        }))
        return;

    // The cascaded purchase discounts: the supplier's purchase condition when multiple purchase
    // discounts are in use and a supplier and a condition are given, else the engine's own.
    if (!onError([&] {
            double porc[5] = {MPorcMDescuento1, MPorcMDescuento2, MPorcMDescuento3, MPorcMDescuento4, MPorcMDescuento5};
            // "NOENVIADO" is what ObtieneImporte passes for the supplier when there is none, so it
            // is treated like a blank one.
            if (mUsaMultiplesDescuentosCompras && Proveedor != QLatin1String("NOENVIADO") &&
                !vb::Trim(Proveedor).isEmpty() && !vb::Trim(CondicionCpra).isEmpty()) {
                clsConexionDatos& cn = ConexionDatos();
                Recordset rs;
                cn.AbrirRecordset(
                    QStringLiteral("SELECT * FROM C_PROVEEDORES_CCOMPRA  with(nolock)  WHERE IDPROVEEDOR = ") +
                        cn.ValorSQL(Proveedor, QStringLiteral("'")) + QStringLiteral(" AND IDCOND_CPRA_VTA = ") +
                        cn.ValorSQL(CondicionCpra, QStringLiteral("'")),
                    rs, nullptr, 0, 1);
                // Without a matching condition the engine's own percentages stay. With one, all
                // five are replaced, from PorDto1 for k = 0 to PorDto5 for k = 4.
                if (!rs.EOF()) {
                    for (int k = 0; k < 5; ++k)
                        porc[k] = vb::Val(
                            UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("PorDto%1").arg(k + 1))).toString());
                }
            }
            TotalsDialog& d = dialog();
            d.PorcMDescuento1 = porc[0];
            d.PorcMDescuento2 = porc[1];
            d.PorcMDescuento3 = porc[2];
            d.PorcMDescuento4 = porc[3];
            d.PorcMDescuento5 = porc[4];
        }))
        return;

    // The dialog's set-up, then the logged user's right to change discounts and rates.
    if (!onError([&] { dialog().Load(); })) return;
    // Only a dialog about to be shown needs the user's right. This comes after Load because the
    // controls may not exist earlier.
    if (MuestraFormTotales) {
        if (!onError([&] {
                TotalsDialog& d = dialog();
                const bool puede =
                    ValorLogico(ConexionDatos()
                                    .BuscarValor(QStringLiteral("TA_Usuarios"), runValues().UsuarioLogeado,
                                                 QStringLiteral("V_Descuentos"), QStringLiteral("Nombre"))
                                    .toString()
                                    .trimmed());
                for (const char* campo : {"PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec", "AlicIva2"}) {
                    const int i = UtilControles().IndiceControl(QString::fromLatin1(campo), d.TxtFields);
                    // Set in both directions, because the dialog is kept between calls and a box
                    // disabled earlier would otherwise stay so. A field the dialog lacks has a
                    // negative index and is skipped.
                    if (i >= 0) d.TxtFields[i]->setEnabled(puede);
                }
            }))
            return;
    }
    // The rate goes into both the field and its box before the calculation, so the two agree when
    // CalcularTotales runs.
    if (!onError([&] {
            TotalsDialog& d = dialog();
            d.pAlicIVA = mAlicIVA;
            const int i = UtilControles().IndiceControl(QStringLiteral("AlicIVA"), d.TxtFields);
            if (i >= 0) d.TxtFields[i]->setText(mAlicIVA);
        }))
        return;

    // The order matters: the total must exist and the payment grid must be laid out before
    // MediosPagoDefault can put the outstanding amount on the default means.
    if (!onError([&] { dialog().CalcularTotales(true, true); })) return;
    if (!onError([&] { dialog().InicializaGrids(); })) return;
    if (!onError([&] { dialog().MediosPagoDefault(); })) return;
    if (!onError([&] {
            TotalsDialog& d = dialog();
            const Currency total = rounded(d.pTotal);
            // The caller's amount wins when positive; otherwise the amount to collect is the total
            // just calculated, with its discounts.
            d.pTotalCobrarComanda = mTotalCobrarComanda > Currency() ? rounded(mTotalCobrarComanda) : total;
            d.pTotal = total;
            d.YaPaso = true;
            d.TcCtrol = TcCtrol;
        }))
        return;
    if (MuestraFormTotales) {
        if (!onError([&] { dialog().ShowModal(); })) return;
    }

    if (!onError([&] {
            // A dialog that was not shown counts as accepted. One that was shown is accepted only
            // if it set pAcepto, which was cleared before the values were handed in.
            Aceptar = MuestraFormTotales ? dialog().pAcepto.value() : true;
            // Runs after the window closes, so the payment sums read below reflect what the user
            // last entered.
            dialog().ObtieneTotales();
        }))
        return;
    // On a cancel nothing is read back: the members keep the figures computed from the grids, not
    // those of the call before.
    if (Aceptar) {
        if (!onError([&] {
                TotalsDialog& d = dialog();
                mDescuento = d.pDescuento;
                mDescuento1 = d.pDescuento1;
                mDescuento2 = d.pDescuento2;
                mDescuento3 = d.pDescuento3;
                mImporteFCAnticipo = rounded(d.pImporteFCAnticipo);
                mImporteDescuento = rounded(d.pImporteDescuento);
                mImporteDescuento1 = rounded(d.pImporteDescuento1);
                mImporteDescuento2 = rounded(d.pImporteDescuento2);
                mImporteDescuento3 = rounded(d.pImporteDescuento3);
                // From here on the members hold the dialog's figures, discounts included, in place
                // of those from computeVoucherTotals.
                mSubtotal = rounded(d.pSubtotal);
                mAlicIVA = d.pAlicIVA;
                mAlicIVARec = d.pAlicIVARec;
                mAlicIVA2 = d.pAlicIVA2;
                mAlicIVA3 = d.pAlicIVA3;
                mImporteIVA = rounded(d.pImporteIVA);
                mImporteIVARec = rounded(d.pImporteIVARec);
                mImporteIVA2 = rounded(d.pImporteIVA2);
                mImporteIVA3 = rounded(d.pImporteIVA3);
                mPercepcionIVA = rounded(d.pPercepcionIVA);
                mPercepcionIBrutos = rounded(d.pPercepcionIBrutos);
                mImpuestoInterno = rounded(d.pImpuestoInterno);
                mImpuestoITC = rounded(d.pimpuestoITC);
                mNetoGravado = rounded(d.pNetoGravado);
                mNetoNoGravado = rounded(d.pNetoNoGravado);
                mTotal = rounded(d.pTotal);
                mServiciosSinIVA = rounded(d.pServiciosSinIVA);
                mRepuestosSinIVA = rounded(d.pRepuestosSinIVA);
                mOtrosSinIVA = rounded(d.pOtrosSinIVA);
                // The payment totals exist only as text in the boxes, so they are parsed; the
                // retention totals below come from fields.
                mTotalDebitos = boxAmount(d.TxtTot_Debitos);
                mTotalCobrado = boxAmount(d.TxtTot_Cobrado);
                mTotalCreditos = boxAmount(d.TxtTot_Creditos);
                mTotalDescuentos = boxAmount(d.TxtTot_Descuentos);
                mTotalRetGan = d.mTotalRetGan;
                mTotalRetIB = d.mTotalRetIB;
                mTotalRetIVA = d.mTotalRetIVA;
                mTotalAnticipo = boxAmount(d.TxtAnticipo);
                mTienePagos = d.pCargoMediosDePago;
                mImprimirRecibo = d.pImprimirRecibo;
                // The percentages used are kept as the engine's own, so those taken from a
                // supplier's condition also serve a later call that names none.
                MPorcMDescuento1 = d.PorcMDescuento1;
                MPorcMDescuento2 = d.PorcMDescuento2;
                MPorcMDescuento3 = d.PorcMDescuento3;
                MPorcMDescuento4 = d.PorcMDescuento4;
                MPorcMDescuento5 = d.PorcMDescuento5;
                MImpMDescuento1 = d.ImpMDescuento1;
                MImpMDescuento2 = d.ImpMDescuento2;
                MImpMDescuento3 = d.ImpMDescuento3;
                MImpMDescuento4 = d.ImpMDescuento4;
                MImpMDescuento5 = d.ImpMDescuento5;
                MpNombreEfectivo = d.MpNombreEfectivo;
                MpNombreTarjeta = d.MpNombreTarjeta;
            }))
            return;
    }
    // Reached after both an accept and a cancel. The dialog is only hidden, since the same
    // instance serves the next call.
    onError([&] { dialog().Hide(); });
}

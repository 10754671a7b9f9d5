#include "TotalsCalculation.h"

#include <QLocale>

#include "TotalsDialogSupport.h"
#include "core/Formatting.h"
#include "erplib/SqlLiterals.h"
#include "erplib/UtilCadenas.h"
#include "pricing/EngineText.h"
#include "pricing/clsTotales.h"
#include "platform/Vb.h"

namespace
{

Currency share(Currency amount, double percent)
{
    return clsTotales::ImportePorcentajeDto(amount, percent);
}

// An amount as the fields show it: the configured decimals, no grouping.
QString formatted(Currency amount)
{
    return pricing::money(amount);
}

using totals::plainText;

// The number of decimals the fields show amounts with, read off a formatted amount.
int shownDecimals()
{
    const QString cero = formatted(Currency());
    for (qsizetype i = 0; i < cero.size(); ++i) {
        if (!cero[i].isDigit()) return int(cero.size() - i - 1);
    }
    return 0;
}

// A number in the workstation's own format, without formatting to the decimals.
QString workstationText(double value)
{
    return vb::CStr(QVariant(value));
}

// The general rate as the field shows it: the rate as a plain number literal, formatted. A blank rate (the
// configuration had no row for it) reads 0.
QString rateText(const QString& rate)
{
    if (vb::Trim(rate).isEmpty()) return formatted(Currency());
    return FmtMoneda(sqlNumber(QVariant(rate)), -1, false);
}

class Calculation
{
public:
    Calculation(TotalsFigures& f, TotalsState& s, TotalsDisplay& d) : f(f), s(s), d(d) {}

    void run(bool usaMultiplesDescuentos, bool CalcularIVA, bool ReCalcularNeto);

private:
    void show(const char* dataField, const QString& text) { d.fields.append({QString::fromLatin1(dataField), text}); }
    void purchaseCascade();
    void groupDiscounts();
    // The taxed net and the untaxed net after the discounts and the advance, the nets by rate in `nets`.
    std::pair<Currency, Currency> discountedNets(bool ReCalcularNeto, Currency nets[3]);
    // A discount of `amount` at `percent` taken off nets that together held `base`: each loses its share at the
    // configured decimals, and the largest what those leave of `amount`, so that together they lose the amount shown.
    // Nets that do not add up to `base` (or without one) each lose their own share. What they lost, in all.
    Currency takeOff(std::initializer_list<Currency*> nets, std::optional<Currency> base, Currency amount,
                     double percent) const;
    // What the taxed net `antes` lost, `perdido`, taken off the nets by rate (which make it up) in the shares they
    // hold of it.
    void takeOffRates(Currency nets[3], Currency antes, Currency perdido) const;
    // Recomputes VAT amount `vat` (0 to 3) from its rate on `base` when `recompute` says so, and remembers the net.
    void vatAmount(bool recompute, int vat, const QString& rate, Currency base, Currency& amount, QString& lastText);
    Currency shownAmount(const char* dataField) const;
    // Whether the voucher's taxed nets by rate were handed in (the first rate's own net).
    bool byRate() const { return f.pNetoGravado1 > Currency(); }
    // An amount at the decimals the fields show, as they round it.
    Currency atShownDecimals(Currency amount) const { return amount.round(qMin(m_decimales, 4)); }

    TotalsFigures& f;
    TotalsState& s;
    TotalsDisplay& d;
    Currency m_anticipo; // the advance still to be absorbed by the nets
    Currency m_cascade;  // what the supplier's cascade took off the partial
    int m_decimales = shownDecimals();
};

void Calculation::run(bool usaMultiplesDescuentos, bool CalcularIVA, bool ReCalcularNeto)
{
    m_anticipo = f.pImporteFCAnticipo;
    s.mUsaMultiplesDescuentos = usaMultiplesDescuentos;
    if (f.pEsProveedores && s.mUsaMultiplesDescuentos) {
        purchaseCascade();
        double suma = 0;
        for (double porcentaje : f.PorcMDescuento)
            suma += porcentaje;
        if (suma > 0) s.setAllVatRequests();
    }
    groupDiscounts();
    if (f.pDescuento1 != 0) s.setAllVatRequests();
    if (f.pDescuento2 != 0) s.setAllVatRequests();
    if (f.pDescuento3 != 0) s.setAllVatRequests();
    if (f.pTotalManual) s.setAllVatRequests();

    show("Parcial", formatted(f.pParcial));
    show("PorcentDescuento", percentageText(f.pDescuento));
    // After the supplier's cascade the overall discount is taken on what the cascade left, as the nets take it.
    f.pImporteDescuento = share(f.pParcial - m_cascade, f.pDescuento);
    if (f.pDescuento != 0) s.setAllVatRequests();
    if (f.pImporteFCAnticipo > Currency()) s.setAllVatRequests();
    show("ImpDescuento", formatted(f.pImporteDescuento));
    show("PorcentDescuento1", percentageText(f.pDescuento1));
    show("PorcentDescuento2", percentageText(f.pDescuento2));
    show("PorcentDescuento3", percentageText(f.pDescuento3));
    show("ImpDescuento1", formatted(f.pImporteDescuento1));
    show("ImpDescuento2", formatted(f.pImporteDescuento2));
    show("ImpDescuento3", formatted(f.pImporteDescuento3));
    // The subtotal of the figures as shown: a percentage of four decimals leaves digits beyond the configured ones
    // in the partial and the discount.
    show("SubTOTAL", formatted(atShownDecimals(f.pParcial) - m_cascade - atShownDecimals(f.pImporteDescuento) -
                               atShownDecimals(f.pImporteFCAnticipo)));

    Currency nets[3];
    const auto [neto, noGravado] = discountedNets(ReCalcularNeto, nets);
    show("NetoGravado", formatted(neto));
    show("NetoNoGravado", formatted(noGravado));

    if (!f.pEsProveedores && f.pTieneTasaIVADiferencial && !byRate())
        f.pImporteIVA = f.pImporteIVA - share(f.pImporteIVA, f.pDescuento);
    show("AlicIva", rateText(f.pAlicIVA));
    // A sale recomputes what was requested, with or without a differential rate, and a VAT amount whose net moved
    // since it was worked out; a purchase's VAT follows its net (with a manual total only as asked with CalcularIVA).
    // Never an amount the clerk typed, or that stood when a total was typed.
    const bool follows = f.pEsProveedores && !f.pTotalManual;
    const bool asked = CalcularIVA || !f.pEsProveedores;
    auto recompute = [&](bool request, int vat, Currency base) {
        const bool netMoved = !f.pEsProveedores && s.vatNet[vat] && *s.vatNet[vat] != base;
        return !s.vatTyped[vat] && (follows || (asked && request) || netMoved);
    };
    // With a differential rate the groups built the first VAT amount: one rate on the whole taxed net never
    // replaces it, only the first rate on its own net.
    const bool netoPropio = nets[0] > Currency();
    const Currency bases[4] = {netoPropio ? nets[0] : neto, neto, nets[1] != Currency() ? nets[1] : neto,
                               nets[2] != Currency() ? nets[2] : neto};
    vatAmount(recompute(s.mRecalcularIVA, 0, bases[0]) && (netoPropio || !f.pTieneTasaIVADiferencial), 0, f.pAlicIVA,
              bases[0], f.pImporteIVA, s.mUltimoImporteIVA);
    show("ImporteIVA", formatted(f.pImporteIVA));
    show("AlicIVARec", f.pAlicIVARec);
    vatAmount(recompute(s.mRecalcularIVARec, 1, bases[1]), 1, f.pAlicIVARec, bases[1], f.pImporteIVARec,
              s.mUltimoImpIVARec);
    show("ImpIVARec", formatted(f.pImporteIVARec));
    show("AlicIVA2", f.pAlicIVA2);
    vatAmount(recompute(s.mRecalcularIVA2, 2, bases[2]), 2, f.pAlicIVA2, bases[2], f.pImporteIVA2, s.mUltimoImpIVA2);
    show("ImpIVA2", formatted(f.pImporteIVA2));
    show("AlicIVA3", f.pAlicIVA3);
    vatAmount(recompute(s.mRecalcularIVA3, 3, bases[3]), 3, f.pAlicIVA3, bases[3], f.pImporteIVA3, s.mUltimoImpIVA3);
    show("ImpIVA3", formatted(f.pImporteIVA3));
    show("PercepIVA", formatted(f.pPercepcionIVA));
    show("PercepIb", formatted(f.pPercepcionIBrutos));
    show("ImpuestoInt", formatted(f.pImpuestoInterno));
    show("ITC", formatted(f.pimpuestoITC));
    show("SubServicios", formatted(f.pServiciosSinIVA));
    show("SubArticulos", formatted(f.pRepuestosSinIVA));
    show("SubOtrosConceptos", formatted(f.pOtrosSinIVA));

    // The total is the sum of the amounts as they are shown, each already at the configured decimals.
    f.pTotal = Currency();
    for (const char* campo : {"NetoGravado", "NetoNoGravado", "ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpIVA3",
                              "ImpuestoInt", "ITC", "PercepIVA", "PercepIb"})
        f.pTotal += shownAmount(campo);
    show("TOTAL", formatted(f.pTotal));
    d.debitos = formatted(f.pTotal);

    s.mRecalcularIVA = s.mRecalcularIVARec = s.mRecalcularIVA2 = s.mRecalcularIVA3 = false;
    if (f.pImporteFCAnticipo > Currency())
        d.anticipoCaption =
            QStringLiteral("(Incluye Anticipo: ") + formatted(f.pImporteFCAnticipo) + QStringLiteral(")  SUBTOTAL: ");
}

void Calculation::purchaseCascade()
{
    s.mRecalcularIVA = s.mRecalcularIVARec = s.mRecalcularIVA2 = true;
    static const char* const porcentajes[5] = {"PorcMDescuento1", "PorcMDescuento2", "PorcMDescuento3",
                                               "PorcMDescuento4", "PorcMDescuento5"};
    static const char* const importes[5] = {"ImpMDescuento1", "ImpMDescuento2", "ImpMDescuento3", "ImpMDescuento4",
                                            "ImpMDescuento5"};
    for (int k = 0; k < 5; ++k)
        show(porcentajes[k], workstationText(f.PorcMDescuento[k]));
    f.pParcial = s.mParcialBase;
    // The taxed nets, by rate too so that each VAT amount follows its own net, and the untaxed net start from their
    // bases; a taxed net the clerk typed stays as typed.
    if (!s.taxedNetTyped) {
        f.pNetoGravado = s.mNetoGravadoBase;
        f.pNetoGravado1 = s.mNetoGravado1Base;
        f.pNetoGravado2 = s.mNetoGravado2Base;
        f.pNetoGravado3 = s.mNetoGravado3Base;
    }
    f.pNetoNoGravado = s.mNetoNoGravadoBase;
    Currency descontado;
    for (int k = 0; k < 5; ++k) {
        // Each discount at the configured decimals, taken on what the earlier ones left; the nets lose that amount.
        const double porcentaje = f.PorcMDescuento[k];
        const Currency antes = f.pParcial;
        f.ImpMDescuento[k] = pricing::rounded(share(antes, porcentaje));
        descontado += f.ImpMDescuento[k];
        f.pParcial = s.mParcialBase - descontado;
        show(importes[k], formatted(f.pParcial));
        if (s.taxedNetTyped) {
            takeOff({&f.pNetoNoGravado}, antes, f.ImpMDescuento[k], porcentaje);
            continue;
        }
        const Currency gravado = f.pNetoGravado;
        takeOff({&f.pNetoGravado, &f.pNetoNoGravado}, antes, f.ImpMDescuento[k], porcentaje);
        Currency porTasa[3] = {f.pNetoGravado1, f.pNetoGravado2, f.pNetoGravado3};
        takeOffRates(porTasa, gravado, gravado - f.pNetoGravado);
        f.pNetoGravado1 = porTasa[0];
        f.pNetoGravado2 = porTasa[1];
        f.pNetoGravado3 = porTasa[2];
    }
    m_cascade = descontado;
    d.totalDescontado = formatted(descontado);
}

void Calculation::groupDiscounts()
{
    // The partial loses each group's discount as its field shows it, at the configured decimals, as the nets do.
    f.pParcial = s.mParcialBase;
    f.pImporteDescuento1 = share(s.mSubServiciosBase, f.pDescuento1);
    f.pParcial -= atShownDecimals(f.pImporteDescuento1);
    f.pImporteDescuento2 = share(s.mSubArticulosBase, f.pDescuento2);
    f.pParcial -= atShownDecimals(f.pImporteDescuento2);
    f.pImporteDescuento3 = share(s.mSubOtrosConceptosBase, f.pDescuento3);
    f.pParcial -= atShownDecimals(f.pImporteDescuento3);
    // The groups' VAT holds every rate's: it builds the first VAT amount only when the voucher's nets by rate were not
    // handed in, and so no other rate has a VAT amount of its own.
    if (f.pTieneTasaIVADiferencial && !s.vatTyped[0] && !byRate()) {
        // Each group's VAT less the supplier's cascade (when it ran) and the group's own discount.
        const bool cascada = f.pEsProveedores && s.mUsaMultiplesDescuentos;
        auto grupo = [&](Currency iva, double descuento) {
            if (cascada) {
                for (double porcentaje : f.PorcMDescuento)
                    iva = clsTotales::ImporteMenosPorcDto(iva, porcentaje);
            }
            return iva - share(iva, descuento);
        };
        f.pImporteIVA = grupo(f.pImporteIvaServicios, f.pDescuento1) + grupo(f.pImporteIvaInsumos, f.pDescuento2) +
                        grupo(f.pImporteIvaOtrosC, f.pDescuento3);
    }
}

// The net, after the discounts, absorbs the advance up to its own amount.
void absorbAdvance(Currency& net, Currency& advance)
{
    if (net == Currency() || advance == Currency()) return;
    if (net >= advance) {
        net -= advance;
        advance = Currency();
    } else {
        advance -= net;
        net = Currency();
    }
}

// The nets are shown, counted and taxed at the configured decimals: a percentage of four decimals (a discount typed
// as an amount) or a typed net may leave digits beyond them, which would otherwise tax a net other than the one shown.
// Each discount amount, as shown, is what the nets lose, so that they make up the subtotal.
std::pair<Currency, Currency> Calculation::discountedNets(bool ReCalcularNeto, Currency nets[3])
{
    const Currency porTasa[3] = {f.pNetoGravado1, f.pNetoGravado2, f.pNetoGravado3};
    for (int j = 0; j < 3; ++j)
        nets[j] = porTasa[j];
    // A voucher whose total is typed by hand keeps the taxed net its caller handed in, as does a net the clerk typed;
    // only the untaxed net takes the discounts then, and the advance.
    const bool rebuilt = ReCalcularNeto && !f.pTotalManual && !s.taxedNetTyped;
    Currency gravado = f.pNetoGravado;
    Currency noGravado = f.pNetoNoGravado;
    const double grupos[3] = {f.pDescuento1, f.pDescuento2, f.pDescuento3};
    const Currency importes[3] = {atShownDecimals(f.pImporteDescuento1), atShownDecimals(f.pImporteDescuento2),
                                  atShownDecimals(f.pImporteDescuento3)};
    const Currency bases[3] = {s.mSubServiciosBase, s.mSubArticulosBase, s.mSubOtrosConceptosBase};
    const Currency gravados[3] = {f.pNetoGravadoServicios, f.pNetoGravadoInsumos, f.pNetoGravadoOtrosC};
    const Currency noGravados[3] = {f.pNetoNOGravadoServicios, f.pNetoNOGravadoInsumos, f.pNetoNOGravadoOtrosC};
    for (int g = 0; g < 3; ++g) {
        if (grupos[g] == 0) continue;
        // The group's discount comes off the group's taxed and untaxed nets, which make up its subtotal.
        const Currency deGravado = rebuilt && gravado != Currency() ? gravados[g] : Currency();
        const Currency deNoGravado = noGravado != Currency() ? noGravados[g] : Currency();
        Currency partes[2] = {deGravado, deNoGravado};
        takeOff({&partes[0], &partes[1]}, bases[g], importes[g], grupos[g]);
        const Currency antes = gravado;
        gravado -= deGravado - partes[0];
        noGravado -= deNoGravado - partes[1];
        takeOffRates(nets, antes, antes - gravado);
    }
    if (rebuilt) {
        const Currency antes = gravado;
        takeOff({&gravado, &noGravado}, f.pParcial - m_cascade, atShownDecimals(f.pImporteDescuento), f.pDescuento);
        takeOffRates(nets, antes, antes - gravado);
        const Currency sinAnticipo = gravado;
        absorbAdvance(gravado, m_anticipo);
        takeOffRates(nets, sinAnticipo, sinAnticipo - gravado);
    } else {
        takeOff({&noGravado}, std::nullopt, Currency(), f.pDescuento);
    }
    // An advance still left after the untaxed net is dropped.
    absorbAdvance(noGravado, m_anticipo);
    for (int j = 0; j < 3; ++j)
        nets[j] = atShownDecimals(nets[j]);
    return {atShownDecimals(gravado), atShownDecimals(noGravado)};
}

Currency Calculation::takeOff(std::initializer_list<Currency*> nets, std::optional<Currency> base, Currency amount,
                              double percent) const
{
    Currency suma, perdido;
    Currency* mayor = nullptr;
    for (Currency* neto : nets) {
        suma += *neto;
        if (*neto == Currency()) continue;
        const Currency parte = atShownDecimals(share(*neto, percent));
        *neto -= parte;
        perdido += parte;
        if (!mayor || qAbs(neto->raw()) > qAbs(mayor->raw())) mayor = neto;
    }
    if (mayor && base && suma == *base && perdido != amount) {
        *mayor -= amount - perdido;
        perdido = amount;
    }
    return perdido;
}

void Calculation::takeOffRates(Currency nets[3], Currency antes, Currency perdido) const
{
    if (perdido == Currency() || antes == Currency()) return;
    takeOff({&nets[0], &nets[1], &nets[2]}, antes, perdido, perdido.toDouble() * 100 / antes.toDouble());
}

void Calculation::vatAmount(bool recompute, int vat, const QString& rate, Currency base, Currency& amount,
                            QString& lastText)
{
    if (!recompute) return;
    amount = Currency::fromDouble((base * UtilCadenas().TextoACurrency(rate)).toDouble() / 100);
    lastText = plainText(amount);
    s.vatNet[vat] = base;
}

Currency Calculation::shownAmount(const char* dataField) const
{
    return UtilCadenas().TextoACurrency(d.field(QString::fromLatin1(dataField)).value_or(QString()));
}

} // namespace

QString percentageText(double percent)
{
    // The percentage's locale-independent text read as an amount, then formatted; one with decimals beyond those
    // (up to ten) in full, with the workstation's decimal point.
    const int decimales = shownDecimals();
    for (int k = decimales; k <= kPercentageDecimals; ++k) {
        const QString texto = QString::number(percent, 'f', k);
        if (texto.toDouble() != percent && k < kPercentageDecimals) continue;
        if (k <= qMin(decimales, 4)) break;
        return QString(texto).replace(QLatin1Char('.'), QLocale().decimalPoint());
    }
    return formatted(UtilCadenas().TextoACurrency(vb::Str(percent)));
}

double shortestPercentage(double percent, Currency base)
{
    const Currency descuento = pricing::rounded(share(base, percent));
    for (int k = shownDecimals(); k < kPercentageDecimals; ++k) {
        const double corto = QString::number(percent, 'f', k).toDouble();
        if (pricing::rounded(share(base, corto)) == descuento) return corto;
    }
    return QString::number(percent, 'f', kPercentageDecimals).toDouble();
}

void TotalsState::setAllVatRequests()
{
    mRecalcularIVA = mRecalcularIVARec = mRecalcularIVA2 = mRecalcularIVA3 = true;
}

void TotalsState::setThreeVatRequests()
{
    mRecalcularIVA = mRecalcularIVARec = mRecalcularIVA2 = true;
}

std::optional<QString> TotalsDisplay::field(const QString& dataField) const
{
    for (auto it = fields.crbegin(); it != fields.crend(); ++it) {
        if (it->first.compare(dataField, Qt::CaseInsensitive) == 0) return it->second;
    }
    return std::nullopt;
}

void computeTotals(TotalsFigures& figures, TotalsState& state, bool usaMultiplesDescuentos, bool CalcularIVA,
                   bool ReCalcularNeto, TotalsDisplay& display)
{
    Calculation(figures, state, display).run(usaMultiplesDescuentos, CalcularIVA, ReCalcularNeto);
}

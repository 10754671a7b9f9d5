#include "ScreenSums.h"

#include <cmath>
#include <cstdlib>

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "core/RunValues.h"
#include "erplib/UtilCadenas.h"
#include "payments/ModMediosDePago.h"
#include "totals/FrmMvVentasTotales.h"

namespace
{

// An amount as a field shows it; nothing for a text that is no amount (a refused value left to be corrected).
std::optional<Currency> amount(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    const QString t = text.trimmed();
    if (t.isEmpty()) return Currency();
    if (!number.match(t).hasMatch() || !amountFits(t)) return std::nullopt;
    return Currency::fromString(t);
}

// One unit of the configured decimals, in ten-thousandths.
std::int64_t unit()
{
    std::int64_t u = 1;
    for (int k = configuredDecimals(); k < 4; ++k)
        u *= 10;
    return u;
}

// The card surcharge a payment row carries.
Currency surcharge(const FlexGrid& grid, int fila)
{
    return amount(readCardNote(grid.TextMatrix(fila, PaymentColumn::Observaciones)).surcharge).value_or(Currency());
}

QString text(Currency c)
{
    return c.toString();
}

class Sums
{
public:
    Sums(const FrmMvVentasTotales& d, Currency rate, const TypedFigures& typed, const VoucherMake* make)
        : d(d), rate(rate), typed(typed), make(make)
    {
    }

    QList<SumFault> faults()
    {
        totalsTab();
        paymentBoxes();
        if (make) cardSurcharges();
        return out;
    }

private:
    std::optional<Currency> field(const char* dataField) const
    {
        return amount(d.campo(QString::fromLatin1(dataField))->text());
    }
    void fault(const char* kind, const QString& message) { out.append({QString::fromLatin1(kind), message}); }

    // The advance the subtotal leaves out, as its caption says.
    Currency advance() const
    {
        static const QRegularExpression caption(QStringLiteral("^\\(Incluye Anticipo: (-?[0-9.]+)\\)"));
        const auto m = caption.match(d.lblTotales[2]->text());
        return m.hasMatch() ? amount(m.captured(1)).value_or(Currency()) : Currency();
    }

    // What the supplier's cascade took off the partial, as its frame shows it (nothing when it did not run).
    Currency cascade() const { return amount(d.lblTotalDescontado->text()).value_or(Currency()); }

    void totalsTab()
    {
        const auto parcial = field("Parcial"), descuento = field("ImpDescuento"), subtotal = field("SubTOTAL");
        const auto neto = field("NetoGravado"), noGravado = field("NetoNoGravado");
        if (parcial && descuento && subtotal) {
            const Currency esperado = *parcial - cascade() - *descuento - advance();
            if (*subtotal != esperado)
                fault("sum subtotal",
                      QStringLiteral("the partial %1 less the cascade %2, the discount %3 and the advance %4 is %5, "
                                     "and the subtotal shows %6")
                          .arg(text(*parcial), text(cascade()), text(*descuento), text(advance()), text(esperado),
                               text(*subtotal)));
            // The nets lose each discount as shown, to the last digit: they make up the subtotal. An advance beyond
            // both nets leaves them at zero, and the rest of it is dropped. A voucher whose total is typed by hand
            // keeps the taxed net its caller handed in.
            const Currency hechos = esperado < Currency() ? Currency() : *subtotal;
            if (neto && noGravado && !typed.nets && !d.pTotalManual && *neto + *noGravado != hechos)
                fault("sum nets",
                      QStringLiteral("the taxed net %1 and the untaxed net %2 do not make up the subtotal %3")
                          .arg(text(*neto), text(*noGravado), text(*subtotal)));
        }
        vatAmounts(neto);
        if (make && parcial && subtotal) vatByRate(*parcial, *subtotal);
        total();
    }

    // Each rate's VAT on its own net: the lines' net of the rate, taken down by the discounts shown as the subtotal is
    // (every line takes them alike), at the rate shown, to a unit of the last decimal; a voucher whose total is typed
    // by hand keeps its taxed nets whole. Not where a net, the partial or the total was typed, nor with an advance.
    void vatByRate(Currency parcial, Currency subtotal)
    {
        if (typed.nets || advance() != Currency() || parcial == Currency()) return;
        const char* tasas[3] = {"AlicIva", "AlicIVA2", "AlicIVA3"};
        const char* importes[3] = {"ImporteIVA", "ImpIVA2", "ImpIVA3"};
        const int vats[3] = {0, 2, 3};
        for (int k = 0; k < 3; ++k) {
            if (!make->rateNet[k] || typed.vat[vats[k]]) continue;
            const auto tasa = field(tasas[k]), iva = field(importes[k]);
            if (!tasa || !iva) continue;
            const long double parte = d.pTotalManual ? 1.0L : (long double)subtotal.raw() / (long double)parcial.raw();
            const long double esperado = (long double)make->rateNet[k]->raw() * parte * tasa->raw() / 1e6L;
            if (std::abs((long double)iva->raw() - esperado) > unit())
                fault("sum vat by rate",
                      QStringLiteral("%1 shows %2, and the net of its rate, %3, taken down as the subtotal %4 is from "
                                     "the partial %5, at %6 % is %7")
                          .arg(QString::fromLatin1(importes[k]), text(*iva), text(*make->rateNet[k]), text(subtotal),
                               text(parcial), text(*tasa), QString::number(double(esperado / 1e4L), 'f', 6)));
        }
    }

    // A card row's surcharge is the part of the amount it charges at its plan's rate: amount x r / (100 + r), at the
    // configured decimals. A row with no plan for its instalments carries none.
    void cardSurcharges()
    {
        const FlexGridWidget* grid = d.MSFlexGrid2;
        for (int fila = 1; fila < grid->Rows(); ++fila) {
            const CardNote nota = readCardNote(grid->TextMatrix(fila, PaymentColumn::Observaciones));
            const auto recargo = amount(nota.surcharge);
            const auto importe = amount(grid->TextMatrix(fila, PaymentColumn::Importe));
            if (nota.surcharge.isEmpty() || !recargo || !importe) continue;
            const QString cuenta = grid->TextMatrix(fila, PaymentColumn::Cpte).trimmed();
            const int cuotas = grid->TextMatrix(fila, PaymentColumn::Cuotas).trimmed().toInt();
            const std::optional<Currency> tasa = make->planRate(cuenta, cuotas);
            const Currency cobrado = *importe > Currency() ? *importe : Currency();
            const long double esperado =
                tasa ? (long double)cobrado.raw() * tasa->raw() / (1000000.0L + tasa->raw()) : 0.0L;
            if (std::abs((long double)recargo->raw() - esperado) > unit() / 2.0L + 0.5L)
                fault("card surcharge",
                      QStringLiteral("payment row %1 (%2, %3 instalments) charges %4 with a surcharge of %5, and its "
                                     "plan's %6 % of it is %7")
                          .arg(fila)
                          .arg(cuenta)
                          .arg(cuotas)
                          .arg(text(*importe), text(*recargo), tasa ? text(*tasa) : QStringLiteral("(no plan) 0"),
                               QString::number(double(esperado / 1e4L), 'f', 4)));
        }
    }

    // Each VAT amount not typed is the taxed net as shown at its rate. A voucher with nets of several rates has a VAT
    // amount per net, which the screen does not show, and one of a rate other than the general one whose first rate
    // has no net of its own builds its VAT from its item groups: only the surcharge VAT is checked then.
    void vatAmounts(const std::optional<Currency>& neto)
    {
        if (!neto) return;
        const char* tasas[4] = {"AlicIva", "AlicIVARec", "AlicIVA2", "AlicIVA3"};
        const char* importes[4] = {"ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpIVA3"};
        const bool variasTasas = d.pNetoGravado2.value() != Currency() || d.pNetoGravado3.value() != Currency() ||
                                 (d.pTieneTasaIVADiferencial && d.pNetoGravado1.value() == Currency());
        for (int k = 0; k < 4; ++k) {
            if (variasTasas && k != 1) continue;
            const auto tasa = field(tasas[k]), iva = field(importes[k]);
            if (!tasa || !iva) continue;
            if (typed.vat[k] && *iva == toDecimals(*typed.vat[k], configuredDecimals())) continue;
            if (!isNetAtRate(*iva, *neto, *tasa))
                fault("sum vat",
                      QStringLiteral("%1 shows %2, and the taxed net %3 at %4 % is %5%6")
                          .arg(QString::fromLatin1(importes[k]), text(*iva), text(*neto), text(*tasa),
                               QString::number(double((long double)neto->raw() * tasa->raw() / 1e10L), 'f', 6),
                               typed.vat[k] ? QStringLiteral(" (typed %1)").arg(text(*typed.vat[k])) : QString()));
        }
    }

    // The total is the sum of the amounts as shown, to the last digit.
    void total()
    {
        Currency suma;
        QStringList partes;
        for (const char* f : {"NetoGravado", "NetoNoGravado", "ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpIVA3",
                              "ImpuestoInt", "ITC", "PercepIVA", "PercepIb"}) {
            const auto a = field(f);
            if (!a) return;
            suma += *a;
            if (*a != Currency()) partes << QString::fromLatin1(f) + QLatin1Char(' ') + text(*a);
        }
        const auto totalShown = field("TOTAL");
        if (totalShown && *totalShown != suma)
            fault("sum total", QStringLiteral("TOTAL shows %1, and %2 make %3")
                                   .arg(text(*totalShown), partes.join(QStringLiteral(" + ")), text(suma)));
    }

    void paymentBoxes()
    {
        const auto total = field("TOTAL");
        const auto debitos = amount(d.TxtTot_Debitos->text()), cobrado = amount(d.TxtTot_Cobrado->text()),
                   creditos = amount(d.TxtTot_Creditos->text()), descuentos = amount(d.TxtTot_Descuentos->text()),
                   anticipo = amount(d.TxtAnticipo->text());
        if (!total || !debitos || !cobrado || !creditos || !descuentos || !anticipo) return;
        Currency filas, recargos;
        const FlexGridWidget* grid = d.MSFlexGrid2;
        for (int fila = 1; fila < grid->Rows(); ++fila) {
            filas += amount(grid->TextMatrix(fila, PaymentColumn::Importe)).value_or(Currency());
            recargos += surcharge(*grid, fila);
        }
        if (*cobrado != filas + *descuentos)
            fault("box collected", QStringLiteral("Total Medios de Pago shows %1, and the rows pay %2")
                                       .arg(text(*cobrado), text(filas + *descuentos)));
        // The voucher total in the currency it is paid in; an acceptance that stayed open adds the surcharges once.
        const Currency base = toDecimals(*total * rate, configuredDecimals());
        const bool sumado = recargos > Currency() && *debitos == base + recargos;
        if (*debitos != base && !sumado)
            fault("box debits",
                  QStringLiteral("Comprobantes shows %1: the total %2 at the rate %3 is %4, the surcharges %5")
                      .arg(text(*debitos), text(*total), text(rate), text(base), text(recargos)));
        const QString recargoBox = d.TxtImporteRecargo->text().trimmed();
        const auto recargo = amount(recargoBox);
        if (!recargo || (recargoBox.isEmpty() ? recargos != Currency() && !sumado : *recargo != recargos))
            fault("box surcharge", QStringLiteral("the surcharge box shows \"%1\", and the card rows carry %2")
                                       .arg(recargoBox, text(recargos)));
        Currency exceso = *cobrado + *creditos - (base + recargos);
        if (exceso < Currency()) exceso = Currency();
        if (*anticipo != exceso)
            fault("box advance",
                  QStringLiteral("Anticipo a Generar shows %1, and the payments %2 exceed the total %3 and "
                                 "the surcharges %4 by %5")
                      .arg(text(*anticipo), text(*cobrado + *creditos), text(base), text(recargos), text(exceso)));
    }

    const FrmMvVentasTotales& d;
    Currency rate;
    const TypedFigures& typed;
    const VoucherMake* make;
    QList<SumFault> out;
};

} // namespace

Currency toDecimals(Currency amount, int decimals)
{
    std::int64_t paso = 1;
    for (int k = decimals; k < 4; ++k)
        paso *= 10;
    const std::int64_t raw = amount.raw();
    const std::int64_t magnitud = raw < 0 ? -raw : raw;
    std::int64_t cociente = magnitud / paso;
    const std::int64_t resto = magnitud % paso;
    if (2 * resto > paso || (2 * resto == paso && cociente % 2 == 1)) ++cociente;
    return Currency::fromRaw((raw < 0 ? -cociente : cociente) * paso);
}

bool isNetAtRate(Currency vat, Currency net, Currency rate)
{
    // The exact amount in ten-thousandths; the amounts are worked to the ten-thousandth before they are rounded to
    // the configured decimals, so an exact half may come out either way by that ten-thousandth.
    const long double exacto = (long double)net.raw() * (long double)rate.raw() / 1e6L;
    return std::abs((long double)vat.raw() - exacto) <= unit() / 2.0L + 0.5L;
}

int configuredDecimals()
{
    return runValues().CantidadDecimales.trimmed().toInt();
}

QList<SumFault> screenSumFaults(const FrmMvVentasTotales& d, Currency rate, const TypedFigures& typed,
                                const VoucherMake* make)
{
    return Sums(d, rate, typed, make).faults();
}

std::optional<Currency> leftToCollect(const FrmMvVentasTotales& d, Currency rate)
{
    const auto total = amount(d.campo(QStringLiteral("TOTAL"))->text());
    const auto descuentos = amount(d.TxtTot_Descuentos->text());
    if (!total || !descuentos) return std::nullopt;
    Currency queda = toDecimals(*total * rate, configuredDecimals()) - *descuentos;
    const FlexGridWidget* grid = d.MSFlexGrid2;
    for (int fila = 1; fila < grid->Rows(); ++fila) {
        const auto importe = amount(grid->TextMatrix(fila, PaymentColumn::Importe));
        if (!importe) return std::nullopt;
        queda += surcharge(*grid, fila) - *importe;
    }
    return queda;
}

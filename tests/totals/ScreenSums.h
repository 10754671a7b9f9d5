#pragma once

// The sums a cashier can do on the totals dialog's screen, worked out here from the figures it shows and nothing
// else: the partial less the discount is the subtotal, the nets make it up, each VAT amount is its net at its rate,
// the total adds the nets, VAT, perceptions and taxes, and each payment box is the sum of its rows; every figure at
// the configured decimals, an exact half to the even digit. None of the dialog's or the engine's arithmetic is
// called to check its own results.

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include "platform/Currency.h"

class FrmMvVentasTotales;

// What the voucher is made of, from its lines, as the dialog never sees it: the taxed net of each VAT rate before any
// discount (by the VAT field that shows its amount: ImporteIVA, ImpIVA2, ImpIVA3), and the surcharge percentage of the
// plan of a card account (its code in the grid) for a number of instalments, none when no plan covers them.
struct VoucherMake {
    std::optional<Currency> rateNet[3];
    std::function<std::optional<Currency>(const QString& account, int instalments)> planRate;
};

// What the cashier typed that stands as typed, and so need not follow the sums.
struct TypedFigures {
    // The four VAT amounts (ImporteIVA, ImpIVARec, ImpIVA2, ImpIVA3) as typed, or as they stood when a total was
    // typed: kept until their rate changes.
    std::optional<Currency> vat[4];
    // A net, the partial or the total typed: the nets need not make up the subtotal.
    bool nets = false;
};

// A sum that does not hold: its kind ("sum nets", "box advance", ...) and what the screen shows.
struct SumFault {
    QString kind;
    QString text;
};

// `amount` to `decimals` (0 to 4), an exact half to the even digit.
Currency toDecimals(Currency amount, int decimals);

// Whether `vat` is `net` at `rate` % to the configured decimals.
bool isNetAtRate(Currency vat, Currency net, Currency rate);

// The configured decimals.
int configuredDecimals();

// The sums of the totals tab and of the payment boxes that do not hold on `d`; `rate` is the voucher's exchange
// rate (1 in the local currency). With `make`, each rate's VAT is checked on its own net as the discounts shown leave
// it, and each card row's surcharge against its plan and the amount the row charges.
QList<SumFault> screenSumFaults(const FrmMvVentasTotales& d, Currency rate, const TypedFigures& typed,
                                const VoucherMake* make = nullptr);

// What the payment rows leave of the voucher total and the card surcharges (the voucher total at the rate, as the
// payment tab counts it): zero when the payments make it up exactly. Nothing when a figure is no amount.
std::optional<Currency> leftToCollect(const FrmMvVentasTotales& d, Currency rate);

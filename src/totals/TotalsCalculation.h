#pragma once

#include <optional>
#include <utility>

#include <QList>
#include <QString>

#include "platform/Currency.h"

// The calculation behind the totals tab of the sales totals dialog (CalcularTotales), without widgets: the
// dialog hands in its public figures, its base copies and its recalculation requests, and writes what comes
// out into its fields and labels.

// The dialog's public fields that the calculation reads and writes.
struct TotalsFigures {
    bool pEsProveedores = false;
    bool pTotalManual = false;
    bool pTieneTasaIVADiferencial = false;
    Currency pParcial;
    double pDescuento = 0;
    double pDescuento1 = 0;
    double pDescuento2 = 0;
    double pDescuento3 = 0;
    Currency pImporteFCAnticipo;
    Currency pImporteDescuento;
    Currency pImporteDescuento1;
    Currency pImporteDescuento2;
    Currency pImporteDescuento3;
    QString pAlicIVA;
    QString pAlicIVARec;
    QString pAlicIVA2;
    QString pAlicIVA3;
    Currency pImporteIVA;
    Currency pImporteIVARec;
    Currency pImporteIVA2;
    Currency pImporteIVA3;
    Currency pPercepcionIVA;
    Currency pPercepcionIBrutos;
    Currency pImpuestoInterno;
    Currency pimpuestoITC;
    Currency pNetoGravado;
    Currency pNetoGravado1;
    Currency pNetoGravado2;
    Currency pNetoGravado3;
    Currency pNetoNoGravado;
    Currency pNetoGravadoServicios;
    Currency pNetoGravadoInsumos;
    Currency pNetoGravadoOtrosC;
    Currency pNetoNOGravadoServicios;
    Currency pNetoNOGravadoInsumos;
    Currency pNetoNOGravadoOtrosC;
    Currency pImporteIvaServicios;
    Currency pImporteIvaInsumos;
    Currency pImporteIvaOtrosC;
    Currency pServiciosSinIVA;
    Currency pRepuestosSinIVA;
    Currency pOtrosSinIVA;
    double PorcMDescuento[5] = {0, 0, 0, 0, 0}; // PorcMDescuento1 .. PorcMDescuento5
    Currency ImpMDescuento[5];                  // ImpMDescuento1 .. ImpMDescuento5
    Currency pTotal;
};

// The dialog's private state that the calculation shares with the field checks: the base copies every
// calculation starts from, the requests to recompute the four VAT amounts (each calculation that runs to its
// end clears them), and the reference texts of the VAT amounts it recomputes.
struct TotalsState {
    Currency mParcialBase;
    Currency mNetoGravadoBase;
    Currency mNetoGravado1Base; // the first rate's net before the purchase cascade
    Currency mNetoGravado2Base;
    Currency mNetoGravado3Base;
    Currency mNetoNoGravadoBase;
    Currency mSubServiciosBase;
    Currency mSubArticulosBase;
    Currency mSubOtrosConceptosBase;
    bool mRecalcularIVA = false;
    bool mRecalcularIVARec = false;
    bool mRecalcularIVA2 = false;
    bool mRecalcularIVA3 = false;
    bool mUsaMultiplesDescuentos = false;
    QString mUltimoImporteIVA;
    QString mUltimoImpIVARec;
    QString mUltimoImpIVA2;
    QString mUltimoImpIVA3;
    // VAT amount 1, the surcharge VAT, VAT amounts 2 and 3 as the clerk typed them on a purchase, or as they stood
    // when a total was typed by hand: kept and counted as they are, never recomputed.
    bool vatTyped[4] = {false, false, false, false};
    // The net each of the four VAT amounts was last worked out on: on a sale, an amount whose net moved since follows
    // it, requested or not.
    std::optional<Currency> vatNet[4];
    // A taxed net the clerk typed (or that a typed total left): shown and counted as typed, with no discount,
    // cascade or advance taken off it again. (An untaxed net typed is the base its discounts are taken from.)
    bool taxedNetTyped = false;

    void setAllVatRequests();
    // The three requests a changed discount, net or partial raises (not the third additional rate's).
    void setThreeVatRequests();
};

// What a calculation shows, in the order it was written: field texts by DataField, the payment tab's voucher
// total, and the captions of the cascade's total discount and of the advance label (when written).
struct TotalsDisplay {
    QList<std::pair<QString, QString>> fields;
    std::optional<QString> debitos;         // TxtTot_Debitos
    std::optional<QString> totalDescontado; // lblTotalDescontado
    std::optional<QString> anticipoCaption; // lblTotales(2)

    // The text last written into a field, or nothing.
    std::optional<QString> field(const QString& dataField) const;
};

// The most decimals a discount percentage is shown and handed back with.
constexpr int kPercentageDecimals = 10;

// A discount percentage as the fields show it: with the configured decimals, or with the further decimals it carries
// (that of a discount typed as an amount), so that the percentage shown is the one the discount is worked out with.
QString percentageText(double percent);

// The percentage of fewest decimals (the configured ones at least) that takes the same discount off `base`, at the
// configured decimals, as `percent` does: what a discount typed as an amount is shown and handed back as.
double shortestPercentage(double percent, Currency base);

// Recomputes discounts, subtotal, nets, VAT amounts, perceptions and the total. `usaMultiplesDescuentos` is
// the configuration's "UsaMultiplesDescuentosCompras" as read for this call. On a sale the requested VAT amounts are
// recomputed, with or without a differential rate, and so is one whose net moved since it was worked out; on a
// purchase every VAT amount the clerk did not type follows its net after every discount (with a manual total, only as
// asked with `CalcularIVA`). With a differential rate and no nets by rate handed in, the first VAT amount is the item
// groups' VAT less their discounts (and the supplier's cascade); with them, each rate's VAT is its own net at its rate.
// After the supplier's cascade the overall discount is taken on the partial the cascade left, and the subtotal is
// the partial less both. `ReCalcularNeto` rebuilds the taxed net from its discounts and the advance, unless the
// total is typed by hand. A failure ends the calculation where it happened and goes to the caller: the figures and
// texts produced so far stay in `figures` and `display`, and the requests stay set.
void computeTotals(TotalsFigures& figures, TotalsState& state, bool usaMultiplesDescuentos, bool CalcularIVA,
                   bool ReCalcularNeto, TotalsDisplay& display);

// What the clerk types on the totals tab, played by keys on the shown dialog: it is what the totals count, and F2
// hands back every figure as the screen showed it.

#include <QMap>

#include "TotalsDialogFixture.h"
#include "erplib/UtilCadenas.h"
#include "pricing/EngineText.h"

namespace
{

// The amounts of the totals tab with the figure the dialog hands back for each; a percentage handed back is a number.
struct Figure {
    const char* field;
    std::function<Currency(const Totales&)> handedBack;
    std::function<double(const Totales&)> percentage = {};
};

// A percentage as a number, every decimal the field shows it with.
QString percentText(double value)
{
    return QString::number(value, 'g', 12);
}

const Figure kFigures[] = {
    {"Parcial", [](const Totales& d) { return d.pParcial.value(); }},
    {"PorcentDescuento", {}, [](const Totales& d) { return d.pDescuento.value(); }},
    {"ImpDescuento", [](const Totales& d) { return d.pImporteDescuento.value(); }},
    {"PorcentDescuento1", {}, [](const Totales& d) { return d.pDescuento1.value(); }},
    {"PorcentDescuento2", {}, [](const Totales& d) { return d.pDescuento2.value(); }},
    {"PorcentDescuento3", {}, [](const Totales& d) { return d.pDescuento3.value(); }},
    {"ImpDescuento1", [](const Totales& d) { return d.pImporteDescuento1.value(); }},
    {"ImpDescuento2", [](const Totales& d) { return d.pImporteDescuento2.value(); }},
    {"ImpDescuento3", [](const Totales& d) { return d.pImporteDescuento3.value(); }},
    {"SubTOTAL", [](const Totales& d) { return d.pSubtotal.value(); }},
    {"NetoGravado", [](const Totales& d) { return d.pNetoGravado.value(); }},
    {"NetoNoGravado", [](const Totales& d) { return d.pNetoNoGravado.value(); }},
    {"ImporteIVA", [](const Totales& d) { return d.pImporteIVA.value(); }},
    {"ImpIVARec", [](const Totales& d) { return d.pImporteIVARec.value(); }},
    {"ImpIVA2", [](const Totales& d) { return d.pImporteIVA2.value(); }},
    {"ImpIVA3", [](const Totales& d) { return d.pImporteIVA3.value(); }},
    {"PercepIVA", [](const Totales& d) { return d.pPercepcionIVA.value(); }},
    {"PercepIb", [](const Totales& d) { return d.pPercepcionIBrutos.value(); }},
    {"ImpuestoInt", [](const Totales& d) { return d.pImpuestoInterno.value(); }},
    {"TOTAL", [](const Totales& d) { return d.pTotal.value(); }},
};

// Every amount of the totals tab and every payment total box, as text.
QMap<QString, QString> screen(const Totales& d)
{
    QMap<QString, QString> shown;
    for (const Figure& f : kFigures)
        shown.insert(QLatin1String(f.field), f.percentage ? percentText(d.text(f.field).toDouble()) : d.text(f.field));
    shown.insert(QStringLiteral("TxtTot_Debitos"), d.TxtTot_Debitos->text());
    shown.insert(QStringLiteral("TxtTot_Cobrado"), d.TxtTot_Cobrado->text());
    shown.insert(QStringLiteral("TxtAnticipo"), d.TxtAnticipo->text());
    return shown;
}

// The same, as the caller reads it back after the dialog was accepted.
QMap<QString, QString> handedBack(const Totales& d)
{
    QMap<QString, QString> read;
    for (const Figure& f : kFigures)
        read.insert(QLatin1String(f.field),
                    f.percentage ? percentText(f.percentage(d)) : pricing::money(f.handedBack(d)));
    read.insert(QStringLiteral("TxtTot_Debitos"), d.TxtTot_Debitos->text());
    read.insert(QStringLiteral("TxtTot_Cobrado"), d.TxtTot_Cobrado->text());
    read.insert(QStringLiteral("TxtAnticipo"), d.TxtAnticipo->text());
    return read;
}

// A voucher, what the clerk does on it, and what the screen then shows.
struct Scenario {
    const char* what;
    std::function<void(Totales&)> voucher;
    std::function<void(Totales&)> keys;
    QList<std::pair<const char*, const char*>> shown; // field (or payment box), text
};

} // namespace

TEST_F(TotalsDialogTest, WhatTheClerkTypesIsCountedShownAndHandedBackByF2)
{
    setConfig(QStringLiteral("UsaDescuentoDiferencialPorSolapa"), QStringLiteral("SI"));
    // To the totals tab, an overall discount of 5 %, then a field typed over.
    auto typeOver = [](const char* field, const char* text) {
        return [field, text](Totales& d) {
            press(Qt::Key_Return, Qt::ShiftModifier);
            type(QStringLiteral("5"));
            press(Qt::Key_Return);
            d.field(field)->setFocus();
            retype(QLatin1String(text));
            press(Qt::Key_Return);
        };
    };
    // To the totals tab, a field typed over, then typed over again with its first amount.
    auto typeAndBack = [](const char* field, const char* text, const char* back) {
        return [field, text, back](Totales& d) {
            press(Qt::Key_Return, Qt::ShiftModifier);
            for (const char* typed : {text, back}) {
                d.field(field)->setFocus();
                retype(QLatin1String(typed));
                press(Qt::Key_Return);
            }
        };
    };
    const Scenario scenarios[] = {
        {"a purchase at two rates whose VAT comes by item group",
         [](Totales& d) {
             purchase(d);
             d.pNetoGravado1 = Currency();
             d.pTieneTasaIVADiferencial = true;
             d.pServiciosSinIVA = money("400");
             d.pRepuestosSinIVA = money("600");
             d.pImporteIvaServicios = money("84");
             d.pImporteIvaInsumos = money("63");
         },
         [](Totales&) {},
         {{"NetoGravado", "1000.00"}, {"ImporteIVA", "147.00"}, {"TOTAL", "1147.00"}}},
        {"a total typed by hand",
         [](Totales& d) {
             sale(d);
             d.pTotalManual = true;
         },
         [](Totales& d) {
             d.field("TOTAL")->setFocus();
             retype(QStringLiteral("1100"));
             press(Qt::Key_Return);
         },
         {{"NetoGravado", "890.00"},
          {"ImporteIVA", "210.00"},
          {"TOTAL", "1100.00"},
          {"TxtTot_Debitos", "1100.00"},
          {"TxtTot_Cobrado", "1100.00"},
          {"TxtAnticipo", "0.00"}}},
        {"a group's discount amount",
         [](Totales& d) {
             sale(d);
             d.pNetoGravadoInsumos = money("1000");
         },
         [](Totales& d) {
             press(Qt::Key_Return, Qt::ShiftModifier);
             d.field("ImpDescuento2")->setFocus();
             retype(QStringLiteral("33.33"));
             press(Qt::Key_Return);
         },
         // 33.33 of the articles' 1000 is 3.333 %, shown with the decimal that gives the amount back.
         {{"PorcentDescuento2", "3.333"},
          {"ImpDescuento2", "33.33"},
          {"NetoGravado", "966.67"},
          {"ImporteIVA", "203.00"},
          {"TOTAL", "1169.67"},
          {"TxtTot_Debitos", "1169.67"},
          {"TxtTot_Cobrado", "1169.67"}}},
        {"a purchase's taxed net typed under a discount",
         [](Totales& d) { purchase(d); },
         typeOver("NetoGravado", "800"),
         {{"PorcentDescuento", "5.00"}, {"NetoGravado", "800.00"}, {"ImporteIVA", "168.00"}, {"TOTAL", "968.00"}}},
        {"a purchase's untaxed net typed under a discount",
         [](Totales& d) {
             purchase(d);
             d.pNetoGravado = d.pNetoGravado1 = money("800");
             d.pNetoNoGravado = money("200");
             d.pImporteIVA = money("168");
         },
         typeOver("NetoNoGravado", "150"),
         {{"NetoGravado", "760.00"}, {"NetoNoGravado", "142.50"}, {"ImporteIVA", "159.60"}, {"TOTAL", "1062.10"}}},
        {"a purchase's taxed net typed, then typed back to its first amount",
         [](Totales& d) { purchase(d); },
         typeAndBack("NetoGravado", "700", "1000"),
         {{"NetoGravado", "1000.00"}, {"ImporteIVA", "210.00"}, {"TOTAL", "1210.00"}}},
        {"a purchase's untaxed net typed, then typed back to nothing",
         [](Totales& d) { purchase(d); },
         typeAndBack("NetoNoGravado", "100", "0"),
         {{"NetoNoGravado", "0.00"}, {"TOTAL", "1210.00"}, {"TxtTot_Debitos", "1210.00"}}},
        {"a purchase's VAT perception typed, then typed back to nothing",
         [](Totales& d) { purchase(d); },
         typeAndBack("PercepIVA", "100", "0"),
         {{"PercepIVA", "0.00"}, {"TOTAL", "1210.00"}, {"TxtTot_Debitos", "1210.00"}}},
        {"a purchase's gross income perception typed, then typed back to nothing",
         [](Totales& d) { purchase(d); },
         typeAndBack("PercepIb", "35", "0"),
         {{"PercepIb", "0.00"}, {"TOTAL", "1210.00"}}},
        {"a purchase's internal taxes typed, then typed back to nothing",
         [](Totales& d) { purchase(d); },
         typeAndBack("ImpuestoInt", "300", "0"),
         {{"ImpuestoInt", "0.00"}, {"TOTAL", "1210.00"}}},
        {"a purchase's VAT amount typed, then typed back to the calculated one",
         [](Totales& d) { purchase(d); },
         typeAndBack("ImporteIVA", "500", "210"),
         {{"ImporteIVA", "210.00"}, {"TOTAL", "1210.00"}}},
    };
    for (const Scenario& s : scenarios) {
        Totales d;
        s.voucher(d);
        load(d);
        QMap<QString, QString> before;
        show(d, [&](Totales& d) {
            s.keys(d);
            expectNoBox();
            for (const auto& [field, text] : s.shown) {
                const QString name = QLatin1String(field);
                const QString actual = name.startsWith(QLatin1String("Txt")) ? screen(d).value(name) : d.text(field);
                EXPECT_EQ(actual, QString::fromLatin1(text)) << s.what << ": " << field;
            }
            before = screen(d);
            // F2 until the dialog closes: it goes to the payment tab first, and takes a purchase without payments
            // on the third.
            for (int vez = 0; vez < 3 && d.isVisible(); ++vez)
                press(Qt::Key_F2);
            EXPECT_FALSE(d.isVisible()) << s.what;
        });
        expectNoBox();
        EXPECT_TRUE(d.pAcepto.value()) << s.what;
        const QMap<QString, QString> after = handedBack(d);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << s.what << ": " << it.key().toStdString();
    }
}

TEST_F(TotalsDialogTest, ADiscountChangedAfterATaxedNetWasTypedIsTakenOnTheVouchersOwnNet)
{
    // A purchase of 1000 at 21 %: a taxed net typed, then a discount changed (the overall percentage, its amount, or
    // one of the supplier's cascaded discounts). The typed net gives way: the discount is taken on the voucher's own
    // net, and the net, the VAT and the total agree with it.
    setConfig(QStringLiteral("UsaMultiplesDescuentosCompras"), QStringLiteral("SI"));
    struct Discount {
        const char* field;
        const char* text;
        Currency net; // the voucher's own net after it; none: as the amount typed leaves it (below)
    };
    const Discount discounts[] = {{"PorcentDescuento", "50", money("500")},
                                  {"ImpDescuento", "250", Currency()},
                                  {"PorcMDescuento1", "10", money("900")},
                                  {"PorcMDescuento3", "20", money("800")}};
    // A discount amount of 250 is its percentage of the total shown (the typed net and its 21 %): of 968, 1452 and
    // 1210 it is 25.826 %, 17.218 % and 20.661 %, which take 258.2645, 172.1763 and 206.6116 off the voucher's own
    // 1000; the nets shown and their VAT.
    const QMap<QString, std::pair<const char*, const char*>> porImporte = {
        {"800", {"741.74", "155.77"}}, {"1200", {"827.82", "173.84"}}, {"1000", {"793.39", "166.61"}}};
    for (const char* typed : {"800", "1200", "1000"}) {
        for (const Discount& discount : discounts) {
            const std::string what = std::string(typed) + " then " + discount.field + " " + discount.text;
            Totales d;
            purchase(d);
            load(d);
            show(d, [&](Totales& d) {
                press(Qt::Key_Return, Qt::ShiftModifier);
                d.field("NetoGravado")->setFocus();
                retype(QString::fromLatin1(typed));
                press(Qt::Key_Return);
                EXPECT_EQ(UtilCadenas().TextoACurrency(d.text("NetoGravado")), money(typed)) << what;
                d.field(discount.field)->setFocus();
                retype(QString::fromLatin1(discount.text));
                press(Qt::Key_Return);
                expectNoBox();
                const auto [netoImporte, ivaImporte] = porImporte.value(QLatin1String(typed));
                const Currency net = discount.net != Currency() ? discount.net : money(netoImporte);
                EXPECT_EQ(d.text("NetoGravado"), pricing::money(net)) << what;
                const Currency iva = discount.net != Currency()
                                         ? pricing::rounded(Currency::fromDouble(net.toDouble() * 0.21))
                                         : money(ivaImporte);
                EXPECT_EQ(d.text("ImporteIVA"), pricing::money(iva)) << what;
                EXPECT_EQ(d.text("TOTAL"), pricing::money(net + iva)) << what;
                d.CmdCancelar->click();
            });
        }
    }
}

// The totals calculation without widgets: figures, bases and requests in, field texts and figures out.

#include <cstdlib>
#include <random>
#include <utility>

#include <QLocale>

#include <gtest/gtest.h>

#include "ScreenSums.h"
#include "TotalsTestSupport.h"
#include "core/RunValues.h"
#include "platform/LocaleGuard.h"
#include "totals/TotalsCalculation.h"

namespace
{

// A voucher's figures and the dialog's state as its set-up leaves them: bases copied, the VAT amount of
// the general rate and of the second rate requested.
struct Case {
    TotalsFigures f;
    TotalsState s;
    TotalsDisplay d;

    Case()
    {
        f.pAlicIVA = QStringLiteral("21");
        f.pAlicIVARec = QStringLiteral("0");
        f.pAlicIVA2 = QStringLiteral("0");
        f.pAlicIVA3 = QStringLiteral("0");
        s.mRecalcularIVA = s.mRecalcularIVA2 = true;
    }
    Case& partial(const char* parcial)
    {
        f.pParcial = s.mParcialBase = money(parcial);
        return *this;
    }
    Case& nets(const char* gravado, const char* noGravado = "0")
    {
        f.pNetoGravado = s.mNetoGravadoBase = money(gravado);
        f.pNetoNoGravado = s.mNetoNoGravadoBase = money(noGravado);
        return *this;
    }
    void run(bool CalcularIVA = true, bool ReCalcularNeto = true, bool usaMultiples = false)
    {
        d = TotalsDisplay();
        computeTotals(f, s, usaMultiples, CalcularIVA, ReCalcularNeto, d);
    }
    QString text(const char* field) const { return d.field(QString::fromLatin1(field)).value_or(QStringLiteral("?")); }
};

class Calculation : public ::testing::Test
{
protected:
    Calculation() { runValues().CantidadDecimales = QStringLiteral("2"); }
    ~Calculation() override { resetRunValues(); }
};

} // namespace

TEST_F(Calculation, GroupDiscountsComeBeforeTheOverallDiscountOnEitherWorkstation)
{
    // Services of 500 in a partial of 1000: 20 % on the services, then 10 % overall.
    struct Workstation {
        QLocale locale;
        const char* subtotal;
        const char* percent;
    };
    const Workstation workstations[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "810.00", "10.00"},
                                        {LocaleGuard::spanishArgentina(), "810,00", "10,00"}};
    for (const Workstation& w : workstations) {
        LocaleGuard locale(w.locale);
        Case c;
        c.partial("1000").nets("1000");
        c.s.mSubServiciosBase = money("500");
        c.f.pNetoGravadoServicios = money("500");
        c.f.pDescuento1 = 20;
        c.f.pDescuento = 10;
        c.run();
        EXPECT_EQ(c.f.pImporteDescuento1, money("100"));
        EXPECT_EQ(c.f.pParcial, money("900"));
        EXPECT_EQ(c.f.pImporteDescuento, money("90"));
        EXPECT_EQ(c.text("SubTOTAL"), QLatin1String(w.subtotal));
        EXPECT_EQ(c.text("PorcentDescuento"), QLatin1String(w.percent));
        // The taxed net loses the group's share of its own net, then 10 % of what is left: 1000 - 100 - 90,
        // and 21 % on it.
        EXPECT_EQ(c.f.pTotal, money("980.1"));
        // Called again, nothing compounds.
        c.run();
        EXPECT_EQ(c.f.pParcial, money("900"));
        EXPECT_EQ(c.text("SubTOTAL"), QLatin1String(w.subtotal));
    }
}

TEST_F(Calculation, TheAdvanceIsAbsorbedByTheTaxedNetThenTheUntaxedOne)
{
    struct Row {
        const char* advance;
        bool recalcularNeto;
        bool totalManual;
        double discount;
        const char* gravado;
        const char* noGravado;
        const char* subtotal;
    };
    const Row rows[] = {
        {"1100", true, false, 0, "0.00", "100.00", "100.00"},
        {"300", true, false, 0, "700.00", "200.00", "900.00"},
        {"1500", true, false, 0, "0.00", "0.00", "-300.00"}, // the rest of the advance is dropped
        {"0", true, false, 0, "1000.00", "200.00", "1200.00"},
        // The taxed net is not rebuilt: it shows what was handed in; the untaxed net still loses 10 % and
        // then absorbs the advance. A total typed by hand keeps the taxed net the same way.
        {"50", false, false, 10, "1000.00", "130.00", "1030.00"},
        {"50", true, true, 10, "1000.00", "130.00", "1030.00"},
    };
    for (const Row& r : rows) {
        Case c;
        c.partial("1200").nets("1000", "200");
        c.f.pTotalManual = r.totalManual;
        c.f.pDescuento = r.discount;
        c.f.pImporteFCAnticipo = money(r.advance);
        c.run(true, r.recalcularNeto);
        const std::string what = std::string(r.advance) + (r.recalcularNeto ? " rebuilt" : " kept");
        EXPECT_EQ(c.text("NetoGravado"), QLatin1String(r.gravado)) << what;
        EXPECT_EQ(c.text("NetoNoGravado"), QLatin1String(r.noGravado)) << what;
        EXPECT_EQ(c.text("SubTOTAL"), QLatin1String(r.subtotal)) << what;
        if (money(r.advance) > Currency())
            EXPECT_EQ(c.d.anticipoCaption.value_or("?"),
                      QStringLiteral("(Incluye Anticipo: %1.00)  SUBTOTAL: ").arg(QLatin1String(r.advance)))
                << what;
        else
            EXPECT_FALSE(c.d.anticipoCaption) << what;
    }
}

TEST_F(Calculation, TheNetsMakeUpTheSubtotalUnlessTheTotalIsTypedByHand)
{
    // Every discount reaches both nets: they make up the subtotal, and the total is they and their VAT. A voucher
    // whose total is typed by hand keeps the taxed net its caller handed in; only the untaxed net takes the discount.
    for (const bool manual : {false, true}) {
        for (const double descuento : {0.0, 2.5, 5.0, 10.0, 33.33, 100.0}) {
            for (const auto& [parcial, noGravado] : {std::pair{"850", "0"}, std::pair{"1000.50", "150.50"}}) {
                Case c;
                c.partial(parcial).nets("850", noGravado);
                c.f.pTotalManual = manual;
                c.f.pDescuento = descuento;
                c.run();
                const Currency neto = money(c.text("NetoGravado").toLatin1().constData());
                const Currency noGrav = money(c.text("NetoNoGravado").toLatin1().constData());
                const Currency subtotal = money(c.text("SubTOTAL").toLatin1().constData());
                const Currency iva = money(c.text("ImporteIVA").toLatin1().constData());
                SCOPED_TRACE(::testing::Message()
                             << "manual " << manual << ", " << descuento << " %, untaxed " << noGravado);
                if (manual)
                    EXPECT_EQ(neto, money("850"));
                else
                    EXPECT_EQ(neto + noGrav, subtotal);
                EXPECT_EQ(c.f.pTotal, neto + noGrav + iva);
            }
        }
    }
}

TEST_F(Calculation, EachVatAmountIsTheNetAsShownAtItsRate)
{
    // A discount typed as an amount becomes a percentage of four decimals, a typed net may carry more decimals than
    // the configured ones, and a supplier's cascade takes its percentages one on another: the net is shown at the
    // configured decimals, and the VAT amount, the total and what the caller reads back are worked out on that net.
    std::mt19937 rng(20261214);
    auto upTo = [&](int n) { return int(rng() % quint32(n)); };
    auto amountOf = [](const QString& text) { return money(text.toLatin1().constData()); };
    const char* const rates[] = {"21", "10.5", "27"};
    for (const char* decimales : {"2", "0", "3"}) {
        runValues().CantidadDecimales = QLatin1String(decimales);
        std::int64_t unidad = 1; // one unit of the last decimal shown, in ten-thousandths
        for (int k = atoi(decimales); k < 4; ++k)
            unidad *= 10;
        for (int n = 0; n < 400; ++n) {
            Case c;
            const bool compra = upTo(3) == 0;
            const Currency noGravado =
                toDecimals(Currency::fromRaw(upTo(2) * std::int64_t(upTo(20000000))), atoi(decimales));
            const Currency gravado = toDecimals(Currency::fromRaw(1 + std::int64_t(upTo(1000000000))), atoi(decimales));
            c.f.pParcial = c.s.mParcialBase = gravado + noGravado;
            c.f.pNetoGravado = c.s.mNetoGravadoBase = gravado;
            c.f.pNetoNoGravado = c.s.mNetoNoGravadoBase = noGravado;
            c.f.pAlicIVA = QLatin1String(rates[upTo(3)]);
            c.f.pEsProveedores = compra;
            c.f.pDescuento = upTo(1000000) / 10000.0;
            if (compra) c.f.PorcMDescuento[0] = upTo(300000) / 10000.0;
            // A net the clerk typed, with a decimal beyond the configured ones.
            const bool tecleado = upTo(4) == 0;
            if (tecleado) {
                c.f.pNetoGravado = c.s.mNetoGravadoBase = gravado + Currency::fromRaw(unidad / 2 + upTo(2));
                c.s.taxedNetTyped = true;
            }
            c.run(true, true, compra);
            const Currency neto = amountOf(c.text("NetoGravado"));
            const Currency tasa = amountOf(c.text("AlicIva"));
            const Currency iva = amountOf(c.text("ImporteIVA"));
            SCOPED_TRACE(::testing::Message()
                         << decimales << " decimals, " << (compra ? "purchase" : "sale") << (tecleado ? ", typed" : "")
                         << ": taxed " << gravado.toString().toStdString() << ", untaxed "
                         << noGravado.toString().toStdString() << ", " << c.f.pDescuento << " %, cascade "
                         << c.f.PorcMDescuento[0] << " %, rate " << c.f.pAlicIVA.toStdString() << ": net shown "
                         << neto.toString().toStdString() << ", VAT shown " << iva.toString().toStdString());
            EXPECT_TRUE(isNetAtRate(iva, neto, tasa));
            EXPECT_EQ(c.f.pTotal, neto + amountOf(c.text("NetoNoGravado")) + iva);
        }
    }
}

TEST_F(Calculation, TheSubtotalIsThePartialLessTheDiscountsAsShownAndTheNetsMakeItUp)
{
    // Percentages of four decimals (a discount typed as an amount) on a sale's articles and overall, a supplier's
    // cascade and an advance leave discounts, a partial and nets with digits beyond the configured decimals: the
    // subtotal is the partial less the discounts as shown, and the taxed and untaxed nets, each discounted on its own,
    // add up to it (nothing when the advance is larger than both).
    std::mt19937 rng(37);
    auto upTo = [&](int n) { return int(rng() % quint32(n)); };
    auto shown = [](const Case& c, const char* field) { return money(c.text(field).toLatin1().constData()); };
    for (const char* decimales : {"2", "0", "3"}) {
        runValues().CantidadDecimales = QLatin1String(decimales);
        const int d = atoi(decimales);
        for (int n = 0; n < 2000; ++n) {
            Case c;
            const Currency parcial = toDecimals(Currency::fromRaw(1 + std::int64_t(upTo(1000000000))), d);
            const Currency noGravado =
                upTo(2) == 0 ? Currency() : toDecimals(Currency::fromRaw(upTo(int(parcial.raw()))), d);
            const Currency gravado = parcial - noGravado;
            const QByteArray texts[3] = {parcial.toString().toLatin1(), gravado.toString().toLatin1(),
                                         noGravado.toString().toLatin1()};
            c.partial(texts[0].constData()).nets(texts[1].constData(), texts[2].constData());
            c.s.mSubArticulosBase = parcial;
            c.f.pNetoGravadoInsumos = gravado;
            c.f.pNetoNOGravadoInsumos = noGravado;
            c.f.pEsProveedores = upTo(3) == 0;
            for (double& porcentaje : c.f.PorcMDescuento)
                porcentaje = c.f.pEsProveedores && upTo(2) == 0 ? upTo(200000) / 10000.0 : 0;
            c.f.pDescuento2 = !c.f.pEsProveedores && upTo(3) == 0 ? upTo(1000000) / 10000.0 : 0;
            c.f.pDescuento = upTo(1000000) / 10000.0;
            c.f.pImporteFCAnticipo = upTo(4) == 0 ? toDecimals(Currency::fromRaw(upTo(10000000)), d) : Currency();
            c.run(true, true, c.f.pEsProveedores);
            const Currency cascada =
                c.f.pEsProveedores ? money(c.d.totalDescontado.value_or("0").toLatin1().constData()) : Currency();
            const Currency subtotal = shown(c, "Parcial") - cascada - shown(c, "ImpDescuento") - c.f.pImporteFCAnticipo;
            SCOPED_TRACE(::testing::Message()
                         << decimales << " decimals: partial " << parcial.toString().toStdString() << " (untaxed "
                         << noGravado.toString().toStdString() << "), cascade " << c.f.PorcMDescuento[0] << " "
                         << c.f.PorcMDescuento[1] << " " << c.f.PorcMDescuento[2] << " %, articles " << c.f.pDescuento2
                         << " %, overall " << c.f.pDescuento << " %, advance "
                         << c.f.pImporteFCAnticipo.toString().toStdString());
            EXPECT_EQ(shown(c, "SubTOTAL"), subtotal);
            EXPECT_EQ(shown(c, "NetoGravado") + shown(c, "NetoNoGravado"),
                      subtotal < Currency() ? Currency() : subtotal);
        }
    }
}

TEST_F(Calculation, PurchaseCascadeTakesEachDiscountOnWhatTheOnesBeforeLeft)
{
    Case c;
    c.f.pEsProveedores = true;
    c.partial("1000").nets("1000");
    c.f.PorcMDescuento[0] = 10;
    c.f.PorcMDescuento[1] = 5;
    c.run(true, true, true);
    EXPECT_EQ(c.f.ImpMDescuento[0], money("100"));
    EXPECT_EQ(c.f.ImpMDescuento[1], money("45"));
    const char* expected[5] = {"900.00", "855.00", "855.00", "855.00", "855.00"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(c.text(QStringLiteral("ImpMDescuento%1").arg(k + 1).toLatin1()), QLatin1String(expected[k])) << k;
    EXPECT_EQ(c.d.totalDescontado.value_or("?"), QStringLiteral("145.00"));
    EXPECT_EQ(c.text("Parcial"), QStringLiteral("1000.00"));
    EXPECT_EQ(c.text("PorcMDescuento1"), QStringLiteral("10"));
    // The nets lose both discounts; called again they start from their bases.
    EXPECT_EQ(c.f.pNetoGravado, money("855"));
    c.run(true, true, true);
    EXPECT_EQ(c.f.pNetoGravado, money("855"));
    // Without the configuration's several discounts the cascade does not run.
    Case sin;
    sin.f.pEsProveedores = true;
    sin.partial("1000").nets("1000");
    sin.f.PorcMDescuento[0] = 10;
    sin.run(true, true, false);
    EXPECT_FALSE(sin.d.field(QStringLiteral("ImpMDescuento1")));
    EXPECT_EQ(sin.f.pNetoGravado, money("1000"));
}

TEST_F(Calculation, AnOverallDiscountAfterTheCascadeIsTakenOnWhatTheCascadeLeft)
{
    // The supplier's 5 %, 2 % and 10.5 % on 341000 leave 323950, 317471 and 284136.54 (10.5 % of 317471 is
    // 33334.455, to the even cent 33334.46); 3 % of what they left is 8524.10, and the subtotal 275612.44 is the
    // partial less the cascade's 56863.46 and that discount. The net took the same amounts: 275612.44 too.
    Case c;
    c.f.pEsProveedores = true;
    c.f.pAlicIVA = QStringLiteral("10.5");
    c.partial("341000").nets("341000");
    c.f.PorcMDescuento[0] = 5;
    c.f.PorcMDescuento[1] = 2;
    c.f.PorcMDescuento[2] = 10.5;
    c.f.pDescuento = 3;
    c.run(true, true, true);
    EXPECT_EQ(c.text("Parcial"), QStringLiteral("341000.00"));
    EXPECT_EQ(c.text("ImpMDescuento1"), QStringLiteral("323950.00"));
    EXPECT_EQ(c.text("ImpMDescuento3"), QStringLiteral("284136.54"));
    EXPECT_EQ(c.d.totalDescontado.value_or("?"), QStringLiteral("56863.46"));
    EXPECT_EQ(c.text("ImpDescuento"), QStringLiteral("8524.10"));
    EXPECT_EQ(c.text("SubTOTAL"), QStringLiteral("275612.44"));
    EXPECT_EQ(c.text("NetoGravado"), QStringLiteral("275612.44"));
    EXPECT_EQ(c.text("ImporteIVA"), QStringLiteral("28939.31")); // 275612.44 at 10.5 % is 28939.3062
    // Called again, nothing compounds.
    c.run(true, true, true);
    EXPECT_EQ(c.text("ImpDescuento"), QStringLiteral("8524.10"));
    EXPECT_EQ(c.text("SubTOTAL"), QStringLiteral("275612.44"));
}

TEST_F(Calculation, ACascadeOfNoDiscountRestoresTheNets)
{
    for (const double primero : {0.0, 10.0}) {
        Case c;
        c.f.pEsProveedores = true;
        c.partial("1000").nets("1000");
        c.f.pNetoGravado = money("777"); // a net changed since the set-up goes back to its base
        c.f.pAlicIVA3 = QStringLiteral("10");
        c.f.pNetoGravado3 = c.s.mNetoGravado3Base = money("300");
        c.f.pImporteIVA3 = money("1");
        c.f.PorcMDescuento[0] = primero;
        c.run(true, true, true);
        EXPECT_EQ(c.text("ImpMDescuento5"), primero == 0 ? QStringLiteral("1000.00") : QStringLiteral("900.00"));
        EXPECT_EQ(c.f.pNetoGravado, primero == 0 ? money("1000") : money("900"));
        // The third rate's VAT follows its own net, which the cascade discounts too.
        EXPECT_EQ(c.f.pNetoGravado3, primero == 0 ? money("300") : money("270"));
        EXPECT_EQ(c.f.pImporteIVA3, primero == 0 ? money("30") : money("27"));
        EXPECT_FALSE(c.s.mRecalcularIVA || c.s.mRecalcularIVARec || c.s.mRecalcularIVA2 || c.s.mRecalcularIVA3);
    }
}

TEST_F(Calculation, EachVatAmountTakesItsOwnNetOrTheTaxedNet)
{
    struct Row {
        const char* net1;
        const char* net2;
        const char* iva1;
        const char* iva2;
    };
    // Taxed net 1000 at 21 % and 10 %: rate 1 uses its own net only when it is above 0, rate 2 whenever it is
    // not 0.
    const Row rows[] = {{"400", "600", "84", "60"}, {"0", "0", "210", "100"}, {"-50", "-60", "210", "-6"}};
    for (const Row& r : rows) {
        Case c;
        c.partial("1000").nets("1000");
        c.f.pAlicIVA2 = QStringLiteral("10");
        c.f.pNetoGravado1 = money(r.net1);
        c.f.pNetoGravado2 = money(r.net2);
        c.run();
        EXPECT_EQ(c.f.pImporteIVA, money(r.iva1)) << r.net1;
        EXPECT_EQ(c.f.pImporteIVA2, money(r.iva2)) << r.net2;
        EXPECT_EQ(c.s.mUltimoImporteIVA, QString::fromLatin1(r.iva1)) << r.net1;
    }
}

TEST_F(Calculation, DifferentialRatesBuildTheVatFromTheGroupsLessTheirDiscounts)
{
    // Services of 400 at 21 % (VAT 84) and articles of 600 at 10.5 % (VAT 63), handed in by group.
    auto voucher = [](bool compra) {
        Case c;
        c.partial("1000").nets("1000");
        c.f.pEsProveedores = compra;
        c.f.pTieneTasaIVADiferencial = true;
        c.s.mSubServiciosBase = money("400");
        c.s.mSubArticulosBase = money("600");
        c.f.pImporteIvaServicios = money("84");
        c.f.pImporteIvaInsumos = money("63");
        return c;
    };
    // Without a discount the groups' VAT stands however the calculation is called, never 21 % of the whole net.
    for (const bool compra : {false, true}) {
        for (const bool calcularIva : {true, false}) {
            Case c = voucher(compra);
            c.run(calcularIva, true);
            const std::string what = std::string(compra ? "purchase" : "sale") + (calcularIva ? " asked" : "");
            EXPECT_EQ(c.f.pImporteIVA, money("147")) << what;
            EXPECT_EQ(c.text("TOTAL"), QStringLiteral("1147.00")) << what;
        }
    }

    Case c = voucher(false);
    c.f.pDescuento1 = 50;
    c.f.pDescuento = 10;
    c.run(false, true);
    // (84 - 42) + 63 = 105, less 10 % on a sale.
    EXPECT_EQ(c.f.pImporteIVA, money("94.5"));
    EXPECT_EQ(c.text("ImporteIVA"), QStringLiteral("94.50"));
    // A purchase keeps the groups' VAT without the overall discount; an amount the clerk typed stays.
    Case compra = c;
    compra.f.pEsProveedores = true;
    compra.run(false, true);
    EXPECT_EQ(compra.f.pImporteIVA, money("105"));
    compra.f.pImporteIVA = money("100");
    compra.s.vatTyped[0] = true;
    compra.run(true, true);
    EXPECT_EQ(compra.f.pImporteIVA, money("100"));

    // The supplier's cascade takes its 10 % off each group's VAT.
    Case cascada = voucher(true);
    cascada.f.PorcMDescuento[0] = 10;
    cascada.run(true, true, true);
    EXPECT_EQ(cascada.f.pImporteIVA, money("132.3"));
    EXPECT_EQ(cascada.text("TOTAL"), QStringLiteral("1032.30"));

    // With the nets by rate handed in too, each rate's VAT is worked out on its own net.
    for (const bool porCompra : {false, true}) {
        Case porTasa = voucher(porCompra);
        porTasa.f.pAlicIVA2 = QStringLiteral("10.5");
        porTasa.f.pNetoGravado1 = porTasa.s.mNetoGravado1Base = money("400");
        porTasa.f.pNetoGravado2 = porTasa.s.mNetoGravado2Base = money("600");
        porTasa.run(true, true);
        EXPECT_EQ(porTasa.f.pImporteIVA, money("84")) << porCompra;
        EXPECT_EQ(porTasa.f.pImporteIVA2, money("63")) << porCompra;
        EXPECT_EQ(porTasa.text("TOTAL"), QStringLiteral("1147.00")) << porCompra;
    }
}

TEST_F(Calculation, EachRateOfASaleIsCountedOnceHoweverOftenTheCallerCalculates)
{
    // An order of articles: 27600 at 21 % (VAT 5796), 100000 at 10.5 % (VAT 10500) and 34176 exempt, the nets by
    // rate handed in as the engine hands them. The set-up calculates, then the engine again with nothing requested:
    // each rate's VAT stays its own, 178072 in all.
    Case c;
    c.partial("161776").nets("127600", "34176");
    c.f.pTieneTasaIVADiferencial = true;
    c.f.pAlicIVA = QStringLiteral("21.00");
    c.f.pAlicIVA2 = QStringLiteral("10.50");
    c.f.pNetoGravado1 = c.s.mNetoGravado1Base = money("27600");
    c.f.pNetoGravado2 = c.s.mNetoGravado2Base = money("100000");
    c.f.pImporteIVA = money("5796");
    c.f.pImporteIVA2 = money("10500");
    c.f.pImporteIvaInsumos = money("16296"); // the articles' VAT at both rates
    c.f.pNetoGravadoInsumos = money("127600");
    c.f.pNetoNOGravadoInsumos = money("34176");
    c.s.mSubArticulosBase = money("161776");
    for (int vez = 0; vez < 2; ++vez) {
        c.run(true, true);
        EXPECT_EQ(c.text("ImporteIVA"), QStringLiteral("5796.00")) << vez;
        EXPECT_EQ(c.text("ImpIVA2"), QStringLiteral("10500.00")) << vez;
        EXPECT_EQ(c.text("TOTAL"), QStringLiteral("178072.00")) << vez;
    }
    // 10 % off the articles, as its field's check calculates: every rate's net loses a tenth, and so does its VAT:
    // 24840 at 21 % is 5216.40, 90000 at 10.5 % is 9450; 114840 + 30758.40 + 5216.40 + 9450 = 160264.80.
    c.f.pDescuento2 = 10;
    c.s.setThreeVatRequests();
    c.run(false, true);
    EXPECT_EQ(c.text("NetoGravado"), QStringLiteral("114840.00"));
    EXPECT_EQ(c.text("NetoNoGravado"), QStringLiteral("30758.40"));
    EXPECT_EQ(c.text("ImporteIVA"), QStringLiteral("5216.40"));
    EXPECT_EQ(c.text("ImpIVA2"), QStringLiteral("9450.00"));
    EXPECT_EQ(c.text("TOTAL"), QStringLiteral("160264.80"));
}

TEST_F(Calculation, EachRateOfASaleTakesTheDiscountsAndTheAdvanceItsNetTook)
{
    // Exempt services of 500 and articles of 1000 at 21 % and 1000 at 10.5 %; 10 % off the services, 5 % off the
    // articles. The services hold no taxed net: each rate's net loses only the articles' 5 %, 950 each, whose VAT is
    // 199.50 and 99.75; the untaxed net is 450, and the total 1900 + 450 + 199.50 + 99.75.
    Case c;
    c.partial("2500").nets("2000", "500");
    c.f.pTieneTasaIVADiferencial = true;
    c.f.pAlicIVA2 = QStringLiteral("10.5");
    c.f.pNetoGravado1 = c.s.mNetoGravado1Base = money("1000");
    c.f.pNetoGravado2 = c.s.mNetoGravado2Base = money("1000");
    c.f.pImporteIVA = money("210");
    c.f.pImporteIVA2 = money("105");
    c.s.mSubServiciosBase = c.f.pNetoNOGravadoServicios = money("500");
    c.s.mSubArticulosBase = c.f.pNetoGravadoInsumos = money("2000");
    c.f.pImporteIvaInsumos = money("315");
    c.f.pDescuento1 = 10;
    c.f.pDescuento2 = 5;
    c.run(true, true);
    EXPECT_EQ(c.text("SubTOTAL"), QStringLiteral("2350.00"));
    EXPECT_EQ(c.text("NetoGravado"), QStringLiteral("1900.00"));
    EXPECT_EQ(c.text("NetoNoGravado"), QStringLiteral("450.00"));
    EXPECT_EQ(c.text("ImporteIVA"), QStringLiteral("199.50"));
    EXPECT_EQ(c.text("ImpIVA2"), QStringLiteral("99.75"));
    EXPECT_EQ(c.text("TOTAL"), QStringLiteral("2649.25"));

    // A sale of 1000 at 21 %, its net by rate handed in, with an advance of 100: the net is 900, and so is the net
    // its VAT is taken on: 189.
    Case anticipo;
    anticipo.partial("1000").nets("1000");
    anticipo.f.pNetoGravado1 = anticipo.s.mNetoGravado1Base = money("1000");
    anticipo.f.pImporteFCAnticipo = money("100");
    anticipo.run(true, true);
    EXPECT_EQ(anticipo.text("NetoGravado"), QStringLiteral("900.00"));
    EXPECT_EQ(anticipo.text("ImporteIVA"), QStringLiteral("189.00"));
    EXPECT_EQ(anticipo.text("TOTAL"), QStringLiteral("1089.00"));
}

TEST_F(Calculation, EveryVatAmountOfASaleFollowsItsNetBackAfterADiscountIsTakenBack)
{
    // Three rates: 1000 at 21 %, 200 at 10.5 % and 100 at 27 %. 10 % overall, then 0 % again, each as the
    // discount's check calculates (it asks for three of the four VAT amounts): the third comes back to 27 too.
    Case c;
    c.partial("1300").nets("1300");
    c.f.pAlicIVA2 = QStringLiteral("10.5");
    c.f.pAlicIVA3 = QStringLiteral("27");
    c.f.pNetoGravado1 = c.s.mNetoGravado1Base = money("1000");
    c.f.pNetoGravado2 = c.s.mNetoGravado2Base = money("200");
    c.f.pNetoGravado3 = c.s.mNetoGravado3Base = money("100");
    c.f.pImporteIVA3 = money("27");
    c.run(true, true);
    const struct {
        double descuento;
        const char* iva[3];
        const char* total;
    } pasos[] = {{10, {"189.00", "18.90", "24.30"}, "1402.20"}, {0, {"210.00", "21.00", "27.00"}, "1558.00"}};
    for (const auto& paso : pasos) {
        c.f.pDescuento = paso.descuento;
        c.s.setThreeVatRequests();
        c.run(true, true);
        EXPECT_EQ(c.text("ImporteIVA"), QLatin1String(paso.iva[0])) << paso.descuento;
        EXPECT_EQ(c.text("ImpIVA2"), QLatin1String(paso.iva[1])) << paso.descuento;
        EXPECT_EQ(c.text("ImpIVA3"), QLatin1String(paso.iva[2])) << paso.descuento;
        EXPECT_EQ(c.text("TOTAL"), QLatin1String(paso.total)) << paso.descuento;
    }
}

TEST_F(Calculation, APurchasesVatFollowsItsNetUnlessTypedOrTheTotalIsManual)
{
    // Each of the four amounts, without a request or CalcularIVA: on its rate's net after the cascade.
    Case c;
    c.f.pEsProveedores = true;
    c.partial("1000").nets("1000");
    c.f.pAlicIVARec = QStringLiteral("10");
    c.f.pAlicIVA2 = QStringLiteral("10");
    c.f.pAlicIVA3 = QStringLiteral("5");
    c.f.pNetoGravado2 = c.s.mNetoGravado2Base = money("200");
    c.f.pNetoGravado3 = c.s.mNetoGravado3Base = money("100");
    c.f.pImporteIVA = c.f.pImporteIVARec = c.f.pImporteIVA2 = c.f.pImporteIVA3 = money("5");
    c.s.mRecalcularIVA = c.s.mRecalcularIVA2 = false;
    c.f.PorcMDescuento[0] = 10;
    c.run(false, false, true);
    EXPECT_EQ(c.f.pImporteIVA, money("189"));
    EXPECT_EQ(c.f.pImporteIVARec, money("90"));
    EXPECT_EQ(c.f.pImporteIVA2, money("18"));
    EXPECT_EQ(c.f.pImporteIVA3, money("4.5"));
    // An amount the clerk typed stays.
    c.f.pImporteIVA2 = money("19");
    c.s.vatTyped[2] = true;
    c.run(true, true, true);
    EXPECT_EQ(c.f.pImporteIVA2, money("19"));
    EXPECT_EQ(c.f.pImporteIVA, money("189"));
    // With a manual total the VAT is recomputed only as on a sale with a differential rate: when asked.
    Case manual;
    manual.f.pEsProveedores = manual.f.pTotalManual = true;
    manual.partial("1000").nets("1000");
    manual.f.pImporteIVA = money("5");
    manual.run(false, false);
    EXPECT_EQ(manual.f.pImporteIVA, money("5"));
    manual.run(true, false);
    EXPECT_EQ(manual.f.pImporteIVA, money("210"));
}

TEST_F(Calculation, ATaxedNetTheClerkTypedStaysAsTyped)
{
    // A purchase under the supplier's 10 %, an overall 5 % and an advance of 50, whose taxed net was typed: neither
    // the cascade, nor the discount, nor the advance is taken off it again; the VAT follows the typed net. The
    // untaxed net takes every discount and what is left of the advance.
    Case c;
    c.f.pEsProveedores = true;
    c.partial("1000").nets("800", "200");
    c.f.pNetoGravado1 = c.s.mNetoGravado1Base = money("800");
    c.f.PorcMDescuento[0] = 10;
    c.f.pDescuento = 5;
    c.f.pImporteFCAnticipo = money("50");
    c.s.taxedNetTyped = true;
    for (int vez = 0; vez < 2; ++vez) {
        c.run(vez == 0, true, true);
        EXPECT_EQ(c.text("NetoGravado"), QStringLiteral("800.00")) << vez;
        EXPECT_EQ(c.text("NetoNoGravado"), QStringLiteral("121.00")) << vez; // 200 less 10 %, less 5 %, less 50
        EXPECT_EQ(c.f.pImporteIVA, money("168")) << vez;
        EXPECT_EQ(c.text("TOTAL"), QStringLiteral("1089.00")) << vez;
    }
}

TEST_F(Calculation, SharesRoundHalvesOfTheLastDigitToEven)
{
    struct Row {
        const char* amount;
        double percent;
        const char* share;
    };
    // Each a half of the last digit exactly as the double works it out.
    const Row rows[] = {{"0.0025", 10, "0.0002"},   {"0.0075", 10, "0.0008"}, {"0.0045", 10, "0.0004"},
                        {"-0.0025", 10, "-0.0002"}, {"0.25", 1.5, "0.0038"},  {"1", 0.025, "0.0002"}};
    for (const Row& r : rows) {
        Case c;
        c.partial(r.amount);
        c.f.pDescuento = r.percent;
        c.run();
        EXPECT_EQ(c.f.pImporteDescuento, money(r.share)) << r.amount << " at " << r.percent;
    }
}

TEST_F(Calculation, TheTotalAddsTheAmountsAsShown)
{
    // Nets and VAT with a third decimal: at 2 decimals each shown amount is rounded before it is added.
    struct Row {
        const char* decimals;
        const char* total;
        const char* shown;
    };
    const Row rows[] = {{"2", "121", "121.00"}, {"4", "121.015", "121.0150"}};
    for (const Row& r : rows) {
        runValues().CantidadDecimales = QLatin1String(r.decimals);
        Case c;
        c.partial("100.005").nets("100.005");
        c.s.mRecalcularIVA = false;
        c.f.pImporteIVA = money("21.005");
        c.f.pImpuestoInterno = money("0.005");
        c.run(false, false);
        EXPECT_EQ(c.f.pTotal, money(r.total)) << r.decimals;
        EXPECT_EQ(c.text("TOTAL"), QLatin1String(r.shown)) << r.decimals;
        EXPECT_EQ(c.d.debitos.value_or("?"), QLatin1String(r.shown)) << r.decimals;
    }
}

TEST_F(Calculation, RatesAsTheFieldsShowThem)
{
    struct Row {
        bool comma;
        const char* rate;
        const char* shown;
        const char* iva;
    };
    const Row rows[] = {
        {false, "1.5", "1.50", "15"}, {true, "1,5", "1,50", "15"}, {false, "21.00", "21.00", "210"},
        {false, " ", "0.00", "0"}, // no "PIVA" row: the one blank the configuration gives
        {false, "", "0.00", "0"},
    };
    for (const Row& r : rows) {
        LocaleGuard locale(r.comma ? LocaleGuard::spanishArgentina()
                                   : QLocale(QLocale::English, QLocale::UnitedStates));
        Case c;
        c.partial("1000").nets("1000");
        c.f.pAlicIVA = QString::fromLatin1(r.rate);
        c.f.pAlicIVARec = QStringLiteral("10.5"); // shown as handed in
        c.run();
        EXPECT_EQ(c.text("AlicIva"), QLatin1String(r.shown)) << "'" << r.rate << "'";
        EXPECT_EQ(c.f.pImporteIVA, money(r.iva)) << "'" << r.rate << "'";
        EXPECT_EQ(c.text("AlicIVARec"), QStringLiteral("10.5"));
    }
}

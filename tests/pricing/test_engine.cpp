// The engine's set-up and arithmetic: VAT by letter, discounts, currency conversion, status display.

#include <QLabel>
#include <QStatusBar>

#include "PricingFixture.h"
#include "pricing/clsTotales.h"

namespace
{

// Names the purchase and point-of-sale programs for one scope. The names are set through a static
// call, so they are shared by later engines and would reach other tests if they stayed. The
// destructor puts back empty names, not the ones in force before. Declare it ahead of the engine,
// because the constructor already picks its rates by these names.
struct ScopedPrograms {
    ScopedPrograms(const QString& purchase, const QString& pointOfSale)
    {
        clsTotales::setErpPrograms(purchase, pointOfSale);
    }
    ~ScopedPrograms() { clsTotales::setErpPrograms(QString(), QString()); }
};

// Handing over the test executable's own file name makes the engine take this process for that
// program, whatever the binary is called.
QString runningProgram()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

} // namespace

TEST(PricingEngine, LoadsRatesAndSettingsOfTheDemoDatabase)
{
    PricingDatabase db;
    clsTotales totales;
    EXPECT_EQ(totales.gAlicIVA, 21);
    EXPECT_EQ(totales.gAlicIvaRec, 10.5);
    EXPECT_TRUE(totales.MpNombreEfectivo.isEmpty());
    // The demo's offer class is 5: an open offer window prices class 1 at PRECIO5.
    short clase = 1;
    // The class goes in by reference and comes back as the class really charged, here 1 in and 5
    // out. A caller that kept the variable for its next article would then be asking for class 5.
    EXPECT_EQ(totales.ImporteLista("0009", clase, pad25("P2"), false, Currency(), "V", 0, "05/11/2024"), Currency(500));
    EXPECT_EQ(clase, 5);
}

TEST(PricingEngine, VatByLetter)
{
    PricingDatabase db;
    struct Case {
        const char* letra;
        const char* importe;
        double alic;
        bool clienteExento;
        bool exento;
        const char* expected;
    };
    // Of the letters tried, B in either case adds VAT, while A and C leave the amount alone. 121
    // at 21 gives 121 * 1.21 = 146.41, and 0.05 gives 0.0605, so amounts must keep four decimals.
    const Case cases[] = {
        {"b", "121", 21, false, false, "146.41"},  {"B", "121", 21, false, true, "146.41"}, // Exento has no effect
        {"A", "121", 21, false, false, "121"},     {"C", "121", 21, false, false, "121"},
        {"B", "121", 21, true, false, "121"},      {"B", "100", 0, false, false, "121"}, // 0: the general rate
        {"B", "100", 10.5, false, false, "110.5"}, {"B", "0.05", 21, false, false, "0.0605"},
        {"B", "-100", 21, false, false, "-121"},
    };
    clsTotales totales;
    for (const Case& c : cases) {
        // The call takes the exempt flag before the exempt-customer flag, the reverse of the order
        // in Case. Swapping them would still compile.
        EXPECT_EQ(totales.ImporteConIvaSegunLetra(money(c.importe), c.letra, c.exento, c.clienteExento, c.alic),
                  money(c.expected))
            << c.letra << " " << c.importe << " at " << c.alic;
    }
}

TEST(PricingEngine, VatTakenOffByLetter)
{
    struct Case {
        bool preciosFinales;
        const char* letra;
        bool exento;
        bool clienteExento;
        const char* expected;
        const char* letraDespues;
    };
    // With final prices off, B and C lose the VAT (121 / 1.21 = 100) and A does not. With them on,
    // the letter is rewritten to B and an exempt customer no longer stops the removal. The exempt
    // flag does stop it in both modes, yet X still becomes B.
    const Case cases[] = {
        {false, "C", false, false, "100", "C"}, {false, "b", false, false, "100", "b"},
        {false, "A", false, false, "121", "A"}, {true, "A", false, false, "100", "B"},
        {false, "B", false, true, "121", "B"},  {true, "B", false, true, "100", "B"},
        {false, "B", true, false, "121", "B"},  {true, "X", true, false, "121", "B"},
    };
    for (const Case& c : cases) {
        PricingDatabase db;
        // The lower-case "si" is deliberate input: it must switch final prices on just as "SI"
        // does in the other tests.
        db.setConfig("PreciosFinales", c.preciosFinales ? "si" : "NO");
        clsTotales totales;
        QString letra = QString::fromLatin1(c.letra);
        EXPECT_EQ(totales.ImporteSinIvaSegunLetra(Currency(121), letra, c.exento, c.clienteExento, 21),
                  money(c.expected))
            << c.letra << " final prices " << c.preciosFinales;
        EXPECT_EQ(letra, QString::fromLatin1(c.letraDespues));
    }
}

TEST(PricingEngine, CompanyWithoutVatOnSales)
{
    struct Case {
        const char* condicion;
        bool purchaseProgram;
        double expectedRate;
    };
    // Conditions 5 and 7 bring both rates down to 0, and running as the purchase program cancels
    // that for 5. Condition 6, between the two, keeps 21, so the test can't be a range check.
    const Case cases[] = {{"5", false, 0}, {"7", false, 0}, {"5", true, 21}, {"1", false, 21}, {"6", false, 21}};
    for (const Case& c : cases) {
        PricingDatabase db;
        db.setConfig("CONDIVA", c.condicion);
        ScopedPrograms programs(c.purchaseProgram ? runningProgram() : QString(), QString());
        clsTotales totales;
        EXPECT_EQ(totales.gAlicIVA, c.expectedRate) << "condition " << c.condicion;
        EXPECT_EQ(totales.gAlicIvaRec, c.expectedRate == 0 ? 0 : 10.5);
        if (c.expectedRate == 0) {
            QString letra = "B";
            // A rate of 0 normally stands for the general rate. Here the general rate is 0 as
            // well, so adding and removing VAT both return 121 even on letter B.
            EXPECT_EQ(totales.ImporteConIvaSegunLetra(Currency(121), "B"), Currency(121));
            EXPECT_EQ(totales.ImporteSinIvaSegunLetra(Currency(121), letra), Currency(121));
        }
    }
    // A purchase voucher keeps the rates once the engine knows it.
    PricingDatabase db;
    db.setConfig("CONDIVA", "7");
    clsTotales compras;
    EXPECT_EQ(compras.gAlicIVA, 0);
    // The flag comes too late for the constructor, which has already loaded 0. The rates are
    // worked out again by Inicializa, so it has to be called after the flag is set.
    compras.mEsProveedores = true;
    compras.Inicializa();
    EXPECT_EQ(compras.gAlicIVA, 21);
}

TEST(PricingEngine, ProgramDecidesFinalPrices)
{
    PricingDatabase db;
    db.setConfig("PreciosFinales", "SI");
    {
        // The purchase program overrides the "SI" in the configuration: 121 stays whole and the
        // letter stays A.
        ScopedPrograms programs(runningProgram(), QString());
        clsTotales compras;
        QString letra = "A";
        EXPECT_EQ(compras.ImporteSinIvaSegunLetra(Currency(121), letra), Currency(121));
        EXPECT_EQ(letra, "A");
    }
    db.setConfig("PreciosFinales", "NO");
    // The opposite override: the point of sale works with final prices although the setting says
    // "NO", so 121 becomes 100 on letter B. The upper-case name shows that program names are
    // matched without regard to case.
    ScopedPrograms programs(QString(), runningProgram().toUpper());
    clsTotales puntoDeVenta;
    QString letra = "A";
    EXPECT_EQ(puntoDeVenta.ImporteSinIvaSegunLetra(Currency(121), letra), Currency(100));
    EXPECT_EQ(letra, "B");
}

TEST(PricingEngine, RatesFollowTheConfigurationOnEveryVatRemoval)
{
    PricingDatabase db;
    clsTotales totales;
    db.setConfig("PIVA", "10.5");
    EXPECT_EQ(totales.ImporteConIvaSegunLetra(Currency(100), "B"), Currency(121)); // no reload here
    QString letra = "B";
    // Removing VAT reads PIVA again and stores it in gAlicIVA: 110.5 / 1.105 = 100. The addition
    // above has to run first, since after this call it would use 10.5 too.
    EXPECT_EQ(totales.ImporteSinIvaSegunLetra(money("110.5"), letra), Currency(100));
    EXPECT_EQ(totales.gAlicIVA, 10.5);
}

TEST(PricingEngine, DiscountsAndVatArithmetic)
{
    PricingDatabase db;
    clsTotales t;
    struct Case {
        const char* importe;
        double porc;
        const char* menosDto;
        const char* dto;
    };
    // The discount is rounded and the remainder is found by subtraction, so the two results add up
    // to the amount. Half of 0.0005 is 0.00025, which rounds to 0.0002 and leaves 0.0003; rounding
    // both halves separately would lose 0.0001.
    const Case cases[] = {
        {"100", 10, "90", "10"},
        {"100", 0, "100", "0"},
        {"0", 10, "0", "0"},
        {"33.33", 33.333, "22.2201", "11.1099"},
        // Halves of the last decimal go to the even digit.
        {"0.0005", 50, "0.0003", "0.0002"},
        {"0.0011", 50, "0.0005", "0.0006"},
        {"0.0001", 50, "0.0001", "0"},
        {"-0.0005", 50, "-0.0003", "-0.0002"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.ImporteMenosPorcDto(money(c.importe), c.porc), money(c.menosDto)) << c.importe << " " << c.porc;
        EXPECT_EQ(t.ImportePorcentajeDto(money(c.importe), c.porc), money(c.dto)) << c.importe << " " << c.porc;
    }
    EXPECT_EQ(t.ImporteConIva(Currency(121), 21), money("146.41"));
    EXPECT_EQ(t.ImporteConIva(money("0.0005"), 50), money("0.0007")); // VAT of 0.00025 rounds half to even: 0.0002
    EXPECT_EQ(t.ImporteSinAlicIva(Currency(121), 21), Currency(100));
    EXPECT_EQ(t.ImporteSinAlicIva(Currency(100), 0), Currency(100));
    // At -100 the divisor 1 + rate / 100 is 0, and the failure reaches the caller as a VbError.
    EXPECT_THROW(t.ImporteSinAlicIva(Currency(100), -100), VbError);
}

TEST(PricingEngine, InicializaClearsTheVoucherAndKeepsTheRest)
{
    PricingDatabase db;
    clsTotales t;
    t.mDescuento = 5;
    t.mTotal = Currency(10);
    t.mTotalKG = Currency(3);
    t.MPorcMDescuento1 = 7;
    t.mTotalCobrado = Currency(9);
    t.mFechaCpte = "01/02/2024";
    t.gAlicIVA = 99;
    // The rate goes back from 99 to the configured 21 and the voucher's totals to 0. The three
    // fields checked last survive, so a caller that reuses the engine for another voucher still
    // finds the previous values in them.
    t.Inicializa();
    EXPECT_EQ(t.mDescuento, 0);
    EXPECT_EQ(t.mTotal, Currency());
    EXPECT_EQ(t.mTotalKG, Currency());
    EXPECT_EQ(t.gAlicIVA, 21);
    EXPECT_EQ(t.MPorcMDescuento1, 7);
    EXPECT_EQ(t.mTotalCobrado, Currency(9));
    EXPECT_EQ(t.mFechaCpte, "01/02/2024");
}

TEST(PricingEngine, CurrencyConversion)
{
    // Currency 3 has a rate of 0 stored on the 8th: it counts as 1.
    PricingDatabase db(
        {"INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2, MONEDA3) VALUES ('2024-11-08 00:00:00', 990, 0)"});
    ScriptedDialogs dialogs;
    clsTotales t;
    struct Case {
        const char* moneda;
        const char* cotizacion; // given rate, "-1" to look it up
        const char* fecha;
        const char* expected;
        const char* cotizacionDespues;
        bool error;
    };
    // The rate is written back as used: currency 1 forces it to 1 even when 7 is passed. The time
    // of day plays no part in the lookup, so 17:45 finds the same 988.25 and 10 becomes 9882.5. On
    // a day without a rate the result is 0 and the rate stays at -1.
    const Case cases[] = {
        {"1", "-1", "05/11/2024", "10", "1", false},
        {" 1 ", "7", "05/11/2024", "10", "1", false},
        {"2", "2.5", "05/11/2024", "25", "2.5", false},
        {"2", "-1", "05/11/2024", "9882.5", "988.25", false},
        {"2", "-1", "05/11/2024 17:45:00", "9882.5", "988.25", false},
        {"3", "-1", "08/11/2024", "10", "1", false},
        {"2", "-1", "03/11/2024", "0", "-1", true},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        bool hayError = false;
        Currency cotizacion = money(c.cotizacion);
        qint32 id = -5;
        QString fecha = QString::fromLatin1(c.fecha);
        EXPECT_EQ(t.ImporteMoneda(Currency(10), hayError, c.moneda, cotizacion, id, fecha), money(c.expected))
            << c.moneda << " " << c.fecha;
        EXPECT_EQ(cotizacion, money(c.cotizacionDespues)) << c.moneda << " " << c.fecha;
        EXPECT_EQ(hayError, c.error);
        EXPECT_EQ(dialogs.boxes().size(), c.error ? 1 : 0);
        // The row id is checked just where a rate was looked up. A failed lookup must replace the
        // -5 with 0, and a stored rate of 0 still reports its own row.
        if (QString::fromLatin1(c.cotizacion) == "-1" && QString::fromLatin1(c.moneda) != "1") {
            EXPECT_EQ(id, c.error ? 0
                                  : db.scalar("SELECT ID FROM TA_COTIZACION WHERE FECHA_HORA = '" +
                                              vb::CDate(QString::fromLatin1(c.fecha)).date().toString("yyyy-MM-dd") +
                                              " 00:00:00'")
                                        .toInt());
        }
    }
    // The loop clears the boxes at the start of each case, so this one belongs to the last case.
    // The failing date must stay at the end of the table.
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(dialogs.boxes()[0].prompt,
              "No se ha informado la cotización de DOLARES, para el dia 03/11/2024 por favor "
              "carguelo y vuelvalo a intentar!!!");
    EXPECT_EQ(dialogs.boxes()[0].title, "Aviso al operador!!!");
    EXPECT_EQ(dialogs.boxes()[0].buttons, vb::vbCritical);

    // An empty date takes the server's.
    bool hayError = false;
    QString fecha;
    t.ImporteMoneda(Currency(10), hayError, "1", Currency(-1), qint32(0), fecha);
    EXPECT_TRUE(vb::IsDate(fecha)) << fecha.toStdString();
}

TEST(PricingEngine, MuestraImporte)
{
    PricingDatabase db;
    clsTotales t;
    t.mTotalM3 = money("1.5");
    t.mTotalKG = Currency(20);
    QStatusBar bar;
    QStringList keys = {"m3", "otro", "KG", "total"};
    QList<QLabel*> panels;
    for (const QString& key : keys) {
        // Adding a label to the status bar makes the bar its owner, so the list holds plain
        // pointers and deletes nothing.
        auto* label = new QLabel(QStringLiteral("x"));
        label->setObjectName(key);
        bar.addWidget(label);
        panels << label;
    }
    QLabel label;
    // Panels are found by object name. The m3 and KG panels show the engine's own totals, the
    // total panel shows the amount passed in, and an unknown name keeps its text.
    t.MuestraImporte("1234.567", &bar, &label);
    EXPECT_EQ(panels[0]->text(), "M3: 1.50");
    EXPECT_EQ(panels[1]->text(), "x");
    EXPECT_EQ(panels[2]->text(), "KG: 20.00");
    EXPECT_EQ(panels[3]->text(), "1234.57");
    EXPECT_EQ(label.text(), "1234.57");
    t.MuestraImporte("5"); // nothing to show it in
}

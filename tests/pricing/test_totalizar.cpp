// Voucher totals and the exchange with the sales totals dialog.

#include "PricingFixture.h"
#include "pricing/clsTotales.h"

namespace
{

// One voucher: a task of 1000, articles of 500 at 21 % (2 units, with internal taxes, volume and
// weight), 200 at 10.5 % and 100 exempt, and another concept of 50.
struct VoucherGrids {
    // Data rows start at 1, so two rows hold one task. Article row 4 and the second row of the
    // other concepts stay blank: blank rows must add nothing to a total, and the perceptions test
    // puts its returned line in article row 4.
    MemoryFlexGrid services{2, ServiceColumn::Count};
    MemoryFlexGrid articles{5, ArticleColumn::Count};
    MemoryFlexGrid others{3, OtherConceptColumn::Count};

    // The nets add up to 1000 + 500 + 200 + 100 + 50 = 1850. At 21 % go 1000 + 500 + 50 = 1550,
    // with a VAT of 325.50; the 10.5 % line gives 21.00 and the internal taxes 2.50, so the
    // voucher comes to 2199. Tests below build their expected figures on these sums, so an amount
    // changed here moves them too.
    VoucherGrids()
    {
        services.setTextMatrix(1, ServiceColumn::Task, "ENTREGA");
        services.setTextMatrix(1, ServiceColumn::Net, "1000.00");
        services.setTextMatrix(1, ServiceColumn::Total, "1210.00");
        article(1, "P1", "2", "500.00", "", "");
        // Internal taxes, volume and weight are per unit: with quantity 2 they come to 2.50, 1 and
        // 6. The net of 500 in the same row is already the line's amount and is not multiplied
        // again.
        articles.setTextMatrix(1, ArticleColumn::InternalTaxes, "1.25");
        articles.setTextMatrix(1, ArticleColumn::CubicMetres, "0.5");
        articles.setTextMatrix(1, ArticleColumn::Kilograms, "3");
        article(2, "P2", "1", "200.00", "10.5", "");
        article(3, "P9", "1", "100.00", "", "1");
        others.setTextMatrix(1, OtherConceptColumn::Amount, "50.00");
        others.setTextMatrix(1, OtherConceptColumn::WithVat, "60.50");
    }
    // Net and Total get the same text, so Total carries no VAT here. An empty rate means the
    // general 21 %, and "1" in `exempt` takes the line out of the taxed net. Internal taxes,
    // volume and weight of the row are left as they were.
    void article(int row, const char* code, const char* qty, const char* net, const char* rate, const char* exempt)
    {
        articles.setTextMatrix(row, ArticleColumn::Article, pad25(code));
        articles.setTextMatrix(row, ArticleColumn::Quantity, qty);
        articles.setTextMatrix(row, ArticleColumn::Net, net);
        articles.setTextMatrix(row, ArticleColumn::Total, net);
        articles.setTextMatrix(row, ArticleColumn::VatRate, rate);
        articles.setTextMatrix(row, ArticleColumn::Exempt, exempt);
    }
    // The defaults describe a sale shown to the operator, in condition "1" and with letter A. With
    // `muestra` false the engine computes without showing the dialog. `proveedor` and
    // `condicionCpra` matter to the supplier discounts, which need both.
    void totalizar(clsTotales& t, const QString& condicion = "1", bool muestra = true,
                   const QString& proveedor = "NOENVIADO", const QString& condicionCpra = QString())
    {
        t.Totalizar(&services, &articles, &others, condicion, "A", false, false, false, muestra, proveedor,
                    condicionCpra, false, QString(), QString(), false, "FC", "0001", false);
    }
};

// Names without values, in the order the engine touches the dialog. The same list must fit a first
// call and a repeated one, whatever the amounts. pCondicionIVA, pAlicIVA and pTotalCobrarComanda
// stand in it twice because they are written at two points.
QStringList expectedSequence()
{
    // The condition goes in ahead of the figures because ImporteIVAREC takes it from the dialog
    // when it works out the surcharge.
    QStringList s = {"pCondicionIVA"};
    // Results of an earlier call cleared.
    s << "pAcepto"
      << "pCargoMediosDePago"
      << "pImprimirRecibo"
      << "ImpMDescuento1"
      << "ImpMDescuento2"
      << "ImpMDescuento3"
      << "ImpMDescuento4"
      << "ImpMDescuento5";
    // The voucher's figures come after the clearing and before Load, so the dialog loads with them
    // in place.
    s << "pTotalManual"
      << "pParcial"
      << "pImpuestoInterno"
      << "pimpuestoITC"
      << "pNetoGravado"
      << "pNetoGravado1"
      << "pNetoGravado2"
      << "pNetoGravado3"
      << "pNetoNoGravado"
      << "pCondicionIVA"
      << "pAlicIVA"
      << "pImporteIVA"
      << "pImporteIVARec"
      << "pAlicIVA2"
      << "pImporteIVA2"
      << "pAlicIVA3"
      << "pImporteIVA3"
      << "pImporteFCAnticipo"
      << "pDescuento"
      << "pDescuento1"
      << "pDescuento2"
      << "pDescuento3"
      << "pServiciosSinIVA"
      << "pRepuestosSinIVA"
      << "pOtrosSinIVA"
      << "pNoHabilitarMediosDePago"
      << "pEsProveedores"
      << "pEsFacturaContado"
      << "pTieneTasaIVADiferencial"
      << "pImporteIvaServicios"
      << "pNetoGravadoServicios"
      << "pNetoNOGravadoServicios"
      << "pImporteIvaInsumos"
      << "pNetoGravadoInsumos"
      << "pNetoNOGravadoInsumos"
      << "pImporteIvaOtrosC"
      << "pNetoGravadoOtrosC"
      << "pNetoNOGravadoOtrosC"
      << "pTotalCobrarComanda"
      << "pCotizacion"
      << "pPercepcionIVA"
      << "pPercepcionIBrutos";
    // The discount percentages are handed in, while the ImpMDescuento amounts are results and are
    // therefore among the fields cleared above.
    s << "PorcMDescuento1"
      << "PorcMDescuento2"
      << "PorcMDescuento3"
      << "PorcMDescuento4"
      << "PorcMDescuento5";
    // pTotalCobrarComanda and pTotal must follow CalcularTotales, since they carry its result.
    // ObtieneTotales comes after ShowModal, when the operator's entries are final, and Hide closes
    // the exchange.
    s << "Load"
      << "pAlicIVA"
      << "CalcularTotales(true,true)"
      << "InicializaGrids"
      << "MediosPagoDefault"
      << "pTotalCobrarComanda"
      << "pTotal"
      << "YaPaso"
      << "TcCtrol"
      << "ShowModal"
      << "ObtieneTotales"
      << "Hide";
    return s;
}

} // namespace

// Checks the order of the calls first and then the values, so a step that moved shows up even when
// the final figures still agree.
TEST(Totalizar, HandsTheVoucherToTheDialogInOrder)
{
    // Database and factory must exist before Totalizar runs: the engine reads its configuration
    // from the one and gets its dialog from the other.
    PricingDatabase db;
    RecordingDialogFactory factory;
    clsTotales t;
    // The dialog's calculation takes this discount off: 10 % of 1850 is 185, and 2199 - 185 =
    // 2014. The VAT handed in stays at 325.5, that of the undiscounted 1550.
    t.mDescuento = 10;
    VoucherGrids v;
    v.totalizar(t);
    ASSERT_TRUE(factory.last);
    RecordingTotalsDialog& d = *factory.last;
    EXPECT_EQ(d.sequence(), expectedSequence());

    struct Value {
        const char* field;
        const char* text;
    };
    // The split by kind and the split by rate must agree. Services, articles and other concepts
    // give a VAT of 210 + 126 + 10.5 = 346.5, and the two rates 325.5 + 21 = 346.5.
    const Value values[] = {
        {"pTotalManual", "false"},
        {"pParcial", "1850"},
        {"pImpuestoInterno", "2.5"},
        {"pNetoGravado", "1750"},
        {"pNetoGravado1", "1550"},
        {"pNetoGravado2", "200"},
        {"pNetoGravado3", "0"},
        {"pNetoNoGravado", "100"},
        {"pCondicionIVA", "1"},
        {"pAlicIVA", "21.00"},
        {"pImporteIVA", "325.5"},
        {"pImporteIVARec", "0"},
        {"pAlicIVA2", "10.50"},
        {"pImporteIVA2", "21"},
        {"pAlicIVA3", "0.00"},
        {"pDescuento", "10"},
        {"pServiciosSinIVA", "1000"},
        {"pRepuestosSinIVA", "800"},
        {"pOtrosSinIVA", "50"},
        {"pTieneTasaIVADiferencial", "true"},
        {"pImporteIvaServicios", "210"},
        {"pNetoGravadoInsumos", "700"},
        {"pNetoNOGravadoInsumos", "100"},
        {"pImporteIvaInsumos", "126"},
        {"pImporteIvaOtrosC", "10.5"},
        {"pNetoGravadoOtrosC", "50"},
        {"YaPaso", "true"},
        {"TcCtrol", "FC"},
        // After the calculation: the dialog's total, less its 10 % discount of 185.
        {"pTotal", "2014"},
        {"pTotalCobrarComanda", "2014"},
    };
    // For a field written twice, written() gives the later value: pTotalCobrarComanda reads 2014
    // here. Its earlier 0 has to be looked up in `events`, which holds entries of the form
    // name=value.
    for (const Value& v : values)
        EXPECT_EQ(d.written(v.field), QString::fromLatin1(v.text)) << v.field;
    // Before the calculation no amount to collect is handed in: the caller gave none.
    EXPECT_TRUE(d.events.contains("pTotalCobrarComanda=0"));
    EXPECT_EQ(d.field("AlicIVA")->text(), "21.00");
    EXPECT_EQ(t.mTotalM3, Currency(1));
    EXPECT_EQ(t.mTotalKG, Currency(6));
}

// A user without the right, "ventas", and one who is not known, "nadie", are treated alike: the
// discount and rate fields are disabled. The VAT amount stays editable for the three of them.
TEST(Totalizar, DiscountRightOfTheLoggedUser)
{
    struct Case {
        const char* usuario;
        bool enabled;
    };
    const Case cases[] = {{"demo", true}, {"ventas", false}, {"nadie", false}};
    for (const Case& c : cases) {
        PricingDatabase db;
        // Set before Totalizar, which decides on the fields while it prepares the dialog.
        // Database, factory and engine are new for each user, so no enabled state carries over.
        runValues().UsuarioLogeado = c.usuario;
        RecordingDialogFactory factory;
        clsTotales t;
        VoucherGrids v;
        v.totalizar(t);
        RecordingTotalsDialog& d = *factory.last;
        for (const char* f : {"PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec", "AlicIva2"})
            EXPECT_EQ(d.field(f)->isEnabled(), c.enabled) << c.usuario << " " << f;
        EXPECT_TRUE(d.field("ImporteIVA")->isEnabled()) << c.usuario;
    }
}

TEST(Totalizar, ReadsBackWhatTheOperatorAccepted)
{
    PricingDatabase db;
    RecordingDialogFactory factory;
    clsTotales t;
    VoucherGrids v;
    // The handler plays the operator while ShowModal runs. Its values differ from the computed
    // ones, such as a total of 999.99 against 2199, so the checks below pass only if the engine
    // reads the dialog back.
    factory.onShow = [](RecordingTotalsDialog& d) {
        // Acceptance decides whether the rest is taken over; the cancel test below leaves it out
        // and the engine keeps its own figures.
        d.pAcepto = true;
        d.pDescuento = 5;
        d.pImporteDescuento = money("92.5");
        d.pSubtotal = money("1757.5");
        d.pImporteIVA = money("300.004");
        d.pAlicIVA = "21";
        d.pTotal = money("999.99");
        d.pCargoMediosDePago = true;
        d.pImprimirRecibo = true;
        d.PorcMDescuento1 = 3;
        d.ImpMDescuento1 = Currency(7);
        d.MpNombreEfectivo = "CAJA";
        d.TxtTot_Debitos->setText("999.99");
        d.TxtTot_Cobrado->setText("500.5");
        // An emptied box must read as zero, not fail as text that is no number.
        d.TxtAnticipo->setText("");
    };
    // Runs inside ObtieneTotales, so the engine has to copy this field after that call; read
    // straight after ShowModal it would miss the 12.5.
    factory.onObtieneTotales = [](RecordingTotalsDialog& d) { d.mTotalRetGan = money("12.5"); };
    v.totalizar(t);
    EXPECT_TRUE(t.Aceptar);
    EXPECT_EQ(t.mDescuento, 5);
    EXPECT_EQ(t.mImporteDescuento, money("92.5"));
    EXPECT_EQ(t.mSubtotal, money("1757.5"));
    EXPECT_EQ(t.mImporteIVA, Currency(300)); // through the configured decimals
    EXPECT_EQ(t.mAlicIVA, "21");
    EXPECT_EQ(t.mTotal, money("999.99"));
    EXPECT_TRUE(t.mTienePagos);
    EXPECT_TRUE(t.mImprimirRecibo);
    EXPECT_EQ(t.MPorcMDescuento1, 3);
    EXPECT_EQ(t.MImpMDescuento1, Currency(7));
    EXPECT_EQ(t.MpNombreEfectivo, "CAJA");
    EXPECT_EQ(t.mTotalDebitos, money("999.99"));
    EXPECT_EQ(t.mTotalCobrado, money("500.5"));
    EXPECT_EQ(t.mTotalAnticipo, Currency());
    EXPECT_EQ(t.mTotalRetGan, money("12.5")); // summed by ObtieneTotales after the dialog closed
}

// The handler changes the total and the discount but leaves pAcepto as the engine cleared it, that
// is, false. Both changes must be dropped, and the dialog must still go through ObtieneTotales and
// Hide.
TEST(Totalizar, CancelKeepsTheEnginesTotals)
{
    PricingDatabase db;
    RecordingDialogFactory factory;
    clsTotales t;
    VoucherGrids v;
    factory.onShow = [](RecordingTotalsDialog& d) {
        d.pTotal = Currency(1);
        d.pDescuento = 50;
    };
    v.totalizar(t);
    EXPECT_FALSE(t.Aceptar);
    EXPECT_EQ(t.mTotal, Currency(2199));
    EXPECT_EQ(t.mDescuento, 0);
    EXPECT_EQ(factory.last->sequence().mid(factory.last->sequence().size() - 3),
              (QStringList{"ShowModal", "ObtieneTotales", "Hide"}));
}

TEST(Totalizar, EachCallStartsFromItsOwnVoucher)
{
    PricingDatabase db;
    RecordingDialogFactory factory;
    clsTotales t;
    VoucherGrids first;
    // Leaves an acceptance, a payment flag and an amount of 7 in the dialog, which the second call
    // must not inherit.
    factory.onShow = [](RecordingTotalsDialog& d) {
        d.pAcepto = true;
        d.pCargoMediosDePago = true;
        d.ImpMDescuento1 = Currency(7);
    };
    first.totalizar(t);
    ASSERT_TRUE(t.Aceptar);
    RecordingTotalsDialog& d = *factory.last;

    // The second voucher: one article of 100 for a customer in condition "2"; the operator cancels.
    VoucherGrids second;
    // One row is row 0 alone, so services and other concepts have no lines.
    second.services.setRows(1);
    second.others.setRows(1);
    second.articles.setRows(2);
    second.article(1, "P1", "1", "100.00", "", "");
    QStringList seen;
    // Set on the dialog and not on the factory, because the engine keeps its dialog and the
    // factory is not asked again. The values are taken at ShowModal, when the clearing and the new
    // figures must both be done.
    d.onShow = [&](RecordingTotalsDialog& dlg) {
        seen << QString::number(dlg.pAcepto) << QString::number(dlg.pCargoMediosDePago)
             << dlg.ImpMDescuento1.value().toString() << dlg.pParcial.value().toString()
             << dlg.pImporteIVARec.value().toString();
    };
    // Drops the first call's entries, so the sequence compared below is that of the second call
    // alone.
    d.events.clear();
    second.totalizar(t, "2");
    EXPECT_EQ(factory.created, 1); // one dialog for the engine's life
    // The three zeros are the cleared leftovers. Condition "2" adds its surcharge: 10.5 % of 100
    // is 10.5.
    EXPECT_EQ(seen, (QStringList{"0", "0", "0", "100", "10.5"}));
    EXPECT_FALSE(t.Aceptar);
    EXPECT_EQ(d.sequence(), expectedSequence());
}

TEST(Totalizar, ObtieneImporteTotalsWithoutTheDialog)
{
    PricingDatabase db;
    RecordingDialogFactory factory;
    struct Case {
        const char* what;
        const char* letra;
        const char* condicion;
        const char* percIB;
        const char* percIVA;
        bool exArticulos;
        const char* total;
        const char* neto;
        const char* noGravado;
    };
    // Letter C leaves 1850 + 2.50. Condition 2 adds 10.5 % of 1750, which is 183.75, and the
    // perceptions add 98.75. With the articles exempt their 700 leaves the taxed net, so VAT is 21
    // % of 1050 = 220.50 and the total 1850 + 220.50 + 2.50 = 2073.
    const Case cases[] = {
        {"letter A", "A", "1", "", "", false, "2199", "1750", "100"},
        {"letter C: nothing taxed", "C", "1", "", "", false, "1852.5", "0", "1850"},
        {"surcharge for condition 2", "A", "2", "", "", false, "2382.75", "1750", "100"},
        {"perceptions over their minimum", "A", "1", "   2", "   1", false, "2297.75", "1750", "100"},
        {"exempt articles", "A", "1", "", "", true, "2073", "1050", "800"},
    };
    for (const Case& c : cases) {
        clsTotales t;
        VoucherGrids v;
        EXPECT_EQ(t.ObtieneImporte(&v.services, &v.articles, &v.others, c.condicion, c.letra, c.percIB, c.percIVA,
                                   false, c.exArticulos),
                  money(c.total))
            << c.what;
        EXPECT_EQ(t.mNetoGravado, money(c.neto)) << c.what;
        EXPECT_EQ(t.mNetoNoGravado, money(c.noGravado)) << c.what;
        // The dialog object is created even here, because the condition is kept in it, but it is
        // neither loaded nor shown.
        EXPECT_EQ(factory.last->sequence(), QStringList{"pCondicionIVA"}) << c.what;
    }
    // A perception whose base does not exceed its minimum is not charged.
    clsTotales t;
    // A single service of 1000: too little for the VAT perception, yet enough for the gross income
    // one, which comes to 25.
    MemoryFlexGrid services(2, ServiceColumn::Count), articles(1, ArticleColumn::Count),
        others(1, OtherConceptColumn::Count);
    services.setTextMatrix(1, ServiceColumn::Task, "ENTREGA");
    services.setTextMatrix(1, ServiceColumn::Net, "1000");
    t.ObtieneImporte(&services, &articles, &others, "1", "A", "   2", "   1");
    EXPECT_EQ(t.mPercepcionIVA, Currency());
    EXPECT_EQ(t.mPercepcionIBrutos, Currency(25));
}

// A rate of 0 selects the default 10.5 %, and another rate replaces it: condition "6" with 5 gives
// 5. A rate alone charges nothing, as "5" with 5 shows. "26" makes sure that the condition is
// compared whole and not digit by digit.
TEST(Totalizar, SurchargeOnlyForConditionsTwoAndSix)
{
    PricingDatabase db;
    RecordingDialogFactory factory;
    clsTotales t;
    struct Case {
        const char* condicion;
        const char* alicuota;
        const char* expected;
    };
    const Case cases[] = {{"2", "0", "10.5"}, {"6", "0", "10.5"}, {"6", "5", "5"},  {"1", "0", "0"},
                          {"5", "5", "0"},    {"", "0", "0"},     {"26", "0", "0"}, {"3", "0", "0"}};
    for (const Case& c : cases) {
        // ImporteIVAREC receives just an amount and a rate, so the condition has to be in the
        // dialog before the call.
        t.FrmMvVTotales = std::make_shared<RecordingTotalsDialog>();
        t.FrmMvVTotales->pCondicionIVA = c.condicion;
        EXPECT_EQ(t.ImporteIVAREC(Currency(100), money(c.alicuota)), money(c.expected)) << c.condicion;
    }
    EXPECT_EQ(factory.created, 0); // the dialog the caller set is used
}

// The share is the sum of perceptions and retention divided by the number of lines with a positive
// amount. While that sum is zero, so is the share.
TEST(Totalizar, PerceptionsSpreadOverPositiveLines)
{
    PricingDatabase db;
    clsTotales t;
    VoucherGrids v;
    v.articles.setTextMatrix(4, ArticleColumn::Total, "-10"); // a returned line does not count
    EXPECT_EQ(t.ImporteProporcionalPercep(&v.services, &v.articles, &v.others), Currency());
    t.mPercepcionIVA = Currency(10);
    t.mRetencionGanancias = Currency(20);
    // One service, three articles and one other concept: 30 over 5 lines.
    EXPECT_EQ(t.ImporteProporcionalPercep(&v.services, &v.articles, &v.others), Currency(6));
    // Now 10.0003 over 5 lines is 2.00006, which becomes 2.0001 at the four decimals a Currency
    // holds.
    t.mRetencionGanancias = Currency();
    t.mPercepcionIBrutos = money("0.0003");
    EXPECT_EQ(t.ImporteProporcionalPercep(&v.services, &v.articles, &v.others), money("2.0001"));
    // Null grids count as no lines, and the result must be zero instead of a division by zero.
    EXPECT_EQ(t.ImporteProporcionalPercep(nullptr, nullptr, nullptr), Currency());
}

TEST(Totalizar, SupplierCascadedDiscounts)
{
    // The demo's supplier 211010001 buys on condition 2 at 5 % and 2 %.
    PricingDatabase db;
    RecordingDialogFactory factory;
    struct Case {
        bool flag;
        const char* proveedor;
        const char* condicion;
        QStringList expected;
    };
    // The supplier's percentages replace the engine's own 1.5 only when the flag, the supplier and
    // the purchase condition are all there. The other four cases each spoil one of these; the last
    // names a supplier for whom no discounts are found.
    const Case cases[] = {
        {true, "211010001", "2", {"5", "2", "0", "0", "0"}},   {false, "211010001", "2", {"1.5", "0", "0", "0", "0"}},
        {true, "NOENVIADO", "2", {"1.5", "0", "0", "0", "0"}}, {true, "211010001", "", {"1.5", "0", "0", "0", "0"}},
        {true, "211019999", "2", {"1.5", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        db.setConfig("UsaMultiplesDescuentosCompras", c.flag ? "SI" : "NO");
        clsTotales t;
        t.mEsProveedores = true;
        t.MPorcMDescuento1 = 1.5;
        VoucherGrids v;
        v.totalizar(t, "1", false, c.proveedor, c.condicion);
        // Read from the dialog although it is not shown: the percentages are handed in either way.
        QStringList got;
        for (int k = 1; k <= 5; ++k)
            got << factory.last->written(QStringLiteral("PorcMDescuento%1").arg(k));
        EXPECT_EQ(got, c.expected) << c.proveedor << " flag " << c.flag;
        EXPECT_FALSE(factory.last->events.contains("ShowModal"));
        EXPECT_TRUE(t.Aceptar); // computed without the dialog being shown, taken as accepted
    }
}

TEST(Totalizar, WithoutADialogTheOperatorIsTold)
{
    PricingDatabase db;
    // The factory is shared by all tests of the program, so the previous one is put back before
    // the first ASSERT, which leaves the test when it fails.
    TotalsDialog::Factory previous = TotalsDialog::factory();
    TotalsDialog::setFactory(nullptr);
    ScriptedDialogs dialogs;
    // Queued before the call, so the message box finds its answer when it opens.
    dialogs.queueAnswer(vb::vbAbort);
    clsTotales t;
    VoucherGrids v;
    v.totalizar(t);
    TotalsDialog::setFactory(previous);
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_TRUE(dialogs.boxes()[0].prompt.contains("no sales totals dialog"))
        << dialogs.boxes()[0].prompt.toStdString();
    EXPECT_FALSE(t.Aceptar);
}

namespace
{

// `amount` to two decimals, an exact half to the even cent: worked out on its ten-thousandths.
Currency toCents(Currency amount)
{
    // For example, 10.125 is 101250 raw: 1012 cents and a rest of 50. As 1012 is even it stays,
    // giving 10.12, while 10.135 has 1013 cents and goes up to 10.14. Whole numbers avoid binary
    // fractions, and setting the sign aside rounds -10.125 to -10.12.
    const std::int64_t raw = amount.raw();
    const std::int64_t magnitude = raw < 0 ? -raw : raw;
    std::int64_t cents = magnitude / 100;
    const std::int64_t rest = magnitude % 100;
    if (rest > 50 || (rest == 50 && cents % 2 == 1)) ++cents;
    return Currency::fromRaw((raw < 0 ? -cents : cents) * 100);
}

// The voucher totals without the dialog of one service line of net `servicio` (none when empty) and article lines of
// the nets and rates given (rate empty: the general rate, 21 %).
struct Voucher {
    // The constructor fills the grids and runs the calculation, so a test only reads `t`
    // afterwards. A database and a dialog factory must already exist when a Voucher is made.
    MemoryFlexGrid services{2, ServiceColumn::Count};
    MemoryFlexGrid articles{1, ArticleColumn::Count};
    MemoryFlexGrid others{1, OtherConceptColumn::Count};
    clsTotales t;

    Voucher(const char* servicio, std::initializer_list<std::pair<const char*, const char*>> lineas)
    {
        // An empty text leaves row 1 blank, and a blank row adds nothing. The pointer itself must
        // not be null.
        if (*servicio) {
            services.setTextMatrix(1, ServiceColumn::Task, "ENTREGA");
            services.setTextMatrix(1, ServiceColumn::Net, servicio);
        }
        for (const auto& [neto, tasa] : lineas) {
            // The row count before growing is the index of the new row: the grid starts with row 0
            // alone, so the first line lands in row 1.
            const int row = articles.Rows();
            articles.setRows(row + 1);
            articles.setTextMatrix(row, ArticleColumn::Article, pad25(QStringLiteral("A%1").arg(row)));
            articles.setTextMatrix(row, ArticleColumn::Quantity, "1");
            articles.setTextMatrix(row, ArticleColumn::Net, neto);
            articles.setTextMatrix(row, ArticleColumn::VatRate, tasa);
        }
        t.ObtieneImporte(&services, &articles, &others, "1", "A");
    }
};

} // namespace

TEST(Totalizar, EachFigureIsRoundedToTheDecimalsAnExactHalfToTheEvenDigit)
{
    // Each net and each rate's VAT to the configured decimals, halves to the even digit, and the total their sum.
    PricingDatabase db;
    RecordingDialogFactory factory;
    struct Case {
        const char* what;
        const char* servicio;
        // The list only refers to its elements. They live as long as `cases` because the braces
        // are written in its initializer; a Case filled from a temporary list elsewhere would be
        // left pointing at nothing.
        std::initializer_list<std::pair<const char*, const char*>> lineas;
        const char* neto;
        const char* iva;
        const char* iva2;
        const char* total;
    };
    // VAT is taken on the rounded net: 10.125 becomes 10.12, 21 % of it is 2.1252, hence 2.13. A
    // net of 10.50 gives 2.205, a half that goes to the even 2.20. In the last case 100.05 at 10.5
    // % is 10.50525, so 10.51, and 1100.15 + 210.02 + 10.51 = 1320.68.
    const Case cases[] = {
        {"a half cent of net to the even cent below", "10.125", {}, "10.12", "2.13", "0", "12.25"},
        {"a half cent of net to the even cent above", "10.135", {}, "10.14", "2.13", "0", "12.27"},
        {"a half cent of VAT to the even cent", "10.50", {}, "10.5", "2.2", "0", "12.7"},
        {"a returned line", "-10.125", {}, "-10.12", "-2.13", "0", "-12.25"},
        {"the VAT of a rate rounded once", "", {{"1000.10", "21"}}, "1000.1", "210.02", "0", "1210.12"},
        {"the VAT of each rate rounded",
         "",
         {{"1000.10", "21"}, {"100.05", "10.5"}},
         "1100.15",
         "210.02",
         "10.51",
         "1320.68"},
    };
    for (const Case& c : cases) {
        Voucher v(c.servicio, c.lineas);
        EXPECT_EQ(v.t.mNetoGravado, money(c.neto)) << c.what;
        EXPECT_EQ(v.t.mImporteIVA, money(c.iva)) << c.what;
        EXPECT_EQ(v.t.mImporteIVA2, money(c.iva2)) << c.what;
        EXPECT_EQ(v.t.mTotal, money(c.total)) << c.what;
    }
}

TEST(Totalizar, EveryNetOfAServiceLineRoundsAsTheCentsSay)
{
    // Nets of a service line from 10 to 10.60 in steps of a quarter of a cent (every half cent of the net among them,
    // and a net whose VAT falls on a half cent), and their opposites: the net, its VAT at 21 % and the total, each
    // worked out here to the even cent.
    PricingDatabase db;
    RecordingDialogFactory factory;
    for (int paso = 0; paso <= 240; ++paso) {
        for (const int signo : {1, -1}) {
            // Raw units are ten-thousandths, so a step of 25 is 0.0025. Step 2 gives 10.005, a
            // half that goes to 10.00, and step 240 gives 10.60.
            const Currency neto = Currency::fromRaw(signo * (100000 + paso * 25));
            // The Latin-1 bytes are a temporary that lasts until the constructor returns, which is
            // enough because Voucher keeps no pointer to them.
            Voucher v(neto.toString().toLatin1().constData(), {});
            const Currency netoCentavos = toCents(neto);
            // The rounded net is a multiple of 100 raw units, so dividing by 100 is exact and no
            // half gets lost: 10.50 gives 105000 * 21 / 100 = 22050, a half cent that goes to
            // 2.20.
            const Currency iva = toCents(Currency::fromRaw(netoCentavos.raw() * 21 / 100));
            ASSERT_EQ(v.t.mNetoGravado, netoCentavos) << neto.toString().toStdString();
            ASSERT_EQ(v.t.mImporteIVA, iva) << neto.toString().toStdString();
            ASSERT_EQ(v.t.mTotal, netoCentavos + iva) << neto.toString().toStdString();
        }
    }
}

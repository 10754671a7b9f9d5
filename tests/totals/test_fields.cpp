// The totals fields: their checks, the keys and colours as the operator meets them, the highlighted captions.

#include <QMap>

#include "TotalsDialogFixture.h"
#include "erplib/UtilCadenas.h"
#include "platform/LocaleGuard.h"
#include "pricing/EngineText.h"

namespace
{

const QString kAlicuota = QStringLiteral("La Alicuota de Iva debe ser mayor a cero y menor o igual a 100");
const QString kNumericoIva = QStringLiteral("El campo debe ser numerico!!!");
const QString kNumerico = QStringLiteral("El Campo debe ser numerico");
const QString kPorcentaje = QStringLiteral("El Porcentaje debe ser >= 0 y <= 100");

} // namespace

TEST_F(TotalsDialogTest, FieldRulesAcceptOrRefuseWithOneBox)
{
    struct Row {
        bool compra;
        const char* field;
        const char* text;
        const char* message; // "" accepted
        const char* shownAfter = nullptr;
    };
    const Row rows[] = {
        {false, "AlicIva", "0", ""},
        {false, "AlicIva", "100", ""},
        {false, "AlicIva", "100.01", "La Alicuota de Iva debe ser mayor a cero y menor o igual a 100"},
        {false, "AlicIva", "-1", "La Alicuota de Iva debe ser mayor a cero y menor o igual a 100"},
        {false, "AlicIva", "abc", ""}, // no numeric test: reads 0
        {false, "AlicIVA2", "abc", ""},
        {false, "AlicIVA3", "101", "La Alicuota de Iva debe ser mayor a cero y menor o igual a 100"},
        {false, "AlicIVARec", "abc", "El campo debe ser numerico!!!"},
        {false, "AlicIVARec", "101", "La Alicuota de Iva debe ser mayor a cero y menor o igual a 100"},
        {false, "ImporteIVA", "x", "El campo debe ser numerico!!!"},
        {false, "ImpuestoInt", "", "El campo debe ser numerico!!!"},
        {false, "PorcentDescuento", "10", ""},
        {false, "PorcentDescuento", "10.5", "No se puede ingresar un descuento mayor al 10 %"},
        {false, "PorcentDescuento", "100", ""},
        {false, "PorcentDescuento", "101", "El Porcentaje debe ser >= 0 y <= 100"},
        {false, "PorcentDescuento", "diez", "El Campo debe ser numerico"},
        {true, "PorcentDescuento", "50", ""},
        {false, "PorcentDescuento1", "5", "No puede descontar Servicios porque el Importe es 0.00", "0.00"},
        {false, "PorcentDescuento1", "0", ""},
        {false, "PorcentDescuento2", "5", ""}, // the articles have an amount
        {false, "PorcentDescuento3", "5", "No puede descontar Otros Conceptos porque el Importe es 0.00", "0.00"},
        {false, "ImpDescuento", "", ""},
        {false, "ImpDescuento", "uno", "El Campo debe ser numerico"},
        // A group's discount amount is its percentage of the group: refused, both fields show what counts.
        {false, "ImpDescuento1", "10", "No puede descontar Servicios porque el Importe es 0.00", "0.00"},
        {false, "ImpDescuento2", "1200", "El Porcentaje debe ser >= 0 y <= 100", "0.00"},
        {false, "ImpDescuento2", "-5", "El Porcentaje debe ser >= 0 y <= 100", "0.00"},
        {false, "ImpDescuento3", "x", "El Campo debe ser numerico"},
        {false, "TOTAL", "-5", "", "-5.00"}, // locked: the sign is not checked
        {false, "TOTAL", "x", "Debe Ingresar un valor numérico."},
        {false, "PercepIVA", "x", "El Campo debe ser numerico"},
        {false, "PercepIb", "x", "El Campo debe ser numerico"},
        {true, "NetoGravado", "x", "El Campo debe ser numerico"},
        {true, "Parcial", "x", "El Campo debe ser numerico"},
        {false, "Parcial", "x", ""}, // disabled on a sale: not checked
        {true, "PorcMDescuento3", "x", "El Campo debe ser numerico"},
        {false, "SubTOTAL", "x", ""}, // no rule
        {false, "ImpMDescuento1", "x", ""},
    };
    for (const Row& r : rows) {
        Totales d;
        r.compra ? purchase(d) : sale(d);
        load(d);
        boxes.clear();
        d.enter(r.field, QString::fromLatin1(r.text));
        const std::string what = std::string(r.field) + " '" + r.text + "'";
        if (*r.message) {
            EXPECT_TRUE(d.mHayError) << what;
            ASSERT_EQ(boxes.boxes().size(), 1) << what;
            EXPECT_EQ(boxes.boxes()[0].prompt, QString::fromUtf8(r.message)) << what;
            EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Aviso al operador!!")) << what;
            EXPECT_EQ(boxes.boxes()[0].buttons, 16) << what;
        } else {
            EXPECT_FALSE(d.mHayError) << what;
            EXPECT_TRUE(boxes.boxes().isEmpty()) << what << ": " << prompts().join(" | ").toStdString();
        }
        if (r.shownAfter) {
            EXPECT_EQ(d.text(r.field), QLatin1String(r.shownAfter)) << what;
        }
        // A group's discount amount that is refused leaves its percentage as it was.
        const QString campo = QString::fromLatin1(r.field);
        if (campo.startsWith(QLatin1String("ImpDescuento")) && campo.size() == 13) {
            EXPECT_EQ(d.field(qPrintable(QStringLiteral("PorcentDescuento") + campo.back()))->text(),
                      QStringLiteral("0.00"))
                << what;
        }
        boxes.clear();
    }
}

TEST_F(TotalsDialogTest, CheckedValuesAreStoredAndRecalculated)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    // A discount: stored, the VAT follows, and the maximum is read as the configuration has it.
    d.enter("PorcentDescuento", QStringLiteral("10"));
    EXPECT_EQ(d.pDescuento.value(), 10);
    EXPECT_EQ(d.text("ImpDescuento"), QStringLiteral("100.00"));
    EXPECT_EQ(d.text("ImporteIVA"), QStringLiteral("189.00"));
    EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1089.00"));
    // A refused maximum goes back to the discount accepted before.
    d.enter("PorcentDescuento", QStringLiteral("10.5"));
    EXPECT_EQ(d.pDescuento.value(), 10);
    EXPECT_EQ(d.text("PorcentDescuento"), QStringLiteral("10.00"));
    EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1089.00"));
    boxes.clear();
    // A discount amount becomes its percentage of the total before the discount (or of the partial with the mark):
    // 54.45 of 1210 is 4.5 %, 45 off the partial, and the total is 1210 less 54.45. Typed again, nothing moves.
    for (int vez = 0; vez < 2; ++vez) {
        d.enter("ImpDescuento", QStringLiteral("54.45"));
        EXPECT_EQ(d.text("PorcentDescuento"), QStringLiteral("4.50")) << vez;
        EXPECT_EQ(d.text("ImpDescuento"), QStringLiteral("45.00")) << vez;
        EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1155.55")) << vez;
    }
    d.ChkDtoParcial->setChecked(true);
    d.enter("ImpDescuento", QStringLiteral("20"));
    EXPECT_EQ(d.text("PorcentDescuento"), QStringLiteral("2.00"));
    d.enter("ImpDescuento", QStringLiteral("20.00")); // the amount it already has: nothing to convert
    EXPECT_EQ(d.text("PorcentDescuento"), QStringLiteral("2.00"));
    expectNoBox();
    // A rate recomputes its VAT on the taxed net after the discount shown (2 %).
    d.enter("AlicIva", QStringLiteral("10.5"));
    EXPECT_EQ(d.pAlicIVA.value(), QStringLiteral("10.50"));
    EXPECT_EQ(d.mUltimoAlicIva, QStringLiteral("10.5"));
    EXPECT_EQ(d.text("NetoGravado"), QStringLiteral("980.00"));
    EXPECT_EQ(d.text("ImporteIVA"), QStringLiteral("102.90"));
    // The total is shown formatted.
    d.enter("TOTAL", QStringLiteral("7"));
    EXPECT_EQ(d.text("TOTAL"), QStringLiteral("7.00"));
}

TEST_F(TotalsDialogTest, TheAdditionalRatesAreStoredAndRecomputeTheirOwnVat)
{
    // Each rate on a sale without nets by rate: its VAT on the whole taxed net of 1000.
    const struct {
        const char* rate;
        const char* text;
        DialogField<QString> Totales::*stored;
        const char* amount;
        const char* expected;
    } cases[] = {
        {"AlicIVARec", "10", &Totales::pAlicIVARec, "ImpIVARec", "100.00"},
        {"AlicIVA2", "27", &Totales::pAlicIVA2, "ImpIVA2", "270.00"},
        {"AlicIVA3", "5", &Totales::pAlicIVA3, "ImpIVA3", "50.00"},
    };
    for (const auto& c : cases) {
        Totales d;
        sale(d);
        load(d);
        d.enter(c.rate, QString::fromLatin1(c.text));
        expectNoBox();
        EXPECT_EQ((d.*c.stored).value(), QString::fromLatin1(c.text) + QStringLiteral(".00")) << c.rate;
        EXPECT_EQ(d.text(c.amount), QLatin1String(c.expected)) << c.rate;
        EXPECT_EQ(d.text("ImporteIVA"), QStringLiteral("210.00")) << c.rate;
    }
}

TEST_F(TotalsDialogTest, ADiscountAmountOnABaseOfZeroIsReportedAsTheChecksFailure)
{
    Totales& d = *dialog;
    sale(d, "0");
    load(d);
    boxes.queueAnswer(vb::vbAbort);
    d.enter("ImpDescuento", QStringLiteral("10"));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.boxes()[0].prompt.contains(QStringLiteral("CampoValida"))) << prompts().join(" | ").toStdString();
    EXPECT_TRUE(boxes.boxes()[0].prompt.contains(QStringLiteral("11"))) << prompts().join(" | ").toStdString();
    EXPECT_EQ(d.text("PorcentDescuento"), QStringLiteral("0.00"));
}

TEST_F(TotalsDialogTest, NetsPartialAndPerceptionsOfAPurchase)
{
    Totales& d = *dialog;
    purchase(d);
    d.pImpuestoInterno = money("50"); // the subtotal then differs from the nets and the taxes
    load(d);
    d.enter("NetoGravado", QStringLiteral("800"));
    EXPECT_EQ(d.pNetoGravado.value(), money("800"));
    EXPECT_EQ(d.mNetoGravadoBase, money("800"));
    EXPECT_EQ(d.text("ImporteIVA"), QStringLiteral("168.00")) << "a purchase's VAT follows its net";
    d.enter("Parcial", QStringLiteral("900"));
    EXPECT_EQ(d.mParcialBase, money("900"));
    EXPECT_EQ(d.text("SubTOTAL"), QStringLiteral("900.00"));
    d.enter("PercepIb", QStringLiteral("12.5"));
    EXPECT_EQ(d.pPercepcionIBrutos.value(), money("12.5"));
    EXPECT_EQ(d.mTotalRetIB.value(), money("12.5"));
    EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1030.50")); // 800 + 168 + 50 + 12.50
    d.enter("SubServicios", QStringLiteral("30"));
    EXPECT_EQ(d.pServiciosSinIVA.value(), money("30"));
    d.enter("NetoNoGravado", QStringLiteral("40"));
    EXPECT_EQ(d.pNetoNoGravado.value(), money("40"));
    EXPECT_EQ(d.text("NetoNoGravado"), QStringLiteral("40.00"));
    EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1070.50")); // and the untaxed 40
    expectNoBox();
}

TEST_F(TotalsDialogTest, EnterMovesOnAndColoursFollowTheFocus)
{
    Totales& d = *dialog;
    purchase(d); // nets and perceptions are open to typing
    load(d);
    show(d, [this](Totales& d) {
        press(Qt::Key_Return, Qt::ShiftModifier); // to the totals tab
        EntryField* descuento = d.field("PorcentDescuento");
        ASSERT_EQ(focus(), descuento);
        EXPECT_EQ(descuento->BackColor(), 0xC0FFFFu);
        EXPECT_EQ(descuento->ForeColor(), 0x800000u);
        EXPECT_EQ(descuento->selectedText(), QStringLiteral("0.00"));
        EXPECT_EQ(d.mIndiceActual, 1);
        type(QStringLiteral("5"));
        press(Qt::Key_Return);
        EXPECT_EQ(focus(), d.field("ImpDescuento"));
        EXPECT_EQ(descuento->BackColor(), 0xFFFFFFu);
        EXPECT_EQ(descuento->ForeColor(), 0u);
        EXPECT_EQ(descuento->text(), QStringLiteral("5.00"));
        EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1149.50"));

        // A refusal keeps the focus where it is.
        d.field("PercepIb")->setFocus();
        retype(QStringLiteral("1-2")); // a numeric field takes digits and signs only
        press(Qt::Key_Return);
        expectBox(kNumerico);
        EXPECT_EQ(focus(), d.field("PercepIb"));
        // From the gross-income perception straight to the total, from the total to the accept button.
        retype(QStringLiteral("10"));
        press(Qt::Key_Return);
        EXPECT_EQ(focus(), d.field("TOTAL"));
        EXPECT_EQ(d.field("PercepIb")->BackColor(), 0xFFFFFFu);
        press(Qt::Key_Return);
        EXPECT_EQ(focus(), d.CmdAceptar.get());
        EXPECT_EQ(d.field("TOTAL")->BackColor(), 0xC0FFFFu); // the total rests on light yellow
        expectNoBox();
        d.CmdCancelar->click();
    });
}

TEST_F(TotalsDialogTest, LeavingAFieldChecksItButDoesNotHoldTheFocus)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [this](Totales& d) {
        press(Qt::Key_Return, Qt::ShiftModifier);
        retype(QStringLiteral("50"));
        press(Qt::Key_Tab);
        expectBox(QStringLiteral("No se puede ingresar un descuento mayor al 10 %"));
        EXPECT_EQ(focus(), d.field("ImpDescuento"));
        d.CmdCancelar->click();
    });
}

TEST_F(TotalsDialogTest, WithAManualTotalAGroupFieldTheFocusEntersIsTypedOverNotAppendedTo)
{
    // Entering an item group's field rebuilds the partial and writes the fields again; the text the focus finds
    // is still the one a digit replaces.
    setConfig(QStringLiteral("UsaDescuentoDiferencialPorSolapa"), QStringLiteral("SI"));
    struct Case {
        const char* what;
        bool compra;
        std::function<void()> toField; // from the articles subtotal, where the dialog opens
        const char* field;
    };
    const Case cases[] = {
        {"the articles subtotal the dialog opens on", true, [] {}, "SubArticulos"},
        {"the services subtotal, Shift+Tab", true, [] { press(Qt::Key_Tab, Qt::ShiftModifier); }, "SubServicios"},
        {"the articles discount, Tab", false, [] { press(Qt::Key_Tab); }, "PorcentDescuento2"},
    };
    for (const Case& c : cases) {
        Totales d;
        c.compra ? purchase(d) : sale(d);
        d.pTotalManual = true;
        load(d);
        show(d, [&](Totales& d) {
            ASSERT_EQ(focus(), d.field("SubArticulos")) << c.what;
            c.toField();
            ASSERT_EQ(focus(), d.field(c.field)) << c.what;
            EXPECT_EQ(d.field(c.field)->selectedText(), d.text(c.field)) << c.what;
            type(QStringLiteral("5"));
            EXPECT_EQ(d.text(c.field), QStringLiteral("5")) << c.what;
            d.CmdCancelar->click();
        });
    }
    expectNoBox();
}

TEST_F(TotalsDialogTest, EnterOnALockedPerceptionMovesToTheNextField)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [](Totales& d) {
        d.SSTab1->setCurrentIndex(0);
        d.field("PercepIb")->setFocus();
        press(Qt::Key_Return);
        EXPECT_EQ(focus(), d.field("ImpuestoInt"));
        d.CmdCancelar->click();
    });
}

TEST_F(TotalsDialogTest, ATypedTotalRebuildsTheTaxedNet)
{
    struct Row {
        const char* total;
        const char* neto;
    };
    // Untaxed net 20 and VAT 10; the other amounts 0. A total below them is refused.
    for (const Row& r : {Row{"100", "70.00"}, Row{"30", "0.00"}, Row{"20", nullptr}}) {
        Totales d;
        purchase(d, "0");
        load(d);
        d.pImporteIVA = Currency(10);
        d.vatTyped[0] = true; // the clerk's
        d.pNetoNoGravado = Currency(20);
        d.CalcularTotales(false, false);
        d.field("TOTAL")->setLocked(false);
        show(d, [&r, this](Totales& d) {
            d.SSTab1->setCurrentIndex(0);
            d.field("TOTAL")->setFocus();
            retype(QLatin1String(r.total));
            press(Qt::Key_Return);
            if (r.neto) {
                EXPECT_EQ(d.text("NetoGravado"), QLatin1String(r.neto)) << r.total;
            } else {
                expectBox(QStringLiteral(
                    "El total no puede ser menor a la suma de impuestos, percepciones y neto no gravado (30.00)"));
                EXPECT_EQ(d.text("NetoGravado"), QStringLiteral("0.00")) << r.total;
                EXPECT_EQ(d.text("TOTAL"), QStringLiteral("30.00")) << r.total;
            }
            d.CmdCancelar->click();
        });
    }
    // An unlocked total refuses a negative amount.
    Totales d;
    sale(d);
    load(d);
    d.field("TOTAL")->setLocked(false);
    d.enter("TOTAL", QStringLiteral("-5"));
    expectBox(QStringLiteral("Debe ingresar un positivo."));
    d.enter("TOTAL", QStringLiteral("210"));
    expectNoBox();
}

TEST_F(TotalsDialogTest, AManualTotalBelowTheTaxesItHoldsIsRefused)
{
    // A sale of 1000 with VAT 210 and its total typed by hand: a total below the VAT is refused, saying why, and the
    // field keeps the total shown before; any other makes the taxed net. A later rate change keeps the net, and the
    // total adds up.
    for (const char* total : {"0", "100", "209.99", "210", "210.01", "500", "1210", "5000"}) {
        const std::string what = total;
        Totales d;
        sale(d);
        d.pTotalManual = true;
        load(d);
        d.field("TOTAL")->setLocked(false); // as the dialog's activation leaves it
        boxes.clear();
        d.enter("TOTAL", QString::fromLatin1(total));
        const Currency typed = money(total);
        if (typed < Currency(210)) {
            EXPECT_EQ(prompts(), QStringList{QStringLiteral("El total no puede ser menor a la suma de impuestos, "
                                                            "percepciones y neto no gravado (210.00)")})
                << what;
            EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1210.00")) << what;
            EXPECT_EQ(d.text("NetoGravado"), QStringLiteral("1000.00")) << what;
            boxes.clear();
            continue;
        }
        expectNoBox();
        EXPECT_EQ(d.text("NetoGravado"), pricing::money(typed - Currency(210))) << what;
        EXPECT_EQ(d.text("TOTAL"), pricing::money(typed)) << what;
        d.enter("AlicIva", QStringLiteral("10.5"));
        expectNoBox();
        EXPECT_EQ(d.text("NetoGravado"), pricing::money(typed - Currency(210))) << what;
        EXPECT_EQ(UtilCadenas().TextoACurrency(d.text("TOTAL")), UtilCadenas().TextoACurrency(d.text("NetoGravado")) +
                                                                     UtilCadenas().TextoACurrency(d.text("ImporteIVA")))
            << what;
    }
}

TEST_F(TotalsDialogTest, TheFocusedFieldsCaptionIsHighlighted)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    d.Resalta(10, true);
    QFont fuente = d.lblTotales[8]->font();
    EXPECT_TRUE(fuente.bold());
    EXPECT_EQ(colourOf(d.lblTotales[8]), 0xFF0000u);
    d.Resalta(10, false);
    EXPECT_FALSE(d.lblTotales[8]->font().bold());
    EXPECT_EQ(colourOf(d.lblTotales[8]), 0u);
    d.Resalta(36, true);
    EXPECT_TRUE(d.lblTotales[2]->font().bold());
    d.Resalta(12, true);                          // the total has no caption to highlight
    EXPECT_TRUE(d.lblTotales[10]->font().bold()); // bold by design, and untouched
    EXPECT_EQ(colourOf(d.lblTotales[10]), 0u);
    // During an acceptance nothing changes.
    d.mAceptando = true;
    d.Resalta(0, true);
    EXPECT_FALSE(d.lblTotales[0]->font().bold());
    d.mAceptando = false;
    // On a sale a net only highlights.
    d.field("NetoGravado")->setText(QStringLiteral("5"));
    d.Resalta(10, true);
    EXPECT_EQ(d.pNetoGravado.value(), money("1000"));
}

TEST_F(TotalsDialogTest, AManualTotalRebuildsThePartialFromTheGroups)
{
    Totales& d = *dialog;
    sale(d);
    d.pTotalManual = true;
    d.pServiciosSinIVA = money("200");
    d.pRepuestosSinIVA = money("800");
    load(d);
    EXPECT_TRUE(d.field("TOTAL")->Locked());
    d.field("SubServicios")->setText(QStringLiteral("300"));
    d.Resalta(14, false);
    EXPECT_FALSE(d.field("TOTAL")->Locked());
    EXPECT_EQ(d.pParcial.value(), money("1100"));
    EXPECT_EQ(d.text("Parcial"), QStringLiteral("1100.00"));
    EXPECT_EQ(d.text("NetoGravado"), QStringLiteral("1000.00")); // a manual total keeps the net
    // Without a manual total the groups only highlight.
    Totales otro;
    sale(otro);
    load(otro);
    otro.field("SubServicios")->setText(QStringLiteral("300"));
    otro.Resalta(14, true);
    EXPECT_TRUE(otro.field("TOTAL")->Locked());
    EXPECT_EQ(otro.pParcial.value(), money("1000"));
}

TEST_F(TotalsDialogTest, OnAManualTotalVoucherTheTaxedNetStaysAsHandedInAndATypedTotalStands)
{
    // A sale of 1000 at 21 % whose total may be typed by hand (the focus starts in the articles' field, which opens
    // the total to typing). A discount lowers the subtotal; the taxed net its caller handed in stands, with its VAT,
    // also when the focus passes through an item group's field after it. A total typed then stands, with the net it
    // leaves beside the VAT.
    for (const char* descuento : {"2.5", "5", "10"}) {
        for (const bool pasaPorGrupo : {false, true}) {
            SCOPED_TRACE(::testing::Message() << descuento << " %" << (pasaPorGrupo ? ", focus through a group" : ""));
            dialog = std::make_unique<Totales>();
            Totales& d = *dialog;
            sale(d);
            d.pTotalManual = true;
            d.pRepuestosSinIVA = money("1000");
            load(d);
            d.Resalta(15, true);
            d.Resalta(15, false);
            d.enter("PorcentDescuento", QString::fromLatin1(descuento));
            if (pasaPorGrupo) {
                d.Resalta(15, true);
                d.Resalta(15, false);
            }
            const QMap<QString, QString> subtotales = {{"2.5", "975.00"}, {"5", "950.00"}, {"10", "900.00"}};
            EXPECT_EQ(d.text("SubTOTAL"), subtotales.value(QLatin1String(descuento)));
            EXPECT_EQ(d.text("NetoGravado"), QStringLiteral("1000.00"));
            EXPECT_EQ(d.text("ImporteIVA"), QStringLiteral("210.00"));
            EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1210.00"));
            d.enter("TOTAL", QStringLiteral("1000"));
            EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1000.00"));
            EXPECT_EQ(d.text("NetoGravado"), QStringLiteral("790.00"));
            expectNoBox();
        }
    }
}

TEST_F(TotalsDialogTest, ADiscountTypedAsAnAmountIsTheDiscountTaken)
{
    // A sale of 70368 at 21 %, "Descuento sobre el Neto" ticked: 1500 typed as the discount is the discount. Its
    // percentage of the partial is 2.1316507...; the field shows it with the decimals that give 1500 back, 2.13165
    // (70368 x 2.13165 % is 1499.9995; 2.1317 % would be 1500.03, 2.13 % 1498.84), and the caller gets that. The
    // subtotal and the net are 68868, its VAT 14462.28, the total 83330.28; on the workstation of es_AR the same.
    const struct {
        QLocale locale;
        const char* porcentaje;
    } puestos[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "2.13165"},
                   {LocaleGuard::spanishArgentina(), "2,13165"}};
    for (const auto& puesto : puestos) {
        LocaleGuard locale(puesto.locale);
        dialog = std::make_unique<Totales>();
        Totales& d = *dialog;
        sale(d, "70368");
        load(d);
        d.ChkDtoParcial->setChecked(true);
        d.enter("ImpDescuento", QStringLiteral("1500"));
        expectNoBox();
        const QString coma = QString(QLocale().decimalPoint());
        auto importe = [&coma](const char* texto) { return QString::fromLatin1(texto).replace(u'.', coma); };
        EXPECT_EQ(d.text("ImpDescuento"), importe("1500.00"));
        EXPECT_EQ(d.text("PorcentDescuento"), QLatin1String(puesto.porcentaje));
        // The field shows it whole, its frame and margins aside.
        const EntryField* campoPorcentaje = d.field("PorcentDescuento");
        EXPECT_LE(campoPorcentaje->fontMetrics().horizontalAdvance(campoPorcentaje->text()) + 12,
                  campoPorcentaje->width());
        EXPECT_EQ(d.text("SubTOTAL"), importe("68868.00"));
        EXPECT_EQ(d.text("NetoGravado"), importe("68868.00"));
        EXPECT_EQ(d.text("ImporteIVA"), importe("14462.28"));
        EXPECT_EQ(d.text("TOTAL"), importe("83330.28"));
        // Checked again as the acceptance checks it, and copied for the caller: the percentage shown.
        d.enter("PorcentDescuento", d.text("PorcentDescuento"));
        d.enter("ImpDescuento", d.text("ImpDescuento"));
        d.CargarValores();
        EXPECT_EQ(d.pImporteDescuento.value(), money("1500"));
        EXPECT_EQ(d.pDescuento.value(), 2.13165);
        EXPECT_EQ(d.pSubtotal.value(), money("68868"));
        EXPECT_EQ(d.text("TOTAL"), importe("83330.28"));
    }

    // A purchase of 341000 under the supplier's 5 % and 2 %, which leave 317471: 1500 typed is taken off what the
    // cascade left, 0.472484 % of it (317471 x 0.472484 % is 1499.9997; 0.47248 % would be 1499.99).
    setConfig(QStringLiteral("UsaMultiplesDescuentosCompras"), QStringLiteral("SI"));
    dialog = std::make_unique<Totales>();
    Totales& d = *dialog;
    purchase(d, "341000");
    d.PorcMDescuento1 = 5;
    d.PorcMDescuento2 = 2;
    load(d);
    EXPECT_EQ(d.text("SubTOTAL"), QStringLiteral("317471.00"));
    d.ChkDtoParcial->setChecked(true);
    d.enter("ImpDescuento", QStringLiteral("1500"));
    expectNoBox();
    EXPECT_EQ(d.text("ImpDescuento"), QStringLiteral("1500.00"));
    EXPECT_EQ(d.text("PorcentDescuento"), QStringLiteral("0.472484"));
    EXPECT_EQ(d.text("SubTOTAL"), QStringLiteral("315971.00"));
    EXPECT_EQ(d.text("NetoGravado"), QStringLiteral("315971.00"));
}

TEST_F(TotalsDialogTest, AFieldNameInAnyLetterCaseFindsItsRule)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    EntryField otro;
    otro.setDataField(QStringLiteral("alicivarec"));
    otro.setText(QStringLiteral("abc"));
    d.CampoValida(&otro);
    expectBox(kNumericoIva);
    otro.setDataField(QStringLiteral("percepib"));
    otro.setText(QStringLiteral("7"));
    d.CampoValida(&otro);
    expectNoBox();
    EXPECT_EQ(d.pPercepcionIBrutos.value(), Currency(7));
}

TEST_F(TotalsDialogTest, ACascadedDiscountIsAPercentageAsTheOverallDiscountIs)
{
    // Each of the supplier's five cascaded discounts, typed inside or outside 0 to 100: outside, it is refused as the
    // overall discount is, and no net, VAT or total goes below zero.
    setConfig(QStringLiteral("UsaMultiplesDescuentosCompras"), QStringLiteral("SI"));
    for (int k = 1; k <= 5; ++k) {
        for (const char* texto : {"-50", "-0.01", "0", "35", "100", "100.01", "150"}) {
            const std::string what = "PorcMDescuento" + std::to_string(k) + " '" + texto + "'";
            Totales d;
            purchase(d);
            load(d);
            boxes.clear();
            const QByteArray nombre = "PorcMDescuento" + QByteArray::number(k);
            d.enter(nombre.constData(), QString::fromLatin1(texto));
            const double valor = QString::fromLatin1(texto).toDouble();
            if (valor < 0 || valor > 100) {
                EXPECT_TRUE(d.mHayError) << what;
                EXPECT_EQ(prompts(), QStringList{QStringLiteral("El Porcentaje debe ser >= 0 y <= 100")}) << what;
                EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1210.00")) << what;
            } else {
                EXPECT_FALSE(d.mHayError) << what;
                EXPECT_TRUE(prompts().isEmpty()) << what;
            }
            for (const char* f : {"NetoGravado", "ImporteIVA", "TOTAL"})
                EXPECT_GE(UtilCadenas().TextoACurrency(d.text(f)), Currency()) << what << " " << f;
            boxes.clear();
        }
    }
}

TEST_F(TotalsDialogTest, OnACommaWorkstationTheFieldsReadAndWriteCommas)
{
    LocaleGuard locale(LocaleGuard::spanishArgentina());
    Totales& d = *dialog;
    sale(d);
    d.pAlicIVA = QStringLiteral("21,00");
    load(d);
    EXPECT_EQ(d.text("AlicIva"), QStringLiteral("21,00"));
    d.enter("PorcentDescuento", QStringLiteral("2,5"));
    EXPECT_EQ(d.text("ImpDescuento"), QStringLiteral("25,00"));
    EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1179,75"));
    expectNoBox();
}

TEST_F(TotalsDialogTest, EveryFieldChangeRecalculatesFromTheFieldsAsShown)
{
    // A rate or a group discount typed after the overall discount: the net keeps every discount shown beside it.
    setConfig(QStringLiteral("UsaDescuentoDiferencialPorSolapa"), QStringLiteral("SI"));
    Totales& d = *dialog;
    sale(d);
    d.pNetoGravadoInsumos = money("1000");
    load(d);
    show(d, [this](Totales& d) {
        press(Qt::Key_Return, Qt::ShiftModifier);
        type(QStringLiteral("5"));
        press(Qt::Key_Return);
        const struct {
            const char* field;
            const char* typed;
            const char* neto;
            const char* iva;
            const char* total;
        } steps[] = {
            {"AlicIva", "27", "950.00", "256.50", "1206.50"},
            {"AlicIva", "21", "950.00", "199.50", "1149.50"},
            {"PorcentDescuento2", "10", "855.00", "179.55", "1034.55"}, // 100 off the articles, then 5 %
        };
        for (const auto& s : steps) {
            d.field(s.field)->setFocus();
            retype(QLatin1String(s.typed));
            press(Qt::Key_Return);
            expectNoBox();
            const std::string what = std::string(s.field) + " " + s.typed;
            EXPECT_EQ(d.text("PorcentDescuento"), QStringLiteral("5.00")) << what;
            EXPECT_EQ(d.text("NetoGravado"), QLatin1String(s.neto)) << what;
            EXPECT_EQ(d.text("ImporteIVA"), QLatin1String(s.iva)) << what;
            EXPECT_EQ(d.text("TOTAL"), QLatin1String(s.total)) << what;
        }
        d.CmdCancelar->click();
    });
}

TEST_F(TotalsDialogTest, ADiscountRefusedAboveTheMaximumGoesBackToTheLastOneAccepted)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [this](Totales& d) {
        press(Qt::Key_Return, Qt::ShiftModifier);
        type(QStringLiteral("5"));
        press(Qt::Key_Return);
        d.field("PorcentDescuento")->setFocus();
        retype(QStringLiteral("50"));
        press(Qt::Key_Return);
        expectBox(QStringLiteral("No se puede ingresar un descuento mayor al 10 %"));
        EXPECT_EQ(focus(), d.field("PorcentDescuento"));
        EXPECT_EQ(d.text("PorcentDescuento"), QStringLiteral("5.00"));
        EXPECT_EQ(d.pDescuento.value(), 5);
        // The next recalculation still takes 5 %.
        d.field("AlicIva")->setFocus();
        retype(QStringLiteral("21"));
        press(Qt::Key_Return);
        expectNoBox();
        EXPECT_EQ(d.text("ImpDescuento"), QStringLiteral("50.00"));
        EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1149.50"));
        d.CmdCancelar->click();
    });
}

TEST_F(TotalsDialogTest, AnAmountBeyondTheAmountTypeIsRefusedInItsFieldAndTheDialogGoesOn)
{
    // Each refused with its field's numeric message, the field back at its last value: a number the amount type
    // cannot hold, or one that makes the total too large for it. A discount typed next is taken as usual,
    // without any other box.
    const char* enorme = "99999999999999999999";
    const char* alLimite = "922337203685477";
    struct Row {
        bool compra;
        const char* field;
        const char* typed;
        const QString& message;
    };
    const Row rows[] = {
        {true, "ImpuestoInt", enorme, kNumericoIva},    {true, "ImporteIVA", enorme, kNumericoIva},
        {true, "NetoGravado", enorme, kNumerico},       {true, "NetoNoGravado", enorme, kNumerico},
        {true, "Parcial", enorme, kNumerico},           {true, "PercepIVA", enorme, kNumerico},
        {true, "PercepIb", enorme, kNumerico},          {true, "SubServicios", enorme, kNumerico},
        {false, "AlicIVARec", enorme, kNumericoIva},    {false, "ImpDescuento", enorme, kNumerico},
        {false, "PorcentDescuento", enorme, kNumerico}, {true, "ImpuestoInt", alLimite, kNumericoIva},
        {true, "PercepIb", alLimite, kNumerico},
    };
    for (const Row& r : rows) {
        Totales d;
        r.compra ? purchase(d) : sale(d);
        load(d);
        show(d, [&](Totales& d) {
            d.SSTab1->setCurrentIndex(0);
            EntryField* campo = d.field(r.field);
            const QString antes = campo->text();
            const std::string what = std::string(r.field) + " " + r.typed;
            campo->setFocus();
            retype(QLatin1String(r.typed));
            press(Qt::Key_Return);
            expectBox(r.message);
            EXPECT_EQ(focus(), campo) << what;
            EXPECT_EQ(campo->text(), antes) << what;
            EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1210.00")) << what;
            d.field("PorcentDescuento")->setFocus();
            retype(QStringLiteral("5"));
            press(Qt::Key_Return);
            expectNoBox();
            EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1149.50")) << what;
            d.CmdCancelar->click();
        });
    }
}

TEST_F(TotalsDialogTest, APurchasesVatFollowsItsNetAfterEveryDiscountAndATypedVatIsKept)
{
    // The supplier's 5 % and 2 % on 1000 at 10.5 %, a rate other than the general one.
    setConfig(QStringLiteral("UsaMultiplesDescuentosCompras"), QStringLiteral("SI"));
    Totales& d = *dialog;
    purchase(d);
    d.pAlicIVA = QStringLiteral("10.50");
    d.pImporteIVA = money("105");
    d.pTieneTasaIVADiferencial = true;
    d.pImporteIvaInsumos = money("105");
    d.pNetoGravadoInsumos = money("1000");
    d.PorcMDescuento1 = 5;
    d.PorcMDescuento2 = 2;
    load(d);
    EXPECT_EQ(d.text("NetoGravado"), QStringLiteral("931.00"));
    EXPECT_EQ(d.text("ImporteIVA"), QStringLiteral("97.76"));
    EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1028.76"));
    show(d, [this](Totales& d) {
        press(Qt::Key_Return, Qt::ShiftModifier);
        // An overall discount on top: the VAT follows.
        type(QStringLiteral("10"));
        press(Qt::Key_Return);
        EXPECT_EQ(d.text("NetoGravado"), QStringLiteral("837.90"));
        EXPECT_EQ(d.text("ImporteIVA"), QStringLiteral("87.98"));
        // The clerk types the VAT of the supplier's invoice: kept and counted, whatever is recalculated after.
        d.field("ImporteIVA")->setFocus();
        retype(QStringLiteral("88"));
        press(Qt::Key_Return);
        EXPECT_EQ(d.text("TOTAL"), QStringLiteral("925.90"));
        for (const auto& [field, typed] : {std::pair{"PercepIVA", "10"}, std::pair{"PorcentDescuento", "0"}}) {
            d.field(field)->setFocus();
            retype(QLatin1String(typed));
            press(Qt::Key_Return);
            EXPECT_EQ(d.text("ImporteIVA"), QStringLiteral("88.00")) << field;
        }
        EXPECT_EQ(d.text("NetoGravado"), QStringLiteral("931.00"));
        EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1029.00"));
        expectNoBox();
        d.CmdCancelar->click();
    });
}

// Acceptance and cancel, the payment tab's totals, and the numbering and account helpers.

#include "TotalsDialogFixture.h"
#include "platform/Vb.h"

namespace
{

// Writes a payment row into the grid as the grid's editing leaves it.
void paymentRow(Totales& d, int row, const char* cuenta, const char* importe, const char* medio = "",
                const char* observaciones = "")
{
    FlexGridWidget* grid = d.MSFlexGrid2;
    if (grid->Rows() <= row) grid->setRows(row + 1);
    grid->setTextMatrix(row, PaymentColumn::Cpte, QLatin1String(cuenta));
    grid->setTextMatrix(row, PaymentColumn::Importe, QLatin1String(importe));
    grid->setTextMatrix(row, PaymentColumn::AuxMedioDePago, QLatin1String(medio));
    grid->setTextMatrix(row, PaymentColumn::Observaciones, QLatin1String(observaciones));
}

} // namespace

TEST_F(TotalsDialogTest, AcceptingWithoutPaymentsGoesToThePaymentTabAtMostTwice)
{
    // No cash account is configured: nothing is proposed, and the payments stay empty.
    setConfig(QStringLiteral("MEDIODEPAGOCONTADO"), QString());
    Totales& d = *dialog;
    sale(d);
    load(d);
    // No payment in any row: no account, nor an amount.
    d.row(1, {{PaymentColumn::Cpte, "  "}, {PaymentColumn::Importe, "  "}});
    d.txtEdit2->hide(); // the cell editor that opened on the account is not left open over the emptied row
    d.ObtieneTotales();
    d.mTotalDescuentos = Currency(3);
    show(d, [](Totales& d) {
        d.ChkImprimeCobranza->setChecked(true);
        d.SSTab1->setCurrentIndex(0);
        for (int vez = 1; vez <= 2; ++vez) {
            press(Qt::Key_F2);
            EXPECT_TRUE(d.isVisible()) << vez;
            EXPECT_EQ(d.SSTab1->currentIndex(), 1) << vez;
            EXPECT_TRUE(d.pAcepto.value()) << vez;
            EXPECT_FALSE(d.pImprimirRecibo.value()) << vez;
            EXPECT_EQ(d.mTotalDescuentos, Currency()) << vez;
            EXPECT_FALSE(d.pCargoMediosDePago.value()) << vez;
        }
        press(Qt::Key_F2); // the third time closes
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(d.pAcepto.value());
    expectNoBox();

    // Without the payment tab the first acceptance closes.
    Totales sinPagos;
    sale(sinPagos);
    sinPagos.pNoHabilitarMediosDePago = true;
    load(sinPagos);
    show(sinPagos, [](Totales& d) {
        d.ChkImprimeCobranza->setChecked(true);
        d.CmdAceptar->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(sinPagos.pAcepto.value());
    EXPECT_FALSE(sinPagos.pImprimirRecibo.value());
}

TEST_F(TotalsDialogTest, TheAcceptanceThatClosesFromTheTotalsTabHandsBackTheRetentionsOfItsRows)
{
    // A purchase with a VAT retention of 20,000 typed in the payments, then F2 from the totals tab three times: the
    // two that stay open count no retention yet, the third closes and hands the row back with its retention.
    Totales& d = *dialog;
    purchase(d);
    load(d);
    show(d, [](Totales& d) {
        clickCell(d.MSFlexGrid2, 1, PaymentColumn::Cpte);
        for (const char* typed : {"RIVA", "20000"}) {
            type(QString::fromLatin1(typed));
            press(Qt::Key_Return);
        }
        for (int vez = 1; vez <= 3; ++vez) {
            press(Qt::Key_Return, Qt::ShiftModifier); // to the totals tab
            ASSERT_EQ(d.SSTab1->currentIndex(), 0) << vez;
            press(Qt::Key_F2);
            EXPECT_EQ(d.isVisible(), vez < 3) << vez;
            if (vez < 3) {
                EXPECT_EQ(d.mTotalRetIVA, Currency()) << vez;
            }
        }
    });
    expectNoBox();
    EXPECT_TRUE(d.pAcepto.value());
    EXPECT_TRUE(d.pCargoMediosDePago.value());
    EXPECT_EQ(d.mTotalRetIVA, Currency(20000));
}

TEST_F(TotalsDialogTest, AcceptingOnThePaymentTabHandsTheFieldsBack)
{
    Totales& d = *dialog;
    sale(d);
    d.pImpuestoInterno = money("5");
    d.pPercepcionIVA = money("7");
    load(d);
    show(d, [](Totales& d) {
        d.ChkImprimeCobranza->setChecked(true);
        d.SSTab1->setCurrentIndex(0);
        retype(QStringLiteral("4"));
        d.SSTab1->setCurrentIndex(1);
        press(Qt::Key_F2);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(d.pAcepto.value());
    EXPECT_TRUE(d.pImprimirRecibo.value());
    EXPECT_TRUE(d.pCargoMediosDePago.value());
    // CargarValores: the twenty fields as they are shown.
    struct Value {
        const char* field;
        QString value;
    };
    const Value values[] = {
        {"pParcial", d.pParcial.value().toString()},
        {"pDescuento", QString::number(d.pDescuento.value())},
        {"pDescuento1", QString::number(d.pDescuento1.value())},
        {"pImporteDescuento", d.pImporteDescuento.value().toString()},
        {"pImporteDescuento3", d.pImporteDescuento3.value().toString()},
        {"pSubtotal", d.pSubtotal.value().toString()},
        {"pAlicIVA", d.pAlicIVA.value()},
        {"pAlicIVARec", d.pAlicIVARec.value()},
        {"pImporteIVA", d.pImporteIVA.value().toString()},
        {"pImporteIVARec", d.pImporteIVARec.value().toString()},
        {"pPercepcionIVA", d.pPercepcionIVA.value().toString()},
        {"pPercepcionIBrutos", d.pPercepcionIBrutos.value().toString()},
        {"pImpuestoInterno", d.pImpuestoInterno.value().toString()},
        {"pNetoGravado", d.pNetoGravado.value().toString()},
        {"pNetoNoGravado", d.pNetoNoGravado.value().toString()},
        {"pTotal", d.pTotal.value().toString()},
    };
    const Value expected[] = {
        {"pParcial", "1000"},        {"pDescuento", "4"},     {"pDescuento1", "0"},    {"pImporteDescuento", "40"},
        {"pImporteDescuento3", "0"}, {"pSubtotal", "960"},    {"pAlicIVA", "21.00"},   {"pAlicIVARec", "0"},
        {"pImporteIVA", "201.6"},    {"pImporteIVARec", "0"}, {"pPercepcionIVA", "7"}, {"pPercepcionIBrutos", "0"},
        {"pImpuestoInterno", "5"},   {"pNetoGravado", "960"}, {"pNetoNoGravado", "0"}, {"pTotal", "1173.6"},
    };
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(values[i].value, expected[i].value) << values[i].field;
    // The cash row proposed when the dialog opened followed the discount: no advance.
    EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("1173.60"));
    EXPECT_EQ(d.TxtAnticipo->text(), QStringLiteral("0.00"));
}

TEST_F(TotalsDialogTest, CargarValoresReadsTheFieldsAsShown)
{
    Totales& d = *dialog;
    purchase(d);
    load(d);
    struct Field {
        const char* dataField;
        const char* text;
    };
    const Field fields[] = {
        {"Parcial", "1.5"},         {"PorcentDescuento", "2.5"}, {"PorcentDescuento1", "3"}, {"PorcentDescuento2", "4"},
        {"PorcentDescuento3", "5"}, {"ImpDescuento", "6"},       {"ImpDescuento1", "7"},     {"ImpDescuento2", "8"},
        {"ImpDescuento3", "9"},     {"SubTOTAL", "10"},          {"AlicIva", "21.000"},      {"AlicIVARec", " 10.5"},
        {"ImporteIVA", "11"},       {"ImpIVARec", "12"},         {"PercepIVA", "13"},        {"PercepIb", "14"},
        {"ImpuestoInt", "15"},      {"NetoGravado", "16"},       {"NetoNoGravado", "17"},    {"TOTAL", "18.12345"}};
    for (const Field& f : fields)
        d.field(f.dataField)->setText(QLatin1String(f.text));
    d.CargarValores();
    EXPECT_EQ(d.pParcial.value(), money("1.5"));
    EXPECT_EQ(d.pDescuento.value(), 2.5);
    EXPECT_EQ(d.pDescuento1.value(), 3);
    EXPECT_EQ(d.pDescuento2.value(), 4);
    EXPECT_EQ(d.pDescuento3.value(), 5);
    EXPECT_EQ(d.pImporteDescuento.value(), Currency(6));
    EXPECT_EQ(d.pImporteDescuento1.value(), Currency(7));
    EXPECT_EQ(d.pImporteDescuento2.value(), Currency(8));
    EXPECT_EQ(d.pImporteDescuento3.value(), Currency(9));
    EXPECT_EQ(d.pSubtotal.value(), Currency(10));
    EXPECT_EQ(d.pAlicIVA.value(), QStringLiteral("21.000")); // rates as text, unchanged
    EXPECT_EQ(d.pAlicIVARec.value(), QStringLiteral(" 10.5"));
    EXPECT_EQ(d.pImporteIVA.value(), Currency(11));
    EXPECT_EQ(d.pImporteIVARec.value(), Currency(12));
    EXPECT_EQ(d.pPercepcionIVA.value(), Currency(13));
    EXPECT_EQ(d.pPercepcionIBrutos.value(), Currency(14));
    EXPECT_EQ(d.pImpuestoInterno.value(), Currency(15));
    EXPECT_EQ(d.pNetoGravado.value(), Currency(16));
    EXPECT_EQ(d.pNetoNoGravado.value(), Currency(17));
    EXPECT_EQ(d.pTotal.value(), money("18.1234")); // four decimals, halves to even
}

TEST_F(TotalsDialogTest, ATaxedNetNeedsAVatRate)
{
    struct Row {
        const char* neto;
        int empresa;
        bool accepted;
    };
    const Row rows[] = {{"1000", 1, false}, {"0", 1, true}, {"1000", 5, true}, {"1000", 7, true}};
    for (const Row& r : rows) {
        runValues().CondicionIvaEmpresa = 1;
        Totales d;
        purchase(d, r.neto);
        d.pNoHabilitarMediosDePago = true;
        load(d);
        for (const char* f : {"AlicIva", "AlicIVARec", "AlicIVA2", "AlicIVA3"})
            d.field(f)->setText(QStringLiteral("0"));
        runValues().CondicionIvaEmpresa = r.empresa;
        show(d, [&r](Totales& d) {
            d.CmdAceptar->click();
            EXPECT_EQ(d.isVisible(), !r.accepted) << r.neto << " " << r.empresa;
        });
        if (r.accepted) {
            expectNoBox();
        } else {
            expectBox(QStringLiteral("Datos no válidos, no puede haber neto gravado sin alícuotas de iva"),
                      QStringLiteral("Aviso al Usuario"), 64);
        }
        EXPECT_EQ(d.pAcepto.value(), r.accepted);
    }
}

TEST_F(TotalsDialogTest, ARefusedAcceptanceLeavesTheDialogWorking)
{
    // Refused by the rate check, then by a field: each time a discount typed afterwards is recalculated, and
    // the next acceptance hands back the totals as they are then.
    Totales& d = *dialog;
    sale(d);
    d.pNoHabilitarMediosDePago = true;
    load(d);
    d.enter("AlicIva", QStringLiteral("0"));
    d.CmdAceptar_Click();
    expectBox(QStringLiteral("Datos no válidos, no puede haber neto gravado sin alícuotas de iva"),
              QStringLiteral("Aviso al Usuario"), 64);
    EXPECT_FALSE(d.mAceptando);
    d.enter("AlicIva", QStringLiteral("21"));
    d.enter("PorcentDescuento", QStringLiteral("10"));
    EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1089.00"));

    d.field("PorcMDescuento1")->setText(QStringLiteral("1-1")); // a field the calculation does not rewrite
    d.CmdAceptar_Click();
    expectBox(QStringLiteral("El Campo debe ser numerico"));
    EXPECT_FALSE(d.mAceptando);
    EXPECT_FALSE(d.pAcepto.value());
    d.field("PorcMDescuento1")->setText(QStringLiteral("0"));
    d.enter("PorcentDescuento", QStringLiteral("5"));
    EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1149.50"));
    d.CmdAceptar_Click();
    expectNoBox();
    EXPECT_TRUE(d.pAcepto.value());
    EXPECT_EQ(d.pTotal.value(), money("1149.5"));
    EXPECT_EQ(d.pImporteDescuento.value(), money("50"));
}

TEST_F(TotalsDialogTest, TheAcceptButtonTakesTheFieldBeingTyped)
{
    // F2 in a field typed over: the field is checked and the totals follow before the acceptance; a refusal
    // there stops it.
    for (const bool compra : {false, true}) {
        Totales d;
        compra ? purchase(d) : sale(d);
        d.pNoHabilitarMediosDePago = true;
        load(d);
        show(d, [&](Totales& d) {
            d.field("AlicIva")->setFocus();
            retype(QStringLiteral("150"));
            press(Qt::Key_F2);
            expectBox(QStringLiteral("La Alicuota de Iva debe ser mayor a cero y menor o igual a 100"));
            EXPECT_TRUE(d.isVisible()) << compra;
            EXPECT_FALSE(d.mAceptando) << compra;
            retype(QStringLiteral("10.5"));
            press(Qt::Key_F2);
            // The check moved the VAT and the total: they are shown, and the next F2 accepts them.
            EXPECT_TRUE(d.isVisible()) << compra;
            EXPECT_EQ(d.text("ImporteIVA"), QStringLiteral("105.00")) << compra;
            EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1105.00")) << compra;
            press(Qt::Key_F2);
            EXPECT_FALSE(d.isVisible()) << compra;
        });
        expectNoBox();
        EXPECT_TRUE(d.pAcepto.value()) << compra;
        EXPECT_EQ(d.pImporteIVA.value(), Currency(105)) << compra;
        EXPECT_EQ(d.pTotal.value(), Currency(1105)) << compra;
    }
}

TEST_F(TotalsDialogTest, OnASaleTheAcceptButtonTakesTheDiscountBeingTyped)
{
    for (const bool compra : {false, true}) {
        Totales d;
        compra ? purchase(d) : sale(d);
        d.pNoHabilitarMediosDePago = true;
        load(d);
        d.field("PorcentDescuento")->setText(QStringLiteral("5"));
        d.CmdAceptar_Click();
        if (!compra) {
            // The discount's check moved the figures: they are shown, and the next acceptance takes them.
            EXPECT_FALSE(d.pAcepto.value());
            EXPECT_EQ(d.text("ImpDescuento"), QStringLiteral("50.00"));
            d.CmdAceptar_Click();
        }
        EXPECT_TRUE(d.pAcepto.value()) << compra;
        EXPECT_EQ(d.pDescuento.value(), 5) << compra;
        // A sale recalculates before the acceptance; a purchase takes the fields as they stand.
        EXPECT_EQ(d.pImporteDescuento.value(), compra ? Currency() : Currency(50)) << compra;
    }
}

TEST_F(TotalsDialogTest, CancelClearsTheAnswer)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [](Totales& d) {
        d.ChkImprimeCobranza->setChecked(true);
        d.SSTab1->setCurrentIndex(0);
        press(Qt::Key_F2); // stays open on the payment tab, accepted
        EXPECT_TRUE(d.pAcepto.value());
        press(Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FALSE(d.pAcepto.value());
    EXPECT_FALSE(d.pImprimirRecibo.value());
    EXPECT_FALSE(d.mAceptando);
    // The close box cancels too.
    show(d, [](Totales& d) { d.pAcepto = true; });
    EXPECT_FALSE(d.pAcepto.value());
}

TEST_F(TotalsDialogTest, TheSurchargeCountsOnceHoweverOftenTheOperatorAccepts)
{
    // A purchase: its acceptance takes the fields as they stand, so nothing recalculates the voucher total
    // between two acceptances.
    Totales& d = *dialog;
    purchase(d);
    load(d);
    paymentRow(d, 1, "CAJA", "1210", "EF", "@15.50");
    d.ObtieneTotales();
    EXPECT_EQ(d.TxtImporteRecargo->text(), QStringLiteral("15.50"));
    EXPECT_EQ(d.TxtAnticipo->text(), QStringLiteral("0.00"));
    for (int vez = 1; vez <= 2; ++vez) {
        // Accepted on the totals tab: the dialog goes to the payment tab and stays open, the voucher total and the
        // surcharge each in its box as before.
        d.SSTab1->setCurrentIndex(0);
        d.CmdAceptar_Click();
        EXPECT_EQ(d.SSTab1->currentIndex(), 1) << vez;
        EXPECT_EQ(d.TxtTot_Debitos->text(), QStringLiteral("1210.00")) << vez;
        EXPECT_EQ(d.TxtImporteRecargo->text(), QStringLiteral("15.50")) << vez;
        d.ObtieneTotales();
        EXPECT_EQ(d.TxtImporteRecargo->text(), QStringLiteral("15.50")) << vez;
        EXPECT_EQ(d.TxtAnticipo->text(), QStringLiteral("0.00")) << vez;
    }
    d.CmdAceptar_Click(); // on the payment tab, with a payment: it closes, the surcharge in the voucher total
    EXPECT_TRUE(d.pAcepto.value());
    EXPECT_EQ(d.TxtTot_Debitos->text(), QStringLiteral("1225.50"));
    // A recalculation writes the total without the surcharge again; the next acceptance adds it once.
    d.CalcularTotales(false, false);
    EXPECT_EQ(d.TxtTot_Debitos->text(), QStringLiteral("1210.00"));
    d.Aceptar();
    EXPECT_EQ(d.TxtTot_Debitos->text(), QStringLiteral("1225.50"));
}

TEST_F(TotalsDialogTest, NoSurchargeLeavesTheTotalAlone)
{
    for (const char* recargo : {"0", "-3"}) {
        Totales d;
        sale(d);
        load(d);
        paymentRow(d, 1, "CAJA", "1210", "EF", QByteArray("@").append(recargo).constData());
        d.SSTab1->setCurrentIndex(1);
        d.CmdAceptar_Click();
        EXPECT_EQ(d.TxtTot_Debitos->text(), QStringLiteral("1210.00")) << recargo;
        EXPECT_EQ(d.TxtImporteRecargo->text(), recargo == QLatin1String("0") ? "0.00" : "-3.00") << recargo;
    }
}

TEST_F(TotalsDialogTest, PaymentTotalsRetentionsAndColours)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    paymentRow(d, 1, "CAJA", "1000", "EF");
    paymentRow(d, 2, "RIVA", "10", "RI");
    paymentRow(d, 3, "RIVA", "5", " ri ");
    paymentRow(d, 4, "RIB", "20", "RB");
    paymentRow(d, 5, "RGAN", "30", "RG");
    paymentRow(d, 6, "VISA", "-40", "TJ", "@15.50");
    paymentRow(d, 7, "", "", "");
    d.ObtieneTotales();
    EXPECT_EQ(d.mTotalRetIVA.value(), Currency(15));
    EXPECT_EQ(d.mTotalRetIB.value(), Currency(20));
    EXPECT_EQ(d.mTotalRetGan.value(), Currency(30));
    EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("1025.00"));
    EXPECT_EQ(d.TxtImporteRecargo->text(), QStringLiteral("15.50"));
    EXPECT_EQ(d.TxtAnticipo->text(), QStringLiteral("0.00"));
    EXPECT_EQ(d.cell(6, PaymentColumn::Importe), QStringLiteral("-40.00"));
    EXPECT_EQ(d.cell(7, PaymentColumn::Importe), QStringLiteral("0.00"));
    paymentRow(d, 1, "CAJA", "1500", "EF");
    d.ObtieneTotales();
    EXPECT_EQ(d.TxtAnticipo->text(), QStringLiteral("299.50")); // 1525 - (1210 + 15.50)

    d.MSFlexGrid2->setTextMatrix(7, PaymentColumn::Importe, QString());
    d.PintarImportes(); // the empty amount of the last row paints as a zero
    FlexGridWidget* grid = d.MSFlexGrid2;
    const struct {
        int row;
        quint32 back, fore;
    } colours[] = {{1, 0xFFFFFF, 0}, {6, 255, 0xFFFFFF}, {7, 0xFFFFFF, 0}};
    for (const auto& c : colours) {
        grid->setRow(c.row);
        grid->setCol(PaymentColumn::Importe);
        EXPECT_EQ(grid->CellBackColor(), c.back) << c.row;
        EXPECT_EQ(grid->CellForeColor(), c.fore) << c.row;
    }
    // Only a row whose account is not blank is a payment.
    for (int fila = 1; fila < grid->Rows(); ++fila)
        grid->setTextMatrix(fila, PaymentColumn::Cpte, QStringLiteral("   "));
    EXPECT_FALSE(d.CargoMediosDePago());
}

TEST_F(TotalsDialogTest, TheDefaultPaymentGoesToTheFirstFreeRow)
{
    struct Row {
        const char* what;
        int rows;
        QStringList filled;
        int current;
        int target; // -1 none
        const char* amount;
    };
    const Row rows[] = {
        {"current row empty", 2, {""}, 1, 1, "1210.00"},
        {"next row empty", 3, {"CHQ", ""}, 1, 2, "1200.00"},
        {"next row taken", 3, {"CHQ", "VISA"}, 1, -1, ""},
        {"last row taken", 2, {"CHQ"}, 1, 2, "1200.00"},
    };
    for (const Row& r : rows) {
        Totales d;
        sale(d);
        load(d);
        FlexGridWidget* grid = d.MSFlexGrid2;
        grid->Clear();
        grid->setRows(r.rows);
        for (int i = 0; i < r.filled.size(); ++i) {
            grid->setTextMatrix(i + 1, PaymentColumn::Cpte, r.filled[i]);
            if (!r.filled[i].isEmpty()) grid->setTextMatrix(i + 1, PaymentColumn::Importe, QStringLiteral("10"));
        }
        grid->setRow(r.current);
        d.MediosPagoDefault();
        for (int fila = 1; fila < grid->Rows(); ++fila) {
            const bool target = fila == r.target;
            EXPECT_EQ(d.cell(fila, PaymentColumn::Cpte) == QLatin1String("CAJA"), target) << r.what << " row " << fila;
            if (target) {
                EXPECT_EQ(d.cell(fila, PaymentColumn::Importe), QLatin1String(r.amount)) << r.what;
                EXPECT_EQ(d.cell(fila, PaymentColumn::Descripcion), QStringLiteral("CAJA CENTRAL")) << r.what;
            }
        }
    }
    // Purchases get no default payment.
    Totales compra;
    purchase(compra);
    load(compra);
    EXPECT_EQ(compra.cell(1, PaymentColumn::Cpte), QString());
}

TEST_F(TotalsDialogTest, TheProposedCashRowFollowsTheTotalAndAnAmountTypedStays)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [this](Totales& d) {
        FlexGridWidget* grid = d.MSFlexGrid2;
        // A discount on the totals tab: the cash row proposed takes the new total.
        press(Qt::Key_Return, Qt::ShiftModifier);
        type(QStringLiteral("5"));
        press(Qt::Key_Return);
        EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1149.50"));
        EXPECT_EQ(d.cell(1, PaymentColumn::Importe), QStringLiteral("1149.50"));
        EXPECT_EQ(d.TxtAnticipo->text(), QStringLiteral("0.00"));
        // 600 typed over it stays the operator's; the rest is proposed below it and follows the total.
        press(Qt::Key_Return, Qt::ShiftModifier);
        clickCell(grid, 1, PaymentColumn::Importe);
        type(QStringLiteral("600"));
        press(Qt::Key_Return);
        EXPECT_EQ(d.cell(2, PaymentColumn::Cpte), QStringLiteral("CAJA"));
        EXPECT_EQ(d.cell(2, PaymentColumn::Importe), QStringLiteral("549.50"));
        press(Qt::Key_Return, Qt::ShiftModifier);
        retype(QStringLiteral("10"));
        press(Qt::Key_Return);
        EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1089.00"));
        EXPECT_EQ(d.cell(1, PaymentColumn::Importe), QStringLiteral("600.00"));
        EXPECT_EQ(d.cell(2, PaymentColumn::Importe), QStringLiteral("489.00"));
        EXPECT_EQ(d.TxtAnticipo->text(), QStringLiteral("0.00"));
        // Typed up to the whole total, nothing is left to propose: the proposal goes.
        press(Qt::Key_Return, Qt::ShiftModifier);
        doubleClickCell(grid, 1, PaymentColumn::Importe);
        retype(QStringLiteral("1089"));
        press(Qt::Key_Return);
        EXPECT_EQ(grid->Rows(), 2);
        EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("1089.00"));
        press(Qt::Key_F2);
        EXPECT_FALSE(d.isVisible());
    });
    expectNoBox();
    EXPECT_TRUE(d.pAcepto.value());
    EXPECT_EQ(d.TxtAnticipo->text(), QStringLiteral("0.00"));
}

TEST_F(TotalsDialogTest, TheProposedCashRowFollowsTheTotalWhenRowsAreInsertedOrDeletedAboveIt)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [this](Totales& d) {
        FlexGridWidget* grid = d.MSFlexGrid2;
        // 600 typed over the proposed cash row: the rest is proposed below it.
        clickCell(grid, 1, PaymentColumn::Importe);
        type(QStringLiteral("600"));
        press(Qt::Key_Return);
        ASSERT_EQ(d.cell(2, PaymentColumn::Importe), QStringLiteral("610.00"));
        // A row inserted above the proposal moves it down; a discount then: the proposal follows the total.
        clickCell(grid, 1, PaymentColumn::Descripcion);
        press(Qt::Key_Insert);
        ASSERT_EQ(d.cell(3, PaymentColumn::Cpte), QStringLiteral("CAJA"));
        press(Qt::Key_Return, Qt::ShiftModifier);
        retype(QStringLiteral("5"));
        press(Qt::Key_Return);
        EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1149.50"));
        EXPECT_EQ(d.cell(3, PaymentColumn::Importe), QStringLiteral("549.50"));
        // The 600 deleted moves it up; another discount: it follows still, now the whole total.
        press(Qt::Key_Return, Qt::ShiftModifier);
        clickCell(grid, 1, PaymentColumn::Descripcion);
        press(Qt::Key_Delete);
        ASSERT_EQ(d.cell(2, PaymentColumn::Cpte), QStringLiteral("CAJA"));
        press(Qt::Key_Return, Qt::ShiftModifier);
        retype(QStringLiteral("10"));
        press(Qt::Key_Return);
        EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1089.00"));
        EXPECT_EQ(d.cell(2, PaymentColumn::Importe), QStringLiteral("1089.00"));
        EXPECT_EQ(grid->Rows(), 3);
        EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("1089.00"));
        EXPECT_EQ(d.TxtAnticipo->text(), QStringLiteral("0.00"));
    });
    expectNoBox();
}

TEST_F(TotalsDialogTest, OnADiscountedPurchaseTheNetDoesNotCompoundAsTheFocusPasses)
{
    Totales& d = *dialog;
    purchase(d);
    load(d);
    d.enter("PorcentDescuento", QStringLiteral("10"));
    EXPECT_EQ(d.text("NetoGravado"), QStringLiteral("900.00"));
    for (int vez = 0; vez < 3; ++vez) {
        d.Resalta(10, true);
        d.Resalta(10, false);
        d.CalcularTotales(true, true);
        EXPECT_EQ(d.text("NetoGravado"), QStringLiteral("900.00")) << vez;
    }
    EXPECT_EQ(d.mNetoGravadoBase, Currency(1000));
    // A net the operator typed is taken as typed: the discount is not taken off it again.
    d.field("NetoGravado")->setText(QStringLiteral("2000"));
    d.Resalta(10, false);
    EXPECT_EQ(d.pNetoGravado.value(), Currency(2000));
    EXPECT_EQ(d.mNetoGravadoBase, Currency(2000));
    d.CalcularTotales(true, true);
    EXPECT_EQ(d.text("NetoGravado"), QStringLiteral("2000.00"));
}

TEST_F(TotalsDialogTest, NumberingAndAccountHelpers)
{
    Totales& d = *dialog;
    setConfig(QStringLiteral("EQU_FC"), QStringLiteral(" FAC "));
    setConfig(QStringLiteral("TIPOREGFACTURACION"), QStringLiteral(" 2 "));
    setConfig(QStringLiteral("NUM_NC"), QStringLiteral(" F C "));
    EXPECT_EQ(d.FNTC(), QStringLiteral("CB"));
    EXPECT_EQ(d.ObtieneEQCpteCont(QStringLiteral(" fc ")), QStringLiteral("FAC"));
    EXPECT_EQ(d.ObtieneEQCpteCont(QStringLiteral("NP")), QString());
    EXPECT_EQ(d.ObtieneEQCpteCont(QStringLiteral("CB")), QString()); // no row: the one blank, trimmed
    EXPECT_EQ(d.ObtieneTipoRegCont(), QStringLiteral(" 2 "));
    EXPECT_EQ(d.NumerarEnBaseA(QStringLiteral(" NC ")), QStringLiteral("F C"));
    EXPECT_EQ(d.NumerarEnBaseA(QStringLiteral(" ND ")), QStringLiteral(" ND "));

    // A fixed-asset account, an ordinary one, one that does not exist, and a code with a quote in it.
    db.exec(QStringLiteral("UPDATE MA_CUENTAS SET BIENES = 1, Codigo_Deprec_Acumulada = '141090001', "
                           "Codigo_Deprec_Ejercicio = '521090001' WHERE CODIGO = '111010001'"));
    struct Row {
        QString cuenta;
        bool bien;
        const char* acumulada;
    };
    const Row rows[] = {{QStringLiteral("111010001"), true, "141090001"},
                        {QStringLiteral(" 111020001") + QChar(0), false, ""},
                        {QStringLiteral("999"), false, ""},
                        {QStringLiteral("11'1"), false, ""}};
    for (const Row& r : rows) {
        QString acumulada = QStringLiteral("x"), ejercicio = QStringLiteral("x");
        EXPECT_EQ(d.EsBiendeUso(r.cuenta, acumulada, ejercicio), r.bien) << r.cuenta.toStdString();
        EXPECT_EQ(acumulada, QLatin1String(r.acumulada)) << r.cuenta.toStdString();
        expectNoBox();
    }

    // The voucher header fields are a caller's: without them the numbering raises 340 through its handler.
    boxes.queueAnswer(vb::vbAbort);
    d.AsignarNumeroComprobante();
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.boxes()[0].prompt.contains(QStringLiteral("340")));
    boxes.clear();
    EntryField cuenta, sucursal, numero, letra;
    int indice = 40;
    for (auto [campo, nombre] : {std::pair{&cuenta, "CABCUENTA"}, std::pair{&sucursal, "SUCURSAL"},
                                 std::pair{&numero, "NUMERO"}, std::pair{&letra, "LETRA"}}) {
        campo->setDataField(QLatin1String(nombre));
        d.TxtFields.Load(indice++, campo);
    }
    cuenta.setText(QStringLiteral("112010001"));
    // Branch 1's last receipt, 45, has its accounting entry: the check moves the number on to 46 itself.
    for (const char* suc : {"3", "12", "1"}) {
        db.exec(
            QStringLiteral("UPDATE V_TA_CPTE SET X_SUC_DEFAULT = '%1' WHERE CODIGO = '  CB'").arg(QLatin1String(suc)));
        d.AsignarNumeroComprobante();
        EXPECT_EQ(sucursal.text(), QString(QLatin1String(suc)).rightJustified(4, QLatin1Char('0')));
        EXPECT_EQ(numero.text(), QStringLiteral("00000046")) << suc; // the last receipt issued is 45
        EXPECT_EQ(letra.text(), QStringLiteral("X"));                // the receipts' only letter
    }
    expectNoBox();
}

// The dialog's controls and the set-up of each voucher.

#include <QGroupBox>
#include <QTreeWidget>

#include "TotalsDialogFixture.h"
#include "platform/LocaleGuard.h"
#include "erplib/SharedObjects.h"
#include "payments/FrmCargaPercepciones.h"
#include "platform/Vb.h"

// Checks how the totals dialog lays out its controls and prepares itself for a sale or a purchase:
// rates, captions, locked fields, payment rows, tabs, focus and window size. A typical test fills
// a dialog through the sale or purchase helper, overrides single p-prefixed inputs, loads it and
// then reads the controls back. Overrides have to come after the helper and before the load,
// because the load turns the inputs into what the form shows. Tests that need live focus or
// geometry hand a lambda to show, and it ends by clicking Cancel. The dialog that opens from the
// perceptions button is answered by a script queued in modals beforehand.
TEST(TotalsDialogControls, ConstructingTouchesNoDatabaseAndTheFirstTouchLoads)
{
    // No database at all: the engine creates the dialog to read a field back without totalling.
    resetSharedObjects();
    // Declared ahead of the dialog so that it is already in place for any box the construction or
    // the load might raise; the last check needs it to have recorded none.
    ScriptedDialogs boxes;
    Totales d;
    // Set before the form is loaded, so that the check after the first touch proves that loading
    // keeps an input the caller has already given.
    d.pCondicionIVA = QStringLiteral("2");
    EXPECT_FALSE(d.isLoaded());
    EXPECT_EQ(d.TxtFields.Count(), 38); // the first touch of a control loads the form
    EXPECT_TRUE(d.isLoaded());
    EXPECT_EQ(d.pCondicionIVA.value(), QStringLiteral("2"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join(" | ").toStdString();
}

TEST_F(TotalsDialogTest, ThirtyEightFieldsByDataFieldAndTheCaptionsWithTheirBlanks)
{
    // The fixture's own dialog; tests that need a fresh form per table row construct a local
    // Totales instead.
    Totales& d = *dialog;
    // Field by field as the engine's tests stand it in.
    RecordingTotalsDialog standIn;
    // An assertion that stops the test, since the loop below indexes both control arrays up to 37
    // and relies on the count being right.
    ASSERT_EQ(d.TxtFields.Count(), 38);
    for (int i = 0; i < 38; ++i)
        EXPECT_EQ(d.TxtFields[i]->DataField(), standIn.TxtFields[i]->DataField()) << i;
    // Found by DataField whatever the letter case.
    EXPECT_EQ(d.field("PercepIB"), d.TxtFields[8]);
    EXPECT_EQ(d.field("ALiCIVA3"), d.TxtFields[35]);
    EXPECT_EQ(d.field("total"), d.TxtFields[12]);

    // The captions are compared exactly, including the ampersands that mark shortcut letters, the
    // trailing blanks and the double blanks, so tidying a caption's spacing breaks this test.
    EXPECT_EQ(d.SSTab1->tabText(0), QStringLiteral("&Totales"));
    EXPECT_EQ(d.SSTab1->tabText(1), QStringLiteral("Carga de &Medios de pago"));
    EXPECT_EQ(d.lblTotales.Count(), 22);
    EXPECT_EQ(d.lblTotales[4]->text(), QStringLiteral("Alicuota IVA Recargo (R.No Insc.)  % "));
    // Label positions do not follow the rate numbers: label 2 belongs to AlicIva3 and label 21 to
    // AlicIva2. Later tests rely on both positions, one for the advance caption and one for the
    // visibility of the second VAT rate.
    EXPECT_EQ(d.lblTotales[2]->property("DataField").toString(), QStringLiteral("AlicIva3"));
    EXPECT_EQ(d.lblTotales[21]->property("DataField").toString(), QStringLiteral("AlicIva2"));
    EXPECT_EQ(d.lblTotales[15]->text(), QStringLiteral("% Dto 5"));
    EXPECT_EQ(d.lblTotales[16]->text(), QStringLiteral("Subtotal"));
    EXPECT_EQ(d.CmdAceptar->text(), QStringLiteral("[F2]  Aceptar"));
    EXPECT_EQ(d.CmdCancelar->text(), QStringLiteral("[ESC] Cancelar"));
    EXPECT_EQ(d.CmdCargaPercepciones->text(), QStringLiteral("<<< Detalle por  provincias"));
    EXPECT_TRUE(d.ChkDtoParcial->text().endsWith(QStringLiteral("calculara sobre el total) ")));
    EXPECT_EQ(d.CmdConsulta->text(), QStringLiteral("[F5] Consultar"));
    EXPECT_EQ(d.ChkImprimeCobranza->text(), QStringLiteral("&Imprimir Recibo"));
    EXPECT_EQ(d.Frame2->title(), QStringLiteral("FRAME OCULTO"));
    // isHidden reports that the frame itself was hidden; a plain visibility check would also pass
    // for any control of a window that is not on screen.
    EXPECT_TRUE(d.Frame2->isHidden());
}

TEST_F(TotalsDialogTest, RatesOfTheSetUp)
{
    // One case: the inputs alicIva, condicion, empresa and compra, then the VAT rate and surcharge
    // rate expected after the load.
    struct Row {
        const char* alicIva;
        const char* condicion;
        int empresa;
        bool compra;
        const char* expectedIva;
        const char* expectedRec;
    };
    // An empty or zero rate falls back to 21. Conditions 2 and 6, the latter even with blanks
    // around it, bring a surcharge of 10.5, which is the same for a VAT rate of 10.5 as for 21, so
    // it is not half the rate. Company conditions 5 and 7 bring both rates of a sale to 0, while a
    // purchase under 7 keeps 21 and 10.5.
    const Row rows[] = {
        {"21", "1", 1, false, "21", "0"},        {"", "1", 1, false, "21", "0"},        {"0", "1", 1, false, "21", "0"},
        {"10.5", "2", 1, false, "10.5", "10.5"}, {"21", " 6 ", 1, false, "21", "10.5"}, {"21", "2", 5, false, "0", "0"},
        {"21", "2", 7, false, "0", "0"},         {"21", "2", 7, true, "21", "10.5"},
    };
    for (const Row& r : rows) {
        // Shared by every dialog, not part of one, so the value of the last row (7) survives the
        // loop and has to be put back to 1 before the final case.
        runValues().CondicionIvaEmpresa = r.empresa;
        Totales d;
        sale(d);
        d.pEsProveedores = r.compra;
        d.pAlicIVA = QString::fromLatin1(r.alicIva);
        // An implausible starting value: no row expects 99, so the check fails if the load leaves
        // the caller's surcharge rate untouched.
        d.pAlicIVARec = QStringLiteral("99");
        d.pCondicionIVA = QString::fromLatin1(r.condicion);
        d.Load();
        const std::string what = std::string(r.alicIva) + "/" + r.condicion + "/" + std::to_string(r.empresa);
        EXPECT_EQ(d.pAlicIVA.value(), QLatin1String(r.expectedIva)) << what;
        EXPECT_EQ(d.pAlicIVARec.value(), QLatin1String(r.expectedRec)) << what;
    }
    // Without a "PIVA" row the rate is the one blank the configuration gives, and the field shows 0.
    runValues().CondicionIvaEmpresa = 1;
    // Deleted only after the loop, whose rows with an empty or zero rate still need the configured
    // default.
    db.exec(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'PIVA'"));
    Totales d;
    sale(d);
    d.pAlicIVA = QString();
    d.Load();
    EXPECT_EQ(d.pAlicIVA.value(), QStringLiteral(" "));
    EXPECT_EQ(d.text("AlicIva"), QStringLiteral("0.00"));
    expectNoBox();
}

TEST_F(TotalsDialogTest, WhatTheSetUpShowsHidesAndLocks)
{
    // One case: the voucher's inputs, then whether the second VAT rate shows, whether the amounts
    // are locked and whether the discounts per item group show.
    struct Row {
        const char* what;
        bool compra;
        const char* iva2;
        bool diferencial;
        const char* porSolapa;
        bool iva2Shown;
        bool locked;
        bool groupsShown;
    };
    // The second VAT rate shows on a sale only for an amount above zero, so 0 and -1 hide it, yet
    // the purchase shows it with 0. The group discounts need both a sale and the setting, read in
    // either letter case: "si" shows them on the sale, "SI" does not on the purchase.
    const Row rows[] = {
        {"sale", false, "0", false, "NO", false, true, false},
        {"sale, negative VAT 2", false, "-1", false, "NO", false, true, false},
        {"sale with VAT 2", false, "5", false, "si", true, true, true},
        {"purchase", true, "0", true, "SI", true, false, false},
    };
    for (const Row& r : rows) {
        setConfig(QStringLiteral("UsaDescuentoDiferencialPorSolapa"), QLatin1String(r.porSolapa));
        Totales d;
        sale(d);
        d.pEsProveedores = r.compra;
        d.pImporteIVA2 = money(r.iva2);
        d.pTieneTasaIVADiferencial = r.diferencial;
        d.Load();
        EXPECT_EQ(shown(d.field("AlicIVA2")), r.iva2Shown) << r.what;
        EXPECT_EQ(shown(d.field("ImpIVA2")), r.iva2Shown) << r.what;
        EXPECT_EQ(shown(d.lblTotales[21]), r.iva2Shown) << r.what;
        EXPECT_EQ(shown(d.field("AlicIVA3")), r.compra) << r.what;
        EXPECT_EQ(shown(d.field("AlicIva")), !r.diferencial) << r.what;
        EXPECT_EQ(shown(d.field("AlicIVARec")), !r.diferencial) << r.what;
        // These amounts are locked on a sale and open to typing on a purchase, so the same flag is
        // expected of each one.
        for (const char* f : {"ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpuestoInt", "NetoGravado", "NetoNoGravado",
                              "PercepIVA", "PercepIb", "SubServicios", "SubArticulos", "SubOtrosConceptos"})
            EXPECT_EQ(d.field(f)->Locked(), r.locked) << r.what << " " << f;
        EXPECT_EQ(d.field("Parcial")->isEnabled(), r.compra) << r.what;
        EXPECT_EQ(shown(d.field("PorcentDescuento2")), r.groupsShown) << r.what;
        EXPECT_EQ(shown(d.lblPorcDto[1]), r.groupsShown) << r.what;
        EXPECT_EQ(shown(d.CmdCargaPercepciones), r.compra) << r.what;
        EXPECT_EQ(shown(d.ChkNoPasarACosto), r.compra) << r.what;
        // The item-group captions come from the configuration, in proper case.
        EXPECT_EQ(d.lbldescServicios->text(), QStringLiteral("Servicios")) << r.what;
        EXPECT_EQ(d.LblOtrosConceptos->text(), QStringLiteral("Otros Conceptos")) << r.what;
    }
}

TEST_F(TotalsDialogTest, PaymentTabAndTheDefaultRow)
{
    // One case: payments disabled, cash invoice, then the tab expected in front and the account
    // expected in the first payment row, empty for none.
    struct Row {
        bool noHabilitar;
        bool contado;
        int tab;
        const char* cuenta;
    };
    // Disabling payments keeps the dialog on tab 0 and normally leaves the first row empty, but a
    // cash invoice still gets its CAJA row although the payment tab cannot be opened.
    const Row rows[] = {{false, false, 1, "CAJA"}, {true, false, 0, ""}, {true, true, 0, "CAJA"}};
    for (const Row& r : rows) {
        Totales d;
        sale(d);
        d.pNoHabilitarMediosDePago = r.noHabilitar;
        d.pEsFacturaContado = r.contado;
        d.Load();
        EXPECT_EQ(d.SSTab1->isTabEnabled(1), !r.noHabilitar);
        EXPECT_EQ(d.SSTab1->currentIndex(), r.tab);
        EXPECT_EQ(d.cell(1, PaymentColumn::Cpte), QLatin1String(r.cuenta)) << r.noHabilitar << r.contado;
        // Tests the first character, so an empty account skips the amounts. Otherwise the default
        // row collects the whole total, 1000 plus 21% = 1210.00, and nothing is left as an
        // advance.
        if (*r.cuenta) {
            EXPECT_EQ(d.cell(1, PaymentColumn::Descripcion), QStringLiteral("CAJA CENTRAL"));
            EXPECT_EQ(d.cell(1, PaymentColumn::Importe), QStringLiteral("1210.00"));
            EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("1210.00"));
            EXPECT_EQ(d.TxtAnticipo->text(), QStringLiteral("0.00"));
        }
        EXPECT_EQ(d.windowTitle(), r.tab == 1 ? QStringLiteral("Totales - Carga de Medios de Pago") : "Totales");
    }
}

TEST_F(TotalsDialogTest, OnACommaWorkstationThePaymentBoxesShowTheirAmountsWithCommas)
{
    // Every money figure is shown as the workstation writes amounts: the payment boxes, the discounts box that no
    // payment fills among them, and the caller's own amount to collect.
    LocaleGuard locale(LocaleGuard::spanishArgentina());
    // This dialog was constructed before the guard changed the locale, so the commas expected
    // below depend on formatting done at load time.
    Totales& d = *dialog;
    sale(d);
    d.pAlicIVA = QStringLiteral("21,00");
    // The caller's amount replaces the computed total as the sum to collect: the boxes show
    // 1149,50 and not 1210,00.
    d.pTotalCobrarComanda = money("1149.5");
    d.Load();
    // The braced list needs a single pointer type, hence the cast on the last box, whose class is
    // a different one derived from QLineEdit.
    for (QLineEdit* box :
         {d.TxtTot_Debitos.get(), d.TxtTot_Cobrado.get(), d.TxtTot_Creditos.get(), d.TxtTot_Descuentos.get(),
          d.TxtAnticipo.get(), static_cast<QLineEdit*>(d.TxtImporteRecargo.get())})
        EXPECT_FALSE(box->text().contains(QLatin1Char('.'))) << box->text().toStdString();
    EXPECT_EQ(d.TxtTot_Descuentos->text(), QStringLiteral("0,00"));
    EXPECT_EQ(d.TxtTot_Debitos->text(), QStringLiteral("1149,50"));
    EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("1149,50"));
}

TEST_F(TotalsDialogTest, ForeignCurrencyShowsTheRateAndCollectsTheTotalInIt)
{
    for (const char* cotizacion : {"1", "1.5"}) {
        Totales d;
        sale(d);
        d.pCotizacion = money(cotizacion);
        load(d);
        // A rate of exactly 1 counts as the local currency; only a higher one turns the label red
        // and adds the rate to its caption.
        const bool extranjera = money(cotizacion) > Currency(1);
        EXPECT_EQ(d.Label2->text(), extranjera ? QStringLiteral("Medios de Pago - Cotizacion Moneda: 1.5")
                                               : QStringLiteral("Medios de Pago"));
        const QColor fondo = d.Label2->palette().color(QPalette::Window);
        EXPECT_EQ(fondo, extranjera ? QColor(255, 0, 0) : QColor(0, 255, 255)) << cotizacion;
        // The dialog opens on the payment tab, and selecting the current tab again would signal no
        // change, so the test leaves it and returns. The sum to collect is then 1210 × 1.5 = 1815
        // for the foreign case and 1210 for the other.
        d.SSTab1->setCurrentIndex(0);
        d.SSTab1->setCurrentIndex(1);
        EXPECT_EQ(d.pTotalCobrarComanda.value(), extranjera ? money("1815") : money("1210")) << cotizacion;
    }
}

TEST_F(TotalsDialogTest, ShiftEnterGoesToTheNextTabButNeverOntoADisabledOne)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [](Totales& d) {
        ASSERT_EQ(d.SSTab1->currentIndex(), 1);
        // With two tabs the next one after the payments wraps round to the totals, and each
        // arrival puts the focus on that tab's starting control.
        press(Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(d.SSTab1->currentIndex(), 0);
        EXPECT_EQ(focus(), d.field("PorcentDescuento"));
        press(Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(d.SSTab1->currentIndex(), 1);
        EXPECT_EQ(focus(), d.MSFlexGrid2.get());
        d.CmdCancelar->click();
    });
    // Here tab 1 is disabled and the dialog starts on tab 0, so the same key has nowhere to go and
    // the tab must stay.
    Totales sinPagos;
    sale(sinPagos);
    sinPagos.pNoHabilitarMediosDePago = true;
    load(sinPagos);
    show(sinPagos, [](Totales& d) {
        press(Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(d.SSTab1->currentIndex(), 0);
        d.CmdCancelar->click();
    });
}

TEST_F(TotalsDialogTest, AManualTotalStartsInTheArticles)
{
    Totales& d = *dialog;
    sale(d);
    d.pTotalManual = true;
    load(d);
    show(d, [](Totales& d) {
        EXPECT_EQ(focus(), d.field("SubArticulos"));
        d.CmdCancelar->click();
    });
}

TEST_F(TotalsDialogTest, EachVoucherStartsOnTheFormAsDesigned)
{
    Totales& d = *dialog;
    // A purchase with an advance, marks ticked and the tab switched to twice.
    purchase(d);
    d.pImporteFCAnticipo = money("100");
    load(d);
    EXPECT_EQ(d.lblTotales[2]->text(), QStringLiteral("(Incluye Anticipo: 100.00)  SUBTOTAL: "));
    EXPECT_EQ(colourOf(d.lblTotales[2]), 65535u);
    d.ChkImprimeCobranza->setChecked(true);
    d.ChkDtoParcial->setChecked(true);
    // Written directly to stand for two tab changes, so the zero expected later can only come from
    // the next load.
    d.mCambiosSolapaPagos = 2;

    // The next voucher, a sale, on the same dialog.
    d.pEsProveedores = false;
    // The advance is an input, so the test clears it itself; the ticks and the tab counter are
    // left dirty on purpose for the load to reset.
    d.pImporteFCAnticipo = Currency();
    sale(d, "500");
    load(d);
    EXPECT_EQ(d.lblTotales[2]->text(), QStringLiteral("Alicuota IVA Adicional %"));
    EXPECT_EQ(colourOf(d.lblTotales[2]), 0u);
    EXPECT_FALSE(d.ChkImprimeCobranza->isChecked());
    EXPECT_FALSE(d.ChkDtoParcial->isChecked());
    EXPECT_EQ(d.mCambiosSolapaPagos, 0);
    EXPECT_EQ(d.text("Parcial"), QStringLiteral("500.00"));
    // The heading row plus one payment row: the first voucher's payments are not kept beneath the
    // new one, which collects 500 plus 21% = 605.00.
    EXPECT_EQ(d.MSFlexGrid2->Rows(), 2);
    EXPECT_EQ(d.cell(1, PaymentColumn::Importe), QStringLiteral("605.00"));
    expectNoBox();
}

TEST_F(TotalsDialogTest, OneVouchersPerceptionsByProvinceDoNotCountInTheNext)
{
    Totales& d = *dialog;
    purchase(d);
    load(d);
    // Queued before the click, because the click opens the dialog and the script has to be waiting
    // to fill it in. The cast is unchecked and relies on the perceptions dialog being the next one
    // to open.
    modals.play([](QDialog& shown) {
        auto& p = static_cast<FrmCargaPercepciones&>(shown);
        p.CmbProvincias->setListIndex(0);
        p.txtImporte->setText(QStringLiteral("12.5"));
        p.imgAgregar_Click();
        p.CmdAceptar_Click();
    });
    d.CmdCargaPercepciones->click();
    EXPECT_EQ(d.text("PercepIb"), QStringLiteral("12.50"));
    // 1210.00 for the purchase plus the accepted 12.50.
    EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1222.50"));

    // The next purchase: the perceptions dialog opens empty, and accepting it so adds nothing.
    purchase(d, "500");
    load(d);
    modals.play([](QDialog& shown) {
        auto& p = static_cast<FrmCargaPercepciones&>(shown);
        EXPECT_EQ(p.LstPercepciones->topLevelItemCount(), 0);
        p.CmdAceptar_Click();
    });
    d.CmdCargaPercepciones->click();
    // Nothing left in the queue proves that the second script, with its check for an empty list,
    // really ran.
    EXPECT_EQ(modals.pending(), 0);
    EXPECT_EQ(d.text("PercepIb"), QStringLiteral("0.00"));
    EXPECT_EQ(d.text("TOTAL"), QStringLiteral("605.00"));
    // Cancelled (its close box): nothing changes.
    d.field("PercepIb")->setText(QStringLiteral("3.00"));
    d.CmdCargaPercepciones->click();
    EXPECT_EQ(d.text("PercepIb"), QStringLiteral("3.00"));
    EXPECT_EQ(d.text("TOTAL"), QStringLiteral("605.00"));
    expectNoBox();
}

TEST_F(TotalsDialogTest, TheWindowFitsTheScreenAndKeepsItsSizeAsFramesAndCaptionsComeForward)
{
    // A purchase with the cascaded discounts: their frame comes forward with the totals tab, and every caption
    // lights up bold as the operator tabs through the fields.
    setConfig(QStringLiteral("UsaMultiplesDescuentosCompras"), QStringLiteral("SI"));
    Totales& d = *dialog;
    purchase(d);
    // The cascaded discounts need both the setting above and a first percentage on the voucher,
    // given before the load.
    d.PorcMDescuento1 = 5;
    load(d);
    show(d, [](Totales& d) {
        // Growth caused by a caption turning bold arrives through posted layout events, so the
        // size is read only after several rounds of event processing; reading it at once could
        // miss the change.
        auto size = [&d] {
            // The layout's pending requests, and the resize they ask for.
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
            return d.frameGeometry().size();
        };
        const QSize abierta = size();
        EXPECT_LE(abierta.width(), 1280);
        EXPECT_LE(abierta.height(), 1024);
        // The dialog opens on the payments, so this moves to the totals tab, where the discount
        // frame becomes visible and must not enlarge the window.
        press(Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_TRUE(d.FrmDtoMultiple->isVisible());
        const QSize conMarco = size();
        EXPECT_EQ(conMarco, abierta) << "the frame of the cascaded discounts";
        QStringList visitados;
        // More steps than the 38 fields, to leave room for the other controls in the tab order.
        // The walk stops at the first growth, so one failure names the control that caused it.
        for (int i = 0; i < 45; ++i) {
            press(Qt::Key_Tab);
            visitados << focus()->property("DataField").toString();
            if (size() != conMarco) {
                ADD_FAILURE() << "the window grew when " << visitados.last().toStdString() << " got the focus";
                break;
            }
        }
        // Guards the walk itself: if the focus never reached these fields, an unchanged size would
        // prove nothing about their captions.
        EXPECT_TRUE(visitados.contains(QStringLiteral("SubArticulos")));
        EXPECT_TRUE(visitados.contains(QStringLiteral("AlicIVARec")));
        d.CmdCancelar->click();
    });
}

// The checks of the payment grid's cells on the demo database, with the card, instalment and currency dialogs
// played by a scripted operator.

#include <QApplication>

#include "TotalsCaller.h"
#include "TotalsDialogFixture.h"
#include "erplib/UtilCadenas.h"
#include "erplib/UtilControles.h"
#include "payments/FrmCotiz.h"
#include "payments/FrmCuotas.h"
#include "payments/FrmDatosTarjeta.h"
#include "platform/Vb.h"
#include "pricing/EngineText.h"

namespace
{

namespace col = PaymentColumn;
using Cells = std::initializer_list<std::pair<int, const char*>>;

// Cheques and chequebooks the cases need beside the demo's: an own cheque of bank 7 signed on its deferred
// account, chequebooks of banks 1 and 12, and a portfolio cheque whose series holds an apostrophe.
const char* const kCheques[] = {
    "INSERT INTO MV_CHEQUES (IDBANCO, NROCOMPROBANTEBANCARIO, IMPORTE, VENCIMIENTO, CLEARING, CUENTA, CUENTAORIGEN, "
    "CHPROPIO, ESTADO) VALUES ('   7', 'A-60', 100, '2024-11-20', NULL, '111030001', NULL, 1, 'F')",
    "INSERT INTO TA_CTRL_CHEQUERAS (IDBANCO, SERIE, NUMERO_DESDE, NUMERO_HASTA, CUENTABANCO, CUENTABANCODIFERIDO, "
    "HABILITADA) VALUES ('   1', '23', 1, 100, '111020001', '111030001', 1), ('  12', '3', 1, 100, '111020001', "
    "'111030001', 1)",
    "INSERT INTO MV_CHEQUES (IDBANCO, NROCOMPROBANTEBANCARIO, IMPORTE, VENCIMIENTO, CLEARING, CUENTA, CUENTAORIGEN, "
    "CHPROPIO, ESTADO) VALUES ('   7', 'X''-9', 321, '2024-12-01', 24, '111040001', NULL, 0, 'C')",
};

// The colour of a row's amount cell; the grid's cursor stays where it was.
quint32 amountColour(FlexGridWidget* grid, int row)
{
    const int r = grid->Row(), c = grid->Col();
    grid->setRow(row);
    grid->setCol(PaymentColumn::Importe);
    const quint32 colour = grid->CellBackColor();
    grid->setRow(r);
    grid->setCol(c);
    return colour;
}

class PaymentChecks : public TotalsDialogTest
{
protected:
    PaymentChecks()
    {
        for (const char* sql : kCheques)
            db.exec(QString::fromUtf8(sql));
    }

    // The operator's hands on a small dialog.
    template <typename F> void operate(std::function<void(F&)> actions)
    {
        modals.play([actions](QDialog& shown) {
            auto* form = dynamic_cast<F*>(&shown);
            ASSERT_NE(form, nullptr) << shown.windowTitle().toStdString();
            actions(*form);
        });
    }
    // The instalments dialog answered: `cuotas` instalments, the amount to pay lowered to `importe` when given, F2.
    void instalments(const char* cuotas, const char* importe = nullptr)
    {
        operate<FrmCuotas>([cuotas, importe](FrmCuotas&) {
            type(QLatin1String(cuotas));
            press(Qt::Key_Return);
            if (importe) {
                retype(QLatin1String(importe));
                press(Qt::Key_Return);
            }
            press(Qt::Key_F2);
        });
    }
};

} // namespace

TEST_F(PaymentChecks, EachColumnsRuleOnTheDemoDatabase)
{
    const QString lista = QStringLiteral("CAJA: CAJA CENTRAL\r\n");
    struct Case {
        const char* what;
        bool compra;
        Cells row; // row 1 (row 1 holds the default cash payment on a sale)
        int col;
        const char* value;
        QStringList boxes; // a box ending in "..." is compared by its beginning
        Cells expected;    // cells of row 1 afterwards
        const char* fecha = "";
        Cells row3 = {};
        int appended = 0; // rows the check adds
    };
    const Case cases[] = {
        {"clearing 48", false, {}, col::Clearing, "48", {}, {}},
        {"clearing 168", false, {}, col::Clearing, "168", {}, {}},
        {"clearing 50", false, {}, col::Clearing, "50", {"Campo Clearing: Valor incorrecto"}, {}},
        {"clearing 0", false, {}, col::Clearing, "0", {"Campo Clearing: Valor incorrecto"}, {}},
        {"clearing not a number", false, {}, col::Clearing, "x", {"Campo Clearing: Se requiere un valor numerico"}, {}},
        {"no clearing on a bank's row", false, {{col::CodBanco, "7"}}, col::Clearing, "", {}, {{col::Clearing, "48"}}},
        {"no clearing without a bank", false, {{col::CodBanco, ""}}, col::Clearing, "", {}, {{col::Clearing, ""}}},
        {"no amount", false, {}, col::Importe, "", {"Debe informar el Importe"}, {}},
        {"a text amount", false, {}, col::Importe, "abc", {"Campo Importe: Se requiere un valor numerico"}, {}},
        {"a negative sale", false, {}, col::Importe, "-50", {}, {{col::Importe, "-50"}}},
        {"a minus inside a sale's amount",
         false,
         {},
         col::Importe,
         "5-5",
         {"Campo Importe: Se requiere un valor numerico"},
         {{col::Importe, "1210.00"}}},
        {"two minus signs", false, {}, col::Importe, "--5", {"Campo Importe: Se requiere un valor numerico"}, {}},
        {"a negative purchase", true, {{col::Cpte, "CAJA"}}, col::Importe, "-5", {}, {{col::Importe, "-5"}}},
        {"due on the voucher's date", false, {}, col::Vencimiento, "15/11/2024", {}, {}, "15/11/2024"},
        {"due before the voucher's date",
         false,
         {},
         col::Vencimiento,
         "14/11/2024",
         {"Campo Vencimiento: La fecha no puede ser menor a la fecha del Comprobante (15/11/2024)"},
         {},
         "15/11/2024"},
        {"any due date without a voucher date", false, {}, col::Vencimiento, "01/01/2000", {}, {}, ""},
        {"any due date with a voucher date that is none", false, {}, col::Vencimiento, "01/01/2000", {}, {}, "hoy"},
        {"a due date that is none",
         false,
         {},
         col::Vencimiento,
         "31/02/2024",
         {"Campo Vencimiento: Se requiere una Fecha"},
         {}},
        {"a cheque without due date",
         false,
         {{col::Cpte, "CHQ"}},
         col::Vencimiento,
         "",
         {"Campo Vencimiento: Se requiere una Fecha"},
         {}},
        {"cash without due date", false, {}, col::Vencimiento, "", {}, {}},
        {"a sale's cheque number", false, {{col::Cpte, "CHQ"}}, col::Numero, "999999", {}, {}},
        {"a sale's cheque number as text",
         false,
         {{col::Cpte, "CHQ"}},
         col::Numero,
         "abc",
         {"Numero Comprobante: Se requiere un valor numerico"},
         {}},
        {"a cheque without number",
         false,
         {{col::Cpte, "CHQ"}},
         col::Numero,
         "",
         {"Numero Comprobante: Se requiere un valor"},
         {}},
        {"cash without number", false, {}, col::Numero, "", {}, {}},
        {"an own cheque outside the chequebooks",
         true,
         {{col::Cpte, "BCO"}, {col::CodBanco, "7"}, {col::Serie, "A"}},
         col::Numero,
         "150",
         {"Rangos Habilitados: \r\nSerie: A Desde: 201 Hasta: 300",
          "El Numero informado no es valido, verifique el control de Chequeras"},
         {}},
        {"an own cheque already signed",
         true,
         {{col::Cpte, "BCO"}, {col::CodBanco, "7"}, {col::Serie, "A"}},
         col::Numero,
         "60",
         {"El Numero de Cheque ya se encuentra registrado"},
         {}},
        {"an own cheque in row 3",
         true,
         {{col::Cpte, "BCO"}, {col::CodBanco, "7"}, {col::Serie, "A"}},
         col::Numero,
         "70",
         {"El Cheque Informado Ya fue Cargado en la Fila 3"},
         {},
         "",
         {{col::Cpte, "BCO"}, {col::CodBanco, "7"}, {col::Serie, "A"}, {col::Numero, "70"}}},
        {"an own cheque in the current row",
         true,
         {{col::Cpte, "BCO"}, {col::CodBanco, "7"}, {col::Serie, "A"}, {col::Numero, "70"}},
         col::Numero,
         "70",
         {},
         {}},
        {"bank 12 series 3 beside bank 1 series 23",
         true,
         {{col::Cpte, "BCO"}, {col::CodBanco, "12"}, {col::Serie, "3"}},
         col::Numero,
         "45",
         {},
         {},
         "",
         {{col::Cpte, "BCO"}, {col::CodBanco, "1"}, {col::Serie, "23"}, {col::Numero, "45"}}},
        {"a portfolio cheque missing",
         true,
         {{col::Cpte, "CHQ"}, {col::CodBanco, "7"}, {col::Serie, "B"}},
         col::Numero,
         "999",
         {"El Cheque Informado es Inexistente!!"},
         {}},
        {"a portfolio cheque of bank 7",
         true,
         {{col::Cpte, "CHQ"}, {col::CodBanco, "7"}, {col::Serie, "B"}},
         col::Numero,
         "452189",
         {},
         {{col::Importe, "20000.00"},
          {col::Clearing, "48"},
          {col::Banco, "BANCO PROVINCIAL"},
          {col::AuxCuentaOrigen, "112010007"},
          {col::Numero, "452189"}},
         "",
         {},
         1},
        {"a portfolio cheque whose series holds an apostrophe",
         true,
         {{col::Cpte, "CHQ"}, {col::CodBanco, "7"}, {col::Serie, "X'"}},
         col::Numero,
         "9",
         {},
         {{col::Importe, "321.00"}, {col::Clearing, "24"}},
         "",
         {},
         1},
        {"bank 7", false, {}, col::CodBanco, "7", {}, {{col::Banco, "BANCO PROVINCIAL"}}},
        {"an unknown bank",
         false,
         {{col::Banco, "x"}},
         col::CodBanco,
         "99",
         {"Codigo de Banco Inexistente!!1"},
         {{col::Banco, ""}}},
        {"a cheque without bank",
         false,
         {{col::Cpte, "CHQ"}},
         col::CodBanco,
         "",
         {"Codigo de Banco: Se requiere un valor"},
         {}},
        {"an own cheque of a bank without account",
         true,
         {{col::Cpte, "BCO"}},
         col::CodBanco,
         "11",
         {"El Banco Informado no es correcto!!"},
         {{col::Banco, "BANCO DE LA NACION"}}},
        {"an own cheque of bank 7", true, {{col::Cpte, "BCO"}}, col::CodBanco, "7", {}, {}},
        {"a portfolio cheque of any bank", true, {{col::Cpte, "CHQ"}}, col::CodBanco, "11", {}, {}},
        {"any series", true, {{col::Cpte, "CHQ"}}, col::Serie, "zz'-", {}, {}},
        {"no account", false, {}, col::Cpte, "", {"Debe informar el Medio de Pago\rBCO: ..."}, {}},
        {"an unknown account",
         false,
         {},
         col::Cpte,
         "ZZZ",
         {"Tipo de Movimiento Incorrecto!!!\r\rPosibles Valores:\rBCO: ..."},
         {}},
        {"an account the group may not use",
         false,
         {},
         col::Cpte,
         "TJN",
         {"No esta Autorizado para utilizar este Medio de Pago"},
         {}},
        {"a bank account",
         true,
         {},
         col::Cpte,
         "BCO",
         {},
         {{col::Cpte, "BCO"},
          {col::Descripcion, "BANCO PROVINCIAL CTA. CTE."},
          {col::CodBanco, "   7"},
          {col::AuxMedioDePago, "CH"},
          {col::Moneda, "1"},
          {col::Cotizacion, "1"}}},
    };
    for (const Case& c : cases) {
        Totales d;
        c.compra ? purchase(d) : sale(d);
        d.pFechaCpte = QString::fromLatin1(c.fecha);
        load(d);
        d.row(1, c.row);
        if (c.row3.size()) d.row(3, c.row3);
        const int rows = d.MSFlexGrid2->Rows();
        d.checkCell(1, c.col, QString::fromUtf8(c.value));
        const QStringList shown = prompts();
        boxes.clear();
        EXPECT_EQ(shown.size(), c.boxes.size()) << c.what << ": " << shown.join(QStringLiteral(" | ")).toStdString();
        for (int i = 0; i < qMin(shown.size(), c.boxes.size()); ++i) {
            if (c.boxes[i].endsWith(QLatin1String("...")))
                EXPECT_TRUE(shown[i].startsWith(c.boxes[i].chopped(3)) && shown[i].contains(lista))
                    << c.what << ": " << shown[i].toStdString();
            else
                EXPECT_EQ(shown[i], c.boxes[i]) << c.what;
        }
        EXPECT_EQ(d.mHayError, !c.boxes.isEmpty()) << c.what;
        for (const auto& [column, text] : c.expected)
            EXPECT_EQ(d.cell(1, column), QString::fromUtf8(text)) << c.what << " column " << column;
        EXPECT_EQ(d.MSFlexGrid2->Rows(), rows + c.appended) << c.what;
    }
    EXPECT_TRUE(modals.shown().isEmpty());

    // Without any payment account the message says so.
    db.exec(QStringLiteral("UPDATE MA_CUENTAS SET MEDIODEPAGO = NULL"));
    Totales d;
    sale(d);
    load(d);
    d.checkCell(1, col::Cpte, QStringLiteral("ZZZ"));
    expectBox(QStringLiteral("No se ha definido las cuentas a utilizar para medios de Pago"));
}

TEST_F(PaymentChecks, ACardAccountTakesItsInstalmentsAndAsksTheCardDataForItsAmount)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    // 3 instalments of the 5 % plan, the amount to pay lowered to 500: the surcharge in it, 500 x 5 / 105, is 23.81.
    operate<FrmCuotas>([](FrmCuotas& f) {
        type(QStringLiteral("3"));
        press(Qt::Key_Return);
        retype(QStringLiteral("500"));
        press(Qt::Key_Return);
        EXPECT_TRUE(f.isVisible()) << "Enter moves on to the accept button without clicking it";
        press(Qt::Key_F2);
    });
    d.checkCell(1, col::Cpte, QStringLiteral("VISA"));
    expectNoBox();
    EXPECT_EQ(modals.shown(), QStringList{QStringLiteral("Cobranzas con Tarjetas de Crédito. ")});
    EXPECT_FALSE(sharedFormExists<FrmCuotas>());
    const struct {
        int column;
        const char* text;
    } card[] = {{col::Descripcion, "TARJETA VISA"},
                {col::Observaciones, "@23.81"},
                {col::Cuotas, "3"},
                {col::Importe, "500"},
                {col::AuxMedioDePago, "TJ"},
                {col::Moneda, "1"}};
    for (const auto& c : card)
        EXPECT_EQ(d.cell(1, c.column), QLatin1String(c.text)) << c.column;
    EXPECT_EQ(d.mCuotas, 3);
    EXPECT_EQ(d.mImporteRecargoTJT, money("23.81"));

    // The card's amount asks its card data, the instalments offered; the surcharge is the row's, not a remark.
    operate<FrmDatosTarjeta>([](FrmDatosTarjeta& f) {
        EXPECT_EQ(f.lblTarjeta->text(), QStringLiteral("111050001 - TARJETA VISA"));
        auto campo = [&f](const char* name) {
            return UtilControles().ControlPorDataField(QString::fromLatin1(name), f.TxtFields);
        };
        EXPECT_EQ(campo("CUOTAS")->text(), QStringLiteral("3"));
        EXPECT_EQ(campo("OBSERVACIONES")->text(), QString());
        campo("SOCIO")->setText(QStringLiteral("4509"));
        campo("CUPONNRO")->setText(QStringLiteral("77"));
        campo("AUTORIZACION")->setText(QStringLiteral("A1"));
        f.CmdAceptar->click();
    });
    d.checkCell(1, col::Importe, QStringLiteral("500"));
    expectNoBox();
    EXPECT_EQ(modals.pending(), 0);
    struct {
        int column;
        const char* text;
    } datos[] = {{col::SocioNro, "4509"},
                 {col::CuponNro, "77"},
                 {col::Cuotas, "3"},
                 {col::Autorizacion, "A1"},
                 {col::Observaciones, "@23.81"}};
    for (const auto& c : datos)
        EXPECT_EQ(d.cell(1, c.column), QLatin1String(c.text)) << c.column;

    // A holder's name typed in the remarks goes beside the surcharge, which stays in the totals; Esc in the dialog
    // leaves the row's card data, instalments, surcharge and remarks as they were.
    for (auto& c : datos) {
        if (c.column == col::Observaciones) c.text = "@23.81 PEREZ JUAN";
    }
    for (bool cancel : {false, true}) {
        operate<FrmDatosTarjeta>([cancel](FrmDatosTarjeta& f) {
            auto campo = [&f](const char* name) {
                return UtilControles().ControlPorDataField(QString::fromLatin1(name), f.TxtFields);
            };
            campo("OBSERVACIONES")->setText(QStringLiteral("PEREZ JUAN"));
            if (!cancel) {
                f.CmdAceptar->click();
                return;
            }
            campo("CUOTAS")->clear();
            press(Qt::Key_Escape);
        });
        d.checkCell(1, col::Importe, QStringLiteral("500"));
        expectNoBox();
        for (const auto& c : datos)
            EXPECT_EQ(d.cell(1, c.column), QLatin1String(c.text)) << cancel << " " << c.column;
        d.ObtieneTotales();
        EXPECT_EQ(d.TxtImporteRecargo->text(), QStringLiteral("23.81")) << cancel;
    }

    // A card without surcharge in the next row keeps nothing of the one before; it asks no card data.
    d.row(2, {{col::Importe, "100"}});
    d.checkCell(2, col::Cpte, QStringLiteral("MAST"));
    expectNoBox();
    EXPECT_EQ(d.cell(2, col::Observaciones), QStringLiteral("1"));
    EXPECT_EQ(d.cell(2, col::Cuotas), QString());
    EXPECT_EQ(d.cell(2, col::Importe), QStringLiteral("100"));
    EXPECT_EQ(d.mCuotas, 1);
    d.row(2, {{col::Observaciones, ""}});
    d.checkCell(2, col::Importe, QStringLiteral("100"));
    for (int c : {col::SocioNro, col::CuponNro, col::Cuotas, col::Autorizacion, col::Observaciones})
        EXPECT_EQ(d.cell(2, c), QStringLiteral("1")) << c;

    // While an acceptance checks the rows again, no dialog opens.
    const int shown = int(modals.shown().size());
    d.mAceptando = true;
    d.checkCell(1, col::Cpte, QStringLiteral("VISA"));
    d.checkCell(1, col::Importe, QStringLiteral("500"));
    EXPECT_EQ(modals.shown().size(), shown);
    expectNoBox();
}

TEST_F(PaymentChecks, ACardsSurchargeAndTheAmountThatHoldsItAreRoundedOnce)
{
    // A sale of 82.69 at 21 % (VAT 17.3649, 17.36): the voucher is 100.05. VISA in 6 instalments, the 10 % plan: the
    // surcharge 10.005 goes to the even cent, 10.00, and the card is charged 100.05 + 10.00 = 110.05, which leaves
    // nothing to collect and no advance. Lowered to 50.555, the amount is 50.56 at two decimals, whose surcharge is
    // 50.56 x 10 / 110 = 4.5964, 4.60.
    const struct {
        const char* importe; // lowered in the instalments dialog, or none
        const char* cobrado;
        const char* recargo;
    } casos[] = {{nullptr, "110.05", "10"}, {"50.555", "50.56", "4.6"}};
    for (const auto& caso : casos) {
        dialog = std::make_unique<Totales>();
        Totales& d = *dialog;
        sale(d, "82.69");
        load(d);
        ASSERT_EQ(d.text("TOTAL"), QStringLiteral("100.05"));
        instalments("6", caso.importe);
        d.checkCell(1, col::Cpte, QStringLiteral("VISA"));
        expectNoBox();
        EXPECT_EQ(UtilCadenas().TextoACurrency(d.cell(1, col::Importe)), money(caso.cobrado));
        EXPECT_EQ(readCardNote(d.cell(1, col::Observaciones)).surcharge, QLatin1String(caso.recargo));
        d.ObtieneTotales();
        EXPECT_EQ(d.TxtImporteRecargo->text(), pricing::money(money(caso.recargo)));
        EXPECT_EQ(d.TxtAnticipo->text(), QStringLiteral("0.00"));
    }
}

TEST_F(PaymentChecks, InstalmentsChangedInTheCardDataTakeTheirPlansSurcharge)
{
    // The sale of 1210 by VISA in 3 instalments, the 5 % plan: 1270.50, 60.50 of it the surcharge. The card data hand
    // back 6 instalments: the amount charged stays, and its surcharge is the 10 % plan's part of it, 1270.50 x 10 /
    // 110 = 115.50. 13 instalments, which no plan covers, are not taken: the row keeps 6 and its surcharge.
    Totales& d = *dialog;
    sale(d);
    load(d);
    instalments("3");
    d.checkCell(1, col::Cpte, QStringLiteral("VISA"));
    ASSERT_EQ(d.cell(1, col::Importe), QStringLiteral("1270.5"));
    ASSERT_EQ(d.cell(1, col::Observaciones), QStringLiteral("@60.5"));
    const struct {
        const char* cuotas;
        const char* nota;
    } pasos[] = {{"6", "@115.5 CLIENTE"}, {"13", "@115.5 CLIENTE"}};
    for (const auto& paso : pasos) {
        operate<FrmDatosTarjeta>([&paso](FrmDatosTarjeta& f) {
            for (EntryField* campo : f.TxtFields.members()) {
                if (campo->DataField() == QLatin1String("CUOTAS"))
                    campo->setText(QLatin1String(paso.cuotas));
                else if (campo->DataField() == QLatin1String("OBSERVACIONES"))
                    campo->setText(QStringLiteral("CLIENTE"));
                else
                    campo->setText(QStringLiteral("1"));
            }
            f.CmdAceptar->click();
        });
        d.checkCell(1, col::Importe, QStringLiteral("1270.50"));
        expectNoBox();
        EXPECT_EQ(d.cell(1, col::Cuotas), QStringLiteral("6")) << paso.cuotas;
        EXPECT_EQ(d.cell(1, col::Observaciones), QLatin1String(paso.nota)) << paso.cuotas;
        EXPECT_EQ(UtilCadenas().TextoACurrency(d.cell(1, col::Importe)), money("1270.5")) << paso.cuotas;
        d.ObtieneTotales();
        EXPECT_EQ(d.TxtImporteRecargo->text(), QStringLiteral("115.50")) << paso.cuotas;
    }
}

TEST_F(PaymentChecks, TheCardDataOfAnAccountWhoseCodeHoldsAnApostrophe)
{
    db.exec(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, MEDIODEPAGO, "
                           "NOPIDEDATOSTARJETA, MONEDA, IMPUTABLE, Dada_De_Baja) VALUES ('111050009', "
                           "'TARJETA O''HARA', 'O''H', 'TJ', 1, 1, 1, 0)"));
    Totales& d = *dialog;
    sale(d);
    load(d);
    d.row(1, {{col::Cpte, "O'H"}});
    d.checkCell(1, col::Importe, QStringLiteral("100"));
    expectNoBox();
    for (int c : {col::SocioNro, col::CuponNro, col::Cuotas, col::Autorizacion, col::Observaciones})
        EXPECT_EQ(d.cell(1, c), QStringLiteral("1")) << c;
}

TEST_F(PaymentChecks, AForeignCurrencyAccountAsksTheRateAndTheRestGoesToTheNextRow)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    d.InicializaGrids(); // no default row: the dollars are typed into an empty row
    operate<FrmCotiz>([](FrmCotiz& f) {
        EXPECT_EQ(f.CmbMoneda->ListIndex(), 1);
        EXPECT_EQ(f.TxtCotiz->text(), QStringLiteral("991"));
        type(QStringLiteral("1"));
        f.CmdOK->click();
    });
    d.checkCell(1, col::Cpte, QStringLiteral("USD"));
    expectNoBox();
    EXPECT_EQ(modals.shown(), QStringList{QStringLiteral("Ingrese Moneda y Cotización")});
    const struct {
        int row, column;
        const char* text;
    } cells[] = {{1, col::Cpte, "USD"},       {1, col::Descripcion, "CAJA DOLARES"}, {1, col::Moneda, "2"},
                 {1, col::Cotizacion, "991"}, {1, col::Importe, "991.00"},           {2, col::Cpte, "CAJA"},
                 {2, col::Importe, "219.00"}};
    for (const auto& c : cells)
        EXPECT_EQ(d.cell(c.row, c.column), QLatin1String(c.text)) << c.row << "," << c.column;
    EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("1210.00"));
}

TEST_F(PaymentChecks, ARefusedAmountStaysInTheEditorAndNothingIsProposed)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [this](Totales& d) {
        clickCell(d.MSFlexGrid2, 1, col::Importe);
        type(QStringLiteral("5-5"));
        press(Qt::Key_Return);
        expectBox(QStringLiteral("Campo Importe: Se requiere un valor numerico"));
        EXPECT_TRUE(d.editorOpen());
        EXPECT_EQ(focus(), d.txtEdit2.get());
        EXPECT_EQ(d.txtEdit2->text(), QStringLiteral("5-5"));
        EXPECT_EQ(d.cell(1, col::Importe), QStringLiteral("1210.00"));
        EXPECT_EQ(d.MSFlexGrid2->Rows(), 2);
    });
}

TEST_F(PaymentChecks, BeforeAcceptanceEveryRowWithAnAccountIsCheckedUntilTheFirstRefusal)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    d.row(1, {{col::Cpte, "VISA"}, {col::Importe, "500"}});
    d.row(2, {{col::Cpte, ""}, {col::Importe, "abc"}, {col::Vencimiento, "x"}});
    d.row(3, {{col::Cpte, "USD"}, {col::Importe, "700"}, {col::Moneda, "2"}});
    d.mAceptando = true;
    EXPECT_TRUE(d.DatosValidos());
    expectNoBox();
    EXPECT_TRUE(modals.shown().isEmpty()); // neither card data nor rates during an acceptance

    d.row(4, {{col::Cpte, "CHQ"}, {col::Numero, ""}, {col::Importe, "10"}});
    d.row(5, {{col::Cpte, "ZZZ"}});
    EXPECT_FALSE(d.DatosValidos());
    expectBox(QStringLiteral("Numero Comprobante: Se requiere un valor"));
    EXPECT_EQ(d.MSFlexGrid2->Row(), 4);
}

TEST_F(PaymentChecks, AnOwnChequeSignedOnTheAccountItIsDrawnOnIsRefused)
{
    // A-50 of bank 7 is signed on the current account, BCO's; A-60 on the deferred one.
    Totales& d = *dialog;
    purchase(d);
    load(d);
    show(d, [this](Totales& d) {
        for (const char* numero : {"50", "60"}) {
            d.InicializaGrids();
            clickCell(d.MSFlexGrid2, 1, col::Cpte);
            for (const char* typed : {"BCO", "7", "A", numero}) {
                type(QString::fromLatin1(typed));
                press(Qt::Key_Return);
            }
            expectBox(QStringLiteral("El Numero de Cheque ya se encuentra registrado"));
            EXPECT_TRUE(d.editorOpen()) << numero;
            EXPECT_EQ(d.current(), QStringLiteral("1,5")) << numero;
        }
        // One not signed goes on to its due date.
        retype(QStringLiteral("51"));
        press(Qt::Key_Return);
        expectNoBox();
        EXPECT_EQ(d.current(), QStringLiteral("1,6"));
    });
}

TEST_F(PaymentChecks, ANegativeRateIsRefusedAndAnAmountEnteredAgainIsRepainted)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [this](Totales& d) {
        FlexGridWidget* grid = d.MSFlexGrid2;
        auto colourOfAmount = [grid](int row) { return amountColour(grid, row); };
        // A negative amount on the proposed cash row: red; the rest goes to a second row.
        clickCell(grid, 1, col::Importe);
        type(QStringLiteral("-50"));
        press(Qt::Key_Return);
        ASSERT_EQ(colourOfAmount(1), 255u);
        ASSERT_EQ(d.cell(2, col::Cpte), QStringLiteral("CAJA"));

        // Dollars over it: a rate below zero is refused as a rate that is no number; one dollar at 991.
        operate<FrmCotiz>([this](FrmCotiz& f) {
            type(QStringLiteral("1"));
            f.TxtCotiz->setFocus();
            retype(QStringLiteral("-991"));
            f.CmdOK->click();
            expectBox(QStringLiteral("El campo cotización debe ser numérico"), QStringLiteral("Aviso al operador"));
            EXPECT_TRUE(f.isVisible());
            retype(QStringLiteral("991"));
            f.CmdOK->click();
        });
        clickCell(grid, 1, col::Cpte);
        type(QStringLiteral("USD"));
        press(Qt::Key_Return);
        expectNoBox();
        EXPECT_EQ(d.cell(1, col::Cotizacion), QStringLiteral("991"));
        EXPECT_EQ(d.cell(1, col::Importe), QStringLiteral("991.00"));
        EXPECT_EQ(d.current(), QStringLiteral("1,7"));
        EXPECT_EQ(colourOfAmount(1), 0xFFFFFFu);
        // The cash row proposed after it, untouched, takes what is left; nothing more is proposed.
        EXPECT_EQ(d.cell(2, col::Importe), QStringLiteral("219.00"));
        EXPECT_EQ(grid->Rows(), 3);
    });
    EXPECT_EQ(modals.pending(), 0);
}

TEST_F(PaymentChecks, CancellingTheInstalmentsLeavesTheRowsAmountAndNoAmountRefusedThereReachesIt)
{
    const QString kSuperaTotal = QStringLiteral("Importe Incorrecto, no puede superar el total mas recargos");
    // Esc at once, or after 3 instalments and an amount above the total and surcharge, or beyond the amount
    // type, that F2 did not take.
    for (const bool refused : {false, true}) {
        Totales d;
        sale(d);
        load(d);
        show(d, [&](Totales& d) {
            operate<FrmCuotas>([&](FrmCuotas& f) {
                if (refused) {
                    type(QStringLiteral("3"));
                    press(Qt::Key_Return);
                    for (const char* importe : {"100000", "99999999999999999999"}) {
                        retype(QString::fromLatin1(importe));
                        press(Qt::Key_Return);
                        expectBox(kSuperaTotal, QStringLiteral("Aviso al operador..."));
                        press(Qt::Key_F2);
                        expectBox(kSuperaTotal, QStringLiteral("Aviso al operador..."));
                        EXPECT_TRUE(f.isVisible()) << importe;
                    }
                }
                press(Qt::Key_Escape);
            });
            type(QStringLiteral("VISA"));
            press(Qt::Key_Return);
            expectNoBox();
            EXPECT_EQ(d.cell(1, col::Cpte), QStringLiteral("VISA"));
            EXPECT_EQ(d.cell(1, col::Importe), QStringLiteral("1210.00")) << refused;
            EXPECT_EQ(d.cell(1, col::Observaciones), QString()) << refused;
            EXPECT_EQ(d.cell(1, col::Cuotas), QString()) << refused;
            EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("1210.00"));
            EXPECT_EQ(d.TxtImporteRecargo->text(), QStringLiteral("0.00"));
            EXPECT_EQ(d.TxtAnticipo->text(), QStringLiteral("0.00"));
            EXPECT_EQ(d.current(), QStringLiteral("1,7"));
            EXPECT_TRUE(d.isVisible());
            d.CmdCancelar->click();
        });
        EXPECT_EQ(modals.pending(), 0);
    }
}

TEST_F(PaymentChecks, F2OverADollarAccountLeftOpenAsksTheRateOnceAndItsCancelLeavesTheRowAsItWas)
{
    // F2 commits the cell as Enter does, with one currency dialog: a key is not handed to the totals dialog again
    // because the currency dialog was made while it was being handled.
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [this](Totales& d) {
        operate<FrmCotiz>([](FrmCotiz& f) { f.CmdCancelar->click(); });
        type(QStringLiteral("USD"));
        press(Qt::Key_F2);
        EXPECT_EQ(modals.shown().count(QStringLiteral("Ingrese Moneda y Cotización")), 1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.cell(1, col::Cpte), QStringLiteral("CAJA"));
        EXPECT_EQ(d.cell(1, col::Importe), QStringLiteral("1210.00"));
        d.CmdCancelar->click();
    });
    expectNoBox();
}

TEST_F(PaymentChecks, CancellingTheRateLeavesTheRowAsItWas)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [this](Totales& d) {
        FlexGridWidget* grid = d.MSFlexGrid2;
        // A quantity and a rate below zero typed, then the dialog cancelled by its button or its close box.
        auto cancelled = [this](bool byCloseBox) {
            operate<FrmCotiz>([byCloseBox](FrmCotiz& f) {
                type(QStringLiteral("10"));
                f.TxtCotiz->setFocus();
                retype(QStringLiteral("-5"));
                if (byCloseBox)
                    f.close();
                else
                    f.CmdCancelar->click();
            });
        };
        const struct {
            int column;
            const char* text;
        } caja[] = {{col::Cpte, "CAJA"},       {col::Descripcion, "CAJA CENTRAL"},
                    {col::Importe, "1210.00"}, {col::Moneda, ""},
                    {col::Cotizacion, ""},     {col::AuxMedioDePago, ""}};

        // Dollars typed over the proposed cash row: the row stays the cash row, the dollars wait in the cell's
        // editor, and Esc drops them.
        for (const bool byCloseBox : {false, true}) {
            cancelled(byCloseBox);
            type(QStringLiteral("USD"));
            press(Qt::Key_Return);
            expectNoBox();
            ASSERT_TRUE(d.editorOpen());
            EXPECT_EQ(d.txtEdit2->text(), QStringLiteral("USD"));
            press(Qt::Key_Escape);
            EXPECT_TRUE(d.isVisible());
            for (const auto& c : caja)
                EXPECT_EQ(d.cell(1, c.column), QLatin1String(c.text)) << byCloseBox << " " << c.column;
            EXPECT_EQ(amountColour(grid, 1), 0xFFFFFFu);
            EXPECT_EQ(grid->Rows(), 2);
            EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("1210.00"));
            clickCell(grid, 1, col::Cpte);
        }

        // A dollar row taken at 991 and entered again: cancelled, it keeps its rate and amount.
        operate<FrmCotiz>([](FrmCotiz& f) {
            type(QStringLiteral("1"));
            f.CmdOK->click();
        });
        type(QStringLiteral("USD"));
        press(Qt::Key_Return);
        ASSERT_EQ(d.cell(1, col::Importe), QStringLiteral("991.00"));
        ASSERT_EQ(d.cell(2, col::Importe), QStringLiteral("219.00"));
        cancelled(true);
        clickCell(grid, 1, col::Cpte);
        type(QStringLiteral("USD"));
        press(Qt::Key_Return);
        expectNoBox();
        const struct {
            int row, column;
            const char* text;
        } dolares[] = {{1, col::Cpte, "USD"},       {1, col::Moneda, "2"},  {1, col::Cotizacion, "991"},
                       {1, col::Importe, "991.00"}, {2, col::Cpte, "CAJA"}, {2, col::Importe, "219.00"}};
        for (const auto& c : dolares)
            EXPECT_EQ(d.cell(c.row, c.column), QLatin1String(c.text)) << c.row << "," << c.column;
        EXPECT_EQ(grid->Rows(), 3);
        press(Qt::Key_Escape);
        d.CmdCancelar->click();
    });
    EXPECT_EQ(modals.pending(), 0);
}

TEST_F(PaymentChecks, AnInstalmentPlanWithoutSurchargeKeepsTheMoneyTyped)
{
    // VISA's plan of 1 instalment carries no surcharge.
    const struct {
        const char* what;
        const char* typed; // typed as row 1's cash amount before the card, or nothing
        bool restRemoved;  // the rest proposed on row 2 deleted
        const char* toPay; // typed as the instalments dialog's amount to pay, or nothing
        const char* amount;
    } cases[] = {
        {"the proposed cash row", "", false, "", "1210.00"},
        {"an amount typed, the rest proposed", "500", false, "", "500.00"},
        {"an amount typed, nothing else", "500", true, "", "500.00"},
        {"the amount to pay lowered in the dialog", "", false, "300", "300.00"},
    };
    for (const auto& c : cases) {
        Totales d;
        sale(d);
        load(d);
        show(d, [&](Totales& d) {
            FlexGridWidget* grid = d.MSFlexGrid2;
            if (*c.typed) {
                clickCell(grid, 1, col::Importe);
                type(QString::fromLatin1(c.typed));
                press(Qt::Key_Return);
                ASSERT_EQ(d.cell(2, col::Importe), QStringLiteral("710.00"));
                if (c.restRemoved) {
                    clickCell(grid, 2, col::Descripcion);
                    press(Qt::Key_Delete);
                    ASSERT_EQ(grid->Rows(), 2);
                }
            }
            operate<FrmCuotas>([&c](FrmCuotas&) {
                type(QStringLiteral("1"));
                press(Qt::Key_Return);
                if (*c.toPay) {
                    retype(QString::fromLatin1(c.toPay));
                    press(Qt::Key_Return);
                }
                press(Qt::Key_F2);
            });
            clickCell(grid, 1, col::Cpte);
            type(QStringLiteral("VISA"));
            press(Qt::Key_Return);
            expectNoBox();
            EXPECT_EQ(d.cell(1, col::Cpte), QStringLiteral("VISA")) << c.what;
            EXPECT_EQ(d.cell(1, col::Importe), QLatin1String(c.amount)) << c.what;
            EXPECT_EQ(d.cell(1, col::Observaciones), QString()) << c.what;
            d.CmdCancelar->click();
        });
        EXPECT_EQ(modals.pending(), 0) << c.what;
    }
}

TEST_F(PaymentChecks, TheCardDataHandBackWhatTheyShowedBesideTheRowsSurcharge)
{
    // Remarks typed, a holder's name swiped, or none; on a card row with an instalment surcharge (3 instalments) and
    // on one without (1 instalment): the remarks are what the card data showed, and the surcharge stays where the
    // totals find it.
    const struct {
        const char* cuotas;
        const char* recargo;
    } planes[] = {{"3", "60.5"}, {"1", ""}};
    const struct {
        const char* socio;
        const char* observaciones; // typed, or nothing to type
        const char* shown;         // what the dialog shows when it is accepted
    } entradas[] = {{"4509", "CLIENTE FRECUENTE", "CLIENTE FRECUENTE"},
                    {"%b4509123456781234&PEREZ JUAN&9912", nullptr, "PEREZ JUAN"},
                    {"4509", nullptr, ""},
                    {"4509", "@100 CLIENTE", "@100 CLIENTE"}}; // remarks that look like a surcharge are remarks
    for (const auto& plan : planes) {
        for (const auto& entrada : entradas) {
            SCOPED_TRACE(std::string(plan.cuotas) + " " + entrada.socio);
            dialog = std::make_unique<Totales>();
            Totales& d = *dialog;
            sale(d);
            load(d);
            operate<FrmCuotas>([&](FrmCuotas&) {
                type(QString::fromLatin1(plan.cuotas));
                press(Qt::Key_Return);
                press(Qt::Key_F2);
            });
            d.checkCell(1, col::Cpte, QStringLiteral("VISA"));
            QString shownRemarks;
            operate<FrmDatosTarjeta>([&](FrmDatosTarjeta& f) {
                auto campo = [&f](const char* name) {
                    return UtilControles().ControlPorDataField(QString::fromLatin1(name), f.TxtFields);
                };
                EXPECT_EQ(campo("OBSERVACIONES")->text(), QString()); // no surcharge shown as a remark
                f.show();
                campo("SOCIO")->setFocus();
                campo("SOCIO")->setText(QString::fromLatin1(entrada.socio));
                press(Qt::Key_Return);
                for (const char* name : {"CUPONNRO", "AUTORIZACION", "CUOTAS"}) {
                    if (campo(name)->text().isEmpty()) campo(name)->setText(QStringLiteral("1"));
                }
                if (entrada.observaciones) campo("OBSERVACIONES")->setText(QString::fromLatin1(entrada.observaciones));
                shownRemarks = campo("OBSERVACIONES")->text();
                f.CmdAceptar->click();
            });
            d.checkCell(1, col::Importe, d.cell(1, col::Importe));
            expectNoBox();
            EXPECT_EQ(modals.pending(), 0);
            EXPECT_EQ(shownRemarks, QString::fromLatin1(entrada.shown));
            const CardNote nota = readCardNote(d.cell(1, col::Observaciones));
            EXPECT_EQ(nota.remarks, shownRemarks);
            EXPECT_EQ(nota.surcharge, QString::fromLatin1(plan.recargo));
            d.ObtieneTotales();
            EXPECT_EQ(d.TxtImporteRecargo->text(), *plan.recargo ? QStringLiteral("60.50") : QStringLiteral("0.00"));
            const QStringList lineas = paymentLines(d);
            EXPECT_TRUE(lineas.filter(QStringLiteral("recargo=") + QString::fromLatin1(plan.recargo)).size() == 1)
                << lineas.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(lineas.filter(QStringLiteral("observaciones=") + shownRemarks).size() == 1)
                << lineas.join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST_F(PaymentChecks, ACardsSurchargeFollowsTheAmountTheRowCharges)
{
    // The whole sale of 1210 by card in 3 instalments (5 %): the row charges 1270.50 with a surcharge of 60.50.
    // Another amount typed in the row is what the card is charged, its surcharge included: the surcharge is its part
    // at 5 % of 105 (to the configured decimals); one below zero (money given back on the card) charges nothing and
    // carries none. The cash proposed is the voucher total and the surcharge less the card.
    const struct {
        const char* importe;
        const char* recargo;
        const char* resto; // the cash proposed; none when nothing is left
    } casos[] = {{"500", "23.81", "733.81"},   {"1000", "47.62", "257.62"},  {"100.01", "4.76", "1114.75"},
                 {"1270.5", "60.50", nullptr}, {"1270.49", "60.50", "0.01"}, {"40", "1.90", "1171.90"},
                 {"1300", "61.90", "-28.10"},  {"-500", "0.00", "1710.00"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.importe);
        dialog = std::make_unique<Totales>();
        Totales& d = *dialog;
        sale(d);
        load(d);
        instalments("3");
        d.checkCell(1, col::Cpte, QStringLiteral("VISA"));
        ASSERT_EQ(d.cell(1, col::Importe), QStringLiteral("1270.5"));
        // The card's data, its 3 instalments as they are.
        operate<FrmDatosTarjeta>([](FrmDatosTarjeta& f) {
            for (EntryField* campo : f.TxtFields.members()) {
                if (campo->DataField() != QLatin1String("CUOTAS")) campo->setText(QStringLiteral("1"));
            }
            f.CmdAceptar->click();
        });
        d.checkCell(1, col::Importe, QString::fromLatin1(caso.importe));
        d.MediosPagoDefault();
        expectNoBox();
        EXPECT_EQ(UtilCadenas().TextoACurrency(readCardNote(d.cell(1, col::Observaciones)).surcharge),
                  money(caso.recargo));
        EXPECT_EQ(d.TxtImporteRecargo->text(), QLatin1String(caso.recargo));
        if (!caso.resto) {
            EXPECT_EQ(d.MSFlexGrid2->Rows(), 2); // nothing left to collect
            continue;
        }
        EXPECT_EQ(d.cell(2, col::Cpte), QStringLiteral("CAJA"));
        EXPECT_EQ(d.cell(2, col::Importe), QLatin1String(caso.resto));
    }
}

TEST_F(PaymentChecks, ACardSurchargeGoesWithTheCardWhenTheRowTakesAnAccountThatChargesNone)
{
    // The sale of 1210 by card in 3 instalments: 1270.50, 60.50 of it the surcharge. The row's account retyped as
    // cash, as a card without surcharged plans, or as the card again in 1 instalment (no surcharge): the surcharge
    // leaves the row and the amount the instalments worked out, 1210 again, and the totals. An amount the cashier
    // typed to be charged, 1000 (47.62 of it the surcharge), stays as typed: 1000 is paid the other way; the card
    // priced again in 1 instalment is offered what the row pays of the sale, 952.38, and charges that.
    const struct {
        const char* importe; // typed in the instalments dialog, or none
        const char* queda;
        const char* quedaConTarjeta;
    } montos[] = {{nullptr, "1210", "1210"}, {"1000", "1000", "952.38"}};
    const char* const cuentas[] = {"CAJA", "MAST", "VISA"};
    for (const auto& monto : montos) {
        for (const char* cuenta : cuentas) {
            SCOPED_TRACE(std::string(cuenta) + " " + (monto.importe ? monto.importe : "worked out"));
            dialog = std::make_unique<Totales>();
            Totales& d = *dialog;
            sale(d);
            load(d);
            instalments("3", monto.importe);
            d.checkCell(1, col::Cpte, QStringLiteral("VISA"));
            ASSERT_FALSE(readCardNote(d.cell(1, col::Observaciones)).surcharge.isEmpty());
            if (QLatin1String(cuenta) == QLatin1String("VISA")) instalments("1");
            d.checkCell(1, col::Cpte, QString::fromLatin1(cuenta));
            expectNoBox();
            EXPECT_EQ(modals.pending(), 0);
            EXPECT_EQ(readCardNote(d.cell(1, col::Observaciones)).surcharge, QString());
            const bool tarjeta = QLatin1String(cuenta) == QLatin1String("VISA");
            EXPECT_EQ(UtilCadenas().TextoACurrency(d.cell(1, col::Importe)),
                      money(tarjeta ? monto.quedaConTarjeta : monto.queda));
            d.ObtieneTotales();
            EXPECT_EQ(d.TxtImporteRecargo->text(), QStringLiteral("0.00"));
            EXPECT_EQ(d.TxtAnticipo->text(), QStringLiteral("0.00"));
        }
    }
}

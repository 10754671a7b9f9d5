// A number typed in the totals dialog or in its small dialogs reads one way, with the workstation's decimal symbol:
// as a discount, a payment amount, an exchange rate or a perception, the figure worked out and the text handed back
// agree.

#include "TotalsDialogFixture.h"
#include "erplib/UtilCadenas.h"
#include "payments/FrmCargaPercepciones.h"
#include "payments/FrmCotiz.h"
#include "platform/LocaleGuard.h"

namespace
{

namespace col = PaymentColumn;

struct Reading {
    const char* locale;
    const char* text;
    const char* value; // nullptr: not a number
};

const Reading kReadings[] = {
    {"en_US", "1,5", nullptr},      {"en_US", "1.5", "1.5"},       {"en_US", "12,50", nullptr},
    {"en_US", "1,234.5", "1234.5"}, {"en_US", "1.234,5", nullptr}, {"en_US", "7", "7"},
    {"es_AR", "1,5", "1.5"},        {"es_AR", "1.5", "1.5"},       {"es_AR", "12,50", "12.5"},
    {"es_AR", "1.234,5", "1234.5"}, {"es_AR", "1,234.5", nullptr}, {"es_AR", "1,2,3", nullptr},
};

} // namespace

TEST_F(TotalsDialogTest, ANumberTypedReadsOneWayInEveryMoneyDialog)
{
    for (const Reading& r : kReadings) {
        const LocaleGuard guard{QLocale(QString::fromLatin1(r.locale))};
        const std::string what = std::string(r.locale) + " '" + r.text + "'";
        const QString text = QString::fromLatin1(r.text);
        const std::optional<Currency> value =
            r.value ? std::optional<Currency>(Currency::fromString(QString::fromLatin1(r.value))) : std::nullopt;

        // A purchase's discount percentage.
        Totales d;
        purchase(d);
        load(d);
        d.enter("PorcentDescuento", text);
        if (value && *value > Currency(100)) {
            EXPECT_EQ(prompts(), QStringList{QStringLiteral("El Porcentaje debe ser >= 0 y <= 100")}) << what;
        } else if (value) {
            EXPECT_TRUE(prompts().isEmpty()) << what;
            EXPECT_EQ(Currency::fromDouble(d.pDescuento.value()), *value) << what;
            EXPECT_EQ(d.pImporteDescuento.value(), Currency::fromDouble(value->toDouble() * 10)) << what;
        } else {
            EXPECT_EQ(prompts(), QStringList{QStringLiteral("El Campo debe ser numerico")}) << what;
            EXPECT_EQ(d.pDescuento.value(), 0) << what;
        }
        boxes.clear();

        // A sale's payment amount.
        Totales s;
        sale(s);
        load(s);
        s.checkCell(1, col::Importe, text);
        s.ObtieneTotales();
        if (value) {
            EXPECT_TRUE(prompts().isEmpty()) << what;
            EXPECT_EQ(UtilCadenas().TextoACurrency(s.cell(1, col::Importe)), *value) << what;
            EXPECT_EQ(UtilCadenas().TextoACurrency(s.TxtTot_Cobrado->text()), *value) << what;
        } else {
            EXPECT_EQ(prompts(), QStringList{QStringLiteral("Campo Importe: Se requiere un valor numerico")}) << what;
            EXPECT_EQ(UtilCadenas().TextoACurrency(s.cell(1, col::Importe)), Currency(1210)) << what;
        }
        boxes.clear();

        // An exchange rate for 10 units: the amount is ten times the rate the caller is handed back.
        modals.play([&](QDialog& shown) {
            auto& f = dynamic_cast<FrmCotiz&>(shown);
            f.TxtCotiz->setText(text);
            f.TxtCantidad->setText(QStringLiteral("10"));
            f.CmdOK->click();
            if (f.isVisible()) f.CmdCancelar->click();
        });
        QString moneda = QStringLiteral("2"), cotizacion, cantidad, importe, fecha = QStringLiteral("20/11/2024");
        bool acepto = false;
        PideCotizacion(moneda, cotizacion, cantidad, importe, fecha, &acepto);
        EXPECT_EQ(acepto, value.has_value()) << what;
        if (value) {
            EXPECT_TRUE(prompts().isEmpty()) << what;
            EXPECT_EQ(UtilCadenas().TextoACurrency(cotizacion), *value) << what;
            EXPECT_EQ(UtilCadenas().TextoACurrency(importe), *value * Currency(10)) << what;
        } else {
            EXPECT_EQ(prompts(), QStringList{QStringLiteral("El campo cotización debe ser numérico")}) << what;
        }
        boxes.clear();

        // A perception of the first province.
        FrmCargaPercepciones& percepciones = sharedForm<FrmCargaPercepciones>();
        modals.play([&](QDialog&) {
            percepciones.CmbProvincias->setListIndex(0);
            percepciones.txtImporte->setText(text);
            percepciones.imgAgregar_Click();
            percepciones.txtImporte->clear(); // a refused amount is corrected before the dialog is accepted
            percepciones.CmdAceptar_Click();
        });
        percepciones.Show(FormBase::vbModal);
        EXPECT_EQ(percepciones.pTotalPercepciones, value.value_or(Currency())) << what;
        EXPECT_EQ(prompts().size(), value ? 0 : 1) << what;
        boxes.clear();
        releaseSharedForm<FrmCargaPercepciones>();
    }
}

/*
 * Shows a card account's instalment plans, finds the one that covers the typed count and works out
 * the surcharge and the amount to pay. Form_Load fills the plan boxes; after that CampoValida does
 * the checking, whether called on Enter, on leaving a field or from camposAceptados. A checked
 * count goes through CuotaValida, which stores the plan's percentage in pRecargoTjt, and
 * CalculaRecargo, which writes both figures. DataChanged marks text not yet checked and
 * m_rechazados the fields last refused, and acceptance depends on both. The free functions at the
 * end hold the query and the arithmetic, so a rate can be found without the dialog.
 */
#include "FrmCuotas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "erplib/ConexionDatos.h"
#include "erplib/SqlLiterals.h"
#include "erplib/UtilCadenas.h"
#include "erplib/UtilControles.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "pricing/EngineText.h"

namespace
{

const QString kTitulo = QStringLiteral("Aviso al operador...");
// At 32767.5 rounding to a whole number gives 32768, one more than 16 bits hold; 32767.4 still
// rounds to 32767.
constexpr double kMaxCuotas = 32767.5; // the instalments are a 16-bit count
constexpr quint32 kBlanco = 0xFFFFFF;
// Colours are in blue-green-red order with red in the low byte, so 0xFFFF is red plus green:
// yellow.
constexpr quint32 kAmarillo = 0xFFFF;

} // namespace

FrmCuotas::FrmCuotas(QWidget* parent) : FormBase(parent)
{
    setWindowTitle(QStringLiteral("Cobranzas con Tarjetas de Crédito. "));
    setKeyPreview(true);
}

void FrmCuotas::createControls(QWidget* body)
{
    auto* heading = newHeading(body);
    lblTarjeta = heading;

    // Top to bottom: TOTAL, CUOTAS, IMPORTE, RECARGO.
    struct Row {
        // The position in TxtFields and Label1, which the handlers use; the place on screen comes
        // from the order of the rows, so TOTAL is shown first but is number 3.
        int index;
        const char* dataField;
        const char* caption;
    };
    const Row rows[] = {{3, "TOTAL", "Importe Total Comprobante"},
                        {0, "CUOTAS", "INGRESE LA CANTIDAD DE CUOTAS"},
                        {1, "IMPORTE", "IMPORTE A PAGAR"},
                        {2, "RECARGO", "IMPORTE RECARGO"}};
    auto* fields = new QGridLayout;
    int line = 0;
    for (const Row& row : rows) {
        auto* label = new QLabel(QString::fromLatin1(row.caption), body);
        Label1.Load(row.index, label);
        auto* field = new EntryField(body);
        field->setDataField(QString::fromLatin1(row.dataField));
        // The operator types the count and the amount; the total and the surcharge can be clicked
        // but are skipped by Tab.
        const bool typed = row.index == 0 || row.index == 1;
        field->setNumerico(typed);
        if (!typed) {
            // Filled by the dialog.
            field->setLocked(true);
            field->setFocusPolicy(Qt::ClickFocus);
        }
        field->setAlignment(Qt::AlignRight);
        TxtFields.Load(row.index, field);
        fields->addWidget(label, line, 0);
        fields->addWidget(field, line, 1);
        ++line;
    }

    auto* plans = new QGroupBox(body);
    FrmBillete = plans;
    auto* grid = new QGridLayout(plans);
    grid->setHorizontalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("CUOTAS"), plans), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("RECARGO"), plans), 1, 0);
    // Each plan is one column: the count on top, the percentage below. The same i loads both
    // arrays, and CuotaValida relies on that to pair a count with its percentage.
    for (int i = 0; i < kPlanes; ++i) {
        for (int lineOfPlan = 0; lineOfPlan < 2; ++lineOfPlan) {
            auto* box = new EntryField(plans);
            box->setDataField(lineOfPlan == 0 ? QStringLiteral("Denominacion") : QStringLiteral("Cantidad"));
            box->setLocked(true);
            box->setFocusPolicy(Qt::NoFocus);
            box->setFixedWidth(34);
            box->setAlignment(Qt::AlignCenter);
            grid->addWidget(box, lineOfPlan, i + 1);
            (lineOfPlan == 0 ? TxtBilletes : TxtCantidad).Load(i, box);
        }
    }

    auto* aceptar = new CommandButton(QStringLiteral("Aceptar"), body);
    CmdAceptar = aceptar;
    auto* cancelar = new CommandButton(QStringLiteral("[ESC] Cancelar"), body);
    CmdCancelar = cancelar;

    auto* layout = new QVBoxLayout(body);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addWidget(plans);
    layout->addLayout(buttonRow({aceptar, cancelar}));

    // TOTAL is created first, so the order is set by hand: count, amount, accept, cancel. The
    // count comes before the amount because its check rewrites the amount.
    QWidget::setTabOrder(TxtFields[0], TxtFields[1]);
    QWidget::setTabOrder(TxtFields[1], aceptar);
    QWidget::setTabOrder(aceptar, cancelar);

    connectEvent(this, aceptar, &QPushButton::clicked, &FrmCuotas::CmdAceptar_Click);
    connectEvent(this, cancelar, &QPushButton::clicked, &FrmCuotas::CmdCancelar_Click);
    connectEvents(this, TxtFields, &EntryField::KeyDown, &FrmCuotas::TxtFields_KeyDown);
    connectEvents(this, TxtFields, &EntryField::KeyPress, &FrmCuotas::TxtFields_KeyPress);
    connectEvents(this, TxtFields, &EntryField::LostFocus, &FrmCuotas::TxtFields_LostFocus);
    connectEvents(this, TxtFields, &EntryField::Validate, &FrmCuotas::TxtFields_Validate);
}

void FrmCuotas::Form_Load()
{
    // Each step runs under its own handler, so a failed plan query, for example, still lets the
    // total be shown.
    const OnError resumeNext = OnError::resumeNext();
    resumeNext([&] { UtilCadenas().PrepararFormulario(this, 0); });
    resumeNext([&] { lblTarjeta->setText(QStringLiteral("TARJETA DE CREDITO ") + pCuenta); });
    resumeNext([&] { CargarCuotas(); });
    resumeNext([&] {
        UtilControles()
            .ControlPorDataField(QStringLiteral("Total"), TxtFields)
            ->setText(vb::CStr(QVariant::fromValue(pTotalTjt)));
    });
}

void FrmCuotas::Form_Unload()
{
    // The results go back to their defaults here, so the caller has to read them before unloading.
    // The set holds bare field pointers and is emptied so that none outlives this use of the
    // dialog.
    pRecargoTjt = Currency();
    pAceptar = false;
    m_rechazados.clear();
}

void FrmCuotas::Form_KeyDown(int& KeyCode, int& Shift)
{
    Q_UNUSED(Shift);
    // F2 leaves the focus in the field being typed, so its text may not have been checked yet;
    // camposAceptados finds it through DataChanged.
    if (KeyCode == 113)
        CmdAceptar_Click();
    else if (KeyCode == 27)
        CmdCancelar_Click();
}

void FrmCuotas::CargarCuotas()
{
    Recordset planes;
    openInstalmentPlans(pCuenta, planes);
    // Both flags are true together when there are no rows. The boxes are then blanked so that they
    // show no plan.
    if (planes.BOF() && planes.EOF()) {
        for (int i = 0; i < TxtBilletes.Count(); ++i) {
            TxtBilletes[i]->clear();
            TxtCantidad[i]->clear();
        }
        return;
    }
    planes.MoveFirst();
    // Stops at the last box: a plan beyond the 24th is neither shown nor available to CuotaValida.
    for (int i = 0; !planes.EOF() && i < TxtBilletes.Count(); ++i) {
        TxtBilletes[i]->setText(vb::CStr(UtilCadenas().ValorCampo(planes.Fields(QStringLiteral("Denominacion")))));
        TxtCantidad[i]->setText(vb::CStr(UtilCadenas().ValorCampo(planes.Fields(QStringLiteral("Recargo")))));
        planes.MoveNext();
    }
}

bool FrmCuotas::CuotaValida()
{
    // The count is rounded to a whole number. CampoValida has already refused zero, negatives and
    // anything from kMaxCuotas up, so the conversion cannot overflow. With plans for 3, 6 and 12
    // instalments, a count of 4 selects the plan for 6, and 13 finds none.
    const int n = vb::CInt(typedAmount(TxtFields[0]->text()).toDouble());
    for (int i = TxtBilletes.LBound(); i <= TxtBilletes.UBound(); ++i) {
        // The old mark is removed before the search, so a count that no plan covers leaves no plan
        // highlighted.
        TxtBilletes[i]->setBackColor(kBlanco);
        TxtCantidad[i]->setBackColor(kBlanco);
    }
    // The plans come smallest first: the first that covers n is the one.
    for (int i = TxtBilletes.LBound(); i <= TxtBilletes.UBound(); ++i) {
        const int d = vb::CInt(UtilCadenas().TextoACurrency(TxtBilletes[i]->text()).toDouble());
        if (d >= n) {
            TxtBilletes[i]->setBackColor(kAmarillo);
            TxtCantidad[i]->setBackColor(kAmarillo);
            // CalculaRecargo reads the percentage from this field, so it must be stored before the
            // call.
            pRecargoTjt = UtilCadenas().TextoACurrency(TxtCantidad[i]->text());
            CalculaRecargo();
            return true;
        }
    }
    return false;
}

void FrmCuotas::CalculaRecargo()
{
    // The surcharge at the configured decimals, and the amount to pay that holds it: the card is charged what is shown.
    const Currency surcharge = pricing::rounded(Currency::fromDouble(instalmentSurcharge(pTotalTjt, pRecargoTjt)));
    // Expects pRecargoTjt to hold the percentage. A total of 1000 at 15 gives a surcharge of 150
    // and an amount of 1150. Both fields are overwritten, including an amount typed earlier.
    UtilControles()
        .ControlPorDataField(QStringLiteral("RECARGO"), TxtFields)
        ->setText(vb::CStr(QVariant::fromValue(surcharge)));
    UtilControles()
        .ControlPorDataField(QStringLiteral("importe"), TxtFields)
        ->setText(vb::CStr(QVariant::fromValue(pTotalTjt + surcharge)));
}

void FrmCuotas::CampoValida(EntryField* Texto)
{
    // A member that does not exist is passed over; any other failure goes to the operator.
    const OnError onError([](const VbError& e) {
        if (e.Number() == VbError::ControlArrayElementMissing) return ErrorAnswer::Ignore;
        return ConexionDatos().InformarError(e, {}, QStringLiteral("CAMPO_VALIDA"));
    });
    QString mensaje;
    // The outcome is left in mHayError for the callers. TOTAL and RECARGO match neither branch and
    // so pass without a check.
    mHayError = false;
    const QString nombre = Texto->DataField();
    const QString valor = Texto->text();
    auto rechaza = [&](const char* texto) {
        mensaje = QString::fromLatin1(texto);
        mHayError = true;
    };
    if (nombre.compare(QStringLiteral("IMPORTE"), Qt::CaseInsensitive) == 0) {
        Currency v, r;
        // An amount the amount type cannot hold is beyond the total, or below zero.
        if (!amountFits(valor)) {
            // The text cannot be converted, so its leading minus sign decides which of the two
            // messages applies.
            rechaza(valor.trimmed().startsWith(QLatin1Char('-'))
                        ? "Debe ingresar un valor mayor a cero!!!"
                        : "Importe Incorrecto, no puede superar el total mas recargos");
        } else if (!onError([&] { v = typedAmount(valor); })) {
            return;
        } else if (v <= Currency()) {
            rechaza("Debe ingresar un valor mayor a cero!!!");
        } else {
            if (!onError([&] {
                    r = UtilCadenas().TextoACurrency(
                        UtilControles().ControlPorDataField(QStringLiteral("Recargo"), TxtFields)->text());
                }))
                return;
            // The limit is the total plus the surcharge now on screen: with 1000 and 150, 1200 is
            // refused, 1150 changes nothing and 575 goes on to the split below.
            if (v > r + pTotalTjt) {
                rechaza("Importe Incorrecto, no puede superar el total mas recargos");
            } else if (v < r + pTotalTjt) {
                // A smaller amount to pay holds its surcharge: the part of it the plan surcharges, never a surcharge
                // on the surcharge; both at the configured decimals, as the card is charged.
                if (!onError([&] {
                        // At 15 percent, 575 splits into 500 and a surcharge of 75. RECARGO alone
                        // is rewritten; the amount stays as typed.
                        const Currency cobrado = pricing::rounded(v);
                        UtilControles()
                            .ControlPorDataField(QStringLiteral("RECARGO"), TxtFields)
                            ->setText(vb::CStr(QVariant::fromValue(
                                pricing::rounded(Currency::fromDouble(surchargeWithin(cobrado, pRecargoTjt))))));
                    }))
                    return;
            }
        }
    } else if (nombre.compare(QStringLiteral("CUOTAS"), Qt::CaseInsensitive) == 0) {
        Currency v;
        // A count the instalments cannot hold is no plan's, or below zero.
        const bool negativo = valor.trimmed().startsWith(QLatin1Char('-'));
        if (!amountFits(valor)) {
            rechaza(negativo ? "Debe ingresar un valor mayor a cero!!!" : "Cantidad de Cuotas incorrecto");
        } else if (!onError([&] { v = typedAmount(valor); })) {
            return;
        } else if (v <= Currency()) {
            rechaza("Debe ingresar un valor mayor a cero!!!");
        } else if (v.toDouble() >= kMaxCuotas) {
            rechaza("Cantidad de Cuotas incorrecto");
        } else {
            bool hallada = false;
            if (!onError([&] { hallada = CuotaValida(); })) return;
            if (!hallada) rechaza("Cantidad de Cuotas incorrecto");
        }
    }
    // The callers clear DataChanged after each check, even a failed one. Without this set, a
    // refused value would then look checked and could be accepted.
    if (mHayError)
        m_rechazados.insert(Texto);
    else
        m_rechazados.remove(Texto);
    // The message comes last, so whatever runs while the box is open finds the outcome already
    // recorded.
    if (!mensaje.isEmpty()) MsgBox(mensaje, vb::vbCritical, kTitulo);
}

bool FrmCuotas::camposAceptados()
{
    // The instalments, then the amount: a value refused, or typed and not checked yet, is checked now; a refusal
    // keeps the dialog open on its field.
    for (const int index : {0, 1}) {
        // The count goes first because its check sets the percentage and rewrites the surcharge
        // and the amount, against which the amount is then judged.
        EntryField* field = TxtFields[index];
        if (!field->DataChanged && !m_rechazados.contains(field)) continue;
        CampoValida(field);
        field->DataChanged = false;
        if (mHayError) {
            field->setFocus(Qt::OtherFocusReason);
            field->selectAll();
            return false;
        }
    }
    return true;
}

void FrmCuotas::TxtFields_KeyDown(int Index, int& KeyCode, int& Shift)
{
    Q_UNUSED(Shift);
    if (!UtilControles().EsTeclaEnter(KeyCode)) return;
    CampoValida(TxtFields[Index]);
    // Cleared before the focus moves, so that TxtFields_Validate does not check the same text
    // again and repeat its message.
    TxtFields[Index]->DataChanged = false;
    if (!mHayError) UtilControles().AvanzarControl(KeyCode);
}

void FrmCuotas::TxtFields_KeyPress(int Index, int& KeyAscii)
{
    OnError::resumeNext()([&] { UtilControles().FiltrarTecla(TxtFields[Index], KeyAscii); });
}

void FrmCuotas::TxtFields_LostFocus(int Index)
{
    const OnError resumeNext = OnError::resumeNext();
    resumeNext([&] { TxtFields[Index]->setBackColor(kBlanco); });
    resumeNext([&] { TxtFields[Index]->setForeColor(0); });
}

void FrmCuotas::TxtFields_Validate(int Index, bool& Cancel)
{
    Q_UNUSED(Cancel); // leaving is never refused
    // Text already checked by Enter is skipped. A refused value does not hold the operator in the
    // field; m_rechazados blocks the acceptance later.
    if (!TxtFields[Index]->DataChanged) return;
    CampoValida(TxtFields[Index]);
    TxtFields[Index]->DataChanged = false;
}

void FrmCuotas::CmdAceptar_Click()
{
    // What was refused is never accepted; with nothing typed the dialog accepts at once. The surcharge and the amount
    // that the check of a field typed and not entered works out are shown first: the next acceptance takes them.
    auto cifras = [this] {
        return QStringList{UtilControles().ControlPorDataField(QStringLiteral("RECARGO"), TxtFields)->text(),
                           UtilControles().ControlPorDataField(QStringLiteral("IMPORTE"), TxtFields)->text()};
    };
    // With a total of 1000 and a 15 percent plan, typing the count and pressing F2 first shows 150
    // and 1150 and stays open; a second F2 finds the figures unchanged and accepts.
    const QStringList antes = cifras();
    if (!camposAceptados()) return;
    if (cifras() != antes) return;
    pAceptar = true;
    // From here the field holds the surcharge amount, 150 in that case, and no longer the
    // percentage 15. It is replaced after the last check, since CampoValida still needs the
    // percentage.
    pRecargoTjt =
        UtilCadenas().TextoACurrency(UtilControles().ControlPorDataField(QStringLiteral("RECARGO"), TxtFields)->text());
    Hide();
}

void FrmCuotas::CmdCancelar_Click()
{
    // Cleared here as well as on unload, because the caller reads the result while the form is
    // hidden but still loaded.
    pRecargoTjt = Currency();
    pAceptar = false;
    Hide();
}

void openInstalmentPlans(const QString& cuenta, Recordset& planes)
{
    // The ascending order is a rule, not a matter of display: CuotaValida and instalmentPlanRate
    // both take the first plan that is large enough.
    ConexionDatos().AbrirRecordset(QStringLiteral("SELECT * FROM TA_MONEDAS_BILLETE WHERE CUENTA = ") +
                                       sqlText(cuenta) + QStringLiteral(" ORDER BY DENOMINACION "),
                                   planes, nullptr, 0, 1);
}

double instalmentSurcharge(Currency importe, Currency porcentaje)
{
    // The percentage applies to the amount before surcharge: 1000 at 15 gives 150. Callers round
    // the result.
    return (importe * porcentaje).toDouble() / 100;
}

double surchargeWithin(Currency cobrado, Currency porcentaje)
{
    // The charged amount is the base x (100 + porcentaje) / 100, so the surcharge is porcentaje
    // parts out of 100 + porcentaje: 575 at 15 gives 575 x 15 / 115 = 75. Taking 15 percent of 575
    // would give 86.25, a surcharge on the surcharge.
    return (cobrado * porcentaje).toDouble() / (100 + porcentaje.toDouble());
}

std::optional<Currency> instalmentPlanRate(const QString& cuenta, int cuotas)
{
    Recordset planes;
    openInstalmentPlans(cuenta, planes);
    clsUtilCadenas& u = UtilCadenas();
    // Follows the rule of CuotaValida and stops at the same 24 plans, so both choose alike; a
    // change to one must be made in the other. An account without plans skips the loop and gives
    // no rate.
    for (int i = 0; !planes.EOF() && i < FrmCuotas::kPlanes; ++i, planes.MoveNext()) {
        const int denominacion = vb::CInt(
            u.TextoACurrency(vb::CStr(u.ValorCampo(planes.Fields(QStringLiteral("Denominacion"))))).toDouble());
        if (denominacion >= cuotas)
            return u.TextoACurrency(vb::CStr(u.ValorCampo(planes.Fields(QStringLiteral("Recargo")))));
    }
    return std::nullopt;
}

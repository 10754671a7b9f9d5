/*
 * Asks for a rate and a quantity of a currency and works out their product as the amount.
 * PideCotizacion fills the shared dialog, shows it modally, copies the fields back unless it was
 * cancelled, and releases it. CampoActivo, set as a field gets the focus, ties the on-screen
 * keypad to that field: the field's text goes to the keypad, and what is keyed there comes back to
 * the field. ObtieneTxtImporte keeps the amount in step, and the checks before confirming read an
 * empty amount as one that could not be held.
 */
#include "FrmCotiz.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/Formatting.h"
#include "core/RunValues.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "erplib/UtilControles.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "vouchers/ExchangeRates.h"

namespace
{

const QString kTitulo = QStringLiteral("Aviso al operador");
const QString kCotizacionNoNumerica = QStringLiteral("El campo cotización debe ser numérico");

} // namespace

FrmCotiz::FrmCotiz(QWidget* parent) : FormBase(parent)
{
    setWindowTitle(QStringLiteral("Ingrese Moneda y Cotización"));
    setKeyPreview(true);
}

void FrmCotiz::createControls(QWidget* body)
{
    auto* frame = new QGroupBox(body);
    Frame1 = frame;
    auto* grid = new QGridLayout(frame);
    const char* captions[] = {"Moneda:", "Cotización:", "Cantidad", "Importe"};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromUtf8(captions[i]), frame);
        Label1.Load(i, label);
        grid->addWidget(label, i, 0);
    }
    auto* moneda = new ComboBox(frame);
    CmbMoneda = moneda;
    auto* cotiz = new EntryField(frame);
    TxtCotiz = cotiz;
    auto* cantidad = new EntryField(frame);
    TxtCantidad = cantidad;
    auto* importe = new EntryField(frame);
    TxtImporte = importe;
    importe->setBackColor(0xFFFFC0);
    grid->addWidget(moneda, 0, 1);
    grid->addWidget(cotiz, 1, 1);
    grid->addWidget(cantidad, 2, 1);
    grid->addWidget(importe, 3, 1);

    auto* keypad = new UCTecladoNum(body);
    UCTecladoNum1 = keypad;
    auto* ok = new CommandButton(QStringLiteral("&Aceptar"), body);
    CmdOK = ok;
    auto* cancel = new CommandButton(QStringLiteral("&Cancelar"), body);
    CmdCancelar = cancel;

    auto* top = new QHBoxLayout;
    top->addWidget(frame, 1);
    top->addWidget(keypad);
    auto* layout = new QVBoxLayout(body);
    layout->addLayout(top);
    layout->addLayout(buttonRow({ok, cancel}));

    // The dialog opens on the quantity.
    QWidget::setTabOrder(cantidad, ok);
    QWidget::setTabOrder(ok, cotiz);
    QWidget::setTabOrder(cotiz, moneda);
    QWidget::setTabOrder(moneda, importe);
    QWidget::setTabOrder(importe, cancel);

    connectEvent(this, ok, &QPushButton::clicked, &FrmCotiz::CmdOK_Click);
    connectEvent(this, cancel, &QPushButton::clicked, &FrmCotiz::CmdCancelar_Click);
    connectEvent(this, moneda, &ComboBox::Click, &FrmCotiz::CmbMoneda_Click);
    connectEvent(this, moneda, &ComboBox::KeyDown, &FrmCotiz::CmbMoneda_KeyDown);
    connectEvent(this, cotiz, &EntryField::GotFocus, &FrmCotiz::TxtCotiz_GotFocus);
    connectEvent(this, cotiz, &EntryField::Change, &FrmCotiz::TxtCotiz_Change);
    connectEvent(this, cotiz, &EntryField::KeyDown, &FrmCotiz::TxtCotiz_KeyDown);
    connectEvent(this, cotiz, &EntryField::LostFocus, &FrmCotiz::TxtCotiz_LostFocus);
    connectEvent(this, cantidad, &EntryField::GotFocus, &FrmCotiz::TxtCantidad_GotFocus);
    connectEvent(this, cantidad, &EntryField::Change, &FrmCotiz::TxtCantidad_Change);
    connectEvent(this, cantidad, &EntryField::KeyDown, &FrmCotiz::TxtCantidad_KeyDown);
    connectEvent(this, cantidad, &EntryField::LostFocus, &FrmCotiz::TxtCantidad_LostFocus);
    // The amount has no Change or LostFocus handler: it is a result, and the next
    // ObtieneTxtImporte writes over what was typed in it.
    connectEvent(this, importe, &EntryField::GotFocus, &FrmCotiz::TxtImporte_GotFocus);
    connectEvent(this, keypad, &UCTecladoNum::ImporteModificado, &FrmCotiz::UCTecladoNum1_ImporteModificado);
    connectEvent(this, keypad, &UCTecladoNum::ConfirmaImporte, &FrmCotiz::UCTecladoNum1_ConfirmaImporte);
}

void FrmCotiz::Form_Load()
{
    UtilCadenas().PrepararFormulario(this, false);
    CargarMonedas();
    Cancelar = false;
}

void FrmCotiz::CargarMonedas()
{
    // A failure ends the list where it is, without a message.
    try {
        // The order matters beyond the display, because the position stands for the currency's
        // number: PideCotizacion selects "2" as index 1, and ListIndex() + 1 goes back to its
        // caller. The codes therefore have to run 1, 2, 3 in this order, with no gaps.
        ConexionDatos().AbrirRecordset(QStringLiteral("SELECT * FROM TA_MONEDAS  with(nolock)  ORDER BY CODIGO"),
                                       mMonedas, &ConexionDatos().Conexion(), 0, 1);
        CmbMoneda->clear();
        if (!(mMonedas.BOF() && mMonedas.EOF())) {
            mMonedas.MoveFirst();
            while (!mMonedas.EOF()) {
                CmbMoneda->addItem(
                    vb::Trim(UtilCadenas().ValorCampo(mMonedas.Fields(QStringLiteral("Descripcion"))).toString()));
                mMonedas.MoveNext();
            }
        }
        CmbMoneda->setCurrentText(CmbMoneda->itemText(0));
        CmbMoneda->setListIndex(0);
        CmbMoneda_Click();
    } catch (...) {
    }
}

void FrmCotiz::CargarCotizacionMoneda(int Indice)
{
    Q_UNUSED(Indice);
}

void FrmCotiz::Form_KeyDown(int& KeyCode, int& Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == 27) CmdCancelar_Click(); // Esc cancels, as in the other dialogs
}

void FrmCotiz::CmbMoneda_Click()
{
    CargarCotizacionMoneda(CmbMoneda->ListIndex() + 1);
}

void FrmCotiz::CmbMoneda_KeyDown(int& KeyCode, int& Shift)
{
    Q_UNUSED(Shift);
    if (UtilControles().EsTeclaEnter(KeyCode))
        UtilControles().AvanzarControl(13);
    else
        KeyCode = 0; // the currency is not changed from the keyboard
}

// Works out rate times quantity, 1000 by 3 giving 3000, and shows it in the configured money
// format. The field is emptied first, so each early return leaves it blank, and
// UCTecladoNum1_ConfirmaImporte and CmdOK_Click test for that.
void FrmCotiz::ObtieneTxtImporte()
{
    // A rate or a quantity the amount type cannot hold, or a product it cannot, gives no amount.
    TxtImporte->clear();
    if (!amountFits(TxtCotiz->text()) || !amountFits(TxtCantidad->text())) return;
    Currency producto;
    try {
        producto = typedAmount(TxtCotiz->text()) * typedAmount(TxtCantidad->text());
    } catch (const VbError& e) {
        // Only an overflow counts as an amount that cannot be held; other errors go up to the
        // caller.
        if (e.Number() != VbError::Overflow) throw;
        return;
    }
    TxtImporte->setText(FmtMoneda(vb::CStr(QVariant::fromValue(producto)), -1, false));
}

void FrmCotiz::TxtCotiz_GotFocus()
{
    // Set before the keypad gets the text: if that makes it raise ImporteModificado, the text must
    // land in this field and not in the one left before.
    CampoActivo = 1;
    TxtCotiz->setBackColor(quint32(runValues().ColorFondo));
    TxtCotiz->setForeColor(quint32(runValues().ColorLetra));
    UCTecladoNum1->setImporte(TxtCotiz->text());
}

void FrmCotiz::TxtCotiz_Change()
{
    UCTecladoNum1->setImporte(TxtCotiz->text());
}

void FrmCotiz::TxtCotiz_KeyDown(int& KeyCode, int& Shift)
{
    Q_UNUSED(Shift);
    if (UtilControles().EsTeclaEnter(KeyCode)) UtilControles().AvanzarControl(13);
}

void FrmCotiz::TxtCotiz_LostFocus()
{
    TxtCotiz->setBackColor(0xFFFFFF);
    TxtCotiz->setForeColor(0);
    ObtieneTxtImporte();
}

void FrmCotiz::TxtCantidad_GotFocus()
{
    // Each step runs on its own, so a failed colour does not keep the keypad from getting the
    // quantity.
    const OnError resumeNext = OnError::resumeNext();
    resumeNext([&] { CampoActivo = 2; });
    resumeNext([&] { TxtCantidad->setBackColor(quint32(runValues().ColorFondo)); });
    resumeNext([&] { TxtCantidad->setForeColor(quint32(runValues().ColorLetra)); });
    resumeNext([&] { UCTecladoNum1->setImporte(TxtCantidad->text()); });
}

void FrmCotiz::TxtCantidad_Change()
{
    UCTecladoNum1->setImporte(TxtCantidad->text());
}

void FrmCotiz::TxtCantidad_KeyDown(int& KeyCode, int& Shift)
{
    Q_UNUSED(Shift);
    if (!UtilControles().EsTeclaEnter(KeyCode)) return;
    ObtieneTxtImporte();
    UtilControles().AvanzarControl(13);
}

void FrmCotiz::TxtCantidad_LostFocus()
{
    const OnError resumeNext = OnError::resumeNext();
    resumeNext([&] { TxtCantidad->setBackColor(0xFFFFFF); });
    resumeNext([&] { TxtCantidad->setForeColor(0); });
    resumeNext([&] { ObtieneTxtImporte(); });
}

void FrmCotiz::TxtImporte_GotFocus()
{
    CampoActivo = 3;
    UCTecladoNum1->setImporte(TxtImporte->text());
}

void FrmCotiz::UCTecladoNum1_ImporteModificado(QString& Importe)
{
    // CampoActivo says where the keypad's text goes: 1 is the rate, 2 the quantity and 3 the
    // amount, as the GotFocus handlers set it. With another value the text goes to no field.
    switch (CampoActivo) {
    case 1:
        TxtCotiz->setText(Importe);
        break;
    case 2:
        TxtCantidad->setText(Importe);
        break;
    case 3:
        TxtImporte->setText(Importe);
        break;
    default:
        break;
    }
    ObtieneTxtImporte();
}

void FrmCotiz::UCTecladoNum1_ConfirmaImporte()
{
    // The keypad's OK on a number its field cannot hold (or a quantity whose amount cannot be held): the operator is
    // told, and the number stays in its field to be put right.
    ObtieneTxtImporte();
    if (CampoActivo == 1 && !amountFits(TxtCotiz->text())) {
        MsgBox(kCotizacionNoNumerica, vb::vbCritical, kTitulo);
        TxtCotiz->setFocus();
        return;
    }
    // An empty amount is blamed on the quantity only when the rate fits; with a rate that does not
    // fit, the amount would be empty whatever the quantity.
    if (CampoActivo == 2 &&
        (!amountFits(TxtCantidad->text()) || (amountFits(TxtCotiz->text()) && TxtImporte->text().isEmpty()))) {
        rechazaCantidad();
        return;
    }
    UtilControles().AvanzarControl(13);
    ObtieneTxtImporte();
}

void FrmCotiz::rechazaCantidad()
{
    MsgBox(QStringLiteral("El campo cantidad debe ser numérico"), vb::vbCritical, kTitulo);
    TxtCantidad->setFocus();
}

void FrmCotiz::CmdOK_Click()
{
    // Done first because Accept can be reached while the quantity still has the focus, and the
    // last test below relies on a fresh amount. The tests go from the text to its value:
    // typedAmount is asked once the rate is known to be a number that fits.
    ObtieneTxtImporte();
    // A rate below zero is no rate, nor one the amount type cannot hold: each is refused as one that is not a number.
    if (!isTypedNumber(TxtCotiz->text()) || !amountFits(TxtCotiz->text()) ||
        typedAmount(TxtCotiz->text()) < Currency()) {
        MsgBox(kCotizacionNoNumerica, vb::vbCritical, kTitulo);
        return;
    }
    if (typedAmount(TxtCotiz->text()) == Currency()) {
        MsgBox(QStringLiteral("La cotización no puede ser un Cero (0)"), vb::vbCritical, kTitulo);
        return;
    }
    // No quantity, or one that is no number, gives no amount of currency; with a good rate, no amount means a
    // quantity (or its product with the rate) the amount type cannot hold. Either is refused, rather than handed
    // back as an amount of nothing.
    if (!isTypedNumber(TxtCantidad->text()) || TxtImporte->text().isEmpty()) {
        rechazaCantidad();
        return;
    }
    // Written after the last refusal, so a refused entry leaves both members unchanged. The first
    // currency, index 0, gives "1".
    Moneda = vb::Trim(QString::number(CmbMoneda->ListIndex() + 1));
    Cotizacion = typedAmount(TxtCotiz->text());
    Hide();
}

void FrmCotiz::CmdCancelar_Click()
{
    Cancelar = true;
    Hide();
}

void PideCotizacion(QString& Moneda, QString& Cotizacion, QString& Cantidad, QString& Importe, QString& Fecha,
                    bool* Acepto)
{
    // False until everything has been copied back, so each early return below means not accepted.
    // `Acepto` may be null.
    if (Acepto) *Acepto = false;
    const OnError onError([](const VbError& e) {
        return ConexionDatos().InformarError(e, {}, QStringLiteral("PideDatosTarjetaCredito"));
    });
    // The first touch of a control loads the dialog.
    if (!onError([&] { sharedForm<FrmCotiz>().TxtCantidad->setText(Cantidad); })) return;
    FrmCotiz& dialogo = sharedForm<FrmCotiz>();
    if (!onError([&] { dialogo.TxtImporte->setText(Importe); })) return;
    // Has to follow the load, in which CargarMonedas selects the first entry; a `Moneda` of "2"
    // gives index 1.
    if (!onError([&] { dialogo.CmbMoneda->setListIndex(vb::CInt(vb::Val(Moneda) - 1)); })) return;
    if (!onError([&] { dialogo.FechaAsiento = vb::CDate(Fecha); })) return;
    if (!onError([&] { dialogo.CmbMoneda->setEnabled(false); })) return;
    if (!onError([&] { dialogo.TxtCotiz->setText(vb::CStr(QVariant::fromValue(ObtieneCotizacion(Moneda, Fecha)))); }))
        return;
    if (!onError([&] { dialogo.Show(FormBase::vbModal); })) return;
    // Cancelled, the dialog hands back nothing of what was typed in it.
    if (!dialogo.Cancelar) {
        // Hidden is not destroyed: the controls can still be read until the release at the end.
        // `Acepto` turns true after the fourth copy, so a failed copy leaves it false.
        if (!onError([&] { Cantidad = dialogo.TxtCantidad->text(); })) return;
        if (!onError([&] { Cotizacion = dialogo.TxtCotiz->text(); })) return;
        if (!onError([&] { Importe = dialogo.TxtImporte->text(); })) return;
        if (!onError([&] { Moneda = QString::number(dialogo.CmbMoneda->ListIndex() + 1); })) return;
        if (Acepto) *Acepto = true;
    }
    // This comes last because `dialogo` refers to the form being released; the next request then
    // loads a fresh one, and Form_Load resets Cancelar.
    onError([&] { releaseSharedForm<FrmCotiz>(); });
}

/*
 * Asks for the details of a card payment in a modal dialog and hands them back to the caller's
 * strings. PideDatosTarjetaCredito copies the arguments into the form's public fields, shows it,
 * and copies them back unless it was cancelled. Inside the form, the kCampos table ties each of
 * five public fields to its text box; loading, taking and clearing the data all loop over it.
 * Enter in the member-number box also splits a card reader's track.
 */
#include "FrmDatosTarjeta.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/Formatting.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "erplib/UtilControles.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"

namespace
{

// The member pointer lets one loop reach a different public QString of the form for each row.
struct Campo {
    const char* dataField;
    const char* caption;
    QString FrmDatosTarjeta::*publico;
};
// The order gives both the control index and the grid row. A new row gets its box and is loaded,
// taken and cleared without more code, but PideDatosTarjetaCredito has its own lists to extend.
const Campo kCampos[] = {
    {"SOCIO", "Tarjeta Nº", &FrmDatosTarjeta::SocioNro},
    {"CUPONNRO", "Cupón Nº", &FrmDatosTarjeta::CuponNro},
    {"CUOTAS", "Cuotas", &FrmDatosTarjeta::Cuotas},
    {"AUTORIZACION", "Autorización", &FrmDatosTarjeta::Autorizacion},
    {"OBSERVACIONES", "Observaciones", &FrmDatosTarjeta::Observaciones},
};

bool es(const EntryField* campo, const char* dataField)
{
    return campo->DataField().compare(QString::fromLatin1(dataField), Qt::CaseInsensitive) == 0;
}

} // namespace

FrmDatosTarjeta::FrmDatosTarjeta(QWidget* parent) : FormBase(parent)
{
    setWindowTitle(QStringLiteral("Datos Tarjeta de Crédito"));
    setKeyPreview(true);
}

void FrmDatosTarjeta::createControls(QWidget* body)
{
    auto* heading = newHeading(body);
    lblTarjeta = heading;

    auto* frame = new QGroupBox(body);
    auto* grid = new QGridLayout(frame);
    int index = 0;
    for (const Campo& c : kCampos) {
        // The captions hold accented letters and are read as UTF-8; the DataField names are plain
        // ASCII.
        auto* label = new QLabel(QString::fromUtf8(c.caption), frame);
        Label5.Load(index, label);
        auto* field = new EntryField(frame);
        field->setDataField(QString::fromLatin1(c.dataField));
        field->setMinimumWidth(260);
        TxtFields.Load(index, field);
        grid->addWidget(label, index, 0);
        grid->addWidget(field, index, 1);
        ++index;
    }
    auto* aceptar = new CommandButton(QStringLiteral("&Aceptar"), body);
    CmdAceptar = aceptar;
    auto* cancelar = new CommandButton(QStringLiteral("[ESC] &Cancelar"), body);
    CmdCancelar = cancelar;
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(heading);
    layout->addWidget(frame);
    layout->addLayout(buttonRow({aceptar, cancelar}));

    connectEvent(this, aceptar, &QPushButton::clicked, &FrmDatosTarjeta::CmdAceptar_Click);
    connectEvent(this, cancelar, &QPushButton::clicked, &FrmDatosTarjeta::CmdCancelar_Click);
    connectEvents(this, TxtFields, &EntryField::GotFocus, &FrmDatosTarjeta::TxtFields_GotFocus);
    connectEvents(this, TxtFields, &EntryField::LostFocus, &FrmDatosTarjeta::TxtFields_LostFocus);
    connectEvents(this, TxtFields, &EntryField::KeyPress, &FrmDatosTarjeta::TxtFields_KeyPress);
    connectEvents(this, TxtFields, &EntryField::KeyDown, &FrmDatosTarjeta::TxtFields_KeyDown);
    connectEvents(this, TxtFields, &EntryField::Validate, &FrmDatosTarjeta::TxtFields_Validate);
}

void FrmDatosTarjeta::Form_Load()
{
    // Reset on load so that an earlier cancel does not carry over. The public fields must be set
    // before the form loads, because the heading and AsignarDatos read them here.
    m_cancelado = false;
    UtilCadenas().PrepararFormulario(this, 0);
    AplicaEstiloFormulario(this);
    lblTarjeta->setText(pCodigoCta + QStringLiteral(" - ") + pDescripcionCta);
    AsignarDatos();
}

void FrmDatosTarjeta::Form_KeyDown(int& KeyCode, int& Shift)
{
    Q_UNUSED(Shift);
    // Goes through the button, so Esc does nothing while the button is disabled.
    if (KeyCode == 27) CmdCancelar->click();
}

void FrmDatosTarjeta::AsignarDatos()
{
    for (const Campo& c : kCampos)
        UtilControles()
            .ControlPorDataField(QString::fromLatin1(c.dataField), TxtFields)
            ->setText(vb::Trim(this->*c.publico));
    // Leaves room for a reader's whole track, which arrives as typed text and is cut down in
    // leeTarjeta.
    UtilControles().ControlPorDataField(QStringLiteral("SOCIO"), TxtFields)->setMaxLength(200);
}

void FrmDatosTarjeta::TomarDatos()
{
    // Texts are trimmed, so a box holding just spaces counts as empty in CmdAceptar_Click.
    for (const Campo& c : kCampos)
        this->*c.publico =
            vb::Trim(UtilControles().ControlPorDataField(QString::fromLatin1(c.dataField), TxtFields)->text());
}

void FrmDatosTarjeta::InicializaDatos()
{
    for (const Campo& c : kCampos)
        (this->*c.publico).clear();
}

void FrmDatosTarjeta::CampoValida(EntryField* Texto)
{
    // No field has a rule of its own.
    Q_UNUSED(Texto);
    // Callers test this flag after each call, so a rule added here would stop Enter from advancing
    // and the dialog from being accepted.
    mHayError = false;
}

void FrmDatosTarjeta::TxtFields_GotFocus(int Index)
{
    // Marks the box as changed on entry, so leaving it runs CampoValida even when nothing was
    // typed, unless Enter has cleared the mark.
    TxtFields[Index]->DataChanged = true;
}

void FrmDatosTarjeta::TxtFields_LostFocus(int Index)
{
    TxtFields[Index]->setBackColor(0xFFFFFF);
    TxtFields[Index]->setForeColor(0);
}

void FrmDatosTarjeta::TxtFields_KeyPress(int Index, int& KeyAscii)
{
    UtilControles().FiltrarTecla(TxtFields[Index], KeyAscii);
}

void FrmDatosTarjeta::TxtFields_Validate(int Index, bool& Cancel)
{
    Q_UNUSED(Cancel);
    if (TxtFields[Index]->DataChanged) CampoValida(TxtFields[Index]);
}

void FrmDatosTarjeta::TxtFields_KeyDown(int Index, int& KeyCode, int& Shift)
{
    Q_UNUSED(Shift);
    if (!UtilControles().EsTeclaEnter(KeyCode)) return;
    EntryField* field = TxtFields[Index];
    // The member number has its own path because a card reader may have filled the box.
    if (es(field, "SOCIO")) {
        leeTarjeta(Index, KeyCode);
        return;
    }
    CampoValida(field);
    field->DataChanged = false;
    // OBSERVACIONES is the last box, and Enter leaves the focus there.
    if (!mHayError && !es(field, "OBSERVACIONES")) UtilControles().AvanzarControl(KeyCode);
}

// Enter in the member-number field: a card reader's track is split into number and holder; a long typed
// number is cleaned and cut to 10 characters.
void FrmDatosTarjeta::leeTarjeta(int Index, int& KeyCode)
{
    EntryField* socio = TxtFields[Index];
    const QString lectura = vb::Trim(socio->text());
    // A track such as "%B12345&ABC&99" loses its first two characters, leaving "12345&ABC&99". The
    // "&" is at position 6, so n is 5 and the number is "12345".
    if (vb::Left(lectura, 2).compare(QStringLiteral("%b"), Qt::CaseInsensitive) == 0) {
        const QString pista = vb::Mid(lectura, 3);
        const int separador = vb::InStr(1, pista, QStringLiteral("&"), true);
        const int n = separador - 1;
        // Without an "&" the position is 0 and n is -1. A single character before it is refused
        // too, so the number needs at least two.
        if (n <= 1) return; // not a number before the "&": the text stays as typed
        socio->setText(vb::Left(pista, n));
        // The holder's name runs to the next "&", or to the end when there is none.
        const QString resto = vb::Mid(pista, separador + 1);
        // In that example the rest is "ABC&99", the next "&" is at position 4, and "ABC" goes to
        // OBSERVACIONES, replacing what was there.
        const int fin = vb::InStr(1, resto, QStringLiteral("&"), true);
        UtilControles()
            .ControlPorDataField(QStringLiteral("OBSERVACIONES"), TxtFields)
            ->setText(fin > 0 ? vb::Left(resto, fin - 1) : resto);
        UtilControles().ControlPorDataField(QStringLiteral("CUPONNRO"), TxtFields)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Ten characters or fewer are kept as typed. A longer text is cleaned first and cut
    // afterwards, so the characters removed do not use up the ten.
    if (vb::Len(lectura) > 10) {
        QString numero = UtilCadenas().LimpiarLecturaTarjeta(lectura);
        if (vb::Len(numero) > 10) numero = vb::Left(numero, 10);
        socio->setText(numero);
    }
    CampoValida(socio);
    socio->DataChanged = false;
    if (!mHayError) UtilControles().AvanzarControl(KeyCode);
}

void FrmDatosTarjeta::CmdAceptar_Click()
{
    // Taken first, because the test for missing data reads the public fields, not the boxes.
    TomarDatos();
    CampoValida(UtilControles().ControlPorDataField(QStringLiteral("SOCIO"), TxtFields));
    if (mHayError) return;
    if (CuponNro.isEmpty() || SocioNro.isEmpty() || Cuotas.isEmpty() || Autorizacion.isEmpty()) {
        const int respuesta = MsgBox(
            QStringLiteral("Los Campos Nº de Socio, Nº de Cupón, Cantidad de Cuotas y Autorización son Obligatorios, "
                           "deberá completarlos antes de iniciar la grabación en caso contrario se abortará la "
                           "misma. ¿Desea completarlos ahora?"),
            vb::vbYesNo | vb::vbQuestion, QStringLiteral("Confirmación"));
        // Yes keeps the dialog open. No goes on to close it as accepted with the gaps left in, so
        // the caller can receive empty texts. OBSERVACIONES is optional and not tested.
        if (respuesta == vb::vbYes) return;
    }
    Hide();
}

void FrmDatosTarjeta::CmdCancelar_Click()
{
    InicializaDatos();
    // The cleared fields alone would look like an accepted empty form; this flag is what tells the
    // caller not to copy them.
    m_cancelado = true;
    Hide();
}

void PideDatosTarjetaCredito(QString& CodigoCta, QString& DescripcionCta, QString& SocioNro, QString& CuponNro,
                             QString& Cuotas, QString& Autorizacion, QString& Observaciones, bool* Acepto)
{
    // Set first, so each early return below leaves the answer at false.
    if (Acepto) *Acepto = false;
    const OnError onError([](const VbError& e) {
        return ConexionDatos().InformarError(e, {}, QStringLiteral("PideDatosTarjetaCredito"));
    });
    FrmDatosTarjeta* dialogo = nullptr;
    if (!onError([&] { dialogo = &sharedForm<FrmDatosTarjeta>(); })) return;
    // The two lists are matched by position: entry i of one is copied to entry i of the other, so
    // both must keep the same order and the count of 7 used in the loops.
    QString* argumentos[] = {&CodigoCta, &DescripcionCta, &SocioNro, &CuponNro, &Cuotas, &Autorizacion, &Observaciones};
    QString* campos[] = {&dialogo->pCodigoCta, &dialogo->pDescripcionCta, &dialogo->SocioNro,     &dialogo->CuponNro,
                         &dialogo->Cuotas,     &dialogo->Autorizacion,    &dialogo->Observaciones};
    for (int i = 0; i < 7; ++i) {
        if (!onError([&] { *campos[i] = *argumentos[i]; })) return;
    }
    // Modal: the call returns once a button handler has hidden the form, and its fields can still
    // be read.
    if (!onError([&] { dialogo->Show(FormBase::vbModal); })) return;
    // Cancelled, the dialog hands back nothing: the caller's texts stay as they were.
    if (!dialogo->cancelado()) {
        for (int i = 0; i < 7; ++i) {
            if (!onError([&] { *argumentos[i] = *campos[i]; })) return;
        }
        // Reached after all seven texts were copied back; a failure part way returns with the
        // answer still false.
        if (Acepto) *Acepto = true;
    }
    // Comes after the copying because campos points into the form.
    onError([&] { releaseSharedForm<FrmDatosTarjeta>(); });
}

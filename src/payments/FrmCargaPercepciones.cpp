/*
 * Gathers perception amounts in a dialog, one row per province code, and adds them up when the
 * operator accepts. Each combo entry carries description and code in one text, which
 * imgAgregar_Click takes apart to find the province's row or make a new one. The rows are where
 * the amounts are kept: CmdAceptar_Click first lets addTypedAmount deal with an amount still in
 * the field, then reads the rows back into pTotalPercepciones. Accepting and cancelling both hide
 * the form, so pAcepto is what tells the caller how it ended.
 */
#include "FrmCargaPercepciones.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/Formatting.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "erplib/UtilControles.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"

namespace
{

// A combo entry is the description, this many spaces and the code, so its first 200 characters
// hold the description and its last 4 the code. "Salta" with code "17" is cut on the right to "
// 17" and trimmed to "17", and on the left to "Salta" and 195 spaces, trimmed to "Salta". Codes
// may have at most 4 characters. LlenarComboProvincias pads with the same width that descripcionDe
// cuts at, so both must change together.
constexpr int kAnchoDescripcion = 200;
constexpr int kAnchoCodigo = 4;

// Image 1 of the list's image list.
QIcon imagen1()
{
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

QString codigoDe(const QString& entrada)
{
    return vb::Trim(vb::Right(entrada, kAnchoCodigo));
}

QString descripcionDe(const QString& entrada)
{
    return vb::Trim(vb::Left(entrada, kAnchoDescripcion));
}

} // namespace

FrmCargaPercepciones::FrmCargaPercepciones(QWidget* parent) : FormBase(parent)
{
    setWindowTitle(QStringLiteral("Carga de Percepciones"));
    setKeyPreview(true);
}

// `importe` is written only on success, so after false it keeps its earlier value. Both the typed
// text and the text of the list's rows go through here.
bool FrmCargaPercepciones::leeImporte(const QString& texto, Currency& importe)
{
    // As the other money dialogs read what is typed; a number the amount type cannot hold is none.
    if (!isTypedNumber(texto) || !amountFits(texto)) return false;
    importe = typedAmount(texto);
    return true;
}

void FrmCargaPercepciones::createControls(QWidget* body)
{
    auto* provincias = new ComboBox(body);
    CmbProvincias = provincias;
    // The entries are over 200 characters long with their padding; a fixed length of 30 keeps the
    // combo from growing to fit them.
    provincias->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    provincias->setMinimumContentsLength(30);
    auto* importe = new EntryField(body);
    txtImporte = importe;
    auto* agregar = new QToolButton(body);
    imgAgregar = agregar;
    agregar->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton));
    agregar->setToolTip(QStringLiteral("Agregar Item"));
    agregar->setFocusPolicy(Qt::NoFocus);
    auto* eliminar = new QToolButton(body);
    imgEliminar = eliminar;
    eliminar->setIcon(QApplication::style()->standardIcon(QStyle::SP_TrashIcon));
    eliminar->setToolTip(QStringLiteral("Eliminar Item"));
    eliminar->setFocusPolicy(Qt::NoFocus);
    auto* lista = new QTreeWidget(body);
    LstPercepciones = lista;
    lista->setHeaderLabels({QStringLiteral("Provincia"), QStringLiteral("Descripcion"), QStringLiteral("Percepcion")});
    lista->setRootIsDecorated(false);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->header()->setStretchLastSection(false);
    lista->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    auto* aceptar = new CommandButton(QStringLiteral("&Aceptar"), body);
    CmdAceptar = aceptar;
    auto* cancelar = new CommandButton(QStringLiteral("&Cancelar"), body);
    CmdCancelar = cancelar;

    auto* entrada = new QHBoxLayout;
    entrada->addWidget(provincias, 1);
    entrada->addWidget(importe);
    entrada->addWidget(agregar);
    entrada->addWidget(eliminar);
    auto* layout = new QVBoxLayout(body);
    layout->addLayout(entrada);
    layout->addWidget(lista);
    layout->addLayout(buttonRow({aceptar, cancelar}));

    connectEvent(this, agregar, &QToolButton::clicked, &FrmCargaPercepciones::imgAgregar_Click);
    connectEvent(this, eliminar, &QToolButton::clicked, &FrmCargaPercepciones::imgEliminar_Click);
    connectEvent(this, aceptar, &QPushButton::clicked, &FrmCargaPercepciones::CmdAceptar_Click);
    connectEvent(this, cancelar, &QPushButton::clicked, &FrmCargaPercepciones::CmdCancelar_Click);
    connectEvent(this, provincias, &ComboBox::KeyDown, &FrmCargaPercepciones::CmbProvincias_KeyDown);
    connectEvent(this, importe, &EntryField::KeyDown, &FrmCargaPercepciones::txtImporte_KeyDown);
}

void FrmCargaPercepciones::Form_Load()
{
    UtilCadenas().PrepararFormulario(this, 0);
    LlenarComboProvincias();
}

void FrmCargaPercepciones::LlenarComboProvincias()
{
    const OnError onError(
        [](const VbError& e) { return UtilCadenas().InformarError(e, {}, QStringLiteral("LlenarComboProvincias()")); });
    Recordset provincias;
    if (!onError([&] { CmbProvincias->clear(); })) return;
    if (!onError([&] {
            ConexionDatos().AbrirRecordset(QStringLiteral("SELECT * FROM TA_ESTADOS ORDER BY DESCRIPCION"), provincias,
                                           nullptr, 0, 1);
        }))
        return;
    // The result of onError says whether the step went through, so the answer itself comes out by
    // way of this variable. A recordset at BOF and EOF at once has no rows.
    bool hayFilas = false;
    if (!onError([&] { hayFilas = !(provincias.BOF() && provincias.EOF()); })) return;
    if (!hayFilas) return;
    if (!onError([&] { provincias.MoveFirst(); })) return;
    while (!provincias.EOF()) {
        if (!onError([&] {
                CmbProvincias->addItem(provincias.Fields(QStringLiteral("Descripcion")).Value().toString() +
                                       vb::Space(kAnchoDescripcion) +
                                       provincias.Fields(QStringLiteral("Codigo")).Value().toString());
            }))
            return;
        if (!onError([&] { provincias.MoveNext(); })) return;
    }
    // The list's first entry takes the selection as it is added: the operator has chosen no province yet.
    onError([&] { CmbProvincias->setListIndex(-1); });
}

void FrmCargaPercepciones::Form_KeyDown(int& KeyCode, int& Shift)
{
    Q_UNUSED(Shift);
    // 113 is F2, 27 is Esc and 46 is Delete. Delete counts just while the list has the focus, so
    // that it still erases text in the amount field.
    if (KeyCode == 113) {
        CmdAceptar_Click();
    } else if (KeyCode == 27) {
        CmdCancelar_Click();
    } else if (KeyCode == 46 && LstPercepciones->hasFocus()) {
        // Delete on the list removes the row the cursor is on, as the delete button does.
        QTreeWidgetItem* actual = LstPercepciones->currentItem();
        // imgEliminar_Click works on the selection, while the cursor can stand on an unselected
        // row; selecting it makes both agree.
        if (actual && LstPercepciones->selectedItems().isEmpty()) actual->setSelected(true);
        KeyCode = 0;
        imgEliminar_Click();
    }
}

// A second amount for a province replaces the first rather than being added to it: 100 and then
// 250 for code "17" leave one row with 250.
void FrmCargaPercepciones::imgAgregar_Click()
{
    const QString titulo = QStringLiteral("Aviso al operador!!!");
    if (CmbProvincias->ListIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar una provincia, verifiquelo y vuelva a intentarlo!!!"), vb::vbCritical,
               titulo);
        return;
    }
    Currency importe;
    if (!leeImporte(txtImporte->text(), importe) || importe == Currency()) {
        MsgBox(QStringLiteral("Debe Informar un importe, verifiquelo y vuelva a intentarlo!!!"), vb::vbCritical,
               titulo);
        return;
    }
    const QString entrada = CmbProvincias->currentText();
    const QString codigo = codigoDe(entrada);
    QTreeWidgetItem* fila = nullptr;
    for (int i = 0; i < LstPercepciones->topLevelItemCount() && !fila; ++i) {
        QTreeWidgetItem* item = LstPercepciones->topLevelItem(i);
        if (vb::Trim(item->text(0)).compare(codigo, Qt::CaseInsensitive) == 0) fila = item;
    }
    if (!fila) {
        fila = new QTreeWidgetItem(LstPercepciones.get(), {codigo});
        fila->setIcon(0, imagen1());
    }
    fila->setText(1, descripcionDe(entrada));
    // The amount as every money figure is shown: the configured decimals, the workstation's separators.
    fila->setText(2, FmtMoneda(importe.toString(), -1, false));
    // Cleared only after the row is written: a refusal leaves both inputs as they were, and
    // addTypedAmount takes the empty field as the sign that the amount went in.
    CmbProvincias->setListIndex(-1);
    txtImporte->clear();
}

void FrmCargaPercepciones::imgEliminar_Click()
{
    const QList<QTreeWidgetItem*> seleccion = LstPercepciones->selectedItems();
    if (seleccion.isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar un item para poder eliminarlo"), vb::vbCritical,
               QStringLiteral("Aviso al Operador!!!"));
        return;
    }
    // The list allows a single selection, so the first item is the whole of it; deleting a
    // QTreeWidgetItem also takes it out of its tree.
    if (MsgBox(QStringLiteral("Realmente desea eliminar el item seleccionado?"), vb::vbYesNo | vb::vbQuestion,
               QStringLiteral("")) == vb::vbYes)
        delete seleccion.first();
}

void FrmCargaPercepciones::CmdAceptar_Click()
{
    if (!addTypedAmount()) return;
    // Started from zero each time, since the form can be shown again with its old total. The sum
    // is taken from the text of the rows, hence from the amounts as formatted.
    pTotalPercepciones = Currency();
    for (int i = 0; i < LstPercepciones->topLevelItemCount(); ++i) {
        Currency importe;
        if (leeImporte(LstPercepciones->topLevelItem(i)->text(2), importe)) pTotalPercepciones += importe;
    }
    pAcepto = true;
    Hide();
}

bool FrmCargaPercepciones::addTypedAmount()
{
    // What the operator sees is what is accepted: an amount typed and not added yet is added as Enter adds it, with
    // its refusals; refused, or when it changed the list, the dialog stays open to show it, and the next acceptance
    // accepts.
    if (vb::Trim(txtImporte->text()).isEmpty()) return true;
    auto filas = [this] {
        QStringList texto;
        for (int i = 0; i < LstPercepciones->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = LstPercepciones->topLevelItem(i);
            texto << item->text(0) + QLatin1Char('\t') + item->text(1) + QLatin1Char('\t') + item->text(2);
        }
        return texto;
    };
    const QStringList antes = filas();
    int enter = 13;
    int shift = 0;
    txtImporte_KeyDown(enter, shift);
    // A field still filled means a refusal, and changed rows mean the operator has yet to see the
    // result; either gives false. True needs an entry that changes nothing, such as 250 again for
    // a province whose row already says 250.
    return txtImporte->text().isEmpty() && filas() == antes;
}

void FrmCargaPercepciones::CmdCancelar_Click()
{
    pAcepto = false;
    Hide();
}

void FrmCargaPercepciones::CmbProvincias_KeyDown(int& KeyCode, int& Shift)
{
    Q_UNUSED(Shift);
    if (UtilControles().EsTeclaEnter(KeyCode))
        OnError::resumeNext()([&] { txtImporte->setFocus(Qt::OtherFocusReason); });
}

void FrmCargaPercepciones::txtImporte_KeyDown(int& KeyCode, int& Shift)
{
    Q_UNUSED(Shift);
    if (!UtilControles().EsTeclaEnter(KeyCode)) return;
    const OnError resumeNext = OnError::resumeNext();
    // These are separate steps, so the focus goes back to the provinces even when the adding fails
    // or is refused.
    resumeNext([&] { imgAgregar_Click(); });
    resumeNext([&] { CmbProvincias->setFocus(Qt::OtherFocusReason); });
}

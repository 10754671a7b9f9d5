// The order list: "&Cargar" with the filter boxes, their focus colours, Enter to validate a box and F5 to
// look its value up.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "FrmTornavel.h"
#include "OrderList.h"
#include "core/Lookups.h"
#include "core/RunValues.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "erplib/UtilControles.h"
#include "erplib/VentanaConsulta.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "platform/VbColor.h"
#include "platform/VbError.h"

namespace
{

// Passed to the header as its contents precision, so text further down the list that is wider than
// these rows does not widen a column.
constexpr int kMeasuredRows = 50;

// Data fields and tags are matched in any letter case: "Cuenta" and "CUENTA" select the same
// branch.
bool sameName(const QString& a, const QLatin1String& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Filters on the text as it stands in the boxes. CampoValida is not run here, so a salesman or
// account that was never confirmed with Enter still goes into the filter.
void FrmTornavel::CmdActualizar_Click()
{
    const clsUtilControles& controls = UtilControles();
    // Finds a box by its data field rather than by a fixed position. The index is used directly,
    // so the form must keep one box for each name asked for here.
    const auto box = [&](const char* dataField) {
        return TxtFields[controls.IndiceControl(QString::fromLatin1(dataField), TxtFields)];
    };
    const std::optional<QString> filter =
        orderListFilter(vb::Trim(box("IDVENDEDOR")->text()), vb::Trim(box("CUENTA")->text()), box("FECHA")->text());
    if (!filter) {
        // A date box holding no date matches nothing.
        LstPedidos->clear();
        return;
    }
    CargaPedidos(*filter);
}

// Rebuilds the list from nothing. Each step runs under resumeNext, so a failure raises no question
// to the operator and the next step still runs.
void FrmTornavel::CargaPedidos(const QString& Where)
{
    const OnError resumeNext = OnError::resumeNext();
    resumeNext([&] { LstPedidos->clear(); });
    Recordset rs;
    resumeNext([&] { ConexionDatos().AbrirRecordset(orderListStatement(Where), rs, nullptr, 0, 1, -1, true); });
    QList<QStringList> rows;
    // The rows are assigned only when the whole read succeeds: a read that fails part way leaves
    // none, and the list stays empty rather than partly filled.
    resumeNext([&] { rows = orderListRows(rs); });
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const QStringList& row : std::as_const(rows))
        items.append(new QTreeWidgetItem(row));
    // The items are created without a parent; this call hands them to the tree, which owns them
    // from here and deletes them on its next clear().
    LstPedidos->addTopLevelItems(items);
    // The columns fit the first rows (a list of thousands is not measured whole).
    if (items.isEmpty()) return;
    // Has to come before the loop, because resizeColumnToContents measures with the precision set
    // at that moment.
    LstPedidos->header()->setResizeContentsPrecision(kMeasuredRows);
    for (int column = 0; column < LstPedidos->columnCount(); ++column)
        LstPedidos->resizeColumnToContents(column);
}

void FrmTornavel::TxtFields_GotFocus(int Index)
{
    QLineEdit* box = TxtFields[Index];
    // Remembered for cmdConsultar. TxtFields_LostFocus does not reset it, so the lookup still
    // knows its box after the focus has moved elsewhere.
    mCampoActivo = box;
    workstation::setBackColor(*box, quint32(runValues().ColorFondo));
    workstation::setForeColor(*box, quint32(runValues().ColorLetra));
    box->setSelection(0, int(vb::Trim(box->text()).size()));
}

void FrmTornavel::TxtFields_LostFocus(int Index)
{
    workstation::setBackColor(*TxtFields[Index], 0xFFFFFF);
    workstation::setForeColor(*TxtFields[Index], 0);
}

void FrmTornavel::TxtFields_KeyDown(int Index, int KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (UtilControles().EsTeclaEnter(KeyCode)) CampoValida(TxtFields[Index]);
}

// A name shown beside a code belongs to that code only, so any edit blanks it until CampoValida
// finds the new one.
void FrmTornavel::TxtFields_Change(int Index)
{
    const QString dataField = clsUtilControles::dataField(TxtFields[Index]);
    if (sameName(dataField, QLatin1String("IDVENDEDOR")))
        lblVendedor->clear();
    else if (sameName(dataField, QLatin1String("CUENTA")))
        LblCuenta->clear();
}

// The box's Tag chooses the lookup. Account and salesman are validated afterwards, which fills in
// the name label; a box with any other tag does nothing.
void FrmTornavel::cmdConsultar()
{
    // Nothing to look up before a filter box has had the focus.
    if (!mCampoActivo) return;
    QLineEdit* box = mCampoActivo;
    const QString tag = box->property("Tag").toString();
    const auto validateBox = [this](const char* dataField) {
        CampoValida(TxtFields[UtilControles().IndiceControl(QString::fromLatin1(dataField), TxtFields)]);
    };
    if (sameName(tag, QLatin1String("FECHA"))) {
        const QString date = UtilCadenas().SeleccionarFecha(box->text());
        // An empty result keeps the date already in the box.
        if (!date.isEmpty()) box->setText(date);
    } else if (sameName(tag, QLatin1String("MA_CUENTAS"))) {
        VentanaConsulta().CampoClave = QStringLiteral("RAZON_SOCIAL");
        QString chosen;
        SubConsultaLike(QStringLiteral("VT_CLIENTES"), box->text(), chosen);
        box->setText(VentanaConsulta().ValorSeleccionado());
        validateBox("CUENTA");
    } else if (sameName(tag, QLatin1String("V_TA_VENDEDORES"))) {
        // Set before the list opens, as the window is shared and the account lookup leaves another
        // key field in it.
        VentanaConsulta().CampoClave = QStringLiteral("IDVENDEDOR");
        VentanaConsulta().MostrarLista(QStringLiteral("V_TA_VENDEDORES"), nullptr, QString(), QString(), QString(),
                                       QString(), 0, QString());
        box->setText(VentanaConsulta().ValorSeleccionado());
        validateBox("IDVENDEDOR");
    }
}

// Reports a bad value but returns nothing to the caller and leaves the text in place. An empty
// account or salesman is accepted; an empty date is not.
void FrmTornavel::CampoValida(QLineEdit* Campo)
{
    const OnError onError([](const VbError& error) {
        return UtilCadenas().InformarError(error, QVariant(), QStringLiteral("CAMPO_VALIDA"));
    });
    const QString dataField = clsUtilControles::dataField(Campo);
    QString text;
    QString message;
    if (!onError([&] { text = vb::Trim(Campo->text()); })) return;

    if (sameName(dataField, QLatin1String("FECHA"))) {
        if (text.isEmpty())
            message = QStringLiteral("Debe informar la fecha!!!");
        else if (!vb::IsDate(text))
            message = QStringLiteral("La Fecha Ingresada no es válida!!!");
    } else if (sameName(dataField, QLatin1String("CUENTA"))) {
        if (!text.isEmpty()) {
            Recordset rs;
            bool byOptionalCode = false;
            bool found = false;
            if (!onError([&] { found = BuscaCuenta(text, rs, true, byOptionalCode); })) return;
            if (found) {
                if (!onError([&] {
                        // The box is written before the label: a change of its text runs
                        // TxtFields_Change, which would blank a name already shown.
                        Campo->setText(text);
                        LblCuenta->setText(
                            vb::CStr(UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("Descripcion")))));
                    }))
                    return;
            } else {
                message = QStringLiteral("La Cuenta Informada no Existe!!!");
            }
        }
    } else if (sameName(dataField, QLatin1String("IDVENDEDOR"))) {
        if (!text.isEmpty()) {
            Recordset rs;
            bool found = false;
            if (!onError([&] {
                    found = ConexionDatos().ObtenerRegistro(QStringLiteral("V_TA_VENDEDORES"), text,
                                                            QStringLiteral("IDVENDEDOR"), rs, 8, QString(), true);
                }))
                return;
            if (found) {
                if (!onError([&] {
                        Campo->setText(text);
                        lblVendedor->setText(vb::CStr(UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("Nombre")))));
                    }))
                    return;
            } else {
                // Only an unknown salesman gets this placeholder; for an unknown account the label
                // is left as it was.
                lblVendedor->setText(QStringLiteral("..."));
                message = QStringLiteral("El Vendedor Informado no Existe!!!");
            }
        }
    }
    // The branches only set the text, so at most one box is shown, after all the checks.
    if (!message.isEmpty())
        onError([&] { MsgBox(message, vb::vbOKOnly + vb::vbCritical, QStringLiteral("Aviso al operador...")); });
}

// The payment grid's editing: the floating cell editor txtEdit2, which cells open for a row's account, the keys
// in the grid and in the editor, moving between cells and rows, and removing rows.
//
// The editor is laid over the current cell and takes the typing; Enter checks its text (CampoValida) and moves
// on. Its text reaches the cell when the cell is left by code (LeaveCell), or, checked as Enter checks it, when the
// grid gets the focus back (GotFocus, which also sums the grid again), the payments are left for the totals tab or
// F2 accepts.

#include <QApplication>

#include "FrmMvVentasTotales.h"
#include "TotalsDialogSupport.h"
#include "core/RunValues.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilControles.h"
#include "payments/ModMediosDePago.h"
#include "payments/PaymentKinds.h"
#include "platform/AnsiFile.h"
#include "platform/Vb.h"

namespace
{

using namespace totals;

constexpr int kUltimaColumnaPagos = 8; // the last column the payment grid's editing moves to

bool isName(const QString& name, const char* expected)
{
    return is(vb::Trim(name), expected);
}

bool isPaymentGrid(const FlexGridWidget* grid)
{
    return isName(grid->Name(), "msflexgrid2");
}

// "On Error": error 5 (a focus change a control cannot take, say) is passed over, any other goes to the operator
// under the routine's label.
OnError skippingError5(const char* rutina)
{
    return OnError([rutina](const VbError& e) {
        if (e.Number() == 5) return int(ErrorAnswer::Ignore);
        return ConexionDatos().InformarError(e, QVariant(), QString::fromLatin1(rutina));
    });
}

// The kinds of a row's account that decide which of its cells open and where Enter goes.
bool efectivoOTarjeta(const QString& cuenta)
{
    QString descripcion;
    return EsCuentaEfectivo(cuenta, descripcion) || EsCuentaTarjeta(cuenta, descripcion);
}

bool esDocumento(const QString& cuenta, const char* uno, const char* otro)
{
    return isName(cuenta, uno) || isName(cuenta, otro);
}

bool among(int col, std::initializer_list<int> cols)
{
    return std::find(cols.begin(), cols.end(), col) != cols.end();
}

} // namespace

void FrmMvVentasTotales::connectPaymentGrid()
{
    FlexGridWidget* grid = MSFlexGrid2;
    EntryField* editor = txtEdit2;
    // A cell change made by code raises these inside that code, whose own handling takes their errors; the
    // operator's actions on the grid show an untrapped error themselves.
    grid->EnterCell = [this] { MSFlexGrid2_EnterCell(); };
    grid->LeaveCell = [this] { MSFlexGrid2_LeaveCell(); };
    grid->GotFocus = [this] { MSFlexGrid2_GotFocus(); };
    grid->DblClick = [this] { MSFlexGrid2_DblClick(); };
    grid->KeyDown = [this](int& k, int& s) { MSFlexGrid2_KeyDown(k, s); };
    grid->KeyPress = [this](int& a) { MSFlexGrid2_KeyPress(a); };
    connectEvent(this, editor, &EntryField::GotFocus, &FrmMvVentasTotales::txtEdit2_GotFocus);
    connectEvent(this, editor, &EntryField::LostFocus, &FrmMvVentasTotales::txtEdit2_LostFocus);
    connectEvent(this, editor, &EntryField::KeyPress, &FrmMvVentasTotales::txtEdit2_KeyPress);
    connectEvent(this, editor, &EntryField::KeyDown, &FrmMvVentasTotales::txtEdit2_KeyDown);
}

// --- The editor's properties and state -----------------------------------------------------------------------

void FrmMvVentasTotales::TextPropiedades(QLineEdit* Texto, int Columna)
{
    if (!Texto || !isName(Texto->objectName(), "TxtEdit2")) return;
    struct Column {
        const char* dataField;
        const char* tag;
        int maxLength;
    };
    static const Column columnas[9] = {
        {"MP_Cuenta", "", 4},     {"MP_Descripcion", "", 0}, {"MP_Banco", "V_TA_BANCOS", 4},  {"", "", 0},
        {"MP_Serie", "Serie", 8}, {"MP_Comprobante", "", 0}, {"MP_Vencimiento", "FECHA", 10}, {"MP_Importe", "", 0},
        {"MP_CLEARING", "", 0}};
    const Column ninguna = {"", "", 0};
    const Column& c = Columna >= 0 && Columna <= 8 ? columnas[Columna] : ninguna;
    Texto->setProperty("DataField", QString::fromLatin1(c.dataField));
    Texto->setProperty("Tag", QString::fromLatin1(c.tag));
    // A limit of what is typed: the text the cell opens with, or a lookup writes, may be longer (an account's
    // short code of six characters) and stays whole.
    Texto->setProperty("MaxLength", c.maxLength);
}

QString FrmMvVentasTotales::celda(int col) const
{
    return MSFlexGrid2->TextMatrix(MSFlexGrid2->Row(), col);
}

void FrmMvVentasTotales::setCelda(int col, const QString& text)
{
    MSFlexGrid2->setTextMatrix(MSFlexGrid2->Row(), col, text);
}

bool FrmMvVentasTotales::editorOpen() const
{
    // Open as the form sees it, whether or not the window is showing.
    return !txtEdit2->isHidden();
}

void FrmMvVentasTotales::hideEditor()
{
    // A focused control that hides hands the focus on to the next control in the tab order (a button, say), now
    // or when its window is shown: the grid takes it instead, quietly, as the editor's text goes into the grid
    // anyway.
    if (txtEdit2->hasFocus() || window()->focusWidget() == txtEdit2.get()) {
        const bool quiet = m_quietGridFocus;
        m_quietGridFocus = true;
        MSFlexGrid2->setFocus();
        m_quietGridFocus = quiet;
    }
    txtEdit2->hide();
}

bool FrmMvVentasTotales::takeEditor()
{
    if (!editorOpen()) return true;
    // A text other than the cell's is checked in its column as Enter checks it, unless Enter has just done so: an
    // account brings its kind, currency and card data with it, and a value that cannot be held is refused here.
    const bool checked = m_checkedByEnter == txtEdit2.get() && txtEdit2->text() == m_checkedText;
    if (!checked && txtEdit2->text() != celda(MSFlexGrid2->Col())) {
        const bool taking = m_takingEditor;
        m_takingEditor = true;
        CampoValida(txtEdit2);
        m_takingEditor = taking;
        if (mHayError) return false;
    }
    // The check may have put the text into its cell already: painting the amounts walks the cursor.
    if (editorOpen()) {
        setCelda(MSFlexGrid2->Col(), txtEdit2->text());
        hideEditor();
    }
    paymentsChanged();
    return true;
}

// --- Grid and editor events ---------------------------------------------------------------------------------

void FrmMvVentasTotales::MSFlexGrid2_EnterCell()
{
    mCampoActual = txtEdit2.get();
    TextPropiedades(mCampoActual, MSFlexGrid2->Col());
}

void FrmMvVentasTotales::MSFlexGrid2_LeaveCell()
{
    // Still on the cell being left.
    if (!editorOpen()) return;
    setCelda(MSFlexGrid2->Col(), txtEdit2->text());
    hideEditor();
}

void FrmMvVentasTotales::MSFlexGrid2_GotFocus()
{
    // The focus comes back from a dialog the check of the open cell opened: that check goes on.
    if (m_quietGridFocus || m_takingEditor) return;
    mCampoActual = txtEdit2.get();
    TextPropiedades(txtEdit2, MSFlexGrid2->Col());
    // A text refused is dropped: the cell keeps its own.
    if (!takeEditor()) hideEditor();
}

void FrmMvVentasTotales::MSFlexGrid2_DblClick()
{
    MsflexGridEdt(MSFlexGrid2, txtEdit2, 32);
    mCampoActual = txtEdit2.get();
    TextPropiedades(mCampoActual, MSFlexGrid2->Col());
}

void FrmMvVentasTotales::MSFlexGrid2_KeyDown(int& KeyCode, int& Shift)
{
    Q_UNUSED(Shift);
    MsflexKey(MSFlexGrid2, KeyCode);
    TextPropiedades(txtEdit2, MSFlexGrid2->Col());
    mCampoActual = txtEdit2.get();
    txtEdit2->setText(vb::Trim(txtEdit2->text()));
}

void FrmMvVentasTotales::MSFlexGrid2_KeyPress(int& KeyAscii)
{
    TextPropiedades(txtEdit2, MSFlexGrid2->Col());
    MsflexGridEdt(MSFlexGrid2, txtEdit2, KeyAscii);
    UtilControles().FiltrarTecla(txtEdit2, KeyAscii);
    // The key has opened the editor (or was refused by the cell): it goes no further, so that Enter and Esc do
    // not reach the dialog a second time.
    KeyAscii = 0;
}

void FrmMvVentasTotales::txtEdit2_GotFocus()
{
    txtEdit2->setBackColor(quint32(runValues().ColorFondo));
    txtEdit2->setForeColor(quint32(runValues().ColorLetra));
    mCampoActual = txtEdit2.get();
    TextPropiedades(mCampoActual, MSFlexGrid2->Col());
}

void FrmMvVentasTotales::txtEdit2_LostFocus()
{
    txtEdit2->setBackColor(kWhite);
    txtEdit2->setForeColor(kBlack);
}

void FrmMvVentasTotales::txtEdit2_KeyPress(int& KeyAscii)
{
    TextPropiedades(txtEdit2, MSFlexGrid2->Col());
    mCampoActual = txtEdit2.get();
    UtilControles().FiltrarTecla(txtEdit2, KeyAscii);
    // Enter has done its work in KeyDown; passed on, it would click a button that has the focus meanwhile.
    if (KeyAscii == 13) KeyAscii = 0;
}

void FrmMvVentasTotales::txtEdit2_KeyDown(int& KeyCode, int& Shift)
{
    Q_UNUSED(Shift);
    if (!UtilControles().EsTeclaEnter(KeyCode)) return;
    const bool importe = isName(txtEdit2->DataField(), "MP_IMPORTE");
    CampoValida(txtEdit2);
    // A refused value stays in the editor: the default payment's move would write it into the cell.
    if (mHayError) return;
    m_checkedByEnter = txtEdit2.get();
    m_checkedText = txtEdit2->text();
    EditKeyCode(MSFlexGrid2, txtEdit2, KeyCode, 0);
    m_checkedByEnter = nullptr;
    if (!importe) return;
    // The rest is proposed in cash; the cursor stays where Enter took it (a cheque's clearing, say).
    FlexGridWidget* grid = MSFlexGrid2;
    const int fila = grid->Row(), col = grid->Col();
    MediosPagoDefault();
    if (fila < grid->Rows()) {
        grid->setRow(fila);
        grid->setCol(col);
    }
}

// --- Opening the editor and moving the cursor ---------------------------------------------------------------

void FrmMvVentasTotales::nextRow(FlexGridWidget* grid)
{
    if (grid->Row() < grid->Rows() - 1) {
        grid->setRow(grid->Row() + 1);
    } else {
        grid->setRows(grid->Rows() + 1);
        grid->setRow(grid->Rows() - 1);
    }
    grid->setCol(0);
}

void FrmMvVentasTotales::MsflexGridEdt(FlexGridWidget* grid, EntryField* editor, int KeyAscii)
{
    const OnError onError = skippingError5("MSFLEXGRIDEDT");
    // A column of width 0 shows nothing: it is never edited.
    bool oculta = false;
    if (!onError([&] { oculta = grid->ColWidth(grid->Col()) == 0; })) return;
    if (oculta) return;
    if (isPaymentGrid(grid)) {
        bool cerrada = false;
        bool siguienteFila = false;
        if (!onError([&] {
                const int col = grid->Col();
                const QString cuenta = vb::Trim(grid->TextMatrix(grid->Row(), PaymentColumn::Cpte));
                const double moneda = vb::Val(grid->TextMatrix(grid->Row(), PaymentColumn::Moneda));
                QString descripcion;
                if (pEsProveedores) {
                    cerrada = among(col, {1, 3, 15}) || (among(col, {8, 5, 4, 6, 2}) && efectivoOTarjeta(cuenta)) ||
                              (among(col, {7, 6, 8}) && EsCuentaCheque(cuenta, descripcion) &&
                               !EsCuentaBanco(cuenta, descripcion, QString(), descripcion)) ||
                              (among(col, {8, 4}) && esDocumento(cuenta, "PG", "NCC"));
                } else {
                    cerrada = among(col, {1, 3}) || (among(col, {8, 5, 4, 6, 2}) && efectivoOTarjeta(cuenta)) ||
                              (among(col, {8, 4}) && esDocumento(cuenta, "CB", "NC"));
                }
                // The amount of a foreign currency comes from the currency dialog.
                siguienteFila = !cerrada && col == PaymentColumn::Importe && moneda > 1;
            }))
            return;
        if (cerrada) return;
        if (siguienteFila) {
            if (!onError([&] { nextRow(grid); })) return;
            if (!pEsProveedores && pEsFacturaContado) onError([&] { MediosPagoDefault(); });
            return;
        }
    }
    if (!onError([&] {
            // Scrolled first, so that the editor lies over the cell, wholly in view.
            if (grid->Height() < grid->CellTop() + grid->CellHeight()) grid->setTopRow(grid->TopRow() + 1);
            grid->scrollToCurrent();
        }))
        return;
    if (!onError([&] {
            editor->setGeometry(grid->cellGeometry());
            editor->raise();
        }))
        return;
    if (!onError([&] { editor->show(); })) return;
    if (!onError([&] { TextPropiedades(editor, grid->Col()); })) return;
    if (!onError([&] {
            if (KeyAscii >= 0 && KeyAscii <= 32) {
                editor->setText(grid->TextMatrix(grid->Row(), grid->Col()));
                editor->setCursorPosition(int(editor->text().size()));
            } else {
                editor->setText(ansi::decode(QByteArray(1, char(KeyAscii))));
                editor->setCursorPosition(1);
            }
        }))
        return;
    onError([&] { editor->setFocus(); });
}

void FrmMvVentasTotales::EditKeyCode(FlexGridWidget* grid, EntryField* editor, int KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    const OnError onError = skippingError5("EditKeyCode");
    const bool pagos = isPaymentGrid(grid);
    // The grid takes the focus and pending events run, which commits the editor's text; a window that is not
    // active gets no focus events, so the text is committed here when the focus did not do it. Keys and clicks
    // typed ahead wait for this one to end: run here, they would act on the cell being left.
    auto gridTakesFocus = [&] {
        if (!onError([&] {
                grid->setFocus();
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }))
            return false;
        return onError([&] {
            if (!editorOpen()) return;
            if (grid == MSFlexGrid2.get()) {
                MSFlexGrid2_GotFocus();
            } else {
                grid->setTextMatrix(grid->Row(), grid->Col(), editor->text());
                editor->hide();
            }
        });
    };
    switch (KeyCode) {
    case 13: {
        if (!gridTakesFocus()) return;
        if (!onError([&] {
                const int ultima = pagos ? kUltimaColumnaPagos : grid->Cols() - 1;
                const int col = grid->Col();
                if (col == ultima) {
                    nextRow(grid);
                    return;
                }
                if (!pagos) {
                    grid->setCol(col + 1);
                    return;
                }
                const QString cuenta = vb::Trim(grid->TextMatrix(grid->Row(), PaymentColumn::Cpte));
                switch (col) {
                case PaymentColumn::Cpte:
                    grid->setCol(efectivoOTarjeta(cuenta) ? PaymentColumn::Importe : PaymentColumn::CodBanco);
                    break;
                case PaymentColumn::CodBanco:
                    grid->setCol(PaymentColumn::Serie);
                    break;
                case PaymentColumn::Numero:
                    grid->setCol(esDocumento(cuenta, "NC", "CB") ? PaymentColumn::Importe : PaymentColumn::Vencimiento);
                    break;
                case PaymentColumn::Importe:
                    if (efectivoOTarjeta(cuenta) || esDocumento(cuenta, "NC", "CB"))
                        nextRow(grid);
                    else
                        grid->setCol(PaymentColumn::Clearing);
                    break;
                default:
                    grid->setCol(col + 1);
                    break;
                }
            }))
            return;
        break;
    }
    case 27:
        if (!onError([&] { editor->hide(); })) return;
        if (!onError([&] { grid->setFocus(); })) return;
        break;
    case 38:
        if (!gridTakesFocus()) return;
        if (!onError([&] {
                if (grid->Row() > grid->FixedRows()) grid->setRow(grid->Row() - 1);
            }))
            return;
        break;
    case 40:
        if (!gridTakesFocus()) return;
        if (!onError([&] {
                if (grid->Row() < grid->Rows() - 1) {
                    grid->setRow(grid->Row() + 1);
                    grid->setCol(0);
                }
            }))
            return;
        break;
    default:
        break;
    }
    onError([&] {
        if (grid->Height() < grid->CellTop() + grid->CellHeight()) grid->setTopRow(grid->TopRow() + 1);
    });
}

void FrmMvVentasTotales::MsflexKey(FlexGridWidget* grid, int KeyCode)
{
    const OnError onError([](const VbError& e) {
        return ConexionDatos().InformarError(e, QVariant(), QStringLiteral("MSFlexGrid1_KeyDown"));
    });
    if (KeyCode == 46) {
        onError([&] {
            if (isName(grid->Name(), "MsFlexGrid2"))
                PagoCpteMPVaciaLinea(grid->Row());
            else if (grid->Rows() > 2)
                grid->RemoveItem(grid->Row());
        });
    } else if (KeyCode == 45) {
        onError([&] {
            const int fila = grid->Row() + 1;
            grid->AddItem(QString(), fila);
            if (!isPaymentGrid(grid)) return;
            // The proposed cash row goes down with the rows below the new one, as do the card charges.
            if (m_proposal.row >= fila) ++m_proposal.row;
            m_cargosTarjeta.moved(fila, 1);
            paymentsChanged();
        });
    }
}

// --- Rows ------------------------------------------------------------------------------------------------------

void FrmMvVentasTotales::PagoCpteMPVaciaLinea(int Enfila)
{
    FlexGridWidget* grid = MSFlexGrid2;
    if (grid->Rows() < 3) {
        BlanqueaFila(*grid, Enfila, 0);
        grid->setRowData(Enfila, 0); // nor the cheque it held
        m_cargosTarjeta.take(Enfila);
    } else {
        grid->RemoveItem(Enfila);
        m_cargosTarjeta.moved(Enfila, -1);
        // The proposed cash row goes with its row, or up with the rows below the one removed.
        if (m_proposal.row == Enfila)
            m_proposal = Proposal();
        else if (m_proposal.row > Enfila)
            --m_proposal.row;
    }
    paymentsChanged();
}

void FrmMvVentasTotales::BlanqueaFila(FlexGrid& grid, int Fila, int Desde)
{
    for (int col = Desde; col <= grid.Cols() - 1; ++col)
        grid.setTextMatrix(Fila, col, QString());
}

#pragma once

#include <functional>
#include <initializer_list>
#include <utility>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "TotalsTestSupport.h"
#include "common/TestSupport.h"
#include "core/RunValues.h"
#include "payments/ModMediosDePago.h"
#include "platform/BoxExpectations.h"
#include "platform/Dialogs.h"
#include "platform/ModalSeam.h"
#include "platform/VbColor.h"
#include "totals/FrmMvVentasTotales.h"

// The dialog with its private state in reach of the tests.
class Totales : public FrmMvVentasTotales
{
public:
    using FrmMvVentasTotales::m_chequesCargados;
    using FrmMvVentasTotales::mAceptando;
    using FrmMvVentasTotales::mCambiosSolapaPagos;
    using FrmMvVentasTotales::mCampoActual;
    using FrmMvVentasTotales::mCuotas;
    using FrmMvVentasTotales::mHayError;
    using FrmMvVentasTotales::mImporteRecargoTJT;
    using FrmMvVentasTotales::mImporteTJT;
    using FrmMvVentasTotales::mIndiceActual;
    using FrmMvVentasTotales::mNetoGravadoBase;
    using FrmMvVentasTotales::mParcialBase;
    using FrmMvVentasTotales::mRecalcularIVA;
    using FrmMvVentasTotales::mSubServiciosBase;
    using FrmMvVentasTotales::mUltimoAlicIva;
    using FrmMvVentasTotales::vatTyped;

    EntryField* field(const char* dataField) const { return campo(QString::fromLatin1(dataField)); }
    QString text(const char* dataField) const { return field(dataField)->text(); }
    // Types a text into a field by code and checks it as leaving it would.
    void enter(const char* dataField, const QString& value)
    {
        field(dataField)->setText(value);
        CampoValida(field(dataField));
    }
    QString cell(int row, int col) const { return MSFlexGrid2->TextMatrix(row, col); }
    // Writes cells of a payment row (column, text pairs), adding rows as needed.
    void row(int r, std::initializer_list<std::pair<int, const char*>> cells)
    {
        FlexGridWidget* grid = MSFlexGrid2;
        if (grid->Rows() <= r) grid->setRows(r + 1);
        for (const auto& [col, text] : cells)
            grid->setTextMatrix(r, col, QString::fromUtf8(text));
    }
    // Checks a cell as Enter in the cell editor does: the cell made current, the editor given its column and the
    // value.
    void checkCell(int r, int col, const QString& value)
    {
        MSFlexGrid2->setRow(r);
        MSFlexGrid2->setCol(col);
        TextPropiedades(txtEdit2, col);
        txtEdit2->setText(value);
        CampoValida(txtEdit2);
    }
    bool editorOpen() const { return !txtEdit2->isHidden(); }
    // The grid's current cell, "row,col".
    QString current() const { return QStringLiteral("%1,%2").arg(MSFlexGrid2->Row()).arg(MSFlexGrid2->Col()); }
};

// The sales totals dialog on the demo database (CAJA the cash account, PIVA 21, PIVARec 10.5, MaxDto 10):
// two decimals, message boxes scripted, and an operator that plays each modal dialog shown.
class TotalsDialogTest : public ::testing::Test
{
protected:
    TestDatabase db;
    ScriptedDialogs boxes;
    ScriptedModals modals;
    std::unique_ptr<Totales> dialog = std::make_unique<Totales>();

    TotalsDialogTest()
    {
        runValues().CantidadDecimales = QStringLiteral("2");
        runValues().MaxDto = Currency(10);
        runValues().CondicionIvaEmpresa = 1;
        runValues().ColorFondo = 0xC0FFFF;
        runValues().ColorLetra = 0x800000;
        runValues().UsuarioLogeado = QStringLiteral("demo");
    }
    ~TotalsDialogTest() override
    {
        dialog.reset();
        releaseSharedForms();
        resetRunValues();
    }

    void setConfig(const QString& key, const QString& value) const
    {
        db.exec(QStringLiteral("INSERT OR REPLACE INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('%1', '%2')")
                    .arg(key, value));
    }

    // A sale as the engine hands it in: partial 1000, all of it taxed at 21 % (VAT 210), for a customer in
    // VAT condition 1.
    static void sale(Totales& d, const char* parcial = "1000")
    {
        d.pCondicionIVA = QStringLiteral("1");
        d.pParcial = money(parcial);
        d.pNetoGravado = money(parcial);
        d.pNetoGravado1 = money(parcial);
        d.pAlicIVA = QStringLiteral("21.00");
        d.pImporteIVA = Currency::fromDouble(money(parcial).toDouble() * 0.21);
        d.pAlicIVA2 = QStringLiteral("0.00");
        d.pAlicIVA3 = QStringLiteral("0.00");
        d.pRepuestosSinIVA = money(parcial);
        d.pCotizacion = Currency(1);
        d.pTotalCobrarComanda = Currency(); // as the engine hands it in when its caller gave none
    }
    // The same voucher bought from a supplier.
    static void purchase(Totales& d, const char* parcial = "1000")
    {
        sale(d, parcial);
        d.pEsProveedores = true;
    }
    // The engine's road after it filled the fields: set-up, calculation, grid, default payment, amounts.
    static void load(Totales& d)
    {
        d.Load();
        d.CalcularTotales(true, true);
        d.InicializaGrids();
        d.MediosPagoDefault();
        d.pTotalCobrarComanda = d.pTotal.value();
        d.YaPaso = true;
    }

    // Shows the dialog modally and plays `operador` on it; a dialog left open is closed by its close box.
    void show(Totales& d, std::function<void(Totales&)> operador)
    {
        modals.play([operador](QDialog& shown) { operador(static_cast<Totales&>(shown)); });
        d.ShowModal();
    }

public:
    // The operator's hands, on the control that has the focus.
    static QWidget* focus() { return QApplication::focusWidget(); }
    static void press(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focus(), k, modifiers);
    }
    // Each character goes to the control that has the focus then, as the keyboard sends it.
    static void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClicks(focus(), QString(c));
    }
    // Selects the focused field's text and types over it.
    static void retype(const QString& text)
    {
        QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus(), text);
    }

protected:
    QStringList prompts() const { return boxes.prompts(); }
    // The one box shown since the last call, by text; clears the record.
    void expectBox(const QString& text, const QString& title = QStringLiteral("Aviso al operador!!"), int style = 16)
    {
        expectOneBox(boxes, text, style, title);
    }
    void expectNoBox() { ::expectNoBox(boxes); }
};

// Shown unless the dialog hid it (a widget of a dialog not shown yet, or on the tab not showing, counts as
// shown).
inline bool shown(const QWidget* widget)
{
    return !(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

// The operator's mouse on a cell of the shown grid.
inline QPoint cellCentre(FlexGridWidget* grid, int row, int col)
{
    return grid->visualRect(grid->model()->index(row - 1, col)).center();
}
inline void clickCell(FlexGridWidget* grid, int row, int col)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(grid, row, col));
}
// A double-click: the first click's press and release, then the double-click.
inline void doubleClickCell(FlexGridWidget* grid, int row, int col)
{
    clickCell(grid, row, col);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(grid, row, col));
}

inline quint32 colourOf(const QLabel* label)
{
    const QColor c = label->palette().color(QPalette::WindowText);
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

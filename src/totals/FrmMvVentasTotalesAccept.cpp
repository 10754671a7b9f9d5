// Acceptance, cancel, and the perceptions by province of a purchase.

#include <QApplication>
#include <QCheckBox>
#include <QScopeGuard>
#include <QTabWidget>

#include "FrmMvVentasTotales.h"
#include "TotalsDialogSupport.h"
#include "core/Formatting.h"
#include "core/RunValues.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "payments/FrmCargaPercepciones.h"
#include "payments/FrmMvVentas.h"
#include "payments/ModMediosDePago.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "pricing/EngineText.h"

using totals::plainText;

void FrmMvVentasTotales::CmdAceptar_Click()
{
    // What the cashier sees is what is accepted: the cell or field left open is committed as Enter commits it, and
    // when that moved a figure or a row the dialog stays open to show it; the next F2 accepts.
    const QStringList antes = screenFigures();
    if (!commitOpenEntry()) return;
    if (screenFigures() != antes) return;
    mAceptando = true;
    // However the attempt ends, refused or failed, the dialog does not stay accepting: that would hold back every
    // recalculation and the default payment row.
    const auto terminada = qScopeGuard([this] { mAceptando = false; });
    if (!ValidaAlicuotasIVA()) {
        MsgBox(QStringLiteral("Datos no válidos, no puede haber neto gravado sin alícuotas de iva"), vb::vbInformation,
               QStringLiteral("Aviso al Usuario"));
        return;
    }
    Aceptar();
}

bool FrmMvVentasTotales::commitOpenEntry()
{
    // A payment cell left open is checked and goes into the grid as Enter would take it: the payment totals and
    // the proposed cash row take it. Refused, the dialog stays open on it.
    if (!takeEditor()) return false;
    // Checked first, with their recalculations: the field being typed, as leaving it would, then on a sale the
    // discount (and its amount when that was the field last entered). A refusal there ends the attempt.
    QList<EntryField*> primero;
    if (EntryField* tecleado = fieldBeingTyped()) primero << tecleado;
    if (!pEsProveedores) {
        EntryField* porcentaje = campo(QStringLiteral("PorcentDescuento"));
        EntryField* importe = campo(QStringLiteral("ImpDescuento"));
        if (!primero.contains(porcentaje)) primero << porcentaje;
        if (mIndiceActual == TxtFields.indexOf(importe) && !primero.contains(importe)) primero << importe;
    }
    for (EntryField* field : primero) {
        CampoValida(field);
        if (mHayError) return false;
    }
    return true;
}

QStringList FrmMvVentasTotales::screenFigures() const
{
    // Each figure as a value where it reads as one ("21" and "21.00" are one figure), else as its text.
    clsUtilCadenas& u = UtilCadenas();
    auto figura = [&](const QString& text) {
        const QString t = vb::Trim(text);
        return u.EsNumero(t) && amountFits(t) ? plainText(u.TextoACurrency(t)) : t;
    };
    QStringList pantalla;
    for (const EntryField* field : TxtFields.members())
        pantalla << field->DataField() + QLatin1Char('=') + figura(field->text());
    for (const QLineEdit* box :
         std::initializer_list<const QLineEdit*>{TxtTot_Debitos.get(), TxtTot_Cobrado.get(), TxtTot_Creditos.get(),
                                                 TxtTot_Descuentos.get(), TxtImporteRecargo.get(), TxtAnticipo.get()})
        pantalla << figura(box->text());
    // The rows that hold anything, each cell as shown: the open editor's text over its cell. An amount of nothing
    // is a zero amount.
    const FlexGridWidget* grid = MSFlexGrid2;
    for (int fila = 1; fila < grid->Rows(); ++fila) {
        QStringList celdas;
        bool vacia = true;
        for (int col = 0; col < grid->Cols(); ++col) {
            const bool abierta = editorOpen() && fila == grid->Row() && col == grid->Col();
            QString celda = figura(abierta ? txtEdit2->text() : grid->TextMatrix(fila, col));
            if (col == PaymentColumn::Importe && celda.isEmpty()) celda = plainText(Currency());
            vacia = vacia && (celda.isEmpty() || (col == PaymentColumn::Importe && celda == plainText(Currency())));
            celdas << celda;
        }
        if (!vacia) pantalla << celdas.join(QLatin1Char('\t'));
    }
    return pantalla;
}

EntryField* FrmMvVentasTotales::fieldBeingTyped() const
{
    // The totals field that has the focus and a text other than the calculation showed there.
    auto* field = qobject_cast<EntryField*>(QApplication::focusWidget());
    if (!field || TxtFields.indexOf(field) < 0 || field->text() == shownText(field)) return nullptr;
    return field;
}

bool FrmMvVentasTotales::ValidaAlicuotasIVA()
{
    // A taxed net needs a VAT rate, unless the company charges no VAT.
    clsUtilCadenas& u = UtilCadenas();
    Currency tasas;
    for (const char* f : {"AlicIva", "AlicIVARec", "AlicIVA2", "AlicIVA3"})
        tasas += u.TextoACurrency(campo(QString::fromLatin1(f))->text());
    const Currency neto = u.TextoACurrency(campo(QStringLiteral("NetoGravado"))->text());
    if (tasas != Currency() || neto == Currency()) return true;
    const int condicion = runValues().CondicionIvaEmpresa;
    return condicion == 5 || condicion == 7;
}

void FrmMvVentasTotales::Aceptar()
{
    ObtieneTotales();
    if (!DatosValidos()) {
        mAceptando = false; // a refused acceptance does not hold back the recalculations
        return;
    }
    // The figures the calculation works from, which CargarValores replaces with the fields as shown (the nets
    // discounted, say).
    const TotalsFigures calculadas = figures();
    CargarValores();
    pImprimirRecibo = ChkImprimeCobranza->isChecked();
    pAcepto = true;
    mAceptando = false;
    pCargoMediosDePago = CargoMediosDePago();
    // The surcharge goes into the voucher total once, as the dialog closes: an acceptance that stays open leaves the
    // voucher total and the surcharge each in its box, as the payment tab shows them before and after it. A dialog
    // shown again after it closed has the surcharge in its total already: only a changed one replaces it.
    auto sumarRecargo = [this] {
        if (!pCargoMediosDePago) return;
        const Currency recargo = UtilCadenas().TextoACurrency(TxtImporteRecargo->text());
        if (recargo <= Currency()) return;
        if (recargo != m_recargoEnDebitos) {
            Currency aviso = recargo;
            FrmMvVentas::instance().AgregoRegargo(aviso);
            const Currency total = debitosSinRecargo() + recargo;
            TxtTot_Debitos->setText(pricing::money(total));
            m_recargoEnDebitos = recargo;
        }
        TxtImporteRecargo->clear();
    };
    if (SSTab1->currentIndex() == 0 || !CargoMediosDePago()) {
        pImprimirRecibo = false;
        mTotalDescuentos = Currency();
        mTotalRetGan = Currency();
        mTotalRetIB = Currency();
        mTotalRetIVA = Currency();
        if (SSTab1->isTabEnabled(1)) {
            // The dialog stays open, and its next calculation must start from its own figures: not take the
            // discount off nets that already carry it, nor a percentage as rounded for the screen. The first such
            // calculation may come at once: the field left for the payment tab is checked as the focus leaves it.
            // The next acceptance copies the fields again before the caller reads them.
            restoreFigures(calculadas);
            SSTab1->setCurrentIndex(1);
            ++mCambiosSolapaPagos;
            if (mCambiosSolapaPagos < 3) return;
            CargarValores();
            // This acceptance closes: the payment rows it hands back bring their retentions.
            if (pCargoMediosDePago) Tot_Retenciones();
        }
    }
    // A payment row whose amount is zero pays nothing: the caller does not get it.
    dropZeroPayments();
    sumarRecargo();
    Hide();
}

void FrmMvVentasTotales::dropZeroPayments()
{
    FlexGridWidget* grid = MSFlexGrid2;
    bool quitadas = false;
    for (int fila = grid->Rows() - 1; fila >= 1; --fila) {
        if (vb::Trim(grid->TextMatrix(fila, PaymentColumn::Cpte)).isEmpty() || !zeroAmount(fila)) continue;
        if (grid->Rows() < 3) {
            BlanqueaFila(*grid, fila, 0);
            grid->setRowData(fila, 0);
        } else {
            grid->RemoveItem(fila);
        }
        quitadas = true;
    }
    if (quitadas) ObtieneTotales();
}

bool FrmMvVentasTotales::zeroAmount(int fila) const
{
    const QString importe = vb::Trim(MSFlexGrid2->TextMatrix(fila, PaymentColumn::Importe));
    return !importe.isEmpty() && amountFits(importe) && UtilCadenas().EsNumero(importe) &&
           UtilCadenas().TextoACurrency(importe) == Currency();
}

void FrmMvVentasTotales::CargarValores()
{
    clsUtilCadenas& u = UtilCadenas();
    auto importe = [&](const char* f) { return u.TextoACurrency(campo(QString::fromLatin1(f))->text()); };
    // A percentage as the calculation showed it hands back the decimals the field does not show (those of a discount
    // typed as an amount, say); one typed over it, as typed.
    auto porcentaje = [&](const char* f, double figura) {
        const EntryField* field = campo(QString::fromLatin1(f));
        return field->text() == shownText(field) ? figura : typedPercentage(field->text());
    };
    auto texto = [&](const char* f) { return campo(QString::fromLatin1(f))->text(); };
    pParcial = importe("Parcial");
    pDescuento = porcentaje("PorcentDescuento", pDescuento);
    pDescuento1 = porcentaje("PorcentDescuento1", pDescuento1);
    pDescuento2 = porcentaje("PorcentDescuento2", pDescuento2);
    pDescuento3 = porcentaje("PorcentDescuento3", pDescuento3);
    pImporteDescuento = importe("ImpDescuento");
    pImporteDescuento1 = importe("ImpDescuento1");
    pImporteDescuento2 = importe("ImpDescuento2");
    pImporteDescuento3 = importe("ImpDescuento3");
    pSubtotal = importe("SubTOTAL");
    pAlicIVA = texto("AlicIva");
    pAlicIVARec = texto("AlicIVARec");
    pImporteIVA = importe("ImporteIVA");
    pImporteIVARec = importe("ImpIVARec");
    pPercepcionIVA = importe("PercepIVA");
    pPercepcionIBrutos = importe("PercepIb");
    pImpuestoInterno = importe("ImpuestoInt");
    pNetoGravado = importe("NetoGravado");
    pNetoNoGravado = importe("NetoNoGravado");
    pTotal = importe("TOTAL");
}

bool FrmMvVentasTotales::CargoMediosDePago()
{
    const OnError onError([](const VbError& e) {
        return ConexionDatos().InformarError(e, QVariant(), QStringLiteral("CargoMediosDePago"));
    });
    bool cargo = false;
    FlexGridWidget* grid = MSFlexGrid2;
    for (int fila = 1; fila <= grid->Rows() - 1 && !cargo; ++fila) {
        bool leida = false;
        // A row whose amount is zero pays nothing.
        if (!onError([&] {
                cargo = !vb::Trim(grid->TextMatrix(fila, PaymentColumn::Cpte)).isEmpty() && !zeroAmount(fila);
                leida = true;
            }))
            return cargo;
        // A row that could not be read, when the operator goes on, counts as entered.
        if (!leida) cargo = true;
    }
    return cargo;
}

void FrmMvVentasTotales::CmdCancelar_Click()
{
    mAceptando = false;
    pImprimirRecibo = false;
    pAcepto = false;
    Hide();
}

void FrmMvVentasTotales::CmdCargaPercepciones_Click()
{
    FrmCargaPercepciones& percepciones = sharedForm<FrmCargaPercepciones>();
    percepciones.Show(vbModal);
    if (!percepciones.pAcepto) return;
    EntryField* campoPercepcion = campo(QStringLiteral("PercepIb"));
    campoPercepcion->setText(FmtMoneda(plainText(percepciones.pTotalPercepciones), -1, false));
    CampoValida(campoPercepcion);
}

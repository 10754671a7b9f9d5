// The payment tab's totals: the default cash row, the colours of the amounts, and the sums of the grid.

#include <optional>

#include <QLineEdit>

#include "FrmMvVentasTotales.h"
#include "TotalsDialogSupport.h"
#include "core/Lookups.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "payments/Cheques.h"
#include "payments/ModMediosDePago.h"
#include "platform/DecimalNumber.h"
#include "platform/Vb.h"
#include "platform/VbError.h"
#include "pricing/EngineText.h"

using namespace totals;

namespace
{

// A payment total into its box; a box that shows it already is left alone (a line edit lays its text out again
// on every assignment).
void showAmount(QLineEdit* box, Currency amount)
{
    const QString text = pricing::money(amount);
    if (box->text() != text) box->setText(text);
}

} // namespace

Currency FrmMvVentasTotales::enMonedaDePago(Currency importe) const
{
    // A voucher in a foreign currency is paid in the local one, at the voucher's rate.
    if (!(pCotizacion.value() > Currency(1))) return importe;
    return pricing::rounded(importe * pCotizacion.value());
}

Currency FrmMvVentasTotales::debitosSinRecargo() const
{
    return UtilCadenas().TextoACurrency(TxtTot_Debitos->text()) - m_recargoEnDebitos;
}

void FrmMvVentasTotales::setDebitos(const QString& text)
{
    TxtTot_Debitos->setText(text);
    m_recargoEnDebitos = Currency();
}

std::optional<Currency> FrmMvVentasTotales::stillToCollect()
{
    if (cobrarDelLlamador()) {
        setDebitos(pricing::money(pTotalCobrarComanda));
        return pTotalCobrarComanda.value();
    }
    try {
        return porCobrar();
    } catch (const VbError&) {
        return std::nullopt;
    }
}

bool FrmMvVentasTotales::cobrarDelLlamador() const
{
    // The amount to collect of a foreign-currency voucher is its total at the rate (the tab switch sets it).
    return pTotalCobrarComanda.value() > Currency() && !YaPaso && !m_cobrarDelTotal;
}

int FrmMvVentasTotales::proposalRow() const
{
    FlexGridWidget* grid = MSFlexGrid2;
    const int fila = m_proposal.row;
    if (fila < grid->FixedRows() || fila >= grid->Rows()) return -1;
    if (vb::Trim(grid->TextMatrix(fila, PaymentColumn::Cpte)) != vb::Trim(mCuentaContado)) return -1;
    const QString importe = grid->TextMatrix(fila, PaymentColumn::Importe);
    if (!amountFits(importe) || UtilCadenas().TextoACurrency(importe) != m_proposal.amount) return -1;
    return fila;
}

FrmMvVentasTotales::PaymentSums FrmMvVentasTotales::sumGrid(int sinFila, const Currency* importe) const
{
    // A cell that holds no amount the type can hold counts as nothing.
    auto amount = [](const QString& text) {
        try {
            return UtilCadenas().TextoACurrency(text);
        } catch (const VbError&) {
            return Currency();
        }
    };
    const FlexGridWidget* grid = MSFlexGrid2;
    const int actual = importe ? grid->Row() : -1;
    PaymentSums sumas;
    for (int fila = 1; fila < grid->Rows(); ++fila) {
        const QString nota = grid->TextMatrix(fila, PaymentColumn::Observaciones);
        if (!nota.isEmpty()) sumas.recargo += amount(readCardNote(nota).surcharge);
        if (fila == actual)
            sumas.cobrado += *importe;
        else if (fila != sinFila)
            sumas.cobrado += amount(grid->TextMatrix(fila, PaymentColumn::Importe));
    }
    sumas.cobrado += amount(TxtTot_Descuentos->text());
    return sumas;
}

Currency FrmMvVentasTotales::porCobrar(const Currency* importe) const
{
    const PaymentSums sumas = sumGrid(proposalRow(), importe);
    return (debitosSinRecargo() + sumas.recargo) - sumas.cobrado;
}

bool FrmMvVentasTotales::filaLibre(int fila) const
{
    const FlexGridWidget* grid = MSFlexGrid2;
    if (!vb::Trim(grid->TextMatrix(fila, PaymentColumn::Cpte)).isEmpty()) return false;
    const QString importe = vb::Trim(grid->TextMatrix(fila, PaymentColumn::Importe));
    return !amountFits(importe) || !UtilCadenas().EsNumero(importe) ||
           UtilCadenas().TextoACurrency(importe) == Currency();
}

bool FrmMvVentasTotales::importeCabe(Currency importe) const
{
    try {
        porCobrar(&importe);
        return true;
    } catch (const VbError& e) {
        if (e.Number() != VbError::Overflow) throw;
        return false;
    }
}

bool FrmMvVentasTotales::followProposal()
{
    const int fila = proposalRow();
    if (fila < 0) return false;
    FlexGridWidget* grid = MSFlexGrid2;
    const OnError resumeNext = OnError::resumeNext();
    // What the other rows leave of the voucher total as now shown; sums the amount type cannot hold leave the
    // proposal as it is.
    const std::optional<Currency> resto = stillToCollect();
    if (!resto || *resto == m_proposal.amount) return true;
    const Currency pendiente = *resto;
    if (pendiente == Currency()) {
        m_proposal = Proposal();
        resumeNext([&] { PagoCpteMPVaciaLinea(fila); });
        return true;
    }
    // Painted again only when it changes sign: the colours follow the sign.
    const bool repintar = (pendiente < Currency()) != (m_proposal.amount < Currency());
    m_proposal.amount = pendiente;
    resumeNext([&] { grid->setTextMatrix(fila, PaymentColumn::Importe, plainText(pendiente)); });
    if (repintar) resumeNext([&] { PintarImportes(); });
    resumeNext([&] { ObtieneTotales(); });
    return true;
}

void FrmMvVentasTotales::MediosPagoDefault()
{
    const OnError resumeNext = OnError::resumeNext();
    FlexGridWidget* grid = MSFlexGrid2;
    if (mAceptando) return;
    // No payment is proposed where the cashier cannot see it, unless the voucher is a cash invoice.
    if (!pEsFacturaContado && !SSTab1->isTabEnabled(1)) return;
    resumeNext([&] { ObtieneTotales(); });
    // A proposal nobody typed over takes what is still to collect; a new one is made only without it.
    if (followProposal()) return;
    // The caller's own amount to collect is proposed as it is; what is owed follows the total.
    const bool delLlamador = cobrarDelLlamador();
    const std::optional<Currency> resto = stillToCollect();
    if (!resto || *resto == Currency() || pEsProveedores || vb::Trim(mCuentaContado).isEmpty()) return;
    const Currency pendiente = *resto;
    int fila = -1;
    resumeNext([&] {
        // An amount typed on a row that has no account yet is the cashier's: the proposal goes elsewhere.
        const int actual = grid->Row();
        if (filaLibre(actual)) {
            fila = actual;
        } else if (actual + 1 < grid->Rows()) {
            if (filaLibre(actual + 1)) fila = actual + 1;
        } else {
            grid->setRows(grid->Rows() + 1);
            grid->setRow(actual + 1);
            fila = actual + 1;
        }
    });
    if (fila < 0 || !proposeCash(fila, pendiente, !delLlamador)) return;
    resumeNext([&] { grid->setCol(0); });
    resumeNext([&] { grid->setFocus(); });
}

bool FrmMvVentasTotales::proposeCash(int fila, Currency pendiente, bool follow)
{
    const OnError resumeNext = OnError::resumeNext();
    clsUtilCadenas& u = UtilCadenas();
    FlexGridWidget* grid = MSFlexGrid2;
    resumeNext([&] { grid->setTextMatrix(fila, PaymentColumn::Cpte, mCuentaContado); });
    Recordset cuenta;
    bool encontrada = false;
    resumeNext([&] {
        encontrada = BuscaRegistro(QStringLiteral("ma_cuentas"), vb::Trim(mCuentaContado),
                                   QStringLiteral("CodigoOpcional"), &cuenta, 8, QString(), true);
    });
    if (!encontrada) return false;
    resumeNext([&] {
        grid->setTextMatrix(fila, PaymentColumn::Descripcion,
                            u.ValorCampo(cuenta.Fields(QStringLiteral("Descripcion"))).toString());
    });
    resumeNext([&] {
        if (vb::Trim(u.ValorCampo(cuenta.Fields(QStringLiteral("TipoVista"))).toString()) == QLatin1String("BC"))
            grid->setTextMatrix(fila, PaymentColumn::CodBanco,
                                ObtieneIdBanco(u.ValorCampo(cuenta.Fields(QStringLiteral("Codigo"))).toString(),
                                               QStringLiteral("NOENVIADA"), 0));
    });
    resumeNext([&] {
        grid->setTextMatrix(fila, PaymentColumn::Importe, plainText(pendiente));
        if (follow) m_proposal = {fila, pendiente};
    });
    resumeNext([&] { PintarImportes(); });
    resumeNext([&] { ObtieneTotales(); });
    return true;
}

bool FrmMvVentasTotales::amountTyped() const
{
    const FlexGridWidget* grid = MSFlexGrid2;
    for (int fila = 1; fila < grid->Rows(); ++fila) {
        const QString importe = vb::Trim(grid->TextMatrix(fila, PaymentColumn::Importe));
        if (importe.isEmpty()) continue;
        // A text that is no amount is the cashier's too.
        if (!amountFits(importe) || !UtilCadenas().EsNumero(importe) ||
            UtilCadenas().TextoACurrency(importe) != Currency())
            return true;
    }
    return false;
}

void FrmMvVentasTotales::proposeAgain()
{
    // Only once the caller has set the dialog up, where the cashier can see it (or on a cash invoice), on a sale with
    // a cash account, and never under an open cell.
    if (mAceptando || !YaPaso || pEsProveedores || vb::Trim(mCuentaContado).isEmpty() || editorOpen()) return;
    if (!pEsFacturaContado && !SSTab1->isTabEnabled(1)) return;
    if (amountTyped()) return;
    const std::optional<Currency> resto = stillToCollect();
    if (!resto || *resto <= Currency()) return;
    // The first row that holds no payment takes it, else a new row; the cursor stays where it is.
    FlexGridWidget* grid = MSFlexGrid2;
    int fila = 1;
    while (fila < grid->Rows() && !filaLibre(fila))
        ++fila;
    if (fila == grid->Rows()) grid->setRows(grid->Rows() + 1);
    proposeCash(fila, *resto, true);
}

void FrmMvVentasTotales::PintarImportes()
{
    FlexGridWidget* grid = MSFlexGrid2;
    // The cursor walks every row, and goes back to where it was: Enter on an amount moves on from its own row.
    const FlexGridWidget::HoldView hold(*grid);
    const int actual = grid->Row(), columna = grid->Col();
    for (int fila = 1; fila <= grid->Rows() - 1; ++fila) {
        // An empty amount is a zero; any other text that is not a number is left unpainted.
        const QString importe = vb::Trim(grid->TextMatrix(fila, PaymentColumn::Importe));
        DecimalNumber numero;
        if (!importe.isEmpty() && !parseNumberText(importe, numero)) continue;
        grid->setRow(fila);
        grid->setCol(PaymentColumn::Importe);
        const bool negativo = numero.negative && !numero.isZero();
        grid->setCellBackColor(negativo ? kRed : kWhite);
        grid->setCellForeColor(negativo ? kWhite : kBlack);
    }
    grid->setRow(actual);
    grid->setCol(columna);
}

void FrmMvVentasTotales::paymentsChanged()
{
    ObtieneTotales();
    if (!mAceptando && !followProposal()) proposeAgain();
}

void FrmMvVentasTotales::totalChanged()
{
    if (!mAceptando && !followProposal()) proposeAgain();
    // The advance is what the payments exceed the new total by; the retention totals stay as they are.
    sumarPagos(false);
}

void FrmMvVentasTotales::ObtieneTotales()
{
    sumarPagos(true);
}

void FrmMvVentasTotales::sumarPagos(bool retenciones)
{
    const OnError resumeNext = OnError::resumeNext();
    clsUtilCadenas& u = UtilCadenas();
    FlexGridWidget* grid = MSFlexGrid2;
    // Each amount written back at the configured decimals (a cell that shows it so already is left alone).
    for (int fila = 1; fila <= grid->Rows() - 1; ++fila) {
        resumeNext([&] {
            const QString importe = grid->TextMatrix(fila, PaymentColumn::Importe);
            const QString mostrado = pricing::money(u.TextoACurrency(importe));
            if (mostrado != importe) grid->setTextMatrix(fila, PaymentColumn::Importe, mostrado);
        });
    }
    // Sums the amount type cannot hold leave the boxes as they are.
    PaymentSums sumas;
    Currency creditos;
    bool sumadas = false;
    resumeNext([&] {
        sumas = sumGrid();
        sumadas = true;
    });
    if (!sumadas) return;
    resumeNext([&] {
        showAmount(TxtTot_Cobrado, sumas.cobrado);
        showAmount(TxtTot_Creditos, creditos);
        showAmount(TxtImporteRecargo, sumas.recargo);
    });
    resumeNext([&] {
        // A surcharge an acceptance added to the voucher total goes when the card rows' surcharges change: the total
        // shows without it again, and the next acceptance adds what the grid holds then.
        if (m_recargoEnDebitos != Currency() && sumas.recargo != m_recargoEnDebitos)
            setDebitos(pricing::money(debitosSinRecargo()));
    });
    resumeNext([&] {
        // The voucher total without a surcharge an earlier acceptance added to it: the surcharge of the grid
        // counts once.
        Currency anticipo = (sumas.cobrado + creditos) - (debitosSinRecargo() + sumas.recargo);
        if (anticipo < Currency()) anticipo = Currency();
        showAmount(TxtAnticipo, anticipo);
    });
    if (retenciones) resumeNext([&] { Tot_Retenciones(); });
}

void FrmMvVentasTotales::Tot_Retenciones()
{
    clsUtilCadenas& u = UtilCadenas();
    FlexGridWidget* grid = MSFlexGrid2;
    Currency iva, brutos, ganancias;
    for (int fila = 1; fila <= grid->Rows() - 1; ++fila) {
        const QString medio = vb::Trim(grid->TextMatrix(fila, PaymentColumn::AuxMedioDePago));
        const Currency importe = u.TextoACurrency(grid->TextMatrix(fila, PaymentColumn::Importe));
        if (medio.compare(QLatin1String("RI"), Qt::CaseInsensitive) == 0)
            iva += importe;
        else if (medio.compare(QLatin1String("RB"), Qt::CaseInsensitive) == 0)
            brutos += importe;
        else if (medio.compare(QLatin1String("RG"), Qt::CaseInsensitive) == 0)
            ganancias += importe;
    }
    mTotalRetIVA = iva;
    mTotalRetIB = brutos;
    mTotalRetGan = ganancias;
}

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

Currency FrmMvVentasTotales::debitosSinRecargo() const
{
    return UtilCadenas().TextoACurrency(TxtTot_Debitos->text()) - m_recargoEnDebitos;
}

void FrmMvVentasTotales::setDebitos(const QString& text)
{
    TxtTot_Debitos->setText(text);
    m_recargoEnDebitos = Currency();
}

Currency FrmMvVentasTotales::stillToCollect(Currency proposed)
{
    const OnError resumeNext = OnError::resumeNext();
    clsUtilCadenas& u = UtilCadenas();
    Currency pendiente;
    resumeNext([&] {
        pendiente = (debitosSinRecargo() + u.TextoACurrency(TxtImporteRecargo->text())) -
                    (u.TextoACurrency(TxtTot_Cobrado->text()) - proposed + u.TextoACurrency(TxtTot_Descuentos->text()));
    });
    resumeNext([&] {
        if (pTotalCobrarComanda.value() > Currency() && !YaPaso) {
            pendiente = pTotalCobrarComanda;
            setDebitos(plainText(pTotalCobrarComanda));
        }
    });
    return pendiente;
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

bool FrmMvVentasTotales::followProposal()
{
    const int fila = proposalRow();
    if (fila < 0) return false;
    FlexGridWidget* grid = MSFlexGrid2;
    const OnError resumeNext = OnError::resumeNext();
    // The payment totals as the grid's last change left them, with the voucher total as now shown.
    const Currency pendiente = stillToCollect(m_proposal.amount);
    if (pendiente == m_proposal.amount) return true;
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
    clsUtilCadenas& u = UtilCadenas();
    FlexGridWidget* grid = MSFlexGrid2;
    if (mAceptando) return;
    resumeNext([&] { ObtieneTotales(); });
    // A proposal nobody typed over takes what is still to collect; a new one is made only without it.
    if (followProposal()) return;
    // The caller's own amount to collect is proposed as it is; what is owed follows the total.
    const bool delLlamador = pTotalCobrarComanda.value() > Currency() && !YaPaso;
    const Currency pendiente = stillToCollect(Currency());
    if (pendiente == Currency() || pEsProveedores || vb::Trim(mCuentaContado).isEmpty()) return;

    int fila = -1;
    resumeNext([&] {
        const int actual = grid->Row();
        if (vb::Trim(grid->TextMatrix(actual, PaymentColumn::Cpte)).isEmpty()) {
            fila = actual;
        } else if (actual + 1 < grid->Rows()) {
            if (vb::Trim(grid->TextMatrix(actual + 1, PaymentColumn::Cpte)).isEmpty()) fila = actual + 1;
        } else {
            grid->setRows(grid->Rows() + 1);
            grid->setRow(actual + 1);
            fila = actual + 1;
        }
    });
    if (fila < 0) return;
    resumeNext([&] { grid->setTextMatrix(fila, PaymentColumn::Cpte, mCuentaContado); });
    Recordset cuenta;
    bool encontrada = false;
    resumeNext([&] {
        encontrada = BuscaRegistro(QStringLiteral("ma_cuentas"), vb::Trim(mCuentaContado),
                                   QStringLiteral("CodigoOpcional"), &cuenta, 8, QString(), true);
    });
    if (!encontrada) return;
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
        if (!delLlamador) m_proposal = {fila, pendiente};
    });
    resumeNext([&] { PintarImportes(); });
    resumeNext([&] { ObtieneTotales(); });
    resumeNext([&] { grid->setCol(0); });
    resumeNext([&] { grid->setFocus(); });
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

void FrmMvVentasTotales::ObtieneTotales()
{
    const OnError resumeNext = OnError::resumeNext();
    clsUtilCadenas& u = UtilCadenas();
    FlexGridWidget* grid = MSFlexGrid2;
    Currency cobrado, creditos, recargo;
    for (int fila = 1; fila <= grid->Rows() - 1; ++fila) {
        // The amount is read once: summed, then written back at the configured decimals.
        std::optional<Currency> importe;
        resumeNext([&] {
            importe = u.TextoACurrency(grid->TextMatrix(fila, PaymentColumn::Importe));
            cobrado += *importe;
        });
        resumeNext([&] {
            const QString observaciones = grid->TextMatrix(fila, PaymentColumn::Observaciones);
            if (observaciones.startsWith(QLatin1Char('@'))) recargo += u.TextoACurrency(observaciones.mid(1));
        });
        if (importe) resumeNext([&] { grid->setTextMatrix(fila, PaymentColumn::Importe, pricing::money(*importe)); });
    }
    resumeNext([&] { cobrado += u.TextoACurrency(TxtTot_Descuentos->text()); });
    resumeNext([&] {
        showAmount(TxtTot_Cobrado, cobrado);
        showAmount(TxtTot_Creditos, creditos);
        showAmount(TxtImporteRecargo, recargo);
    });
    resumeNext([&] {
        // The voucher total without a surcharge an earlier acceptance added to it: the surcharge of the grid
        // counts once.
        Currency anticipo = (cobrado + creditos) - (debitosSinRecargo() + recargo);
        if (anticipo < Currency()) anticipo = Currency();
        showAmount(TxtAnticipo, anticipo);
    });
    resumeNext([&] { Tot_Retenciones(); });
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

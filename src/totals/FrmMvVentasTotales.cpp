// The sales totals dialog: what the engine drives, the set-up of each voucher, activation, the form's keys and
// the tab switch.

#include "FrmMvVentasTotales.h"
#include "TotalsDialogSupport.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include "core/Configuration.h"
#include "core/Formatting.h"
#include "core/RunValues.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "erplib/UtilControles.h"
#include "payments/FrmCargaPercepciones.h"
#include "payments/ModMediosDePago.h"
#include "platform/Vb.h"
#include "platform/VbColor.h"
#include "pricing/EngineText.h"
#include "pricing/clsTotales.h"

namespace
{

using namespace totals;

// Each public figure of the dialog `d` with its place in `f`, as visit(field, value).
template <typename Dialog, typename Figures, typename Visit> void eachFigure(Dialog& d, Figures& f, Visit visit)
{
    // The single list of figures for both directions: figures() runs it with a const dialog and
    // reads, restoreFigures() runs it with a writable one and writes. A public figure added to the
    // dialog must be added here too, or the calculation works without it and a restore leaves it
    // as it is.
    visit(d.pEsProveedores, f.pEsProveedores);
    visit(d.pTotalManual, f.pTotalManual);
    visit(d.pTieneTasaIVADiferencial, f.pTieneTasaIVADiferencial);
    visit(d.pParcial, f.pParcial);
    visit(d.pDescuento, f.pDescuento);
    visit(d.pDescuento1, f.pDescuento1);
    visit(d.pDescuento2, f.pDescuento2);
    visit(d.pDescuento3, f.pDescuento3);
    visit(d.pImporteFCAnticipo, f.pImporteFCAnticipo);
    visit(d.pImporteDescuento, f.pImporteDescuento);
    visit(d.pImporteDescuento1, f.pImporteDescuento1);
    visit(d.pImporteDescuento2, f.pImporteDescuento2);
    visit(d.pImporteDescuento3, f.pImporteDescuento3);
    visit(d.pAlicIVA, f.pAlicIVA);
    visit(d.pAlicIVARec, f.pAlicIVARec);
    visit(d.pAlicIVA2, f.pAlicIVA2);
    visit(d.pAlicIVA3, f.pAlicIVA3);
    visit(d.pImporteIVA, f.pImporteIVA);
    visit(d.pImporteIVARec, f.pImporteIVARec);
    visit(d.pImporteIVA2, f.pImporteIVA2);
    visit(d.pImporteIVA3, f.pImporteIVA3);
    visit(d.pPercepcionIVA, f.pPercepcionIVA);
    visit(d.pPercepcionIBrutos, f.pPercepcionIBrutos);
    visit(d.pImpuestoInterno, f.pImpuestoInterno);
    visit(d.pimpuestoITC, f.pimpuestoITC);
    visit(d.pNetoGravado, f.pNetoGravado);
    visit(d.pNetoGravado1, f.pNetoGravado1);
    visit(d.pNetoGravado2, f.pNetoGravado2);
    visit(d.pNetoGravado3, f.pNetoGravado3);
    visit(d.pNetoNoGravado, f.pNetoNoGravado);
    visit(d.pNetoGravadoServicios, f.pNetoGravadoServicios);
    visit(d.pNetoGravadoInsumos, f.pNetoGravadoInsumos);
    visit(d.pNetoGravadoOtrosC, f.pNetoGravadoOtrosC);
    visit(d.pNetoNOGravadoServicios, f.pNetoNOGravadoServicios);
    visit(d.pNetoNOGravadoInsumos, f.pNetoNOGravadoInsumos);
    visit(d.pNetoNOGravadoOtrosC, f.pNetoNOGravadoOtrosC);
    visit(d.pImporteIvaServicios, f.pImporteIvaServicios);
    visit(d.pImporteIvaInsumos, f.pImporteIvaInsumos);
    visit(d.pImporteIvaOtrosC, f.pImporteIvaOtrosC);
    visit(d.pServiciosSinIVA, f.pServiciosSinIVA);
    visit(d.pRepuestosSinIVA, f.pRepuestosSinIVA);
    visit(d.pOtrosSinIVA, f.pOtrosSinIVA);
    visit(d.pTotal, f.pTotal);
    // decltype keeps the constness of `d`, so the same two tables compile for reading and for
    // writing. They map the dialog's five numbered members onto the arrays of `f`: with k = 0,
    // PorcMDescuento1 pairs with PorcMDescuento[0], and with k = 4, PorcMDescuento5 with
    // PorcMDescuento[4].
    decltype(&d.PorcMDescuento1) porcentajes[5] = {&d.PorcMDescuento1, &d.PorcMDescuento2, &d.PorcMDescuento3,
                                                   &d.PorcMDescuento4, &d.PorcMDescuento5};
    decltype(&d.ImpMDescuento1) importes[5] = {&d.ImpMDescuento1, &d.ImpMDescuento2, &d.ImpMDescuento3,
                                               &d.ImpMDescuento4, &d.ImpMDescuento5};
    for (int k = 0; k < 5; ++k) {
        visit(*porcentajes[k], f.PorcMDescuento[k]);
        visit(*importes[k], f.ImpMDescuento[k]);
    }
}

// Letter case does not matter, so "si" and "Si" are yes too. Any other text is no, among them an
// empty value, "S" and a "SI" with blanks around it, since nothing is trimmed here.
bool configuredYes(const QString& key)
{
    return Cfg(key).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

} // namespace

FrmMvVentasTotales::FrmMvVentasTotales(QWidget* parent) : FormBase(parent)
{
    setWindowTitle(QStringLiteral("Totales"));
    // The form's Form_KeyDown gets each key before the control with the focus does, which is what
    // lets F2, F5 and Esc work from any field.
    setKeyPreview(true);
    // TxtFields and the five boxes below are inherited, so they cannot be given their owner where
    // they are declared, as the form's own controls are. They get it here, before anything can
    // touch them.
    TxtFields.setOwner(this);
    for (FormControl<QLineEdit>* box :
         {&TxtTot_Debitos, &TxtTot_Cobrado, &TxtTot_Creditos, &TxtTot_Descuentos, &TxtAnticipo})
        box->setOwner(this);
}

FrmMvVentasTotales::~FrmMvVentasTotales() = default;

void installSalesTotalsDialog()
{
    // Each call of the factory makes a fresh dialog, held by the shared pointer it returns. This
    // must have run before the engine asks for its first totals dialog.
    TotalsDialog::setFactory([] { return std::make_shared<FrmMvVentasTotales>(); });
}

// --- What the engine drives ---------------------------------------------------------------------------------

void FrmMvVentasTotales::Load()
{
    // The first load builds the controls and runs the set-up; later vouchers run the set-up on them.
    if (!isLoaded()) {
        FormBase::Load();
        return;
    }
    Form_Load();
}

void FrmMvVentasTotales::ShowModal()
{
    Show(vbModal);
}

void FrmMvVentasTotales::Hide()
{
    // The qualified name matters: a plain Hide() would call this method again without end.
    FormBase::Hide();
}

void FrmMvVentasTotales::CalcularTotales(bool CalcularIVA, bool ReCalcularNeto)
{
    // Must come before figures() below. The first touch of the controls runs the whole set-up,
    // which itself changes figures such as the VAT rates, and a copy taken earlier would bring the
    // old values back into the calculation.
    touchControls();
    const bool usaMultiples = configuredYes(QStringLiteral("UsaMultiplesDescuentosCompras"));
    TotalsFigures f = figures();
    TotalsDisplay display;
    try {
        // The calculation works on the copy `f` and collects its texts in `display`; the dialog's
        // figures and controls get them only in storeFigures and writeDisplay.
        computeTotals(f, *this, usaMultiples, CalcularIVA, ReCalcularNeto, display);
    } catch (...) {
        // What was worked out before the failure is shown and kept; the failure goes to the caller.
        storeFigures(f);
        writeDisplay(display);
        // Neither m_shown nor the proposed cash row is touched on this path: both stay with the
        // last calculation that ran to its end, while the screen already shows the partial one.
        throw;
    }
    storeFigures(f);
    writeDisplay(display);
    // `display` is given up here, so it has to be written to the controls first. totalChanged
    // comes last because it works from the voucher total that writeDisplay has just set.
    m_shown = std::move(display);
    // A new total: the default cash row, while nobody typed over it, proposes what is owed now.
    totalChanged();
}

void FrmMvVentasTotales::writeDisplay(const TotalsDisplay& display)
{
    // A field the calculation did not name keeps its present text. The optional parts below work
    // the same way: without a value, the control is left alone.
    for (const auto& [dataField, text] : display.fields)
        campo(dataField)->setText(text);
    // The payment tab counts in the currency the voucher is paid in.
    if (display.debitos) setDebitos(pricing::money(enMonedaDePago(UtilCadenas().TextoACurrency(*display.debitos))));
    if (display.totalDescontado) lblTotalDescontado->setText(*display.totalDescontado);
    if (display.anticipoCaption) {
        // This caption otherwise belongs to the AlicIva3 field. The advance takes it over with its
        // own colour and font, which stay until restoreDesignState puts the design back for the
        // next voucher.
        QLabel* label = lblTotales[2];
        workstation::setForeColor(*label, kYellow);
        QFont font = label->font();
        font.setPointSize(9);
        font.setItalic(false);
        label->setFont(font);
        label->setText(*display.anticipoCaption);
    }
}

TotalsFigures FrmMvVentasTotales::figures() const
{
    TotalsFigures f;
    eachFigure(*this, f, [](const auto& field, auto& value) { value = field.value(); });
    return f;
}

// Writes back every figure of the list, the rates and percentages included. storeFigures is the
// narrower one and leaves those inputs alone.
void FrmMvVentasTotales::restoreFigures(const TotalsFigures& f)
{
    eachFigure(*this, f, [](auto& field, const auto& value) { field = value; });
}

// Copies back the results only. Rates, discount percentages, perceptions, internal taxes and the
// advance are inputs and keep the value of the public field, even if computeTotals altered them in
// `f`. A further figure that a calculation is to change must be added here, or its new value is
// lost.
void FrmMvVentasTotales::storeFigures(const TotalsFigures& f)
{
    // What a calculation changes.
    pParcial = f.pParcial;
    pImporteDescuento = f.pImporteDescuento;
    pImporteDescuento1 = f.pImporteDescuento1;
    pImporteDescuento2 = f.pImporteDescuento2;
    pImporteDescuento3 = f.pImporteDescuento3;
    pImporteIVA = f.pImporteIVA;
    pImporteIVARec = f.pImporteIVARec;
    pImporteIVA2 = f.pImporteIVA2;
    pImporteIVA3 = f.pImporteIVA3;
    pNetoGravado = f.pNetoGravado;
    pNetoGravado1 = f.pNetoGravado1;
    pNetoGravado2 = f.pNetoGravado2;
    pNetoGravado3 = f.pNetoGravado3;
    pNetoNoGravado = f.pNetoNoGravado;
    DialogField<Currency>* importes[5] = {&ImpMDescuento1, &ImpMDescuento2, &ImpMDescuento3, &ImpMDescuento4,
                                          &ImpMDescuento5};
    for (int k = 0; k < 5; ++k)
        *importes[k] = f.ImpMDescuento[k];
    pTotal = f.pTotal;
}

EntryField* FrmMvVentasTotales::campo(const QString& dataField) const
{
    // Most lookups find the member remembered for the name; a member replaced or removed is looked up again.
    const QString key = dataField.toLower();
    // An unknown name gives a null pointer, which falls through to the search below. Keys are in
    // lower case, so "PercepIB" and "PercepIb", both used in Form_Load, share one entry.
    const QPointer<EntryField> known = m_camposPorNombre.value(key);
    // Three things can make an entry stale: the control was destroyed (the QPointer is then null),
    // it left TxtFields, or its DataField was changed. Only when none of them holds is the search
    // saved.
    if (known && TxtFields.indexOf(known) >= 0 && clsUtilControles::dataField(known).toLower() == key) return known;
    // When no member has the name this raises error 340, so a failed lookup leaves no entry
    // behind.
    EntryField* found = UtilControles().ControlPorDataField(dataField, TxtFields);
    m_camposPorNombre.insert(key, found);
    return found;
}

Currency FrmMvVentasTotales::ImportePorcentajeDto(Currency Importe, double PorcDto)
{
    return clsTotales::ImportePorcentajeDto(Importe, PorcDto);
}

Currency FrmMvVentasTotales::ImporteMenosPorcDto(Currency Importe, double PorcDto)
{
    return clsTotales::ImporteMenosPorcDto(Importe, PorcDto);
}

void FrmMvVentasTotales::InicializaGrids()
{
    // Every step below is tried even when an earlier one failed, so one grid error does not keep
    // the rest from being reset.
    const OnError resumeNext = OnError::resumeNext();
    resumeNext([&] {
        // The proposal and the card charges are remembered by row number. They are dropped along
        // with the rows, or they would point at unrelated rows of the newly set up grid.
        m_proposal = Proposal();
        m_cargosTarjeta = CardCharges();
    });
    resumeNext([&] { InicializaGridsMP(*MSFlexGrid2, *this); });
    resumeNext([&] { MSFlexGrid2->Refresh(); });
    resumeNext([&] { hideEditor(); });
}

// --- Set-up -------------------------------------------------------------------------------------------------

void FrmMvVentasTotales::Form_Load()
{
    // The set-up is cut into steps run through `onError`. A failing step is reported by
    // InformarError, whose answer goes back to `onError`; when that returns false, Form_Load ends
    // there and the later steps do not run. Later steps rely on earlier ones, so the order
    // matters.
    const OnError onError(
        [](const VbError& e) { return ConexionDatos().InformarError(e, QVariant(), QStringLiteral("Form_Load")); });
    clsUtilCadenas& u = UtilCadenas();
    bool descuentoPorSolapa = false;
    auto showField = [this](const char* dataField, bool visible) {
        campo(QString::fromLatin1(dataField))->setVisible(visible);
    };
    auto lockField = [this](const char* dataField, bool locked) {
        campo(QString::fromLatin1(dataField))->setLocked(locked);
    };

    // Each voucher starts from the form as designed, with no state of the one before it.
    if (!onError([&] { restoreDesignState(); })) return;
    if (!onError([&] {
            mIndiceActual = -1;
            mHayError = false;
            mCampoActual = nullptr;
            mCuotas = 0;
            mImporteTJT = mImporteRecargoTJT = Currency();
            m_recargoEnDebitos = Currency();
            m_cobrarDelTotal = false;
            mRecalcularIVARec = mRecalcularIVA3 = false;
            std::fill(std::begin(vatTyped), std::end(vatTyped), false);
            std::fill(std::begin(vatNet), std::end(vatNet), std::nullopt);
            taxedNetTyped = false;
            // Taken before CalcularTotales runs further down, because storeFigures overwrites
            // these four fields. Afterwards the nets as the caller handed them in could not be
            // recovered.
            m_netosPropios = {pNetoGravado, pNetoGravado1, pNetoGravado2, pNetoGravado3};
            m_proposal = Proposal();
            m_shown = TotalsDisplay();
            // A row's RowData is a place in this list plus 1, so the list and the grid rows must
            // be renewed in the same set-up; InicializaGrids does the rows.
            m_chequesCargados.clear();
        }))
        return;
    // The perceptions by province belong to one voucher.
    if (!onError([&] { releaseSharedForm<FrmCargaPercepciones>(); })) return;

    if (!onError([&] {
            AplicaEstiloFormulario(this);
            u.PrepararFormulario(this, 0);
        }))
        return;
    if (!onError([&] { mCambiosSolapaPagos = 0; })) return;
    if (!onError([&] {
            // A rate handed in by the caller wins; an empty or zero one takes the configured rate.
            // This comes before the company's condition is looked at, which may set the rate to
            // zero on purpose.
            if (u.TextoACurrency(pAlicIVA) == Currency()) pAlicIVA = Cfg(QStringLiteral("PIVA"));
        }))
        return;
    // Unlike pAlicIVA, this rate is replaced whatever the caller gave. The two steps that follow
    // can only bring it down to zero.
    if (!onError([&] { pAlicIVARec = Cfg(QStringLiteral("PIVARec")); })) return;
    if (!onError([&] {
            const int condicion = runValues().CondicionIvaEmpresa;
            // Conditions 5 and 7 work without VAT on sales only: on a purchase both rates stay as
            // loaded above.
            if ((condicion == 5 || condicion == 7) && !pEsProveedores) {
                pAlicIVA = QStringLiteral("0");
                pAlicIVARec = QStringLiteral("0");
            }
        }))
        return;
    if (!onError([&] { mCuentaContado = Cfg(QStringLiteral("MedioDePagoContado")); })) return;
    if (!onError([&] { descuentoPorSolapa = configuredYes(QStringLiteral("UsaDescuentoDiferencialPorSolapa")); }))
        return;
    if (!onError([&] {
            // Cleared before the first calculation, since an acceptance under way suppresses
            // recalculation and the default payment row.
            mAceptando = false;
            YaPaso = false;
        }))
        return;
    if (!onError([&] {
            const QString condicion = vb::Trim(pCondicionIVA);
            // Only conditions 2 and 6 keep the configured pAlicIVARec. The code is compared as
            // text after trimming: " 2 " matches, "02" does not and gets a zero rate. This test
            // applies to purchases and sales alike.
            if (condicion != QLatin1String("2") && condicion != QLatin1String("6"))
                pAlicIVARec = plainText(u.TextoACurrency(QStringLiteral("0.00")));
        }))
        return;
    if (!onError([&] { CmdCargaPercepciones->setVisible(false); })) return;
    if (pEsProveedores) {
        if (!onError([&] { CmdCargaPercepciones->setVisible(true); })) return;
        if (!onError([&] { mParcialBase = pParcial; })) return;
        if (!onError([&] {
                // Bases for a purchase, copied while the nets are still the caller's; the
                // calculation below rewrites them.
                mNetoGravadoBase = pNetoGravado;
                mNetoGravado1Base = pNetoGravado1;
                mNetoGravado2Base = pNetoGravado2;
                mNetoGravado3Base = pNetoGravado3;
                mNetoNoGravadoBase = pNetoNoGravado;
            }))
            return;
        if (!onError([&] {
                ChkNoPasarACosto->setVisible(true);
                ChkNoPasarACosto->setChecked(false);
            }))
            return;
    } else {
        // An additional rate without VAT amount is not shown on a sale.
        auto showRate = [&](const char* rate, const char* amount, QLabel* label, Currency importe) {
            // Rate, amount and caption appear or vanish together. The test is on the amount as it
            // stands before the first calculation; zero and negative amounts both hide the three.
            showField(rate, importe > Currency());
            showField(amount, importe > Currency());
            label->setVisible(importe > Currency());
        };
        if (!onError([&] { showRate("AlicIVA2", "ImpIVA2", lblTotales[21], pImporteIVA2); })) return;
        if (!onError([&] { showRate("AlicIVA3", "ImpIVA3", lblTotales[2], pImporteIVA3); })) return;
    }
    if (!onError([&] {
            // pParcial is among the figures a calculation stores, so its base has to be copied
            // before CalcularTotales is called.
            mParcialBase = pParcial;
            mSubServiciosBase = pServiciosSinIVA;
            mSubArticulosBase = pRepuestosSinIVA;
            mSubOtrosConceptosBase = pOtrosSinIVA;
        }))
        return;
    if (!onError([&] { mRecalcularIVA = mRecalcularIVA2 = true; })) return;
    // The first calculation needs the rates, the cleared typed marks and the bases from the steps
    // above. What it shows is in turn needed below, where the last texts are read from the fields.
    if (!onError([&] { CalcularTotales(true, true); })) return;
    if (!onError([&] {
            lbldescServicios->setText(vb::ProperCase(vb::Trim(Cfg(QStringLiteral("SolapaServicios")))));
            lbldescArticulos->setText(vb::ProperCase(vb::Trim(Cfg(QStringLiteral("SolapaArticulos")))));
            LblOtrosConceptos->setText(vb::ProperCase(vb::Trim(Cfg(QStringLiteral("SolapaOConceptos")))));
        }))
        return;
    const bool pagosHabilitados = !pNoHabilitarMediosDePago;
    if (!onError([&] { SSTab1->setTabEnabled(1, pagosHabilitados); })) return;
    if (!onError([&] {
            if (pagosHabilitados) SSTab1->setCurrentIndex(1);
        }))
        return;
    if (!onError([&] { InicializaGrids(); })) return;
    // Called outright because making the current tab current again gives no change signal, and the
    // title, the discount frame and the focus must be set for every voucher. The argument has no
    // effect: the handler looks at the tab itself.
    if (!onError([&] { SSTab1_Click(pagosHabilitados && pEsFacturaContado ? 1 : 0); })) return;
    if (!onError([&] { pCargoMediosDePago = false; })) return;
    if (!onError([&] {
            showField("AlicIVA", !pTieneTasaIVADiferencial);
            showField("AlicIVARec", !pTieneTasaIVADiferencial);
        }))
        return;
    if (!onError([&] {
            for (const char* f : {"ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpuestoInt", "NetoGravado", "NetoNoGravado",
                                  "PercepIVA", "PercepIB", "SubServicios", "SubArticulos", "SubOtrosConceptos"})
                lockField(f, !pEsProveedores);
        }))
        return;
    if (!onError([&] {
            // The three group discounts show only on a sale, and only when the discount by group
            // is configured; their "% Dto" captions follow them.
            const bool grupos = !pEsProveedores && descuentoPorSolapa;
            for (const char* f : {"PorcentDescuento1", "PorcentDescuento2", "PorcentDescuento3", "ImpDescuento1",
                                  "ImpDescuento2", "ImpDescuento3"})
                showField(f, grupos);
            for (QLabel* label : lblPorcDto.members())
                label->setVisible(grupos);
        }))
        return;
    if (!onError([&] {
            auto texto = [this](const char* f) { return campo(QString::fromLatin1(f))->text(); };
            // Read after the calculation, so these are the texts it wrote and not those of the
            // design. A later check can then tell a changed entry from an untouched one.
            mUltimoPorcentDescuento = texto("PorcentDescuento");
            mUltimoPorcentDescuento1 = texto("PorcentDescuento1");
            mUltimoPorcentDescuento2 = texto("PorcentDescuento2");
            mUltimoPorcentDescuento3 = texto("PorcentDescuento3");
            mUltimoAlicIva = texto("AlicIva");
            mUltimoImporteIVA = texto("ImporteIVA");
            mUltimoImpIVARec = texto("ImpIVARec");
            mUltimoImpIVA2 = texto("ImpIVA2");
            mUltimoImpIVA3 = texto("ImpIVA3");
            mUltimoImpuestoInt = texto("ImpuestoInt");
            mUltimoPercepIVA = texto("PercepIVA");
            mUltimoPercepIB = texto("PercepIb");
            mUltimoAlicIvaRec = texto("AlicIvaRec");
            mUltimoAlicIva2 = texto("AlicIVA2");
            mUltimoAlicIva3 = texto("AlicIVA3");
        }))
        return;
    if (!onError([&] { campo(QStringLiteral("Parcial"))->setEnabled(pEsProveedores); })) return;
    if (!onError([&] {
            // Has to follow InicializaGrids, which would wipe the proposed row. A cash invoice
            // gets the row even when the payment tab is disabled.
            if (pagosHabilitados || pEsFacturaContado) MediosPagoDefault();
        }))
        return;
    // The payment grid comes first (the tab switch gave it the focus), with its cell editor open as after a blank
    // typed on the current cell.
    if (!onError([&] {
            if (pagosHabilitados || pEsFacturaContado) MsflexGridEdt(MSFlexGrid2, txtEdit2, 32);
        }))
        return;
    onError([&] {
        // A rate of exactly 1, or below, counts as no foreign currency: the caption stays plain on
        // cyan. At 1.5, for instance, the rate is added and the caption turns red.
        if (pCotizacion.value() > Currency(1)) {
            Label2->setText(QStringLiteral("Medios de Pago - Cotizacion Moneda: ") + plainText(pCotizacion.value()));
            workstation::setBackColor(*Label2, kRed);
        } else {
            Label2->setText(QStringLiteral("Medios de Pago"));
            workstation::setBackColor(*Label2, kCyan);
        }
    });
}

void FrmMvVentasTotales::Form_Unload()
{
    // The remembered members belong to the controls being unloaded; the next load fills the table
    // anew.
    m_camposPorNombre.clear();
}

// --- Activation, keys, tabs ----------------------------------------------------------------------------------

void FrmMvVentasTotales::Form_Activate()
{
    // A totals field that takes the focus is brought into view: its tab becomes the current one.
    auto focusOn = [this](const char* dataField) {
        if (SSTab1->currentIndex() != 0) SSTab1->setCurrentIndex(0);
        campo(QString::fromLatin1(dataField))->setFocus();
    };
    if (pTotalManual) focusOn("SubArticulos");
    // This test comes second, so when both apply the focus ends on NetoGravado. It concerns a
    // purchase with payments disabled that came with no partial, where the net is the first thing
    // to type.
    if (pEsProveedores && !SSTab1->isTabEnabled(1) && mParcialBase == Currency()) focusOn("NetoGravado");
}

void FrmMvVentasTotales::Form_KeyDown(int& KeyCode, int& Shift)
{
    const OnError resumeNext = OnError::resumeNext();
    resumeNext([&] {
        // 116 is F5, and below 27 is Esc, 113 is F2 and 13 is Enter. Each key has its own step, so
        // a failure in one does not stop the tests that follow.
        if (KeyCode == 116) cmdConsultar();
    });
    resumeNext([&] {
        if (KeyCode != 27) return;
        // Esc in an open cell of the grid drops that cell's edit only (the cell keeps its text); with no cell
        // open it cancels the dialog.
        if (txtEdit2->isVisible()) {
            hideEditor();
            // A zero code marks the key as used: the control with the focus does not act on it,
            // and no later step here matches it.
            KeyCode = 0;
        } else {
            CmdCancelar_Click();
        }
    });
    resumeNext([&] {
        if (KeyCode == 113) CmdAceptar_Click();
    });
    resumeNext([&] {
        if (Shift == 1 && KeyCode == 13) {
            // Cleared before the open cell is checked, so that a refused entry does not pass the
            // Enter on to the control as well.
            KeyCode = 0;
            // A payment cell left open is taken as Enter takes it before the payments are left; refused, they stay.
            if (SSTab1->currentIndex() == 1 && !takeEditor()) return;
            // Goes round the tabs. With two tabs, 0 leads to 1; from 1 the test 1 < 1 fails and
            // leads back to 0. If payments are disabled, tab 0 simply stays current.
            const int siguiente = SSTab1->currentIndex() < SSTab1->count() - 1 ? SSTab1->currentIndex() + 1 : 0;
            // A disabled tab is never made current.
            if (SSTab1->isTabEnabled(siguiente)) SSTab1->setCurrentIndex(siguiente);
        }
    });
}

void FrmMvVentasTotales::SSTab1_Click(int PreviousTab)
{
    Q_UNUSED(PreviousTab);
    const OnError resumeNext = OnError::resumeNext();
    // Hidden on every switch and shown again below only for tab 0 of a purchase with cascaded
    // discounts, so no other path has to hide it.
    resumeNext([&] { FrmDtoMultiple->setVisible(false); });
    resumeNext([&] { mUsaMultiplesDescuentos = configuredYes(QStringLiteral("UsaMultiplesDescuentosCompras")); });
    resumeNext([&] {
        // A purchase with the cascaded discounts keeps their frame's room while it is hidden: the window does not
        // grow (off the screen's edge) when the frame comes forward.
        QSizePolicy policy = FrmDtoMultiple->sizePolicy();
        policy.setRetainSizeWhenHidden(pEsProveedores && mUsaMultiplesDescuentos);
        FrmDtoMultiple->setSizePolicy(policy);
    });
    const int tab = SSTab1->currentIndex();
    if (tab == 0) {
        resumeNext([&] { setWindowTitle(QStringLiteral("Totales")); });
        resumeNext([&] {
            if (pEsProveedores && mUsaMultiplesDescuentos) FrmDtoMultiple->setVisible(true);
        });
    } else {
        resumeNext([&] { setWindowTitle(QStringLiteral("Totales - Carga de Medios de Pago")); });
        resumeNext([&] {
            if (pCotizacion.value() > Currency(1)) {
                // Repeated at each visit to the payment tab, so that a total changed on tab 0 in
                // the meantime is converted again. The flag tells the payment code that this
                // amount came from the total and was not set by the caller. At a rate of 1 or less
                // the caller's amount is left as it is.
                pTotalCobrarComanda = enMonedaDePago(pTotal);
                m_cobrarDelTotal = true;
            }
        });
    }
    resumeNext([&] { UtilCadenas().PrepararFormulario(this, 0); });
    if (tab == 1) {
        // The focus moves first and the column is set after it, so the cursor ends in column 0
        // whatever the grid's focus handler did.
        resumeNext([&] { MSFlexGrid2->setFocus(); });
        resumeNext([&] { MSFlexGrid2->setCol(0); });
    } else if (tab == 0) {
        resumeNext([&] { TxtFields[1]->setFocus(); });
    }
}

void FrmMvVentasTotales::connectFields()
{
    // Each handler gets the Index of the member that raised the event, so one set serves the whole
    // array. Cancel, KeyCode and KeyAscii are passed by reference: a handler can hold the focus or
    // swallow a key by changing them.
    connectEvents(this, TxtFields, &EntryField::GotFocus, &FrmMvVentasTotales::TxtFields_GotFocus);
    connectEvents(this, TxtFields, &EntryField::LostFocus, &FrmMvVentasTotales::TxtFields_LostFocus);
    connectEvents(this, TxtFields, &EntryField::Validate, &FrmMvVentasTotales::TxtFields_Validate);
    connectEvents(this, TxtFields, &EntryField::KeyDown, &FrmMvVentasTotales::TxtFields_KeyDown);
    connectEvents(this, TxtFields, &EntryField::KeyPress, &FrmMvVentasTotales::TxtFields_KeyPress);
}

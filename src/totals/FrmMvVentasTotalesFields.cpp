// The totals fields: the check of one field (CampoValida), the check of them all before acceptance
// (DatosValidos), their key and focus handlers, and the highlighted caption of the focused field (Resalta).

#include <algorithm>
#include <functional>
#include <optional>

#include <QCheckBox>
#include <QLabel>

#include "FrmMvVentasTotales.h"
#include "FrmMvVentasTotalesFieldCheck.h"
#include "TotalsDialogSupport.h"
#include "core/Formatting.h"
#include "core/RunValues.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "erplib/UtilControles.h"
#include "payments/ModMediosDePago.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "platform/VbColor.h"
#include "pricing/EngineText.h"

namespace
{

const QString kTitulo = QStringLiteral("Aviso al operador!!");
const QString kAlicuotaFueraDeRango = QStringLiteral("La Alicuota de Iva debe ser mayor a cero y menor o igual a 100");
const QString kCampoNumerico = QStringLiteral("El Campo debe ser numerico");
const QString kCampoNumericoIva = QStringLiteral("El campo debe ser numerico!!!");
const QString kPorcentajeFueraDeRango = QStringLiteral("El Porcentaje debe ser >= 0 y <= 100");
// The refusal of a discount on an item group without amount: services, articles, other concepts.
const char* const kGrupoSinImporte[3] = {"No puede descontar Servicios porque el Importe es 0.00",
                                         "No puede descontar Articulos porque el Importe es 0.00",
                                         "No puede descontar Otros Conceptos porque el Importe es 0.00"};

using namespace totals;

QString formatted(Currency amount)
{
    return pricing::money(amount);
}

// A number as the dialog reads what is typed.
bool numeric(const QString& text)
{
    return isTypedNumber(text);
}

// The number of a text, for the range tests of rates and percentages; a text that is no number, its leading number.
double leadingNumber(const QString& text)
{
    return isTypedNumber(text) ? typedPercentage(text) : vb::Val(text);
}

// The item group (0 services, 1 articles, 2 other concepts) whose discount amount the field `name` holds, or -1.
int groupAmount(const QString& name)
{
    const char* const importes[3] = {"ImpDescuento1", "ImpDescuento2", "ImpDescuento3"};
    for (int g = 0; g < 3; ++g) {
        if (is(name, importes[g])) return g;
    }
    return -1;
}

} // namespace

void FrmMvVentasTotales::CampoValida(EntryField* Texto)
{
    // A totals field's value that fits the amount type may still give a total that does not: the check is then
    // undone and the value refused with the field's numeric message.
    const bool totales = TxtFields.indexOf(Texto) >= 0;
    std::optional<CheckUndo> undo;
    if (totales) undo = checkUndo();
    FieldCheck check(*this, Texto, totales);
    const int fila = MSFlexGrid2->Row();
    if (check.step([&] {
            clsUtilCadenas& u = UtilCadenas();
            QString textos[4];
            int i = 0;
            for (const char* f : {"NetoGravado", "NetoNoGravado", "ImpuestoInt", "SubTotal"})
                textos[i++] = campo(QString::fromLatin1(f))->text();
            // A field holding a number the amount type cannot hold, or nets too large to be added, differ: the
            // field's own check refuses what it holds.
            check.subtotalDiffers = true;
            if (!std::all_of(std::begin(textos), std::end(textos), amountFits)) return;
            const Currency subtotal = u.TextoACurrency(textos[3]);
            Currency suma;
            try {
                suma = u.TextoACurrency(textos[0]) + u.TextoACurrency(textos[1]) + u.TextoACurrency(textos[2]);
            } catch (const VbError& e) {
                if (e.Number() != VbError::Overflow) throw;
                return;
            }
            check.subtotalDiffers = subtotal != suma;
        }) &&
        check.step([&] {
            check.name = vb::Trim(Texto->DataField());
            check.text = vb::Trim(Texto->text());
        }) &&
        check.step([&] { mHayError = false; }))
        runRule(check);
    if (check.overflowed) {
        undoCheck(*undo);
        OnError::resumeNext()([&] { CalcularTotales(false, true); }); // the fields as they were
        Texto->setText(shownText(Texto));
        check.message = check.numericMessage.isEmpty() ? kCampoNumerico : check.numericMessage;
        mHayError = true;
    }
    // Enter on the default cash row's amount makes that amount the operator's.
    if (!mAceptando && !mHayError && is(check.name, "MP_IMPORTE") && fila == m_proposal.row) m_proposal = Proposal();
    if (!check.message.isEmpty()) MsgBox(check.message, vb::vbCritical, kTitulo);
}

// --- The rules, one family of fields each ----------------------------------------------------------------------

bool FrmMvVentasTotales::FieldCheck::fits(const QString& message)
{
    // A number the amount type cannot hold is refused too, and the field shows again what the totals count.
    numericMessage = message;
    return step([&] {
        if (amountFits(text)) return;
        field->setText(form.shownText(field));
        refuse(message);
    });
}

bool FrmMvVentasTotales::FieldCheck::numeric(const QString& message)
{
    return step([&] {
               if (!::numeric(text)) refuse(message);
           }) &&
           fits(message);
}

bool FrmMvVentasTotales::FieldCheck::inRange(const QString& message)
{
    // A rate or a percentage between 0 and 100.
    return step([&] {
        if (leadingNumber(text) < 0 || leadingNumber(text) > 100) refuse(message);
    });
}

bool FrmMvVentasTotales::FieldCheck::blank()
{
    // A blank discount amount changes nothing: the field shows again the amount the totals count.
    if (!text.isEmpty()) return false;
    field->setText(form.shownText(field));
    return true;
}

void FrmMvVentasTotales::runRule(FieldCheck& c)
{
    const QString& n = c.name;
    auto among = [&n](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&n](const char* name) { return is(n, name); });
    };
    if (among({"AlicIva", "AlicIvaRec", "AlicIva2", "AlicIva3"}))
        checkRate(c);
    else if (among({"ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpIVA3", "ImpuestoInt"}))
        checkTaxAmount(c);
    else if (is(n, "TOTAL"))
        checkTotal(c);
    else if (among({"ImpDescuento", "ImpDescuento1", "ImpDescuento2", "ImpDescuento3"}))
        checkDiscountAmount(c);
    else if (among({"PorcentDescuento", "PorcentDescuento1", "PorcentDescuento2", "PorcentDescuento3"}))
        checkDiscountPercentage(c);
    else if (among({"NetoGravado", "NetoNoGravado", "Parcial"}))
        checkNetOrPartial(c);
    else if (among({"PercepIVA", "PercepIB"}))
        checkPerception(c);
    else if (among({"PorcMDescuento1", "PorcMDescuento2", "PorcMDescuento3", "PorcMDescuento4", "PorcMDescuento5"}))
        checkCascadedDiscount(c);
    else if (among({"SubServicios", "SubArticulos", "SubOtrosConceptos"}))
        checkGroupSubtotal(c);
    else if (n.startsWith(QLatin1String("MP_"), Qt::CaseInsensitive))
        runPaymentRule(c); // a cell of the payment grid, in the cell editor
    // Any other name has no rule.
}

void FrmMvVentasTotales::checkRate(FieldCheck& c)
{
    // A VAT rate between 0 and 100 (only the surcharge rate must be a number) is stored; one that differs from the
    // last accepted asks for its VAT amount again, even one the clerk typed, and recalculates.
    struct Rate {
        const char* name;
        bool numericTest;
        DialogField<QString>* rate;
        bool storedFirst; // stored before the change is looked at, else only when it changed
        bool* request;
        int vat; // its place in vatTyped
        QString* lastText;
        bool calcularIva;
    };
    const Rate rates[] = {{"AlicIva", false, &pAlicIVA, true, &mRecalcularIVA, 0, &mUltimoAlicIva, true},
                          {"AlicIvaRec", true, &pAlicIVARec, true, &mRecalcularIVARec, 1, &mUltimoAlicIvaRec, false},
                          {"AlicIva2", false, &pAlicIVA2, false, &mRecalcularIVA2, 2, &mUltimoAlicIva2, false},
                          {"AlicIva3", false, &pAlicIVA3, false, &mRecalcularIVA3, 3, &mUltimoAlicIva3, false}};
    const Rate* r =
        std::find_if(std::begin(rates), std::end(rates), [&c](const Rate& x) { return is(c.name, x.name); });
    if (r->numericTest && !c.numeric(kCampoNumericoIva)) return;
    if (!c.inRange(kAlicuotaFueraDeRango)) return;
    if (r->storedFirst && !c.step([&] { *r->rate = formatted(c.amount()); })) return;
    if (!c.step([&] {
            if (c.amount() == c.amountOf(*r->lastText)) return;
            *r->request = true;
            vatTyped[r->vat] = false;
            *r->lastText = c.text;
            if (!r->storedFirst) *r->rate = formatted(c.amount());
            c.recalc(r->calcularIva);
        }))
        return;
    // The third additional rate is stored whether it changed or not.
    if (r->vat == 3) c.step([&] { pAlicIVA3 = formatted(c.amount()); });
}

void FrmMvVentasTotales::checkTaxAmount(FieldCheck& c)
{
    // A VAT amount, or the internal taxes: stored. On a purchase a VAT amount typed over the one the calculation
    // showed is the clerk's from then on, and a changed one recalculates.
    struct Amount {
        const char* name;
        DialogField<Currency>* figure;
        const QString* reference;
        int vat; // its place in vatTyped; -1 the internal taxes
    };
    const Amount amounts[] = {{"ImporteIVA", &pImporteIVA, &mUltimoImporteIVA, 0},
                              {"ImpIVARec", &pImporteIVARec, &mUltimoImpIVARec, 1},
                              {"ImpIVA2", &pImporteIVA2, &mUltimoImpIVA2, 2},
                              {"ImpIVA3", &pImporteIVA3, &mUltimoImpIVA3, 3},
                              {"ImpuestoInt", &pImpuestoInterno, &mUltimoImpuestoInt, -1}};
    const Amount* a =
        std::find_if(std::begin(amounts), std::end(amounts), [&c](const Amount& x) { return is(c.name, x.name); });
    if (!c.numeric(kCampoNumericoIva)) return;
    if (!c.step([&] {
            *a->figure = c.amount();
            if (a->vat >= 0 && pEsProveedores && c.amount() != shownAmount(c.field)) vatTyped[a->vat] = true;
        }))
        return;
    recalcChangedPurchase(c, *a->reference);
}

void FrmMvVentasTotales::checkTotal(FieldCheck& c)
{
    if (!c.numeric(QStringLiteral("Debe Ingresar un valor numérico."))) return;
    if (!c.step([&] {
            if (!c.field->Locked() && c.amount() < Currency()) c.refuse(QStringLiteral("Debe ingresar un positivo."));
        }))
        return;
    const bool tecleado = !c.field->Locked() && !mAceptando && c.amount() != shownAmount(c.field);
    // A total typed by hand cannot be less than the taxes, perceptions and untaxed net it holds: refused, the field
    // shows again the total the figures make.
    if (!c.step([&] {
            if (!tecleado || c.amount() >= amountsBesideTaxedNet()) return;
            c.field->setText(shownText(c.field));
            c.refuse(
                QStringLiteral("El total no puede ser menor a la suma de impuestos, percepciones y neto no gravado (") +
                formatted(amountsBesideTaxedNet()) + QStringLiteral(")"));
        }))
        return;
    if (!c.step([&] { c.field->setText(FmtMoneda(c.text, -1, false)); })) return;
    // A total typed by hand is what the totals count: the taxed net is rebuilt from it.
    c.step([&] {
        if (tecleado) keepTypedTotal();
    });
}

void FrmMvVentasTotales::checkDiscountAmount(FieldCheck& c)
{
    // The overall discount amount is its percentage of the partial or the total; a group's, as the overall one, of
    // the group's amount.
    if (c.blank()) return;
    if (!c.numeric(kCampoNumerico)) return;
    const int g = groupAmount(c.name);
    c.step([&] {
        if (g < 0) {
            // The overall discount is taken on the partial the supplier's cascade left; an amount of the total is of
            // the total before the discount, so that the same amount typed again gives the same discount.
            const Currency descontable =
                UtilCadenas().TextoACurrency(campo(QStringLiteral("Parcial"))->text()) - cascadeTaken();
            const Currency base = ChkDtoParcial->isChecked() ? descontable : totalWithoutDiscount();
            discountAmountToPercentage(c, pImporteDescuento, base, descontable, QStringLiteral("PorcentDescuento"),
                                       nullptr);
            return;
        }
        const Currency bases[3] = {mSubServiciosBase, mSubArticulosBase, mSubOtrosConceptosBase};
        const Currency importes[3] = {pImporteDescuento1, pImporteDescuento2, pImporteDescuento3};
        discountAmountToPercentage(c, importes[g], bases[g], bases[g], QStringLiteral("PorcentDescuento%1").arg(g + 1),
                                   kGrupoSinImporte[g]);
    });
}

void FrmMvVentasTotales::checkDiscountPercentage(FieldCheck& c)
{
    if (!c.numeric(kCampoNumerico) || !c.inRange(kPorcentajeFueraDeRango)) return;
    if (is(c.name, "PorcentDescuento")) {
        const double aceptado = pDescuento;
        const QString ultimo = mUltimoPorcentDescuento;
        if (!storePercentage(c, pDescuento, mUltimoPorcentDescuento)) return;
        if (!c.step([&] {
                const Currency maximo = runValues().MaxDto;
                const Currency pedido = c.amount();
                if (pEsProveedores || pedido <= Currency() || pedido == Currency(100) || pedido <= maximo) return;
                // Not taken: the discount stays the one accepted before, and its fields show it again.
                pDescuento = aceptado;
                mUltimoPorcentDescuento = ultimo;
                for (EntryField* campoDescuento : {c.field, campo(QStringLiteral("ImpDescuento"))})
                    campoDescuento->setText(shownText(campoDescuento));
                c.refuse(QStringLiteral("No se puede ingresar un descuento mayor al ") + plainText(maximo) +
                         QStringLiteral(" %"));
            }))
            return;
        c.step([&] { c.recalc(true); });
        return;
    }
    // A group's discount, refused on a group without amount.
    const int g = c.name.right(1).toInt() - 1;
    const Currency bases[3] = {mSubServiciosBase, mSubArticulosBase, mSubOtrosConceptosBase};
    DialogField<double>* porcentajes[3] = {&pDescuento1, &pDescuento2, &pDescuento3};
    QString* ultimos[3] = {&mUltimoPorcentDescuento1, &mUltimoPorcentDescuento2, &mUltimoPorcentDescuento3};
    if (!c.step([&] {
            if (leadingNumber(c.text) > 0 && bases[g] == Currency()) {
                c.field->setText(formatted(Currency()));
                c.refuse(QString::fromUtf8(kGrupoSinImporte[g]));
            }
        }))
        return;
    if (!storePercentage(c, *porcentajes[g], *ultimos[g])) return;
    c.step([&] { c.recalc(false); });
}

void FrmMvVentasTotales::checkNetOrPartial(FieldCheck& c)
{
    if (is(c.name, "Parcial")) {
        if (!c.field->isEnabled()) return;
        if (!c.numeric(kCampoNumerico)) return;
        storeWithBase(c, pParcial, mParcialBase);
        return;
    }
    if (!c.numeric(kCampoNumerico)) return;
    // A net that makes up the subtotal is checked too when it is not what the totals count: typed back to it.
    if (c.field->Locked() || (!c.subtotalDiffers && c.amount() == shownAmount(c.field))) return;
    if (is(c.name, "NetoNoGravado")) {
        // Typed, the net is the base its discounts are taken from.
        storeWithBase(c, pNetoNoGravado, mNetoNoGravadoBase);
        return;
    }
    // The net as the last calculation showed it (discounted, say) was not typed.
    if (!c.step([&] {
            if (c.amount() != shownAmount(c.field)) {
                setThreeVatRequests();
                takeTypedNet(c.amount());
            }
        }))
        return;
    c.step([&] { CalcularTotales(false, true); }); // also during an acceptance
}

void FrmMvVentasTotales::checkPerception(FieldCheck& c)
{
    // A perception: stored with its retention total.
    const bool iva = is(c.name, "PercepIVA");
    if (!c.numeric(kCampoNumerico)) return;
    if (!c.step([&] {
            (iva ? pPercepcionIVA : pPercepcionIBrutos) = c.amount();
            (iva ? mTotalRetIVA : mTotalRetIB) = c.amount();
        }))
        return;
    recalcChangedPurchase(c, iva ? mUltimoPercepIVA : mUltimoPercepIB);
}

void FrmMvVentasTotales::checkCascadedDiscount(FieldCheck& c)
{
    // One of the supplier's cascaded discounts, a percentage as the overall one; a changed one is taken on the
    // voucher's own nets.
    if (!c.numeric(kCampoNumerico) || !c.inRange(kPorcentajeFueraDeRango)) return;
    DialogField<double>* porcentajes[5] = {&PorcMDescuento1, &PorcMDescuento2, &PorcMDescuento3, &PorcMDescuento4,
                                           &PorcMDescuento5};
    if (!c.step([&] {
            DialogField<double>& porcentaje = *porcentajes[c.name.right(1).toInt() - 1];
            if (typedPercentage(c.text) != porcentaje.value()) netsGiveWay();
            porcentaje = typedPercentage(c.text);
        }))
        return;
    c.step([&] { c.recalc(true); });
}

void FrmMvVentasTotales::checkGroupSubtotal(FieldCheck& c)
{
    // A purchase's item group amount, stored without recalculating; on a sale nothing.
    if (!c.fits(kCampoNumerico)) return;
    c.step([&] {
        if (!pEsProveedores) return;
        if (is(c.name, "SubServicios"))
            pServiciosSinIVA = c.amount();
        else if (is(c.name, "SubArticulos"))
            pRepuestosSinIVA = c.amount();
        else
            pOtrosSinIVA = c.amount();
    });
}

bool FrmMvVentasTotales::storePercentage(FieldCheck& c, DialogField<double>& figure, QString& lastText)
{
    // A discount percentage stored; a changed one asks for three VAT amounts again and is taken on the voucher's own
    // nets. The percentage as the last calculation showed it was not typed: the figure keeps the decimals the field
    // does not show (those of a percentage worked out from a typed amount, say).
    if (c.text == shownText(c.field)) return true;
    if (!c.step([&] { figure = typedPercentage(c.text); })) return false;
    return c.step([&] {
        if (c.amount() != c.amountOf(lastText)) {
            setThreeVatRequests();
            netsGiveWay();
            lastText = c.text;
        }
    });
}

void FrmMvVentasTotales::recalcChangedPurchase(FieldCheck& c, const QString& reference)
{
    // On a purchase, an amount that differs from `reference` recalculates; so does one that differs from what the
    // last calculation counted, or an amount typed back to `reference` would leave the total counting the one before.
    c.step([&] {
        if (pEsProveedores && !mAceptando &&
            (c.amount() != c.amountOf(reference) || c.amount() != shownAmount(c.field)))
            c.recalc(false);
    });
}

void FrmMvVentasTotales::storeWithBase(FieldCheck& c, DialogField<Currency>& figure, Currency& base)
{
    // An amount stored with its base copy, then recalculated; a changed one asks for three VAT amounts again. The
    // amount the last calculation showed there was not typed: it stays as the calculation has it, so that discounts
    // do not compound.
    if (c.amount() == shownAmount(c.field)) return;
    if (!c.step([&] {
            if (c.amount() != figure.value()) setThreeVatRequests();
        }))
        return;
    if (!c.step([&] {
            figure = c.amount();
            base = c.amount();
        }))
        return;
    c.step([&] { c.recalc(false); });
}

void FrmMvVentasTotales::discountAmountToPercentage(FieldCheck& c, Currency importe, Currency base,
                                                    Currency descontable, const QString& porcentaje,
                                                    const char* sinBase)
{
    // A typed discount amount becomes the percentage it is of `base`, with the decimals that take the same discount
    // off what it is taken on (`descontable`), checked as if typed there: the percentage shown is the one the discount
    // is worked out with and handed back. Refused there, both fields show again what the totals count.
    if (mAceptando || FmtMoneda(c.text, -1, false) == formatted(importe)) return;
    if (base == Currency()) {
        if (!sinBase)
            throw VbError(VbError::DivisionByZero, QStringLiteral("Division by zero"), QStringLiteral("CampoValida"));
        c.field->setText(shownText(c.field));
        c.refuse(QString::fromUtf8(sinBase));
        return;
    }
    EntryField* campoPorcentaje = campo(porcentaje);
    const double exacto = c.amount().toDouble() * 100 / base.toDouble();
    campoPorcentaje->setText(percentageText(shortestPercentage(exacto, descontable)));
    CampoValida(campoPorcentaje);
    if (!mHayError) return;
    for (EntryField* field : {campoPorcentaje, c.field})
        field->setText(shownText(field));
}

Currency FrmMvVentasTotales::cascadeTaken() const
{
    if (!pEsProveedores || !mUsaMultiplesDescuentos) return Currency();
    Currency suma;
    for (const DialogField<Currency>* importe :
         {&ImpMDescuento1, &ImpMDescuento2, &ImpMDescuento3, &ImpMDescuento4, &ImpMDescuento5})
        suma += importe->value();
    return suma;
}

Currency FrmMvVentasTotales::totalWithoutDiscount() const
{
    TotalsFigures f = figures();
    f.pDescuento = 0;
    TotalsState estado = *this;
    TotalsDisplay display;
    computeTotals(f, estado, mUsaMultiplesDescuentos, false, true, display);
    return UtilCadenas().TextoACurrency(display.field(QStringLiteral("TOTAL")).value_or(QString()));
}

bool FrmMvVentasTotales::DatosValidos()
{
    mHayError = false;
    for (EntryField* field : TxtFields.members()) {
        CampoValida(field);
        if (mHayError) return false;
    }
    FlexGridWidget* grid = MSFlexGrid2;
    EntryField* editor = txtEdit2;
    clsUtilCadenas& u = UtilCadenas();
    // Each used row's account, number, amount (as an invariant number) and due date, checked in the editor as
    // that column's cell. The column's typing limit does not cut the text set here. A row with an amount is used:
    // money without an account asks for its account.
    for (int fila = 1; fila <= grid->Rows() - 1 && !mHayError; ++fila) {
        grid->setRow(fila);
        grid->setCol(0);
        if (filaLibre(fila)) continue;
        for (const int col :
             {PaymentColumn::Cpte, PaymentColumn::Numero, PaymentColumn::Importe, PaymentColumn::Vencimiento}) {
            const QString celda = grid->TextMatrix(fila, col);
            TextPropiedades(editor, col);
            // An amount the amount type cannot hold goes as it is, for its column's check to refuse it.
            const bool importe = col == PaymentColumn::Importe && amountFits(celda);
            editor->setText(importe ? u.TextoACurrency(celda).toString() : celda);
            CampoValida(editor);
            if (mHayError) break;
        }
    }
    return !mHayError;
}

// --- Keys and focus -------------------------------------------------------------------------------------------

void FrmMvVentasTotales::TxtFields_GotFocus(int Index)
{
    mIndiceActual = Index;
    EntryField* field = TxtFields[Index];
    field->setBackColor(quint32(runValues().ColorFondo));
    field->setForeColor(quint32(runValues().ColorLetra));
    // The whole text is selected once the caption has lit up: with a manual total, entering an item group's field
    // writes the fields again, and what is typed then must replace the text, not follow it.
    Resalta(Index, true);
    UtilControles().SeleccionarTexto(field, true);
}

void FrmMvVentasTotales::TxtFields_LostFocus(int Index)
{
    EntryField* field = TxtFields[Index];
    field->setBackColor(fieldBackColor(field->DataField()));
    field->setForeColor(kBlack);
    Resalta(Index, false);
}

void FrmMvVentasTotales::TxtFields_Validate(int Index, bool& Cancel)
{
    Q_UNUSED(Cancel); // a refused value does not hold the focus
    EntryField* field = TxtFields[Index];
    // Enter has just checked this very text and is moving the focus on: checking it again would find
    // everything as the first check left it.
    if (field == m_checkedByEnter && field->text() == m_checkedText) return;
    CampoValida(field);
}

void FrmMvVentasTotales::TxtFields_KeyPress(int Index, int& KeyAscii)
{
    UtilControles().FiltrarTecla(TxtFields[Index], KeyAscii);
    if (KeyAscii == 13) KeyAscii = 0;
}

void FrmMvVentasTotales::TxtFields_KeyDown(int Index, int& KeyCode, int& Shift)
{
    Q_UNUSED(Shift);
    if (!UtilControles().EsTeclaEnter(KeyCode)) return;
    EntryField* field = TxtFields[Index];
    const QString name = vb::Trim(field->DataField());
    CampoValida(field);
    if (!mHayError) {
        m_checkedByEnter = field;
        m_checkedText = field->text();
        if (is(name, "PercepIb") && !field->Locked())
            campo(QStringLiteral("TOTAL"))->setFocus();
        else if (is(name, "TOTAL"))
            CmdAceptar->setFocus();
        else
            UtilControles().AvanzarControl(KeyCode, field);
        m_checkedByEnter = nullptr;
    }
}

Currency FrmMvVentasTotales::amountsBesideTaxedNet() const
{
    clsUtilCadenas& u = UtilCadenas();
    Currency suma;
    for (const char* f :
         {"PercepIb", "PercepIva", "ImpuestoInt", "ImpIva3", "ImpIva2", "ImpIvaRec", "ImporteIva", "NetoNoGravado"})
        suma += u.TextoACurrency(campo(QString::fromLatin1(f))->text());
    return suma;
}

void FrmMvVentasTotales::keepTypedTotal()
{
    // The taxed net is what the typed total leaves after every other amount, as they are shown; those amounts stay
    // as they are, so that the total counts as typed.
    Currency neto = UtilCadenas().TextoACurrency(campo(QStringLiteral("TOTAL"))->text()) - amountsBesideTaxedNet();
    if (neto < Currency()) neto = Currency();
    takeTypedNet(neto);
    std::fill(std::begin(vatTyped), std::end(vatTyped), true);
    CalcularTotales(false, false);
}

// --- Highlighting ---------------------------------------------------------------------------------------------

void FrmMvVentasTotales::Resalta(int lIndex, bool Resaltado)
{
    if (mAceptando) return;
    // The caption of a field: the item groups' three fields (subtotal, percentage, amount) share their group's;
    // the others have a member of lblTotales, or none.
    static const std::pair<int, int> kCaptions[] = {{0, 0},  {4, 3},  {6, 4},  {7, 5},   {8, 6}, {9, 7},
                                                    {10, 8}, {11, 9}, {13, 1}, {28, 21}, {36, 2}};
    const FormControl<QLabel>* groups[3] = {&lbldescServicios, &lbldescArticulos, &LblOtrosConceptos};
    QLabel* label = nullptr;
    bool grupo = false;
    for (const int first : {14, 29, 32}) {
        if (lIndex >= first && lIndex < first + 3) {
            label = *groups[lIndex - first];
            grupo = true;
        }
    }
    for (const auto& [field, caption] : kCaptions) {
        if (field == lIndex) label = lblTotales[caption];
    }
    if (!label) return;
    QFont font = label->font();
    font.setBold(Resaltado);
    label->setFont(font);
    workstation::setForeColor(*label, Resaltado ? kBlue : kBlack);

    clsUtilCadenas& u = UtilCadenas();
    if (pEsProveedores && (lIndex == 10 || lIndex == 11)) {
        // A net the operator typed becomes the net the calculation starts from; a net as the calculation
        // wrote it (a discounted one, say) is left alone, so that discounts do not compound.
        if (lIndex == 10) {
            EntryField* neto = campo(QStringLiteral("NetoGravado"));
            if (neto->text() != shownText(neto)) takeTypedNet(u.TextoACurrency(neto->text()));
        } else {
            EntryField* neto = campo(QStringLiteral("NetoNoGravado"));
            if (neto->text() != shownText(neto)) {
                pNetoNoGravado = u.TextoACurrency(neto->text());
                mNetoNoGravadoBase = pNetoNoGravado;
            }
        }
    }
    if (grupo && pTotalManual) {
        campo(QStringLiteral("total"))->setLocked(false);
        pDescuento1 = u.TextoACurrency(campo(QStringLiteral("PorcentDescuento1"))->text()).toDouble();
        pDescuento2 = u.TextoACurrency(campo(QStringLiteral("PorcentDescuento2"))->text()).toDouble();
        pDescuento3 = u.TextoACurrency(campo(QStringLiteral("PorcentDescuento3"))->text()).toDouble();
        mSubServiciosBase = u.TextoACurrency(campo(QStringLiteral("SubServicios"))->text());
        mSubArticulosBase = u.TextoACurrency(campo(QStringLiteral("SubArticulos"))->text());
        mSubOtrosConceptosBase = u.TextoACurrency(campo(QStringLiteral("SubOtrosConceptos"))->text());
        pParcial = mSubServiciosBase + mSubArticulosBase + mSubOtrosConceptosBase;
        mParcialBase = pParcial;
        campo(QStringLiteral("parcial"))->setText(plainText(pParcial.value()));
        campo(QStringLiteral("NetoGravado"))->setText(plainText(pNetoGravado.value()));
        // The net takes the discounts shown, unless a net or a total was typed.
        CalcularTotales(false, true);
    }
}

// --- What the calculation showed --------------------------------------------------------------------------------

QString FrmMvVentasTotales::shownText(const EntryField* field) const
{
    return m_shown.field(field->DataField()).value_or(formatted(Currency()));
}

Currency FrmMvVentasTotales::shownAmount(const EntryField* field) const
{
    return UtilCadenas().TextoACurrency(shownText(field));
}

void FrmMvVentasTotales::takeTypedNet(Currency net)
{
    pNetoGravado = net;
    mNetoGravadoBase = net;
    // Without a first rate's own net (the groups' VAT of a differential rate, say) there is none to give.
    if (pNetoGravado1.value() != Currency()) {
        mNetoGravado1Base = net - pNetoGravado2 - pNetoGravado3;
        pNetoGravado1 = mNetoGravado1Base;
    }
    taxedNetTyped = true;
}

void FrmMvVentasTotales::netsGiveWay()
{
    if (!taxedNetTyped || pTotalManual) return;
    taxedNetTyped = false;
    pNetoGravado = mNetoGravadoBase = m_netosPropios[0];
    pNetoGravado1 = mNetoGravado1Base = m_netosPropios[1];
    pNetoGravado2 = mNetoGravado2Base = m_netosPropios[2];
    pNetoGravado3 = mNetoGravado3Base = m_netosPropios[3];
}

// --- Undoing a check ---------------------------------------------------------------------------------------------

FrmMvVentasTotales::CheckUndo FrmMvVentasTotales::checkUndo() const
{
    return {figures(),
            *this,
            mTotalRetIVA,
            mTotalRetIB,
            {mUltimoPorcentDescuento, mUltimoPorcentDescuento1, mUltimoPorcentDescuento2, mUltimoPorcentDescuento3,
             mUltimoAlicIva, mUltimoAlicIvaRec, mUltimoAlicIva2, mUltimoAlicIva3}};
}

void FrmMvVentasTotales::undoCheck(const CheckUndo& undo)
{
    restoreFigures(undo.figures);
    static_cast<TotalsState&>(*this) = undo.state;
    mTotalRetIVA = undo.retencionIVA;
    mTotalRetIB = undo.retencionIB;
    QString* ultimos[] = {&mUltimoPorcentDescuento,  &mUltimoPorcentDescuento1, &mUltimoPorcentDescuento2,
                          &mUltimoPorcentDescuento3, &mUltimoAlicIva,           &mUltimoAlicIvaRec,
                          &mUltimoAlicIva2,          &mUltimoAlicIva3};
    for (qsizetype i = 0; i < undo.ultimos.size(); ++i)
        *ultimos[i] = undo.ultimos[i];
}

#pragma once

// One call of CampoValida, shared by the rules of the totals fields and of the payment columns.

#include <functional>

#include "FrmMvVentasTotales.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "platform/VbError.h"

// One call of CampoValida: the field, its name and text, the message of a refusal, and the error handler that
// hands a run-time failure to the operator. A step returns false once the call has to end.
class FrmMvVentasTotales::FieldCheck
{
public:
    FieldCheck(FrmMvVentasTotales& form, EntryField* field, bool undoable)
        : form(form), field(field), undoable(undoable), onError([this](const VbError& e) {
              // A total the value made too large for the amount type ends the check, which CampoValida undoes.
              if (this->undoable && e.Number() == VbError::Overflow) {
                  overflowed = true;
                  return 0;
              }
              return ConexionDatos().InformarError(e, QVariant(), QStringLiteral("CampoValida"));
          })
    {
    }

    bool step(const std::function<void()>& statement)
    {
        if (ended) return false;
        if (!onError(statement)) ended = true;
        return !ended;
    }
    // Records the refusal; the call ends and the message is shown.
    void refuse(const QString& text)
    {
        message = text;
        form.mHayError = true;
        ended = true;
    }
    // Steps the rules share; each returns false once the call has to end. The numeric test (and the amount type's
    // range) with the rule's message; a rate or a percentage between 0 and 100; a blank text, which changes nothing.
    bool numeric(const QString& message);
    bool fits(const QString& message);
    bool inRange(const QString& message);
    bool blank();
    Currency amount() const { return typedAmount(text); }
    Currency amountOf(const QString& other) const { return typedAmount(other); }
    // A recalculation, held back while an acceptance is under way. The nets are rebuilt from the discounts
    // shown, so that the total counts every field as it is shown.
    void recalc(bool CalcularIVA)
    {
        if (!form.mAceptando) form.CalcularTotales(CalcularIVA, true);
    }

    FrmMvVentasTotales& form;
    EntryField* field;
    const bool undoable; // a totals field: what its rule stores can be undone
    QString name;
    QString text;
    bool subtotalDiffers = false;
    QString message;
    QString numericMessage; // the message of the rule's numeric test, once it passed
    bool overflowed = false;
    bool ended = false;

private:
    OnError onError;
};

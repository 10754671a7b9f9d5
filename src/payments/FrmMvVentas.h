#pragma once

#include <QWidget>

#include "platform/Currency.h"

// The sales voucher form, as far as this program carries it: the target of the totals dialog's call that
// hands over a card surcharge. It is never shown (caption "Form1") and keeps nothing. Its serial port control
// is not carried: nothing here opens a port.
class FrmMvVentas : public QWidget
{
    Q_OBJECT

public:
    explicit FrmMvVentas(QWidget* parent = nullptr);

    // Takes the surcharge of a sale; does nothing with it.
    void AgregoRegargo(Currency& cualquierimporte);

    // The form's one instance, created on first use (again after it was deleted); it lives until the
    // application ends.
    static FrmMvVentas& instance();
};

#pragma once

// What an ERP program does around the engine's totals call, shared by totals_caller and the tests that play the
// dialog as a cashier: it puts a demo voucher's lines into the engine's line grids, calls Totalizar with the sales
// totals dialog shown, and reads back what the engine and the dialog hand it.

#include <optional>

#include <QString>
#include <QStringList>

#include "platform/Currency.h"

struct CallerOptions {
    bool compras = false;               // the purchase order of a supplier, else the sales order of a customer
    QString comprobante;                // the voucher; empty: 000100000001X, or with compras 000100000012X
    QString fecha;                      // the voucher date handed to the dialog (cheque due dates may not precede it)
    bool totalManual = false;           // the total is typed by hand
    bool contado = false;               // a cash invoice
    bool sinMediosDePago = false;       // the payment tab disabled
    std::optional<Currency> cotizacion; // the voucher's exchange rate, when it is not the engine's own
    bool soloTotalizar = false;         // the engine only totals the voucher: what the program has before the dialog
};

// Totals the voucher the options name with the dialog shown, on the open connection, and returns what the program
// reads back, one line each: "name: value" for the voucher, the letter and every figure the engine hands back,
// then (when the dialog was accepted) "pago N: ..." and "pago N tarjeta: ..." for every payment row with an
// account, or "pagos: ninguno". Empty, with `error` set, when there is no such voucher.
QStringList totalizeVoucher(const CallerOptions& options, QString& error);

class FlexGrid;
class FrmMvVentasTotales;
// The payment rows as the program reads them back from the dialog's grid, in the lines totalizeVoucher gives:
// every row with an account.
QStringList paymentLines(const FrmMvVentasTotales& dialog);
// The same of any payment grid (a copy of the dialog's with what the cell editor shows, say).
QStringList paymentLines(const FlexGrid& grid);

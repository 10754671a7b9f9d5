#pragma once

#include <QString>
#include <QStringList>

#include "platform/VbError.h"

struct ConsoleState;

// The handler of one order line: the error is counted in mErrores, written to the daily log with the
// line, and reported to the operator, whose answer says whether the step runs again (retry), the line
// goes on (ignore) or is left.
OnError orderLineErrors(ConsoleState& state, const QString& Registro);

// Imports one line of an order file (read by OrderLineReader): a header (`Cabecera` true) becomes an order
// voucher, an item a priced line of the order's voucher. The window is given its turn first. Errors are
// handled by orderLineErrors; nothing stored before a failure is undone.
void ProcesaRegistro(ConsoleState& state, const QString& Registro, bool Cabecera);

// The order header of a line of "Pedidos.txt" as a voucher of type "NP" (V_MV_CPTE): numbered from the
// "NP" chequebook, addressed to the customer of the line or else to the final-consumer account, logged,
// and counted in the reception's lists. An order already stored is entered in mYaRecibidos and skipped.
// Each step runs under `onError`.
void importOrderHeader(ConsoleState& state, QStringList& fields, const OnError& onError);

// The order item of a line of "PedidosItems.txt" as a line of its order's voucher (V_MV_CPTEINSUMOS),
// priced from the voucher's price list and class, with VAT by the voucher's letter; the voucher's total
// follows. Items of orders skipped by the headers are skipped; an item attaches only to a voucher stored
// by this reception. Each step runs under `onError`.
void importOrderItem(ConsoleState& state, QStringList& fields, const OnError& onError);

// Sets the voucher's IMPORTE to the sum of its lines' TOTAL. A failed update is counted in mErrores and
// logged.
void ActualizaCabTotal(ConsoleState& state, const QString& TC, const QString& IdComprobante);

#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/VbError.h"

struct ConsoleState;

// The handler of one order line: the error is counted in mErrores, kept in lineError (why the line was not
// stored), written to the daily log with the line, and reported to the operator, whose answer says whether the
// step runs again (retry), goes on (ignore) or is left. A database error the operator ignored in the operation,
// and any refusal of the database after one was ignored, is not asked about again. A refusal of the database
// answered otherwise than Retry is kept in refusedWrites: the reception writes nothing more.
OnError orderLineErrors(ConsoleState& state, const QString& Registro);

// Imports one line of an order file (read by OrderLineReader): a header (`Cabecera` true) becomes an order
// voucher, an item a priced line of the order's voucher. The window is given its turn first. Errors are
// handled by orderLineErrors; a line a step of which failed is not stored, whatever the operator answered, and
// its order is named at the end (ReceptionReport). Outside an item pass (ItemPass) an item line is an order of
// its own: stored with the voucher's total in one transaction. `lineEnded` is false for a file's last line that
// has no line end: the download ended inside it, and it is refused.
void ProcesaRegistro(ConsoleState& state, const QString& Registro, bool Cabecera, bool lineEnded = true);

// The order header of a line of "Pedidos.txt" as a voucher of type "NP" (V_MV_CPTE): numbered from the
// "NP" chequebook, addressed to the customer of the line or else to the final-consumer account, logged,
// and counted in the reception's lists. The voucher and the advance of its chequebook are stored in one
// transaction. A line without an order number is refused. An order already stored with lines is entered
// in mYaRecibidos and skipped; one stored without any line (its reception was interrupted) takes its lines
// from this download. A second line of an order this download already gave is an error, logged; the order
// keeps its first line's data and takes its items, and a second line that says otherwise is named at the end
// for the operator to review. Each step runs under `onError`; a step that fails leaves the line unstored
// whatever the answer, and the order is named at the end with why.
void importOrderHeader(ConsoleState& state, QStringList& fields, const OnError& onError);

// The order item of a line of "PedidosItems.txt" as a line of its order's voucher (V_MV_CPTEINSUMOS),
// priced from the voucher's price list and class, with VAT at the line's rate by the voucher's letter. An item
// attaches to a voucher stored by this reception or to one an earlier reception stored without any line. The
// line is read, checked and priced, and any box asked, before anything is written: the end of the order writes
// its lines and the voucher's total in one transaction, whole, or none of them. A line a step of which fails
// (whatever the operator answered), or one the download ended inside of (`cut`), leaves its whole order for a
// later reception, named at the end; a line of an unknown article is left out alone and named. Within an item
// pass, a line the same as one the download gave before for its order is left out. The lines of an order an
// earlier reception stored with its lines are compared with those: any other is named for review, not stored.
void importOrderItem(ConsoleState& state, QStringList& fields, const OnError& onError, bool cut = false);

// An item line the download ended inside of before its order number was whole (what it holds is `partial`): it may be
// a line of any order whose number begins so. Within an item pass it is imported after the other lines of each such
// order (itemLinesByOrder), which it leaves whole for a later reception; the operator is asked about it once. When no
// order may be its own, it is named at the end by what its number holds.
void importItemCutInItsNumber(ConsoleState& state, const QString& partial, const OnError& onError);

// Sets the voucher's IMPORTE to the sum of its lines' TOTAL. A failed update raises the database's error.
void ActualizaCabTotal(const QString& TC, const QString& IdComprobante);

// The item pass of a reception: while it lives, the lines of one order are gathered until endOrder(), which writes
// them with the voucher's total in one transaction; an order still open when the pass ends (the operation was
// stopped) writes nothing, and a later reception gives it its lines.
class ItemPass
{
public:
    explicit ItemPass(ConsoleState& state);
    ~ItemPass();
    ItemPass(const ItemPass&) = delete;
    ItemPass& operator=(const ItemPass&) = delete;

    void endOrder();
    // The item file ended inside a line: the lines after it are lost, and they may be of any order. Every order whose
    // header this download stored and of which the pass read no line is named, and left without lines: a later
    // reception gives it its lines.
    void fileCut();

private:
    ConsoleState& m_state;
};

// The non-empty lines of an item file grouped by order: the indexes of each order's lines in file order,
// the orders in the order of their first line. When the file's last line has no line end (`lastLineEnded` false) and
// ends inside its order number, it closes the group of every order whose number begins with what it holds, or, when
// there is none, makes a group of its own.
QList<QList<qsizetype>> itemLinesByOrder(const QStringList& lines, bool lastLineEnded = true);

// The points of a reception that a test may stop it at (a crash test kills the process there).
enum class ReceptionPoint {
    BetweenPasses,   // every header imported, no item yet
    HeaderInserted,  // a header stored in its transaction, its chequebook not yet advanced
    HeaderCommitted, // a header and its chequebook's advance committed
    LineInserted,    // an item line stored in its order's transaction (the order's lines are written at its end)
    LinesInserted,   // every line of an order stored, its total not yet updated
    TotalUpdated,    // an order's total updated, not yet committed
    OrderCommitted,  // an order's lines and total committed
    OrderLeft,       // an order left for a later reception, before its amount follows its stored lines
};
// Tests only: `probe` is told every point the reception passes; empty removes it.
void setReceptionProbeForTests(std::function<void(ReceptionPoint)> probe);

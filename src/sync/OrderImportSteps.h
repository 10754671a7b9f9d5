#pragma once

#include <functional>
#include <initializer_list>

#include <QString>
#include <QStringList>

#include "ConsoleState.h"
#include "erplib/Recordset.h"
#include "platform/VbError.h"

enum class ReceptionPoint;

// What the header and the item import share: the steps that build a row, store it and report it.
namespace orderimport
{

inline const QString kNP = QStringLiteral("NP");

QString databaseUser();

// The device's order number as the voucher stores it (NROCOMPROBANTEASOCIADO): trimmed. A number longer than the
// column is refused (checkOrderNumber), never cut: cut, it could be another order's.
QString storedOrderNumber(const QString& pedido);
// The same as the key of the order in the download: the number as the device gave it, trimmed. Two numbers that
// differ only in letter case are two orders of the device.
QString orderKey(const QString& pedido);
// Raises VbError 5 when the order number does not fit the voucher's column.
void checkOrderNumber(const QString& pedido);
// The number of another order of the download that the database takes as the same as `pedido` (it compares them
// without regard to case), or "" when there is none; the first number of each is kept in the state.
QString otherOrderOfTheSameNumber(ConsoleState& state, const QString& pedido);
// Why an order whose number the database takes as the other's is not stored: another order of this download, or
// one an earlier reception stored.
QString sameNumberAs(const QString& other);
QString sameNumberAsAnEarlierOrder(const QString& other);
// The error of a line the download ended inside of: its last field may be cut short.
VbError cutLineError(const QString& pedido);
// The same of a line the download ended inside its order number, which begins with `partial`: the line may be of any
// order whose number begins so.
VbError cutNumberError(const QString& partial);
// How such a line is named at the end when no order of the download may be its own: by what its number holds.
QString cutNumberName(const QString& partial);

QString columnText(Recordset& rs, const char* nombre);

// The voucher an earlier reception stored for the device's order `pedido`: none; one with lines (the order is
// done); or only headers, without any line (its reception was interrupted): the first of them, with what its
// lines are priced from, to be completed. A voucher whose number the database takes as the same though it is
// written otherwise (another letter case) is another order's (`otherNumber`, as stored): the order cannot be stored.
struct EarlierOrder {
    enum Found { None, WithLines, WithoutLines, OtherNumber } found = None;
    ConsoleState::StoredOrder voucher;
    QString otherNumber;
};
EarlierOrder findEarlierOrder(const QString& pedido);

// One column of the row being built and how its value is made; `kind` is "'" (text) or "@" (number).
struct ColumnValue {
    const char* column;
    const char* kind;
    std::function<QString()> value;
};

// Adds the pairs to CamposSentencia, each as one step; the first one starts the list when `first`.
// False when a value could not be made, whatever the operator answered: the row would lack it.
bool addColumns(const OnError& onError, std::initializer_list<ColumnValue> pares, bool first = false);

// The first error of a failed batch, as GActualizarDatoScript hands it back ("number : description" lines), and
// the lines themselves, for the box shown once the transaction has ended.
struct BatchFailure {
    int count = 0;
    QString description;
    QString lines;
};

// The pairs of CamposSentencia as one INSERT into `tabla` (ArmaSentencia, which empties the list): built once, so
// that a retry runs the same row again.
QStringList insertStatements(const QString& tabla);

// Runs an INSERT through GActualizarDatoScript (inside the caller's transaction, a savepoint of it), with no box:
// no box waits for the operator while the caller's transaction is open. False when the row was not stored. A
// refusal of the database itself (isDatabaseRefusal) is raised as an error, for the operator to be asked about
// once, after the caller's transaction has been rolled back.
bool runInsert(const QStringList& statements, BatchFailure& error);
// The box of a row the batch did not store, as GActualizarDatoScript shows it; not for a database error the
// operator ignored in the running operation.
void showBatchFailure(const BatchFailure& error);

// Runs `statement` under `onError`; true only when it ran to its end (after the operator's retries). A step the
// operator ignored did not give what the next steps need: the caller leaves the line, which is not stored.
bool ran(const OnError& onError, const std::function<void()>& statement);

// The log's entry of a row the batch did not store: how many errors, the user, the line and the first error.
QString batchFailureEntry(const BatchFailure& error, const QString& linea);

// A notice of the import in the daily log: a TAB, the time, the user and the text.
void logNotice(ConsoleState& state, const QString& texto);

// The window gets its turn a few times a second while lines are imported.
void giveTheWindowItsTurn();

// Tells the probe a test installed (setReceptionProbeForTests) that the reception passes `point`.
void passing(ReceptionPoint point);

} // namespace orderimport

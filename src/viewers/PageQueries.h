#pragma once

#include <QString>
#include <QVariant>

#include <optional>

#include "report/Links.h"

// The statements of the viewers' pages; values go in as literals.
namespace pagequeries
{

// The type's description, by the type as received.
QString titleQuery(const VoucherKey& key);
// The header of a sales voucher, or of a purchase voucher of the supplier `Cuenta` (by its key alone when
// `Cuenta` is empty).
QString headerQuery(const VoucherKey& key, bool EsVenta, const QString& Cuenta);

// The article lines, tasks and observations of a sales voucher's complement or of a purchase voucher's
// supplier. A Null complement joins nothing: the statement fails.
enum class Detail { Articles, Tasks, Observations };
QString detailQuery(Detail detail, const VoucherKey& key, bool EsVenta, const QString& Cuenta,
                    const QVariant& IdComplemento);

// The applications of the voucher (what it applies) and to it (what applies it), of the account `Cuenta` when
// one is given.
QString appliedByQuery(const VoucherKey& key, const std::optional<QString>& Cuenta);
QString appliesToQuery(const VoucherKey& key, const std::optional<QString>& Cuenta);

// The lines of the voucher's accounting entries with their accounts' and banks' names, by the key brought
// to its columns' widths; the caller may add conditions.
QString entryLinesQuery(const VoucherKey& key);
// The entry page's header (date, concept, entry number, business unit) of the voucher's entry lines, with
// `condition` added; the line of the account `Cuenta`, all its columns; the voucher's history, with
// `condition` (the entry's) added.
QString entryHeaderQuery(const VoucherKey& key, const QString& condition = QString());
QString entryAccountLineQuery(const VoucherKey& key, const QString& Cuenta);
QString entryHistoryQuery(const VoucherKey& key, const QString& condition = QString());

// The receipt page: its header (sales or purchase table), its means of payment (the entry lines of other
// accounts than the holder's) and the vouchers it settles (purchase vouchers or sales vouchers).
QString receiptHeaderQuery(const VoucherKey& key, bool EsVenta);
QString receiptPaymentsQuery(const VoucherKey& key, const QString& holder);
QString receiptSettledQuery(const VoucherKey& key, bool purchases);

// The stock page: its header (date, depot, business unit) and its lines.
QString stockHeaderQuery(const VoucherKey& key);
QString stockLinesQuery(const VoucherKey& key);

} // namespace pagequeries

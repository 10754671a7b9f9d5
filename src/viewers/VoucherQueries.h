#pragma once

#include <QString>
#include <QVariant>

#include <optional>

#include "report/Links.h"

// The statements of the viewers' pages; values go in as literals.
namespace voucherpage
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
// The first lines of the stock vouchers received from a purchase order.
QString receptionQuery(const VoucherKey& key);

// The type's description from the voucher types (the entry, receipt and stock pages' titles).
QString typeDescriptionQuery(const VoucherKey& key);
// The lines of the voucher's accounting entries with their accounts' and banks' names, by the key brought
// to its columns' widths; the caller may add conditions.
QString entryLinesQuery(const VoucherKey& key);

} // namespace voucherpage

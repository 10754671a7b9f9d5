#pragma once

#include <QString>
#include <QVariant>

#include "Links.h"
#include "erplib/SqlLiterals.h"

// Pieces of the pages' statements: values written as literals (texts through sqlText), and the conditions and
// joins by which the pages find a voucher's rows.

// A number ("." and no grouping) with Null as 0.
QString sqlNumberOrZero(const QVariant& value);
// A number with Null as nothing, so that the statement it goes into fails and its failure is reported.
QString sqlNumberOrNothing(const QVariant& value);

// The match of a name filter: " like " the pattern ("*" read as "%") when the filter holds "*" or "%", " = " the
// text otherwise.
QString nameMatch(const QString& filter);

// A voucher type as the tables store it: right-aligned in 4.
QString paddedType(const QString& type);

// "TC='  FC' and idcomprobante='000100000105B'": the padded type and the identifier as the key gives it.
QString voucherIdCondition(const VoucherKey& key);
// "TC='  FC' and SUCURSAL='0001' and NUMERO='00000105' and LETRA='   B'": each part right-aligned in its width
// (4, 4, 8, 4), each column name after `qualifier` ("MV_APLICACION." or nothing).
QString paddedKeyCondition(const VoucherKey& key, const QString& qualifier = QString());

// " FROM " the voucher table (sales or purchases) with the customer's additional data and the business unit
// joined, " WHERE " the voucher (voucherIdCondition): the end of the statements of a voucher's header row.
QString voucherHeaderFrom(const VoucherKey& key, bool EsVenta);
// "SELECT " columns " from " table, where the rows of the voucher (voucherIdCondition): its lines, tasks or
// remarks; the caller adds the complement or the account.
QString voucherRowsQuery(const QString& columns, const QString& table, const VoucherKey& key);

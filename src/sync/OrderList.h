#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

class Recordset;

// The order list of the console: the received order vouchers ("NP" with a device order reference), filtered
// by salesman, account and day.

// The filter of the three boxes: the salesman and the account as text literals, the date as the whole day
// from 00:00:00 to 23:59:59, joined by " and ". Empty boxes add nothing; the salesman and the account come
// trimmed, the date as typed. A date box holding no date gives no filter at all (nullopt): nothing can match.
std::optional<QString> orderListFilter(const QString& salesman, const QString& account, const QString& date);

// The list's query for a filter ("" for every received order), ordered by voucher.
QString orderListStatement(const QString& where);

// The rows of that query as the list shows them: voucher (as stored), account, salesman, date and the device
// order identifier, each read as text, a Null as "", all but the voucher trimmed.
QList<QStringList> orderListRows(Recordset& rows);

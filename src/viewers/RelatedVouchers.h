#pragma once

#include <QString>

#include <optional>

#include "report/Links.h"

class PageWriter;

// The sections of the voucher and stock pages about the vouchers around one: those it applies ("COMPROBANTES
// APLICADOS POR"), those that apply to it ("COMPROBANTES QUE APLICAN A"), each with links to them, and the
// reception reports of a purchase order ("INFORMES DE RECEPCION", only for type "OC" in any letter case).
// The voucher viewer's page keeps to the applications of its `account` and links with it; the stock page
// passes none and takes every application. A section without rows writes nothing.
void writeAppliedBy(PageWriter& page, const VoucherKey& key, const std::optional<QString>& account);
void writeAppliesTo(PageWriter& page, const VoucherKey& key, const std::optional<QString>& account);
void writeReceptionReports(PageWriter& page, const VoucherKey& key);

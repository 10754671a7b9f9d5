#pragma once

#include <QString>

// The sales voucher list report (clsConsCptesVtas.writeHTML): the vouchers of V_MV_CPTE that the filters
// let through (payments never), voided ones in grey, optionally one row per article line.
//
// Every filter is a text; an empty one filters nothing. Dates are given as the database takes them in a
// quoted literal. A name or user holding "*" or "%" is matched with LIKE ("*" read as "%").
struct VoucherListFilter {
    QString Fecha_Desde;
    QString Fecha_Hasta;
    QString Cuenta_Desde;
    QString Cuenta_Hasta;
    QString NombreLike;
    QString Tc_Origen; // "PG", "OPG", "PGFP" or empty: the payment types left out; any other: that type only
    QString Suc_Origen;    // zero-filled to 4
    QString Numero_Origen; // zero-filled to 8
    QString Letra_Origen;
    QString Usuario;
    QString Vendedor; // right-aligned in 4
    bool ConDetalle = false;
};

// The WHERE clause of the filters (" WHERE ..." ; never empty: the payment exclusion or the type is always
// there), with every value written as an SQL literal.
QString voucherListWhere(const VoucherListFilter& filter);
// The list's statement.
QString voucherListQuery(const VoucherListFilter& filter);

// Writes the list into `strNombreArchivo` (replaced): the head, the title band with `Titulo` as given (markup
// of the caller), the column headings, the rows, and the closing line. Failures go to the operator under
// "Generar"; the file keeps what was written. Window messages are let through a few times a second.
void writeVoucherList(const QString& strNombreArchivo, const QString& Titulo, const VoucherListFilter& filter);

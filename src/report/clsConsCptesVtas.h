#pragma once

#include <QString>

#include "PageClass.h"

// The voucher detail report's page class: the style sheet with all its 30 rules, and the sales voucher list.
class clsConsCptesVtas : public PageClass
{
public:
    clsConsCptesVtas() : PageClass(StyleSheetFor::Report) {}

    // The sales voucher list report (VoucherListReport.h) into `strNombreArchivo`; Subtitulo and Estados are
    // accepted and not used.
    void writeHTML(const QString& strNombreArchivo, const QString& Titulo, const QString& Subtitulo,
                   const QString& Fecha_Desde, const QString& Fecha_Hasta, const QString& Cuenta_Desde,
                   const QString& Cuenta_Hasta, const QString& NombreLike, const QString& Tc_Origen,
                   const QString& Suc_Origen, const QString& Numero_Origen, const QString& Letra_Origen,
                   const QString& Estados, const QString& Usuario, bool ConDetalle, const QString& Vendedor) const;
};

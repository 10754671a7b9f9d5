#include "ExchangeRates.h"

#include <QDateTime>
#include <QVariant>

#include "core/ErrorLog.h"
#include "erplib/ConexionDatos.h"
#include "platform/Vb.h"
#include "platform/VbError.h"

Currency ObtieneCotizacion(QString& moneda, QString& fecha)
{
    moneda = vb::Trim(moneda);
    if (moneda.isEmpty()) return Currency(1);
    if (vb::Trim(fecha).isEmpty()) fecha = vb::Format(QDateTime(vb::Date(), QTime(0, 0)), QStringLiteral("dd/mm/yyyy"));

    const double numero = vb::Val(moneda);
    if (numero == 1) return Currency(1);
    if (numero != 2 && numero != 3 && numero != 4 && numero != 5) return Currency();

    Currency cotizacion;
    const OnError onError = reportedAs(QStringLiteral("ObtieneCotizacion"));
    onError([&] {
        clsConexionDatos& cn = ConexionDatos();
        // Every rate of the day counts, whatever its time: the bound is the next day's start.
        const QDateTime diaSiguiente(vb::CDate(fecha).date().addDays(1), QTime(0, 0));
        Recordset rs;
        // A day whose row has no rate of the currency does not count.
        cn.AbrirRecordset(QStringLiteral("SELECT TOP 1 MONEDA%1 AS COTIZACION FROM TA_COTIZACION WHERE FECHA_HORA < %2 "
                                         "AND MONEDA%1 IS NOT NULL ORDER BY FECHA_HORA DESC")
                              .arg(int(numero))
                              .arg(cn.ValorSQL(diaSiguiente, QStringLiteral("#"))),
                          rs, nullptr, 0, 1);
        if (!rs.EOF()) cotizacion = Currency::fromVariant(rs(QStringLiteral("COTIZACION")));
    });
    return cotizacion;
}

/*
 * Text helpers over the shared formatting, string and database utilities; rounded reads back the
 * text that money writes, so a rounded amount agrees with the one displayed.
 */
#include "EngineText.h"

#include "core/Formatting.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "platform/Vb.h"

namespace pricing
{

bool truthText(const QString& text)
{
    const QString t = vb::Trim(text);
    // "-1" passes on its number; "SI" has the value 0 and is left to ValorLogico.
    return vb::Val(t) != 0 || ValorLogico(t);
}

bool isLetter(const QString& letra, const char* letter)
{
    return vb::Trim(letra).compare(QLatin1String(letter), Qt::CaseInsensitive) == 0;
}

QString money(Currency amount, int decimales)
{
    return FmtMoneda(amount.toString(), decimales, false);
}

Currency rounded(Currency amount)
{
    return UtilCadenas().TextoACurrency(money(amount));
}

QString missingRateMessage(const QString& moneda, const QString& fecha)
{
    // Each call looks up the currency's DESCRIPTION in TA_MONEDAS by its CODIGO.
    const QString nombre =
        ConexionDatos()
            .BuscarValor(QStringLiteral("TA_MONEDAS"), moneda, QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO"))
            .toString();
    return QStringLiteral("No se ha informado la cotización de ") + nombre + QStringLiteral(", para el dia ") + fecha +
           QStringLiteral(" por favor carguelo y vuelvalo a intentar!!!");
}

} // namespace pricing

#pragma once

#include <QString>
#include <QVariant>

#include "erplib/ConexionDatos.h"

// Values joined into the viewers' statements (text literals: report/PageWriter.h's sqlText).
namespace viewersql
{

// A number joined bare; Null joins nothing, so the statement fails and its failure is reported.
inline QString bareNumber(const QVariant& value)
{
    return value.isValid() && !value.isNull() ? ConexionDatos().ValorSQL(value, QStringLiteral("@")) : QString();
}

} // namespace viewersql

#pragma once

#include <QString>

#include "erplib/ConexionDatos.h"

// A text as an SQL literal of the shared connection: quoted, apostrophes doubled.
inline QString texto(const QString& valor)
{
    return ConexionDatos().ValorSQL(valor, QStringLiteral("'"));
}

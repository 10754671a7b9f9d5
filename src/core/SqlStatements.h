#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One column of the statement being built and its value, already written as an SQL literal (or Null).
struct CampoValor {
    QString Campo;
    QString Valor;
};

// The pairs of the statement being built: AgregaCampo fills the list, ArmaSentencia renders it and
// leaves it with one empty pair.
extern QList<CampoValor> CamposSentencia;

// Adds one pair to CamposSentencia (`Primero` starts a new list). Apostrophes are removed from `Valor`
// (the caller's text too); "NULL" in any letter case is stored as Null, anything else as the literal
// that ValorSQL makes of it with the delimiter `Tipo` ("'" text, "@" number, "#" date).
void AgregaCampo(const QString& Campo, QString& Valor, const QString& Tipo, bool Primero);

// Renders the pairs as one INSERT (or UPDATE with `Condicion`, prefixed with " WHERE " when it has no
// WHERE of its own) and appends it to `Sentencias`, followed by one empty element. Unless
// `MantenerCampos`, CamposSentencia is reset to one empty pair.
void ArmaSentencia(const QList<CampoValor>& Campos, QStringList& Sentencias, const QString& Tabla, bool Actualiza,
                   QString& Condicion, bool MantenerCampos = false);

// The query adapted for an Oracle connection ("LEN" as "LENGTH", "top n *" as a ROWNUM condition);
// unchanged on any other connection.
QString TraduceSQLOracle(const QString& Consulta);

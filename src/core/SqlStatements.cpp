/*
 * Builds INSERT and UPDATE text from a list of column and value pairs, and rewrites small pieces
 * of SQL for Oracle connections. AgregaCampo fills the shared list CamposSentencia one pair per
 * call, and ArmaSentencia turns the list it is given into one statement, then empties the shared
 * one unless told to keep it.
 */
#include "SqlStatements.h"

#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "platform/Vb.h"

QList<CampoValor> CamposSentencia{CampoValor{}};

void AgregaCampo(const QString& Campo, QString& Valor, const QString& Tipo, bool Primero)
{
    // Without Primero on the first column, the blank pair the list starts with would stay ahead of
    // it and end up in the statement.
    if (Primero)
        CamposSentencia = {CampoValor{}};
    else
        CamposSentencia.append(CampoValor{});

    // The caller's own string loses its apostrophes, so 'NULL' in quotes also counts as NULL
    // below.
    Valor.remove(QLatin1Char('\''));
    CampoValor& pair = CamposSentencia.last();
    pair.Campo = Campo;
    if (Valor.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) // as UCase(Valor) = "NULL"
        pair.Valor = QStringLiteral("Null");
    else
        pair.Valor = ConexionDatos().ValorSQL(Valor, Tipo);
}

void ArmaSentencia(const QList<CampoValor>& Campos, QStringList& Sentencias, const QString& Tabla, bool Actualiza,
                   QString& Condicion, bool MantenerCampos)
{
    QString statement;
    if (!Actualiza) {
        qsizetype size = Tabla.size() + 24;
        for (const CampoValor& pair : Campos)
            size += pair.Campo.size() + pair.Valor.size() + 2;
        statement.reserve(size);
        statement += QStringLiteral("INSERT INTO ") + Tabla + QStringLiteral(" (");
        for (qsizetype i = 0; i < Campos.size(); ++i) {
            if (i > 0) statement += QLatin1Char(',');
            statement += Campos[i].Campo;
        }
        statement += QStringLiteral(") VALUES (");
        for (qsizetype i = 0; i < Campos.size(); ++i) {
            if (i > 0) statement += QLatin1Char(',');
            statement += Campos[i].Valor;
        }
        statement += QLatin1Char(')');
    } else {
        // The caller's Condicion is changed too; passing it again does not add a second WHERE.
        if (!Condicion.contains(QLatin1String("WHERE"), Qt::CaseInsensitive))
            Condicion = QStringLiteral(" WHERE ") + Condicion;
        QStringList assignments;
        for (const CampoValor& pair : Campos)
            assignments.append(pair.Campo + QStringLiteral(" = ") + pair.Valor);
        statement = QStringLiteral("UPDATE ") + Tabla + QStringLiteral(" SET ") + assignments.join(QLatin1Char(',')) +
                    QLatin1Char(' ') + Condicion;
    }

    Sentencias.append(statement);
    // The blank entry adds no SQL: GActualizarDatoScript skips blank lines.
    Sentencias.append(QString());

    // Must come last, since Campos may be CamposSentencia itself.
    if (!MantenerCampos) CamposSentencia = {CampoValor{}};
}

QString TraduceSQLOracle(const QString& Consulta)
{
    if (!ConexionDatos().CadenaConexion().contains(QLatin1String("oracle"), Qt::CaseInsensitive)) return Consulta;

    // A lone word is taken as a function name: "len" in any case gives LENGTH.
    if (UtilCadenas().CantidadPalabras(Consulta) < 2) {
        if (vb::UCase(Consulta) == QLatin1String("LEN")) return QStringLiteral("LENGTH");
        return Consulta;
    }

    // The search is case-sensitive, so "TOP 10" passes through unchanged.
    const qsizetype top = Consulta.indexOf(QLatin1String("top "));
    if (top < 0) return Consulta;
    // "select top 10 * from t" -> "select  *  from t WHERE ROWNUM <= 10". Without a "*" after the row
    // count there is nothing to move, and the text is left alone.
    const qsizetype star = Consulta.indexOf(QLatin1Char('*'), top);
    if (star < 0) return Consulta;
    const QString rows = vb::Trim(Consulta.mid(top + 3, star - top - 3));
    return Consulta.left(top) + QStringLiteral(" * ") + Consulta.mid(star + 1) + QStringLiteral(" WHERE ROWNUM <= ") +
           rows;
}

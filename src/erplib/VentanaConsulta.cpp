/*
 * Runs a lookup query, lets the operator pick one row in a modal dialog and keeps the picked
 * values for the caller. MostrarLista builds the statement, resolves the wanted columns to
 * positions, copies the rows into memory and only then opens the dialog. The results live in the
 * shared object until the next call clears them, so callers read them before another list is
 * shown.
 */
#include "VentanaConsulta.h"

#include <QApplication>

#include "ConexionDatos.h"
#include "LookupDialog.h"
#include "Recordset.h"
#include "SharedObjects.h"
#include "platform/VbError.h"

namespace
{

bool beginsWithWord(const QString& text, const QString& word)
{
    // The word must end the text or be followed by white space, so a table named "SELECTION" is
    // not taken for a query. The size test comes first to keep at() within the text.
    return text.startsWith(word, Qt::CaseInsensitive) && (text.size() == word.size() || text.at(word.size()).isSpace());
}

int columnOf(const QStringList& names, const QString& name)
{
    for (int i = 0; i < names.size(); ++i) {
        if (QString::compare(names[i].trimmed(), name.trimmed(), Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

} // namespace

QString clsVentanaConsulta::listStatement(const QString& Origen, const QString& Filtro, const QString& Sentencia)
{
    if (!Sentencia.trimmed().isEmpty()) return Sentencia;
    const QString origen = Origen.trimmed();
    if (beginsWithWord(origen, QStringLiteral("SELECT"))) return origen;
    // Origen "Clientes" with Filtro "Id = 3" gives "SELECT * FROM Clientes WHERE Id = 3". Filtro
    // has no effect on the two earlier returns.
    QString sql = QStringLiteral("SELECT * FROM ") + origen;
    const QString filtro = Filtro.trimmed();
    if (!filtro.isEmpty())
        sql += (beginsWithWord(filtro, QStringLiteral("WHERE")) ? QStringLiteral(" ") : QStringLiteral(" WHERE ")) +
               filtro;
    return sql;
}

bool clsVentanaConsulta::MostrarLista(const QString& Origen, const QStringList* Campos, const QString& Texto1,
                                      const QString& Texto2, const QString& Filtro, const QString& Sentencia,
                                      int Opcion, const QString& Texto3)
{
    Q_UNUSED(Texto1);
    Q_UNUSED(Texto2);
    Q_UNUSED(Opcion);
    Q_UNUSED(Texto3);
    // Cleared before anything can fail, so a closed window or an error never leaves the values of
    // an earlier list.
    m_valorSeleccionado.clear();
    m_valoresRetorno.clear();
    // Campos may point at CamposRetorno itself, so the names are copied before that list is
    // emptied.
    const QStringList retorno = Campos ? *Campos : QStringList();
    CamposRetorno.clear();

    const QString source = QStringLiteral("VentanaConsulta");
    Recordset rs;
    ConexionDatos().AbrirRecordset(listStatement(Origen, Filtro, Sentencia), rs);
    const QStringList names = rs.FieldNames();
    // columnOf gives -1 for an unknown name; the upper bound below also catches a result without
    // columns, where the default 0 is out of range.
    const int keyColumn = CampoClave.trimmed().isEmpty() ? 0 : columnOf(names, CampoClave);
    if (keyColumn < 0 || keyColumn >= names.size())
        throw VbError(VbError::ItemNotFound, QStringLiteral("La consulta no tiene la columna ") + CampoClave, source);
    QList<int> returnColumns;
    for (const QString& name : retorno) {
        const int column = columnOf(names, name);
        if (column < 0)
            throw VbError(VbError::ItemNotFound, QStringLiteral("La consulta no tiene la columna ") + name, source);
        returnColumns << column;
    }

    // The rows are held as text so that the recordset can be closed before the dialog waits for
    // the operator.
    QList<QStringList> rows;
    while (!rs.EOF()) {
        QStringList row;
        for (int i = 0; i < names.size(); ++i)
            row << rs.Fields(i).toString();
        rows << row;
        rs.MoveNext();
    }
    rs.Close();

    LookupDialog dialog(names, QApplication::activeWindow());
    dialog.addRows(rows);
    dialog.fitColumns();
    const int chosen = dialog.choose();
    if (chosen < 0) return false;
    // The dialog's answer indexes rows directly, so it has to be a position in the list given to
    // addRows, whatever the filter shows.
    m_valorSeleccionado = rows[chosen].value(keyColumn);
    for (int column : returnColumns)
        m_valoresRetorno << rows[chosen].value(column);
    return true;
}

clsVentanaConsulta& VentanaConsulta()
{
    return sharedObject<clsVentanaConsulta>();
}

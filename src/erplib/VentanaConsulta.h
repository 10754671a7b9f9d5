#pragma once

#include <functional>

#include <QString>
#include <QStringList>

class QDialog;

// The lookup window: a modal list over the rows of a query, with a filter box, from which the operator
// picks one row. The rows are read through ConexionDatos.
class clsVentanaConsulta
{
public:
    // Set by start-up; the list reads through the shared connection, so these are kept for the caller.
    QString CadenaConexion;
    bool Activa = false;
    // The query catalogue's path, given back as it was stored.
    QString ArchivoConsultas;

    // The column whose value ValorSeleccionado gives back ("" for the first column).
    QString CampoClave;
    // Further columns wanted back: add the names, then pass this list to MostrarLista. It is emptied
    // when a list closes, so that each list starts without the names of the one before.
    QStringList CamposRetorno;

    // Shows the list modally and returns when a row is chosen (true) or the window is closed (false).
    // The rows: `Sentencia` when given; else `Origen` when it is a SELECT; else every column of the table
    // or view `Origen`, with `Filtro` as its condition ("WHERE" may be left out). The texts and the
    // option not named here are not used. A statement the database rejects, or a key or return column
    // the rows do not have, raises VbError before anything is shown.
    bool MostrarLista(const QString& Origen, const QStringList* Campos = nullptr, const QString& Texto1 = QString(),
                      const QString& Texto2 = QString(), const QString& Filtro = QString(),
                      const QString& Sentencia = QString(), int Opcion = 0, const QString& Texto3 = QString());

    // The chosen row's value of CampoClave, "" when nothing was chosen.
    QString ValorSeleccionado() const { return m_valorSeleccionado; }
    // The chosen row's values of the columns passed to the last list, in their order (the collection's
    // item 1 is index 0); empty when nothing was chosen.
    QStringList ValoresRetorno() const { return m_valoresRetorno; }

    // The statement MostrarLista runs for its arguments.
    static QString listStatement(const QString& Origen, const QString& Filtro, const QString& Sentencia);

    // The list runs through the modal seam (workstation::execModal): a test's operator finds its table as
    // "Lista" and its filter box as "Filtro", and accepts or rejects the dialog.

private:
    QString m_valorSeleccionado;
    QStringList m_valoresRetorno;
};

clsVentanaConsulta& VentanaConsulta();

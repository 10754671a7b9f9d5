#pragma once

#include <QString>
#include <QStringList>

// An array of texts as the list report's caller passes it: its elements from its lower bound on. One that was
// never dimensioned has no bounds: asking for them raises "Subscript out of range".
struct StringArray {
    bool dimensioned = true;
    int lowerBound = 0;
    QStringList values;

    int UBound() const;
};

// The filters of the difference-control list. An empty text filters nothing; Cuenta_Hasta counts only with
// Cuenta_Desde; a name holding "*" or "%" is a pattern.
struct DifferenceListFilters {
    QString Fecha_Desde = {};
    QString Fecha_Hasta = {};
    QString Cuenta_Desde = {};
    QString Cuenta_Hasta = {};
    QString NombreLike = {};
    QString Tc_Origen = {};
    QString Suc_Origen = {};
    QString Numero_Origen = {};
    QString Letra_Origen = {};
};

// The condition of the list: the unreconciled first lines of the "NCPE" entries, then each filter given,
// every value as a quoted literal.
QString differenceListCondition(const DifferenceListFilters& filters);
// The states' part of the condition: nothing for an array without elements, " AND (" the states ")"
// otherwise ("1=1" for a lower bound above 0). A state that is not a number raises "Type mismatch"; an array
// without bounds raises "Subscript out of range".
QString differenceListStates(const StringArray& Estados);

// The list's statement on a condition (the filters' and the states'), newest first.
QString differenceListStatement(const QString& condition);

// The list into `strNombreArchivo`: head, title band, the list table with one row per entry, newest first,
// each with its origin voucher, entry and two action links. Failures go to the "Generar" report; a failure of
// the states leaves them out of the condition.
void writeDifferenceList(const QString& strNombreArchivo, const QString& Titulo, const DifferenceListFilters& filters,
                         const StringArray& Estados);

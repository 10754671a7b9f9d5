#pragma once

#include <QString>

// The lookup of a table: which column describes a row, which is its code (the value that goes back into the
// field) and which further column to show, known for the ERP's tables by name and by naming rule (compared
// without regard to letter case; codes built from a name keep the name as written: "v_ta_bancos" gives
// "IDbanco"). "TA_COMPROBANTES" and "V_TA_Cpte" are read as "VT_TA_Cpte". A table no rule knows keeps the
// caller's three columns.
//
// The pick list ("select <description>,<code> from <table> <condition>") is shown here, and `codigo` then
// gets the chosen code ("" when nothing was chosen):
//  - when the query catalogue "consultas.qlr" is in the program folder and the running program is none of the
//    ERP programs that keep their own lookups (below), with the table as the list's source and the condition
//    as its filter ("VT_CLIENTES" and "VT_PROVEEDORES" by "CODIGO");
//  - else when `lista` is set, from the statement alone (a blank description column becoming " * ").
// Otherwise nothing is shown and the caller runs its own lookup with the columns. Without a code column (a table
// no rule knows, given no columns) nothing is shown either. Nothing is trapped.
//
// The programs without this list: an installation setting, the key "ProgramasSinListaDeConsultas" of the
// section [Consultas] of CN000pr.INI in the program folder, executable names separated by ";" or ","
// (letter case and ".exe" ignored); none by default.
void DefinirConsulta(QString& tabla, QString& descripcion, QString& codigo, QString& extra, bool lista,
                     const QString& condicion);

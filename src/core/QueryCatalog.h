#pragma once

#include <QString>

// The lookup catalogue "consultas.qlr": fixed records of 1,202 bytes (Descripcion 100, Tabla 100,
// Campos 500, Campos2 500, CR LF), blank-padded, one byte per character. Its path is the one given to
// VentanaConsulta.ArchivoConsultas at start-up.

// Appends the eleven default records (creating the file when missing) after the last whole record.
void CreaArchivoConsultas();

// Column list of the first record of `Tabla`, comma-separated and ready for a SELECT, into `Campos`,
// and its first column into `PrimerCampo`. Without a record `Campos` keeps the caller's value ("*" when
// blank) and `PrimerCampo` is "". "STK_MA_ARTICULOS" borrows the "V_MA_ARTICULOS" record when no record
// of its own comes first. File errors raise VbError.
void CamposConsulta(const QString& Tabla, QString& Campos, QString& PrimerCampo, int Opcion = 4);

// The same from the eleven default records, as a new catalogue holds them, whatever the file holds.
void defaultCatalogueColumns(const QString& Tabla, QString& Campos, QString& PrimerCampo);

// The trimmed extra condition (Campos2) of the first record of `Tabla`; "" without a record or file.
QString catalogueCondition(const QString& Tabla);

// Whether the catalogue file is present at `Ruta` (a plain file).
bool catalogueFileExists(const QString& Ruta);

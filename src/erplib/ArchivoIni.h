#pragma once

#include <QString>

// The INI file reader and writer. Files are Windows-1252 text; sections ("[name]") and keys ("key=value")
// are matched without regard to letter case, blanks around them ignored; a section name may hold "|".
// Lines beginning with ";" are comments. Values are kept as text; one pair of double quotes around a
// value is dropped when it is read.
//
// A file given without a folder, or with a relative one ("CN000pr.INI"), is taken in the program folder:
// DatosAplicacion's CarpetaAplicacion once it is set, else the folder of the running executable. A
// Windows path ("C:\...") is taken as the workstation maps it. The file name matches without regard to
// letter case.
class clsArchivoIni
{
public:
    // The key's text, or `Defecto` when the file, the section or the key is missing.
    QString LeerClave(const QString& Archivo, const QString& Seccion, const QString& Clave,
                      const QString& Defecto = QString()) const;

    // Sets the key's text, adding the key (at the end of its section) or the section (at the end of the
    // file) when missing, and creating the file when it does not exist; every other line is kept. The
    // file is replaced in one step, so a failure leaves the old file whole. Raises VbError: 5 for an
    // empty section or key, a "=" in the key, a line break anywhere, or a text Windows-1252 cannot hold;
    // 76 when the folder does not exist; 75 when the file cannot be written.
    void EscribirClave(const QString& Archivo, const QString& Seccion, const QString& Clave,
                       const QString& Valor) const;

    // The path of this machine that a file name given to the object stands for.
    QString resolvePath(const QString& Archivo) const;
};

clsArchivoIni& ArchivoIni();

#pragma once

#include <QString>

class QWidget;

// The workstation information object.
class clsInfoEquipo
{
public:
    QString NombreEquipo() const;    // the computer's name
    QString NombreUsuario() const;   // the operating-system user's name
    QString CarpetaTemporal() const; // the temporary folder, without a trailing separator

    // Result codes of AbrirDocumento: above 32 when the document was handed to a program.
    enum : long { ArchivoNoEncontrado = 2, SinAsociacion = 31, Abierto = 42 };

    // Opens a document (or a web address) with the program the desktop associates with it, and returns
    // at once without waiting for that program. `Archivo` may be quoted; a relative path is taken in
    // `Carpeta`. The operation "" or "open" (also "edit", "explore") opens; any other operation, a
    // desktop without a program for the file, or a failure to start one gives SinAsociacion; a missing
    // file gives ArchivoNoEncontrado. `Parametros` and `Mostrar` are left to the opening program.
    long AbrirDocumento(QWidget* Ventana, const QString& Operacion, const QString& Archivo,
                        const QString& Parametros = QString(), const QString& Carpeta = QString(),
                        int Mostrar = 1) const;
};

clsInfoEquipo& InfoEquipo();

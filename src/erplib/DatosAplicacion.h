#pragma once

#include <QString>

// The application data object: what the running program tells the maker's library about itself.
class clsDatosAplicacion
{
public:
    // The program folder, set at start-up; bare INI file names resolve there.
    QString CarpetaAplicacion;
};

clsDatosAplicacion& DatosAplicacion();

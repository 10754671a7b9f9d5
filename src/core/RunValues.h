#pragma once

#include <QString>

#include "platform/Currency.h"

// The run's values: written at start-up (IniciaSistema, CargaConfiguracion) and read everywhere.
// Members keep the ERP's names. Add a value here, once, when a service needs a new one.
struct RunValues {
    // From the parameter string and the workstation.
    QString SeccionEquipo;   // "COMPUTER|USER", at most 50 characters
    double EstiloBarras = 1; // "FlatToolbars" of the workstation section
    QString ParametroAdicional;
    QString MenuInicial;
    QString UsuarioLogeado; // replaced by the connection's user once connected
    QString Caja = QStringLiteral("1");
    int TimeOutConsultas = 360; // seconds
    QString CarpetaPrograma;    // program folder, ending in one separator
    QString ArchivoAyuda;       // the application's help file, in the program folder

    // Configuration (CargaConfiguracion).
    long ColorFondo = 0xFFFFFF; // focused entry box
    long ColorLetra = 0;
    QString CantidadDecimales; // FmtMoneda's default decimals (text, read with Val)
    QString UnidadNegocio = QStringLiteral("   1");
    bool AsignaLoteAutomatico = false;
    bool RazonSocialPorUneg = false;
    bool MostrarStockenConsultas = false;
    Currency MaxDto;
    int CondicionIvaEmpresa = 0;

    // Chart of accounts: digits per level and their sum (CargaDigitosPlanCuentas) ...
    short DigitosCapitulo = 0, DigitosSubCapitulo = 0, DigitosRubro = 0, DigitosSubRubro = 0, DigitosCuenta = 0,
          DigitosSubCuenta = 0, DigitosTotal = 0;
    // ... and where each level ends in an account code (CargaNivelesPlanCuentas).
    short NivelCapitulo = 0, NivelSubCapitulo = 0, NivelRubro = 0, NivelSubRubro = 0, NivelCuenta = 0,
          NivelSubCuenta = 0, LargoCuenta = 0;
};

RunValues& runValues();
// Back to a fresh process's values (tests).
void resetRunValues();

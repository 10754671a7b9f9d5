#pragma once

class clsConexionDatos;

// The shared data-access objects live for the process: ConexionDatos() and ConexionEstadisticas()
// (ConexionDatos.h) create them on first use; only a test's resetSharedObjects() drops them, and their
// connections close with the application.

// The main object when it has been created, else null (it is not created here).
clsConexionDatos* createdMainConnection();

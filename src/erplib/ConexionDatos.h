#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QString>
#include <QVariant>

#include "AdoErrors.h"
#include "DatabaseEngine.h"
#include "PickList.h"
#include "Recordset.h"
#include "platform/VbError.h"

class clsConexionDatos;

// The live connection behind the data-access object (ADO Connection).
class AdoConnection
{
public:
    explicit AdoConnection(clsConexionDatos* owner) : m_owner(owner) {}

    clsConexionDatos* owner() const { return m_owner; }

    AdoErrors& Errors() { return m_errors; }
    int CommandTimeout = 30;   // seconds
    int IsolationLevel = 4096; // 256 = read uncommitted
    QString DefaultDatabase;
    void Close();
    // Runs a statement or batch; failures raise VbError (and stay in Errors).
    void Execute(const QString& sql);

private:
    clsConexionDatos* m_owner;
    AdoErrors m_errors;
};

// The data-access object. Engines:
//   Servidor "sqlite": BaseDeDatos is the database file; a bare name without folder is a file beside
//                      the main connection's database (".db" added when it has no suffix).
//   any other server:  SQL Server through ODBC (driver from the workstation INI, default FreeTDS);
//                      a connection text naming an ODBC driver with "sqlite" in it speaks SQLite
//                      (our module tornavel_sqlite.so beside the program is loaded on it).
//   Oracle:            the connection text "Provider=OraOLEDB.Oracle.1;..." (through ODBC here).
class clsConexionDatos
{
public:
    explicit clsConexionDatos(const QString& connectionName);
    ~clsConexionDatos();
    clsConexionDatos(const clsConexionDatos&) = delete;
    clsConexionDatos& operator=(const clsConexionDatos&) = delete;

    QString Servidor;
    QString BaseDeDatos;
    QString Usuario;
    QString Password;
    QString Proveedor;

    QString ObtenerProveedor() const;

    // Opens the connection; never raises: callers test Conectado() next.
    void Conectar(bool DatosIncompletos, int Tipo, const QString& CadenaConexion, bool flag1, bool flag2);
    bool Conectado() const;
    QString CadenaConexion() const;
    Engine engine() const;
    // Ours: the database file of an SQLite connection (as an absolute path); "" for a server.
    QString databaseFile() const;
    AdoConnection& Conexion();

    // Opens `rs` on the statement (closing what it held). Cursor/lock 2/3: updatable.
    // A statement the database rejects raises VbError (ProviderError, with the native number in
    // the description's Errors entry).
    void AbrirRecordset(const QString& Sql, Recordset& Rs, AdoConnection* Conexion = nullptr, int CursorType = 0,
                        int LockType = 1, int Opciones = -1, bool Opcion = true);
    void CerrarRecordset(Recordset& Rs);
    // Ours: a forward-only, read-only recordset whose rows are read from the statement as the caller moves
    // (RecordCount is -1 until the end): a large result is never held whole. Where the engine cannot keep
    // a statement open beside others (ODBC), the recordset holds the whole result instead.
    void openForwardOnly(const QString& Sql, Recordset& Rs);
    // Ours: the number of rows the query returns, counted by the database.
    int countRows(const QString& Sql);

    // Ours: whether a transaction is open on the connection.
    bool inTransaction();
    // Ours: a savepoint inside the open transaction, written for the connected engine, so that the work done
    // after it can be undone alone (rollbackToSavepoint) or kept (releaseSavepoint) while the transaction goes
    // on. Like EjecutarSQL they never raise: a failure lands in Conexion().Errors().
    void savepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);
    void releaseSavepoint(const QString& name);

    // Runs one statement or a batch; never raises: failures land in Conexion().Errors(), which is
    // cleared first. A failure without a provider error still leaves one entry there.
    void EjecutarSQL(const QString& Sql, long Registros = 0, Recordset* Rs = nullptr);
    // Tests: when set, EjecutarSQL hands each text to this function instead of the database (it may add
    // provider errors), so that statements for a server that is not here can be recorded and answered.
    std::function<void(const QString& sql, AdoErrors& errors)> executorForTests;

    // Row of `Tabla` whose `CampoClave` equals `Valor` (key kind 8: quoted text; 3/5: number).
    bool ObtenerRegistro(const QString& Tabla, const QVariant& Valor, const QString& CampoClave, Recordset& Rs,
                         int TipoClave = 8, const QString& Condicion = QString(), bool SoloLectura = true);
    // Value of `CampoResultado` in that row; "" when no row matches or the value is Null.
    QVariant BuscarValor(const QString& Tabla, const QVariant& Valor, const QString& CampoResultado,
                         const QString& CampoClave, int TipoClave = 8, const QString& Condicion = QString(),
                         bool SoloLectura = true, bool flag = false);

    // The value as an SQL literal: delimiter "'" text (apostrophes doubled), "@" number (invariant,
    // "." and no grouping; VbError 13 for a non-number), "#" date (as the connected engine reads it).
    // Written by sqlLiteral (SqlLiterals.h), which code that needs no connection calls directly.
    QString ValorSQL(const QVariant& Valor, const QString& Delimitador) const;
    // The T-SQL text rewritten for the connected engine.
    QString AdaptarSQL(const QString& Sql) const;

    // The object's own pick list over a table; true when the operator chose a row (`Codigo` then
    // holds the chosen code).
    bool MostrarConsulta(const QString& Tabla, const QString& Texto, QString& Codigo, const QString& CampoExtra,
                         const QString& CampoDescripcion, const QString& Condicion);

    // Error reporter: shows the error with the routine label; 4 retry, 5 ignore, else leave.
    int InformarError(const VbError& error, const QVariant& unused = QVariant(), const QString& Rutina = QString());

    // Ours: the Qt connection name, and closing for tests.
    QString connectionName() const;
    void Desconectar();

    // Ours: the ODBC driver that reaches SQL Server, as the workstation INI names it (default "FreeTDS").
    // Start-up sets it before the first Conectar.
    static void setSqlServerDriver(const QString& driver);
    static QString sqlServerDriver();

    // Ours: the modal step of MostrarConsulta. It gets the column captions and the rows (texts) and returns
    // the chosen row's index, or -1 when the operator closed the list. Tests set one; an empty hook
    // restores the dialog (which never opens on the offscreen platform).
    // (PickList.h, beside the lookup window, holds the list.)
    using PickListHook = ::PickListHook;
    static void setPickListHook(PickListHook hook);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    AdoConnection m_conexion{this};
};

// The shared objects, created on first use and kept for the process.
clsConexionDatos& ConexionDatos();
clsConexionDatos& ConexionEstadisticas();

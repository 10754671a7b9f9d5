#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QString>
#include <QVariant>

#include "Recordset.h"
#include "platform/VbError.h"

class clsConexionDatos;

// One provider error of the last execute (ADO Error).
struct AdoError {
    long Number = VbError::ProviderError;
    long NativeError = 0; // SQL Server's native number: 2627, 547, 515, 208, 207, 2714, 102, ...
    QString Description;
    QString SQLState;
    QString Source;
};

// The connection's Errors collection.
class AdoErrors
{
public:
    int Count() const { return int(m_items.size()); }
    const AdoError& Item(int index) const; // VbError 9 when out of range
    void Clear() { m_items.clear(); }
    void Add(const AdoError& error) { m_items.append(error); }
    // Ours: the first error raised as a run-time error (with `source`, or the error's own) and the collection
    // cleared; nothing when there is none.
    void raiseFirst(const QString& source = QString());

private:
    QList<AdoError> m_items;
};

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

// Which database engine answers, and which dialect the program's T-SQL is turned into.
enum class Engine { None, SQLite, SqlServer, Oracle };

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
    AdoConnection& Conexion();

    // Opens `rs` on the statement (closing what it held). Cursor/lock 2/3: updatable.
    // A statement the database rejects raises VbError (ProviderError, with the native number in
    // the description's Errors entry).
    void AbrirRecordset(const QString& Sql, Recordset& Rs, AdoConnection* Conexion = nullptr, int CursorType = 0,
                        int LockType = 1, int Opciones = -1, bool Opcion = true);
    void CerrarRecordset(Recordset& Rs);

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
    // "." and no grouping; VbError 13 for a non-number), "#" date.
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
    using PickListHook = std::function<int(const QStringList& captions, const QList<QStringList>& rows)>;
    static void setPickListHook(PickListHook hook);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    AdoConnection m_conexion{this};
    friend class AdoConnection;
    friend class Recordset;

    // For Recordset::Update: runs one statement of the connected engine's own dialect with bound values
    // (errors land in Errors, which is cleared first); the table's column names; the columns of the row
    // just inserted, as stored (false when the engine cannot tell); a name quoted for the engine.
    bool runBound(const QString& sql, const QVariantList& values, qint64* changes);
    QStringList tableColumns(const QString& table);
    bool readInsertedRow(const QString& table, const QStringList& columns, QVariantList* stored);
    QString quoteIdentifier(const QString& name) const;
    bool sqliteDialect() const;
};

// The provider's description of an operation on a closed connection (VbError::ConnectionClosed).
QString connectionClosedText();

// The shared objects, created on first use and kept for the process.
clsConexionDatos& ConexionDatos();
clsConexionDatos& ConexionEstadisticas();

#pragma once

#include <memory>

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "ReceptionReport.h"

class clsTotales;
struct OrderInProgress;

// The files whose failing writes the operator chose to ignore in the running operation, with the lines each
// lost. While an operation runs, a file the operator answered Ignore for is not asked about again: its later
// failures only add to its count. Outside an operation every failure is asked about.
class IgnoredWrites
{
public:
    struct File {
        QString name;
        qint64 lines = 0;
    };

    // Active from its construction to its end, with nothing counted yet.
    class Scope
    {
    public:
        explicit Scope(IgnoredWrites& writes);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        IgnoredWrites& m_writes;
        bool m_wasActive;
        QList<File> m_saved;
    };

    bool active() const { return m_active; }
    // True when the operator gave up the writes of `name` in this operation.
    bool ignored(const QString& name) const;
    // Counts `lines` more lines of `name` as not written.
    void lose(const QString& name, qint64 lines);
    // The files in the order they first failed.
    const QList<File>& files() const { return m_files; }

private:
    bool m_active = false;
    QList<File> m_files;
};

// The console's working state, held by the console window for the whole run and handed to the services
// that do its operations. Nothing of it is persisted.
struct ConsoleState {
    // Pricing engine for the order items: created by the first item line, kept for the rest of the run.
    std::shared_ptr<clsTotales> mTotales;

    QString mCarpeta;                    // exchange folder, "C:\CARAVEX\" (with the trailing separator)
    int mNuevos = 0;                     // orders inserted by the current reception
    int mCantYaRecibidos = 0;            // highest filled index of mYaRecibidos
    int mErrores = 0;                    // errors trapped during the current reception
    QString mClientesInexistentes;       // "," + voucher key per voucher sent to the final-consumer account
    QStringList mYaRecibidos{QString()}; // device order numbers already stored; element 0 stays empty

    // The platform account (EMP:, US:, PW:, SRV: of the client's command lines).
    QString mEmpresa;
    QString mUsuario;
    QString mPassword;
    QString mServidor;

    QString mNuevosPedidos;      // "," + IdComprobante (13 characters) + salesman per inserted order
    long mPedidosProcesados = 0; // lines counted in Pedidos.txt by the last reception
    long mTransmision = 0;       // number of the current reception
    QString mCONDIVA;            // the company's VAT condition (configuration "CONDIVA")
    long mPIVA = 0;              // VAT rate (configuration "PIVA")

    // The device order numbers of mYaRecibidos as the voucher stores them, for the items to look up.
    QSet<QString> alreadyReceived{QString()};

    // The vouchers whose items the current reception imports, by device order number as the voucher stores it,
    // with what their items are priced from: the headers it stored, and those an earlier reception stored
    // without any line (an interrupted reception), which get their lines now.
    struct StoredOrder {
        QString IdComprobante;
        QString IdLista;
        short ClasePrecio = 0;
        QString CondicionIva;
        QString pedido;          // the device's order number as the header line gave it
        bool completing = false; // stored without lines by an earlier reception
        QStringList cabecera;    // the fields of this download's header line the order was taken from
    };
    QHash<QString, StoredOrder> storedOrders;
    // Orders of an interrupted reception that got their lines in the current one.
    int completedOrders = 0;
    // What became of each order of the current reception's download, for its end.
    ReceptionReport report;
    // The description of the last error the handler of an order line reported: why the line was not stored.
    QString lineError;
    // That error was the database refusing (full, read-only, locked, ...), not the line: the line may be stored
    // later as it stands.
    bool lineRefused = false;
    // Why the database refused a write of the current reception that the operator let go ("" while none was): the
    // reception writes nothing more, nor waits for the database again; the later orders are named as not stored.
    QString refusedWrites;
    // Why the last line of the item file is not stored, once the operator was asked about it: the download ended inside
    // its order number, and each order the line may belong to is left whole for a later reception ("" until asked).
    QString cutNumberWhy;
    // The orders the current item pass has read lines of, by key.
    QSet<QString> ordersWithItemLines;
    // The order numbers of the current reception's download as the database compares them (upper case), each with
    // the number as the download first gave it: a number the database takes as another's is not that order.
    QHash<QString, QString> orderNumbers;
    // Why the current reception's download failed ("Error al Ejecutar el : LeePedidos.cmd ..."); "" when the
    // client fetched the order files.
    QString downloadFailure;

    // The order whose lines are being imported, in one transaction with its total (OrderItems).
    std::shared_ptr<OrderInProgress> orderInProgress;
    // Set while the reception's item pass keeps an order open across its lines.
    bool holdOrders = false;

    // The writes the operator gave up in the running operation; the writers are handed the state read-only.
    mutable IgnoredWrites ignoredWrites;
};

// The fixed values the console starts with.
namespace console
{
// The exchange folder as the batch files and the console name it.
inline QString exchangeFolder()
{
    return QStringLiteral("C:\\CARAVEX\\");
}
// The platform account of this installation.
inline QString accountCompany()
{
    return QStringLiteral("112010001");
}
inline QString accountUser()
{
    return QStringLiteral("admin");
}
inline QString accountPassword()
{
    return QStringLiteral("kw8053");
}
inline QString accountServer()
{
    return QStringLiteral("http://caravex.local/ws");
}
// The account the older client line (LeePedidos5.cmd) uses; its user is the code in lower case.
inline QString olderClientCompany()
{
    return QStringLiteral("DISTRI01");
}
inline QString olderClientPassword()
{
    return QStringLiteral("rt7310");
}
} // namespace console

// The file `name` of the exchange folder as a path of this machine. File names meet without regard to
// letter case ("Pedidos.txt" is the client's "PEDIDOS.txt"); a name that matches nothing is kept as given,
// so that it can be created.
QString exchangeFilePath(const ConsoleState& state, const QString& name);
// The exchange folder itself, found the same way.
QString exchangeFolderPath(const ConsoleState& state);

// Deletes the exchange file `name` in every letter case the folder holds it in, readable or not: a copy left
// behind would be the one read, or appended to. A failed deletion raises VbError 75.
void deleteExchangeFile(const ConsoleState& state, const QString& name);

// Appends `text` and CR LF to the exchange file `name` (created when missing), in Windows-1252; the window
// gets its turn before the file is closed. Failures raise VbError.
void appendToExchangeFile(const ConsoleState& state, const QString& name, const QString& text);

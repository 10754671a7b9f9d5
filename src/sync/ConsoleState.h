#pragma once

#include <memory>

#include <QHash>
#include <QString>
#include <QStringList>

class clsTotales;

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

    // The vouchers the current reception stored, by device order number, with what their items are priced
    // from: the items find them here without reading them back.
    struct StoredOrder {
        QString IdComprobante;
        QString IdLista;
        short ClasePrecio = 0;
        QString CondicionIva;
    };
    QHash<QString, StoredOrder> storedOrders;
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

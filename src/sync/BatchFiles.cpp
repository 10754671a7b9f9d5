/*
 * Generates the command scripts that run the Java client, and writes text files into the same
 * exchange folder. CreaCmd walks the fixed list of names, has each script composed from the
 * console's state and replaced on disk, and returns the names that failed; unwrittenBatchFile
 * turns that result into a message. The scripts hold the folder, server and account as they were
 * when written, so a change of those settings takes effect only after CreaCmd runs again.
 */
#include "BatchFiles.h"

#include <QFile>
#include <QFileInfo>

#include "ConsoleState.h"
#include "DailyLog.h"
#include "platform/Vb.h"
#include "platform/VbError.h"

namespace
{

// "java -jar <folder>CaravexWS3.jar OP:<operation>"
QString clientCall(const ConsoleState& s, const QString& operation)
{
    // The folder and the file name are joined with nothing between them, so mCarpeta must end in
    // its separator.
    return QStringLiteral("java -jar ") + s.mCarpeta + QStringLiteral("CaravexWS3.jar OP:") + operation;
}

// Starts with a space so that it can follow any other argument directly.
QString account(const ConsoleState& s)
{
    return QStringLiteral(" EMP:") + s.mEmpresa + QStringLiteral(" US:") + s.mUsuario + QStringLiteral(" PW:") +
           s.mPassword;
}

// OP:2: upload the file of the exchange folder as table `table`.
QString upload(const ConsoleState& s, const QString& file, const QString& table)
{
    return clientCall(s, QStringLiteral("2")) + QStringLiteral(" AR:") + s.mCarpeta + file + account(s) +
           QStringLiteral(" TA:") + table + QStringLiteral(" SRV:") + s.mServidor;
}

// OP:1: print table `table` in form `form` into the file of the exchange folder.
QString download(const ConsoleState& s, const QString& table, const QString& form, const QString& file)
{
    // The ">" is carried out by the command shell: the client's printed output becomes the file,
    // replacing the one from the run before.
    return clientCall(s, QStringLiteral("1")) + account(s) + QStringLiteral(" SRV:") + s.mServidor +
           QStringLiteral(" TA:") + table + QStringLiteral(" FO:") + form + QStringLiteral("> ") + s.mCarpeta + file;
}

} // namespace

QString downloadedOrderHeaders()
{
    return QStringLiteral("PEDIDOS.txt");
}

QString downloadedOrderItems()
{
    return QStringLiteral("PEDIDOSITEMS.txt");
}

// This order is both the order of writing and the order in which a missing file is reported. A
// name added here needs its branch in batchFileLines, or its script is written with no lines.
QStringList batchFileNames()
{
    return {QStringLiteral("enviaProductos.cmd"), QStringLiteral("enviaNegocios.cmd"), QStringLiteral("LeePedidos.cmd"),
            QStringLiteral("LeePedidos5.cmd"), QStringLiteral("BACKUP.cmd")};
}

QStringList batchFileLines(const ConsoleState& s, const QString& fileName)
{
    const QString exit = QStringLiteral("exit");
    if (fileName == QLatin1String("enviaProductos.cmd")) {
        const QString productos = upload(s, QStringLiteral("productos.txt"), QStringLiteral("PRODUCTOS"));
        const QString precios = upload(s, QStringLiteral("precios.txt"), QStringLiteral("PRECIOS"));
        return {QStringLiteral("@echo off"),
                QStringLiteral("Rem ") + productos,
                QStringLiteral("Rem ") + precios,
                productos,
                precios,
                exit};
    }
    if (fileName == QLatin1String("enviaNegocios.cmd")) {
        const QString negocios = upload(s, QStringLiteral("NEGOCIOS.TXT"), QStringLiteral("NEGOCIOS"));
        return {QStringLiteral("@ECHO OFF"), QStringLiteral("Rem ") + negocios, negocios, exit};
    }
    if (fileName == QLatin1String("LeePedidos.cmd")) {
        return {download(s, QStringLiteral("PEDIDOS"), QStringLiteral("CSV1"), QStringLiteral("PEDIDOS5.txt")),
                download(s, QStringLiteral("PEDIDOS"), QStringLiteral("CSV"), downloadedOrderHeaders()),
                download(s, QStringLiteral("PEDIDOSITEMS"), QStringLiteral("CSV"), downloadedOrderItems()), exit};
    }
    if (fileName == QLatin1String("LeePedidos5.cmd")) {
        // The older client takes positional arguments and an account of its own.
        const QString company = console::olderClientCompany();
        // The company is passed twice, the second time in lower case: "ABC" gives "ABC abc". The
        // closing pause keeps the window open until a key is pressed.
        return {QStringLiteral("java -jar ") + s.mCarpeta + QStringLiteral("CaravexWs.jar 5 ") + company + u' ' +
                    vb::LCase(company) + u' ' + console::olderClientPassword() + QStringLiteral("  >") + s.mCarpeta +
                    QStringLiteral("Pedidos5Ori.txt"),
                QStringLiteral("pause")};
    }
    if (fileName == QLatin1String("BACKUP.cmd")) {
        return {clientCall(s, QStringLiteral("3")) + account(s) + QStringLiteral(" SRV:") + s.mServidor, exit};
    }
    return {};
}

// The result and `left` answer different questions: the result says whether the file was fully
// replaced, `left` whether the caller should stop. When onError returns true after a failed
// deletion, the append is still tried, yet the result is false.
bool writeBatchFile(const ConsoleState& state, const QString& name, const OnError& onError, bool& left)
{
    // A step counts only when it ran to its end: a copy that could not be deleted and was then appended to (a
    // file that only takes appends) holds its old lines before the new ones, and is not the console's.
    bool deleted = false;
    // Each flag is set by the last statement of its step, so a step that fails earlier leaves it
    // false.
    bool written = false;
    left = !onError([&] {
        deleteExchangeFile(state, name);
        deleted = true;
    });
    if (left) return false;
    const QStringList lines = batchFileLines(state, name);
    left = !onError([&] {
        appendToExchangeFile(state, name, lines.join(QStringLiteral("\r\n")));
        written = true;
    });
    return deleted && written;
}

QStringList CreaCmd(const ConsoleState& state)
{
    const OnError onError = consoleErrors();
    // Starts with every name and drops those that succeed, so scripts not reached after a break
    // count as unwritten. If the first is written and the second makes the loop stop, four names
    // are returned.
    QStringList unwritten = batchFileNames();
    for (const QString& name : batchFileNames()) {
        bool left = false;
        if (writeBatchFile(state, name, onError, left)) unwritten.removeAll(name);
        if (left) break;
    }
    return unwritten;
}

QString unwrittenBatch(const ConsoleState& state, const QString& name)
{
    return QStringLiteral("No se pudo escribir el archivo ") + state.mCarpeta + name;
}

// Names only the first script in list order that failed or is no longer on disk, and returns an
// empty text when all are present. The disk check also catches a script removed after CreaCmd
// wrote it.
QString unwrittenBatchFile(const ConsoleState& state, const QStringList& unwritten)
{
    for (const QString& name : batchFileNames())
        if (unwritten.contains(name) || !QFileInfo(exchangeFilePath(state, name)).isFile())
            return unwrittenBatch(state, name);
    return QString();
}

// Nothing is deleted first, so a second call with the same Nombre adds its text after the first.
void CreaTxt(const ConsoleState& state, const QString& Dato, const QString& Nombre)
{
    const QString name = Nombre + QStringLiteral(".txt");
    fileWriteErrors(state, name, [&] { return linesOf(Dato); })([&] { appendToExchangeFile(state, name, Dato); });
}

// Deleting the last reception: the button removes the headers of the highest transmission but its finished
// vouchers, and offers to receive again; the menu entry removes the unfinished orders of the latest
// transmission that has any, with their items and observations, in one transaction.
//
// Both hold the reception lock while they read what they would delete and while they delete it, never while their
// question waits for the operator: they never list nor delete the orders of a reception still running, and a
// console that receives meanwhile is refused only for as long as they work.
#include <functional>
#include <optional>

#include <QLabel>

#include "DailyLog.h"
#include "FrmTornavel.h"
#include "OrderDeletion.h"
#include "ReceptionLock.h"
#include "core/SqlBatch.h"
#include "erplib/ConexionDatos.h"
#include "platform/Dialogs.h"
#include "platform/VbError.h"

namespace
{

const QString kCrLf = QStringLiteral("\r\n");

// The status line and the box of a deletion the database refused: what was not deleted, then why.
QString notDeleted(long number, const QString& why)
{
    return QStringLiteral("No se eliminó la sincronización nº ") + QString::number(number) + QStringLiteral(".") +
           kCrLf + why;
}

// The same before the reception to delete is known.
const QString kLastNotDeleted = QStringLiteral("No se eliminó la última sincronización.");

// Why a deletion deletes nothing when what it would delete is no longer what the operator was asked about.
const QString kChangedSinceAsked =
    QStringLiteral("Sus comprobantes cambiaron mientras se esperaba la respuesta (otro equipo los elimino o recibio "
                   "pedidos): no se elimino ninguno. Vuelva a intentarlo.");

// Why the vouchers `read` reads now differ from `asked`, the keys of those the operator was asked about; nothing when
// they are the same. A read that fails is the reason itself.
std::optional<QString> changedSinceAsked(const QStringList& asked, const std::function<QStringList()>& read)
{
    try {
        if (read() == asked) return std::nullopt;
        return kChangedSinceAsked;
    } catch (...) {
        return currentExceptionAsVbError().Description();
    }
}

} // namespace

void FrmTornavel::endOnDeletionRefused(long number, const QString& why)
{
    const QString text = notDeleted(number, why);
    showFailure(text);
    MsgBox(text, vb::vbOKOnly + vb::vbCritical);
}

bool FrmTornavel::deletionLocked(ReceptionLock& lock, const QString& notDone)
{
    QString busy;
    if (lockForDeletion(lock, busy)) return true;
    endOnFailure(notDone + kCrLf + busy);
    return false;
}

void FrmTornavel::CmdEliminar_Click()
{
    const OnError onError = consoleErrors();
    long number = 0;
    TransmissionVouchers vouchers;
    {
        ReceptionLock lock;
        if (!deletionLocked(lock, kLastNotDeleted)) return;
        if (!onError([&] { number = highestTransmission(); })) return;
        if (!onError([&] { vouchers = transmissionVouchers(number); })) return;
    }
    if (vouchers.deleted.isEmpty() && vouchers.kept.isEmpty()) return;

    // Finished vouchers stay: an invoice or a delivery that applies one would point at nothing.
    const QString appliedBy = QStringLiteral(", que otros comprobantes ya aplican");
    const QString keptReason = QStringLiteral("comprobantes finalizados") + appliedBy;
    if (vouchers.deleted.isEmpty()) {
        MsgBox(QStringLiteral("La sincronización nº ") + QString::number(number) + QStringLiteral(" solo contiene ") +
                   keptReason + QStringLiteral("; no se elimina ninguno : ") + vouchers.kept,
               vb::vbOKOnly + vb::vbInformation, QStringLiteral("Aviso al Operador"));
        return;
    }
    QString kept;
    if (vouchers.keptCount > 0)
        kept = (vouchers.keptCount == 1
                    ? QStringLiteral("Se conserva 1 comprobante finalizado") + appliedBy
                    : QStringLiteral("Se conservan ") + QString::number(vouchers.keptCount) + u' ' + keptReason) +
               QStringLiteral(" : ") + vouchers.kept + kCrLf;
    const QString question = QStringLiteral("Va a eliminar la sincronización nº ") + QString::number(number) +
                             QStringLiteral(" , que contiene los siguientes comprobantes : ") + kCrLf +
                             vouchers.deleted + kCrLf + kept + QStringLiteral("¿Esta de acuerdo?");
    if (MsgBox(question, vb::vbYesNo + vb::vbCritical, QStringLiteral("Aviso al Operador")) != vb::vbYes) return;

    // One statement: the items and observations go with their headers. While the question waited, another console
    // may have deleted this reception and received another under its number: only what the operator was asked about
    // is deleted.
    std::optional<QString> refusal;
    {
        ReceptionLock lock;
        if (QString busy; !lockForDeletion(lock, busy)) refusal = busy;
        if (!refusal) refusal = changedSinceAsked(vouchers.deletedKeys, [&] { return unfinishedVoucherKeys(number); });
        if (!refusal) {
            clsConexionDatos& cn = ConexionDatos();
            cn.EjecutarSQL(transmissionDeletion(number));
            refusal = cn.Conexion().Errors().takeFirst();
        }
    }
    if (refusal) {
        endOnDeletionRefused(number, *refusal);
        return;
    }
    // The status line no longer holds an earlier attempt's failure.
    showStatus(LblProceso,
               QStringLiteral("Se eliminó la sincronización nº ") + QString::number(number) + QStringLiteral("."));
    if (MsgBox(QStringLiteral("Eliminado satisfactoriamente!. ¿Desea Sincronizar nuevamente?"),
               vb::vbYesNo + vb::vbInformation, QStringLiteral("Aviso al Operador")) == vb::vbYes)
        CmdRecibePedido_Click();
}

void FrmTornavel::MnElimina_Click()
{
    EliminaUltimaSincro(m_state.mTransmision);
}

void FrmTornavel::EliminaUltimaSincro(long& IDTransmision)
{
    const OnError onError = consoleErrors();

    // From this run's reception, or the highest, down to the first transmission that still has unfinished
    // orders: searched once, so that the search ends when none is left.
    long number = 0;
    OpenOrders orders;
    {
        ReceptionLock lock;
        if (!deletionLocked(lock, kLastNotDeleted)) return;
        long start = IDTransmision;
        if (start == 0 && !onError([&] { start = highestTransmission(); })) return;
        if (!onError([&] { number = latestTransmissionWithOpenOrders(start); })) return;
        if (number > 0) {
            IDTransmision = number;
            if (!onError([&] { orders = openOrdersOf(number); })) return;
        }
    }
    if (number == 0) {
        MsgBox(QStringLiteral("No quedan sincronizaciones con pedidos sin finalizar para eliminar."),
               vb::vbOKOnly + vb::vbInformation, QStringLiteral("Aviso al Operador"));
        return;
    }
    if (orders.count == 0) return;
    if (MsgBox(QStringLiteral("Desea eliminar la ultima sincronización con fecha ") + orders.date +
                   QStringLiteral(" que contiene los siguientes comprobantes?") + orders.list,
               vb::vbYesNo + vb::vbInformation) != vb::vbYes)
        return;

    showStatus(LblProceso, QStringLiteral("Procesando... Espere Por Favor."));
    // One transaction: a statement that fails leaves every voucher as it was. Only the orders the operator was asked
    // about, as they were then: another console may have deleted or finished some of them meanwhile.
    bool failed = false;
    QString firstError;
    {
        ReceptionLock lock;
        if (!lockForDeletion(lock, firstError)) {
            failed = true;
        } else if (const std::optional<QString> changed =
                       changedSinceAsked(orders.keys, [&] { return openOrderKeys(number); })) {
            failed = true;
            firstError = *changed;
        } else {
            long errorNumber = 0;
            QString executed;
            QString errorText;
            GActualizarDatoScript(orders.statements, failed, errorNumber, false, false, executed, errorText, false,
                                  &firstError);
        }
    }
    if (failed) {
        endOnDeletionRefused(number, firstError);
        return;
    }
    showStatus(LblProceso, QStringLiteral("Proceso Finalizado. Comprobantes Eliminados Correctamente"));
}

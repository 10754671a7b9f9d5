// "Eliminar Cabecera sin Detalle": the order headers of one day that have neither items nor observations.
#include <QLabel>

#include "DailyLog.h"
#include "FrmTornavel.h"
#include "OrderDeletion.h"
#include "ReceptionLock.h"
#include "core/Lookups.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "platform/VbError.h"

namespace
{

// Whether the statement gives any row.
bool hasRows(const QString& sql)
{
    Recordset rs;
    clsConexionDatos& cn = ConexionDatos();
    cn.AbrirRecordset(sql, rs, nullptr, 0, 1);
    const bool rows = !rs.EOF();
    cn.CerrarRecordset(rs);
    return rows;
}

} // namespace

void FrmTornavel::MnuSinDetalle_Click()
{
    const OnError onError = consoleErrors();
    QString day;
    for (;;) {
        QString proposed;
        if (!onError([&] { proposed = vb::CStr(FechaServidor()); })) return;
        day = InputBox(QStringLiteral("Ingrese la Fecha que quiere comprobar"), QStringLiteral("Ingrese la Fecha"),
                       proposed);
        if (day.isEmpty()) return;
        if (vb::IsDate(day)) break;
        MsgBox(QStringLiteral("La Fecha ingresada no es correcta"), vb::vbOKOnly);
    }

    HeaderlessDeletion run;
    if (MsgBox(QStringLiteral("Confirma que desea eliminar todos los comprobantes sin insumos de la fecha ") + day +
                   QStringLiteral(" ?"),
               vb::vbYesNo + vb::vbInformation, QStringLiteral("Aviso al Operador")) == vb::vbYes) {
        // A running reception's headers wait for their lines: no reception runs while the day's headers are
        // checked and deleted.
        ReceptionLock lock;
        if (!deletionLocked(lock, QStringLiteral("No se eliminaron las Cabeceras sin Detalle del ") + day +
                                      QStringLiteral(".")))
            return;
        run = deleteHeaderlessOrders(day, onError);
    }
    endHeaderlessDeletion(day, run);
}

FrmTornavel::HeaderlessDeletion FrmTornavel::deleteHeaderlessOrders(const QString& day, const OnError& onError)
{
    HeaderlessDeletion run;
    clsConexionDatos& cn = ConexionDatos();
    Recordset rs;
    // Both bounds are the moment typed: a bare day meets the orders that receptions store, which carry no time of
    // day.
    run.left = !onError([&] {
        const QString moment = cn.ValorSQL(day, QStringLiteral("#"));
        cn.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TC = 'NP' AND (FECHA >=") + moment +
                              QStringLiteral(" AND FECHA <=") + moment + QStringLiteral(")"),
                          rs, nullptr, 0, 1);
    });
    // A step the operator ignores did not run: the run then failed, and says so.
    run.unread = !run.left && !rs.IsOpen();
    for (; !run.left && !run.unread && !rs.EOF(); rs.MoveNext()) {
        const QString type = vb::CStr(UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("TC"))));
        const QString voucher = vb::CStr(UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("IdComprobante"))));
        bool detail = true;
        bool checked = false;
        if (!onError([&] {
                detail = TieneInsumos(type, voucher);
                checked = true;
            })) {
            run.left = true;
            break;
        }
        if (!checked) ++run.unchecked;
        if (detail) continue;
        showStatus(LblProceso, QStringLiteral("ELIMINANDO ") + type + voucher);
        cn.EjecutarSQL(QStringLiteral(" DELETE FROM V_MV_CPTE WHERE ") + voucherCondition(type, voucher));
        if (const std::optional<QString> refusal = cn.Conexion().Errors().takeFirst()) {
            ++run.failed;
            MsgBox(QStringLiteral("ERROR; NP ") + voucher + *refusal, vb::vbOKOnly);
        } else {
            ++run.deleted;
        }
    }
    if (rs.IsOpen()) cn.CerrarRecordset(rs);
    return run;
}

void FrmTornavel::endHeaderlessDeletion(const QString& day, const HeaderlessDeletion& run)
{
    // The end says what the run did, and the status line with it, in place of the last header deleted. A run that
    // left headers behind (the database refused them, the operator ignored a failing step or left) is a failure,
    // and says so.
    QString counts = QStringLiteral("\r\nCabeceras sin Detalle Eliminadas : ") + QString::number(run.deleted);
    if (run.failed > 0)
        counts += QStringLiteral("\r\nCabeceras que no se Pudieron Eliminar : ") + QString::number(run.failed);
    if (run.unchecked > 0)
        counts += QStringLiteral("\r\nCabeceras que no se Pudieron Comprobar : ") + QString::number(run.unchecked);
    if (run.unread) counts += QStringLiteral("\r\nNo se pudieron leer las Cabeceras del ") + day;
    if (run.failed == 0 && run.unchecked == 0 && !run.unread && !run.left) {
        const QString end = QStringLiteral("Proceso Finalizado ") + day + counts;
        showStatus(LblProceso, end);
        MsgBox(end, vb::vbInformation, QStringLiteral("Aviso al Operador"));
        return;
    }
    const QString failure = QStringLiteral("No se eliminaron todas las Cabeceras sin Detalle del ") + day + counts;
    endOnFailure(run.left ? stoppedText(failure) : failure);
}

bool FrmTornavel::TieneInsumos(const QString& TC, const QString& IdComprobante)
{
    bool result = TC.isEmpty() || IdComprobante.isEmpty();
    const QString condition = voucherCondition(TC, IdComprobante);
    if (hasRows(QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS WHERE ") + condition)) result = true;
    if (hasRows(QStringLiteral("SELECT * FROM V_MV_CPTE_OBSERV WHERE ") + condition)) result = true;
    return result;
}

// "Eliminar Movimientos (Todos)": the platform marks every order it holds as transmitted (BACKUP.cmd,
// written anew with this console's account and run; never run when it could not be written).
#include <optional>

#include "BatchFiles.h"
#include "FrmTornavel.h"
#include "ReceptionLock.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "erplib/VentanaEspera.h"
#include "platform/Dialogs.h"
#include "platform/VbError.h"

namespace
{

const QString kNotMarked = QStringLiteral("No se marcaron los pedidos de la plataforma como transmitidos.");

} // namespace

void FrmTornavel::mnu_elimina_Click()
{
    if (!exchangeFolderReady(kNotMarked)) return;
    stoppable(
        QStringLiteral("Eliminar Movimientos"),
        [this] {
            try {
                markAllTransmitted();
            } catch (const OperationStopped&) {
                VentanaEspera().Cerrar();
                throw;
            }
        },
        kNotMarked);
}

void FrmTornavel::markAllTransmitted()
{
    const QString batch = QStringLiteral("BACKUP.cmd");
    if (MsgBox(QStringLiteral("Este proceso marcara todos los pedidos actuales como transmitidos. Asegurese que ya "
                              "sincronizo todos los existentes antes de realizar este proceso.\r\n¿Continuar?"),
               vb::vbYesNo + vb::vbInformation, QStringLiteral("Aviso al Operador")) != vb::vbYes)
        return;

    // No reception runs while the platform marks its orders: one that had downloaded the headers would miss their
    // items. Not held while the question waited; let go before the end box.
    std::optional<ReceptionLock> lock(std::in_place);
    if (QString busy; !lock->take(ReceptionLock::kindFor(ConexionDatos()), busy, ReceptionLock::Work::Marking)) {
        endOnFailure(kNotMarked + QStringLiteral("\r\n") + busy);
        return;
    }

    clsVentanaEspera& wait = VentanaEspera();
    // A failing step closes the wait window before the operator is asked.
    const OnError onError([&wait](const VbError& error) {
        wait.Cerrar();
        return UtilCadenas().InformarError(error, QVariant(), QStringLiteral("ValidaTCRegistraciones"));
    });

    bool done = false;
    QString writeFailure;
    QString runFailure;
    if (!onError([&] {
            wait.Abrir(QStringLiteral("Procesando"), 0);
            wait.MostrarMensaje(0, QStringLiteral("Leyendo Pedidos"), QStringLiteral("..."),
                                QStringLiteral("Espere por favor"));
        }))
        return;
    if (!onError([&] {
            writeFailure.clear();
            try {
                deleteExchangeFile(m_state, batch);
                appendToExchangeFile(m_state, batch, batchFileLines(m_state, batch).join(QStringLiteral("\r\n")));
            } catch (const VbError& error) {
                writeFailure = QStringLiteral("No se pudo escribir el archivo ") + m_state.mCarpeta + batch +
                               QStringLiteral(" (") + error.Description() + QLatin1Char(')');
                throw;
            }
        }))
        return;
    // A batch file that could not be written is never run: what the folder holds under its name is not this
    // console's (an earlier account's, or half of this one's).
    if (writeFailure.isEmpty()) {
        m_unwrittenBatches.removeAll(batch);
        if (!onError([&] {
                wait.MostrarMensaje(0, QStringLiteral("Ejecutando"), QStringLiteral("..."),
                                    QStringLiteral("Espere por favor"));
                done = EjecutarYEsperar(batch, &runFailure);
            }))
            return;
    } else if (!m_unwrittenBatches.contains(batch)) {
        m_unwrittenBatches << batch;
    }
    wait.Cerrar();
    lock.reset();

    if (!done) {
        // What failed, the write of the batch file first when the operator let it go.
        QStringList failures{kNotMarked};
        for (const QString& failure : {writeFailure, runFailure})
            if (!failure.isEmpty()) failures << failure;
        endOnFailure(failures.join(QStringLiteral("\r\n")));
        return;
    }
    MsgBox(QStringLiteral("Proceso finalizado!!"), vb::vbOKOnly + vb::vbInformation,
           QStringLiteral("Aviso al Operador"));
}

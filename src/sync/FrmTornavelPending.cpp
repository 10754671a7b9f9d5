// The console's operations that are still to be written. Each moves to the file of its operation group
// (receiving orders, sending, the order list, deletions) as it is written, and leaves this file.
#include "FrmTornavel.h"

void FrmTornavel::CmdActualizar_Click() {}
void FrmTornavel::CmdEliminar_Click() {}
void FrmTornavel::MnElimina_Click() {}
void FrmTornavel::MnuSinDetalle_Click() {}
void FrmTornavel::mnu_elimina_Click() {}
void FrmTornavel::cmdConsultar() {}
void FrmTornavel::LstPedidos_DblClick() {}
void FrmTornavel::LstUltimaSincro_DblClick() {}
void FrmTornavel::TxtFields_GotFocus(int Index)
{
    Q_UNUSED(Index);
}
void FrmTornavel::TxtFields_LostFocus(int Index)
{
    Q_UNUSED(Index);
}
void FrmTornavel::TxtFields_KeyDown(int Index, int KeyCode, int Shift)
{
    Q_UNUSED(Index);
    Q_UNUSED(KeyCode);
    Q_UNUSED(Shift);
}

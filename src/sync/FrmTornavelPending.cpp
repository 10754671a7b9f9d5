// The console's operations that are still to be written. Each moves to the file of its operation group
// (receiving orders, sending, the order list, deletions) as it is written, and leaves this file.
#include "FrmTornavel.h"

void FrmTornavel::LstPedidos_DblClick() {}
void FrmTornavel::LstUltimaSincro_DblClick() {}

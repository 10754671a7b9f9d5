/*
 * Hands out the clsDatosAplicacion object that sharedObject supplies.
 */
#include "DatosAplicacion.h"

#include <memory>

#include "SharedObjects.h"

clsDatosAplicacion& DatosAplicacion()
{
    return sharedObject<clsDatosAplicacion>();
}

#include "DatosAplicacion.h"

#include <memory>

#include "SharedObjects.h"

clsDatosAplicacion& DatosAplicacion()
{
    static std::unique_ptr<clsDatosAplicacion> instance;
    if (!instance) {
        [[maybe_unused]] static const bool registered = [] {
            registerSharedReset([] { instance.reset(); });
            return true;
        }();
        instance = std::make_unique<clsDatosAplicacion>();
    }
    return *instance;
}

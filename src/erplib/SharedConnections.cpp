#include "SharedConnections.h"

#include <QCoreApplication>

#include "ConexionDatos.h"
#include "SharedObjects.h"

namespace
{

// Destroying the objects among the static objects at exit would reach Qt SQL after it is gone: they are
// kept by plain pointers and only closed when the application ends.
clsConexionDatos*& mainObject()
{
    static clsConexionDatos* object = nullptr;
    return object;
}

clsConexionDatos*& statisticsObject()
{
    static clsConexionDatos* object = nullptr;
    return object;
}

void dropConnections()
{
    delete statisticsObject();
    statisticsObject() = nullptr;
    delete mainObject();
    mainObject() = nullptr;
}

void closeConnections()
{
    if (statisticsObject()) statisticsObject()->Desconectar();
    if (mainObject()) mainObject()->Desconectar();
}

void registerConnectionsReset()
{
    static bool registered = false;
    if (registered) return;
    registered = true;
    registerSharedReset(dropConnections);
    qAddPostRoutine(closeConnections);
}

clsConexionDatos& sharedConnection(clsConexionDatos*& object, const char* name)
{
    if (!object) {
        registerConnectionsReset();
        object = new clsConexionDatos(QString::fromLatin1(name));
    }
    return *object;
}

} // namespace

clsConexionDatos* createdMainConnection()
{
    return mainObject();
}

clsConexionDatos& ConexionDatos()
{
    return sharedConnection(mainObject(), "ConexionDatos");
}

clsConexionDatos& ConexionEstadisticas()
{
    return sharedConnection(statisticsObject(), "ConexionEstadisticas");
}

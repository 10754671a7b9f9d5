/*
 * Asks for a row through the installed hook or, when none is set, through a modal LookupDialog.
 */
#include "PickList.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "LookupDialog.h"

namespace
{

PickListHook& hook()
{
    // Built empty on first use, so a hook can be installed at any moment, even during static
    // initialisation.
    static PickListHook installed;
    return installed;
}

int showPickList(const QStringList& captions, const QList<QStringList>& rows)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() == QLatin1String("offscreen"))
        return -1; // nobody could answer a modal list here
    LookupDialog dialog(captions);
    dialog.addRows(rows);
    return dialog.choose();
}

} // namespace

void setPickListHook(PickListHook installed)
{
    hook() = std::move(installed);
}

int pickFromList(const QStringList& captions, const QList<QStringList>& rows)
{
    // The hook is asked before the platform is checked, so it also answers offscreen.
    return hook() ? hook()(captions, rows) : showPickList(captions, rows);
}

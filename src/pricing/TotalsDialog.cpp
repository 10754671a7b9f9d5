/*
 * Keeps one replaceable factory, shared by the whole program, and builds dialogs through it;
 * create throws ObjectNotSet when no factory is installed or the factory returns null, so its
 * callers receive a usable pointer.
 */
#include "TotalsDialog.h"

#include "platform/VbError.h"

namespace
{

TotalsDialog::Factory& installedFactory()
{
    static TotalsDialog::Factory factory;
    return factory;
}

} // namespace

void TotalsDialog::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

TotalsDialog::Factory TotalsDialog::factory()
{
    return installedFactory();
}

std::shared_ptr<TotalsDialog> TotalsDialog::create()
{
    std::shared_ptr<TotalsDialog> dialog;
    if (installedFactory()) dialog = installedFactory()();
    if (!dialog)
        throw VbError(VbError::ObjectNotSet,
                      QStringLiteral("Object variable or With block variable not set: no sales totals dialog"));
    return dialog;
}

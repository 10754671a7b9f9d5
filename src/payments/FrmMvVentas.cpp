#include "FrmMvVentas.h"

#include <QPointer>

FrmMvVentas::FrmMvVentas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmMvVentas"));
    setWindowTitle(QStringLiteral("Form1"));
}

void FrmMvVentas::AgregoRegargo(Currency& cualquierimporte)
{
    Q_UNUSED(cualquierimporte);
}

FrmMvVentas& FrmMvVentas::instance()
{
    // Never unloaded: it ends with the process; the program's end, which deletes every window still open,
    // may delete it first, and a later call makes it again.
    static QPointer<FrmMvVentas> form;
    if (!form) form = new FrmMvVentas;
    return *form;
}

#include "FrmMvVentas.h"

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
    static FrmMvVentas* const form = new FrmMvVentas; // never unloaded: it ends with the process
    return *form;
}

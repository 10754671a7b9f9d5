#include "ModMediosDePago.h"

#include <QVariant>
#include <QWidget>

#include "erplib/ConexionDatos.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "platform/VbError.h"

namespace
{

// A column as the layout sets it: the number of letters X of its sample text, narrow and wide.
struct ColumnLayout {
    int column;
    const char* header; // UTF-8
    int narrow;
    int wide;
};

// In the order the layout sets them; each is one step.
constexpr ColumnLayout kColumns[] = {
    {PaymentColumn::Cpte, "Cpte", 6, 6},
    {PaymentColumn::Descripcion, "Descripción", 23, 23},
    {PaymentColumn::Serie, "Serie", 4, 4},
    {PaymentColumn::Numero, "Numero", 5, 8},
    {PaymentColumn::Vencimiento, "Vencimiento", 7, 10},
    {PaymentColumn::Importe, "Importe", 10, 10},
    {PaymentColumn::CodBanco, "Cod.Bco.", 4, 6},
    {PaymentColumn::Banco, "Banco", 4, 16},
    {PaymentColumn::Clearing, "Clearing", 3, 6},
    {PaymentColumn::SocioNro, "SocioNro", 0, 0},
    {PaymentColumn::CuponNro, "CuponNro", 0, 0},
    {PaymentColumn::Cuotas, "Cuotas", 0, 0},
    {PaymentColumn::Autorizacion, "Autorizacion", 0, 0},
    {PaymentColumn::Observaciones, "Observaciones", 0, 0},
    {PaymentColumn::AuxCuentaOrigen, "AuxCuentaOrigen", 0, 0},
    {PaymentColumn::AuxMedioDePago, "AuxMedioDePago", 0, 0},
    {PaymentColumn::Moneda, "Moneda", 0, 0},
    {PaymentColumn::Cotizacion, "Cotizacion", 0, 0},
};

constexpr int kWideFrom = 8000; // twips: a grid wider than this gets the wide samples

} // namespace

void InicializaGridsMP(FlexGrid& grid, const QWidget& form)
{
    int paso = 0;
    const OnError onError([&paso](const VbError& e) {
        return ConexionDatos().InformarError(e, QVariant(),
                                             QStringLiteral("InicializaGridsMP NroErr% = ") + QString::number(paso));
    });
    bool ancho = false;
    if (!onError([&] { ancho = grid.Width() > kWideFrom; })) return;
    if (!onError([&] { grid.Clear(); })) return;
    if (!onError([&] { grid.setRows(2); })) return;
    if (!onError([&] { grid.setCols(PaymentColumn::Count); })) return;
    for (const ColumnLayout& c : kColumns) {
        ++paso;
        const QString muestra(ancho ? c.wide : c.narrow, QLatin1Char('X'));
        if (!onError([&] { grid.setColWidth(c.column, workstation::textWidthTwips(form.font(), muestra)); })) return;
        if (!onError([&] { grid.setTextArray(c.column, QString::fromUtf8(c.header)); })) return;
    }
    ++paso;
}

CardNote readCardNote(const QString& cell)
{
    const QString texto = cell.trimmed();
    if (!texto.startsWith(QLatin1Char('@'))) return {QString(), texto};
    const qsizetype blanco = texto.indexOf(QLatin1Char(' '));
    if (blanco < 0) return {texto.mid(1), QString()};
    return {texto.mid(1, blanco - 1), texto.mid(blanco + 1).trimmed()};
}

QString cardNoteText(const CardNote& note)
{
    // Remarks that begin with "@" never stand first, where they would read as a surcharge: an empty surcharge goes
    // before them.
    const QString remarks = note.remarks.trimmed();
    if (note.surcharge.isEmpty() && !remarks.startsWith(QLatin1Char('@'))) return remarks;
    QString texto = QLatin1Char('@') + note.surcharge.trimmed();
    if (!remarks.isEmpty()) texto += QLatin1Char(' ') + remarks;
    return texto;
}

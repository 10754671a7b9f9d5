#pragma once

#include <QString>

class FlexGrid;
class QWidget;

// The payment-means grid: one row per payment means, row 0 the header row. Every column holds text; amounts
// are currency texts read back with UtilCadenas.TextoACurrency. Columns 9 to 17 carry data but are 0 wide.
namespace PaymentColumn
{
constexpr int Cpte = 0;        // short code of the payment account (CodigoOpcional), or a document code
                               // ("NC", "CB" on sales, "PG", "NCC" on purchases); a row whose code, trimmed,
                               // is not empty is a payment
constexpr int Descripcion = 1; // the account's description
constexpr int CodBanco = 2;    // bank code
constexpr int Banco = 3;       // bank name
constexpr int Serie = 4;       // cheque series
constexpr int Numero = 5;      // cheque or document number
constexpr int Vencimiento = 6; // due date
constexpr int Importe = 7;     // amount of the row
constexpr int Clearing = 8;    // clearing hours
constexpr int SocioNro = 9;    // card member number
constexpr int CuponNro = 10;   // card coupon number
constexpr int Cuotas = 11;     // card instalments
constexpr int Autorizacion = 12;
constexpr int Observaciones = 13;   // card remarks; "@" and an amount first: the row's card surcharge (cardNote)
constexpr int AuxCuentaOrigen = 14; // account a cheque in portfolio came from
constexpr int AuxMedioDePago = 15;  // the account's MedioDePago; "RI", "RB", "RG" mark retentions
constexpr int Moneda = 16;          // currency number; above 1 a foreign currency
constexpr int Cotizacion = 17;      // exchange rate of the row's currency; "1" for the local one
constexpr int Count = 18;
} // namespace PaymentColumn

// Empties a payment-means grid and lays it out: 2 rows (the header and one empty data row), 18 columns, the
// headers "Cpte" to "Cotizacion" and the widths of sample texts in the owning form's font (TextWidth), the
// wide samples when the grid is more than 8,000 twips wide. Errors go to ConexionDatos.InformarError as
// "InicializaGridsMP NroErr% = " and the step (column) reached: 4 runs the failing statement again, 5 goes on
// with the next one, anything else leaves the grid as far as it got.
void InicializaGridsMP(FlexGrid& grid, const QWidget& form);

// The remarks cell of a card row: "@" and the row's card surcharge, when it carries one, then the remarks typed or
// swiped in the card data after a blank. The surcharge stays where a reader of the cell finds it; the remarks are the
// card holder's, handed back as typed. Remarks that begin with "@" follow an empty surcharge ("@ " first), so that no
// remark can be read as a surcharge.
struct CardNote {
    QString surcharge; // the surcharge's amount text, or empty
    QString remarks;
};
CardNote readCardNote(const QString& cell);
QString cardNoteText(const CardNote& note);

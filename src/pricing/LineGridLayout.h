#pragma once

#include "platform/FlexGrid.h"

// Column layout of the three line grids of a sales or purchase voucher, as the line totals, the price
// lookup and the voucher totals read and write them. Amounts are texts that UtilCadenas reads back.
namespace ServiceColumn
{
constexpr int Task = 1; // IDTAREA; a row without a task is not a line
constexpr int Description = 2;
constexpr int Hours = 3;     // hours worked ("HHHH"), or hours and minutes as "H:MM"
constexpr int Total = 4;     // the line as the voucher shows it: with VAT on letter "B"
constexpr int Minutes = 5;   // minutes beyond the hours ("MM")
constexpr int HourValue = 6; // value of one hour without VAT; the whole amount when no time is given
constexpr int Net = 7;       // line amount without VAT
constexpr int Vat = 8;       // VAT of the line
constexpr int Exempt = 9;    // "1" when the task is VAT-exempt
constexpr int Count = 10;
} // namespace ServiceColumn

namespace ArticleColumn
{
constexpr int Article = 1; // IdArticulo; a row without an article is not a line
constexpr int Description = 2;
constexpr int Quantity = 7;
constexpr int UnitPrice = 10; // the unit price as typed: with VAT when the program works with final prices
constexpr int DiscountPercent = 14;
constexpr int Total = 15;   // the line as the voucher shows it: with VAT and internal taxes on letter "B"
constexpr int Net = 16;     // line amount without VAT, after the discount
constexpr int VatRate = 17; // the line's VAT rate; empty or 0: the engine's general rate
// The list's dated discounts and surcharges written by the price lookup.
constexpr int Dto4 = 18; // Dto4 .. Dto9 in columns 18 .. 23
constexpr int Rec1 = 28; // Rec1 .. Rec3 in columns 28 .. 30
constexpr int DiscountAmount = 26;
constexpr int NetUnitPrice = 27;  // unit price without VAT
constexpr int Exempt = 33;        // "1", "-1", "SI" or "S" when the article is VAT-exempt
constexpr int Vat = 40;           // VAT of the line
constexpr int CubicMetres = 41;   // per unit
constexpr int Packages = 42;      // per unit
constexpr int Kilograms = 43;     // per unit
constexpr int InternalTaxes = 93; // internal taxes per unit
constexpr int Count = 94;
} // namespace ArticleColumn

namespace OtherConceptColumn
{
constexpr int Description = 0;
constexpr int Amount = 1;  // amount without VAT; a row whose amount is 0 is not a line
constexpr int WithVat = 2; // amount with VAT
constexpr int Exempt = 6;  // "-1" when the concept is VAT-exempt
constexpr int Count = 7;
} // namespace OtherConceptColumn

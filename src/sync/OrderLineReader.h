#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// The two order files the platform client downloads: one order header per line in "Pedidos.txt", one
// order item per line in "PedidosItems.txt". Every field of a line is ended by a TAB. Reading a line
// stores nothing: OrderImport imports the fields read here.

// An order file as the client downloaded it: its lines (as Line Input reads them), and whether its last line has
// its line end. The client ends every line, so a file whose last line has no line end, whatever its last character
// (a TAB, a lone CR), was cut inside that line. What no line holds is left out: a UTF-8 byte-order mark at the
// start (the text after it is then read as UTF-8), and DOS end-of-file marks (Ctrl-Z) after the last line end.
// Failures raise VbError as reading a file for input does.
struct OrderFile {
    QStringList lines;
    bool lastLineEnded = true;
};
OrderFile readOrderFile(const QString& path);

// The most fields a header line and an item line give; further fields are ignored.
inline constexpr int kHeaderFieldCount = 16;
inline constexpr int kItemFieldCount = 8;
// The fields the imports read: a header needs 14 (its comment is field 13), an item 4 (its quantity is
// field 3).
inline constexpr int kHeaderFieldsNeeded = 14;
inline constexpr int kItemFieldsNeeded = 4;

// The fields of one line, at most `maxFields`. Each field is the text before the next TAB, without
// apostrophes and double quotes and with its blanks trimmed; a field may hold commas. What the line holds
// after its last TAB is never a field: it is consumed one character per remaining field slot, each adding
// an empty field, and one trailing empty field is dropped. A line of blanks gives no field.
QStringList splitOrderLine(const QString& Registro, int maxFields);

// What a line holds of its order number when it ends before the TAB that would end that number: the download ended
// inside the number (the line is its file's last one, without its line end), and the text is the number's beginning,
// cleaned as a field is. Null when the line holds a TAB: its number is whole.
std::optional<QString> numberCutShort(const QString& Registro);

// An item line the client wrote instead of an item: it begins with "Error" in any letter case.
bool isClientErrorLine(const QString& Registro);

// Raises VbError 9 (subscript out of range) when the line has fewer than `needed` fields, naming the line (`what`).
void requireFields(const QStringList& fields, int needed, const QString& what);
// The number a field writes: optional sign, digits with "." as decimal point, and an optional exponent ("8e12"),
// with nothing else. A field that is not wholly such a number ("12abc", "1e", "2,5", "12,50"), one beyond the range
// of an amount (Currency), or one that would be kept as 0 though it is not ("1e-400") raises VbError 13 (type
// mismatch), naming `what`; a decimal comma is said so.
double readNumber(const QString& field, const QString& what);

/*
 * Converts between the texts that people type or read and the values the program works with.
 * Numbers are read in two ways: readNumberText takes what it can from the beginning of a text,
 * while readTypedNumber refuses a text that is not a well-formed number. Both first build an
 * invariant text with "." as the decimal point, which Currency, DecimalNumber or double then
 * parses, so the locale matters only in those two readers. The rest spells amounts in Spanish
 * words, encodes and decodes stored credentials, picks dates, and tidies lists, folders and card
 * readings.
 */
#include "UtilCadenas.h"

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QMetaType>
#include <QStringDecoder>
#include <QVBoxLayout>
#include <QWidget>

#include "SharedObjects.h"
#include "platform/DecimalNumber.h"
#include "platform/Dialogs.h"
#include "platform/DesktopLanguage.h"
#include "platform/ModalSeam.h"
#include "platform/Vb.h"

namespace
{

// A number text as the fields show it, read into invariant form ("-1234.56", "1.5e3").
struct NumberText {
    QString invariant;  // "" when no digit was read
    bool whole = false; // nothing but blanks around the number
};

// The workstation locale's decimal symbol is the decimal point and its grouping symbols are skipped.
// A text without that symbol may still be a plain number written with "." (one "." only: several are
// grouping). The number is read from the beginning of the text; what follows it is ignored.
// "-123.45", "123": read as it is in every locale (a single "." is the decimal point when the locale's
// own symbol is not in the text).
bool isPlainDecimal(QStringView s)
{
    qsizetype i = s.startsWith(u'-') ? 1 : 0;
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9')
            ++i;
        return i > from;
    };
    // Digits are required on both sides of the point, so "-", ".5" and "5." are not plain and go
    // on to the locale's rules.
    if (!digits()) return false;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        if (!digits()) return false;
    }
    return i == s.size();
}

// Lenient reading in one pass: sign, digits with grouping skipped, fraction, exponent. With a
// decimal comma, "1.234,56 kg" gives "1234.56" with `whole` false, because the unit is left over.
NumberText readNumberText(const QString& text)
{
    const QString s = text.trimmed();
    // This test comes before the locale's: where "." is the grouping symbol, "1.234" is still
    // 1.234, while "1.234.567" is not plain and becomes 1234567.
    if (isPlainDecimal(s)) return NumberText{s, true};
    const QLocale locale;
    const QString localeDecimal = locale.decimalPoint();
    QString decimal = localeDecimal;
    // Reached by texts such as "+12.5" or "12.5 kg" in a decimal comma locale, which the plain
    // test turned down.
    if (!s.contains(localeDecimal) && localeDecimal != QLatin1String(".") && s.count(QLatin1Char('.')) == 1)
        decimal = QStringLiteral(".");
    QStringList grouping{locale.groupSeparator(), QStringLiteral("."), QStringLiteral(",")};
    grouping.removeAll(decimal);
    // An empty symbol would match at every position without advancing, and the digit loop below
    // would never end.
    grouping.removeAll(QString());

    NumberText result;
    QString sign, digits, fraction, exponent;
    int i = 0;
    const int n = int(s.size());
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        if (s[i] == QLatin1Char('-')) sign = QStringLiteral("-");
        ++i;
        while (i < n && s[i] == QLatin1Char(' '))
            ++i;
    }
    bool anyDigit = false;
    while (i < n) {
        if (s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
            digits += s[i++];
            anyDigit = true;
            continue;
        }
        // Grouping symbols count only after the first digit.
        bool skipped = false;
        // Before the first digit the list is empty, so a leading grouping symbol stops the loop
        // and is not skipped.
        for (const QString& g : anyDigit ? grouping : QStringList()) {
            if (s.mid(i, g.size()) == g) {
                i += int(g.size());
                skipped = true;
                break;
            }
        }
        if (!skipped) break;
    }
    if (i < n && s.mid(i, decimal.size()) == decimal) {
        int j = i + int(decimal.size());
        while (j < n && s[j] >= QLatin1Char('0') && s[j] <= QLatin1Char('9'))
            fraction += s[j++];
        // A decimal symbol with nothing after it is accepted once a digit was read: "12," is 12
        // and counts as whole. With no digit on either side it is not consumed.
        if (!fraction.isEmpty() || anyDigit) {
            anyDigit = anyDigit || !fraction.isEmpty();
            i = j;
        }
    }
    if (!anyDigit) return result;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        int j = i + 1;
        QString exp;
        if (j < n && (s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+'))) exp += s[j++];
        const int firstDigit = j;
        while (j < n && s[j] >= QLatin1Char('0') && s[j] <= QLatin1Char('9'))
            exp += s[j++];
        // An "e" without digits after it is not an exponent: "5e" gives "5", and `i` stays on the
        // "e", so `whole` is false.
        if (j > firstDigit) {
            exponent = QStringLiteral("e") + exp;
            i = j;
        }
    }
    // ".5" has no whole digits; the zero makes it "0.5".
    if (digits.isEmpty()) digits = QStringLiteral("0");
    result.invariant = sign + digits + (fraction.isEmpty() ? QString() : QStringLiteral(".") + fraction) + exponent;
    result.whole = (i == n);
    return result;
}

// Spanish words for whole numbers.
const char* const kUnidades[30] = {
    "",           "UNO",        "DOS",        "TRES",         "CUATRO",      "CINCO",      "SEIS",
    "SIETE",      "OCHO",       "NUEVE",      "DIEZ",         "ONCE",        "DOCE",       "TRECE",
    "CATORCE",    "QUINCE",     "DIECISEIS",  "DIECISIETE",   "DIECIOCHO",   "DIECINUEVE", "VEINTE",
    "VEINTIUNO",  "VEINTIDOS",  "VEINTITRES", "VEINTICUATRO", "VEINTICINCO", "VEINTISEIS", "VEINTISIETE",
    "VEINTIOCHO", "VEINTINUEVE"};
const char* const kDecenas[10] = {"",          "",        "",        "TREINTA", "CUARENTA",
                                  "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
const char* const kCentenas[10] = {"",           "CIENTO",      "DOSCIENTOS",  "TRESCIENTOS", "CUATROCIENTOS",
                                   "QUINIENTOS", "SEISCIENTOS", "SETECIENTOS", "OCHOCIENTOS", "NOVECIENTOS"};

// 1..999. Before "MIL", "MILLON(ES)" and "BILLON(ES)" a final "UNO" is shortened to "UN".
QString upToThousand(int n, bool apocope)
{
    QStringList parts;
    const int centena = n / 100;
    const int resto = n % 100;
    // Exactly 100 is "CIEN"; 101 is "CIENTO UNO".
    if (centena > 0) parts << QLatin1String(n == 100 ? "CIEN" : kCentenas[centena]);
    if (resto > 0) {
        QString w;
        // Up to 29 each number has a word of its own; from 30 on, tens and units are joined: 31 is
        // "TREINTA Y UNO".
        if (resto < 30) {
            w = QLatin1String(kUnidades[resto]);
        } else {
            w = QLatin1String(kDecenas[resto / 10]);
            if (resto % 10) w += QStringLiteral(" Y ") + QLatin1String(kUnidades[resto % 10]);
        }
        // Dropping one letter serves the compounds too: "VEINTIUNO" becomes "VEINTIUN", and
        // "TREINTA Y UNO" becomes "TREINTA Y UN".
        if (apocope && w.endsWith(QLatin1String("UNO"))) w.chop(1);
        parts << w;
    }
    return parts.join(QLatin1Char(' '));
}

// 1..999999.
QString upToMillion(qint64 n, bool apocope)
{
    QStringList parts;
    const int miles = int(n / 1000);
    const int resto = int(n % 1000);
    // One thousand is "MIL" alone, never "UN MIL". The thousands are always shortened, the
    // remainder only when the caller puts a noun after it: 21021 is "VEINTIUN MIL VEINTIUNO".
    if (miles == 1)
        parts << QStringLiteral("MIL");
    else if (miles > 1)
        parts << upToThousand(miles, true) + QStringLiteral(" MIL");
    if (resto > 0) parts << upToThousand(resto, apocope);
    return parts.join(QLatin1Char(' '));
}

// Expects zero or more; the caller adds the sign. The number is cut into groups of six digits, as
// a "BILLON" here is a million millions: 2000001 is "DOS MILLONES UNO".
QString inWords(qint64 n)
{
    // Zero fills none of the parts below and would come out as an empty text.
    if (n == 0) return QStringLiteral("CERO");
    constexpr qint64 kMillon = 1000000;
    constexpr qint64 kBillon = kMillon * kMillon;
    QStringList parts;
    const qint64 billones = n / kBillon;
    const qint64 millones = (n / kMillon) % kMillon;
    const qint64 resto = n % kMillon;
    if (billones == 1)
        parts << QStringLiteral("UN BILLON");
    else if (billones > 1)
        parts << upToMillion(billones, true) + QStringLiteral(" BILLONES");
    if (millones == 1)
        parts << QStringLiteral("UN MILLON");
    else if (millones > 1)
        parts << upToMillion(millones, true) + QStringLiteral(" MILLONES");
    if (resto > 0) parts << upToMillion(resto, false);
    return parts.join(QLatin1Char(' '));
}

// The stored form of a credential: its UTF-8 bytes mixed with a fixed key, written as hexadecimal
// digits (safe in INI files and connection texts).
const QByteArray& codeKey()
{
    static const QByteArray key("Tornavel.Velmora");
    return key;
}

// XOR undoes itself, so the same call encodes and decodes. The key and the position term are both
// part of the stored form: changing either makes the credentials already stored unreadable.
QByteArray mix(QByteArray bytes)
{
    const QByteArray& key = codeKey();
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ key[i % key.size()] ^ char((i * 31) & 0x7F));
    return bytes;
}

bool isHexadecimal(const QString& text)
{
    // Each byte is written as two digits, so an odd length cannot be the stored form.
    if (text.isEmpty() || text.size() % 2 != 0) return false;
    for (QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

// Currency is not one of Qt's built-in types, so it is recognised by its own meta-type id.
bool isNumericType(const QVariant& v)
{
    return vb::isNumberType(v.typeId()) || v.typeId() == qMetaTypeId<Currency>();
}

} // namespace

QString clsUtilCadenas::Truncar(const QString& Texto, int Largo) const
{
    // QString::left returns the whole text for a negative length; with the limit at 0 a negative
    // `Largo` gives an empty text.
    return Texto.left(qMax(0, Largo));
}

// Text after the number is ignored, and a text without a number gives a default Currency, not an
// error.
Currency clsUtilCadenas::TextoACurrency(const QString& Texto) const
{
    const NumberText number = readNumberText(Texto);
    return number.invariant.isEmpty() ? Currency() : Currency::fromString(number.invariant);
}

// False only when a number is read and parsed but toScaled cannot give it as a 64-bit integer with
// four decimals, the scale of Currency's raw value. A text without a number passes.
bool amountFits(const QString& text)
{
    const NumberText number = readNumberText(text);
    DecimalNumber value;
    std::int64_t raw = 0;
    return number.invariant.isEmpty() || !DecimalNumber::parse(number.invariant, value) || value.toScaled(4, raw);
}

// Strict reading, the whole text or nothing. With "." for grouping and "," for decimals,
// "1.234,56" is 1234.56, but "1.23,5" and "12," are refused. The returns before a parse leave
// `out` as it was.
bool readTypedNumber(const QString& text, DecimalNumber& out)
{
    const QString s = text.trimmed();
    if (isPlainDecimal(s)) return DecimalNumber::parse(s, out);
    const QLocale locale;
    const QString decimal = locale.decimalPoint();
    const QString grouping = locale.groupSeparator();
    QString rest = s;
    QString invariant;
    if (rest.startsWith(QLatin1Char('-')) || rest.startsWith(QLatin1Char('+'))) {
        if (rest.startsWith(QLatin1Char('-'))) invariant = QStringLiteral("-");
        rest = rest.mid(1);
    }
    // True for an empty part as well, so the checks below test for emptiness separately.
    auto allDigits = [](const QString& part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    const QStringList parts = rest.split(decimal);
    if (parts.size() > 2) return false;
    const QString entera = parts.at(0);
    const QString fraccion = parts.size() == 2 ? parts.at(1) : QString();
    if (parts.size() == 2 && (fraccion.isEmpty() || !allDigits(fraccion))) return false;
    // The grouping symbol only between groups of three digits, the first of one to three.
    const QStringList grupos = grouping.isEmpty() ? QStringList{entera} : entera.split(grouping);
    for (qsizetype g = 0; g < grupos.size(); ++g) {
        const QString& grupo = grupos.at(g);
        if (!allDigits(grupo)) return false;
        // Applies only when a grouping symbol is present: "1234567" is one group and may have any
        // length.
        if (grupos.size() > 1 && (g == 0 ? (grupo.isEmpty() || grupo.size() > 3) : grupo.size() != 3)) return false;
    }
    const QString digitos = grupos.join(QString());
    // Refuses an empty text or a lone sign, which have passed every check so far.
    if (digitos.isEmpty() && fraccion.isEmpty()) return false;
    invariant += (digitos.isEmpty() ? QStringLiteral("0") : digitos);
    if (!fraccion.isEmpty()) invariant += QLatin1Char('.') + fraccion;
    return DecimalNumber::parse(invariant, out);
}

// A refused text gives a default Currency; isTypedNumber tells whether the text was a number at
// all.
Currency typedAmount(const QString& text)
{
    DecimalNumber number;
    if (!readTypedNumber(text, number)) return Currency();
    return Currency::fromString(number.toPlainString());
}

// Reads as typedAmount does, with 0 for a refused text.
double typedPercentage(const QString& text)
{
    DecimalNumber number;
    return readTypedNumber(text, number) ? number.toDouble() : 0;
}

bool isTypedNumber(const QString& text)
{
    DecimalNumber number;
    return readTypedNumber(text, number);
}

double clsUtilCadenas::TextoADouble(const QString& Texto) const
{
    const NumberText number = readNumberText(Texto);
    // No number at all counts as 0; only a number that is read and does not fit is an error.
    if (number.invariant.isEmpty()) return 0;
    bool ok = false;
    const double value = number.invariant.toDouble(&ok);
    // A value beyond the range of double, such as "1e999", reaches this point with `ok` false.
    if (!ok)
        throw VbError(VbError::Overflow, QStringLiteral("Desbordamiento: ") + Texto, QStringLiteral("TextoADouble"));
    return value;
}

// Inherits TextoADouble's reading: trailing text is ignored, and a value too large for a double
// already throws there.
std::int32_t clsUtilCadenas::TextoALong(const QString& Texto) const
{
    return vb::CLng(TextoADouble(Texto));
}

bool clsUtilCadenas::EsNumero(const QVariant& Valor) const
{
    if (Valor.isNull() || !Valor.isValid()) return false;
    if (isNumericType(Valor)) return true;
    // A value that is neither a number nor text is not converted to text and tried.
    if (Valor.typeId() != QMetaType::QString && Valor.typeId() != QMetaType::QByteArray) return false;
    const NumberText number = readNumberText(Valor.toString());
    // Stricter than the conversions: "12 kg" is not a number here, though TextoADouble reads it as
    // 12.
    return !number.invariant.isEmpty() && number.whole;
}

QVariant clsUtilCadenas::ValorCampo(const Field& Campo) const
{
    // The column's type decides what stands for null: 0 in a numeric column, an empty text in the
    // others.
    if (Campo.IsNull()) return Campo.IsNumeric() ? QVariant(0) : QVariant(QString());
    return Campo.Value();
}

// A bare value carries no column type, so null becomes an empty text even where a number was
// expected.
QVariant clsUtilCadenas::ValorCampo(const QVariant& Valor) const
{
    if (Valor.isNull() || !Valor.isValid()) return QVariant(QString());
    return Valor;
}

int clsUtilCadenas::CantidadPalabras(const QString& Texto) const
{
    // simplified() turns tabs and line ends into single blanks, so one separator is enough.
    // Skipping empty parts makes an empty text count 0 words, not 1.
    return int(Texto.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
}

// Each argument is removed as a whole sequence, not letter by letter: "AB" leaves a lone "A" in
// place. They apply in order, each to what the one before left.
QString clsUtilCadenas::QuitarCaracteres(const QString& Texto, const QString& s1, const QString& s2,
                                         const QString& s3) const
{
    QString result = Texto;
    for (const QString& s : {s1, s2, s3}) {
        if (!s.isEmpty()) result.remove(s, Qt::CaseSensitive);
    }
    return result;
}

QString clsUtilCadenas::Reemplazar(const QString& Texto, const QString& Buscar, const QString& Reemplazo) const
{
    return vb::Replace(Texto, Buscar, Reemplazo);
}

// Signs, blanks, decimal symbols and digits of other scripts all give false, and so does an empty
// text.
bool clsUtilCadenas::SoloDigitos(const QString& Texto) const
{
    if (Texto.isEmpty()) return false;
    for (QChar c : Texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
}

QString clsUtilCadenas::SeleccionarFecha(const QString& initialDate) const
{
    // The dialog lives on the stack and is the parent of its layout, calendar and buttons, which
    // are destroyed with it.
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Seleccionar Fecha"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* calendario = new QCalendarWidget(&dialog);
    calendario->setObjectName(QStringLiteral("Calendario"));
    calendario->setLocale(workstation::dateLocale());
    calendario->setFirstDayOfWeek(workstation::dateLocale().firstDayOfWeek());
    // An initial text that is not a date opens the calendar on vb::Date() instead.
    calendario->setSelectedDate(vb::IsDate(initialDate) ? vb::CDate(initialDate).date() : vb::Date());
    calendario->setGridVisible(true);
    layout->addWidget(calendario);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(botones);
    QObject::connect(botones, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Activating a day, by double click or Enter, accepts the dialog without going through the OK
    // button.
    QObject::connect(calendario, &QCalendarWidget::activated, &dialog, &QDialog::accept);

    workstation::execModal(dialog);
    if (dialog.result() != QDialog::Accepted) return QString();
    // The format is fixed whatever the calendar's locale: 5 March 2024 is returned as
    // "05/03/2024". A cancelled dialog returned an empty text above.
    return calendario->selectedDate().toString(QStringLiteral("dd/MM/yyyy"));
}

void clsUtilCadenas::PrepararFormulario(QWidget* Form, const QVariant& Opcion) const
{
    Q_UNUSED(Opcion);
    // A null form is ignored.
    if (!Form) return;
    // The program's icon on every form; the font is the application's, which every form inherits.
    const QIcon icon = QApplication::windowIcon();
    // Without an application icon the form keeps the one it has.
    if (!icon.isNull()) Form->setWindowIcon(icon);
}

QString clsUtilCadenas::LimpiarLecturaTarjeta(const QString& Texto) const
{
    // A card reader's track: start sentinel ("%" or ";"), on track 1 the format code "B", the card
    // number (digits, sometimes in blank-separated groups), then a field separator ("^", "=", "&") or
    // the end sentinel "?". The member number is the card number's digits.
    QString s = Texto.trimmed();
    if (s.startsWith(QLatin1Char('%')) || s.startsWith(QLatin1Char(';'))) s.remove(0, 1);
    if (s.startsWith(QLatin1Char('B'), Qt::CaseInsensitive)) s.remove(0, 1);
    QString numero;
    for (QChar c : s) {
        // Stopping here keeps the digits of later fields out of the number: "%B1234 5678^99" gives
        // "12345678".
        if (c == QLatin1Char('^') || c == QLatin1Char('=') || c == QLatin1Char('&') || c == QLatin1Char('?')) break;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) numero += c;
    }
    // With no digits found, the reading comes back as it was, only trimmed.
    return numero.isEmpty() ? Texto.trimmed() : numero;
}

QString clsUtilCadenas::Rellenar(const QString& Codigo, int Ancho) const
{
    // Blanks around the code do not count: the code itself goes to the right edge.
    const QString codigo = vb::Trim(Codigo);
    // A code longer than the width is returned whole, not cut: with a width of 5, "123" gets two
    // blanks in front and "1234567" stays as it is.
    return codigo.size() >= Ancho ? codigo : codigo.rightJustified(Ancho, QLatin1Char(' '));
}

// Returns the button that the user chose among abort, retry and ignore; acting on it is up to the
// caller.
int clsUtilCadenas::InformarError(const VbError& error, const QVariant& unused, const QString& Rutina) const
{
    Q_UNUSED(unused);
    // The description goes in last, so a "%1" inside it is shown as it is and not taken for a
    // place to fill.
    QString texto = QStringLiteral("Error %1: %2").arg(error.Number()).arg(vb::Trim(error.Description()));
    if (!vb::Trim(Rutina).isEmpty()) texto += QStringLiteral("\nRutina: ") + vb::Trim(Rutina);
    return MsgBox(texto, vb::vbAbortRetryIgnore | vb::vbCritical, QStringLiteral("Aviso al Operador"));
}

QString clsUtilCadenas::Codificar(const QString& Texto) const
{
    if (Texto.isEmpty()) return QString();
    // The length follows the UTF-8 bytes, two digits for each: "A" takes two digits and "ñ" four.
    return QString::fromLatin1(mix(Texto.toUtf8()).toHex().toUpper());
}

QString clsUtilCadenas::Decodificar(const QString& Texto) const
{
    // A text that is not in the stored form (a value typed by hand) comes back unchanged.
    if (!isHexadecimal(Texto)) return Texto;
    // Mixing a second time restores the original bytes.
    const QByteArray bytes = mix(QByteArray::fromHex(Texto.toLatin1()));
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Assigning to a QString is what runs the decoder, so hasError() means something only after
    // this line.
    const QString decoded = decoder.decode(bytes);
    // A typed value may happen to consist of paired hexadecimal digits; when its bytes do not
    // decode as UTF-8 it also comes back as typed.
    if (decoder.hasError()) return Texto;
    return decoded;
}

QString clsUtilCadenas::NormalizarRuta(const QString& Carpeta) const
{
    // Exactly one separator at the end, in the folder's own style ("\" or "/"); a folder with no
    // separator at all gets this platform's. An empty folder stays empty, so that a file name appended
    // to it does not land in the root.
    if (Carpeta.isEmpty()) return QString();
    QString folder = Carpeta;
    QChar separator;
    while (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) {
        // The first separator found from the end sets the style, so "a/b\" ends in "\". A folder
        // of "/" alone is emptied by the loop and gets its separator back at the end.
        if (separator.isNull()) separator = folder.back();
        folder.chop(1);
    }
    // With nothing at the end, the separators inside decide, but only when they are of one kind; a
    // mixture falls back to the platform's.
    if (separator.isNull()) {
        const bool backslash = folder.contains(QLatin1Char('\\'));
        const bool slash = folder.contains(QLatin1Char('/'));
        if (backslash && !slash)
            separator = QLatin1Char('\\');
        else if (slash && !backslash)
            separator = QLatin1Char('/');
        else
            separator = QDir::separator();
    }
    return folder + separator;
}

bool clsUtilCadenas::EstaEnLista(const QVariant& Valor, const QVariantList& Lista) const
{
    // Numbers compare as numbers; anything else as text without regard to letter case (voucher-type
    // codes are compared that way).
    for (const QVariant& elemento : Lista) {
        // Both sides must be numbers: the number 5 and the text "5" are compared as texts and
        // match, while 5 and "05" do not.
        if (isNumericType(Valor) && isNumericType(elemento)) {
            if (Valor.toDouble() == elemento.toDouble()) return true;
        } else if (Valor.isNull() || elemento.isNull()) {
            // Null matches only null; converted to text it would also match an empty item.
            if (Valor.isNull() && elemento.isNull()) return true;
        } else if (QString::compare(Valor.toString(), elemento.toString(), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QString clsUtilCadenas::DepurarLista(const QString& Lista) const
{
    // "|A |  B||" and its padding become "|A|B|": every item trimmed, empty items dropped.
    QStringList items;
    for (const QString& item : Lista.split(QLatin1Char('|'))) {
        QString limpio = item;
        // Null characters go before the trimming: trimmed() does not take them for blanks and
        // would stop at one, leaving the blanks behind it.
        limpio.remove(QChar(0));
        limpio = limpio.trimmed();
        if (!limpio.isEmpty()) items << limpio;
    }
    // A list without items is an empty text, not "||".
    if (items.isEmpty()) return QString();
    // With a bar on both sides of each item, a search for "|A|" finds that item and not one that
    // merely contains "A".
    return QStringLiteral("|") + items.join(QLatin1Char('|')) + QStringLiteral("|");
}

QString clsUtilCadenas::ImporteEnLetras(const QString& Importe) const
{
    // "1234.56" is "MIL DOSCIENTOS TREINTA Y CUATRO CON 56/100": the whole units in words, the cents
    // in figures over 100.
    const Currency importe = TextoACurrency(Importe).round(2);
    // The raw value counts ten-thousandths: 1234.56 is 12345600, which gives 123456 cents, then
    // 1234 units and 56 cents.
    const std::int64_t raw = importe.raw();
    // Dividing before changing the sign matters at the lowest 64-bit value, whose negation would
    // overflow.
    const std::uint64_t centavosTotales = std::uint64_t(raw < 0 ? -(raw / 100) : raw / 100);
    const qint64 enteros = qint64(centavosTotales / 100);
    const int centavos = int(centavosTotales % 100);
    // Cents always take two figures: 5 is written "05/100".
    QString texto = inWords(enteros) + QStringLiteral(" CON %1/100").arg(centavos, 2, 10, QLatin1Char('0'));
    // The sign is taken from the raw value because the whole units may be zero: -0.50 is "MENOS
    // CERO CON 50/100".
    if (raw < 0) texto.prepend(QStringLiteral("MENOS "));
    return texto;
}

clsUtilCadenas& UtilCadenas()
{
    return sharedObject<clsUtilCadenas>();
}

#pragma once

#include <functional>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "Recordset.h"
#include "platform/Currency.h"
#include "platform/VbError.h"

class QDialog;
class QWidget;

// The text and number utility object.
class clsUtilCadenas
{
public:
    QString Truncar(const QString& Texto, int Largo) const;

    // Number texts as the fields show them (FmtMoneda's output in the workstation locale, or plain
    // numbers with "."); "" gives 0; grouping symbols are skipped.
    Currency TextoACurrency(const QString& Texto) const;
    std::int32_t TextoALong(const QString& Texto) const;
    double TextoADouble(const QString& Texto) const;
    bool EsNumero(const QVariant& Valor) const;

    // Never Null: a Null text field gives "", a Null numeric field gives 0.
    QVariant ValorCampo(const Field& Campo) const;
    QVariant ValorCampo(const QVariant& Valor) const; // Null gives ""

    int CantidadPalabras(const QString& Texto) const;
    QString QuitarCaracteres(const QString& Texto, const QString& s1, const QString& s2 = QString(),
                             const QString& s3 = QString()) const;
    QString Reemplazar(const QString& Texto, const QString& Buscar, const QString& Reemplazo) const;
    bool SoloDigitos(const QString& Texto) const;
    // The operator picks a date; "" when none was chosen. The picker opens on `initialDate` when it is a date,
    // else on today, and names months and days in Spanish. It runs through the modal seam
    // (workstation::execModal): a test's operator finds its calendar as "Calendario".
    QString SeleccionarFecha(const QString& initialDate = QString()) const;
    void PrepararFormulario(QWidget* Form, const QVariant& Opcion = QVariant()) const;
    QString LimpiarLecturaTarjeta(const QString& Texto) const;
    // "1" at width 4 is "   1"; a longer code is kept whole.
    QString Rellenar(const QString& Codigo, int Ancho) const;
    int InformarError(const VbError& error, const QVariant& unused = QVariant(),
                      const QString& Rutina = QString()) const;
    QString Codificar(const QString& Texto) const;
    QString Decodificar(const QString& Texto) const;
    QString NormalizarRuta(const QString& Carpeta) const; // ends in exactly one separator
    bool EstaEnLista(const QVariant& Valor, const QVariantList& Lista) const;
    QString DepurarLista(const QString& Lista) const;
    // The amount in Spanish words.
    QString ImporteEnLetras(const QString& Importe) const;
};

clsUtilCadenas& UtilCadenas();

struct DecimalNumber;

// The one reading of an amount, a rate or a percentage typed in the totals dialog and its small dialogs: a number in
// the workstation's format (its decimal symbol, its grouping symbol only between groups of three digits) or in the
// invariant one ("-1234.5"), blanks around it allowed. False for any other text ("1,5" where the decimal symbol is
// "."). A text it reads, TextoACurrency and TextoADouble read as the same number.
bool readTypedNumber(const QString& text, DecimalNumber& out);
// The amount such a text reads as; a text that is no such number reads 0. A number beyond the amount type raises the
// overflow.
Currency typedAmount(const QString& text);
// A percentage or a rate such a text reads as, as a double; a text that is no such number reads 0.
double typedPercentage(const QString& text);
// Whether the text is such a number.
bool isTypedNumber(const QString& text);

// Whether the amount a text reads as (TextoACurrency) can be held by the amount type: a number beyond the range
// of Currency cannot, so reading it would fail. A text without a number reads 0 and can.
bool amountFits(const QString& text);

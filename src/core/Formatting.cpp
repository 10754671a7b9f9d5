/*
 * Turns amounts, yes/no texts, times and paths into the values the program works with, and gives
 * windows the program's icon and toolbar style. An amount goes from FmtMoneda to formatMoney,
 * which settles the number of decimals, parses and rounds the text as Currency, and lets either
 * vb::Format or plainAmountText write it. FmtMoneda is the layer that reports errors through
 * ManejaError, so a failed conversion leaves an empty text. Configured defaults are read from the
 * shared run values at the moment of the call.
 */
#include "Formatting.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QToolBar>
#include <QWidget>

#include "ErrorLog.h"
#include "RunValues.h"
#include "erplib/InfoEquipo.h"
#include "erplib/UtilCadenas.h"
#include "platform/Shell.h"
#include "platform/Vb.h"
#include "platform/Workstation.h"

namespace
{

// Decimals argument as the caller gave it: a number, or numeric text.
int requestedDecimals(const QVariant& Decimales)
{
    // An absent or null argument becomes -1, the same code a caller passes to ask for the
    // configured decimals.
    if (!Decimales.isValid() || Decimales.isNull()) return -1;
    if (Decimales.typeId() == QMetaType::QString) return vb::CInt(vb::Val(Decimales.toString()));
    return vb::CInt(Decimales.toDouble());
}

// What Format gives for an amount already rounded to `decimales` under the mask "############0." followed by
// that many "0": the whole part, the locale's decimal point and exactly `decimales` digits.
QString plainAmountText(Currency amount, int decimales)
{
    const std::int64_t raw = amount.raw();
    // The negation is done in unsigned arithmetic because negating the lowest 64-bit value as
    // signed would overflow.
    const std::uint64_t magnitude = raw < 0 ? 0 - std::uint64_t(raw) : std::uint64_t(raw);
    QString text;
    if (raw < 0) text += u'-';
    text += QString::number(magnitude / Currency::Scale);
    text += QLocale().decimalPoint();
    std::uint64_t fraction = magnitude % Currency::Scale;
    // `unit` stands for the first of four decimal places and reaches 0 after the fourth; from
    // there on zeros are padded and the tests avoid dividing by 0. A fraction of 5000 with two
    // decimals gives "5" and then "0".
    for (int digit = 0, unit = 1000; digit < decimales; ++digit, unit /= 10) {
        text += unit > 0 ? QChar(u'0' + char16_t(fraction / unit)) : QChar(u'0');
        if (unit > 0) fraction %= unit;
    }
    return text;
}

QString formatMoney(const QString& Valor, const QVariant& Decimales, bool Miles)
{
    // The order of these tests matters. -1 is replaced first, so a configured 0 still goes on to
    // the locale's digits; -2 becomes 0 only after that test, so it stays "no decimals". A
    // configured -3 is past its own test and raises the error.
    int decimales = requestedDecimals(Decimales);
    if (decimales == -3) return Valor;
    if (decimales == -1) decimales = vb::CInt(vb::Val(runValues().CantidadDecimales));
    if (decimales == 0) decimales = workstation::localeCurrencyDigits();
    if (decimales == -2) decimales = 0;
    if (decimales < 0)
        throw VbError(VbError::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));

    const Currency importe = UtilCadenas().TextoACurrency(Valor);
    // Currency carries four decimals, so rounding stops at 4 and any further decimals asked for
    // are only zeros in the text.
    const Currency redondeado = importe.round(qMin(decimales, 4));
    QString resultado;
    if (Miles) {
        const QString mascara = QStringLiteral("###,###,###,###0.") + vb::String(decimales, QLatin1Char('0'));
        resultado = vb::Format(QVariant::fromValue(redondeado), mascara);
    } else {
        resultado = plainAmountText(redondeado, decimales);
    }
    // Both layouts write the decimal point even when no digits follow: 1234 arrives here as
    // "1234." or "1234," and loses the last character.
    if (decimales == 0 && (resultado.endsWith(QLatin1Char('.')) || resultado.endsWith(QLatin1Char(','))))
        resultado.chop(1);
    return resultado;
}

bool opensForReading(const QString& Ruta)
{
    QFileInfo info(Ruta);
    if (Ruta.isEmpty() || !info.isFile()) return false;
    // The file is really opened, since one that exists may still be unreadable for this user.
    QFile archivo(Ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return false;
    archivo.close();
    return true;
}

} // namespace

QString FmtMoneda(const QString& Valor, const QVariant& Decimales, bool Miles)
{
    QString resultado;
    const OnError onError = reportedAs(QStringLiteral("FmtMoneda"));
    onError([&] { resultado = formatMoney(Valor, Decimales, Miles); });
    return resultado;
}

bool ExisteArchivo(const QString& Ruta)
{
    return opensForReading(Ruta);
}

bool ArchivoExiste(const QString& Ruta)
{
    return opensForReading(Ruta);
}

bool ValorLogico(const QString& Texto, bool PorDefecto)
{
    // Only a listed word can overrule PorDefecto: an empty text or "X" gives PorDefecto back. The
    // text is compared whole, so the words must come without blanks around them.
    const QString t = vb::UCase(Texto);
    if (PorDefecto)
        return !(t == QLatin1String("FALSE") || t == QLatin1String("FALSO") || t == QLatin1String("0") ||
                 t == QLatin1String("NO") || t == QLatin1String("N"));
    return t == QLatin1String("TRUE") || t == QLatin1String("VERDADERO") || t == QLatin1String("1") ||
           t == QLatin1String("SI") || t == QLatin1String("S");
}

QString FormatoFechaHora()
{
    return QStringLiteral("dd/mm/yy hh:mm");
}

QString FormatoFecha()
{
    return QStringLiteral("dd/mm/yy");
}

QString FormatoHora()
{
    return QStringLiteral("hh:mm");
}

QVariant ConvierteHoraAMinutos(const QString& Texto, const QString& Horas, const QString& Minutos, bool EsHora)
{
    // InStr counts from 1 and gives 0 when there is no colon. "2:30" gives 2 * 60 + 30 = 150; text
    // without a colon is taken as hours, so "1.5" gives 90.
    const auto asTime = [](const QString& t) -> double {
        const int dosPuntos = vb::InStr(t, QStringLiteral(":"));
        if (dosPuntos > 0) return vb::Val(vb::Left(t, dosPuntos - 1)) * 60 + vb::Val(vb::Mid(t, dosPuntos + 1));
        return vb::Val(t) * 60;
    };
    // This goes before the date test so that durations past a day survive: "26:15" gives 1575.
    if (EsHora) return asTime(Texto);
    if (vb::IsDate(Texto)) {
        // Only the time of day counts; the date part is dropped.
        const QDateTime momento = vb::CDate(Texto);
        return double(momento.time().hour() * 60 + momento.time().minute());
    }
    if (vb::Trim(Texto).isEmpty()) {
        const double h = vb::Val(Horas);
        const double m = vb::Val(Minutos);
        // The pair counts as soon as one of the two is above zero: "1" and "20" give 80, "" and
        // "20" give 20.
        if (!(h > 0) && !(m > 0)) return 0.0;
        return h * 60 + m;
    }
    return asTime(Texto);
}

void AbreArchivo(const QString& Ruta, const QVariant& Mostrar)
{
    const bool mostrar = Mostrar.isValid() && !Mostrar.isNull() && Mostrar.toBool();
    InfoEquipo().AbrirDocumento(nullptr, QString(), workstation::quotedWhenBlanks(Ruta), QString(), QString(),
                                mostrar ? 6 : 0);
}

void AplicaEstiloFormulario(QWidget* Form)
{
    if (!Form) return;
    QIcon icono(QStringLiteral(":/ICONQUILLAR"));
    if (icono.isNull()) icono = QIcon(runValues().CarpetaPrograma + QStringLiteral("quillar.ico"));
    if (!icono.isNull()) Form->setWindowIcon(icono);
    // The class name comes from the meta-object, so a window class without Q_OBJECT reports its
    // base class here and gets no toolbar style.
    if (QString::fromLatin1(Form->metaObject()->className()).compare(QLatin1String("FRMMDI"), Qt::CaseInsensitive) != 0)
        return;
    for (const char* nombre : {"UtilNet1", "TBarRep1", "Util0011"}) {
        if (QToolBar* barra = Form->findChild<QToolBar*>(QString::fromLatin1(nombre)))
            barra->setProperty("StyleBar", runValues().EstiloBarras);
    }
    workstation::DoEvents();
}

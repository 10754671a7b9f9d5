/*
 * Checks the helpers reached through UtilCadenas(): reading numbers, spelling amounts in words,
 * shaping strings, coding credentials, asking about errors, picking dates and reading database
 * fields. Number parsing follows the default QLocale, so tests that vary it hold a LocaleScope.
 * Dialog tests install an operator or queue answers before the call, because the call returns only
 * after the dialog is answered. The date tests clear their operator at the end, since it stays
 * installed from one call to the next.
 */
#include <QCalendarWidget>
#include <QDate>
#include <QDialog>
#include <QLocale>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "erplib/ConexionDatos.h"
#include "erplib/SharedObjects.h"
#include "erplib/UtilCadenas.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "platform/ModalSeam.h"

namespace
{

// Sets the workstation locale for one test and puts the tests' own back afterwards.
class LocaleScope
{
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    // Goes back to US English and not to the locale set before, so a scope nested in another would
    // leave US English behind for the rest of the outer one.
    ~LocaleScope() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

const QLocale kEnUs(QLocale::English, QLocale::UnitedStates);
const QLocale kEsAr(QLocale::Spanish, QLocale::Argentina);

struct AmountCase {
    QLocale locale;
    const char* text;
    std::int64_t raw; // Currency scaled by 10,000
};

TEST(UtilCadenas, TextoACurrencyReadsFieldTextsOfTheWorkstationLocale)
{
    // In the comma locale a lone "." without a comma is the decimal point, so "1234.56" gives
    // 1234.56; "1.234.567" has two, which can only be grouping, and gives 1234567. Text after a
    // leading number is dropped and text without one gives 0, with no error in either case.
    const AmountCase cases[] = {
        {kEnUs, "", 0},
        {kEnUs, "   ", 0},
        {kEnUs, "0", 0},
        {kEnUs, "1234.56", 12345600},
        {kEnUs, "1,234.56", 12345600},
        {kEnUs, "1,234,567.5", 12345675000},
        {kEnUs, " -12.5 ", -125000},
        {kEnUs, "+3", 30000},
        {kEnUs, ".25", 2500},
        {kEnUs, "12abc", 120000}, // the leading number
        {kEnUs, "abc", 0},
        {kEnUs, ",5", 0}, // a grouping symbol before any digit ends the number
        {kEnUs, "1.5e3", 15000000},
        {kEsAr, "1.234,56", 12345600},
        {kEsAr, "1234,56", 12345600},
        {kEsAr, "-0,5", -5000},
        {kEsAr, "1234.56", 12345600}, // a plain number with "."
        {kEsAr, "1.234.567", 12345670000},
        {kEsAr, "", 0},
    };
    for (const AmountCase& c : cases) {
        LocaleScope scope(c.locale);
        EXPECT_EQ(UtilCadenas().TextoACurrency(QString::fromUtf8(c.text)).raw(), c.raw)
            << c.text << " in " << c.locale.name().toStdString();
    }
}

TEST(UtilCadenas, AmountsFormattedInTheLocaleReadBackUnchanged)
{
    // Each value has at most two decimals, so the two-decimal masks lose nothing and the text must
    // read back exactly. -1234567.89 also puts two grouping symbols into the text under the
    // grouped masks.
    const double values[] = {0, 0.01, 7.5, -7.5, 999.99, 1234.56, -1234567.89, 987654321.12};
    const char* masks[] = {"############0.00", "###,###,###,###0.00", "###,###,###,###0.0000"};
    for (const QLocale& locale : {kEnUs, kEsAr, QLocale(QLocale::French, QLocale::France)}) {
        LocaleScope scope(locale);
        for (double value : values) {
            for (const char* mask : masks) {
                const QString text = vb::Format(value, QString::fromLatin1(mask));
                EXPECT_EQ(UtilCadenas().TextoACurrency(text), Currency::fromDouble(value))
                    << text.toStdString() << " in " << locale.name().toStdString();
                EXPECT_DOUBLE_EQ(UtilCadenas().TextoADouble(text), value) << text.toStdString();
            }
        }
    }
}

TEST(UtilCadenas, TextoALongAndTextoADouble)
{
    LocaleScope scope(kEsAr);
    EXPECT_EQ(UtilCadenas().TextoALong(""), 0);
    EXPECT_EQ(UtilCadenas().TextoALong("00000123"), 123);
    EXPECT_EQ(UtilCadenas().TextoALong("2,5"), 2); // half to even
    EXPECT_EQ(UtilCadenas().TextoALong("3,5"), 4);
    EXPECT_EQ(UtilCadenas().TextoALong("1.000"), 1); // one "." in a comma locale is a decimal point
    EXPECT_DOUBLE_EQ(UtilCadenas().TextoADouble("21,5"), 21.5);
    EXPECT_DOUBLE_EQ(UtilCadenas().TextoADouble("x"), 0);
    try {
        // Eleven nines exceed 2147483647, the largest 32-bit VB Long, so the call must throw and
        // neither wrap round nor clamp.
        UtilCadenas().TextoALong("99999999999");
        FAIL() << "no overflow";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), VbError::Overflow);
    }
}

TEST(UtilCadenas, EsNumeroAcceptsWholeNumberTextsOnly)
{
    LocaleScope scope(kEnUs);
    // The whole text must be a number here, unlike TextoACurrency, which takes the 12 of "12abc".
    // Blanks around it, grouping and an exponent are accepted. For values that are not text the
    // type decides: integer, double and Currency pass, a null variant and a date do not.
    const struct {
        QVariant value;
        bool numeric;
    } cases[] = {
        {QVariant(QStringLiteral("12")), true},
        {QVariant(QStringLiteral(" -1,234.50 ")), true},
        {QVariant(QStringLiteral("1e3")), true},
        {QVariant(QStringLiteral("")), false},
        {QVariant(QStringLiteral("-")), false},
        {QVariant(QStringLiteral("12a")), false},
        {QVariant(QStringLiteral("1.2.3")), false},
        {QVariant(QStringLiteral("0001-23")), false},
        {QVariant(42), true},
        {QVariant(4.5), true},
        {QVariant::fromValue(Currency(3)), true},
        {QVariant(), false},
        {QVariant(QDate(2024, 1, 1)), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UtilCadenas().EsNumero(c.value), c.numeric) << c.value.toString().toStdString();
}

TEST(UtilCadenas, ImporteEnLetras)
{
    // UNO shortens to UN before MIL or MILLON (21000 is VEINTIUN MIL), a single thousand is MIL
    // without UN, and exactly 100 is CIEN while 101 is CIENTO UNO. Large amounts follow the long
    // scale: 10^9 is MIL MILLONES and 10^12 starts the BILLONES. Cents keep two digits, as in
    // 05/100. On a tie the even cent wins: 16.255 has 25.5 cents and gives 26, 16.245 has 24.5 and
    // gives 24.
    const struct {
        const char* amount;
        const char* words;
    } cases[] = {
        {"1234.56", "MIL DOSCIENTOS TREINTA Y CUATRO CON 56/100"},
        {"0", "CERO CON 00/100"},
        {"", "CERO CON 00/100"},
        {"0.5", "CERO CON 50/100"},
        {"1", "UNO CON 00/100"},
        {"21", "VEINTIUNO CON 00/100"},
        {"21000", "VEINTIUN MIL CON 00/100"},
        {"31", "TREINTA Y UNO CON 00/100"},
        {"41001", "CUARENTA Y UN MIL UNO CON 00/100"},
        {"100", "CIEN CON 00/100"},
        {"101", "CIENTO UNO CON 00/100"},
        {"100000", "CIEN MIL CON 00/100"},
        {"115", "CIENTO QUINCE CON 00/100"},
        {"555", "QUINIENTOS CINCUENTA Y CINCO CON 00/100"},
        {"777", "SETECIENTOS SETENTA Y SIETE CON 00/100"},
        {"999", "NOVECIENTOS NOVENTA Y NUEVE CON 00/100"},
        {"1000", "MIL CON 00/100"},
        {"1000000", "UN MILLON CON 00/100"},
        {"1000001", "UN MILLON UNO CON 00/100"},
        {"2500000", "DOS MILLONES QUINIENTOS MIL CON 00/100"},
        {"21000000", "VEINTIUN MILLONES CON 00/100"},
        {"1000000000", "MIL MILLONES CON 00/100"},
        {"2000000000000", "DOS BILLONES CON 00/100"},
        {"16.255", "DIECISEIS CON 26/100"}, // cents rounded half to even
        {"16.245", "DIECISEIS CON 24/100"},
        {"-22.05", "MENOS VEINTIDOS CON 05/100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UtilCadenas().ImporteEnLetras(QString::fromLatin1(c.amount)), QString::fromLatin1(c.words))
            << c.amount;

    LocaleScope scope(kEsAr); // the default number text of a comma locale
    EXPECT_EQ(UtilCadenas().ImporteEnLetras(vb::CStr(1234.56)),
              QStringLiteral("MIL DOSCIENTOS TREINTA Y CUATRO CON 56/100"));
}

TEST(UtilCadenas, TextFunctions)
{
    auto& u = UtilCadenas();
    // The calls run while the table is built; the loop only compares. Rellenar drops trailing
    // blanks, pads on the left and leaves a text longer than the width whole. NormalizarRuta ends
    // a path with exactly one separator, a backslash for the C: paths and a slash for the others,
    // but keeps an empty path empty. Reemplazar changes nothing when the search text is empty, and
    // Truncar treats a negative length as 0. LimpiarLecturaTarjeta takes the digits between the
    // start mark and ^ or =, drops blanks, and leaves a text without digits unchanged.
    const struct {
        QString got;
        const char* expected;
    } cases[] = {
        {u.Rellenar("1", 4), "   1"},
        {u.Rellenar("NP", 4), "  NP"},
        {u.Rellenar("NP  ", 4), "  NP"},
        {u.Rellenar("12345", 4), "12345"},
        {u.Rellenar("", 2), "  "},
        {u.Rellenar("00000123", 8), "00000123"},
        {u.NormalizarRuta("/tmp/a"), "/tmp/a/"},
        {u.NormalizarRuta("/tmp/a/"), "/tmp/a/"},
        {u.NormalizarRuta("/tmp/a///"), "/tmp/a/"},
        {u.NormalizarRuta("C:\\CARAVEX"), "C:\\CARAVEX\\"},
        {u.NormalizarRuta("C:\\CARAVEX\\\\"), "C:\\CARAVEX\\"},
        {u.NormalizarRuta("C:\\a/b\\"), "C:\\a/b\\"},
        {u.NormalizarRuta("/"), "/"},
        {u.NormalizarRuta("carpeta"), "carpeta/"},
        {u.NormalizarRuta(""), ""},
        {u.QuitarCaracteres("@Server= x;", "="), "@Server x;"},
        {u.QuitarCaracteres("a|b=c-d", "|", "=", "-"), "abcd"},
        {u.QuitarCaracteres(QStringLiteral("V_MA") + QChar(0) + QChar(0xFF) + "X", QString(QChar(0)),
                            QString(QChar(0xFF))),
         "V_MAX"},
        {u.QuitarCaracteres("abab", "ab"), ""},
        {u.QuitarCaracteres("abc", ""), "abc"},
        {u.Reemplazar("|A|B|", "|", ","), ",A,B,"},
        {u.Reemplazar("abc", "", "x"), "abc"},
        {u.Truncar("abcdef", 3), "abc"},
        {u.Truncar("ab", 3), "ab"},
        {u.Truncar("ab", -1), ""},
        {u.DepurarLista("|DESCRIPCION|IDARTICULO|" + QString(40, QLatin1Char(' '))), "|DESCRIPCION|IDARTICULO|"},
        {u.DepurarLista("| A |  B ||"), "|A|B|"},
        {u.DepurarLista("   "), ""},
        {u.LimpiarLecturaTarjeta("%B6034931234567890^PEREZ/JUAN^2512?"), "6034931234567890"},
        {u.LimpiarLecturaTarjeta(";6034931234567890=2512101?"), "6034931234567890"},
        {u.LimpiarLecturaTarjeta("  1234 5678 9012  "), "123456789012"},
        {u.LimpiarLecturaTarjeta("ABCDEFGHIJKL"), "ABCDEFGHIJKL"},
    };
    // Compared as std::string, which keeps an embedded zero character, so one left behind by
    // QuitarCaracteres would show as a difference.
    for (const auto& c : cases)
        EXPECT_EQ(c.got.toStdString(), c.expected);

    EXPECT_EQ(u.CantidadPalabras(""), 0);
    EXPECT_EQ(u.CantidadPalabras("LEN"), 1);
    // Words are runs between blanks, so each bracket standing alone counts: LEN, (, x and ).
    EXPECT_EQ(u.CantidadPalabras("  LEN ( x )  "), 4);
    EXPECT_TRUE(u.SoloDigitos("0123"));
    EXPECT_FALSE(u.SoloDigitos(""));
    EXPECT_FALSE(u.SoloDigitos("12 3"));
    EXPECT_FALSE(u.SoloDigitos("-1"));
    EXPECT_TRUE(u.EstaEnLista("ir", {"AJP", "AJN", "VS", "IR"}));
    // Items are compared whole: "I" is no match although IR begins with it.
    EXPECT_FALSE(u.EstaEnLista("I", {"AJP", "IR"}));
    // Numbers match by value, so the integer 3 finds the double 3.0.
    EXPECT_TRUE(u.EstaEnLista(3, {1, 3.0}));
    EXPECT_FALSE(u.EstaEnLista("x", {}));
}

TEST(UtilCadenas, CodificarStoresACredentialThatDecodesBack)
{
    auto& u = UtilCadenas();
    // The third text carries the |, = and ; that the coded form must not contain. The fourth has
    // accented letters and the euro sign, which Latin-1 cannot hold, so a conversion through it
    // would lose data.
    for (const QString& plain : {QStringLiteral("Quillar"), QStringLiteral("tarnesi"), QStringLiteral("p|a=ss; 'x'"),
                                 QStringLiteral("Año ñandú €"), QString()}) {
        const QString coded = u.Codificar(plain);
        EXPECT_EQ(u.Decodificar(coded), plain);
        if (!plain.isEmpty()) {
            EXPECT_NE(coded, plain);
            EXPECT_FALSE(coded.contains(QLatin1Char('|')) || coded.contains(QLatin1Char('=')) ||
                         coded.contains(QLatin1Char(';')));
        }
    }
    // A value typed by hand into the INI file is taken as it is.
    EXPECT_EQ(u.Decodificar("sa"), QStringLiteral("sa"));
    EXPECT_EQ(u.Decodificar("secreto"), QStringLiteral("secreto"));
}

TEST(UtilCadenas, InformarErrorAsksAbortRetryIgnoreAndReturnsTheAnswer)
{
    ScriptedDialogs dialogs;
    // Answers are handed out in the order queued, one per box, so the three calls below get retry,
    // ignore and abort in turn.
    for (int answer : {vb::vbRetry, vb::vbIgnore, vb::vbAbort})
        dialogs.queueAnswer(answer);
    const VbError error(VbError::FileNotFound, QStringLiteral("  No se encontró el archivo  "), QStringLiteral("x"));
    EXPECT_EQ(UtilCadenas().InformarError(error, {}, QStringLiteral("ValidaTCRegistraciones")), vb::vbRetry);
    EXPECT_EQ(UtilCadenas().InformarError(error, {}, QStringLiteral("Generar")), vb::vbIgnore);
    EXPECT_EQ(UtilCadenas().InformarError(error), vb::vbAbort);

    ASSERT_EQ(dialogs.boxes().size(), 3);
    const auto& box = dialogs.boxes().first();
    EXPECT_EQ(box.buttons, vb::vbAbortRetryIgnore | vb::vbCritical);
    EXPECT_EQ(box.title, QStringLiteral("Aviso al Operador"));
    // The blanks around the description are trimmed and the routine goes on a line of its own; the
    // third call names no routine and gets no such line.
    EXPECT_EQ(box.prompt, QStringLiteral("Error 53: No se encontró el archivo\nRutina: ValidaTCRegistraciones"));
    EXPECT_EQ(dialogs.boxes().last().prompt, QStringLiteral("Error 53: No se encontró el archivo"));
}

TEST(UtilCadenas, SeleccionarFechaGivesThePickedDateOrNothing)
{
    // Acts on the dialog while SeleccionarFecha waits for it, in place of a person. It stays
    // installed, so the second call below picks the same date again.
    workstation::setModalOperator([](QDialog& dialog) {
        auto* calendario = dialog.findChild<QCalendarWidget*>(QStringLiteral("Calendario"));
        ASSERT_NE(calendario, nullptr);
        calendario->setSelectedDate(QDate(2016, 3, 5));
        dialog.accept();
    });
    // Day first: 5 March, not 3 May.
    EXPECT_EQ(UtilCadenas().SeleccionarFecha(), QStringLiteral("05/03/2016"));
    EXPECT_TRUE(vb::IsDate(UtilCadenas().SeleccionarFecha()));

    workstation::setModalOperator([](QDialog& dialog) {
        // A date is chosen and the dialog then rejected, so the empty result shows that accepting
        // decides, not the selection.
        dialog.findChild<QCalendarWidget*>()->setSelectedDate(QDate(2016, 3, 5));
        dialog.reject();
    });
    EXPECT_EQ(UtilCadenas().SeleccionarFecha(), QString());
    workstation::setModalOperator({});
}

TEST(UtilCadenas, SeleccionarFechaOpensOnTheGivenDateWithSpanishNames)
{
    struct Shown {
        QDate selected;
        QString month;
        QString firstDay;
    };
    Shown shown;
    // Captures shown by reference, so the operator must be cleared before this test returns; left
    // installed, it would write to a variable that is gone.
    workstation::setModalOperator([&](QDialog& dialog) {
        auto* calendario = dialog.findChild<QCalendarWidget*>(QStringLiteral("Calendario"));
        ASSERT_NE(calendario, nullptr);
        shown.selected = calendario->selectedDate();
        // The name is the one Qt itself gives the month button inside QCalendarWidget, which is
        // how the displayed month name can be read.
        shown.month = dialog.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"))->text();
        // The row of day names above the days, after the column of week numbers.
        const auto* days = dialog.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        shown.firstDay = days->model()->index(0, 1).data().toString();
        dialog.reject();
    });
    const QDate today = vb::Date();
    const QString thisMonth = QLocale(QLocale::Spanish).standaloneMonthName(today.month());
    // "31/02/2024" has the right form but is no real date, so it falls back to today like blank
    // text and "abc".
    const struct {
        QString initial;
        QDate opensOn;
        QString month;
    } cases[] = {
        {"05/11/2024", QDate(2024, 11, 5), "noviembre"},
        {"31/12/2023", QDate(2023, 12, 31), "diciembre"},
        {"", today, thisMonth},
        {"  ", today, thisMonth},
        {"31/02/2024", today, thisMonth},
        {"abc", today, thisMonth},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UtilCadenas().SeleccionarFecha(c.initial), QString());
        EXPECT_EQ(shown.selected, c.opensOn) << c.initial.toStdString();
        EXPECT_EQ(shown.month, c.month) << shown.month.toStdString();
        EXPECT_EQ(shown.firstDay, QStringLiteral("lun")) << shown.firstDay.toStdString();
    }
    workstation::setModalOperator({});
}

TEST(UtilCadenas, ValorCampoIsNeverNull)
{
    TestDatabase db(false, {QStringLiteral("CREATE TABLE T_VALORES (Codigo varchar(10), Importe money, Cantidad int)"),
                            QStringLiteral("INSERT INTO T_VALORES VALUES (NULL, NULL, 7)")});
    Recordset rs;
    ConexionDatos().AbrirRecordset(QStringLiteral("SELECT Codigo, Importe, Cantidad FROM T_VALORES"), rs);
    ASSERT_FALSE(rs.EOF());
    // The replacement follows the column type: a NULL varchar becomes an empty string, a NULL
    // money becomes 0. The type is checked too, because a null variant also converts to an empty
    // string and would pass the text comparison alone.
    const QVariant codigo = UtilCadenas().ValorCampo(rs.Fields("Codigo"));
    EXPECT_EQ(codigo.typeId(), QMetaType::QString);
    EXPECT_EQ(codigo.toString(), QString());
    const QVariant importe = UtilCadenas().ValorCampo(rs.Fields("Importe"));
    EXPECT_FALSE(importe.isNull());
    EXPECT_EQ(importe.toInt(), 0);
    EXPECT_EQ(UtilCadenas().ValorCampo(rs.Fields("Cantidad")).toInt(), 7);
    EXPECT_EQ(UtilCadenas().ValorCampo(QVariant()).toString(), QString());
    EXPECT_FALSE(UtilCadenas().ValorCampo(QVariant()).isNull());
}

} // namespace

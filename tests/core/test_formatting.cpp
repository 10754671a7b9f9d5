/*
 * Checks the conversions between stored values and shown text: amounts with FmtMoneda, truth words
 * with ValorLogico, times with ConvierteHoraAMinutos, as well as the file existence tests and the
 * fixed date and time formats. FmtMoneda depends on two pieces of global state, the default
 * QLocale and the configured number of decimals, which small scoped helpers set and put back. The
 * money expectations outside those helpers rely on the default locale being en_US.
 */
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/Formatting.h"
#include "core/RunValues.h"
#include "erplib/UtilCadenas.h"
#include "platform/Dialogs.h"

namespace
{

// Puts back en_US at the end, not the locale that was set before, so nesting two of these would
// not return to the outer one.
struct ScopedLocale {
    explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

// The destructor resets the run values as a whole, not just the decimals, so other run values set
// during its lifetime are lost too.
struct ScopedDecimals {
    explicit ScopedDecimals(const QString& decimals) { runValues().CantidadDecimales = decimals; }
    ~ScopedDecimals() { resetRunValues(); }
};

} // namespace

TEST(FmtMoneda, DecimalsMaskAndRounding)
{
    ScopedDecimals configured("3");
    ScriptedDialogs dialogs;
    // Negative decimals are codes: -3 returns the text untouched, -2 shows none, and -1 or a
    // missing value takes the configured 3. A 0 means the locale's currency digits. Ties go to the
    // even digit: 0.125 becomes 0.12 and 0.135 becomes 0.14, but 0.1251 lies above the tie and
    // becomes 0.13. The amount 922337203685477.5807 has more digits than a double keeps, so the
    // arithmetic must be exact.
    struct Case {
        QString value;
        QVariant decimals;
        bool thousands;
        QString expected;
    } cases[] = {
        {"1234.5", -3, false, "1234.5"}, // as is, whatever the text
        {"12,3abc", -3, true, "12,3abc"},
        {"1234.5", -1, false, "1234.500"},         // configured decimals
        {"1234.5", QVariant(), false, "1234.500"}, // left out: configured
        {"1234.5", 0, false, "1234.50"},           // the locale's currency digits (en_US: 2)
        {"1234.5", -2, false, "1234"},             // none, no trailing point; half to even
        {"1235.5", -2, false, "1236"},
        {"1234.5", 2, true, "1,234.50"},
        {"1234567.891", 2, true, "1,234,567.89"},
        {"999", 2, true, "999.00"},
        {"0.125", 2, false, "0.12"}, // half to even
        {"0.135", 2, false, "0.14"},
        {"0.1251", 2, false, "0.13"},
        {"-0.125", 2, false, "-0.12"},
        {"-1234.5", 2, true, "-1,234.50"},
        {"-2.5", -2, false, "-2"},
        {"", 2, false, "0.00"},
        {"7", "2", false, "7.00"}, // decimals given as text
        {"1.23456", 4, false, "1.2346"},
        {"922337203685477.5807", 4, true, "922,337,203,685,477.5807"}, // exact to the last digit
        {"123456789012.345", 2, false, "123456789012.34"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FmtMoneda(c.value, c.decimals, c.thousands), c.expected)
            << c.value.toStdString() << " / " << c.decimals.toString().toStdString();
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST(FmtMoneda, ConfiguredZeroOrEmptyDecimalsTakeTheLocalesDigits)
{
    ScriptedDialogs dialogs;
    for (const QString configured : {"0", "", " "}) {
        ScopedDecimals decimals(configured);
        // A configured 0 does not mean "no decimals" here: en_US gives 2 digits, and the tie in
        // 10.555 goes to the even 10.56.
        EXPECT_EQ(FmtMoneda("10.555", -1), "10.56") << configured.toStdString();
    }
    // A locale whose currency has no decimals: no digits and no trailing separator.
    ScopedLocale japan(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(FmtMoneda("1234.5", 0), "1234");
}

TEST(FmtMoneda, ReadsBackAsTheSameAmount)
{
    const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates),
                               QLocale(QLocale::Spanish, QLocale::Argentina),
                               QLocale(QLocale::German, QLocale::Germany)};
    const QString values[] = {"0", "0.5", "-0.01", "1234.5", "-1234567.89", "99999999.99", "0.125"};
    for (const QLocale& locale : locales) {
        ScopedLocale scoped(locale);
        for (const QString& value : values) {
            for (bool thousands : {false, true}) {
                const QString text = FmtMoneda(value, 2, thousands);
                // The expected side is rounded as well, because formatting with 2 decimals drops
                // digits: 0.125 is shown as 0.12 and must be read back as 0.12.
                EXPECT_EQ(UtilCadenas().TextoACurrency(text), Currency::fromString(value).round(2))
                    << locale.name().toStdString() << " " << value.toStdString() << " -> " << text.toStdString();
            }
        }
    }
    ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    // The loop would also pass if writer and reader shared the wrong separators, so one German
    // text is pinned literally.
    EXPECT_EQ(FmtMoneda("1234.5", 2, true), "1.234,50");
}

TEST(ValorLogico, TextsOfTruth)
{
    // A recognised word decides whatever the default is, in capitals or not; anything else returns
    // the default. The text is not trimmed, so " SI" is not recognised and gives false here.
    const struct {
        QString text;
        bool byDefault;
        bool expected;
    } cases[] = {
        {"si", false, true},        {"S", false, true},  {"1", false, true}, {"True", false, true},
        {"VERDADERO", false, true}, {"x", false, false}, {"", false, false}, {"no", false, false},
        {" SI", false, false},      {"x", true, true},   {"", true, true},   {"falso", true, false},
        {"FALSE", true, false},     {"0", true, false},  {"n", true, false}, {"NO", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValorLogico(c.text, c.byDefault), c.expected) << c.text.toStdString() << " " << c.byDefault;
}

TEST(ConvierteHoraAMinutos, TimesToMinutes)
{
    // The text takes precedence when it is not blank: "3" with 9 and 9 beside it gives 3 * 60 =
    // 180. Otherwise hours and minutes are used, 2 * 60 + 15 = 135. Hours may pass 24, so "25:10"
    // gives 1510; a date in front is dropped, so 08:15 gives 495; and -1 hours gives 0.
    const struct {
        QString text, hours, minutes;
        bool isTime;
        double expected;
    } cases[] = {
        {"1:30", "", "", true, 90},     {"2", "", "", true, 120},    {"10:05", "", "", true, 605},
        {"25:10", "", "", false, 1510}, {"1:30", "", "", false, 90}, {"07/11/2024 08:15", "", "", false, 495},
        {"", "2", "15", false, 135},    {"  ", "0", "0", false, 0},  {"", "-1", "0", false, 0},
        {"", "0", "45", false, 45},     {"3", "9", "9", false, 180},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvierteHoraAMinutos(c.text, c.hours, c.minutes, c.isTime).toDouble(), c.expected)
            << c.text.toStdString() << " " << c.hours.toStdString() << ":" << c.minutes.toStdString();
}

TEST(ExisteArchivo, OnlyReadableFiles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("a file.txt");
    QFile f(file);
    // Opening for writing creates the file with no content, so an empty file must count as
    // existing.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Both names must give the same answers, including false for a folder and for an empty path.
    for (auto* test : {&ExisteArchivo, &ArchivoExiste}) {
        EXPECT_TRUE(test(file));
        EXPECT_FALSE(test(dir.filePath("missing.txt")));
        EXPECT_FALSE(test(dir.path()));
        EXPECT_FALSE(test(""));
    }
    EXPECT_EQ(FormatoFecha(), "dd/mm/yy");
    EXPECT_EQ(FormatoHora(), "hh:mm");
    EXPECT_EQ(FormatoFechaHora(), "dd/mm/yy hh:mm");
}

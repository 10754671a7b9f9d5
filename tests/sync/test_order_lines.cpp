#include <optional>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/VbError.h"
#include "sync/OrderLineReader.h"

TEST(OrderLines, FieldsAreTheTextsTheTabsEnd)
{
    const struct {
        const char* line;
        int passes;
        QStringList fields;
    } cases[] = {
        // Text after the last TAB is no field; each of its characters but the last fills an empty slot.
        {"A\tB\txyz", 8, {"A", "B", "", ""}},
        {"A\tB\tx", 8, {"A", "B"}},
        {"A\tB\t", 8, {"A", "B"}},
        {"A\tB\txyz", 3, {"A", "B"}},
        {"\tB\tC\t", 8, {"", "B", "C"}},
        // Quotes go, blanks around a field go, blanks inside stay.
        {"  'A'  \t\"B C\"\t ' \" \tD\t", 8, {"A", "B C", "", "D"}},
        // A comma belongs to its field: nothing after it moves.
        {"100\tPEREZ, JUAN\t5\t", 8, {"100", "PEREZ, JUAN", "5"}},
        // Lines with nothing to read.
        {"   ", 8, {}},
        {"\t", 8, {}},
        {"", 8, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitOrderLine(QString::fromUtf8(c.line), c.passes), c.fields) << c.line;
}

TEST(OrderLines, FieldsBeyondTheLimitAreIgnored)
{
    QStringList many;
    for (int i = 0; i < 20; ++i)
        many << QString::number(i);
    const QString line = many.join('\t') + '\t';
    EXPECT_EQ(splitOrderLine(line, kHeaderFieldCount), many.mid(0, 16));
    EXPECT_EQ(splitOrderLine(line, kItemFieldCount), many.mid(0, 8));
}

TEST(OrderLines, ClientErrorLinesBeginWithError)
{
    EXPECT_TRUE(isClientErrorLine("ERROR: no se pudo conectar"));
    EXPECT_TRUE(isClientErrorLine("error"));
    EXPECT_TRUE(isClientErrorLine("Errores\t1\t"));
    EXPECT_FALSE(isClientErrorLine(" Error"));
    EXPECT_FALSE(isClientErrorLine("100250\tError\t"));
}

namespace
{

// The error readNumber raised for `text`, or none.
std::optional<VbError> refusalOf(const QString& text)
{
    try {
        readNumber(text, "la cantidad");
    } catch (const VbError& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace

TEST(OrderLines, ANumberIsWhollyANumberOrItIsRefused)
{
    const struct {
        const char* field;
        double value;
    } numbers[] = {{"10.125", 10.125},
                   {"-3", -3},
                   {"+2", 2},
                   {".5", 0.5},
                   {"1.", 1},
                   {" 7 ", 7},
                   {"8e12", 8e12},
                   {"2.5E-1", 0.25},
                   // The largest amounts that fit.
                   {"922337203685477", 922337203685477.0},
                   {"-922337203685477.5", -922337203685477.5},
                   {"922337203685477.5807", 922337203685477.5807},
                   {"-922337203685477.5808", -922337203685477.5808}};
    for (const auto& n : numbers)
        EXPECT_DOUBLE_EQ(readNumber(n.field, "la cantidad"), n.value) << n.field;

    // Text, or a number beyond any amount, or one that would be kept as 0: the same error, naming the field.
    const QString thousandDigits = QString(1000, u'9');
    const QString nul(QChar(0));
    // One ten-thousandth beyond the largest amount is beyond it, though a double cannot tell the two apart.
    QStringList refused{QString(),
                        "abc",
                        "-",
                        ".",
                        "x12",
                        "922337203685478",
                        "-99999999999999999999",
                        thousandDigits,
                        "1e400",
                        "1e-400",
                        "0x10",
                        "922337203685477.5808",
                        "-922337203685477.5809"};
    // A number followed or preceded by anything else is no number ("12,50" would be 12, "12abc" 12, "1e" 1).
    for (const QString& number : {QStringLiteral("12"), QStringLiteral("2.5"), QStringLiteral("8e12")}) {
        for (const QString& after :
             {QStringLiteral("abc"), nul + nul, QStringLiteral("e"), QStringLiteral("e+"), QStringLiteral(",50"),
              QStringLiteral(".3.1"), QStringLiteral(" 5"), QStringLiteral("kg"), QStringLiteral("-")})
            refused << number + after;
        for (const QString& before : {QStringLiteral("abc"), nul, QStringLiteral("e"), QStringLiteral("$"),
                                      QStringLiteral("--"), QStringLiteral("+-"), QStringLiteral("x")})
            refused << before + number;
    }
    for (const QString& text : refused) {
        const std::optional<VbError> e = refusalOf(text);
        if (!e) {
            ADD_FAILURE() << "no error for \"" << text.left(40).toStdString() << "\"";
            continue;
        }
        EXPECT_EQ(e->Number(), VbError::TypeMismatch);
        EXPECT_TRUE(e->Description().contains("la cantidad")) << e->Description().toStdString();
    }
    // A decimal comma is said so.
    for (const QString& text : {QStringLiteral("2,5"), QStringLiteral("12,50"), QStringLiteral("1.000,5")})
        EXPECT_TRUE(refusalOf(text)->Description().endsWith("tiene coma decimal")) << text.toStdString();

    EXPECT_NO_THROW(requireFields({"a", "b", "c", "d"}, kItemFieldsNeeded, "la linea"));
    try {
        requireFields({"a", "b", "c"}, kItemFieldsNeeded, "la linea del item 2 del pedido 100290");
        ADD_FAILURE() << "no error for three fields";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), VbError::SubscriptOutOfRange);
        EXPECT_EQ(e.Description().toStdString(),
                  "Subscript out of range: la linea del item 2 del pedido 100290 tiene 3 campos; se necesitan 4");
    }
}

TEST(OrderLines, AnOrderFileIsItsLinesAndSaysWhetherItsLastLineHasItsEnd)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList lines;
        bool ended;
    } cases[] = {
        {"empty", "", {}, true},
        {"lines ended", "a\tb\t\r\nc\t\r\n", {"a\tb\t", "c\t"}, true},
        {"line feeds alone", "a\t\nc\t\n", {"a\t", "c\t"}, true},
        // Cut: whatever the last character, a last line without its line end.
        {"cut inside a field", "a\t\r\nc\td", {"a\t", "c\td"}, false},
        {"cut after a TAB", "a\t\r\nc\t3\t0\t0\t", {"a\t", "c\t3\t0\t0\t"}, false},
        {"cut between CR and LF", "a\t\r\nc\t\r", {"a\t", "c\t"}, false},
        // Ctrl-Z after the last line end is no data; inside or at the end of a line it is that line's.
        {"end-of-file mark", QByteArray("a\t\r\n\x1A", 5), {"a\t"}, true},
        {"end-of-file marks", QByteArray("a\t\r\n\x1A\x1A", 6), {"a\t"}, true},
        {"only an end-of-file mark", QByteArray("\x1A", 1), {}, true},
        {"a mark ending a cut line", QByteArray("a\t\x1A", 3), {QString("a\t") + QChar(0x1A)}, false},
        {"a mark inside a line", QByteArray("a\x1A\t\r\n", 5), {QString("a") + QChar(0x1A) + "\t"}, true},
        // A UTF-8 byte-order mark is no data, and the text after it is UTF-8.
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "821680\tP\xC3\xA9rez\t\r\n",
         {QString::fromUtf8("821680\tP\u00e9rez\t")},
         true},
        {"only a byte-order mark", "\xEF\xBB\xBF", {}, true},
        {"Windows-1252 without it", "821680\tP\xE9rez\t\r\n", {QString::fromUtf8("821680\tP\u00e9rez\t")}, true},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("PEDIDOS.txt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const OrderFile read = readOrderFile(path);
        EXPECT_EQ(read.lines.join("|").toStdString(), c.lines.join("|").toStdString());
        EXPECT_EQ(read.lines.size(), c.lines.size());
        EXPECT_EQ(read.lastLineEnded, c.ended);
    }
    // A file that is not there raises as reading it does.
    try {
        readOrderFile(dir.filePath("falta.txt"));
        ADD_FAILURE() << "no error";
    } catch (const VbError& error) {
        EXPECT_EQ(error.Number(), VbError::FileNotFound);
    }
}

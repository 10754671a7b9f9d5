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

TEST(OrderLines, NumbersAreTheLeadingNumberAndTextIsRefused)
{
    const struct {
        const char* field;
        double value;
    } numbers[] = {{"10.125", 10.125},
                   {"12,50", 12},
                   {"2,5", 2},
                   {"-3", -3},
                   {".5", 0.5},
                   {" 7 ", 7},
                   {"4kg", 4},
                   {"1.2.3", 1.2},
                   // The largest amounts that fit.
                   {"922337203685477", 922337203685477.0},
                   {"-922337203685477.5", -922337203685477.5}};
    for (const auto& n : numbers)
        EXPECT_DOUBLE_EQ(readNumber(n.field, "la cantidad"), n.value) << n.field;

    // No number, or a number beyond any amount: the same error (it used to be stored as 0).
    const QString thousandDigits = QString(1000, u'9');
    for (const QString& text :
         {QString(), QString("abc"), QString("-"), QString("."), QString("x12"), QString("922337203685478"),
          QString("-99999999999999999999"), thousandDigits, QString("1e400")}) {
        try {
            readNumber(text, "la cantidad");
            ADD_FAILURE() << "no error for \"" << text.left(40).toStdString() << "\"";
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), VbError::TypeMismatch);
            EXPECT_TRUE(e.Description().contains("la cantidad")) << e.Description().toStdString();
        }
    }
    EXPECT_NO_THROW(requireFields({"a", "b", "c", "d"}, kItemFieldsNeeded));
    try {
        requireFields({"a", "b", "c"}, kItemFieldsNeeded);
        ADD_FAILURE() << "no error for three fields";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), VbError::SubscriptOutOfRange);
    }
}

/*
 * Keeps the rows of a result as small typed cells in one row-major vector, and turns a cell into a
 * QVariant only when it is read. Texts and blobs lie end to end in one byte buffer and values of
 * other types in a side list, with each cell holding its offset there. The columns must be set
 * before the first cell is added, because the fill position and the cell lookup both depend on the
 * column count. Reading a text tries it as a date first, while the stored form skips that step.
 */
#include "ResultTable.h"

#include <QDateTime>

#include "platform/Vb.h"

namespace
{

bool digitsAt(const unsigned char* s, int from, int count)
{
    for (int i = from; i < from + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
    }
    return true;
}

// Does no checking of its own: the callers run digitsAt over the same range first.
int number(const unsigned char* s, int from, int count)
{
    int n = 0;
    for (int i = from; i < from + count; ++i)
        n = n * 10 + (s[i] - '0');
    return n;
}

// 'YYYY-MM-DD HH:MM:SS' and 'YYYY-MM-DD' as a moment; an invalid QDateTime for anything else.
QDateTime storedMoment(const unsigned char* s, int n)
{
    // The length is tested first, so the fixed positions read after it lie inside the text.
    if ((n == 10 || n == 19) && s[4] == '-' && s[7] == '-' && digitsAt(s, 0, 4) && digitsAt(s, 5, 2) &&
        digitsAt(s, 8, 2)) {
        const QDate date(number(s, 0, 4), number(s, 5, 2), number(s, 8, 2));
        if (n == 10 && date.isValid()) return QDateTime(date, QTime(0, 0));
        if (n == 19 && s[10] == ' ' && s[13] == ':' && s[16] == ':' && digitsAt(s, 11, 2) && digitsAt(s, 14, 2) &&
            digitsAt(s, 17, 2)) {
            const QTime time(number(s, 11, 2), number(s, 14, 2), number(s, 17, 2));
            if (date.isValid() && time.isValid()) return QDateTime(date, time);
        }
    }
    return QDateTime();
}

} // namespace

QVariant readStoredText(const char* utf8, int size)
{
    // A text of the right shape that is no real date, such as '2024-02-30', fails isValid() and
    // stays a text.
    if (size == 10 || size == 19) {
        const QDateTime moment = storedMoment(reinterpret_cast<const unsigned char*>(utf8), size);
        if (moment.isValid()) return moment;
    }
    return QString::fromUtf8(utf8, size);
}

QVariant readStoredText(const QString& text)
{
    if (text.size() == 10 || text.size() == 19) {
        // The Latin-1 copy serves only the date test; a text that is no date is returned from the
        // original, with its characters intact.
        const QByteArray latin = text.toLatin1();
        const QDateTime moment =
            storedMoment(reinterpret_cast<const unsigned char*>(latin.constData()), int(latin.size()));
        if (moment.isValid()) return moment;
    }
    return text;
}

bool isNumericDeclaration(const char* declared)
{
    if (!declared) return false;
    const QByteArray t = QByteArray(declared).toUpper();
    // Matches parts of the name, so 'decimal(10,2)' passes through DEC and 'bigint' through INT.
    return t.contains("INT") || t.contains("NUM") || t.contains("DEC") || t.contains("REAL") || t.contains("FLOA") ||
           t.contains("DOUB") || t.contains("MONEY") || t.contains("BIT");
}

ResultColumns::ResultColumns(QStringList names_, QList<bool> declaredNumeric_, QList<bool> undecided_)
    : names(std::move(names_)), declaredNumeric(std::move(declaredNumeric_)), undecided(std::move(undecided_))
{
    // Runs backwards because insert() replaces an existing key: for A, B, a the key "a" gets 2,
    // then 0, so the first column wins.
    for (int c = int(names.size()) - 1; c >= 0; --c)
        index.insert(names[c].toCaseFolded(), c);
}

int ResultColumns::find(const QString& name) const
{
    // Callers ask for the same few names row after row: each spelling is folded once.
    const auto it = asked.constFind(name);
    if (it != asked.constEnd()) return it.value();
    const int column = index.value(name.trimmed().toCaseFolded(), -1);
    // Misses are kept too, as -1. Past 256 spellings nothing more is remembered, and new ones are
    // looked up in the index each time.
    if (asked.size() < 256) asked.insert(name, column);
    return column;
}

void ResultTable::setColumns(std::shared_ptr<const ResultColumns> columns)
{
    m_columns = std::move(columns);
    m_numbersSeen = QList<bool>(m_columns ? m_columns->count() : 0, false);
}

bool ResultTable::numeric(int column) const
{
    if (!m_columns || column < 0 || column >= columnCount()) return false;
    return m_columns->declaredNumeric[column] || m_numbersSeen[column];
}

void ResultTable::clear()
{
    *this = ResultTable();
}

void ResultTable::add(const Cell& cell)
{
    // The column follows from the cells already held: with 3 columns and 7 cells, the next goes to
    // column 1. Every value of a row, Null included, must therefore be added, and there must be at
    // least one column.
    const int column = int(m_cells.size() % size_t(columnCount()));
    if ((cell.type == Type::Integer || cell.type == Type::Real) && m_columns->undecided[column])
        m_numbersSeen[column] = true;
    m_cells.push_back(cell);
}

void ResultTable::addNull()
{
    add(Cell());
}

void ResultTable::addInteger(qint64 value)
{
    Cell c;
    c.type = Type::Integer;
    c.integer = value;
    add(c);
}

void ResultTable::addReal(double value)
{
    Cell c;
    c.type = Type::Real;
    c.real = value;
    add(c);
}

void ResultTable::addText(const char* utf8, int size)
{
    Cell c;
    c.type = Type::Text;
    c.size = quint32(size);
    // Taken before the append, so it marks where these bytes start; an offset stays valid when the
    // buffer reallocates.
    c.offset = m_bytes.size();
    m_bytes.append(utf8, size);
    add(c);
}

void ResultTable::addBlob(const void* bytes, int size)
{
    addText(static_cast<const char*>(bytes), size);
    m_cells.back().type = Type::Blob;
}

// Appends any bytes or side value at once, but leaves placing the returned cell to the caller.
ResultTable::Cell ResultTable::encode(const QVariant& stored)
{
    Cell c;
    if (!stored.isValid() || stored.isNull()) return c;
    if (const QVariant number = vb::storedNumber(stored); number.isValid()) {
        if (number.userType() == QMetaType::LongLong) {
            c.type = Type::Integer;
            c.integer = number.toLongLong();
        } else {
            c.type = Type::Real;
            c.real = number.toDouble();
        }
        return c;
    }
    if (stored.userType() == QMetaType::QString || stored.userType() == QMetaType::QByteArray) {
        const QByteArray bytes =
            stored.userType() == QMetaType::QString ? stored.toString().toUtf8() : stored.toByteArray();
        c.type = stored.userType() == QMetaType::QString ? Type::Text : Type::Blob;
        c.size = quint32(bytes.size());
        c.offset = m_bytes.size();
        m_bytes.append(bytes);
        return c;
    }
    c.type = Type::Other;
    c.offset = m_others.size();
    m_others.append(stored);
    return c;
}

void ResultTable::addStored(const QVariant& stored)
{
    add(encode(stored));
}

// Bypasses add(), so m_numbersSeen stays as it was. The list needs one value per column, or the
// cells of later rows would shift.
void ResultTable::appendStoredRow(const QList<QVariant>& stored)
{
    for (const QVariant& v : stored)
        m_cells.push_back(encode(v));
    ++m_rows;
}

// The cell is replaced in place, at index 9 for row 2, column 1 of 4 columns; bytes of the former
// text stay in the buffer until the table is cleared.
void ResultTable::setStored(int row, int column, const QVariant& stored)
{
    m_cells[size_t(row) * size_t(columnCount()) + size_t(column)] = encode(stored);
}

QVariant ResultTable::value(int row, int column) const
{
    const Cell& c = cell(row, column);
    switch (c.type) {
    case Type::Null:
        return QVariant();
    case Type::Integer:
        return qlonglong(c.integer);
    case Type::Real:
        return c.real;
    case Type::Text:
        return readStoredText(m_bytes.constData() + c.offset, int(c.size));
    case Type::Blob:
        return m_bytes.mid(c.offset, c.size);
    case Type::Other:
        return m_others[c.offset];
    }
    return QVariant();
}

QVariant ResultTable::stored(int row, int column) const
{
    const Cell& c = cell(row, column);
    if (c.type == Type::Text) return QString::fromUtf8(m_bytes.constData() + c.offset, c.size);
    return value(row, column);
}

/*
 * Checks the Windows-1252 conversion and the text file class built on it, from single bytes up to
 * writes that fail halfway. Two helpers read and write raw bytes past AnsiFile, so that line ends
 * and encoding are judged independently of the class. Expected errors go through caught(), which
 * turns a thrown VbError into a value to compare. FileSizeLimit makes writes fail on demand, for
 * the last test, where no accepted line may be lost or doubled.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

#include "platform/AnsiFile.h"
#include "platform/VbError.h"

namespace
{

// Opened without text mode, so CR LF arrives unchanged. EXPECT is used because a fatal gtest
// assertion needs a function returning void; after a failed open the result is simply empty.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
    return f.readAll();
}

// The bytes are on disk on return, since the QFile closes as it goes out of scope; callers open
// the same path right after.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
    f.write(bytes);
}

// Number 0 stands for "nothing was thrown", so comparing with an expected number also fails when
// the error never came. Exceptions of other types pass through.
VbError caught(const std::function<void()>& f)
{
    try {
        f();
    } catch (const VbError& e) {
        return e;
    }
    return VbError(0, QString());
}

// Files of this process cannot grow past `bytes` while it lives, as on a full disk (writes fail with EFBIG).
class FileSizeLimit
{
public:
    // The signal is ignored first because its default action ends the process at the first write
    // past the limit; ignored, that write just returns an error.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        // Only the soft limit is lowered. The hard one stays as read, which lets the destructor
        // raise the soft limit again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the handler: in the reverse order a write in between could
        // meet the low limit with the signal's old action in force.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};

} // namespace

TEST(Ansi, EncodesAndDecodesWindows1252)
{
    const QString text = QString::fromUtf8("€ ñ á Ñ “x” – ‰ Ÿ ÿ ¿");
    const QByteArray bytes = ansi::encode(text);
    EXPECT_EQ(bytes, QByteArray("\x80 \xF1 \xE1 \xD1 \x93x\x94 \x96 \x89 \x9F \xFF \xBF"));
    EXPECT_EQ(ansi::decode(bytes), text);

    // Every byte has a character and comes back as itself, the five unassigned ones included.
    QByteArray all;
    // The counter is an int because a char cannot reach 256 and the loop would never end.
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString decoded = ansi::decode(all);
    EXPECT_EQ(ansi::encode(decoded), all);
    // Indexing by byte value works because each byte decodes to exactly one QChar. 0x81,
    // unassigned in the code page, keeps its own number, while 0x8A becomes U+0160.
    EXPECT_EQ(decoded[0x81], QChar(0x81));
    EXPECT_EQ(decoded[0x8A], QChar(0x160));

    // Characters outside the code page become "?", one per character.
    EXPECT_EQ(ansi::encode(QString::fromUtf8("a\u4E2Db😀c\u0085")), QByteArray("a?b?c?"));
}

TEST(AnsiFile, PrintLineWritesCrLfAndAppendKeepsWhatWasThere)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("PRODUCTOS.txt");
    {
        // The inner block closes the file through its destructor, so the bytes are complete when
        // they are read below.
        AnsiFile f(path, AnsiFile::Output);
        f.PrintLine(QString::fromUtf8("Año\tCañería €"));
        f.PrintLine(QString());
    }
    // The literal is split because a hex escape takes in every hex digit that follows: "\xF1"
    // directly before "e" would be read as one longer number.
    EXPECT_EQ(readBytes(path), QByteArray("A\xF1o\tCa\xF1"
                                          "er\xED"
                                          "a \x80\r\n\r\n"));

    writeAnsiLines(path, {QStringLiteral("x")}, true);
    EXPECT_EQ(readBytes(path), QByteArray("A\xF1o\tCa\xF1"
                                          "er\xED"
                                          "a \x80\r\n\r\nx\r\n"));

    writeAnsiLines(path, {QStringLiteral("new")});
    EXPECT_EQ(readBytes(path), QByteArray("new\r\n"));

    // Opening for Output already empties the file, even if nothing is printed.
    AnsiFile empty(path, AnsiFile::Output);
    empty.Close();
    EXPECT_EQ(readBytes(path), QByteArray());
}

TEST(AnsiFile, ManyLinesThroughOneOpenFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.txt");
    AnsiFile out(path, AnsiFile::Output);
    for (int i = 0; i < 120000; ++i)
        out.PrintLine(QString::number(i));
    out.Close();
    const QStringList lines = readAnsiLines(path);
    // Fatal on a mismatch, as first() and last() must not be called on an empty list.
    ASSERT_EQ(lines.size(), 120000);
    EXPECT_EQ(lines.first(), QStringLiteral("0"));
    EXPECT_EQ(lines.last(), QStringLiteral("119999"));
}

TEST(AnsiFile, LineInputAcceptsEveryLineEnd)
{
    // CR LF is one line end, but LF CR is two: "a\n\rb" gives "a", "" and "b". A line end closes
    // its line and starts no further one, so "a\r\n" is one line, "\n\n" two empty ones, and an
    // empty file has none.
    struct Case {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\n\n", {"", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {"x\xF1\r\n", {QString::fromUtf8("xñ")}},
        {"", {}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("in.txt");
    for (const Case& c : cases) {
        writeBytes(path, c.bytes);
        EXPECT_EQ(readAnsiLines(path), c.lines) << c.bytes.toHex().constData();
    }

    writeBytes(path, "only\r\n");
    AnsiFile f(path, AnsiFile::Input);
    EXPECT_FALSE(f.Eof());
    EXPECT_EQ(f.LineInput(), QStringLiteral("only"));
    // Eof() is true as soon as the last line is read, so a loop that tests it before each
    // LineInput() gets no extra empty line.
    EXPECT_TRUE(f.Eof());
    const VbError past = caught([&] { f.LineInput(); });
    EXPECT_EQ(past.Number(), VbError::InputPastEnd);
    EXPECT_TRUE(past.Description().contains(QStringLiteral("in.txt"))) << qPrintable(past.Description());
}

TEST(AnsiFile, FailuresNameThePath)
{
    QTemporaryDir dir;
    // A missing file in an existing folder and a missing folder give different numbers, in Input
    // mode too. A folder opened as if it were a file counts as an access error.
    struct Case {
        QString path;
        AnsiFile::Mode mode;
        long number;
    } cases[] = {
        {dir.filePath("missing.txt"), AnsiFile::Input, VbError::FileNotFound},
        {dir.filePath("nofolder/x.txt"), AnsiFile::Input, VbError::PathNotFound},
        {dir.filePath("nofolder/x.txt"), AnsiFile::Output, VbError::PathNotFound},
        {dir.filePath("nofolder/x.txt"), AnsiFile::Append, VbError::PathNotFound},
        {dir.path(), AnsiFile::Output, VbError::PathFileAccess},
        {dir.path(), AnsiFile::Input, VbError::PathFileAccess},
    };
    for (const Case& c : cases) {
        // The constructor opens the file, so the error leaves it directly and no object remains to
        // be closed.
        const VbError e = caught([&] { AnsiFile f(c.path, c.mode); });
        EXPECT_EQ(e.Number(), c.number) << qPrintable(c.path) << " mode " << c.mode;
        EXPECT_TRUE(e.Description().contains(QDir::toNativeSeparators(c.path))) << qPrintable(e.Description());
    }

    if (::geteuid() != 0) { // root writes anywhere
        const QString locked = dir.filePath("locked.txt");
        writeBytes(locked, "x\r\n");
        QFile::setPermissions(locked, QFileDevice::ReadOwner);
        EXPECT_EQ(caught([&] { AnsiFile f(locked, AnsiFile::Append); }).Number(), VbError::PathFileAccess);
    }

    // Reading from a file open for output (and the reverse) is a bad file mode, not a crash.
    AnsiFile out(dir.filePath("o.txt"), AnsiFile::Output);
    EXPECT_EQ(caught([&] { out.LineInput(); }).Number(), VbError::BadFileMode);
    // Without a file there is no mode to be wrong, hence BadFileName here where the open file
    // above gives BadFileMode.
    AnsiFile closed;
    EXPECT_FALSE(closed.IsOpen());
    EXPECT_EQ(caught([&] { closed.PrintLine(QStringLiteral("x")); }).Number(), VbError::BadFileName);
}

TEST(AnsiFile, AFailedWriteLosesNoLineAndRetryWritesItOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.htm");
    // Five digits, a blank and 90 letters make 96 characters, 98 bytes with CR LF. The limit of
    // 1000 bytes therefore has room for ten whole lines, and the number in front shows any line
    // lost, doubled or out of place.
    const auto line = [](int i) { return QStringLiteral("%1 ").arg(i, 5, 10, QLatin1Char('0')) + QString(90, u'x'); };
    AnsiFile file(path, AnsiFile::Output);
    QStringList expected;
    int failedAt = -1;
    {
        const FileSizeLimit full(1000);
        for (int i = 0; i < 2000 && failedAt < 0; ++i) {
            const VbError e = caught([&] { file.PrintLine(line(i)); });
            if (e.Number() != 0) {
                EXPECT_EQ(e.Number(), VbError::PathFileAccess);
                failedAt = i;
            } else {
                // Only lines whose PrintLine() returned are expected. Some may still be held in
                // memory, and they have to reach the file later all the same.
                expected.append(line(i));
            }
        }
    }
    ASSERT_GT(failedAt, 0) << "the limit never stopped a write";
    // Room again: the failed line printed again, and more lines, all land once and in order.
    for (int i = failedAt; i < failedAt + 10; ++i) {
        // Starts again at the line that failed. Had the file kept that line despite the error, it
        // would now appear twice in the final comparison.
        file.PrintLine(line(i));
        expected.append(line(i));
    }
    {
        // A failed close keeps the file open with what it still holds.
        const FileSizeLimit full(1000);
        EXPECT_EQ(caught([&] { file.Close(); }).Number(), VbError::PathFileAccess);
        EXPECT_TRUE(file.IsOpen());
    }
    // The same close, repeated once there is room, writes what the failed one left.
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(readAnsiLines(path), expected);
}

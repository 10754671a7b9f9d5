/*
 * Reads and writes text files as Windows-1252 bytes and throws failures as VbError. For input,
 * Open loads the whole file into m_buffer and the read methods hand it out by moving m_readPos; in
 * the output modes the same buffer collects encoded lines until flush writes them. A writer has to
 * call Close to learn whether the last lines were stored, because the destructor merely logs a
 * failure. The two free functions at the end wrap this open, loop and close order for a whole list
 * of lines.
 */
#include "AnsiFile.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <array>

#include "VbError.h"

namespace
{

// Windows-1252 bytes 0x80-0x9F; the five bytes the code page leaves undefined keep their own value.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a character, -1 when the code page has none.
int byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    // The position in the table gives the byte: U+20AC is entry 0 and becomes 0x80, U+2122 is
    // entry 25 and becomes 0x99. U+0080 has no entry, so it ends as -1, while U+0081 maps to
    // itself.
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == c) return int(0x80 + i);
    }
    return -1;
}

char encodeChar(char16_t c)
{
    const int byte = byteOf(c);
    return byte < 0 ? '?' : char(byte);
}

// In bytes, 65,536: PrintLine gathers this much before it writes, which saves a system call per
// line on an unbuffered file.
constexpr qsizetype FlushThreshold = 64 * 1024;

} // namespace

namespace ansi
{

QByteArray encode(const QString& text)
{
    // One byte per character at most: written in place, then cut to the bytes written.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    const QChar* in = text.constData();
    const qsizetype size = text.size();
    qsizetype written = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = in[i];
        // A pair takes two QChars but gives one byte, which is why the result can be shorter than
        // the text. A surrogate without its partner falls through to encodeChar and becomes "?"
        // too.
        if (c.isHighSurrogate() && i + 1 < size && in[i + 1].isLowSurrogate()) {
            out[written++] = '?'; // one mark for the whole character
            ++i;
            continue;
        }
        out[written++] = c.unicode() < 0x80 ? char(c.unicode()) : encodeChar(c.unicode());
    }
    bytes.truncate(written);
    return bytes;
}

bool encodable(char16_t c)
{
    return byteOf(c) >= 0;
}

QString decode(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // miss the range test below.
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(HighControls[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
}

// CR, LF and CR LF each end one line. "a\r\n\nb\n" gives "a", "" and "b": the blank line counts,
// but the final terminator adds no empty line after it. An empty text gives an empty list.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n') ++i;
            start = i + 1;
        }
    }
    if (start < size) lines.append(text.mid(start));
    return lines;
}

} // namespace ansi

AnsiFile::~AnsiFile()
{
    // An exception that leaves a destructor ends the program, so a failed last write is caught
    // here and its pending lines are lost.
    try {
        Close();
    } catch (const VbError& error) {
        qWarning().noquote() << "Could not finish writing" << m_path << ":" << error.Description();
    }
}

void AnsiFile::raise(long number, const QString& what) const
{
    throw VbError(number, what, QStringLiteral("AnsiFile"));
}

void AnsiFile::raiseAccess(const QString& detail, const QString& reason) const
{
    const QString path = QDir::toNativeSeparators(m_path);
    // The two-argument arg() fills both places in one pass, so a "%2" inside the path is not taken
    // for the place of the reason.
    raise(VbError::PathFileAccess,
          QStringLiteral("Path/File access error: ") + (reason.isNull() ? detail.arg(path) : detail.arg(path, reason)));
}

void AnsiFile::requireOpen() const
{
    if (!m_open) raise(VbError::BadFileName, QStringLiteral("Bad file name or number: no file is open"));
}

void AnsiFile::Open(const QString& path, Mode mode)
{
    // Runs before any member changes: if the previous file cannot be flushed, this throws and that
    // file stays open with its own path, mode and pending lines.
    if (m_open) Close();
    m_path = path;
    m_mode = mode;
    m_buffer.clear();
    m_readPos = 0;

    const QFileInfo info(path);
    if (path.isEmpty()) raise(VbError::BadFileName, QStringLiteral("Bad file name: the file name is empty"));
    // The folder is tested before the file, so a missing folder gives PathNotFound and a missing
    // file in an existing folder gives FileNotFound.
    if (!info.absoluteDir().exists())
        raise(VbError::PathNotFound, QStringLiteral("Path not found: %1").arg(QDir::toNativeSeparators(path)));
    if (info.isDir()) raiseAccess(QStringLiteral("%1 is a folder"));

    m_file.setFileName(path);
    if (mode == Input) {
        if (!info.exists())
            raise(VbError::FileNotFound, QStringLiteral("File not found: %1").arg(QDir::toNativeSeparators(path)));
        if (!m_file.open(QIODevice::ReadOnly)) raiseAccess(QStringLiteral("%1 (%2)"), m_file.errorString());
        m_buffer = m_file.readAll();
        // The error state and its text are taken before the close, which can reset both.
        const bool failed = m_file.error() != QFileDevice::NoError;
        const QString reason = m_file.errorString();
        m_file.close();
        if (failed) raiseAccess(QStringLiteral("%1 (%2)"), reason);
    } else {
        // Our own buffer is the only one, so that a failed write knows what is still pending.
        const QIODevice::OpenMode openMode =
            QIODevice::Unbuffered |
            (mode == Append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate);
        if (!m_file.open(openMode)) raiseAccess(QStringLiteral("%1 (%2)"), m_file.errorString());
    }
    // Set last, so that a throw anywhere above leaves the object closed and later reads or prints
    // fail in requireOpen.
    m_open = true;
}

void AnsiFile::flush()
{
    // A failed write keeps what is still pending, for the next one.
    while (!m_buffer.isEmpty()) {
        const qint64 written = m_file.write(m_buffer);
        // Zero counts as a failure as well; otherwise a device that accepts nothing would keep
        // this loop running forever.
        if (written <= 0) raiseAccess(QStringLiteral("could not write %1 (%2)"), m_file.errorString());
        // A write may take just part of the data: of 70,000 bytes with 40,000 accepted, the other
        // 30,000 go in the next round.
        m_buffer.remove(0, written);
    }
}

void AnsiFile::Close()
{
    if (!m_open) return;
    if (m_mode != Input) flush(); // on failure the file stays open with its pending lines
    m_open = false;
    m_buffer.clear();
    m_readPos = 0;
    m_file.close();
}

bool AnsiFile::IsOpen() const
{
    return m_open;
}

void AnsiFile::PrintLine(const QString& text)
{
    requireOpen();
    if (m_mode == Input)
        raise(VbError::BadFileMode,
              QStringLiteral("Bad file mode: %1 is open for input").arg(QDir::toNativeSeparators(m_path)));
    // Remembers where this line starts, so that its size with the CR LF is known if the flush
    // fails.
    const qsizetype before = m_buffer.size();
    m_buffer += ansi::encode(text);
    m_buffer += "\r\n";
    if (m_buffer.size() < FlushThreshold) return;
    const qsizetype lineBytes = m_buffer.size() - before;
    try {
        flush();
    } catch (...) {
        // This line counts as not written, so that printing it again writes it once; the lines before it
        // stay pending.
        if (m_buffer.size() >= lineBytes) m_buffer.chop(lineBytes);
        throw;
    }
}

QString AnsiFile::LineInput()
{
    requireOpen();
    if (m_mode != Input)
        raise(VbError::BadFileMode,
              QStringLiteral("Bad file mode: %1 is open for output").arg(QDir::toNativeSeparators(m_path)));
    // Reading at the end is an error and not an empty line, so callers test Eof first.
    if (m_readPos >= m_buffer.size())
        raise(VbError::InputPastEnd,
              QStringLiteral("Input past end of file: %1").arg(QDir::toNativeSeparators(m_path)));
    const char* data = m_buffer.constData();
    const qsizetype size = m_buffer.size();
    qsizetype end = m_readPos;
    while (end < size && data[end] != '\r' && data[end] != '\n')
        ++end;
    // fromRawData wraps the buffer without copying it; decode builds its own text at once, so
    // nothing refers to m_buffer afterwards.
    const QString line = ansi::decode(QByteArray::fromRawData(data + m_readPos, end - m_readPos));
    // Steps over one terminator, with CR LF as a unit. In "A\r\nB" the first call moves m_readPos
    // from 0 to 3, and the second returns "B" and reaches the end.
    if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n')
        end += 2;
    else if (end < size)
        end += 1;
    m_readPos = end;
    return line;
}

// Hands over what has not been read yet, undecoded and with its line ends, and moves to the end.
// Unlike LineInput, it returns an empty array there instead of throwing.
QByteArray AnsiFile::InputBytes()
{
    requireOpen();
    if (m_mode != Input)
        raise(VbError::BadFileMode,
              QStringLiteral("Bad file mode: %1 is open for output").arg(QDir::toNativeSeparators(m_path)));
    const QByteArray bytes = m_buffer.mid(m_readPos);
    m_readPos = m_buffer.size();
    return bytes;
}

bool AnsiFile::Eof()
{
    requireOpen();
    // A file open for writing has nothing to read, so it reports its end at once.
    return m_mode != Input || m_readPos >= m_buffer.size();
}

QStringList readAnsiLines(const QString& path)
{
    AnsiFile file(path, AnsiFile::Input);
    QStringList lines;
    while (!file.Eof())
        lines.append(file.LineInput());
    file.Close();
    return lines;
}

void writeAnsiLines(const QString& path, const QStringList& lines, bool append)
{
    AnsiFile file(path, append ? AnsiFile::Append : AnsiFile::Output);
    for (const QString& line : lines)
        file.PrintLine(line);
    // Closed explicitly so that a failure to write the last lines reaches the caller; left to the
    // destructor, it would just be logged.
    file.Close();
}

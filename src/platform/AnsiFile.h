#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// Text files as the program writes and reads them: Windows-1252 bytes, every line ending in CR LF.
namespace ansi
{
QByteArray encode(const QString& text); // characters outside Windows-1252 become "?"
bool encodable(char16_t c);             // whether Windows-1252 holds the character
QString decode(const QByteArray& bytes);
// The lines of a text as Line Input reads them: CR LF, CR or LF end a line; a final line end does not
// start another line.
QStringList splitLines(const QString& text);
} // namespace ansi

// One open text file (Open ... For Output / Append / Input). Failures raise VbError, the description
// naming the path: 53 file not found, 75 path/file access error (also a failed write), 76 path not
// found, 62 input past end of file, 52 no file open or no name, 54 reading a file open for output or
// the reverse. A file open for input is read whole when it is opened.
// The file is closed by Close() or on destruction (where a failed final write can only be logged:
// call Close() to learn about it). A failed write loses nothing that was printed before it: those lines stay
// pending (a failed Close leaves the file open with them), and the line whose PrintLine failed counts as not
// written, so a retry prints it once.
class AnsiFile
{
public:
    enum Mode { Input, Output, Append };

    AnsiFile() = default;
    AnsiFile(const QString& path, Mode mode) { Open(path, mode); }
    ~AnsiFile();
    AnsiFile(const AnsiFile&) = delete;
    AnsiFile& operator=(const AnsiFile&) = delete;

    void Open(const QString& path, Mode mode);
    void Close();
    bool IsOpen() const;

    // Print #f, text: the text and CR LF. Writes are buffered; Close() flushes.
    void PrintLine(const QString& text);
    // Line Input #f: the next line without its end (CR LF, CR or LF end a line).
    QString LineInput();
    // The bytes of a file open for input that are not read yet (the whole file before the first LineInput), as
    // the file holds them; they count as read.
    QByteArray InputBytes();
    bool Eof();

private:
    void flush();
    void requireOpen() const;
    [[noreturn]] void raise(long number, const QString& what) const;
    // Error 75 on this file: "Path/File access error: " and `detail`, its %1 the path and %2 the reason
    // when one is given.
    [[noreturn]] void raiseAccess(const QString& detail, const QString& reason = QString()) const;

    QFile m_file;
    QByteArray m_buffer; // pending output, or the whole content of a file open for input
    qsizetype m_readPos = 0;
    Mode m_mode = Input;
    bool m_open = false;
    QString m_path;
};

// Whole-file helpers on the same encoding.
QStringList readAnsiLines(const QString& path); // raises like LineInput
void writeAnsiLines(const QString& path, const QStringList& lines, bool append = false);

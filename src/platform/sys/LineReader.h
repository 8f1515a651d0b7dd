#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Reading a text file line by line, as the importers read the files other
// programs wrote: lines end at CR, LF or CR LF (each line reports which), and
// a line is decoded as UTF-8 after a UTF-8 byte order mark at the start of
// the file or when its bytes are valid UTF-8, else as Windows-1252. The file
// is read in blocks, never held whole.
namespace platform::sys {

enum class LineEnd { None, CR, LF, CRLF };

// "", "\r", "\n" or "\r\n".
QString lineEndText(LineEnd end);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// values past U+10FFFF).
bool isValidUtf8(const char* data, qsizetype size);
// A Windows-1252 text in Unicode; the five codes the page leaves unassigned
// keep their own value.
QString fromWindows1252(const char* data, qsizetype size);

class LineReader {
public:
    LineReader() = default;
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens the file from its start: Error 53 when absent, 75 (or 70 when
    // refused) when it cannot be read. A file open before is closed.
    void open(const QString& path);
    void close();
    bool isOpen() const { return file_.isOpen(); }
    QString path() const { return file_.fileName(); }

    // The next line without its terminator; false at the end of the file (an
    // empty last line after a final terminator is no line). Error 75 when a
    // read fails.
    bool readLine(QString& line);
    bool atEnd();

    // Of the line read last: its terminator (None for a last line without
    // one), and whether it was decoded as UTF-8.
    LineEnd lineEnd() const { return lineEnd_; }
    QString lineEndText() const { return sys::lineEndText(lineEnd_); }
    bool lineWasUtf8() const { return lineUtf8_; }
    // The file began with a UTF-8 byte order mark.
    bool hasUtf8Bom() const { return bom_; }
    // Bytes of the file consumed so far, and its size when opened.
    qint64 position() const { return consumed_; }
    qint64 size() const { return size_; }

private:
    bool fill(); // reads the next block; false at the end of the file
    QFile file_;
    QByteArray buffer_;
    qsizetype start_ = 0; // first byte of buffer_ not consumed
    bool eof_ = false;
    bool bom_ = false;
    LineEnd lineEnd_ = LineEnd::None;
    bool lineUtf8_ = false;
    qint64 consumed_ = 0;
    qint64 size_ = 0;
};

} // namespace platform::sys

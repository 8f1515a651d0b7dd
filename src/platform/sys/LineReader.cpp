/*
 * Turns a file's bytes into decoded lines through a sliding buffer. open() resets the state, loads
 * the first block and steps over a byte order mark; readLine() then searches from start_ for a
 * terminator and calls fill() whenever the buffer runs out. Since fill() drops the consumed front
 * of the buffer, positions have to be carried across it as offsets from start_. Without a mark
 * each line picks its own decoding, so UTF-8 and Windows-1252 lines may alternate in one file.
 */
#include "platform/sys/LineReader.h"

#include "platform/core/Error.h"

#include <QFileInfo>

namespace platform::sys {

namespace {

constexpr qsizetype kLineReaderBlock = 64 * 1024;

// Windows-1252 0x80-0x9F; 0 where the page assigns nothing.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

QString lineEndText(LineEnd end) {
    switch (end) {
    case LineEnd::CR:
        return QStringLiteral("\r");
    case LineEnd::LF:
        return QStringLiteral("\n");
    case LineEnd::CRLF:
        return QStringLiteral("\r\n");
    case LineEnd::None:
        break;
    }
    return {};
}

// Rebuilds each code point to check its range. E2 82 AC starts with cp 0x02, grows to 0x82 and
// ends as 0x20AC, which is accepted; E0 80 80 ends as 0, below 0x800, and is rejected as overlong.
// Empty input is valid.
bool isValidUtf8(const char* data, qsizetype size) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
    while (i < size) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        // C0 and C1 fall through to the refusal because they could only begin overlong forms, as
        // do stray continuation bytes and leads above F4.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= size)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char d = p[i + k];
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

QString fromWindows1252(const char* data, qsizetype size) {
    QString out(size, Qt::Uninitialized);
    QChar* o = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        // A zero in the table falls to the else branch: 0x80 becomes U+20AC, while 0x81 stays
        // U+0081.
        if (b >= 0x80 && b < 0xA0 && kWindows1252High[b - 0x80])
            o[i] = QChar(kWindows1252High[b - 0x80]);
        else
            o[i] = QChar(b);
    }
    return out;
}

void LineReader::open(const QString& path) {
    // Closing comes first, so a failed open leaves the reader without a file and with its counters
    // at zero.
    close();
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        throw Error(53, QStringLiteral("File not found"));
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly)) {
        if (file_.error() == QFileDevice::PermissionsError)
            throw Error(70, QStringLiteral("Permission denied"));
        throw Error(75, QStringLiteral("Path/File access error"));
    }
    size_ = file_.size();
    fill();
    if (buffer_.startsWith("\xEF\xBB\xBF")) {
        bom_ = true;
        start_ = 3;
        // The mark counts as consumed, which keeps position() in step with the bytes of the file.
        consumed_ = 3;
    }
}

void LineReader::close() {
    if (file_.isOpen())
        file_.close();
    buffer_.clear();
    start_ = 0;
    eof_ = false;
    bom_ = false;
    lineEnd_ = LineEnd::None;
    lineUtf8_ = false;
    consumed_ = 0;
    size_ = 0;
}

bool LineReader::fill() {
    if (eof_ || !file_.isOpen())
        return false;
    // Only the unread tail is kept, so the buffer grows past one block just when a line does.
    if (start_ > 0) {
        buffer_.remove(0, start_);
        start_ = 0;
    }
    const qsizetype old = buffer_.size();
    buffer_.resize(old + kLineReaderBlock);
    const qint64 got = file_.read(buffer_.data() + old, kLineReaderBlock);
    if (got < 0) {
        buffer_.resize(old);
        throw Error(75, QStringLiteral("Path/File access error"));
    }
    buffer_.resize(old + got);
    // A short read is not taken for the end; only a read of zero bytes sets eof_.
    if (got == 0)
        eof_ = true;
    return got > 0;
}

bool LineReader::atEnd() {
    while (start_ >= buffer_.size())
        if (!fill())
            return true;
    return false;
}

bool LineReader::readLine(QString& line) {
    line.clear();
    lineEnd_ = LineEnd::None;
    if (atEnd())
        return false;
    qsizetype scanned = start_;
    qsizetype stop = -1;
    for (;;) {
        const char* b = buffer_.constData();
        const qsizetype n = buffer_.size();
        for (qsizetype i = scanned; i < n; ++i)
            if (b[i] == '\r' || b[i] == '\n') {
                stop = i;
                break;
            }
        if (stop >= 0) {
            // A CR at the end of the block may be the first half of CR LF.
            if (buffer_[stop] == '\r' && stop + 1 >= buffer_.size() && !eof_) {
                // The refill shifts the buffer, so the CR is found again by its distance from
                // start_. At the end of the file nothing is added and the CR stands alone.
                const qsizetype offset = stop - start_;
                fill();
                stop = start_ + offset;
            }
            if (buffer_[stop] == '\n')
                lineEnd_ = LineEnd::LF;
            else if (stop + 1 < buffer_.size() && buffer_[stop + 1] == '\n')
                lineEnd_ = LineEnd::CRLF;
            else
                lineEnd_ = LineEnd::CR;
            break;
        }
        const qsizetype offset = buffer_.size() - start_;
        if (!fill()) {
            // The file ended without a terminator: the rest of the buffer is the line and lineEnd_
            // stays None.
            stop = buffer_.size();
            break;
        }
        // The search resumes at the first new byte, so a line spanning many blocks is scanned
        // once.
        scanned = start_ + offset;
    }
    const char* text = buffer_.constData() + start_;
    const qsizetype length = stop - start_;
    lineUtf8_ = bom_ || isValidUtf8(text, length);
    line = lineUtf8_ ? QString::fromUtf8(text, length) : fromWindows1252(text, length);
    // For "ab" ended by CR LF, length is 2 and endBytes is 2, so both start_ and consumed_ advance
    // by 4.
    const qsizetype endBytes = lineEnd_ == LineEnd::CRLF ? 2 : lineEnd_ == LineEnd::None ? 0 : 1;
    start_ = stop + endBytes;
    consumed_ += length + endBytes;
    return true;
}

} // namespace platform::sys

#pragma once

#include <QString>

#include <functional>

// The SQL filter file: 32 lines, for each of the sixteen filters its caption
// and then its expression, every CR LF inside an expression written as the
// six characters "<CRLF>". No header, no count; CR LF after every line.
namespace SQLFilterFile {

constexpr int kFilters = 16;

// Every CR LF pair as "<CRLF>", left to right; a lone CR or LF stays.
QString ReplaceCRLF(const QString& text);
// Every "<CRLF>" (exactly, letter case counting) as CR LF, left to right.
QString RestoreCRLF(const QString& text);

// Writes the file: caption(n) and the escaped expression(n) for n = 0-15.
// Throws platform::Error when the file cannot be created or written; the
// lines written so far stay.
void Write(const QString& pathname, const std::function<QString(int)>& caption,
           const std::function<QString(int)>& expression);

// Reads the file pair by pair, handing each line to its filter as soon as it
// is read: setCaption(n, text), then setExpression(n, unescaped text). It
// stops quietly at the end of the file after an expression line and after
// the 32nd line; a read that finds the end of the file (an empty file, or a
// file that ends after a caption line) throws platform::Error 62 with what
// was handed over left in place. An unreadable file throws too.
void Read(const QString& pathname, const std::function<void(int, const QString&)>& setCaption,
          const std::function<void(int, const QString&)>& setExpression);

} // namespace SQLFilterFile

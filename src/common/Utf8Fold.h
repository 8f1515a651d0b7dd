#pragma once

#include <QByteArray>
#include <QString>

// Folding of UTF-8 text into plain letters that the log and printed QSL
// material can hold: two-byte sequences (Latin-1 supplement, Latin Extended
// A/B, IPA extensions, Greek) become the nearest plain letter or letters,
// three- and four-byte sequences are dropped, ASCII passes unchanged.
namespace Common {

// The input holds one character per byte of UTF-8 data (each character's
// Windows-1252 code is the byte), as a web answer read as single-byte text.
QString UTF8toString(const QString& value);
// The same for the raw bytes.
QString UTF8toString(const QByteArray& bytes);

} // namespace Common

#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// The single-byte code page in which the program classifies characters by
// their code (Windows-1252): texts are Unicode in memory, so a character is
// turned into its code in that page before any test by code.
namespace Common::Cp1252 {

// Code of the character in Windows-1252 (0-255); -1 when the page has no
// such character. U+0080-U+009F map to themselves for the five codes the
// page leaves unassigned, as the system's conversion does.
int code(QChar c);

// The byte of a character in a text that holds one character per byte:
// its Windows-1252 code, or "?" (63) for a character outside the page.
unsigned char byteOf(QChar c);

// The text's bytes in Windows-1252, byteOf each character.
QByteArray encode(const QString& text);

// The Unicode character for a Windows-1252 code.
QChar toUnicode(unsigned char byte);

} // namespace Common::Cp1252

/*
 * Translates between Unicode characters and Windows-1252 bytes with one table for both directions:
 * toUnicode indexes it by byte, code searches it for the character. encode works through byteOf
 * and code, giving one byte for each UTF-16 unit.
 */
#include "common/Cp1252.h"

namespace Common::Cp1252 {

namespace {

// Codes 0x80-0x9F; 0 marks the five unassigned codes, which map to U+0080-U+009F.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      //
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

int code(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // Only U+0080-U+009F get here: U+0081 keeps its code, but U+0080 gives -1, since byte 0x80
    // stands for U+20AC.
    if (u <= 0x9F)
        return kHigh[u - 0x80] == 0 ? int(u) : -1;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

unsigned char byteOf(QChar c) {
    const int n = code(c);
    return n < 0 ? '?' : static_cast<unsigned char>(n);
}

QByteArray encode(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text)
        bytes += static_cast<char>(byteOf(c));
    return bytes;
}

QChar toUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F && kHigh[byte - 0x80] != 0)
        return QChar(kHigh[byte - 0x80]);
    return QChar(byte);
}

} // namespace Common::Cp1252

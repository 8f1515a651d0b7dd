// The layer's text collation (see platform/dao/Collation.h), over the UTF-8
// text SQLite stores. ASCII is folded inline; other characters are decoded
// and folded through Qt's case tables.
#include "platform/dao/Collation.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <sqlite3.h>

namespace dao {

namespace {

// The next code point of UTF-8 text at p[i], advancing i. A byte that does not
// start a well-formed sequence stands for itself, mapped past the Unicode range
// so that the order stays total and deterministic.
char32_t nextCodePoint(const unsigned char* p, int n, int& i) {
    const unsigned char c = p[i];
    int len = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    }
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
    }
    if (len == 0 || i + len > n) {
        ++i;
        return 0x110000 + c;
    }
    for (int k = 1; k < len; ++k) {
        const unsigned char t = p[i + k];
        if ((t & 0xC0) != 0x80) {
            ++i;
            return 0x110000 + c;
        }
        cp = (cp << 6) | (t & 0x3F);
    }
    const char32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0x110000 + c;
    }
    i += len;
    return cp;
}

char32_t fold(char32_t c) { return c < 0x110000 ? QChar::toCaseFolded(c) : c; }

int compareUtf8(const unsigned char* a, int na, const unsigned char* b, int nb) {
    int i = 0, j = 0;
    while (i < na && j < nb) {
        unsigned char x = a[i], y = b[j];
        if (x < 0x80 && y < 0x80) { // the common case: both ASCII
            if (x >= 'A' && x <= 'Z')
                x += 32;
            if (y >= 'A' && y <= 'Z')
                y += 32;
            if (x != y)
                return x < y ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        const char32_t u = fold(nextCodePoint(a, na, i));
        const char32_t v = fold(nextCodePoint(b, nb, j));
        if (u != v)
            return u < v ? -1 : 1;
    }
    return i < na ? 1 : j < nb ? -1 : 0;
}

int collate(void*, int na, const void* a, int nb, const void* b) {
    return compareUtf8(static_cast<const unsigned char*>(a), na, static_cast<const unsigned char*>(b), nb);
}

} // namespace

int compareText(QStringView a, QStringView b) {
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return compareUtf8(reinterpret_cast<const unsigned char*>(x.constData()), static_cast<int>(x.size()),
                       reinterpret_cast<const unsigned char*>(y.constData()), static_cast<int>(y.size()));
}

QString foldText(QStringView text) {
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        QString out(text.size(), Qt::Uninitialized);
        QChar* d = out.data();
        for (const QChar c : text)
            *d++ = c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c;
        return out;
    }
    const QByteArray u = text.toUtf8();
    const auto* p = reinterpret_cast<const unsigned char*>(u.constData());
    const int n = static_cast<int>(u.size());
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) { // as the comparison folds ASCII
            out += QLatin1Char(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
            ++i;
            continue;
        }
        // (The UTF-8 of a QString is well formed: every sequence is a character.)
        const char32_t cp = fold(nextCodePoint(p, n, i));
        out += QString::fromUcs4(&cp, 1);
    }
    return out;
}

int compareTextUtf8(QByteArrayView a, QByteArrayView b) {
    return compareUtf8(reinterpret_cast<const unsigned char*>(a.data()), static_cast<int>(a.size()),
                       reinterpret_cast<const unsigned char*>(b.data()), static_cast<int>(b.size()));
}

void registerTextCollation(sqlite3* db) {
    sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, collate, nullptr);
}

} // namespace dao

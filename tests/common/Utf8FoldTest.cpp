#include "common/Utf8Fold.h"

#include <gtest/gtest.h>

using Common::UTF8toString;

namespace {
QString fold(std::initializer_list<int> bytes) {
    QByteArray b;
    for (int x : bytes)
        b.append(static_cast<char>(x));
    return UTF8toString(b);
}
} // namespace

TEST(Utf8Fold, FoldingTable) {
    struct Case {
        std::initializer_list<int> bytes;
        const char* text;
    };
    const Case cases[] = {
        {{0xC3, 0xA9}, "e"},  {{0xC3, 0x9F}, "B"}, {{0xC3, 0x86}, "AE"}, {{0xC3, 0xB7}, ""},
        {{0xC5, 0x93}, "oe"}, {{0xC4, 0x8C}, "C"},  {{0xC4, 0x8D}, "c"},  {{0xC7, 0x84}, "DZ"},
        {{0xCE, 0xB1}, "a"},  {{0xCF, 0x89}, "w"},  {{0xC2, 0xA9}, ""},   {{0xC2, 0x80}, ""},
        {{0xC4, 0xB7}, "k"},  {{0xC4, 0xB8}, "k"},  {{0xC5, 0x89}, "'n"}, {{0xCB, 0x86}, ""},
        {{0xD0, 0x90}, ""},   {{0xC3, 0xC3}, ""},   {{0xC3, 0x41}, ""},   {{0xC3}, ""},
        {{0xE2, 0x82, 0xAC, 0x41}, "A"},            {{0xF0, 0x9F, 0x98, 0x80, 0x42}, "B"},
        {{0x41, 0x85, 0x42}, "A\xe2\x80\xa6" "B"},  {{}, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(fold(c.bytes), QString::fromUtf8(c.text));
}

TEST(Utf8Fold, AsciiPassesAndSingleByteTextIsRead) {
    const QString ascii = QStringLiteral("QA1BC Main St. 12, <x>&\"'");
    EXPECT_EQ(UTF8toString(ascii), ascii);
    // "MÃ¼ller" is "Müller" received as UTF-8 and read one character per byte.
    EXPECT_EQ(UTF8toString(QString::fromUtf8("M\xc3\x83\xc2\xbcller")), QStringLiteral("Muller"));
    // A byte that Windows-1252 shows as a special character (0x9F, "Ÿ") is its code.
    // The sharp s folds to its look-alike "B", as thorn folds to "P".
    EXPECT_EQ(UTF8toString(QString::fromUtf8("Stra\xc3\x83\xc5\xb8" "e")), QStringLiteral("StraBe"));
}

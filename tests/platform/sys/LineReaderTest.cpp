/*
 * Feeds byte strings to LineReader through a temporary file and checks the text, terminator and
 * encoding of the lines that come back. readAll() writes the file and notes the terminator and
 * encoding straight after each readLine(), as both describe the line just read. The tests cover
 * the terminators, a CRLF split over two blocks, the fallback to Windows-1252, the byte order mark
 * and a missing file, and the last one calls isValidUtf8() directly.
 */
#include "platform/core/Error.h"
#include "platform/sys/LineReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using platform::sys::LineEnd;
using platform::sys::LineReader;

namespace {

struct ReadLine {
    QString text;
    LineEnd end;
    bool utf8;
};

std::vector<ReadLine> readAll(const QByteArray& bytes) {
    testsupport::TempDir tmp;
    const QString path = tmp.file(QStringLiteral("in.adi"));
    testsupport::writeFile(path, bytes);
    LineReader r;
    r.open(path);
    std::vector<ReadLine> out;
    QString line;
    while (r.readLine(line))
        out.push_back({line, r.lineEnd(), r.lineWasUtf8()});
    // At the end the position equals the file size, so terminators and a byte order mark count as
    // bytes read although they are not in the text.
    EXPECT_EQ(r.position(), bytes.size());
    return out;
}

} // namespace

TEST(LineReader, SplitsOnEveryTerminatorAndReportsIt) {
    // LF followed by CR is not a pair: the LF ends "d" and the CR ends an empty line, which makes
    // six lines.
    const auto lines = readAll("a\r\nb\nc\rd\n\re");
    // An assertion and not an expectation, because the loop below indexes texts and ends by the
    // number of lines.
    ASSERT_EQ(lines.size(), 6u);
    const QStringList texts{"a", "b", "c", "d", "", "e"};
    const LineEnd ends[] = {LineEnd::CRLF, LineEnd::LF, LineEnd::CR, LineEnd::LF, LineEnd::CR, LineEnd::None};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, texts[static_cast<int>(i)]) << i;
        EXPECT_EQ(lines[i].end, ends[i]) << i;
    }
    // A final terminator makes no empty last line.
    EXPECT_EQ(readAll("x\r\n").size(), 1u);
    EXPECT_TRUE(readAll("").empty());
}

TEST(LineReader, CrLfAcrossTheBlockBoundaryStaysOneTerminator) {
    // The reader's blocks are 64 KiB: put the CR as the block's last byte.
    QByteArray bytes(64 * 1024 - 1, 'x');
    // The 65535 letters put the CR at offset 65535 and the LF at 65536, the first byte of the next
    // block.
    bytes += "\r\nnext\r";
    const auto lines = readAll(bytes);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text.size(), 64 * 1024 - 1);
    EXPECT_EQ(lines[0].end, LineEnd::CRLF);
    EXPECT_EQ(lines[1].text, QStringLiteral("next"));
    // This CR is the file's last byte, so the reader must settle on CR with nothing after it to
    // look at.
    EXPECT_EQ(lines[1].end, LineEnd::CR);
}

TEST(LineReader, DecodesUtf8WhenValidElseWindows1252LineByLine) {
    // "Zürich" in UTF-8, then in Windows-1252, then the euro sign and a curly
    // quote of Windows-1252, then an overlong form that is not UTF-8.
    const auto lines = readAll("Z\xC3\xBCrich\nZ\xFCrich\n\x80\x93\n\xC0\xAF\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, QStringLiteral("Zürich"));
    EXPECT_TRUE(lines[0].utf8);
    EXPECT_EQ(lines[1].text, QStringLiteral("Zürich"));
    EXPECT_FALSE(lines[1].utf8);
    EXPECT_EQ(lines[2].text, QString::fromUtf8("\xE2\x82\xAC\xE2\x80\x9C"));
    // Each byte becomes a character of its own. A decoder that accepted the overlong form would
    // give a slash instead.
    EXPECT_EQ(lines[3].text, QString::fromUtf8("\xC3\x80\xC2\xAF"));
}

TEST(LineReader, AByteOrderMarkMakesEveryLineUtf8AndIsNotText) {
    const auto lines = readAll("\xEF\xBB\xBF<call:4>DL1A\n\xFC");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, QStringLiteral("<call:4>DL1A"));
    EXPECT_TRUE(lines[1].utf8);
    // 0xFC alone is not valid UTF-8. Without the mark it would be read as "ü"; with it there is no
    // fallback, and the replacement character stands in.
    EXPECT_EQ(lines[1].text, QString(QChar(0xFFFD)));
}

TEST(LineReader, AbsentFileIsFileNotFound) {
    testsupport::TempDir tmp;
    LineReader r;
    try {
        r.open(tmp.file(QStringLiteral("none.adi")));
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 53);
    }
    // A failed open must not leave the reader looking open.
    EXPECT_FALSE(r.isOpen());
}

TEST(Utf8Check, RejectsMalformedSequences) {
    // The refused rows are, in order, a sequence cut short, an overlong form, a surrogate
    // (U+D800), a value above U+10FFFF and a continuation byte without a lead.
    struct Case {
        const char* bytes;
        bool valid;
    } cases[] = {
        {"plain", true},          {"\xC3\xBC", true},     {"\xF0\x9F\x93\xBB", true}, {"\xC3", false},
        {"\xE0\x80\x80", false}, {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"\xBC", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::sys::isValidUtf8(c.bytes, static_cast<qsizetype>(strlen(c.bytes))), c.valid) << c.bytes;
}

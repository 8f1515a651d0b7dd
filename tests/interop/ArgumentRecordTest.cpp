// The argument records exchanged with the siblings: what the writer puts
// out reads back, and damaged records end where they go wrong.
#include "common/ErrorLogProbe.h"
#include "interop/dde/DDECommon.h"

#include <gtest/gtest.h>

using DDECommon::RecordFields;

namespace {

// Builds an expected result from Latin-1 literals. Order and repeated names are kept, because the
// parser's result is compared as an ordered list.
RecordFields fields(std::initializer_list<std::pair<const char*, const char*>> list) {
    RecordFields out;
    for (const auto& [name, value] : list)
        out.emplace_back(QString::fromLatin1(name), QString::fromLatin1(value));
    return out;
}

} // namespace

TEST(ArgumentRecordTest, WrittenFieldsReadBackWhateverTheirValuesHold) {
    // A field without a name encodes to nothing at all, while a named field with an empty value
    // still gets a header with length 0.
    EXPECT_EQ(DDECommon::EncodeField(QString(), QStringLiteral("x")), QString());
    EXPECT_EQ(DDECommon::EncodeField(QStringLiteral("call"), QString()), QStringLiteral("<call:0>"));
    // The value holds what looks like a header, a line break and a closing ":>". It is 11
    // characters long, and only that count in the header lets the reader pass over the inner
    // "<b:3>" without starting a field there.
    const QString value = QStringLiteral("a<b:3>c\r\n:>");
    const QString record = DDECommon::EncodeField(QStringLiteral("Note"), value) +
                           DDECommon::EncodeField(QStringLiteral("call"), QStringLiteral("K1ABC"));
    EXPECT_EQ(DDECommon::ParseRecord(record),
              (RecordFields{{QStringLiteral("Note"), value}, {QStringLiteral("call"), QStringLiteral("K1ABC")}}));
}

TEST(ArgumentRecordTest, DamagedRecordsEndWhereTheyGoWrong) {
    ErrorLogProbe log;
    // Text between fields is skipped, while <EoR> or a header without a colon ends the parse. A
    // length that is no number ("zz", "3:S") or is too large (99999) gives an empty value, and
    // reading goes on at the next "<". Blanks and leading zeros in a length are accepted.
    // "<a:10>short<b:1>" takes the following header as data, since 5 + 5 characters make up the
    // 10. An unclosed last header is dropped.
    const struct {
        const char* record;
        RecordFields expected;
    } cases[] = {
        {"", {}},
        {"junk<a:1>x more<b:2>yz tail", fields({{"a", "x"}, {"b", "yz"}})},
        {"<a:1>x<EoR><b:1>y", fields({{"a", "x"}})},
        {"<a:1>x<nocolon>y<b:1>z", fields({{"a", "x"}})},
        {"<a:zz>lost<b:1>y", fields({{"a", ""}, {"b", "y"}})},
        {"<a:3:S>abc<b:1>y", fields({{"a", ""}, {"b", "y"}})},
        {"<a:99999>abc<b:1>y", fields({{"a", ""}, {"b", "y"}})},
        {"<a: 2 >xy<b:1>y", fields({{"a", "xy"}, {"b", "y"}})},
        {"<a:0000007>abcdefg<b:1>y", fields({{"a", "abcdefg"}, {"b", "y"}})},
        {"<a:10>short<b:1>", fields({{"a", "short<b:1>"}})},
        {"<a:1>x<b:1", fields({{"a", "x"}})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DDECommon::ParseRecord(QString::fromLatin1(c.record)), c.expected) << c.record;
    // Damage of this kind is ordinary input: it shortens the result but must not write an error
    // line, unlike the capacity limits tested below.
    EXPECT_FALSE(log.contains(QStringLiteral("DDECommon"))) << log.text().toStdString();
}

TEST(ArgumentRecordTest, TheTableHoldsAHundredTokensAndReportsWhatItCannotTake) {
    ErrorLogProbe log;
    QString record;
    // One field more than the table holds: F101 is dropped with a single error line, and F1 to
    // F100 stay.
    for (int i = 1; i <= 101; ++i)
        record += DDECommon::EncodeField(QStringLiteral("F") + QString::number(i), QString::number(i));
    EXPECT_EQ(DDECommon::ParseRecord(record).size(), 100u);
    EXPECT_EQ(DDECommon::GetParsedTokenCount(), 100);
    // Tokens are numbered from 1, so 100 is the last valid index.
    EXPECT_EQ(DDECommon::GetToken(100), std::make_pair(QStringLiteral("F100"), QStringLiteral("100")));
    EXPECT_EQ(log.count(QStringLiteral("DDECommon.ParseRecord")), 1);

    // A shorter record replaces the earlier one. Index 2 held F2 a moment ago and must now read as
    // an empty pair.
    DDECommon::ParseRecord(QStringLiteral("<a:1>x"));
    EXPECT_EQ(DDECommon::GetToken(2), (std::pair<QString, QString>{})) << "stale entries are never returned";
    EXPECT_EQ(DDECommon::GetToken(0), (std::pair<QString, QString>{}));
    // The two out-of-range reads, 2 and 0, leave one error line between them.
    EXPECT_EQ(log.count(QStringLiteral("DDECommon.GetToken")), 1);

    // A value longer than a record can carry is left out, and reported.
    EXPECT_EQ(DDECommon::EncodeField(QStringLiteral("a"), QString(32768, QLatin1Char('x'))), QString());
    EXPECT_EQ(log.count(QStringLiteral("DDECommon.EncodeField")), 1);
}

// The reader's positions end at 32,767 of what remains: a field it cannot
// reach, or the text after a value that ends beyond it, stops the parse with
// one error line and keeps the tokens before.
TEST(ArgumentRecordTest, ThePartBeyondPosition32767IsNotRead) {
    ErrorLogProbe log;
    const QString big(32760, QLatin1Char('v'));
    // The header "<a:32760>" takes 9 characters, so the first value ends at 32,769 and <b> is
    // lost. In the second record "<" stands at 32,768, one too far. The third shows that the limit
    // counts from what remains after a token, not from the start of the record.
    const struct {
        QString record;
        RecordFields expected;
    } cases[] = {
        {DDECommon::EncodeField(QStringLiteral("a"), big) + QStringLiteral("<b:1>y"),
         {{QStringLiteral("a"), big}}},
        {QString(32767, QLatin1Char(' ')) + QStringLiteral("<b:1>y"), {}},
        {QStringLiteral("<a:1>x") + QString(32767, QLatin1Char(' ')) + QStringLiteral("<b:1>y"),
         {{QStringLiteral("a"), QStringLiteral("x")}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(DDECommon::ParseRecord(c.record), c.expected) << n;
        // Each case must add exactly one error line, so n counts the cases and the expected lines
        // together. It is still 3 at the last check, which proves that the edge record added none.
        EXPECT_EQ(log.count(QStringLiteral("DDECommon.ParseRecord")), ++n) << n;
    }
    // What ends at the last position it reaches is read whole.
    const QString edge = DDECommon::EncodeField(QStringLiteral("a"), QString(32757, QLatin1Char('v')));
    // 9 header characters and 32,757 of value end at 32,766, so the following text starts at
    // 32,767, the last position in reach.
    ASSERT_EQ(edge.size(), 32766);
    EXPECT_EQ(DDECommon::ParseRecord(edge + QStringLiteral("<b:1>y")).size(), 2u);
    EXPECT_EQ(log.count(QStringLiteral("DDECommon.ParseRecord")), n);
}

TEST(ArgumentRecordTest, LineEndsAndSiblingNames) {
    // One trailing CR LF pair is removed, and only when text stands before it: a lone pair stays,
    // a bare LF stays, and of two pairs the first remains.
    const struct {
        const char* text;
        const char* stripped;
    } cases[] = {{"USB\r\n", "USB"}, {"\r\n", "\r\n"}, {"USB\n", "USB\n"}, {"USB\r\n\r\n", "USB\r\n"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(DDECommon::StripTrailingCRLF(QString::fromLatin1(c.text)), QString::fromLatin1(c.stripped));
    EXPECT_EQ(DDECommon::ServerNickName(3), QStringLiteral("QDL"));
    EXPECT_EQ(DDECommon::ServerName(6), QStringLiteral("ModeServer"));
    // An index past either end of the table gives an empty name.
    EXPECT_EQ(DDECommon::ServerNickName(7), QString());
    EXPECT_EQ(DDECommon::ServerNickName(-1), QString());
}

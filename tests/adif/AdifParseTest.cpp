// The ADIF tokenizer: tags, values, records and the end of record, from a
// sibling's text and from a file read line by line.
#include "adif/AdifParse.h"
#include "adif/import/ImportModules.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportTabLink.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace adifparsetest {

// The records that reach the handler the caller gives.
struct SeenRecord {
    QString call;
    QString comment;
    QString recordText;
    bool swl;
};

struct RecordedHandlers {
    void operator()(QSORecord& r, dao::Recordset&) {
        records.push_back({r[Item::Call], r[Item::Comment], r.import().ImportedRecordText, r.import().ImportedeQSLSWLReportFlag});
    }
    std::vector<SeenRecord> records;
};

class RecoverFrom final : public ImportTabLink {
public:
    QString RecoverStateProvinceTag() override { return QStringLiteral(" srx_string "); }
};

class AdifParseTest : public ::testing::Test {
protected:
    // The import the test reads its records into, as a run's driver holds one.
    ADIF::ImportContext importing;
    void SetUp() override { ADIF::ResetImportModuleState(); }
    void TearDown() override { ADIF::ResetImportModuleState(); }

    // Parses a sibling's text to its end from a buffer of its own, as the
    // command doors do: the import state's buffer is not read.
    void parseText(const QString& text, qint16 mode = ADIF::ImportMode::eQSL) {
        const QString other = QStringLiteral("<CALL:4>XX9X<eor>");
        ADIF::importState().InputBuffer = other;
        QString buffer = text;
        ADIF::ClearRecord(importing.record);
        int calls = 0;
        while (!buffer.isEmpty()) {
            ADIF::Parse(importing, buffer, rs, false, false, mode, false, handlers);
            ASSERT_LT(++calls, 1000) << "no progress";
        }
        EXPECT_EQ(ADIF::importState().InputBuffer, other);
        ADIF::importState().InputBuffer.clear();
    }

    // Reads a file line by line, as the file driver does.
    void parseFile(const QByteArray& bytes, qint16 mode = ADIF::ImportMode::eQSL) {
        const QString path = tmp.file(QStringLiteral("in.adi"));
        testsupport::writeFile(path, bytes);
        ADIF::ImportState& s = ADIF::importState();
        s.InputFile = std::make_unique<platform::sys::LineReader>();
        s.InputFile->open(path);
        ADIF::ClearRecord(importing.record);
        int calls = 0;
        for (;;) {
            if (s.InputBuffer.isEmpty() && !s.InputFile->readLine(s.InputBuffer))
                break;
            while (!s.InputBuffer.isEmpty()) {
                ADIF::Parse(importing, ADIF::importState().InputBuffer, rs, true, true, mode, false, handlers);
                ASSERT_LT(++calls, 1000) << "no progress";
            }
        }
    }

    testsupport::TempDir tmp;
    dao::Recordset rs;
    RecordedHandlers handlers;
};

} // namespace adifparsetest
using namespace adifparsetest;

TEST_F(AdifParseTest, OneCallReadsOneTagAndTheNextEndsTheRecord) {
    ADIF::importState().InputBuffer = QStringLiteral("<CALL:4>DL1A<eor>");
    ADIF::ClearRecord(importing.record);
    ADIF::Parse(importing, ADIF::importState().InputBuffer, rs, false, false, ADIF::ImportMode::eQSL, false, handlers);
    EXPECT_EQ(importing.record[Item::Call], QStringLiteral("DL1A"));
    EXPECT_TRUE(handlers.records.empty());
    ADIF::Parse(importing, ADIF::importState().InputBuffer, rs, false, false, ADIF::ImportMode::eQSL, false, handlers);
    ASSERT_EQ(handlers.records.size(), 1u);
    EXPECT_EQ(handlers.records[0].recordText, QStringLiteral("<CALL:4>DL1A<eor>"));
    EXPECT_TRUE(ADIF::importState().InputBuffer.isEmpty());
    EXPECT_TRUE(importing.record[Item::Call].isEmpty()) << "the record is cleared after its handler";
    EXPECT_EQ(ADIF::importState().CurrentImportMode, ADIF::ImportMode::eQSL);
}

TEST_F(AdifParseTest, TagSyntaxCases) {
    struct Case {
        const char* text;
        const char* call; // the record's call at its end ("" for none)
        int records;
    } cases[] = {
        {"<call:4>dl1a<EoR>", "DL1A", 1},                // names and <eor> in any case
        {"<CALL:4:S>DL1A<eor>", "DL1A", 1},              // a data type is ignored
        {"<eoh><call:4>DL1A<eor>", "DL1A", 1},           // <eoh> is skipped
        {"junk <  <call:4>DL1A text<eor>", "DL1A", 1},   // stray "<" and text between tags
        {"<call:x>DL1A<eor>", "", 1},                    // a length that is no number: the value is empty
        {"<call: 4 >DL1A<eor>", "DL1A", 1},              // blanks around the length
        {"<call:4>DL1A<eor ><eor>", "DL1A", 0},          // "<eor >" has no colon: the rest is dropped
        {"<call:4>DL1A<eor ><qth:1>x<eor>", "DL1A", 1},  // ... unless a tag with a colon follows
        {"<call:10>DL1A<eor>", "", 1},                   // a length past the end drops the tag, not the record
        {"<call:10>DL1A", "DL1A", 0},                    // the last value is read as far as it goes
        {"<call:4>DL1A", "DL1A", 0},                     // no end of record: no handler
        {"<unknown:3>abc<call:4>DL1A<eor>", "DL1A", 1},  // unknown tags are ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        handlers.records.clear();
        ADIF::ResetImportModuleState();
        parseText(QString::fromLatin1(c.text));
        ASSERT_EQ(static_cast<int>(handlers.records.size()), c.records);
        const QString call = c.records ? handlers.records[0].call : importing.record[Item::Call];
        EXPECT_EQ(call, QString::fromLatin1(c.call));
    }
}

TEST_F(AdifParseTest, ABadLengthGivesAnEmptyValueOrDropsTheTagAndGoesOn) {
    // A length that is no 16-bit number: an empty value, handled without a
    // word; a negative one: the tag dropped and reported.
    const struct {
        const char* tag;
        int reports;
    } tags[] = {{"<comment:-3>", 1}, {"<comment:99999999>", 0}, {"<comment:99999999999999>", 0}, {"<comment:x1>", 0},
                {"<comment:>", 0},   {"<comment:32768>", 0}};
    for (const bool fromFile : {false, true}) {
        for (const auto& t : tags) {
            SCOPED_TRACE(std::string(t.tag) + (fromFile ? " file" : " text"));
            handlers.records.clear();
            ADIF::ResetImportModuleState();
            const QByteArray text = QByteArray(t.tag) + "abc<call:4>DL1A<eor>\n<call:4>DL2B<eor>\n";
            if (fromFile)
                parseFile(text.constData());
            else
                parseText(QString::fromLatin1(text));
            ASSERT_EQ(handlers.records.size(), 2u);
            EXPECT_EQ(handlers.records[0].call, QStringLiteral("DL1A"));
            EXPECT_TRUE(handlers.records[0].comment.isEmpty());
            EXPECT_EQ(handlers.records[1].call, QStringLiteral("DL2B"));
            if (fromFile) {
                EXPECT_EQ(ADIF::importState().ErrorCount, t.reports);
            }
        }
    }
}

TEST_F(AdifParseTest, TheCallersHandlerHearsEveryRecordAndFlagsLastOneRecord) {
    // Whatever the mode, each record goes to the handler the caller gives;
    // without one it is read and dropped.
    for (qint16 mode : {3, 4, 5, 8, 42})
        parseText(QStringLiteral("<call:4>DL1A<eor>"), mode);
    EXPECT_EQ(handlers.records.size(), 5u);
    handlers.records.clear();
    QString buffer = QStringLiteral("<call:4>DL1A<eor>");
    while (!buffer.isEmpty())
        ADIF::Parse(importing, buffer, rs, false, false, ADIF::ImportMode::eQSL, false, {});
    EXPECT_TRUE(handlers.records.empty());
    EXPECT_TRUE(importing.record[Item::Call].isEmpty()) << "the record is cleared without a handler too";
    // The SWL flag of one eQSL record does not carry into the next.
    parseText(QStringLiteral("<app_eqsl_swl:1>Y<call:4>DL1A<eor><call:4>DL2B<eor>"));
    ASSERT_EQ(handlers.records.size(), 2u);
    EXPECT_TRUE(handlers.records[0].swl);
    EXPECT_FALSE(handlers.records[1].swl);
}

TEST_F(AdifParseTest, AValueSpanningLinesJoinsThemWithTheLineEndsRead) {
    struct Case {
        const char* bytes;
        const char* comment;
    } cases[] = {
        {"<comment:12>abcde\r\nfghij<eor>\r\n", "abcde\r\nfghij"},
        {"<comment:11>abcde\nfghij<eor>\n", "abcde\nfghij"},
        {"<comment:11>abcde\rfghij<eor>\r", "abcde\rfghij"},
        {"<comment:20>ab\ncd\r\nef\rgh<eor>", "ab\ncd\r\nef\rgh<eor>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        handlers.records.clear();
        ADIF::ResetImportModuleState();
        parseFile(c.bytes);
        const QString expected = QString::fromLatin1(c.comment);
        if (expected.endsWith(QLatin1String("<eor>"))) {
            // The value would run past the end of the file: the tag is
            // dropped and counted, the record goes on after it.
            ASSERT_EQ(handlers.records.size(), 1u);
            EXPECT_TRUE(handlers.records[0].comment.isEmpty());
            EXPECT_EQ(ADIF::importState().ErrorCount, 1);
        } else {
            ASSERT_EQ(handlers.records.size(), 1u);
            EXPECT_EQ(handlers.records[0].comment, expected);
        }
    }
}

TEST_F(AdifParseTest, ATagCutByTheLineEndIsLostWithItsValue) {
    parseFile("<call:\n4>DL1A <comment:2>ok<eor>\n");
    ASSERT_EQ(handlers.records.size(), 1u);
    EXPECT_TRUE(handlers.records[0].call.isEmpty());
    EXPECT_EQ(handlers.records[0].comment, QStringLiteral("ok"));
}

TEST_F(AdifParseTest, LengthsCountCharactersOrTheUtf8BytesOfAValueEndingAtATag) {
    // "Zürich" is 6 characters and 7 UTF-8 bytes.
    parseFile("<comment:6>Z\xC3\xBCrich<eor>\n"      // characters counted
              "<comment:7>Z\xC3\xBCrich<eor>\n"      // bytes counted, the value ends at the tag
              "<comment:7>Z\xC3\xBCrich\n<eor>\n"    // bytes counted, the value ends with the line
              "<comment:6>Z\xFCrich<eor>\n");        // a Windows-1252 line
    ASSERT_EQ(handlers.records.size(), 4u);
    for (const SeenRecord& r : handlers.records)
        EXPECT_EQ(r.comment, QStringLiteral("Zürich")) << r.recordText.toStdString();
}

// A tag's length is read as a number in its text: blanks around it, a sign
// and leading zeros allowed, a type after it; anything else drops the tag.
TEST_F(AdifParseTest, ATagsLengthIsReadAsTheNumberItsTextHolds) {
    const std::pair<const char*, const char*> cases[] = {
        {"<call:4>DL1AB", "DL1A"},        {"<CALL:04>DL1AB", "DL1A"},   {"<call: 4 >DL1AB", "DL1A"},
        {"<call:+4>DL1AB", "DL1A"},       {"<call:4:s>DL1AB", "DL1A"},  {"<call:0>DL1AB", ""},
        {"<call:000000000000000004>DL1AB", "DL1A"},
        {"<call:4x>DL1AB", ""},           {"<call:>DL1AB", ""},         {"<call:\u0664>DL1AB", ""},
    };
    for (const auto& [tag, call] : cases) {
        SCOPED_TRACE(tag);
        handlers.records.clear();
        parseText(QString::fromUtf8(tag) + QStringLiteral("<eor>"));
        ASSERT_EQ(handlers.records.size(), 1u);
        EXPECT_EQ(handlers.records[0].call, QString::fromLatin1(call));
    }
}

TEST_F(AdifParseTest, TheRecoverTagOfAFileImportFillsItsSlotInCapitals) {
    RecoverFrom tab;
    ScopedLink<ImportTabLink> installedTab{tab};
    parseFile("<SRX_STRING:2>on<call:4>VE3A");
    EXPECT_TRUE(importing.record.import().ImportedRecoveredState.given);
    EXPECT_EQ(importing.record.import().ImportedRecoveredState.text, QStringLiteral("ON"));
    ADIF::ResetImportModuleState();
    parseText(QStringLiteral("<SRX_STRING:2>on"));
    EXPECT_FALSE(importing.record.import().ImportedRecoveredState.given) << "only in a file import";
}

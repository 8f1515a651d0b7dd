// The tag language of QSL texts over a queue entry and over a QSO, its
// errors, its file tags and the QSL date formats.
#include "FillFixture.h"

#include "common/Versions.h"
#include "adif/export/ExportServicesLink.h"
#include "qsl/print/QSLTags.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace qsltest;

namespace {

// Expands texts over a real record of the queue table: expand() adds an entry, expands the text
// over it and deletes it again, so each case starts from the same queue. The options set here
// decide the expected texts of the dates and distances.
class TagLanguage : public FillTest {
protected:
    void SetUp() override {
        FillTest::SetUp();
        // Button 2 writes dates as 2023-05-01, the form that the cases below expect; with distance
        // unit 1 they expect km.
        Options::SetQSLDateFormatButton(2);
        Options::SetDistanceUnit(1);
    }
    // A queue entry of the fields given, and the text expanded over it.
    QString expand(const QString& text, const Row& fields = {}, bool operatorText = true) {
        Row row{{s("CALL"), s("!K1ABC")}, {s("QSO_BEGIN"), s("2023-05-01 14:05:59")}, {s("ENABLED"), s("Y")}};
        // The given fields replace the defaults of the same name, so a case can also blank a
        // default, as the one with an empty QSO_BEGIN does.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            row[it.key()] = it.value();
        dao::Recordset rs = db.openRecordset(s("PrintQueue"));
        rs.addNew();
        // An empty value is not written at all, so the field stays unset. Setting it would fail
        // for a field such as ENABLED, which refuses an empty string.
        for (auto it = row.begin(); it != row.end(); ++it)
            if (!it.value().isEmpty())
                rs.setValue(it.key(), dao::Value(it.value()));
        rs.update();
        // After update() a DAO recordset does not stand on the record just added; the bookmark
        // moves it there, so that the expansion and the deletion both work on this entry.
        rs.setBookmark(rs.lastModified());
        const QString out = DXQSLModule::ExpandQueueEntryCommands(rs, text, operatorText);
        rs.deleteRow();
        rs.close();
        return out;
    }
    QString file(const char* name, const QByteArray& content) {
        const QString path = dir.file(s(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        // The file is closed, and its content written out, when f is destroyed on return, so the
        // caller can read it at once.
        return path;
    }
};

TEST_F(TagLanguage, TagsInsertTheEntrysValues) {
    // Some results are not plain copies. A doubled < stands for one literal <. A destination of
    // blanks falls back to the call without its !, while W1AW keeps its trailing blank. 1234.6 is
    // rounded to 1235, and zero or negative distances give nothing. userdefined_35 reads field 3.
    // A latitude loses its seconds but keeps the blanks on both sides. The antenna's band is
    // matched without regard to case, and its name is trimmed.
    const struct {
        const char* text;
        Row fields;
        const char* expanded;
    } cases[] = {
        {"TNX > 73", {}, "TNX > 73"},
        {"", {}, ""},
        {"<<callsign>", {}, "<callsign>"},
        {"<CALLSIGN> <CallSign>", {}, "K1ABC K1ABC"},
        {"a<>b", {}, "ab"},
        {"<destination>", {{s("VIA"), s("   ")}}, "K1ABC"},
        {"<destination>|", {{s("VIA"), s("W1AW ")}}, "W1AW |"},
        {"<buro>", {{s("QSL_SENT_VIA"), s("b")}, {s("DXCC_SORT"), s("dl")}}, "[DL buro]"},
        {"<buro>", {{s("QSL_SENT_VIA"), s("B")}}, "[buro]"},
        {"<buro>", {{s("QSL_SENT_VIA"), s("D")}, {s("DXCC_SORT"), s("DL")}}, ""},
        {"<distance>/<dx>", {{s("QSL_DX"), s("1234.6")}}, "DX: 1235 km/1235 km"},
        {"<distance><dx>", {{s("QSL_DX"), s("0")}}, ""},
        {"<distance>", {{s("QSL_DX"), s("-3")}}, ""},
        {"<userdefined_3>,<userdefined_35>,<userdefined_x>,<userdefined_>,<userdefined_9>",
         {{s("QSL_UDF3"), s("u3")}},
         "u3,u3,,,"},
        {"<countyexplicit>", {{s("COUNTY"), s("  ")}}, ""},
        {"<countyexplicit>", {{s("COUNTY"), s("Essex")}}, "Essex County"},
        {"<qsoend>", {}, ""},
        {"<qsobegin>", {}, "2023-05-01"},
        {"<sfi_a_k>", {{s("SFI"), s("150")}, {s("A_INDEX"), s("5")}, {s("K_INDEX"), s("2")}}, "SFI: 150, A: 5, K: 2"},
        {"<grid><via><satconfirm>", {{s("GRID"), s("FN42")}, {s("VIA"), s("W1AW")}, {s("SAT_NAME"), s("AO-91")}},
         "Grid: FN42Via: W1AWvia Satellite (AO-91)"},
        {"<latitude>", {{s("LATITUDE"), s("42 21' 30\" N")}}, "42 21'  N"},
        {"<bandant>", {{s("ANT"), s("[ant20M: Yagi ]")}, {s("BAND"), s("20m")}}, "Yagi"},
        {"<sota>", {{s("QSOSOTA"), s("w1/hb-001")}}, "SOTA: W1/HB-001"},
        {"<pota>", {{s("QSL_UDF0"), s("K-1")}}, ""},
        {"<submode>", {{s("SUBMODE"), s(" ")}}, ""},
        {"x<007>y", {}, "x\ay"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expand(s(c.text), c.fields), s(c.expanded)) << c.text;
    EXPECT_EQ(expand(s("<revision>")), Common::Version());
    // The largest code a numeric tag may carry; 256 is refused in the next test.
    EXPECT_EQ(expand(s("<255>")), QString(QChar(0xFF)));
}

TEST_F(TagLanguage, AFaultyTextSaysWhyAndGivesNothing) {
    // The message quotes the text not yet consumed. An unmatched < is found before its tag is
    // taken, so the quote starts after the last whole tag: 73 <xyz with its leading blank. An
    // unknown tag or too large a code is found after the tag is taken, so only what follows it is
    // quoted, as with rest, or nothing at all. The file tag needs a blank after its colon; without
    // it the whole tag is unknown.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"QSL<", "Error in QSL command QSL<: < without matching >"},
        {"TNX <callsign> 73 <xyz", "Error in QSL command  73 <xyz: < without matching >"},
        {"<callsign><", "Error in QSL command <: malformed command"},
        {"< callsign>!", "Error in QSL command !: unknown command:  callsign"},
        {"<256>rest", "Error in QSL command rest: control code larger than 255"},
        {"<file:x.txt>", "Error in QSL command : unknown command: file:x.txt"},
    };
    for (const auto& c : cases) {
        dialogs.answerMsgBox(platform::vbOK);
        // One fault discards the whole text, including the parts already expanded, such as TNX
        // K1ABC in the second case.
        EXPECT_EQ(expand(s(c.text)), QString()) << c.text;
        EXPECT_EQ(dialogs.calls().back().text, s(c.message)) << c.text;
    }
    // A begin that is no date stops without a box, with a line in the error log.
    EXPECT_EQ(expand(s("on <qsobegin>"), {{s("QSO_BEGIN"), s("")}}), QString());
    // No answer is queued for this case, as the failure is reported in the log alone.
    EXPECT_TRUE(errorLog().contains(s("DXQSLModule.ExpandQSLQueueCommands: "))) << errorLog().toStdString();
}

TEST_F(TagLanguage, FileTagsReadTheOperatorsFilesOnly) {
    const QString two = file("Lines.txt", "a\r\nb\n");
    // Each line of the file ends in a single carriage return, whether it was stored with CR LF or
    // with LF alone, and the text after the tag follows directly.
    EXPECT_EQ(expand(s("<file: ") + two + s(">!")), s("a\rb\r!"));
    // Typed in upper case, found in lower case.
    const QString lowerDir = QDir::tempPath() + s("/varnoke-qsl-tags-") + QString::number(QCoreApplication::applicationPid());
    // A folder whose own name is in lower case, so that the upper-case path below differs from it
    // in the folder and in the file name. The process number keeps test runs side by side apart.
    QDir().mkpath(lowerDir);
    QFile lower(lowerDir + s("/lower.txt"));
    ASSERT_TRUE(lower.open(QIODevice::WriteOnly));
    lower.write("low");
    lower.close();
    EXPECT_EQ(expand(s("<file: ") + lowerDir.toUpper() + s("/LOWER.TXT>")), s("low\r"));
    QDir(lowerDir).removeRecursively();
    dialogs.answerMsgBox(platform::vbOK);
    // Unlike a faulty tag, a missing file does not discard the text: the tag gives nothing, the
    // box is shown, and the expansion goes on to B and the call.
    EXPECT_EQ(expand(s("A<file: /nowhere/x.txt>B<callsign>")), s("ABK1ABC"));
    EXPECT_EQ(dialogs.calls().back().text, s("Error in QSL command B<callsign>: Filename does not exist: /nowhere/x.txt"));
    // A large file is read whole; a folder is not read: the text gives
    // nothing, and the error log says why.
    const QString big = file("big.txt", QByteArray(70000, 'x'));
    // The file has no line end, yet a carriage return follows its last line all the same.
    EXPECT_EQ(expand(s("<file: ") + big + s(">")), QString(70000, QLatin1Char('x')) + s("\r"));
    EXPECT_EQ(expand(s("<file: ") + dir.path() + s(">")), QString());
    EXPECT_TRUE(errorLog().contains(s("DXQSLModule.ExpandQSLQueueCommands: "))) << errorLog().toStdString();
    // A QSO's own message keeps the tag as written.
    EXPECT_EQ(expand(s("<file: ") + two + s("> <callsign>"), {}, false), s("<file: ") + two + s("> K1ABC"));
}

TEST_F(TagLanguage, OverAQSOTheStationTagsComeFromItsMyQTH) {
    QSORecord qso;
    qso[Item::Call] = s("!DL1ABC");
    qso[Item::MYQTHID] = s("HOME");
    qso[Item::Band] = s("40M");
    // A distance of 0 gives nothing, so in the long text below the buro mark follows directly on
    // the blank after u2.
    qso[Item::DISTANCE] = s("0");
    qso[Item::APP_Varnoke_USER_DEFINED_2] = s("u2");
    qso[Item::QSL_SENT_VIA] = s("B");
    qso[Item::DXCCPrefix] = s("DL");
    // Captures the record by reference: each call puts its text into the message field and expands
    // that field, and later changes such as the other MYQTHID are seen.
    auto expandQSO = [&qso](const char* text) {
        qso[Item::QSLMsg] = s(text);
        return DXQSLModule::ExpandQSORecordCommands(qso, Item::QSLMsg);
    };
    EXPECT_EQ(expandQSO("<callsign> <opname> <city> <grid> <bandant> <userdefined_2> <distance><buro>"),
              s("DL1ABC Al Boston Grid: FN42 Dipole u2 [DL buro]"));
    // With a MYQTHID that names no known station the station tags are still valid and simply give
    // nothing, so no box is answered here.
    qso[Item::MYQTHID] = s("nowhere");
    EXPECT_EQ(expandQSO("<opname><grid><city>"), QString());
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(expandQSO("<qsobegin>"), QString());
    // The queue entry knows this tag, but over a QSO it is an unknown command and discards the
    // text.
    EXPECT_EQ(dialogs.calls().back().text, s("Error in QSL command : unknown command: qsobegin"));
    // The tags the queue entry alone has are unknown over a QSO.
    for (const char* tag : {"pota", "sota", "rxpower", "currentutcdate"}) {
        dialogs.answerMsgBox(platform::vbOK);
        EXPECT_EQ(expandQSO((s("TNX <") + s(tag) + s(">")).toLatin1().constData()), QString()) << tag;
        EXPECT_EQ(dialogs.calls().back().text, s("Error in QSL command : unknown command: ") + s(tag));
    }
}

TEST_F(TagLanguage, TheThreeQSLDateFormats) {
    const double date = platform::ole::fromParts(2009, 3, 7, 9, 5, 30);
    // Buttons 0 and 1 agree here and part only over the language of the month names, shown further
    // down. Only button 2 writes the seconds, and with no button chosen both functions give an
    // empty text.
    const struct {
        int button;
        const char* date;
        const char* dateTime;
    } cases[] = {
        {0, "07-Mar-09", "07-Mar-09 09:05"},
        {1, "07-Mar-09", "07-Mar-09 09:05"},
        {2, "2009-03-07", "2009-03-07 09:05:30"},
        {-1, "", ""},
    };
    for (const auto& c : cases) {
        Options::SetQSLDateFormatButton(c.button);
        EXPECT_EQ(DXQSLModule::QSLDateFormat(date), s(c.date)) << c.button;
        EXPECT_EQ(DXQSLModule::QSLDateTimeFormat(date), s(c.dateTime)) << c.button;
    }
    // The system's month names for the first format.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Options::SetQSLDateFormatButton(0);
    EXPECT_EQ(DXQSLModule::QSLDateFormat(platform::ole::fromDate(2009, 2, 7)),
              s("07-") + QLocale().monthName(2, QLocale::ShortFormat) + s("-09"));
    // Button 1 keeps the English month under the French locale, where button 0 follows the
    // system's names.
    Options::SetQSLDateFormatButton(1);
    EXPECT_EQ(DXQSLModule::QSLDateFormat(platform::ole::fromDate(2009, 2, 7)), s("07-Feb-09"));
}

} // namespace

namespace {

TEST_F(TagLanguage, TheLogsExportsExpandTheirQSLMessagesAndKeepTheServicesFiles) {
    struct Services final : ExportServicesLink {
        bool ServiceExportAvailable(bool clubLog) override { return clubLog; }
    } services;
    Link<ExportServicesLink>::install(&services);
    // Comes after the test's own services are installed, because it takes their place and passes
    // on to them what it does not handle itself. Message expansion is then its own, while
    // ServiceExportAvailable still answers as the struct above does: true for Club Log and false
    // otherwise.
    InstallQSLExportServices();
    QSORecord qso;
    qso[Item::Call] = s("DL1ABC");
    qso[Item::QSLMsg] = s("TNX <callsign>");
    EXPECT_EQ(Link<ExportServicesLink>::current().ExpandQSORecordSetCommands(qso, Item::QSLMsg), s("TNX DL1ABC"));
    EXPECT_TRUE(Link<ExportServicesLink>::current().ServiceExportAvailable(true));
    EXPECT_FALSE(Link<ExportServicesLink>::current().ServiceExportAvailable(false));
    // Installed again over nothing, as the other tests have it.
    Link<ExportServicesLink>::install(nullptr);
    // The struct above is local to this test, so the link must be built anew without it before it
    // goes out of scope.
    InstallQSLExportServices();
}

} // namespace

// The CQ DX Marathon report: the progress report of a small log against its
// golden copy, the submission's XML entry read back, the zone check's "H"
// and its actions report, the callbook verification and the driver file's
// errors.
#include "WAZReportLog.h"

#include "awards/AwardModules.h"
#include "awards/marathon/MarathonSetup.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/marathon/RegionModule.h"
#include "common/LocaleInfo.h"
#include "common/Settings.h"
#include "platform/sys/Paths.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/LookupResultLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/session/DisplayRecordsets.h"
#include "reports/CallbookVerifyLink.h"
#include "reports/CheckProgressTab.h"
#include "reports/LogReportLink.h"
#include "support/ReportFrameSpy.h"
#include "reports/ReportFile.h"
#include "reports/ZoneOverrideLink.h"
#include "reports/awardreports/MarathonReport.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include "platform/dao/WriteBatch.h"

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <stdexcept>

#include <map>

namespace {

using wazreports::readAll;

// The parent folder is made first, since opening for writing does not create folders. The file is
// opened without text mode, so the bytes land as given and a caller's "\r\n" or bare "\n" stays
// what it was. A failed open marks the test as failed but returns from this helper alone; the
// calling test carries on.
void writeText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// The tests write driver and region files below the program folder because the module looks for
// them there: the driver error messages are expected to name exactly this path.
QString databases(const char* name) {
    return platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Databases/") + QString::fromLatin1(name));
}

// The CQ zone the entity database gives: by callsign, counted per resolution.
class ZoneByCall final : public LookupResultLink {
public:
    // The link is asked for a field without being told the callsign, so the zone has to come from
    // the last callsign looked up. JA2ZZZ gets 25 and other callsigns an empty zone, which leaves
    // the check nothing to compare. The entity is 339 whatever the callsign.
    QString Text(Field field) override {
        if (field != CQ)
            return field == DXCCID ? QStringLiteral("339") : LookupResultLink::Text(field);
        return CorvelModule::GetLastLookupCallsign() == QLatin1String("JA2ZZZ") ? QStringLiteral("25") : QString();
    }
    // A resolution reads every field as it begins.
    std::array<QString, FieldCount> Texts() override {
        // Counting here and not in Text keeps the figure at one per resolution, however many
        // fields are read afterwards.
        ++resolutions;
        return LookupResultLink::Texts();
    }
    int resolutions = 0;
};

// Overrides by callsign: the entity and the zone they give.
// Taken once per run, before the scan asks them: how many callsigns the
// entity lookup had resolved by then is kept.
class FakeOverrides final : public ZoneOverrideLink {
public:
    // The returned function captures this object, so the fake has to outlive the run that uses it.
    // A callsign without an entry gives nullopt and is left to the entity lookup; an entry with an
    // empty zone is still an override, and the lookup is then not asked.
    Lookup CurrentOverrides() override {
        ++taken;
        // The counter belongs to the entity lookup fake and may be left unset. Its value is copied
        // at this moment, because the scan goes on raising it afterwards.
        if (resolutions)
            resolvedWhenTaken = *resolutions;
        return [this](const QString& call, double begin) {
            (void)begin;
            const auto it = zones.find(call);
            return it == zones.end() ? std::nullopt : std::optional<Zone>(it->second);
        };
    }
    std::map<QString, Zone> zones;
    const int* resolutions = nullptr;
    // The -1 tells "no snapshot taken" apart from the 0 a test expects when the overrides are
    // fetched ahead of the first resolution.
    int taken = 0, resolvedWhenTaken = -1;
};

// A callbook with one answer per kind of outcome: K2XX is reported as not found, JA1ABC as another
// error, IT9ABC comes back as a different callsign with no error, and the rest are confirmed.
// Setting a callsign as failing makes its lookup throw instead of answering.
class FakeCallbook final : public CallbookVerifyLink {
public:
    bool Enabled() override { return enabled; }
    Answer Lookup(const QString& call) override {
        // Noted before the throw below, so a lookup that fails still counts as asked.
        asked << call;
        if (call == failing)
            throw std::runtime_error("the callbook failed");
        if (call == QLatin1String("K2XX"))
            return {QString(), 1101, QStringLiteral("not found")};
        if (call == QLatin1String("JA1ABC"))
            return {QString(), 7, QStringLiteral("timeout")};
        if (call == QLatin1String("IT9ABC"))
            return {QStringLiteral("IT9ABX"), 0, QString()};
        // A confirmed callsign comes back in lower case with a trailing blank, so a report that
        // takes it as a match must compare without regard to case and outer blanks.
        return {call.toLower() + QLatin1Char(' '), 0, QString()};
    }
    bool enabled = true;
    QStringList asked;
    QString failing;
};

// Gives every test the same small 2026 log of three entities, with the entity lookup, the callbook
// and the desktop replaced by fakes. Tests that need more QSOs add them with qso and call showLog
// again before running a report.
class MarathonReportTest : public wazreports::WAZReportLogTest {
protected:
    // The base set-up comes first because it provides the folder the log is created in. The driver
    // and region files are written before RegionModule::Initialize, and the options are set before
    // a test runs its report.
    void SetUp() override {
        WAZReportLogTest::SetUp();
        testsupport::closeProgressLog();
        // Opens the log with three entities, each as code and prefix.
        // AFigureWiderThanItsColumnWidensIt skips these same codes when it fills the Progress
        // table.
        db = testsupport::makeProgressLog(dir.file(QStringLiteral("marathon.mdb")),
                                          {{"248", "I"}, {"291", "K"}, {"339", "JA"}});
        testsupport::loadGeneratedModes();
        MarathonProgressTableDefinitions::Initialize();
        // The quoted name holds a comma, so a reader that split the row at every comma would find
        // four fields instead of three.
        writeText(databases("Marathon Driver.csv"), "248,I,Italy\r\n291,K,\"United States, of America\"\r\n339,JA,Japan\r\n");
        writeText(databases("CQWAE.txt"), "1,248,IT9,Sicily,CQ,WAE,EU\n");
        RegionModule::Initialize();
        // The slash is deliberate: file names must show the callsign as K1ABC-P, while the
        // report's title keeps K1ABC/P.
        Options::SetMyCallsign(QStringLiteral("K1ABC/P"));
        // With Mixed checked, a QSO counts whatever its band and mode boxes say. That is why the
        // 40m SSB and 20m FT8 contacts below take part although just 20M and CW are checked.
        Options::SetMarathonMixedCheck(true);
        Options::SetMarathonBandCheck(10, true); // 20M
        Options::SetMarathonModeCheck(19, true); // CW
        // Most QSOs below carry no PROP_MODE. Without this option they would be left out, as
        // AnEmptyResultSaysWhichRulesLeftTheQSOsOut shows with the option off.
        Options::SetIgnorePropagationModeCheck(true);
        // Removes the wait between callbook lookups, which would slow the verification tests.
        // TearDown puts 4000 back.
        MarathonModule::SetVerifyPauseMs(0);
        // Country risk L late in the year claims before an earlier nominal QSO.
        qso("W1AW", "291", "20m", "CW", "2026-03-01 10:00", "5");
        qso("K2XX", "291", "40m", "SSB", "2026-06-01 11:30", "5", {{"MarathonCountryRisk", "L"}});
        qso("JA1ABC", "339", "20m", "FT8", "2026-02-10 08:15", "25");
        // The same entity as I1ABC below, but with a region of its own: this QSO is what fills the
        // region claim IT9.
        qso("IT9ABC", "248", "15m", "CW", "2026-04-04 09:00", "15", {{"APP_Varnoke_REGION", "IT9"}});
        qso("I1ABC", "248", "20m", "CW", "2026-05-05 12:00", "15");
        // The earliest QSO of 2026, yet it must claim nothing: its propagation mode SAT is not
        // counted, and it is not resolved by the zone check either.
        qso("W3SAT", "291", "2m", "SSB", "2026-01-02 00:00", "5", {{"PROP_MODE", "SAT"}});
        // One minute before 2026 begins, so it tests the lower edge of the year. It is also the
        // one QSO from SetUp that a 2025 report finds.
        qso("W4OLD", "291", "20m", "CW", "2025-12-31 23:59", "4");
        // The database puts JA2ZZZ in zone 25: its zone 24 becomes high risk.
        qso("JA2ZZZ", "339", "20m", "CW", "2026-07-07 07:07", "24");
        // The same callsign on the same day two hours later: it shares the first one's resolution
        // but has to be marked on its own.
        qso("JA2ZZZ", "339", "20m", "CW", "2026-07-07 09:09", "24");
        showLog();
    }
    // Region state, the append flag and the pause live in the modules and not in the fixture, so
    // they are put back here before the base class tears down; otherwise they would carry over
    // into the next test.
    void TearDown() override {
        RegionModule::ResetRegionState();
        CorvelModule::SetReportAppendFlag(false);
        MarathonModule::SetVerifyPauseMs(4000);
        WAZReportLogTest::TearDown();
    }
    // Appends one record straight to the QSOs table through a recordset of its own. The columns
    // that most QSOs lack, such as risks, PROP_MODE or TX_Power, come in through the name and
    // value pairs of more. The Log Page Display has to be shown again with showLog to take the
    // addition in.
    void qso(const char* call, const char* dxcc, const char* band, const char* mode, const char* begin,
             const char* cqz, wazreports::Items more = {}) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), QString::fromLatin1(call));
        rs.setValue(QStringLiteral("DXCCID"), QString::fromLatin1(dxcc));
        rs.setValue(QStringLiteral("Band"), QString::fromLatin1(band));
        rs.setValue(QStringLiteral("Mode"), QString::fromLatin1(mode));
        rs.setValue(QStringLiteral("QSO_Begin"), QString::fromLatin1(begin));
        rs.setValue(QStringLiteral("CQZ"), QString::fromLatin1(cqz));
        for (const auto& [name, value] : more)
            rs.setValue(QString::fromLatin1(name), QString::fromLatin1(value));
        rs.update();
    }
    // The file name given here is used as it is; an empty path would instead be filled in by the
    // module, as the award window test relies on. The shift value selects the verification: 4 asks
    // the callbook about the listed callsigns, 0 does not.
    QString report(bool submission, int shift = 0) {
        QString path = dir.file(submission ? QStringLiteral("entry.txt") : QStringLiteral("progress.txt"));
        MarathonModule::GenerateMarathonReport(2026, submission, false, shift, path);
        return path;
    }

    // Each fake is declared before the link that installs it. Members are destroyed in reverse
    // order, so the link is withdrawn while its fake still exists.
    ZoneByCall zones;
    ScopedLink<LookupResultLink> zonesInstalled{zones};
    FakeCallbook callbook;
    ScopedLink<CallbookVerifyLink> callbookInstalled{callbook};
    // Catches the files the run opens on the desktop, in order: the report first, then the actions
    // report if the zone check changed something.
    UrlCatcher desktop;
};

TEST_F(MarathonReportTest, ProgressReportOfASmallLogEqualsItsGoldenCopy) {
    const QString path = report(false);
    wazreports::expectGolden(readAll(path), QStringLiteral("marathon-progress.txt"));
    EXPECT_EQ(desktop.paths().value(0), path);
}

// Follows one disagreement through the whole run: the lookup puts JA2ZZZ in 25, the log says 24,
// so both its QSOs get MarathonZoneRisk "H" in the database and a line in a second report. The
// zone stays claimable, at high risk.
TEST_F(MarathonReportTest, ZoneCheckMarksHighRiskThroughTheLogAndListsIt) {
    const QString path = report(false);
    // One resolution per callsign and day: the two JA2ZZZ QSOs share one;
    // W1AW, K2XX, JA1ABC, IT9ABC and I1ABC have one each.
    EXPECT_EQ(zones.resolutions, 6);
    // Read from the table itself and not from the report, to show that the risk was stored with
    // the QSOs.
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    int marked = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.value(QStringLiteral("MarathonZoneRisk")).toString() == QLatin1String("H")) {
            EXPECT_EQ(rs.value(QStringLiteral("Call")).toString(), QStringLiteral("JA2ZZZ"));
            ++marked;
        }
    EXPECT_EQ(marked, 2);
    const QStringList opened = desktop.paths();
    // Fatal, because the next checks index the second path.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[1].endsWith(QStringLiteral("K1ABC-P CQ DX Marathon Actions 2026-12-28.txt"))) << opened[1].toStdString();
    const QString actions = QString::fromUtf8(readAll(opened[1]));
    EXPECT_TRUE(actions.contains(QStringLiteral("JA2ZZZ            2026-07-07 0707   20m      CW                     24   "
                                                "CQ Zone from DXCC database is 25; setting Zone Risk to H\r\n")))
        << actions.toStdString();
    // The high-risk zone 24 is claimed only in the last phase.
    EXPECT_TRUE(QString::fromUtf8(readAll(path)).contains(QStringLiteral("Zone 24"))) << "zone 24 claimed";
    // A second run does not check the marked QSOs again.
    report(false);
    // The first run made 6 resolutions. In the second the two JA2ZZZ QSOs already carry "H" and
    // are passed over, which leaves the 5 other callsigns: 6 + 5 = 11.
    EXPECT_EQ(zones.resolutions, 11);
}

// The three overrides cover the three outcomes. JA1ABC was logged in 25 against an override of 24
// and is marked. JA2ZZZ was logged in 24, which agrees, so the lookup's differing 25 must have no
// effect. W1AW has an override without a zone and is neither compared nor looked up.
TEST_F(MarathonReportTest, ACallsignOverrideDecidesTheZoneCheckInPlaceOfTheLookup) {
    FakeOverrides overrides;
    overrides.zones = {{QStringLiteral("JA1ABC"), {339, QStringLiteral("24")}},  // logged 25: disagrees
                       {QStringLiteral("JA2ZZZ"), {339, QStringLiteral("24")}},  // the lookup's 25 is not asked
                       {QStringLiteral("W1AW"), {291, QString()}}};              // no zone: nothing to compare
    // Lets the fake see how far the lookup had got at the moment the overrides were fetched.
    overrides.resolutions = &zones.resolutions;
    ScopedLink<ZoneOverrideLink> installed{overrides};
    report(false);
    // Once for the whole run, although the scan passes over the log three times.
    EXPECT_EQ(overrides.taken, 1);
    EXPECT_EQ(overrides.resolvedWhenTaken, 0) << "taken before the scan resolved a callsign";
    // Without overrides the same log takes 6 resolutions; the three overridden callsigns save one
    // each.
    EXPECT_EQ(zones.resolutions, 3) << "K2XX, IT9ABC and I1ABC only";
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    QStringList marked;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.value(QStringLiteral("MarathonZoneRisk")).toString() == QLatin1String("H"))
            marked << rs.value(QStringLiteral("Call")).toString();
    EXPECT_EQ(marked, QStringList{QStringLiteral("JA1ABC")});
    const QStringList opened = desktop.paths();
    ASSERT_EQ(opened.size(), 2);
    const QString actions = QString::fromUtf8(readAll(opened[1]));
    EXPECT_TRUE(actions.contains(QStringLiteral("JA1ABC            2026-02-10 0815   20m      FT8                    25   "
                                                "CQ Zone from DXCC database is 24; setting Zone Risk to H\r\n")))
        << actions.toStdString();
    // The actions report lists changes, so a QSO whose zone agrees with its override must not
    // appear.
    EXPECT_FALSE(actions.contains(QStringLiteral("JA2ZZZ")));
}

// Checks the entry twice: as raw bytes, for line ends, escaping and empty elements, and then
// through an XML reader, which shows that the escaped text decodes to what was typed.
TEST_F(MarathonReportTest, SubmissionWritesAnEscapedEntryInItsByteLayout) {
    MarathonSetup& setup = marathonSetup();
    setup.MarathonYear.setText(QStringLiteral("2019")); // the entry takes the run's year
    // Class 2 and category 3 are the choices the entry must later name as Unlimited and Mixed.
    setup.MarathonClass[2].setValue(true);
    setup.MarathonKind[3].setValue(true);
    setup.MarathonInfo[0].setText(QStringLiteral("A&B<1"));
    setup.MarathonInfo[1].setText(QStringLiteral("O'Brien \"Bo\" > all"));
    // A host setting full of XML marks must leave no trace: the stylesheet reference expected
    // below is a fixed address that does not depend on this setting.
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"), QStringLiteral("MarathonEntryHost"),
                        QStringLiteral("evil.example/\"><x"));
    // Low risk on both counts and the earliest low-risk QSO of the year, so it wins the country K
    // ahead of K2XX and zone 5 ahead of W1AW. Its callsign equals the entrant's and needs escaping
    // in every place it appears.
    qso("A&B<1", "291", "20m", "CW", "2026-01-01 00:01", "5", {{"MarathonCountryRisk", "L"}, {"MarathonZoneRisk", "L"}});
    showLog();
    const QString path = report(true);
    // The XML entry is written beside the text report, under the same base name with the extension
    // xml.
    const QByteArray xml = readAll(dir.file(QStringLiteral("entry.xml")));
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                               "<?xml-stylesheet href=\"https://www.dxmarathon.com/xml-styles/v1-2024.css\" "
                               "type=\"text/css\"?>\r\n<DXMARATHON year=\"2026\" generated_on=\"2026-12-28T12:00:00Z\" "
                               "claimed_score=\""))
        << xml.left(300).toStdString();
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(xml.count("\n"), xml.count("\r\n"));
    // Lines do begin with a tag, so this fails as soon as one line is indented with a blank.
    EXPECT_FALSE(xml.contains("\n<") && xml.contains("\n "));
    EXPECT_TRUE(xml.contains("\r\n<CALL>A&amp;B&lt;1</CALL>\r\n"));
    // The entrant's name has each of its five marks escaped.
    EXPECT_TRUE(xml.contains("\r\n<NAME>O&apos;Brien &quot;Bo&quot; &gt; all</NAME>\r\n"))
        << xml.left(800).toStdString();
    // A field left empty is written as a self-closing element and not dropped.
    EXPECT_TRUE(xml.contains("\r\n<EMAIL/>\r\n"));
    EXPECT_TRUE(xml.endsWith("</ZONES>\r\n</DXMARATHON>\r\n")) << xml.right(40).toStdString();
    QXmlStreamReader reader(xml);
    QStringList calls;
    QString entryName, entryClass, year;
    int qsos = 0;
    // The loop also ends at the first syntax error, because atEnd is true then too. Hence the
    // check of hasError before the collected values are trusted.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("DXMARATHON"))
            year = reader.attributes().value(QStringLiteral("year")).toString();
        else if (reader.name() == QLatin1String("QSO"))
            ++qsos;
        else if (reader.name() == QLatin1String("CALL"))
            calls << reader.readElementText();
        else if (reader.name() == QLatin1String("NAME"))
            entryName = reader.readElementText();
        else if (reader.name() == QLatin1String("CLASS"))
            entryClass = reader.readElementText();
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(year, QStringLiteral("2026"));
    EXPECT_EQ(entryName, QStringLiteral("O'Brien \"Bo\" > all"));
    EXPECT_EQ(entryClass, QStringLiteral("Unlimited"));
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls[0], QStringLiteral("A&B<1"));                       // the entrant
    EXPECT_EQ(calls.count(QStringLiteral("A&B<1")), 3);                 // and the K and zone 5 claims
    // One CALL element is the entrant's own; the others must match the QSO elements one for one.
    EXPECT_EQ(qsos, calls.size() - 1);
    const QString text = QString::fromUtf8(readAll(path));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nClass: Unlimited\r\nCategory: Mixed\r\n")));
}

// Picking a category can clear the class and picking a class can clear the category, so the test
// reaches each incomplete state by the order of its clicks. Both must end in a message and no
// submission.
TEST_F(MarathonReportTest, SubmissionNeedsAClassAndACategory) {
    MarathonSetup& setup = marathonSetup();
    setup.MarathonClass[MarathonSetup::kChallengeClass].setValue(true);
    setup.MarathonKind[3].setValue(true); // clears the class
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    const QString path = report(true);
    // Exactly one box: the run stops at the lacking class and does not go on to ask about the
    // category.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("No Marathon Class selected"));
    setup.MarathonClass[1].setValue(true);
    setup.MarathonKind[3].setValue(false);
    // Clears the way for the last check, so that a file found there could come from the second run
    // alone.
    QFile::remove(path);
    // Queued before the run because the script answers the box while the report is being
    // generated.
    dialogs.answerMsgBox(platform::vbOK);
    // Limited without a category stops; the category text is what the window keeps.
    setup.MarathonClass[MarathonSetup::kChallengeClass].setValue(true);
    // Going from Challenge to class 1 leaves a class without a category, the reverse of the first
    // case.
    setup.MarathonClass[1].setValue(true);
    report(true);
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("No Marathon Category selected"));
    EXPECT_FALSE(QFile::exists(path));
}

// Runs the listing three times: with mixed answers, with one lookup that throws, and with the
// callbook switched off. The remark at the end of each row is what the operator sees of the
// answer.
TEST_F(MarathonReportTest, VerificationAsksTheCallbookWithoutPausing) {
    Options::SetCallbookKind(0); // the pause applies, set to 0 here
    const QString text = QString::fromUtf8(readAll(report(false, 4)));
    EXPECT_TRUE(callbook.asked.contains(QStringLiteral("W1AW")));
    EXPECT_TRUE(text.contains(QStringLiteral("K2XX            ")));
    // Takes the first line that holds the callsign between blanks and a 2026 date, which skips
    // headings and totals. If there is no such row the result is empty, and the endsWith checks on
    // it fail.
    auto rowOf = [&](const char* call) {
        for (const QString& line : text.split(QStringLiteral("\r\n")))
            if (line.contains(QStringLiteral(" ") + QString::fromLatin1(call) + QStringLiteral(" ")) &&
                line.contains(QStringLiteral("2026-")))
                return line;
        return QString();
    };
    EXPECT_TRUE(rowOf("K2XX").endsWith(QStringLiteral("callbook: callsign not found"))) << rowOf("K2XX").toStdString();
    EXPECT_TRUE(rowOf("JA1ABC").endsWith(QStringLiteral("callbook error: timeout")));
    // The callbook answered without an error, but with IT9ABX: an answer for another callsign
    // counts as not found.
    EXPECT_TRUE(rowOf("IT9ABC").endsWith(QStringLiteral("callbook: callsign not found")));
    // The answer "w1aw " is accepted as W1AW, so the row ends in its padded column with no remark.
    EXPECT_TRUE(rowOf("W1AW").endsWith(QStringLiteral("N               "))) << rowOf("W1AW").toStdString();

    // A lookup that fails is reported and its row ends without a word; the
    // listing goes on.
    callbook.failing = QStringLiteral("W1AW");
    // The same file is written anew, so these checks see the second run's text and not the
    // first's.
    const QString failed = QString::fromUtf8(readAll(report(false, 4)));
    EXPECT_TRUE(failed.contains(QStringLiteral("QSOs\r\n"))) << "the report was written";
    // The exception is caught inside the verification of one callsign. It reaches the error log
    // under that method's name and does not end the report.
    EXPECT_TRUE(QString::fromUtf8(readAll(Common::ErrorLogPathname())).contains(QStringLiteral("MarathonModule.VerifyCallsign")));
    // JA1ABC still gets its remark, which shows that the failure of W1AW did not cut the listing
    // short.
    EXPECT_TRUE(failed.contains(QStringLiteral("callbook error: timeout")));
    callbook.failing.clear();

    callbook.enabled = false;
    callbook.asked.clear();
    const QString skipped = QString::fromUtf8(readAll(report(false, 1)));
    EXPECT_TRUE(callbook.asked.isEmpty());
    // The report states once that it was not verified, instead of repeating it in every row.
    EXPECT_EQ(skipped.count(QStringLiteral("not verified")), 1);
}

// The report frame's captions as the run sets them.
class CaptionRecorder final : public ReportFrameSpy {
public:
    // Records the caption, then hands it to the base spy, which keeps reportProgressShown up to
    // date.
    void ShowReportProgress(const QString& caption, const QString& toolTip) override {
        captions << caption;
        // Once seen true it stays true, so a single check after the run covers every caption shown
        // during it.
        abortable = abortable || reportProgressNotices().abortable();
        ReportFrameSpy::ShowReportProgress(caption, toolTip);
    }
    QStringList captions;
    bool abortable = false;
};

// The frame names each of the scan's three phases with the count of the
// Log Page Display, and each callsign while the callbook is asked of it.
TEST_F(MarathonReportTest, TheFrameNamesEachPhaseAndEachCallsignVerified) {
    // Declared ahead of its link, so the link is withdrawn first when the test ends.
    CaptionRecorder frame;
    ScopedLink<LogReportLink> frameInstalled{frame};
    report(false, 4);
    // The count in the caption is that of the displayed log, which includes QSOs the year or the
    // rules leave out.
    const QString shown = QString::number(CorvelModule::LogDisplayRecordset().recordCount());
    for (int phase = 1; phase <= 3; ++phase)
        EXPECT_TRUE(frame.captions.contains(QStringLiteral("Scanning log (") + shown + QStringLiteral(" QSOs), phase ") +
                                            QString::number(phase) + QStringLiteral(" of 3")))
            << phase << " " << frame.captions.join(QLatin1Char('|')).toStdString();
    // The frame shows no Abort button, in the scan nor in the listing: the
    // run cannot be stopped. It names nothing but the phases and the calls.
    EXPECT_FALSE(frame.abortable);
    for (const QString& caption : frame.captions)
        EXPECT_TRUE(caption.startsWith(QStringLiteral("Scanning log (")) || caption.startsWith(QStringLiteral("verifying ")))
            << caption.toStdString();
    for (const char* call : {"W1AW", "K2XX", "IT9ABC"})
        EXPECT_TRUE(frame.captions.contains(QStringLiteral("verifying ") + QLatin1String(call))) << call;
    // The base callsign's lookup keeps the caption of the callsign asked.
    EXPECT_FALSE(frame.captions.filter(QStringLiteral("verifying")).isEmpty());
    // The progress display must be gone once the run has ended.
    EXPECT_FALSE(frame.reportProgressShown);

    // Emptied so that the last check looks at the second run alone, where a disabled callbook must
    // produce no "verifying" caption.
    frame.captions.clear();
    callbook.enabled = false;
    report(false, 4);
    EXPECT_TRUE(frame.captions.filter(QStringLiteral("verifying")).isEmpty());
}

// Returns the whole file, so tests remove it before a run when they need to know that a line came
// from that run.
QString errorLog() { return QString::fromUtf8(readAll(Common::ErrorLogPathname())); }

// With the debug log on, the run tells why a QSO was left out, which table
// each claim went to and which rows the listing wrote.
TEST_F(MarathonReportTest, TheDebugLogFollowsTheScanAndTheListing) {
    // A log past its size limit takes no more lines: start from none.
    QFile::remove(Common::ErrorLogPathname());
    // The debug switch is global. It is turned off again right after the run, before any check, so
    // it does not affect later tests.
    Common::SetDebug(true);
    report(false);
    Common::SetDebug(false);
    const QString log = errorLog();
    // Samples from each stage: the filter, the claims for country, band and region, the zone
    // check, and the rows of the listing for the country K, zone 5 and region IT9.
    for (const char* line : {"Marathon Progress Report phase 3 of 3", "   ignored: invalid PropMode SAT",
                             "   considering QSO", "   added to mixed country array", "   added to band zone array",
                             "   added to mixed region array", "   processing QSO zone, ZoneRisk = ",
                             "region, country, and zone arrays populated, UseMarathonRATFilter = False",
                             "   Code.Prefix = K, Code.Call = ", "   Zone = 5, theZone.Call = ", "   RegionPrefix = IT9"})
        EXPECT_TRUE(log.contains(QLatin1String(line))) << line;
    // Every phase reads the year's QSOs again: a QSO left out is told in
    // each of the three, after that phase's line.
    const QString ignored = QStringLiteral("   ignored: invalid PropMode SAT");
    // One satellite QSO, W3SAT, times three phases.
    EXPECT_EQ(log.count(ignored), 3);
    int from = 0;
    for (int phase = 1; phase <= 3; ++phase) {
        // Each search starts where the previous phase's line was found, so the three lines must
        // appear in order. A result of -1 has to stop the test, as indexOf would take it as a
        // position counted from the end.
        from = log.indexOf(QStringLiteral("Marathon Progress Report phase %1 of 3").arg(phase), from);
        ASSERT_GE(from, 0) << phase;
        EXPECT_GT(log.indexOf(ignored, from), from) << phase;
    }
}

// The place of a failed run is logged after its error line.
void expectWorkingValuesLogged(const QString& log) {
    // Each label must stand after " > " and be followed by a whole number, negative allowed, up to
    // the end of its line. The optional "\r" is needed because in multiline mode "$" matches
    // before "\n" and not before "\r\n".
    for (const char* label : {"   MarathonCountryCodeIndex = ", "   I = ", "   J = ", "   theCode = ", "   theZone = ",
                              "   regionID = ", "   theBandField = ", "   theModeField = ", "   CounterIndex = "})
        EXPECT_TRUE(log.contains(QRegularExpression(QStringLiteral(" > ") + QRegularExpression::escape(QString::fromLatin1(label)) +
                                                    QStringLiteral("-?\\d+\r?$"),
                                                    QRegularExpression::MultilineOption)))
            << label;
}

// Bad rows are reported in a box that names file and row, and logged twice: the row itself, then
// the general failure of the run. A missing file gets the box without a log entry; a file that
// breaks off or cannot be read gets the log entry without a box.
TEST_F(MarathonReportTest, DriverFileErrorsNameTheFileAndTheRow) {
    const QString path = databases("Marathon Driver.csv");
    QByteArray full;
    // Makes 1002 rows with the codes 0 to 999, then 0 and 1 again. Every code is in range and the
    // repeated 0 passes, so it is the number of rows that makes the last one, "1,P,Name", fail
    // with error 9.
    for (int i = 0; i <= 1001; ++i)
        full += QByteArray::number(i % 1000) + ",P,Name\r\n";
    const struct {
        QByteArray content; // null: no file
        const char* message;
        // The numbers follow the kind of fault: 13 for a code that is no number, 6 for 40000,
        // which exceeds a 16-bit integer's 32767, and 9 for an index outside the table, whether
        // from a code of 1001 or -1 or from too many rows.
        int error; // the error number logged; 0: nothing logged
    } cases[] = {
        {QByteArray(), "Marathon Driver file %1 is missing", 0},
        {"Code,Prefix,Name\r\n291,K,USA\r\n", "Invalid entry in Marathon Driver file %1: Code, Prefix, Name", 13},
        {"291,K,USA\r\n40000,X,Beyond\r\n", "Invalid entry in Marathon Driver file %1: 40000, X, Beyond", 6},
        // A code beyond the country table would be written outside it.
        {"291,K,USA\r\n1001,X,Beyond\r\n", "Invalid entry in Marathon Driver file %1: 1001, X, Beyond", 9},
        {"-1,X,Below\r\n", "Invalid entry in Marathon Driver file %1: -1, X, Below", 9},
        {full, "Invalid entry in Marathon Driver file %1: 1, P, Name", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Driver and log are both removed, so neither a file nor a log line of the previous case
        // can satisfy this one.
        QFile::remove(path);
        QFile::remove(Common::ErrorLogPathname());
        if (!c.content.isNull())
            writeText(path, c.content);
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        const QString report = dir.file(QStringLiteral("driver.txt"));
        // The path argument can be changed by the run, so a copy is handed over and the original
        // is kept for the check that no file was written.
        QString given = report;
        MarathonModule::GenerateMarathonReport(2026, false, false, 0, given);
        const QString message = QString::fromLatin1(c.message).arg(path);
        // A fresh script for each case makes this count start from zero.
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, message);
        EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("CQ DX Marathon Progress Report"));
        EXPECT_FALSE(QFile::exists(report));
        const QString log = errorLog();
        if (!c.error) {
            EXPECT_FALSE(log.contains(QStringLiteral("State ="))) << log.toStdString();
            continue;
        }
        const QString number = QString::number(c.error);
        // The error log keeps the text as the program put it; the box shows it
        // beginning with a capital.
        const QString logged = message.at(0).toLower() + message.mid(1);
        // The first of two expected entries, the row's own; the second, just below, carries the
        // same error number with the module and State = 210, and must come after it.
        const int entry = log.indexOf(QStringLiteral("error ") + number + QStringLiteral(" in module    ") + logged);
        const int failure = log.indexOf(QStringLiteral("error ") + number +
                                        QStringLiteral(" in module MarathonModule.GenerateMarathonProgressReport, State = 210"));
        EXPECT_GE(entry, 0) << log.toStdString();
        EXPECT_GT(failure, entry) << log.toStdString();
        expectWorkingValuesLogged(log);
    }
    // A file that ends inside an entry: the general failure alone, no box.
    {
        // The last row has a code and a prefix but no name. The run fails at State = 3, while the
        // file is being read, and not at the 210 of a complete but invalid row.
        QFile::remove(Common::ErrorLogPathname());
        writeText(path, "291,K,USA\r\n339,JA\r\n");
        testsupport::DialogScript dialogs;
        const QString report = dir.file(QStringLiteral("driver.txt"));
        QString given = report;
        MarathonModule::GenerateMarathonReport(2026, false, false, 0, given);
        EXPECT_TRUE(dialogs.calls().empty());
        EXPECT_FALSE(QFile::exists(report));
        const QString log = errorLog();
        EXPECT_TRUE(log.contains(QStringLiteral(" in module MarathonModule.GenerateMarathonProgressReport, State = 3: ")))
            << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("invalid entry"))) << log.toStdString();
        expectWorkingValuesLogged(log);
    }
    // A driver that cannot be read: the general failure alone, no box.
    {
        QFile::remove(Common::ErrorLogPathname());
        QFile::remove(path);
        // A folder in the file's place exists but cannot be opened as a file, which gives an
        // unreadable driver without depending on file permissions.
        ASSERT_TRUE(QDir().mkpath(path));
        testsupport::DialogScript dialogs;
        QString given = dir.file(QStringLiteral("driver.txt"));
        MarathonModule::GenerateMarathonReport(2026, false, false, 0, given);
        // The folder has to go before the driver file can be written again further down.
        QDir().rmdir(path);
        EXPECT_TRUE(dialogs.calls().empty());
        const QString log = errorLog();
        EXPECT_TRUE(log.contains(QStringLiteral("error 75 in module MarathonModule.GenerateMarathonProgressReport, State = 3")))
            << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("invalid entry"))) << log.toStdString();
        expectWorkingValuesLogged(log);
    }
    std::vector<MarathonModule::DriverRow> rows;
    // A code is taken as its nearest whole number.
    writeText(path, "291,K,\"United States, of America\"\r\n\r\n338.6,JA,Japan");
    // Three details of the reader in one file: the quoted comma stays inside the name, the blank
    // line yields no row, and the last row counts without a line end. The code 338.6 becomes 339.
    ASSERT_TRUE(MarathonModule::ReadMarathonDriver(path, rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, QStringLiteral("United States, of America"));
    EXPECT_EQ(rows[1].code, 339);
}

// The zone check's lookup fails in the middle of the scan.
class FailingLookup final : public LookupResultLink {
public:
    // Throws at the first callsign resolved, so the run breaks off within its first phase.
    std::array<QString, FieldCount> Texts() override { throw std::runtime_error("entity database unreadable"); }
};

// Keeps the argument of each call, so one comparison with the list checks both how often the sort
// was restored and with which value.
class SortSpy final : public LogDisplayFilterLink {
public:
    void RestoreSort(bool noFocus) override { sorts << noFocus; }
    QList<bool> sorts;
};

// After the scan the Log Page Display shows the risks it set: the grid reads
// its rows again with their styling, then its layout and sort.
TEST_F(MarathonReportTest, AfterTheScanTheLogGridIsReadAgain) {
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    SortSpy sort;
    ScopedLink<LogDisplayFilterLink> sortInstalled{sort};
    int gridReads = 0, rowStyles = 0;
    // The local notices object is the context of both connections, so they are cut when it is
    // destroyed and the counters are not touched after the test.
    QObject::connect(&logSession().display(), &DisplayRecordsets::qsosChanged, &logDisplayTold,
                     [&gridReads] { ++gridReads; });
    QObject::connect(&logDisplayTold, &LogDisplayNotices::logGridRowStyleChanged, &logDisplayTold,
                     [&rowStyles] { ++rowStyles; });
    const QString path = report(false);
    EXPECT_TRUE(QFile::exists(path));
    // One refresh for the whole run, not one per phase or per marked QSO.
    EXPECT_EQ(gridReads, 1);
    EXPECT_EQ(rowStyles, 1);
    EXPECT_EQ(logDisplayTold.logGridFormats(), 1);
    EXPECT_EQ(sort.sorts, QList<bool>{false});
}

TEST_F(MarathonReportTest, AFailureInTheScanLogsItsPlaceAndGivesTheWindowBack) {
    {
        // The inner block confines the failing lookup. When it closes, the links are withdrawn,
        // and the run after it uses the fixture's own lookup again.
        FailingLookup failing;
        ScopedLink<LookupResultLink> failingInstalled{failing};
        LogDisplayNotices logDisplayTold;
        ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
        SortSpy sort;
        ScopedLink<LogDisplayFilterLink> sortInstalled{sort};
        ReportFrameSpy frame;
        ScopedLink<LogReportLink> frameInstalled{frame};
        QFile::remove(Common::ErrorLogPathname());
        testsupport::DialogScript dialogs;
        int gridReads = 0, rowStyles = 0;
        QObject::connect(&logSession().display(), &DisplayRecordsets::qsosChanged, &logDisplayTold,
                         [&gridReads] { ++gridReads; });
        QObject::connect(&logDisplayTold, &LogDisplayNotices::logGridRowStyleChanged, &logDisplayTold,
                         [&rowStyles] { ++rowStyles; });

        const QString path = report(false);
        EXPECT_TRUE(dialogs.calls().empty()) << "the general failure tells the operator nothing";
        // A failure has to undo what a finished run would: hide the progress, refresh the grid
        // once, and restore layout and sort with the same argument as after a success.
        EXPECT_FALSE(frame.reportProgressShown);
        EXPECT_EQ(gridReads, 1) << "the log grid reads its rows again";
        EXPECT_EQ(rowStyles, 1) << "the row styling follows the options again";
        EXPECT_EQ(logDisplayTold.logGridFormats(), 1);
        EXPECT_EQ(sort.sorts, QList<bool>{false});
        EXPECT_FALSE(QFile::exists(path));
        // The shared report file must not stay open, or the next run could not start with a clean
        // one.
        EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
        const QString log = errorLog();
        EXPECT_TRUE(log.contains(QStringLiteral("MarathonModule.GenerateMarathonProgressReport, State = 5")))
            << log.toStdString();
        expectWorkingValuesLogged(log);
        EXPECT_TRUE(log.contains(QStringLiteral("   I = 1"))) << "the first phase was running";
    }
    // With the database readable again the next run is whole.
    EXPECT_TRUE(QFile::exists(report(false)));
}

TEST_F(MarathonReportTest, CheckProgressButtonsRunTheReportOfTheAskedYear) {
    QWidget page;
    CheckProgressTab tab(&page);
    // The tab is built without region data on purpose, to show that the Marathon buttons start
    // disabled. Enabling takes both steps: the region data is loaded, then EnableMarathonCommands
    // looks at it.
    RegionModule::ResetRegionState();
    tab.build();
    EXPECT_FALSE(tab.MarathonProgressCmd->enabled());
    RegionModule::Initialize();
    tab.EnableMarathonCommands();
    EXPECT_TRUE(tab.MarathonProgressCmd->enabled());
    EXPECT_TRUE(tab.MarathonSubmissionCmd->enabled());
    marathonSetup().MarathonClass[6].setValue(true);
    // The frame repeats the caption of the set-up window, so choosing a class there must show on
    // this tab at once.
    EXPECT_EQ(tab.ProgressFrame[2].caption(), marathonSetup().FrameCaption());
    EXPECT_TRUE(tab.ProgressFrame[2].caption().startsWith(QStringLiteral("DX Marathon: Formula Unlimited")));
    ASSERT_FALSE(tab.MarathonProgressCmd->shiftMenu().isEmpty());

    testsupport::DialogScript dialogs;
    // The test's clock stands in December 2026, so 2027 lies in the future. The refusal must come
    // before any report is generated or opened.
    dialogs.answerInput(QStringLiteral("2027")); // a year to come is refused
    dialogs.answerMsgBox(platform::vbOK);
    tab.MarathonProgressCmd->clickWithShift(2);
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("Invalid year"));
    EXPECT_TRUE(desktop.paths().isEmpty());
    dialogs.answerInput(QStringLiteral("2026"));
    tab.MarathonProgressCmd->clickWithShift(2);
    ASSERT_EQ(desktop.paths().size(), 2); // the report and the actions report
    EXPECT_TRUE(desktop.paths()[0].endsWith(QStringLiteral("/K1ABC-P Marathon 2026 Progress 2026-12-28.txt")))
        << desktop.paths()[0].toStdString();
}

// A figure wider than its column widens the column instead of losing digits.
TEST_F(MarathonReportTest, AFigureWiderThanItsColumnWidensIt) {
    {
        // The batch groups about two thousand inserts. The surrounding block closes it before the
        // Progress table is opened again and the report reads the log.
        dao::WriteBatch batch(db);
        dao::Recordset progress = db.openRecordset(QStringLiteral("Progress"));
        for (int c = 1; c <= 999; ++c) {
            const QString code = QString::number(c);
            // These three codes are already in the table from SetUp; adding them again would give
            // an entity two rows. Their QSOs are still logged below.
            if (c != 248 && c != 291 && c != 339) {
                progress.addNew();
                progress.setValue(0, code);
                progress.setValue(1, QStringLiteral("P") + code);
                progress.setValue(2, true);
                progress.update();
            }
            // 996 countries and the zones 30-40 first claimed on 30 m.
            const QByteArray dxcc = code.toLatin1(), zone = QByteArray::number(30 + c % 11);
            // The remainder of c by 11 runs from 0 to 10, which spreads the QSOs over the zones 30
            // to 40, eleven in all.
            qso("N0NE", dxcc.constData(), "30m", "CW", "2026-08-08 08:08", zone.constData());
        }
    }
    // Hands the module a recordset opened after the inserts, so that the new entities are known to
    // the report.
    CorvelModule::SetProgressRecordset(db.openRecordset(QStringLiteral("Progress")));
    showLog();
    const QString text = QString::fromUtf8(readAll(report(false)));
    // 996 countries and 11 zones make 1007. The codes 248, 291 and 339 add nothing here, since
    // earlier QSOs on other bands claim them.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n      30M           1007 worked         \r\n")));
    // All 1007 claims on 30 m were made in CW; the other five come from the CW QSOs of SetUp on
    // other bands.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n      CW            1012 worked         \r\n")));
}

// No QSO of the log falls in 2020, so the message stands alone, without the list of reasons that a
// year with left-out QSOs adds.
TEST_F(MarathonReportTest, AYearWithoutQSOsIsToldAndWritesNothing) {
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    QString path = dir.file(QStringLiteral("empty.txt"));
    MarathonModule::GenerateMarathonReport(2020, false, false, 0, path);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text,
              QStringLiteral("There are no logged QSOs in 2020 that conform to current settings and Marathon rules"));
    EXPECT_FALSE(QFile::exists(path));
}

// The empty result says how many of the year's QSOs each rule or option left
// out, after the message's own text.
TEST_F(MarathonReportTest, AnEmptyResultSaysWhichRulesLeftTheQSOsOut) {
    // With this off, W4OLD is left out for having no propagation mode. With Mixed off as well, a
    // QSO needs a checked band or mode box, and of the bands and modes used here 20M and CW have
    // one.
    Options::SetIgnorePropagationModeCheck(false);
    Options::SetMaxPower(QStringLiteral("100"));
    Options::SetMarathonMixedCheck(false);
    // W4OLD (20m CW, no propagation mode) is the year's one QSO so far.
    qso("W5SAT", "291", "20m", "CW", "2025-02-01 10:00", "5", {{"PROP_MODE", "SAT"}});
    // ES passes the propagation rule, so what leaves this QSO out is its band.
    qso("W6UHF", "291", "70cm", "CW", "2025-03-01 10:00", "5", {{"PROP_MODE", "ES"}});
    // 500 watts against the limit of 100; propagation mode, band and mode are all acceptable.
    qso("W7QRO", "291", "20m", "CW", "2025-04-01 10:00", "5", {{"PROP_MODE", "F2"}, {"TX_Power", "500"}});
    // Neither 40M nor SSB has its box checked, which matters because Mixed is off.
    qso("W8SSB", "291", "40m", "SSB", "2025-05-01 10:00", "5", {{"PROP_MODE", "F2"}});
    qso("W9WAZ", "291", "20m", "CW", "2025-06-01 10:00", "5", {{"PROP_MODE", "F2"}, {"WAZVerified", "I"}});
    // The lower-case spelling is refused like SAT but listed as it was logged, hence "SAT, sat"
    // for one count of 2.
    qso("W0SAT", "291", "20m", "CW", "2025-07-01 10:00", "5", {{"PROP_MODE", "sat"}});
    showLog();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    QString path = dir.file(QStringLiteral("left-out.txt"));
    MarathonModule::GenerateMarathonReport(2025, false, false, 0, path);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    // Each QSO is counted under a single reason, so the lines add up to the total: 1 + 2 + 1 + 1 +
    // 1 + 1 = 7.
    EXPECT_EQ(dialogs.calls()[0].text,
              QStringLiteral("There are no logged QSOs in 2025 that conform to current settings and Marathon rules\r\n\r\n"
                             "7 QSOs of 2025 were left out:\r\n"
                             "   1 without a propagation mode (PROP_MODE): they count only while \"Include no prop\" is "
                             "checked on the Configuration window's Awards tab\r\n"
                             "   2 with a propagation mode the Marathon does not count (SAT, sat)\r\n"
                             "   1 on a band the Marathon does not count in 2025 (70cm)\r\n"
                             "   1 marked invalid for WAZ (\"WAZ vfy\" is I)\r\n"
                             "   1 made with more than the 100 watts of \"Max TX power\" on the Configuration window's "
                             "Awards tab\r\n"
                             "   1 on bands and in modes whose Marathon boxes are not checked on the Configuration "
                             "window's Bands & Modes tab, while \"Mixed\" is not checked on the Configuration window's "
                             "Awards tab"))
        << dialogs.calls()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    // The option outlives the test, so the limit is lifted again for the tests that follow.
    Options::SetMaxPower(QString());
}

// "Max TX power" is read as a number rounded to whole watts; a text that is
// no number sets no limit.
// The captions of the tables a report holds, in their order.
QStringList tablesOf(const QString& text) {
    // A table is recognised by its heading line: one word as caption, followed by the four column
    // titles. The carriage returns are removed first because "$" would not match in front of them.
    QStringList tables;
    static const QRegularExpression heading(QStringLiteral("^(\\S+) +High +Low\\+Nom +Low +Total$"),
                                            QRegularExpression::MultilineOption);
    for (auto it = heading.globalMatch(QString(text).remove(QLatin1Char('\r'))); it.hasNext();)
        tables << it.next().captured(1);
    return tables;
}

// Started from the award window, the report takes the band or mode its
// selectors name, under a title with the class (two blanks when none is
// chosen); a submission's class sets the power limit.
TEST_F(MarathonReportTest, TheAwardWindowsSelectorsAndTheSubmissionClassChooseWhatIsReported) {
    // The selectors belong to a window shared by the whole program. Their contents are therefore
    // kept and put back by Kept, even when a fatal check leaves the test early.
    AwardProgressUI& ui = awardProgressUI();
    platform::forms::ComboBox& band = ui.MarathonProgressBandFilterCombo;
    platform::forms::ComboBox& mode = ui.MarathonProgressModeFilterCombo;
    struct Kept {
        platform::forms::ComboBox& box;
        QStringList entries;
        int index;
        std::function<void()> click;
        explicit Kept(platform::forms::ComboBox& b) : box(b), index(b.listIndex()), click(b.onClick) {
            for (int i = 0; i < b.listCount(); ++i)
                entries << b.list(i);
            // The click handler is taken off so that setting entries and index in the test does
            // not run the window's own reaction.
            b.onClick = nullptr;
        }
        ~Kept() {
            // The entries go back before the index, which refers to them, and the handler last, so
            // that restoring the box does not trigger it.
            box.setEntries(entries);
            box.setListIndex(index);
            box.onClick = click;
        }
    } keptBand(band), keptMode(mode);
    band.setEntries({QStringLiteral("ANY"), QStringLiteral("20M"), QStringLiteral("6M")});
    mode.setEntries({QStringLiteral("MIXED"), QStringLiteral("PHONE"), QStringLiteral("CW"), QStringLiteral("DIGI")});
    qso("W6SIX", "291", "6m", "SSB", "2026-08-08 10:00", "3");
    showLog();
    // No class: a category chosen after Challenge clears it.
    MarathonSetup& setup = marathonSetup();
    setup.MarathonClass[MarathonSetup::kChallengeClass].setValue(true);
    setup.MarathonKind[10].setValue(true); // 20M
    // The case with no class needs this to hold: the title checked below has two blanks where the
    // class would stand.
    ASSERT_TRUE(setup.GetMarathonClass().isEmpty());
    // Started with an empty path, the module chooses the file name itself and hands it back
    // through the argument.
    const auto awardReport = [] {
        QString path;
        MarathonModule::GenerateMarathonReport(2026, false, true, 0, path);
        return path;
    };

    // Index 2 is 6M and index 0 is MIXED: one band table, and with no single mode named, all three
    // mode tables.
    band.setListIndex(2);
    mode.setListIndex(0);
    QString path = awardReport();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/K1ABC-P Marathon 2026  Realtime Award Progress 2026-12-28.txt")))
        << path.toStdString();
    QString text = QString::fromUtf8(readAll(path));
    EXPECT_TRUE(text.startsWith(QStringLiteral("K1ABC/P Marathon 2026  Realtime Award Progress"))) << text.left(80).toStdString();
    EXPECT_EQ(tablesOf(text), (QStringList{"Mixed", "6M", "Phone", "CW", "Digital"})) << text.left(900).toStdString();

    // The reverse: ANY gives the twelve band tables, and PHONE leaves out CW and Digital.
    band.setListIndex(0);
    mode.setListIndex(1);
    text = QString::fromUtf8(readAll(awardReport()));
    EXPECT_EQ(tablesOf(text), (QStringList{"Mixed", "160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M",
                                           "10M", "6M", "2M", "Phone"}));

    // The submission's class: its power limit.
    const std::pair<int, const char*> classes[] = {
        {3, "Maximum Transmit Power: 5 watts\r\n"},
        {0, "Maximum Transmit Power: 100 watts\r\n"},
        {6, "Maximum Transmit Power: unlimited\r\n"}};
    for (const auto& [option, line] : classes) {
        // Choosing these classes keeps the 20M category set above, so each submission holds the
        // single table 20M while its power line changes.
        setup.MarathonClass[option].setValue(true);
        const QString entry = QString::fromUtf8(readAll(report(true)));
        EXPECT_TRUE(entry.contains(QLatin1String(line))) << option << entry.left(300).toStdString();
        EXPECT_EQ(tablesOf(entry), QStringList{QStringLiteral("20M")}) << option;
    }
}

TEST_F(MarathonReportTest, TheMaximumPowerIsTheBoxRoundedToWholeWatts) {
    // The decimal point in "99.6" depends on the locale, so US English is fixed here, whatever the
    // machine uses.
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    // Its power equals the lowest limit tried below, so it is not over any of them.
    qso("N5QRP", "291", "20m", "CW", "2026-08-01 10:00", "5", {{"TX_Power", "5"}});
    showLog();
    const std::pair<const char*, const char*> cases[] = {
        {"99.6", "Maximum Transmit Power: 100 watts\r\n"},
        {" 5 ", "Maximum Transmit Power: 5 watts\r\n"},
        {"lots", "Maximum Transmit Power: unlimited\r\n"},
        {"", "Maximum Transmit Power: unlimited\r\n"}};
    // 99.6 rounds up to 100, the blanks around 5 are ignored, and both a word and an empty box
    // mean no limit.
    for (const auto& [box, line] : cases) {
        Options::SetMaxPower(QString::fromLatin1(box));
        const QString text = QString::fromUtf8(readAll(report(false)));
        EXPECT_TRUE(text.contains(QLatin1String(line))) << box << text.left(300).toStdString();
    }
    Options::SetMaxPower(QString());
}

TEST(MarathonRiskCharacter, MapsOnlyExactLetters) {
    // An unset risk becomes "N". The match is case-sensitive, so "h" gives an empty text just as
    // the unknown letter "I" does.
    for (const auto& [risk, letter] : {std::pair{"H", "H"}, {"L", "L"}, {"", "N"}, {"h", ""}, {"I", ""}})
        EXPECT_EQ(MarathonModule::RiskCharacter(QString::fromLatin1(risk)), QString::fromLatin1(letter)) << risk;
    // Unlike the risk letters, the mode is matched without regard to case; a mode that is not a
    // phone mode, such as CW, comes back unchanged.
    EXPECT_EQ(MarathonModule::MarathonPhone(QStringLiteral("digvoice")), QStringLiteral("PHONE"));
    EXPECT_EQ(MarathonModule::MarathonPhone(QStringLiteral("CW")), QStringLiteral("CW"));
}

} // namespace

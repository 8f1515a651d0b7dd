/*
 * Runs the DXCC planning report and the card ADIF export against the fixture log and checks what
 * they leave behind: the file's text, the path handed to the desktop, the report file's state and
 * the marks on the QSOs. The fixture class installs the ADIF link in SetUp and takes it off in
 * TearDown, and tests may replace or remove it in between. A UrlCatcher set up before the command
 * records the opened paths, so an empty list means that the command opened nothing. Golden files
 * cover the full output, while single lines are picked out where a test changes one condition.
 */
#include "reports/submission/SubmissionReports.h"

#include "SubmissionFixtureLog.h"
#include "adif/AdifLinks.h"
#include "common/Versions.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogSession.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportFile.h"
#include "reports/SubmissionExportLink.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

// The file with the program's version shown as @VERSION@ (and its length as
// @VERSIONLENGTH@), so that its golden copy holds for every version.
QByteArray reportsSubmissionVersionless(QByteArray text) {
    const QByteArray version = Common::Version().toUtf8();
    // The length is taken from the QString, so it counts UTF-16 units and not UTF-8 bytes.
    const QByteArray length = QByteArray::number(QString::fromUtf8(version).size());
    // Length and version are replaced together: for a version 1.2.3 only "<ProgramVersion:5>1.2.3
    // " matches. A wrong length in the file leaves the tag as it is, and the golden comparison
    // fails.
    text.replace("<ProgramVersion:" + length + ">" + version + " ", "<ProgramVersion:@VERSIONLENGTH@>@VERSION@ ");
    text.replace(" " + version + " on ", " @VERSION@ on ");
    return text;
}

QStringList reportsSubmissionLines(const QString& path) {
    QString text = QString::fromUtf8(wazreports::readAll(path));
    // Only one closing line break comes off, so the split gives no extra empty line at the end
    // while blank lines written on purpose still count.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// Compared with all the lines of a file, so a heading or a QSO line before these seven fails the
// test too.
const QStringList kEmptyPlanClosing = {QString(),
                                       QString(),
                                       QStringLiteral("QSOs confirmed via cards:            0000"),
                                       QString(),
                                       QStringLiteral("QSOs confirmed via LotW credits:     0000"),
                                       QString(),
                                       QStringLiteral("total confirmed QSOs in submission:  0000")};

class ReportsSubmissionTest : public submissionfixture::SubmissionFixtureLogTest {
protected:
    void SetUp() override {
        SubmissionFixtureLogTest::SetUp();
        InstallSubmissionExportLinks();
        // Kept so that TearDown can uninstall this very link and a test can wrap it or take it
        // away early.
        adifRecords = Link<SubmissionExportLink>::installed();
    }
    void TearDown() override {
        Link<SubmissionExportLink>::uninstall(adifRecords);
        SubmissionFixtureLogTest::TearDown();
    }
    // Every QSO of the fixture marked as it is in the log but "S" taken off.
    void unsubmitAll() {
        // The change goes through a recordset of its own on the table, which is why the log is
        // shown again at the end. "S" becomes "Y" and not blank, so the QSOs stay confirmed and
        // merely leave the submission.
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        for (; !rs.eof(); rs.moveNext()) {
            rs.edit();
            // The two items are tested separately, since a QSO may be submitted both ways: K2AH
            // has "S" in both and gets "Y" in both.
            for (const char* item : {"QSL_Rcvd", "APP_Varnoke_LotW_QSL_RCVD"})
                if (rs.value(QString::fromLatin1(item)).toString() == QLatin1String("S"))
                    rs.setValue(QString::fromLatin1(item), QStringLiteral("Y"));
            rs.update();
        }
        showLog();
    }
    // Worked out anew on every call, so the name follows a callsign set in the middle of a test.
    QString planPath() const {
        return CorvelModule::SubmissionFilePath(QStringLiteral(" DXCC Submission Plan "), QStringLiteral(".txt"));
    }
    QString cardPath() const {
        return CorvelModule::SubmissionFilePath(QStringLiteral(" DXCC Card Submission "), QStringLiteral(".adi"));
    }

    SubmissionExportLink* adifRecords = nullptr;
};

TEST_F(ReportsSubmissionTest, TheFilesAreNamedAfterTheStationAndTheDay) {
    EXPECT_EQ(QFileInfo(planPath()).fileName(), QStringLiteral("vk9-kd2sub DXCC Submission Plan 2026-12-28.txt"));
    // The tab and line break after the callsign must leave no trace in the name, and the slash
    // becomes a hyphen because it would otherwise split the path.
    Options::SetMyCallsign(QStringLiteral("vk9/kd2sub\t\r\n"));
    EXPECT_EQ(QFileInfo(cardPath()).fileName(), QStringLiteral("vk9-kd2sub DXCC Card Submission 2026-12-28.adi"));
}

// Entities in prefix order, the deleted one marked, one without a progress
// row left without lines; card numbers from 1 to 999999 shown and others
// blank; a QSO on 60 m or 70 cm or one the rules refuse not listed; the
// credits of entities verified by a slot or by CountryStatus without "Entity".
TEST_F(ReportsSubmissionTest, ThePlanListsEachEntitysSubmittedQSOsAndTheirCredits) {
    QFile::remove(planPath());
    QFile stale(planPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // Were the report to append to a file of the same name, this text would show up in the golden
    // comparison.
    stale.write("an earlier plan of the day, longer than the new one will be ......................");
    stale.close();
    UrlCatcher desktop;
    CorvelModule::GenerateARRLPlanningReport();
    ASSERT_EQ(desktop.paths(), QStringList{planPath()});
    wazreports::expectGolden(wazreports::readAll(planPath()), QStringLiteral("dxcc-planning.txt"));
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
    EXPECT_TRUE(CorvelModule::LogDisplayRecordset().filter().isEmpty());
}

TEST_F(ReportsSubmissionTest, ThePlanFollowsTheTrackedSlots) {
    // 20 m no longer tracked: the 20 m QSOs lose their band credit and keep
    // the others; one that had no other credit is listed without any.
    Options::SetAwardCheck(7, false);
    UrlCatcher desktop;
    CorvelModule::GenerateARRLPlanningReport();
    ASSERT_EQ(desktop.paths().size(), 1);
    // Slot 7 is the 20 m band. LU1AA, a 20 m CW QSO with nothing verified for Argentina, keeps
    // Entity and CW. G3AA has England's CW already verified, so 20 m was its only credit and just
    // the blanks after the card number remain.
    const QStringList lines = reportsSubmissionLines(planPath());
    EXPECT_TRUE(lines.contains(QStringLiteral("   01-Mar-2021 22:00:00   LU1AA          Card #     7   Entity, CW")));
    EXPECT_TRUE(lines.contains(QStringLiteral("   10-Jan-2022 08:00:00   G3AA           Card #    88   ")));
}

TEST_F(ReportsSubmissionTest, APlanWithoutSubmittedQSOsHoldsTheClosingLinesAlone) {
    // The display still holds all 60 QSOs, so the report runs and writes its file, unlike the test
    // with a closed display.
    unsubmitAll();
    UrlCatcher desktop;
    CorvelModule::GenerateARRLPlanningReport();
    ASSERT_EQ(desktop.paths().size(), 1);
    EXPECT_EQ(reportsSubmissionLines(planPath()), kEmptyPlanClosing);
}

TEST_F(ReportsSubmissionTest, AnAbortedPlanIsClosedWithItsCountsButNotOpened) {
    QFile::remove(planPath());
    UrlCatcher desktop;
    // A zero timer fires only once events are processed, so the abort arrives at a yield inside
    // the report and not before it starts. No QSO has been counted by then, hence the zero totals
    // despite the submitted QSOs.
    QTimer::singleShot(0, [] { CorvelModule::SetAbortLogReport(); });
    CorvelModule::GenerateARRLPlanningReport();
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
    EXPECT_EQ(reportsSubmissionLines(planPath()), kEmptyPlanClosing);
}

TEST_F(ReportsSubmissionTest, AnEmptyDisplayGivesNoPlan) {
    QFile::remove(planPath());
    // The fixture's TearDown shows the log again when it finds the display closed, because the
    // base class expects to close it.
    CorvelModule::LogDisplayRecordset().close();
    UrlCatcher desktop;
    CorvelModule::GenerateARRLPlanningReport();
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(QFile::exists(planPath()));
}

// The singles band by band (none for the single on 60 m), then the QSOs of
// shared cards by callsign (the 60 m one among them); the county, state,
// frequency and times written as the online submission takes them.
TEST_F(ReportsSubmissionTest, TheCardADIFHoldsTheCardSetInCardSheetOrder) {
    UrlCatcher desktop;
    CorvelModule::ExportCardSubmission();
    ASSERT_EQ(desktop.paths(), QStringList{cardPath()});
    wazreports::expectGolden(reportsSubmissionVersionless(wazreports::readAll(cardPath())),
                             QStringLiteral("dxcc-card-submission.adi"));
    // "Y" marks a QSO whose card holds another submitted one (12 for W1AC, 88 for G3AA) and "N" a
    // single. K2AD is a single although W9F00 has number 40 too, since W9F00 is not submitted.
    // K2AF gets its "N" even though a single on 60 m is not written. K2AE came by LoTW alone and
    // stays blank.
    const struct {
        const char* call;
        const char* mark;
    } marks[] = {{"W1AC", "Y"}, {"G3AA", "Y"}, {"K2AD", "N"}, {"K2AF", "N"}, {"K2AE", ""}, {"W9F00", ""}};
    for (const auto& m : marks)
        EXPECT_EQ(itemOf(m.call, "APP_Varnoke_TEMP"), QString::fromLatin1(m.mark)) << m.call;
    // The export marks only the temporary item; the card status stays "S".
    EXPECT_EQ(itemOf("K2AD", "QSL_Rcvd"), QStringLiteral("S"));
    EXPECT_TRUE(CorvelModule::LogDisplayRecordset().filter().isEmpty());
}

TEST_F(ReportsSubmissionTest, AFileThatCannotBeCreatedIsReportedAndNothingOpened) {
    // The traces are looked up letter for letter in the error log, the small c of
    // "ExportcardSubmission" included.
    const struct {
        QString path;
        void (*run)();
        const char* trace;
    } cases[] = {{planPath(), &CorvelModule::GenerateARRLPlanningReport, "CorvelModule.GenerateARRLPlanningReport"},
                 {cardPath(), &CorvelModule::ExportCardSubmission, "CorvelModule.ExportcardSubmission"}};
    for (const auto& c : cases) {
        // A folder stands where the file would go.
        QFile::remove(c.path);
        ASSERT_TRUE(QDir().mkpath(c.path));
        UrlCatcher desktop;
        c.run();
        // Removed before the checks, so a failing expectation leaves no folder in the way.
        QDir(c.path).removeRecursively();
        EXPECT_TRUE(desktop.paths().isEmpty()) << c.trace;
        EXPECT_FALSE(CorvelModule::TheReportFile().isOpen()) << c.trace;
        EXPECT_TRUE(QString::fromLatin1(wazreports::readAll(dir.file(QStringLiteral("ErrorLog.txt"))))
                        .contains(QStringLiteral(" in module ") + QString::fromLatin1(c.trace) + QLatin1Char(':')))
            << c.trace;
    }
    // The mouse pointer must be back at its default after both failures.
    EXPECT_EQ(logSession().lock().mousePointer(), 0);
}

// Stands for the ADIF side and fails on one callsign.
class ReportsSubmissionFailingRecords : public SubmissionExportLink {
public:
    // Holds a reference to the real link without owning it, so that link must outlive this object.
    explicit ReportsSubmissionFailingRecords(SubmissionExportLink& real) : real_(real) {}
    bool Available() override { return true; }
    bool CardSubmissionRecord(const QSORecord& qso, QString& line) override {
        if (qso[Item::Call] == QLatin1String("K2AD")) {
            // Text is left in the line on purpose: the export must go by the returned false and
            // not by whether the line is empty.
            line = QStringLiteral("<half a record");
            return false;
        }
        return real_.CardSubmissionRecord(qso, line);
    }

private:
    SubmissionExportLink& real_;
};

TEST_F(ReportsSubmissionTest, ARecordThatCannotBeMadeIsLeftOutAndTheRestWritten) {
    ReportsSubmissionFailingRecords failing(*adifRecords);
    // Declared after the failing link, so it is uninstalled before that object is destroyed.
    ScopedLink<SubmissionExportLink> installed(failing);
    UrlCatcher desktop;
    CorvelModule::ExportCardSubmission();
    ASSERT_EQ(desktop.paths().size(), 1);
    const QStringList lines = reportsSubmissionLines(cardPath());
    // Eighteen QSOs have a card marked "S". K2AF is a single on 60 m and K2AD fails, which leaves
    // 16 records beside the six other lines.
    EXPECT_EQ(lines.size(), 6 + 16);
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QLatin1String("K2AD")));
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QLatin1String("half")));
    // Shared cards follow the singles by callsign (G3AA, G3AC, W1AA, W1AB, W1AC), so W1AC closes
    // the file even with a record left out earlier.
    EXPECT_TRUE(lines.last().startsWith(QLatin1String("<Call:4>W1AC ")));
}

TEST_F(ReportsSubmissionTest, NoSubmittedCardGivesNoFileAndNoMessage) {
    QFile::remove(cardPath());
    unsubmitAll();
    UrlCatcher desktop;
    CorvelModule::ExportCardSubmission();
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(QFile::exists(cardPath()));
    // W1AA shares card 12, so a mark would show here if the export had set any before finding
    // nothing to write.
    EXPECT_EQ(itemOf("W1AA", "APP_Varnoke_TEMP"), QString());
}

TEST_F(ReportsSubmissionTest, WithoutTheADIFSideTheExportSaysSoAndMarksNothing) {
    QFile::remove(cardPath());
    Link<SubmissionExportLink>::uninstall(adifRecords);
    testsupport::DialogScript dialogs;
    // Queued before the export runs, because the message box asks for its answer during the call.
    dialogs.answerMsgBox(platform::vbOK);
    UrlCatcher desktop;
    CorvelModule::ExportCardSubmission();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Card submission ADIF is not available in this build"));
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(QFile::exists(cardPath()));
    EXPECT_EQ(itemOf("W1AA", "APP_Varnoke_TEMP"), QString());
}

} // namespace

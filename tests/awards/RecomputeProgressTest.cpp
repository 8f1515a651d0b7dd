// The full recompute: the Progress table it builds is the one the per-QSO
// updates build from the same QSOs; an abort or a busy program leaves
// everything as it was.
#include "ProgressLog.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/recompute/RecomputeActions.h"
#include "awards/recompute/RecomputeProgress.h"
#include "common/Options.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"

#include <QDesktopServices>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Catches the report the recompute opens for the operator.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toLocalFile(); }
};

class RecomputeProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::resetNeutralStore();
        Options::SetCounteQSLCheck(true);
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/recompute.mdb"),
                                          {{"291", "K"}, {"230", "DL"}, {"339", "JA"}, {"1", "VE"}, {"100", "LU"}});
    }
    void TearDown() override {
        CorvelModule::SetRecomputeYieldSlice(100);
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
    }
    // Every Progress row as text, in code order.
    QStringList table() {
        QStringList rows;
        for (const char* code : {"1", "100", "230", "291", "339"})
            rows << testsupport::progressRow(QString::fromLatin1(code)).join(QLatin1Char('|'));
        return rows;
    }
    // Adds a random QSO and applies it as a save does.
    void addRandomQSO(QRandomGenerator& random) {
        static const char* const ids[] = {"291", "230", "339", "1", "100", "999", "0"};
        static const char* const bands[] = {"160M", "80M", "40M", "20M", "15M", "10M", "6M", "2M", "60M", "4M"};
        static const char* const modes[] = {"CW", "SSB", "RTTY", "PSK31", "FT8", "AM"};
        static const char* const card[] = {"", "N", "R", "Y", "V", "I", "B", "M", "E", "Q"};
        static const char* const service[] = {"", "N", "Y", "R", "V", "S"};
        auto pick = [&random](const auto& list) { return list[random.bounded(int(std::size(list)))]; };
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), QStringLiteral("X%1X").arg(random.bounded(10)));
        rs.setValue(QStringLiteral("DXCCID"), QString::fromLatin1(pick(ids)));
        rs.setValue(QStringLiteral("Band"), QString::fromLatin1(pick(bands)));
        rs.setValue(QStringLiteral("Mode"), QString::fromLatin1(pick(modes)));
        rs.setValue(QStringLiteral("QSO_Begin"), QStringLiteral("%1-06-01 12:00").arg(1970 + random.bounded(55)));
        rs.setValue(QStringLiteral("QSL_Rcvd"), QString::fromLatin1(pick(card)));
        rs.setValue(QStringLiteral("QSL_Sent"), random.bounded(2) ? QStringLiteral("Y") : QStringLiteral("N"));
        rs.setValue(QStringLiteral("APP_Varnoke_LotW_QSL_RCVD"), QString::fromLatin1(pick(service)));
        rs.setValue(QStringLiteral("APP_Varnoke_EQSL_QSL_RCVD"), QString::fromLatin1(pick(service)));
        rs.update();
        rs.setBookmark(rs.lastModified());
        CorvelModule::UpdateProgress(rs, false, false, true);
        rs.close();
    }
    testsupport::TempDir dir;
    dao::Database db;
    OpenedFiles files;
};

TEST_F(RecomputeProgressTest, RecomputeBuildsWhatSavingOneByOneBuilds) {
    Options::SetUserMode1Combo(QStringLiteral("PSK"));
    QRandomGenerator random(18);
    for (int i = 0; i < 3000; ++i)
        addRandomQSO(random);
    const QStringList saved = table();
    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Done);
    EXPECT_EQ(table(), saved);
    EXPECT_FALSE(CorvelModule::RecomputeInProgress());
    EXPECT_FALSE(logSession().lock().commandInProgress());

    // A tenth deleted and logged again: the same table once more.
    const QStringList items = {QStringLiteral("Call"), QStringLiteral("DXCCID"), QStringLiteral("Band"),
                               QStringLiteral("Mode"), QStringLiteral("QSO_Begin"), QStringLiteral("QSL_Rcvd"),
                               QStringLiteral("QSL_Sent"), QStringLiteral("APP_Varnoke_LotW_QSL_RCVD"),
                               QStringLiteral("APP_Varnoke_EQSL_QSL_RCVD")};
    std::vector<std::vector<dao::Value>> deleted;
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    while (!rs.eof()) {
        if (random.bounded(10) == 0) {
            std::vector<dao::Value> values;
            for (const QString& item : items)
                values.push_back(rs.value(item));
            deleted.push_back(values);
            rs.deleteRow();
        }
        rs.moveNext();
    }
    ASSERT_GT(deleted.size(), 200u);
    for (const auto& values : deleted) {
        rs.addNew();
        for (size_t i = 0; i < values.size(); ++i)
            rs.setValue(items[static_cast<qsizetype>(i)], values[i]);
        rs.update();
        rs.setBookmark(rs.lastModified());
        CorvelModule::UpdateProgress(rs, false, false, true);
    }
    rs.close();
    const QStringList again = table();
    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Done);
    EXPECT_EQ(table(), again);
}

// After QSOs of an entity go, its rebuilt row is the one a full recompute makes.
TEST_F(RecomputeProgressTest, AnEntityRebuildLowersItsRowToWhatItsQSOsGive) {
    Options::SetAutoProgressRecomputeCheck(true);
    QRandomGenerator random(3);
    for (int i = 0; i < 1500; ++i)
        addRandomQSO(random);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("DXCCID = '230'"));
    for (int i = 0; !rs.eof(); rs.moveNext(), ++i)
        if (i % 2 == 0)
            rs.deleteRow();
    rs.close();
    const QString raised = testsupport::progressRow(QStringLiteral("230")).join(QLatin1Char('|'));
    // Former values of a verified QSO: the rebuild always follows.
    CorvelModule::RecomputeDXCCEntityProgress(QStringLiteral("DL"), QStringLiteral("V"), {}, {}, QStringLiteral("20M"),
                                              QStringLiteral("CW"), QStringLiteral("DL1ABC"), true);
    const QStringList rebuilt = table();
    EXPECT_NE(rebuilt[2], raised); // the deleted QSOs gave something
    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Done);
    EXPECT_EQ(table(), rebuilt);
}

TEST_F(RecomputeProgressTest, UnusableEntitiesAreListedAndSkipped) {
    testsupport::addQSO(db, {{"Call", "K1ABC"}, {"DXCCID", "A1"}, {"Band", "20M"}, {"Mode", "CW"},
                             {"QSO_Begin", "2020-01-01 10:00"}, {"STATION_CALLSIGN", "N0CALL"}});
    testsupport::addQSO(db, {{"Call", "K1ABC"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"},
                             {"QSO_Begin", "2020-01-01 10:00"}, {"BROKEN", "Y"}, {"STATION_CALLSIGN", "N0CALL"},
                             {"PFX", "K1"}, {"DXCCPrefix", "K"}});
    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Done);
    EXPECT_EQ(testsupport::progressRow(QStringLiteral("291")).value(7), QStringLiteral("W"));
    const QString report = CorvelModule::LastRecomputeActionsReport();
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(files.opened, QStringList{report});
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    EXPECT_EQ(text.count(QStringLiteral("Broken: ")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Broken: DXCCID is not a number")));
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("DXCCID = '291'"));
    EXPECT_EQ(rs.value(QStringLiteral("BROKEN")).toString(), QString()); // the stale flag is gone
}

TEST_F(RecomputeProgressTest, AFailureOrABusyProgramChangesNothing) {
    QRandomGenerator random(7);
    for (int i = 0; i < 300; ++i)
        addRandomQSO(random);
    testsupport::addQSO(db, {{"Call", "K1ABC"}, {"DXCCID", "A1"}, {"Band", "20M"}, {"Mode", "CW"},
                             {"QSO_Begin", "2020-01-01 10:00"}});
    dao::Recordset progress = CorvelModule::GetProgressRecordset();
    progress.findFirst(QStringLiteral("CountryCode = '291'"));
    progress.edit();
    progress.setValue(3, QStringLiteral("V")); // a cell no QSO gives: a recompute would lower it
    progress.update();
    const QStringList before = table();

    logSession().lock().SetCommandInProgress(true);
    EXPECT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Busy);
    EXPECT_TRUE(logSession().lock().commandInProgress()); // the holder's lock stays
    logSession().lock().SetCommandInProgress(false);

    // The disk fills while the QSOs are walked: the run fails and gives
    // everything back.
    CorvelModule::SetRecomputeYieldSlice(0);
    QTimer::singleShot(0, [] { dao::Engine::instance().failWritesAfter(0); });
    EXPECT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Failed);
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_EQ(table(), before);
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_FALSE(CorvelModule::RecomputeInProgress());
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("DXCCID = 'A1'"));
    EXPECT_EQ(rs.value(QStringLiteral("BROKEN")).toString(), QString()); // its marking went back too
    EXPECT_TRUE(files.opened.isEmpty());
}

} // namespace

#include "RecomputeProgressTest.moc"

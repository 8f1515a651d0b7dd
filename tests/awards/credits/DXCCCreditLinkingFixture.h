/*
 * Builds a log on disk for each test and runs the real DXCC credit update on it with scripted
 * answers to its dialogs. A test logs QSOs with qso(), stores credits with credit(), calls
 * update() with a LinkRun and reads the outcome back through item(), creditField() and snapshot().
 * Credits go in through the module's own open recordset, QSOs through one opened for each call,
 * both on the log that SetUp makes. The options and the ambiguity setting outlive a test, so SetUp
 * and TearDown both reset them.
 */
#pragma once

// A small log for the linking of DXCC credits: QSOs, the Progress table of a
// few entities, the DXCCCredit table open as the credits window's dynaset,
// the generated mode table, the spot collector's notifications counted and
// a run that keeps its captions, progress and lines.
#include "awards/ProgressLog.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/SiblingProgressLink.h"
#include "awards/credits/DXCCCreditLinking.h"
#include "common/Link.h"
#include "common/Options.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/schema/ProgressTables.h"
#include "platform/core/Clock.h"
#include "reference/ModeTable.h"
#include "support/DialogScript.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace linkFixture {

using Items = std::vector<std::pair<const char*, QString>>;

// Stands in for the spot collector. A progress notice counts only between start and completion, so
// a raise made outside the bracket leaves noticesInside at 0.
struct Siblings : SiblingProgressLink {
    void StartPelvatchProgressUpdate() override { ++started, open = true; }
    void CompletePelvatchProgressUpdate() override { ++completed, open = false; }
    void PelvatchUpdateProgress(AwardDisplays::Award, const ProgressNotice&) override {
        if (open)
            ++noticesInside;
    }
    int started = 0, completed = 0, noticesInside = 0;
    bool open = false;
};

struct LinkRun : CorvelModule::DXCCCreditRun {
    void SetCaption(const QString& caption) override { captions << caption; }
    void SetProgress(int permille) override { progress.push_back(permille); }
    bool AbortRequested() override { return abortWhen && abortWhen(); }
    void ReportLine(const QString& line) override { lines << line; }
    // The action texts of the lines (after the columns and three blanks).
    QStringList actions() const {
        QStringList texts;
        // The columns fill 89 characters, so the text starts at index 92. A line that ends earlier
        // gives an empty text.
        for (const QString& line : lines)
            texts << line.mid(89 + 3);
        return texts;
    }
    QStringList captions, lines;
    std::vector<int> progress;
    // Asked at each poll of the run, so it may count the polls; left empty, the run is never
    // aborted.
    std::function<bool()> abortWhen;
};

// A credit as the table holds it, all texts. The last letter of the number tells the source, C for
// a card and L for LoTW; the date may carry a time.
struct Credit {
    QString call, code, date, band, mode, number;
};

class LinkingLog : public ::testing::Test {
protected:
    void SetUp() override {
        Options::resetNeutralStore();
        // Every award check in this range is on, so a test that wants an untracked band or mode
        // turns that one off itself.
        for (int i = 3; i <= 17; ++i)
            Options::SetAwardCheck(i, true);
        path = dir.path() + QStringLiteral("/credits.mdb");
        db = testsupport::makeProgressLog(path, {{"291", "K"}, {"1", "VE"}, {"230", "DL"}});
        testsupport::loadGeneratedModes();
        // The program's own modes, which the start-up adds beside the file's.
        CorvelModule::InitializeMode(QStringLiteral("RTTY"), true,
                                     QStringLiteral("DXCC_RTTY, WAS_DIGITAL, WAZ_RTTY, WPX_DIGITAL"));
        CorvelModule::InitializeMode(QStringLiteral("CW"), true, QStringLiteral("DXCC_CW, WPX_CW"));
        CorvelModule::InitializeMode(QStringLiteral("SSB"), true, QStringLiteral("DXCC_Phone, WPX_Phone"));
        // The table has to exist before the credits are initialized from the log's path.
        CorvelModule::CreateDXCCCreditTable(db);
        CorvelModule::InitializeDXCCCredit(path);
        CorvelModule::SetResolveAmbiguousConfirmations(false);
    }
    void TearDown() override {
        // The credits' recordset lies on the log's database, so it is closed before the log.
        CorvelModule::CloseDXCCCreditRecordset();
        testsupport::closeProgressLog();
        CorvelModule::SetResolveAmbiguousConfirmations(false);
        Options::resetNeutralStore();
    }

    // A QSO: a 20 m CW QSO with K1ABC in the USA on 2012-03-04 unless the
    // items say otherwise. Its rowid.
    qint64 qso(const Items& items) {
        // An item given by the caller replaces the default of the same name, compared exactly,
        // case included; other names are added.
        Items all = {{"Call", QStringLiteral("K1ABC")},
                     {"DXCCID", QStringLiteral("291")},
                     {"Band", QStringLiteral("20M")},
                     {"Mode", QStringLiteral("CW")},
                     {"QSO_Begin", QStringLiteral("2012-03-04 09:15:00")}};
        for (const auto& item : items) {
            bool replaced = false;
            for (auto& a : all)
                if (QString::fromLatin1(a.first) == QString::fromLatin1(item.first))
                    a.second = item.second, replaced = true;
            if (!replaced)
                all.push_back(item);
        }
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        // An empty value is not written at all, so a test can blank a default by passing an empty
        // text for it.
        for (const auto& [name, value] : all)
            if (!value.isEmpty())
                rs.setValue(QString::fromLatin1(name), value);
        rs.update();
        // After an added record is saved the recordset need not stand on it, so the bookmark of
        // the last change leads to the new rowid.
        rs.setBookmark(rs.lastModified());
        const qint64 rowid = rs.bookmark().rowid;
        rs.close();
        return rowid;
    }
    void credit(const Credit& c) {
        // The module's recordset itself, so the credit is where the update will read it.
        dao::Recordset& rs = CorvelModule::DXCCCreditBase();
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), c.call);
        rs.setValue(QStringLiteral("Prefix"), QStringLiteral("K"));
        rs.setValue(QStringLiteral("CountryCode"), c.code);
        rs.setValue(QStringLiteral("Date"), c.date);
        rs.setValue(QStringLiteral("Band"), c.band);
        rs.setValue(QStringLiteral("Freq"), 14.025);
        rs.setValue(QStringLiteral("Mode"), c.mode);
        rs.setValue(QStringLiteral("ARRLQSONumber"), c.number);
        // Not a duplicate and link status 0: the state of a credit that no run has touched.
        rs.setValue(QStringLiteral("Dup"), QStringLiteral("N"));
        rs.setValue(QStringLiteral("LinkStatus"), dao::Value(qint16(0)));
        rs.update();
    }
    // An item of the QSO with the rowid.
    QString item(qint64 rowid, const char* name) {
        // Null and empty text both come back empty. A missing QSO gives a marker instead, so a
        // check for an empty item cannot pass by accident.
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("True"));
        for (; !rs.eof(); rs.moveNext())
            if (rs.bookmark().rowid == rowid) {
                const dao::Value v = rs.value(QString::fromLatin1(name));
                return v.isNull() ? QString() : v.toString();
            }
        return QStringLiteral("<no QSO>");
    }
    // A field of the credit with the number.
    QString creditField(const QString& number, const char* field) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("DXCCCredit"),
                                             CorvelModule::CriteriaEquals(QStringLiteral("ARRLQSONumber"), number));
        if (rs.isEmpty())
            return QStringLiteral("<no credit>");
        const dao::Value v = rs.value(QString::fromLatin1(field));
        return v.isNull() ? QString() : v.toString();
    }
    // Every QSO and credit as text, to tell that a run changed nothing.
    QString snapshot() {
        QString all;
        // The Progress table is included, so a raised entity shows up as a change too.
        for (const char* table : {"QSOs", "DXCCCredit", "Progress"}) {
            dao::Recordset rs = db.openRecordset(QString::fromLatin1(table), QStringLiteral("True"));
            for (; !rs.eof(); rs.moveNext())
                for (int i = 0; i < rs.fieldCount(); ++i)
                    all += rs.value(i).toString() + QLatin1Char('|');
        }
        return all;
    }
    // A run of the kind; AutoLink and Create are answered "No" at the
    // backup question.
    bool update(int kind, LinkRun& run, CorvelModule::DXCCCreditUpdateTally* tally = nullptr) {
        // The script must live for the whole run. Answers are used in order: "No" to the backup
        // question first, then one "OK" for each further message the test expects.
        testsupport::DialogScript dialogs;
        if (kind != CorvelModule::AnalyzeCredits)
            dialogs.answerMsgBox(platform::vbNo);
        for (int i = 0; i < extraAnswers; ++i)
            dialogs.answerMsgBox(platform::vbOK);
        CorvelModule::DXCCCreditUpdateTally own;
        const bool done = CorvelModule::UpdateDXCCCredit(kind, run, tally ? *tally : own);
        // Only the texts of the latest run are kept.
        messages.clear();
        for (const auto& call : dialogs.calls())
            messages << call.text;
        return done;
    }

    // Declared before the database, so it is destroyed after it and the folder outlives the open
    // file.
    testsupport::TempDir dir;
    QString path;
    dao::Database db;
    Siblings siblings;
    ScopedLink<SiblingProgressLink> siblingsLink{siblings};
    LogSession session;
    ScopedLogSession sessionLink{session};
    int extraAnswers = 0;
    QStringList messages;
    platform::ManualClock clock{QDateTime(QDate(2026, 12, 28), QTime(8, 30), Qt::UTC)};
    // Declared after the clock, so the clock is uninstalled before it is destroyed.
    struct ClockInstall {
        explicit ClockInstall(platform::Clock* c) { platform::Clock::install(c); }
        ~ClockInstall() { platform::Clock::install(nullptr); }
    } clockInstalled{&clock};
};

} // namespace linkFixture

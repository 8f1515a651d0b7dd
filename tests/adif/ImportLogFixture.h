#pragma once

// The log the import tests write into: a QSOs table made from the item
// definitions in a temporary folder, open as the program's log, with the
// Import QSOs tab's options held by the test.
#include "adif/AdifParse.h"
#include "adif/import/RecordImport.h"
#include "adif/import/ImportModules.h"
#include "adif/import/ImportNotices.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportTabLink.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "platform/forms/EventLoop.h"
#include "reference/BandTable.h"
#include "support/TempDir.h"

#include <QLocale>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

namespace adiftest {

// The Import QSOs tab: the options a test sets, and its binary-stripping
// progress line as the tab was told it.
class OptionsTab final : public ImportTabLink {
public:
    OptionsTab() {
        ImportNotices& notices = importNotices();
        QObject::connect(&notices, &ImportNotices::stripProgressShown, &watch,
                         [this](qint64 total) { stripLine << QStringLiteral("show %1").arg(total); });
        QObject::connect(&notices, &ImportNotices::stripProgressAdvanced, &watch,
                         [this](qint64 done) { stripLine << QString::number(done); });
        QObject::connect(&notices, &ImportNotices::stripProgressHidden, &watch,
                         [this] { stripLine << QStringLiteral("hide"); });
    }
    ADIF::ImportOptions ImportOptionValues() override { return options; }
    ADIF::ImportOptions options;
    QStringList stripLine;
    QObject watch; // ends the watch of the progress line with the tab
};

// Base is ::testing::Test or a fixture that prepares more (the entity
// databases); its SetUp runs first and its TearDown last.
template <class Base = ::testing::Test>
class ImportLogTest : public Base {
protected:
    // The import the test reads its records into, as a run's driver holds one.
    ADIF::ImportContext importing;
    void SetUp() override {
        Base::SetUp();
        ADIF::ResetImportModuleState();
        Options::resetNeutralStore();
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        CorvelModule::InitializeQSOTableDefinitions();
        db = dao::Engine::instance().createDatabase(tmp.file(QStringLiteral("log.db")));
        const std::vector<CorvelModule::FieldDefinition> defs(CorvelModule::QSOTableDefinitions().begin(),
                                                              CorvelModule::QSOTableDefinitions().end());
        CorvelModule::CreateTableFromDefinitions(db, QStringLiteral("QSOs"), defs);
        CorvelModule::SetLogDatabase(db);
        log = db.openRecordset(QStringLiteral("QSOs"));
        platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
    }
    void TearDown() override {
        dao::Engine::instance().failWritesAfter(-1);
        platform::forms::TimeSlicedYield::setDefaultSliceMs(-1);
        CorvelModule::ResetBandTableState();
        ADIF::ResetImportModuleState();
        Options::resetNeutralStore();
        log.close();
        CorvelModule::SetLogDatabase(dao::Database());
        db.close();
        Base::TearDown();
    }

    // The band table, from lines "name,lower MHz,upper MHz".
    void loadBands(const char* lines = "80M,3.5,4\n40M,7,7.3\n20M,14,14.35\n") {
        const QString bands = tmp.file(QStringLiteral("Bands.txt"));
        testsupport::writeFile(bands, lines);
        CorvelModule::LoadBandTable(bands);
    }

    // Imports ADIF text record by record, as from a file or from a sibling.
    void import(const QString& text, bool fromFile = true) {
        ADIF::importState().InputBuffer = text;
        ADIF::ClearRecord(importing.record);
        while (!ADIF::importState().InputBuffer.isEmpty())
            ADIF::Parse(importing, ADIF::importState().InputBuffer, log, fromFile, fromFile, ADIF::ImportMode::Record, false,
                        ADIF::RecordImporter{importing, fromFile, fromFile, false});
    }
    int rows() { return db.openRecordset(QStringLiteral("QSOs")).recordCount(); }
    // A field of the QSO with the callsign; "<none>" when there is none.
    QString field(const QString& call, const char* name) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("Call = '") + call + "'");
        return rs.recordCount() ? rs.value(QString::fromLatin1(name)).toString() : QStringLiteral("<none>");
    }
    // The callsigns of the log in QSO order.
    QStringList calls() {
        QStringList out;
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("QSO_Begin"));
        while (rs.recordCount() > 0 && !rs.eof()) {
            out << rs.value(QStringLiteral("Call")).toString();
            rs.moveNext();
        }
        return out;
    }

    testsupport::TempDir tmp;
    dao::Database db;
    dao::Recordset log;
    OptionsTab tab;
    ScopedLink<ImportTabLink> installedTab{tab};
};

} // namespace adiftest

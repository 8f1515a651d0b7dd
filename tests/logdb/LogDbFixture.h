#pragma once

// A temporary folder with an entity database and helpers that build logs of
// the current and of older layouts through the database layer, open them the
// way the log opener does, and read back the error log and the dialogs shown.
//
// The log's code reaches the areas above it through links. The tests run it
// with the real services: the group links the reference data, the award
// tracking, the ADIF, QSL, sibling and tools areas and the configuration
// windows, and the fixture installs their links (Install<Area>Links) and the
// configuration windows' option store. The main window's side is not linked:
// the fixture installs the links' own neutral bodies (MainWindowSide), which
// keep what the log asks of the window so that a test reads it back; a test
// that needs another behaviour installs a fake of one link over it with
// ScopedLink.

#include "adif/AdifLinks.h"
#include "awards/AwardsLinks.h"
#include "awards/credits/DXCCCreditModule.h"
#include "awards/NotificationWindow.h"
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "config/ConfigLinks.h"
#include "config/options/ConfigurationOptions.h"
#include "config/setup/CorvelSetup.h"
#include "interop/InteropLinks.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/logfile/FieldUpgrade.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/links/MyQTHsLink.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/ProgressTables.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "logdb/logfile/UpdateActionsReport.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "platform/dao/Errors.h"
#include "platform/forms/DefaultInstance.h"
#include "qsl/QSLLinks.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/ReferenceLinks.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"
#include "tools/ToolsLinks.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QMap>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace logdbtest {

using dao::FieldInfo;
using dao::FieldType;
using dao::Value;

inline QString s(const char* text) { return QString::fromUtf8(text); }

// The error number fn raises, or 0 when it raises none.
inline int errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}

struct Entity {
    int code;
    const char* prefix;
    const char* name;
    std::optional<double> endDate; // a deleted entity
};

// How a fixture log differs from the current layout.
struct LogLayout {
    int qsoFields = CorvelModule::kQSOFieldCount; // items 0..n-1
    int qthFields = CorvelModule::kQTHFieldCount;
    QMap<int, FieldInfo> qsoOverrides; // item -> the field as an older release stored it
    std::optional<FieldInfo> qthMyQTHID; // QTHs.MYQTHID as stored
    QStringList extraQSOFields;          // further Text(10) columns appended to QSOs
    bool settings = true;
    bool progress = true;
    bool qths = true;
    QMap<QString, QString> settingRows{{QStringLiteral("State"), QStringLiteral("27")},
                                       {QStringLiteral("Backup"), QStringLiteral("31")}};
};

// Another program with the file open in the sqlite3 shell while it lives:
// it runs the opening statements, then keeps the file until it ends with the
// closing ones.
class SqliteShellHolder {
public:
    SqliteShellHolder(const QString& file, const QByteArray& opening, const QByteArray& closing)
        : closing_(closing) {
        const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (sqlite.isEmpty())
            return;
        process_.start(sqlite, {file});
        if (!process_.waitForStarted())
            return;
        process_.write(opening + "\n.print holding\n");
        while (!process_.readAllStandardOutput().contains("holding") && process_.waitForReadyRead(5000)) {
        }
        held_ = true;
    }
    ~SqliteShellHolder() { release(); }
    void release() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.write(closing_ + "\n.quit\n");
        process_.closeWriteChannel();
        process_.waitForFinished(5000);
    }
    bool held() const { return held_; }

private:
    QByteArray closing_;
    QProcess process_;
    bool held_ = false;
};

// Another program holding the write lock on a file while it lives.
class LockHolder : public SqliteShellHolder {
public:
    explicit LockHolder(const QString& file) : SqliteShellHolder(file, "BEGIN IMMEDIATE;", "ROLLBACK;") {}
};

// The main window's side of the log's links: each link's neutral body.
struct MainWindowSide {
    ShellLink shell;
    LogDisplayLink display;
    CurrentQSOLink qso;
    QSLTabLink qslTab;
    MyQTHsLink qths;
    CheckProgressLink checkProgress;
};

class LogDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigurationOptions::Install();
        InstallReferenceLinks();
        InstallAwardsLinks();
        InstallAdifLinks();
        InstallQSLLinks();
        InstallInteropLinks();
        InstallToolsLinks();
        InstallConfigLinks();
        CorvelModule::ResetQSOEditState();
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        Common::SetDebug(true);
        CorvelModule::InitializeQSOTableDefinitions();
        CorvelModule::InitializeQTHTableDefinitions();
        CorvelModule::InitializeSettingsTableDefinitions();
        CorvelModule::InitializeStateAbbrevArray();
        CorvelModule::InitializeContAbbrevArray();
        ProgressTableDefinitions::Initialize();
        DXCCCreditModule::Initialize();
        CorvelModule::ResetFieldUpgradeState();
        CorvelModule::ResetUpdateLogReport();
        dao::Engine::instance().setBusyTimeout(50);
    }
    void TearDown() override {
        closeLog();
        CorvelModule::CloseDXCCDatabase();
        CorvelModule::CloseSubdivisionDatabases();
        CorvelModule::RemoveUserNotification();
        CorvelModule::ResetUpdateLogReport();
        dao::Engine::instance().setBusyTimeout(5000);
        Common::SetDebug(false);
        // Windows start from their defaults in the next test.
        platform::forms::destroyDefaultInstances();
    }

    QString path(const char* name = "Main.mdb") const { return dir.file(QString::fromUtf8(name)); }

    // The error log's text.
    QString errorLog() const {
        QFile f(Common::ErrorLogPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // An entity database with the given entities (and, when given, the
    // version in its Settings table), opened as the program's.
    void openEntities(const std::vector<Entity>& entities, const QString& version = QString()) {
        const QString file = dir.file(QStringLiteral("DXCC.mdb"));
        {
            dao::Database db = dao::Engine::instance().createDatabase(file);
            dao::TableDef t = db.createTableDef(QStringLiteral("DXCC"));
            t.appendField(FieldInfo::make(QStringLiteral("DXCCPrefix"), FieldType::Text, 16));
            t.appendField(FieldInfo::make(QStringLiteral("CountryCode"), FieldType::Integer));
            t.appendField(FieldInfo::make(QStringLiteral("DXCCName"), FieldType::Text, 64));
            t.appendField(FieldInfo::make(QStringLiteral("EndDate"), FieldType::Date));
            t.appendIndex({QStringLiteral("PrimaryKey"), {QStringLiteral("DXCCPrefix")}, true, true});
            db.appendTableDef(t);
            dao::Recordset rs = db.openRecordset(QStringLiteral("DXCC"));
            for (const Entity& e : entities) {
                rs.addNew();
                rs.setValue(QStringLiteral("DXCCPrefix"), s(e.prefix));
                rs.setValue(QStringLiteral("CountryCode"), Value(qint16(e.code)));
                rs.setValue(QStringLiteral("DXCCName"), s(e.name));
                rs.setValue(QStringLiteral("EndDate"), e.endDate ? Value::date(*e.endDate) : Value());
                rs.update();
            }
            rs.close();
            // The entity database's prefix and location tables, empty.
            dao::TableDef prefix = db.createTableDef(QStringLiteral("Prefix"));
            prefix.appendField(FieldInfo::make(QStringLiteral("Prefix"), FieldType::Text, 16));
            prefix.appendField(FieldInfo::make(QStringLiteral("DXCCPrefix"), FieldType::Text, 16));
            prefix.appendField(FieldInfo::make(QStringLiteral("Location"), FieldType::Text, 64));
            prefix.appendIndex({QStringLiteral("PrimaryKey"), {QStringLiteral("Prefix")}, true, true});
            db.appendTableDef(prefix);
            dao::TableDef location = db.createTableDef(QStringLiteral("Location"));
            location.appendField(FieldInfo::make(QStringLiteral("Location"), FieldType::Text, 64));
            location.appendIndex({QStringLiteral("PrimaryKey"), {QStringLiteral("Location")}, true, true});
            db.appendTableDef(location);
            if (!version.isEmpty()) {
                dao::TableDef settings = db.createTableDef(QStringLiteral("Settings"));
                settings.appendField(FieldInfo::make(QStringLiteral("Name"), FieldType::Text, 50));
                settings.appendField(FieldInfo::make(QStringLiteral("Value"), FieldType::Text, 50));
                db.appendTableDef(settings);
                dao::Recordset row = db.openRecordset(QStringLiteral("Settings"));
                row.addNew();
                row.setValue(QStringLiteral("Name"), QStringLiteral("Version"));
                row.setValue(QStringLiteral("Value"), version);
                row.update();
                row.close();
            }
            db.close();
        }
        ASSERT_TRUE(CorvelModule::OpenDXCCDatabase(file));
    }

    // A log file of the given layout, with its tables empty but for the settings rows.
    void buildLog(const QString& file, const LogLayout& layout = {}) {
        using namespace CorvelModule;
        dao::Database db = dao::Engine::instance().createDatabase(file);
        dao::TableDef q = db.createTableDef(QStringLiteral("QSOs"));
        for (int i = 0; i < layout.qsoFields; ++i)
            q.appendField(layout.qsoOverrides.contains(i) ? layout.qsoOverrides[i]
                                                          : MakeField(QSOTableDefinitions()[static_cast<size_t>(i)]));
        for (const QString& extra : layout.extraQSOFields)
            q.appendField(FieldInfo::make(extra, FieldType::Text, 10));
        db.appendTableDef(q);
        dao::TableDef attached = db.tableDef(QStringLiteral("QSOs"));
        attached.appendIndex({QStringLiteral("Timestamp"), {QStringLiteral("QSO_Begin")}, false, false});
        attached.appendIndex({QStringLiteral("Callsign"), {QStringLiteral("Call")}, false, false});
        if (layout.qths) {
            dao::TableDef t = db.createTableDef(QStringLiteral("QTHs"));
            for (int i = 0; i < layout.qthFields; ++i)
                t.appendField(i == 0 && layout.qthMyQTHID ? *layout.qthMyQTHID
                                                          : MakeField(QTHTableDefinitions()[static_cast<size_t>(i)]));
            db.appendTableDef(t);
        }
        if (layout.settings) {
            CreateSettingsTable(db);
            dao::Recordset rs = db.openRecordset(QStringLiteral("Settings"));
            for (auto it = layout.settingRows.cbegin(); it != layout.settingRows.cend(); ++it) {
                rs.addNew();
                rs.setValue(QStringLiteral("Name"), it.key());
                rs.setValue(QStringLiteral("Value"), it.value());
                rs.update();
            }
            rs.close();
        }
        if (layout.progress) {
            std::vector<FieldDefinition> defs(ProgressTableDefinitions::ProgressFields().begin(),
                                              ProgressTableDefinitions::ProgressFields().end());
            CreateTableFromDefinitions(db, QStringLiteral("Progress"), defs);
        }
        db.close();
    }

    // Adds rows to a table of a closed log: each row is field -> value.
    void addRows(const QString& file, const QString& table, const std::vector<QMap<QString, Value>>& rows) {
        dao::Database db = dao::Engine::instance().openDatabase(file);
        dao::Recordset rs = db.openRecordset(table);
        for (const auto& row : rows) {
            rs.addNew();
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                rs.setValue(it.key(), it.value());
            rs.update();
        }
        rs.close();
        db.close();
    }

    // Opens the log as the log opener leaves it: database, QSOs, QTHs,
    // Settings and Progress recordsets.
    void openLog(const QString& file) {
        using namespace CorvelModule;
        SetLogPathname(file);
        SetLogDatabase(dao::Engine::instance().openDatabase(file));
        dao::Database db = GetLogDatabase();
        LogRecordset() = db.openRecordset(QStringLiteral("QSOs"));
        if (db.hasTable(QStringLiteral("QTHs")))
            OpenQTHRecordset(file);
        if (db.hasTable(QStringLiteral("Settings")))
            SettingsRecordset() = db.openRecordset(QStringLiteral("Settings"));
        if (db.hasTable(QStringLiteral("Progress")))
            SetProgressRecordset(db.openRecordset(QStringLiteral("Progress")));
    }

    void closeLog() {
        using namespace CorvelModule;
        CloseQuietly(LogRecordset());
        CloseQuietly(QTHRecordset());
        CloseQuietly(QTHSortedRecordset());
        CloseQuietly(SettingsRecordset());
        CloseQuietly(LogDisplayRecordset());
        logSession().display().bindDisplay(dao::Recordset());
        logSession().display().bindMyQTHs(dao::Recordset());
        CloseProgressRecordsets();
        CloseLogDatabase();
        SetLogOpen(false);
        SetLogOpening(false);
    }

    // The fields of a table of a closed log, as stored.
    std::vector<FieldInfo> fieldsOf(const QString& file, const QString& table) {
        dao::Database db = dao::Engine::instance().openDatabase(file);
        std::vector<FieldInfo> f = db.tableDef(table).fields();
        db.close();
        return f;
    }
    static std::optional<FieldInfo> fieldNamed(const std::vector<FieldInfo>& fields, const QString& name) {
        for (const FieldInfo& f : fields)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                return f;
        return std::nullopt;
    }

    // Every row of a table of a closed log, in stored order, as field values.
    std::vector<QMap<QString, Value>> rowsOf(const QString& file, const QString& table) {
        std::vector<QMap<QString, Value>> out;
        dao::Database db = dao::Engine::instance().openDatabase(file);
        dao::Recordset rs = db.openRecordset(table);
        if (rs.recordCount() > 0) {
            rs.moveFirst();
            while (!rs.eof()) {
                QMap<QString, Value> row;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    row.insert(rs.field(i).name.toUpper(), rs.value(i));
                out.push_back(row);
                rs.moveNext();
            }
        }
        rs.close();
        db.close();
        return out;
    }

    testsupport::TempDir dir;
    testsupport::DialogScript dialogs;
    MainWindowSide window;
    // What the log's code told the Log Page Display and the item panels.
    LogDisplayNotices logDisplayTold;
    CurrentQSONotices qsoTold;

private:
    ScopedLink<ShellLink> shellLink_{window.shell};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
    ScopedLink<LogDisplayLink> displayLink_{window.display};
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    ScopedLink<CurrentQSOLink> qsoLink_{window.qso};
    ScopedCurrentQSONotices qsoToldScope{qsoTold};
    ScopedLink<QSLTabLink> qslTabLink_{window.qslTab};
    QSLTabNotices qslTabTold;
    ScopedQSLTabNotices qslTabToldScope{qslTabTold};
    // The QSL tab's click handling keeps the destination its settings select.
    QMetaObject::Connection qslModeAnswer_ = QObject::connect(
        &qslTabTold, &QSLTabNotices::qslModeAsked, [this](int index) { window.qslTab.qslMode = index; });
    ScopedLink<MyQTHsLink> qthsLink_{window.qths};
    ScopedLink<CheckProgressLink> checkProgressLink_{window.checkProgress};
};

inline bool notificationShown() {
    return platform::forms::hasDefaultInstance<NotificationWindow>() && notificationWindow().isLoaded();
}

inline double date(int y, int m, int d, int h = 0, int n = 0) { return platform::ole::fromParts(y, m, d, h, n); }

} // namespace logdbtest

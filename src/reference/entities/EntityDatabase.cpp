/*
 * Keeps the entity database open for the whole program and answers questions about entities from
 * it. OpenDXCCDatabase first closes what was open, chooses the pathname, opens the shared
 * recordsets, reads the version and then starts the location databases found beside it. The
 * handles, key sets, readings and the last entity live in one state object, which
 * CloseDXCCDatabase resets as a whole. GetDXCCEntity leaves its code and prefix there for
 * GetDXCCEntityPrefix to reuse. GetDXCCPrefix and GetCountryCode do not use this database: they
 * search the open log's Progress recordset.
 */
#include "reference/entities/EntityDatabase.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/LocaleText.h"
#include "common/ProgramEnd.h"
#include "common/ServiceAddresses.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "logdb/logfile/LogFile.h"
#include "platform/core/Error.h"
#include "platform/dao/Database.h"
#include "platform/dao/jet/Vba.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/lookups/POTASOTALookup.h"
#include "reference/RefDbHelpers.h"

#include <QDir>

namespace CorvelModule {

namespace {

// The open entity database and what its accessors remember; CloseDXCCDatabase
// brings it back to these start values.
struct EntityDatabaseState {
    dao::Database dxccDatabase;
    // The DXCC table is open twice, with separate cursors: dxccRecordset on its primary key, and
    // dxccDynaset for the findFirst searches by CountryCode, which therefore leave the row of the
    // first alone.
    dao::Recordset dxccRecordset, dxccDynaset, prefixRecordset, locationRecordset;
    dao::Recordset callsignRecordset; // unset when the database has no Callsign table
    refdb::KeySet prefixKeys, callsignKeys; // read when first asked
    EntityReadings readings;
    QString dxccDatabasePathname, dxccDatabaseVersion, dxccDatabaseFolder, iotaDatabasePathname;
    // -1 means nothing has been looked up since the last reset; 0 means the last GetDXCCEntity
    // call was given no usable code.
    qint16 lastDXCCEntityCode = -1;
    QString lastDXCCEntityPrefix;
};

EntityDatabaseState entityDatabase;

QString defaultPathname() {
    return platform::sys::readablePath(QStringLiteral("Databases/DXCC.mdb"));
}

// A database the operator installs beside the entity database (IOTA.mdb,
// USAP.mdb): beside it when there, else the operator's copy in their own
// Databases folder. When the entity database is the one installed with the
// program, a missing file is sought in the operator's folder, where it goes.
QString besideEntityDatabase(const QString& folder, const QString& name) {
    const QString beside = platform::sys::joinPath(folder, name);
    if (platform::sys::fileExists(beside))
        return beside;
    const QString own = platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Databases/") + name);
    const QString installed = platform::sys::joinPath(platform::sys::installedFolder(), QStringLiteral("Databases"));
    // With the file in neither place the answer is still a pathname, so callers must expect that
    // it may not exist. Both folders are cleaned first because the comparison is of text, where a
    // trailing slash or a ".." would make equal folders differ.
    if (platform::sys::fileExists(own) || QDir::cleanPath(folder) == QDir::cleanPath(installed))
        return own;
    return beside;
}

// Where the entity database's installer can be downloaded.
QString downloadAddress() { return Common::SuiteWebAddress(QStringLiteral("/quindle/DXCC.exe")); }

// A country code text as the entity accessors read it: the number it begins
// with, rounded half to even; error 6 beyond the 16-bit range.
qint16 entityCodeOf(const QString& text) {
    // Half to even means "2.5" gives 2 and "3.5" gives 4. A text that begins with no number gives
    // 0, which the callers treat as no entity, and "40000" is out of range and throws.
    const auto n = dao::jet::vba::roundToInteger(dao::jet::vba::val(text), -32768, 32767);
    if (!n)
        throw platform::Error(6, QStringLiteral("Overflow"));
    return static_cast<qint16>(*n);
}

} // namespace

QString GetDXCCDatabasePathname() {
    try {
        const QString def = defaultPathname();
        const QString named = Common::GetStringSetting(QStringLiteral("Quindle"), QStringLiteral("DXCCDatabase"),
                                                       QStringLiteral("DXCCDatabasePathname"), def);
        // A setting that names a file no longer there is passed over silently in favour of the
        // default. A setting equal to the default goes on to the check below, so that its absence
        // is reported.
        if (named != def && platform::sys::fileExists(named))
            return named;
        if (!platform::sys::fileExists(def))
            Common::TerminateProgram(QStringLiteral("Terminating: ") + def +
                                     QStringLiteral(" is missing! (restore by downloading the self-extracting "
                                                    "executable from ") +
                                     downloadAddress());
        return def;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetDXCCDatabasePathname"));
        return QString();
    }
}

bool OpenDXCCDatabase(const QString& pathname) {
    // Closing first means a second open cannot mix in keys, readings or a remembered entity from
    // the previous database. It also means that a failed open leaves no database open, not the
    // earlier one.
    CloseDXCCDatabase();
    try {
        QString path = pathname;
        // A pathname given by the caller is not checked for existence; if it cannot be opened, the
        // catch around openReference deals with it.
        if (path.isEmpty()) {
            path = GetDXCCDatabasePathname();
            if (!platform::sys::fileExists(path))
                return false; // the program was told to end
        }
        entityDatabase.dxccDatabasePathname = path;
        Common::DebugLog(QStringLiteral("CorvelModule.OpenDXCCDatabase, DXCCDatabasePathname = ") + path);
        try {
            entityDatabase.dxccDatabase = refdb::openReference(path);
        } catch (const std::exception& e) {
            Common::TerminateProgram(QStringLiteral("Terminating: unable to open DXCC database in ") + path +
                                     QStringLiteral(" - ") + refdb::describe(e));
            // TerminateProgram can return under a test's handler, so the pathname recorded above
            // is cleared again before reporting failure.
            CloseDXCCDatabase();
            return false;
        }
        try {
            dao::Database& db = entityDatabase.dxccDatabase;
            // The tables searched by key are opened as table-type recordsets because an index can
            // be set on that type alone; each needs its index current before a caller seeks.
            entityDatabase.dxccRecordset = db.openRecordset(QStringLiteral("DXCC"), dao::RecordsetType::Table, true);
            entityDatabase.dxccRecordset.setIndex(QStringLiteral("PrimaryKey"));
            entityDatabase.dxccDynaset = db.openRecordset(QStringLiteral("DXCC"), dao::RecordsetType::Dynaset);
            entityDatabase.prefixRecordset =
                db.openRecordset(QStringLiteral("Prefix"), dao::RecordsetType::Table, true);
            entityDatabase.prefixRecordset.setIndex(QStringLiteral("PrimaryKey"));
            entityDatabase.locationRecordset =
                db.openRecordset(QStringLiteral("Location"), dao::RecordsetType::Table, true);
            entityDatabase.locationRecordset.setIndex(QStringLiteral("PrimaryKey"));
            // This table is optional, so its presence is asked first: a failed open inside this
            // block ends the program.
            if (db.hasTable(QStringLiteral("Callsign"))) {
                entityDatabase.callsignRecordset =
                    db.openRecordset(QStringLiteral("Callsign"), dao::RecordsetType::Table, true);
                entityDatabase.callsignRecordset.setIndex(QStringLiteral("PrimaryKey"));
            }
        } catch (const std::exception& e) {
            Common::TerminateProgram(QStringLiteral("Terminating: unable to open DXCC database table in ") + path +
                                     QStringLiteral(" - ") + refdb::describe(e));
            // Some of the recordsets may already be open at this point; closing everything avoids
            // leaving a half-opened set behind for the accessors.
            CloseDXCCDatabase();
            return false;
        }
        entityDatabase.dxccDatabaseVersion.clear();
        try {
            // The version has its own try block because it is optional: an exception reaching the
            // outer catch would skip the opening of the location databases below.
            dao::Recordset settings = entityDatabase.dxccDatabase.openRecordset(QStringLiteral("Settings"));
            settings.findFirst(QStringLiteral("Name = 'Version'"));
            if (!settings.noMatch()) {
                const dao::Value v = settings.value(QStringLiteral("Value"));
                if (!v.isNull())
                    entityDatabase.dxccDatabaseVersion = v.toString();
            }
            settings.close();
        } catch (const std::exception&) {
            // No Settings table or no readable version: the version stays empty.
        }
        // The folder comes from the pathname really opened, so a database chosen by setting or
        // argument is searched for companions in its own folder first.
        entityDatabase.dxccDatabaseFolder = Common::ContainingDirectory(path);
        entityDatabase.iotaDatabasePathname =
            besideEntityDatabase(entityDatabase.dxccDatabaseFolder, QStringLiteral("IOTA.mdb"));

        // The search is made for the file but the opener takes a folder, so the file name is cut
        // off again. The folder may thus be the operator's own and differ from the entity
        // database's.
        CallGridDatabaseModule::OpenCallGridDatabase(Common::ContainingDirectory(besideEntityDatabase(
            entityDatabase.dxccDatabaseFolder, CallGridDatabaseModule::GetUSAPFilename())));
        RDADatabaseModule::Initialize();
        POTADatabaseModule::Initialize();
        POTAModule::Initialize();
        SOTADatabaseModule::Initialize();
        SOTAModule::Initialize();
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenDXCCDatabase"));
        // A failure in one of the location databases skips those after it, but the entity database
        // is open by then, so the result is still true.
        return entityDatabase.dxccDatabase.isOpen();
    }
}

void CloseDXCCDatabase() {
    // Recordsets go before the database they were opened from, and quietly, so that one that fails
    // to close does not stop the rest of the reset.
    for (dao::Recordset* rs : {&entityDatabase.callsignRecordset, &entityDatabase.locationRecordset,
                               &entityDatabase.prefixRecordset,
                               &entityDatabase.dxccDynaset, &entityDatabase.dxccRecordset})
        refdb::closeQuietly(*rs);
    try {
        if (entityDatabase.dxccDatabase.isOpen())
            entityDatabase.dxccDatabase.close();
    } catch (const std::exception&) {
    }
    entityDatabase.dxccDatabase = dao::Database();
    // The key sets and readings describe the database just closed. Left in place, they would
    // answer for the next one opened.
    entityDatabase.prefixKeys.clear();
    entityDatabase.callsignKeys.clear();
    entityDatabase.readings = EntityReadings{};
    entityDatabase.dxccDatabasePathname.clear();
    entityDatabase.dxccDatabaseVersion.clear();
    entityDatabase.dxccDatabaseFolder.clear();
    entityDatabase.iotaDatabasePathname.clear();
    ResetLastDXCCEntity();
}

dao::Recordset GetDXCCRecordset() { return entityDatabase.dxccRecordset; }
dao::Recordset GetDXCCDynaset() { return entityDatabase.dxccDynaset; }
dao::Recordset GetPrefixRecordset() { return entityDatabase.prefixRecordset; }
dao::Recordset GetLocationRecordset() { return entityDatabase.locationRecordset; }
dao::Recordset GetCallsignRecordset() { return entityDatabase.callsignRecordset; }

namespace {

refdb::KeySet& prefixKeys() {
    refdb::KeySet& keys = entityDatabase.prefixKeys;
    // Nothing is read while no database is open; the set stays unloaded and a later question tries
    // again.
    if (!keys.loaded() && entityDatabase.dxccDatabase.isOpen())
        keys.load(entityDatabase.dxccDatabase, QStringLiteral("Prefix"), QStringLiteral("Prefix"));
    return keys;
}

} // namespace

bool PrefixKeyMayExist(QStringView key) { return prefixKeys().mayHave(key); }

qsizetype PrefixKeyLongest() { return prefixKeys().longest(); }

// Handed out by reference so that the resolution can add what it reads. CloseDXCCDatabase empties
// it, so references to single entries must not be held across a close or reopen.
EntityReadings& GetEntityReadings() { return entityDatabase.readings; }

bool CallsignKeyMayExist(const QString& key) {
    refdb::KeySet& keys = entityDatabase.callsignKeys;
    // The test is on the recordset, not the database, because the database may be open without
    // having a Callsign table to read.
    if (!keys.loaded() && entityDatabase.callsignRecordset.isOpen())
        keys.load(entityDatabase.dxccDatabase, QStringLiteral("Callsign"), QStringLiteral("Callsign"));
    return keys.mayHave(key);
}

QString GetOpenDXCCDatabasePathname() { return entityDatabase.dxccDatabasePathname; }
QString GetDXCCDatabaseFolder() { return entityDatabase.dxccDatabaseFolder; }
QString GetDXCCDatabaseVersion() { return entityDatabase.dxccDatabaseVersion; }
QString GetIOTADatabasePathname() { return entityDatabase.iotaDatabasePathname; }

QString GetQuindlePrefixID() {
    try {
        return Common::GetStringSetting(QStringLiteral("Quindle"), QStringLiteral("General"),
                                        QStringLiteral("CurrentDXCCID"), QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetQuindlePrefixID"));
        return QString();
    }
}

QString GetDXCCEntity(const QString& entityCode) {
    // Counts the steps done, for the error report: 0 while the code text is read, 1 searching, 2
    // testing the match, 3 reading the name, 4 reading the end date and prefix.
    int state = 0;
    QString result;
    // Cleared before anything can fail, so an empty, overflowing or unknown code does not leave
    // the previous entity's prefix behind.
    entityDatabase.lastDXCCEntityCode = 0;
    entityDatabase.lastDXCCEntityPrefix.clear();
    try {
        if (entityCode.isEmpty())
            return QStringLiteral("[none]");
        // Remembered before the search: after a code no entity has, say 999,
        // GetDXCCEntityPrefix("999") answers "" from memory without searching again.
        entityDatabase.lastDXCCEntityCode = entityCodeOf(entityCode);
        if (entityDatabase.lastDXCCEntityCode == 0)
            return QStringLiteral("[none]");
        state = 1;
        entityDatabase.dxccDynaset.findFirst(QStringLiteral("CountryCode = ") +
                                             QString::number(entityDatabase.lastDXCCEntityCode));
        state = 2;
        if (entityDatabase.dxccDynaset.noMatch())
            return result;
        state = 3;
        result = refdb::text(entityDatabase.dxccDynaset, QStringLiteral("DXCCName"));
        state = 4;
        const dao::Value end = entityDatabase.dxccDynaset.value(QStringLiteral("EndDate"));
        // Any text in EndDate marks the entity as deleted; the date itself is not compared with
        // today's. If a later read fails, the name built so far is still returned.
        if (!end.isNull() && !end.toString().isEmpty())
            result += QStringLiteral(" (deleted)");
        entityDatabase.lastDXCCEntityPrefix = refdb::text(entityDatabase.dxccDynaset, QStringLiteral("DXCCPrefix"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetDXCCEntity, theCountryCode = ") + entityCode +
                                   QStringLiteral(", theState = ") + QString::number(state));
    }
    return result;
}

QString GetDXCCEntityPrefix(const QString& entityCode) {
    int state = 0;
    try {
        // The text's value is compared unrounded, so with 291 remembered "291" is answered from
        // memory, while "291.4" goes on to be rounded and searched. Keeping this test first saves
        // moving the shared dynaset.
        if (dao::jet::vba::val(entityCode) == entityDatabase.lastDXCCEntityCode)
            return entityDatabase.lastDXCCEntityPrefix;
        if (entityCode.isEmpty())
            return QString();
        const qint16 code = entityCodeOf(entityCode);
        if (code == 0)
            return QString();
        state = 1;
        // Moves the current row of the shared dynaset but leaves the remembered code and prefix as
        // GetDXCCEntity set them.
        entityDatabase.dxccDynaset.findFirst(QStringLiteral("CountryCode = ") + QString::number(code));
        state = 2;
        if (entityDatabase.dxccDynaset.noMatch())
            return QString();
        state = 3;
        return refdb::text(entityDatabase.dxccDynaset, QStringLiteral("DXCCPrefix"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetDXCCEntityPrefix, theCountryCode = ") + entityCode +
                                   QStringLiteral(", theState = ") + QString::number(state));
        return QString();
    }
}

qint16 GetLastDXCCEntityCode() { return entityDatabase.lastDXCCEntityCode; }
QString GetLastDXCCEntityPrefix() { return entityDatabase.lastDXCCEntityPrefix; }

void ResetLastDXCCEntity() {
    entityDatabase.lastDXCCEntityCode = -1;
    entityDatabase.lastDXCCEntityPrefix.clear();
}

QString GetDXCCPrefix(const QString& entityCode) {
    try {
        if (!Common::IsInteger(entityCode))
            return QString();
        double n = 0;
        if (!Common::LocaleTextToNumber(entityCode, n))
            return QString();
        dao::Recordset progress = GetProgressRecordset();
        if (!progress.isOpen())
            return QString();
        // The number is written back as plain digits because the search compares with the stored
        // code: "007" becomes 7 and is sought as "7".
        progress.findFirst(CriteriaEquals(QStringLiteral("CountryCode"), QString::number(static_cast<qint64>(n))));
        return progress.noMatch() ? QString() : refdb::text(progress, QStringLiteral("Prefix"));
    } catch (const std::exception&) {
        // Failures give "" without a report here, whereas GetCountryCode reports them before
        // returning "".
        return QString();
    }
}

QString GetCountryCode(const QString& prefix) {
    try {
        dao::Recordset progress = GetProgressRecordset();
        // The prefix goes through CriteriaEquals instead of being joined into the search text by
        // hand, since it is free text and not a number.
        progress.findFirst(CriteriaEquals(QStringLiteral("Prefix"), prefix));
        return progress.noMatch() ? QString() : refdb::text(progress, QStringLiteral("CountryCode"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetCountryCode"));
        return QString();
    }
}

} // namespace CorvelModule

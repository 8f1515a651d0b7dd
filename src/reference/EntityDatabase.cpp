/*
 * Holds the entity database open in file-level variables and answers entity name, prefix and code
 * lookups. OpenDXCCDatabase settles the path, opens the database and its recordsets, reads the
 * version and then starts the modules that are set up after it; CloseDXCCDatabase is both its
 * first step and its cleanup after a failed open. GetDXCCEntity searches the dynaset and remembers
 * the code and prefix it handled, which GetDXCCEntityPrefix reuses to save a second search.
 * GetDXCCPrefix and GetCountryCode work from the progress recordset instead, so they do not depend
 * on the entity tables.
 */
#include "reference/EntityDatabase.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/LocaleText.h"
#include "common/ProgramEnd.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "logdb/LogFile.h"
#include "platform/core/Error.h"
#include "platform/dao/Database.h"
#include "platform/dao/jet/Vba.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "reference/LocationDatabases.h"
#include "reference/RefDbHelpers.h"

namespace CorvelModule {

namespace {

dao::Database dxccDatabase;
// Table DXCC is opened twice because DAO allows an index only on a table-type recordset and the
// Find methods only on the other types. The entity lookups below move the current row of
// dxccDynaset.
dao::Recordset dxccRecordset, dxccDynaset, prefixRecordset, locationRecordset;
QString dxccDatabasePathname, dxccDatabaseVersion, dxccDatabaseFolder, iotaDatabasePathname;
// -1 means that no entity has been looked up since the start or the last reset. 0 is different:
// GetDXCCEntity leaves it for an empty, zero or unconvertible code.
qint16 lastDXCCEntityCode = -1;
QString lastDXCCEntityPrefix;

QString defaultPathname() {
    return platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Databases/DXCC.mdb"));
}

// Where the entity database's installer can be downloaded; the suite's web
// host is a setting.
QString downloadAddress() {
    // The setting holds the host name alone; the scheme and the path are added below.
    const QString host = Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                                  QStringLiteral("SuiteWebHost"), QStringLiteral("www.ostrim.example"));
    return QStringLiteral("https://") + host + QStringLiteral("/quindle/DXCC.exe");
}

// A country code text as the entity accessors read it: the number it begins
// with, rounded half to even; error 6 beyond the 16-bit range.
qint16 entityCodeOf(const QString& text) {
    // Text after the leading number is ignored and a text without one counts as 0, so "291 x"
    // gives 291, "2.5" gives 2 and "40000" raises the overflow error.
    const auto n = dao::jet::vba::roundToInteger(dao::jet::vba::val(text), -32768, 32767);
    if (!n)
        throw platform::Error(6, QStringLiteral("Overflow"));
    return static_cast<qint16>(*n);
}

} // namespace

// Prefers the configured pathname, but only while that file exists; otherwise it falls back to the
// default file. When the default is missing too, the program is told to end, yet control can come
// back here and the missing path is returned, so the caller has to test the file again.
QString GetDXCCDatabasePathname() {
    try {
        const QString def = defaultPathname();
        const QString named = Common::GetStringSetting(QStringLiteral("Quindle"), QStringLiteral("DXCCDatabase"),
                                                       QStringLiteral("DXCCDatabasePathname"), def);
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

// Returns false when the database or one of its tables cannot be opened, after asking the program
// to end and clearing the state. A pathname given by the caller is not tested for existence first;
// a bad one fails in openDatabase.
bool OpenDXCCDatabase(const QString& pathname) {
    // Closing first drops the recordsets, paths and remembered entity of an earlier database, so
    // nothing from it survives if this open fails.
    CloseDXCCDatabase();
    try {
        QString path = pathname;
        if (path.isEmpty()) {
            path = GetDXCCDatabasePathname();
            if (!platform::sys::fileExists(path))
                return false; // the program was told to end
        }
        // Set before the open is attempted; the failure branches clear it again through
        // CloseDXCCDatabase.
        dxccDatabasePathname = path;
        Common::DebugLog(QStringLiteral("CorvelModule.OpenDXCCDatabase, DXCCDatabasePathname = ") + path);
        try {
            dxccDatabase = dao::Engine::instance().openDatabase(path);
        } catch (const std::exception& e) {
            Common::TerminateProgram(QStringLiteral("Terminating: unable to open DXCC database in ") + path +
                                     QStringLiteral(" - ") + refdb::describe(e));
            CloseDXCCDatabase();
            return false;
        }
        // The four recordsets stand or fall together: if one cannot be opened, those already open
        // are closed along with the database.
        try {
            dxccRecordset = dxccDatabase.openRecordset(QStringLiteral("DXCC"), dao::RecordsetType::Table, true);
            dxccRecordset.setIndex(QStringLiteral("PrimaryKey"));
            dxccDynaset = dxccDatabase.openRecordset(QStringLiteral("DXCC"), dao::RecordsetType::Dynaset);
            prefixRecordset = dxccDatabase.openRecordset(QStringLiteral("Prefix"), dao::RecordsetType::Table, true);
            prefixRecordset.setIndex(QStringLiteral("PrimaryKey"));
            locationRecordset =
                dxccDatabase.openRecordset(QStringLiteral("Location"), dao::RecordsetType::Table, true);
            locationRecordset.setIndex(QStringLiteral("PrimaryKey"));
        } catch (const std::exception& e) {
            Common::TerminateProgram(QStringLiteral("Terminating: unable to open DXCC database table in ") + path +
                                     QStringLiteral(" - ") + refdb::describe(e));
            CloseDXCCDatabase();
            return false;
        }
        // The version is only informative, so it has its own try block and a failure here does not
        // stop the open. A missing row and a Null value also leave it empty.
        dxccDatabaseVersion.clear();
        try {
            dao::Recordset settings = dxccDatabase.openRecordset(QStringLiteral("Settings"));
            settings.findFirst(QStringLiteral("Name = 'Version'"));
            if (!settings.noMatch()) {
                const dao::Value v = settings.value(QStringLiteral("Value"));
                if (!v.isNull())
                    dxccDatabaseVersion = v.toString();
            }
            settings.close();
        } catch (const std::exception&) {
            // No Settings table or no readable version: the version stays empty.
        }
        // Taken from the file actually opened, not from the default folder, so the companion
        // databases are sought beside it.
        dxccDatabaseFolder = Common::ContainingDirectory(path);
        // Only the name is composed here; the IOTA file is neither opened nor tested for
        // existence.
        iotaDatabasePathname = platform::sys::joinPath(dxccDatabaseFolder, QStringLiteral("IOTA.mdb"));

        // These calls come last, when the recordsets, version and folder are already in place.
        // Keep them after the assignments above.
        CallGridDatabaseModule::OpenCallGridDatabase(dxccDatabaseFolder);
        RDADatabaseModule::Initialize();
        POTADatabaseModule::Initialize();
        POTAModule::Initialize();
        SOTADatabaseModule::Initialize();
        SOTAModule::Initialize();
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenDXCCDatabase"));
        // An exception that gets this far has not closed the database. If it came from one of the
        // module calls above, the entity tables are still open and the result is true, although
        // the remaining modules were not started.
        return dxccDatabase.isOpen();
    }
}

// Can be called with nothing open, as OpenDXCCDatabase does on its first run. Errors while closing
// are swallowed so that the rest of the state is still cleared.
void CloseDXCCDatabase() {
    // Recordsets go before the database they belong to, in the reverse of the order in which they
    // were opened.
    for (dao::Recordset* rs : {&locationRecordset, &prefixRecordset, &dxccDynaset, &dxccRecordset})
        refdb::closeQuietly(*rs);
    try {
        if (dxccDatabase.isOpen())
            dxccDatabase.close();
    } catch (const std::exception&) {
    }
    // Replaces the object even when close() threw, so the old handle is not kept.
    dxccDatabase = dao::Database();
    dxccDatabasePathname.clear();
    dxccDatabaseVersion.clear();
    dxccDatabaseFolder.clear();
    iotaDatabasePathname.clear();
    // The remembered prefix came from the database just closed and must not answer for the next
    // one.
    ResetLastDXCCEntity();
}

dao::Recordset GetDXCCRecordset() { return dxccRecordset; }
dao::Recordset GetDXCCDynaset() { return dxccDynaset; }
dao::Recordset GetPrefixRecordset() { return prefixRecordset; }
dao::Recordset GetLocationRecordset() { return locationRecordset; }

QString GetOpenDXCCDatabasePathname() { return dxccDatabasePathname; }
QString GetDXCCDatabaseFolder() { return dxccDatabaseFolder; }
QString GetDXCCDatabaseVersion() { return dxccDatabaseVersion; }
QString GetIOTADatabasePathname() { return iotaDatabasePathname; }

QString GetQuindlePrefixID() {
    try {
        return Common::GetStringSetting(QStringLiteral("Quindle"), QStringLiteral("General"),
                                        QStringLiteral("CurrentDXCCID"), QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetQuindlePrefixID"));
        return QString();
    }
}

// Besides returning the name, this sets the code and prefix that GetLastDXCCEntityCode and
// GetLastDXCCEntityPrefix report. The state number goes into the error report to show how far the
// lookup got: 1 searching, 2 testing the match, 3 reading the name, 4 reading the end date and
// prefix.
QString GetDXCCEntity(const QString& entityCode) {
    int state = 0;
    QString result;
    // Cleared before anything can fail, so a bad code does not leave the previous entity's prefix
    // behind.
    lastDXCCEntityCode = 0;
    lastDXCCEntityPrefix.clear();
    try {
        if (entityCode.isEmpty())
            return QStringLiteral("[none]");
        lastDXCCEntityCode = entityCodeOf(entityCode);
        if (lastDXCCEntityCode == 0)
            return QStringLiteral("[none]");
        state = 1;
        dxccDynaset.findFirst(QStringLiteral("CountryCode = ") + QString::number(lastDXCCEntityCode));
        state = 2;
        // An unknown code stays remembered with an empty prefix, so GetDXCCEntityPrefix answers it
        // without searching again.
        if (dxccDynaset.noMatch())
            return result;
        state = 3;
        result = refdb::text(dxccDynaset, QStringLiteral("DXCCName"));
        state = 4;
        // An end date that is neither Null nor empty marks the entity as deleted; the date itself
        // is not compared with today.
        const dao::Value end = dxccDynaset.value(QStringLiteral("EndDate"));
        if (!end.isNull() && !end.toString().isEmpty())
            result += QStringLiteral(" (deleted)");
        lastDXCCEntityPrefix = refdb::text(dxccDynaset, QStringLiteral("DXCCPrefix"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetDXCCEntity, theCountryCode = ") + entityCode +
                                   QStringLiteral(", theState = ") + QString::number(state));
    }
    return result;
}

// Returns the remembered prefix when the code is the one GetDXCCEntity handled last, and otherwise
// searches. Its own searches do not update the remembered entity.
QString GetDXCCEntityPrefix(const QString& entityCode) {
    int state = 0;
    try {
        // Compares the unrounded number: after a lookup of 291, "291" is answered from memory,
        // while "291.4" goes on to the search, where it is rounded to 291.
        if (dao::jet::vba::val(entityCode) == lastDXCCEntityCode)
            return lastDXCCEntityPrefix;
        if (entityCode.isEmpty())
            return QString();
        const qint16 code = entityCodeOf(entityCode);
        if (code == 0)
            return QString();
        state = 1;
        dxccDynaset.findFirst(QStringLiteral("CountryCode = ") + QString::number(code));
        state = 2;
        if (dxccDynaset.noMatch())
            return QString();
        state = 3;
        return refdb::text(dxccDynaset, QStringLiteral("DXCCPrefix"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetDXCCEntityPrefix, theCountryCode = ") + entityCode +
                                   QStringLiteral(", theState = ") + QString::number(state));
        return QString();
    }
}

qint16 GetLastDXCCEntityCode() { return lastDXCCEntityCode; }
QString GetLastDXCCEntityPrefix() { return lastDXCCEntityPrefix; }

void ResetLastDXCCEntity() {
    lastDXCCEntityCode = -1;
    lastDXCCEntityPrefix.clear();
}

// Finds the prefix for a code in the progress recordset. Text that is not an integer, a closed
// recordset, an unknown code and an exception all give an empty text, and none of them is
// reported.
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
        // The text is read by the locale's rules but written back as plain digits, so the
        // criterion does not depend on how the operator's locale groups digits.
        progress.findFirst(CriteriaEquals(QStringLiteral("CountryCode"), QString::number(static_cast<qint64>(n))));
        return progress.noMatch() ? QString() : refdb::text(progress, QStringLiteral("Prefix"));
    } catch (const std::exception&) {
        return QString();
    }
}

// The reverse of GetDXCCPrefix, using the first row with that prefix. Here an exception is
// reported before the empty text is returned.
QString GetCountryCode(const QString& prefix) {
    try {
        dao::Recordset progress = GetProgressRecordset();
        progress.findFirst(CriteriaEquals(QStringLiteral("Prefix"), prefix));
        return progress.noMatch() ? QString() : refdb::text(progress, QStringLiteral("CountryCode"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetCountryCode"));
        return QString();
    }
}

} // namespace CorvelModule

/*
 * Opens, sorts, searches and closes the open log's QTHs table and fills the myQTH cache from its
 * rows. Two shared recordsets are kept: a base one on the table, used for searches and for setting
 * the sort, and a second one opened from it, which the display is bound to. The base must
 * therefore be open before the sorted one can be made or remade. The file also tracks whether the
 * myQTH being edited has changed, and builds the filter text for deleted DXCC entities from the
 * progress rows.
 */
#include "logdb/logfile/LogFile.h"

#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "logdb/schema/LogTables.h"
#include "logdb/links/MyQTHCacheLink.h"
#include "logdb/links/MyQTHsLink.h"
#include "logdb/logfile/OpenLogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/SetupWindowLink.h"
#include "platform/dao/Errors.h"
#include "platform/forms/EventLoop.h"

namespace CorvelModule {

namespace {

// One field of the current myQTH as text; a failed read gives the empty text.
QString qthFieldText(dao::Recordset& rs, const QString& field) {
    // Null and a read that throws both end as empty text, which cacheCurrentMyQTH turns into the
    // flag's default: an empty VUCC gives false, an empty IOTAValid gives true.
    try {
        const dao::Value v = rs.value(field);
        return v.isNull() ? QString() : v.toString();
    } catch (const std::exception&) {
        return QString();
    }
}

// The myQTH's flags for the cache: VUCC and WAS count only when "Y"; IOTA
// and Marathon validity count unless set to something other than "Y".
void cacheCurrentMyQTH(dao::Recordset& rs) {
    // The comparison is case-sensitive, so "y" does not count as "Y"; in IOTAValid or
    // MarathonValid it switches the flag off just as "N" does.
    const bool vucc = qthFieldText(rs, QStringLiteral("VUCC")) == QLatin1String("Y");
    const bool was = qthFieldText(rs, QStringLiteral("WAS")) == QLatin1String("Y");
    const QString iota = qthFieldText(rs, QStringLiteral("IOTAValid"));
    const QString marathon = qthFieldText(rs, QStringLiteral("MarathonValid"));
    const QString id = qthFieldText(rs, QTHTableDefinitions()[0].FieldName);
    // A row whose ID is blank is left out of the cache, but an accepted ID is passed on untrimmed.
    if (!id.trimmed().isEmpty())
        Link<MyQTHCacheLink>::current().AddToCache(id, vucc, was, iota.isEmpty() || iota == QLatin1String("Y"),
                                marathon.isEmpty() || marathon == QLatin1String("Y"));
}

} // namespace

void OpenQTHRecordset(const QString& pathname) {
    Common::DebugLog(QStringLiteral("CorvelModule.OpenQTHRecordset: start"));
    try {
        // The base recordset comes first because the sorted one is opened from it. An exception at
        // any step is logged and skips the remaining steps.
        QTHRecordset() = GetLogDatabase().openRecordset(QStringLiteral("QTHs"), dao::RecordsetType::Dynaset);
        QTHSortedRecordset() = QTHRecordset().openRecordset();
        logSession().display().nameMyQTHsSource(pathname, QStringLiteral("QTHs"));
        logSession().display().bindMyQTHs(QTHSortedRecordset());
        SetQTHModified(false);
        dao::Recordset& rs = QTHRecordset();
        logSession().display().setMyQTHFieldsEnabled(rs.recordCount() > 0);
        Link<MyQTHCacheLink>::current().ClearCache();
        if (rs.recordCount() > 0) {
            rs.moveLast();
            while (!rs.bof()) {
                cacheCurrentMyQTH(rs);
                // Pending window events are handled between rows, so their handlers can run while
                // the base recordset stands in mid-walk.
                platform::forms::doEvents();
                rs.movePrevious();
            }
            // The backward walk ends before the first row, so this puts the recordset on a real
            // row again.
            rs.moveLast();
        }
        logSession().display().bindMyQTHs(QTHSortedRecordset());
        // The argument is true when the display's recordset holds no myQTH.
        logSession().lifeCycle().announceMyQTHsCounted(logSession().display().myQTHsRecordset().recordCount() == 0);
        Common::DebugLog(QStringLiteral("CorvelModule.OpenQTHRecordset: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenQTHRecordset"));
    }
}

void SetQTHModified(bool modified) {
    try {
        // The flag is stored before the display is told, so code reached from the announcement
        // already reads the new value through QTHModified. An empty ID changes only what is logged
        // here, not the flag.
        TheOpenLog().qthModified = modified;
        MyQTHsLink& tab = Link<MyQTHsLink>::current();
        logSession().display().announceMyQTHModified(modified);
        const QString id = tab.QTHIDBoxText();
        Common::DebugLog(QStringLiteral("CorvelModule.SetQTHModified: ") + Common::TrueFalseText(modified) +
                         QStringLiteral(", QTHFieldBox(0) = ") + id);
        if (id.isEmpty())
            Common::DebugLog(QStringLiteral("CorvelModule.SetQTHModified: the Save button was not enabled, as the "
                                            "myQTH ID is empty"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.SetQTHModified"));
    }
}

bool QTHModified() { return TheOpenLog().qthModified; }

void ReloadMyQTHCache(dao::Database& db) {
    MyQTHCacheLink& cache = Link<MyQTHCacheLink>::current();
    // Clearing comes before the open, so a log without a QTHs table leaves an empty cache instead
    // of the previous entries. The rows are read through a recordset of its own, which leaves the
    // current row of the shared ones alone.
    cache.ClearCache();
    dao::Recordset rs;
    try {
        rs = db.openRecordset(QStringLiteral("QTHs"));
    } catch (const platform::Error& e) {
        if (e.number() == dao::err::TableNotFound)
            return;
        // Errors other than the missing table go to the caller, unlike in OpenQTHRecordset, which
        // logs them.
        throw;
    }
    for (; !rs.eof(); rs.moveNext())
        cacheCurrentMyQTH(rs);
    rs.close();
}

void CloseQTHRecordset() {
    Common::DebugLog(QStringLiteral("CorvelModuleCloseQTHRecordset"));
    try {
        QTHRecordset().close();
        // A fresh, unopened Recordset replaces the closed one, so the shared accessor no longer
        // holds it.
        QTHRecordset() = dao::Recordset();
        QTHSortedRecordset().close();
        QTHSortedRecordset() = dao::Recordset();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CloseQTHRecordset"));
    }
}

void SortQTHRecordset(const QString& sortText, const QString& myQTHID) {
    if (!LogOpen())
        return;
    MyQTHsLink& main = Link<MyQTHsLink>::current();
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.SortQTHRecordset start"));
        // This is a reference to the shared recordset, so the assignment below replaces it for the
        // other functions too.
        dao::Recordset& sorted = QTHSortedRecordset();
        // The display leaves the copy before it is replaced.
        if (sorted.recordCount() == 0)
            logSession().display().bindMyQTHs(QTHRecordset());
        sorted.close();
        // In DAO a sort affects only recordsets opened afterwards from this one, hence the closing
        // and reopening of the sorted copy.
        QTHRecordset().setSort(sortText);
        sorted = QTHRecordset().openRecordset();
        logSession().display().bindMyQTHs(sorted);
        main.FormatQTHGrid();
        main.InitializeQTHList();
        // The reopened copy has lost its former position, so the wanted myQTH is looked up again
        // before the combo is synchronised.
        if (sorted.recordCount() > 0 && !myQTHID.isEmpty())
            sorted.findFirst(CriteriaEquals(QTHTableDefinitions()[0].FieldName, myQTHID));
        main.SyncMyQTHCombo();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.SortQTHRecordset"));
    }
}

bool FindQTHID(const QString& myQTHID) {
    if (myQTHID.isEmpty())
        return false;
    dao::Recordset& rs = QTHRecordset();
    try {
        // Searching moves the base recordset's current row, so a successful call leaves it on the
        // found myQTH.
        rs.findFirst(CriteriaEquals(QTHTableDefinitions()[0].FieldName, myQTHID));
    } catch (const std::exception& e) {
        // A closed recordset simply means the ID is not found, so it is not logged as an error.
        if (Common::ErrorNumber(e) == dao::err::ObjectClosed)
            return false;
        Common::ReportError(e, QStringLiteral("CorvelModule.FindQTHID, theQTHID = ") + myQTHID);
    }
    try {
        return !rs.noMatch();
    } catch (const std::exception&) {
        return false;
    }
}

void BuildDeletedEntityExpression() {
    // The text is built in place in the open log's state, so GetDeletedEntityExpression gives the
    // whole filter only once this function has finished.
    QString& deletedEntityExpression = TheOpenLog().deletedEntityExpression;
    deletedEntityExpression = QStringLiteral("DXCCID in (");
    try {
        dao::Recordset progress = GetProgressRecordset();
        if (progress.recordCount() > 0) {
            progress.moveFirst();
            while (!progress.eof()) {
                const dao::Value valid = progress.value(QStringLiteral("Valid"));
                // Only an explicit false marks an entity as deleted; a Null in Valid leaves it out
                // of the list.
                if (!valid.isNull() && !valid.toBool()) {
                    QString code = progress.value(QStringLiteral("CountryCode")).toString();
                    // Quotes are doubled to keep the literal whole: a code A'B is added as 'A''B'
                    // followed by a comma. Codes 12 and 34 end up as DXCCID in ('12','34') once
                    // the last comma is chopped.
                    code.replace(QLatin1Char('\''), QStringLiteral("''"));
                    deletedEntityExpression += QLatin1Char('\'') + code + QStringLiteral("',");
                }
                platform::forms::doEvents();
                progress.moveNext();
            }
        }
        if (deletedEntityExpression.endsWith(QLatin1Char(',')))
            deletedEntityExpression.chop(1);
        deletedEntityExpression += QLatin1Char(')');
        if (progress.recordCount() > 0)
            progress.moveFirst();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CorvelModule.BuildDeletedEntityExpression"));
        // The entities found so far still make a whole filter text.
        if (!deletedEntityExpression.endsWith(QLatin1Char(')'))) {
            // A walk that failed after one code leaves DXCCID in ('12', so the comma goes before
            // the bracket is added. If only the final moveFirst failed, the bracket is already
            // there and this repair is skipped.
            if (deletedEntityExpression.endsWith(QLatin1Char(',')))
                deletedEntityExpression.chop(1);
            deletedEntityExpression += QLatin1Char(')');
        }
    }
}

QString GetDeletedEntityExpression() { return TheOpenLog().deletedEntityExpression; }

} // namespace CorvelModule

#include "mainwindow/CallbookQuery.h"

#include "awards/AwardUpdates.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/TextHelpers.h"
#include "common/LocaleText.h"
#include "common/WebShell.h"
#include "config/CorvelSetup.h"
#include "interop/CallbookAccess.h"
#include "logdb/QSOTableDefinitions.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/QSOEditState.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "platform/ui/Dialogs.h"
#include "reference/EntityDatabase.h"
#include "reference/Geography.h"
#include "reference/LocationDatabases.h"
#include "reference/QTHArrays.h"
#include "reference/SubdivisionDatabases.h"
#include "reports/ReportFiles.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>

namespace {

constexpr int kItemName = 6, kItemQSLVia = 10, kItemQTH = 12, kItemState = 15, kItemITUZ = 23, kItemCQZ = 24,
              kItemIOTA = 25, kItemCNTY = 26, kItemGrid = 28, kItemAddress = 34, kItemEmail = 67, kItemWeb = 68,
              kItemDXCCID = 3, kItemBegin = 19, kItemQSLRcvd = 8, kItemEQSLRcvd = 42, kItemLotWRcvd = 46,
              kItemLotWConfirmation = 108, kItemEQSLMember = 71, kItemVUCCVerified = 103, kItemWAZVerified = 101,
              kItemWASVerified = 113, kItemIOTAVerified = 102;

CorvelModule::CBAQSOStatusRecord status;
bool callbookUpdated[126] = {};
bool actionsOccurred = false;
QString actionReportFilename;

QString box(int item) { return corvelMain().Fieldbox[item].text(); }

// An item counts as empty by its type: a number item holding 0 (-1 for a
// Long), a text item holding only blanks; a date never.
bool itemEmpty(int item) {
    const QString text = box(item);
    switch (CorvelModule::QSOFieldType(item)) {
    case CorvelModule::kDoubleType:
    case CorvelModule::kSingleType: {
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        return ok && value == 0;
    }
    case CorvelModule::kLongType: {
        bool ok = false;
        const qint64 value = text.trimmed().toLongLong(&ok);
        return ok && value == -1;
    }
    case CorvelModule::kTextType:
    case CorvelModule::kMemoType: return text.trimmed().isEmpty();
    default: return false;
    }
}

QString trimField(int item, const QString& value) {
    return CorvelModule::QSOFieldType(item) == CorvelModule::kTextType ? value.left(CorvelModule::QSOFieldSize(item))
                                                                        : value;
}

enum class Writer { Callbook, RDA, DXCC };

void updateOrReplace(Writer writer, int item, const QString& value, bool precedence, const char* trace) {
    try {
        if (item < 0 || item > 125)
            throw platform::Error(9, QStringLiteral("Subscript out of range"));
        if (value.trimmed().isEmpty())
            return;
        const bool empty = itemEmpty(item);
        bool allowed = false;
        if (precedence)
            allowed = empty;
        else
            allowed = writer != Writer::DXCC || !callbookUpdated[item];
        const QString held = box(item);
        if (value.trimmed() == held.trimmed() || !allowed)
            return;
        static const char* const prefixes[][2] = {{"CBA Callbook Query set ", "CBA Callbook Query changed "},
                                                  {"CBA RDA Database Query set ", "CBA RDA Database Query changed "},
                                                  {"CBA DXCC Query set ", "CBA DXCC Query changed "}};
        const auto& p = prefixes[static_cast<int>(writer)];
        const QString name = CorvelModule::QSOFieldName(item);
        CorvelModule::ReportCallbookQueryAction(empty ? QString::fromLatin1(p[0]) + name + QStringLiteral(" to ") + value
                                                      : QString::fromLatin1(p[1]) + name + QStringLiteral(" from ") + held +
                                                            QStringLiteral(" to ") + value);
        corvelMain().Fieldbox[item].setText(trimField(item, value));
        if (writer == Writer::Callbook)
            callbookUpdated[item] = true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QString::fromLatin1(trace));
    }
}

QString padded(const QString& text, int width) { return text.size() >= width ? text : text.leftJustified(width); }

// One action line: the current QSO's call, date, band, mode, entity and the action.
QString actionLine(const QString& action) {
    double begin = 0;
    const QString beginText = box(kItemBegin).trimmed();
    QString date = QStringLiteral("    -  -       ");
    if (Common::LocaleTextToDate(beginText, begin)) {
        const platform::ole::DateParts p = platform::ole::toParts(begin);
        date = QString::asprintf("%04d-%02d-%02d %02d%02d", p.year, p.month, p.day, p.hour, p.minute);
    }
    return padded(box(1), 18) + date + QStringLiteral("   ") + padded(box(0), 6) + QStringLiteral("   ") +
           padded(box(5), 9) + QStringLiteral("   ") + padded(box(kItemDXCCID), 6) + QStringLiteral("   ") +
           padded(CorvelModule::GetDXCCEntity(box(kItemDXCCID)).left(32).trimmed(), 32) + QStringLiteral("   ") +
           action;
}

void appendLines(const QString& filename, const QStringList& lines, bool replace) {
    QFile file(filename);
    if (!file.open(replace ? (QIODevice::WriteOnly | QIODevice::Truncate) : (QIODevice::WriteOnly | QIODevice::Append)))
        throw platform::Error(75, QStringLiteral("Path/File access error"));
    QTextStream out(&file);
    for (const QString& line : lines)
        out << line << "\r\n";
}

bool validWAZZone(const QString& zone) {
    bool ok = false;
    const int z = zone.trimmed().toInt(&ok);
    return ok && z >= 1 && z <= 40;
}

qint16 provinceIndex(const QString& province) {
    for (int i = 1; i <= CorvelModule::kProvinceCount; ++i)
        if (CorvelModule::ProvinceAbbreviation(i).compare(province.trimmed(), Qt::CaseInsensitive) == 0)
            return static_cast<qint16>(i);
    return 0;
}

} // namespace

namespace CorvelModule {

const CBAQSOStatusRecord& CBAQSOStatus() { return status; }

void PopulateCBAQSOStatus(bool existingHasPrecedence) {
    try {
        const QString idText = box(kItemDXCCID);
        const qint16 dxccId = Common::IsInteger(idText) ? static_cast<qint16>(idText.trimmed().toInt()) : 0;
        const bool us = dxccId == 6 || dxccId == 110 || dxccId == 291;
        const bool canada = dxccId == 1;
        const bool rda = !us && !canada && RDADatabaseModule::AppropriateDXCCID(dxccId, box(kItemBegin));
        status = CBAQSOStatusRecord();
        status.Populated = true;
        status.ExistingHasPrecedence = existingHasPrecedence;
        auto lower = [](int item) { return box(item).toLower(); };
        auto oneOf = [](const QString& v, std::initializer_list<const char*> letters) {
            for (const char* l : letters)
                if (v == QLatin1String(l))
                    return true;
            return false;
        };
        const bool stateIsWAS = WASProgressTableDefinitions::GetStateIndex(box(kItemState)) > 0;
        if (oneOf(lower(kItemQSLRcvd), {"v", "s", "y", "e", "b", "m"})) {
            status.DXCCConfirmed = dxccId > 0;
            status.GridConfirmed = DXGridModule::IsGridSquare(box(kItemGrid));
            status.CQConfirmed = validWAZZone(box(kItemCQZ));
            status.IOTAConfirmed = Common::IsIOTATag(box(kItemIOTA));
            if (us) {
                status.PrimaryConfirmed = stateIsWAS;
                status.SecondaryConfirmed = !box(kItemCNTY).trimmed().isEmpty();
            } else if (rda) {
                status.PrimaryConfirmed = RDADatabaseModule::OblastDXCCID(box(kItemState)) > 0;
                status.SecondaryConfirmed = RDADatabaseModule::OblastDXCCID(box(kItemCNTY)) > 0;
            } else if (canada) {
                status.PrimaryConfirmed = provinceIndex(box(kItemState)) > 0;
            }
        }
        if (oneOf(lower(kItemLotWRcvd), {"v", "s", "y", "e", "b", "m"})) {
            const QString c = box(kItemLotWConfirmation).toUpper();
            status.DXCCConfirmed = dxccId > 0;
            status.GridConfirmed = c.contains(QLatin1Char('G'));
            status.CQConfirmed = c.contains(QLatin1Char('Z'));
            status.PrimaryConfirmed = c.contains(QLatin1Char('S')) && us;
        }
        if (oneOf(lower(kItemEQSLRcvd), {"y", "v"})) {
            status.CQConfirmed = validWAZZone(box(kItemCQZ)) && lower(kItemEQSLMember) == QLatin1String("a");
            status.SecondaryConfirmed = !box(kItemCNTY).trimmed().isEmpty() && us;
        }
        if (oneOf(lower(kItemVUCCVerified), {"s", "v"}))
            status.GridConfirmed = DXGridModule::IsGridSquare(box(kItemGrid));
        if (oneOf(lower(kItemWAZVerified), {"s", "v"}))
            status.CQConfirmed = validWAZZone(box(kItemCQZ));
        if (oneOf(lower(kItemWASVerified), {"s", "v"}))
            status.PrimaryConfirmed = stateIsWAS && us;
        if (oneOf(lower(kItemIOTAVerified), {"s", "v"}))
            status.IOTAConfirmed = Common::IsIOTATag(box(kItemIOTA));
        if (Common::GetDebug()) {
            auto tf = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
            Common::WriteErrorLog(QStringLiteral("CorvelModule.PopulateCBAQSOStatus, theDXCCID = ") +
                                  QString::number(dxccId));
            const std::pair<const char*, bool> members[] = {
                {"ExistingHasPrecedence", status.ExistingHasPrecedence}, {"DXCCConfirmed", status.DXCCConfirmed},
                {"GridConfirmed", status.GridConfirmed},                 {"CQConfirmed", status.CQConfirmed},
                {"IOTAConfirmed", status.IOTAConfirmed},                 {"PrimaryConfirmed", status.PrimaryConfirmed},
                {"SecondaryConfirmed", status.SecondaryConfirmed}};
            for (const auto& [name, value] : members)
                Common::WriteErrorLog(QStringLiteral("   CBAQSOStatus.") + QString::fromLatin1(name) +
                                      QStringLiteral(" = ") + tf(value));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.PopulateCBAQSOStatus"));
    }
}

void ClearCBAQSOStatus() { status = CBAQSOStatusRecord(); }

bool CallbookUpdateArray(int item) { return item >= 0 && item <= 125 && callbookUpdated[item]; }

void ClearCallbookUpdateArray() {
    for (bool& b : callbookUpdated)
        b = false;
}

void CallbookUpdateOrReplaceField(int item, const QString& value, bool existingHasPrecedence) {
    updateOrReplace(Writer::Callbook, item, value, existingHasPrecedence, "CorvelModule.CallbookUpdateOrReplaceField");
}

void RDAUpdateOrReplaceField(int item, const QString& value, bool existingHasPrecedence) {
    updateOrReplace(Writer::RDA, item, value, existingHasPrecedence, "CorvelModule.RDAUpdateOrReplaceField");
}

void DXCCUpdateOrReplaceField(int item, const QString& value, bool existingHasPrecedence) {
    updateOrReplace(Writer::DXCC, item, value, existingHasPrecedence, "CorvelModule.DXCCUpdateOrReplaceField");
}

std::pair<bool, bool> QueryCallbook(bool notifyLookupFailure, bool interactive) {
    bool invalidStored = false;
    try {
        if (!CallbookAccess::GetCallbookEnabled())
            return {false, false};
        SetLastQueryCallbookNotFound(false);
        const QString call = box(1).trimmed();
        if (call.isEmpty())
            return {false, false};
        const CallbookAccess::CallbookRecord record = CallbookAccess::Lookup(call);
        const bool found =
            record.ErrorNumber == 0 && record.Callsign.trimmed().toUpper() == call.toUpper();
        if (!found) {
            const bool notFound = record.ErrorNumber == 1101 || record.ErrorNumber == 0;
            SetLastQueryCallbookNotFound(notFound);
            if (notifyLookupFailure)
                platform::Dialogs::current().msgBox(
                    notFound ? call + QStringLiteral(" not found in ") + CallbookAccess::GetSelectedCallbookName()
                             : CallbookAccess::GetSelectedCallbookName() + QStringLiteral(" lookup failed: ") +
                                   record.ErrorText,
                    platform::vbOKOnly, GetProgramName());
            return {false, false};
        }
        const CBAQSOStatusRecord& s = status;
        const bool p = s.ExistingHasPrecedence;
        CallbookUpdateOrReplaceField(kItemName, record.FirstName, p);
        CallbookUpdateOrReplaceField(kItemQTH, record.QTH, p);
        CallbookUpdateOrReplaceField(kItemAddress, record.Address, p);
        CallbookUpdateOrReplaceField(kItemQSLVia, record.QSLVia, p);
        CallbookUpdateOrReplaceField(kItemEmail, record.Email, p);
        CallbookUpdateOrReplaceField(kItemWeb, record.Web, p);
        CallbookUpdateOrReplaceField(kItemGrid, record.Grid, p || s.GridConfirmed);
        CallbookUpdateOrReplaceField(kItemCQZ, record.CQ, p || s.CQConfirmed);
        CallbookUpdateOrReplaceField(kItemITUZ, record.ITU, p);
        CallbookUpdateOrReplaceField(kItemIOTA, record.IOTA, p || s.IOTAConfirmed);

        // State (a province for Canada) and county, checked against the
        // entity's subdivisions.
        const QString idText = box(kItemDXCCID);
        const qint16 entity = Common::IsInteger(idText) ? static_cast<qint16>(idText.trimmed().toInt()) : 0;
        const QString state = entity == 1 ? record.Province : record.State;
        const QString county = record.County;
        const QString invalid = CheckSubdivisionInvalidity(entity, state, county);
        const bool stateInvalid = !state.trimmed().isEmpty() && invalid.left(1) == QLatin1String("Y");
        const bool countyInvalid = !county.trimmed().isEmpty() && invalid.mid(1, 1) == QLatin1String("Y");
        if (interactive && (stateInvalid || countyInvalid)) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("the callbook returned an invalid ") +
                    (stateInvalid ? QStringLiteral("primary subdivision ") + state
                                  : QStringLiteral("secondary subdivision ") + county) +
                    QStringLiteral(" for ") + call + QStringLiteral("; it was not stored"),
                platform::vbOKOnly, GetProgramName());
        }
        if (!(interactive && stateInvalid)) {
            CallbookUpdateOrReplaceField(kItemState, state, p || s.PrimaryConfirmed);
            invalidStored = invalidStored || stateInvalid;
        }
        if (!(interactive && countyInvalid)) {
            CallbookUpdateOrReplaceField(kItemCNTY, county, p || s.SecondaryConfirmed);
            invalidStored = invalidStored || countyInvalid;
        }
        return {true, invalidStored};
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.QueryCallbook"));
        return {false, invalidStored};
    }
}

void ReportCallbookQueryAction(const QString& action) {
    try {
        CorvelSetup& setup = corvelSetup();
        if (setup.CBAReportCheck.value() != 1)
            return;
        if (Common::GetDebug())
            Common::WriteErrorLog(QStringLiteral("CorvelModule.ReportCallbookQueryAction: theCall = ") + box(1) +
                                  QStringLiteral(", QSO Start = ") + box(kItemBegin) + QStringLiteral(", Action = ") +
                                  action);
        if (!actionsOccurred) {
            const QDateTime now = QDateTime::currentDateTime();
            actionReportFilename = ReportFolderName() + QLatin1Char('/') + Common::Safefilename(setup.MyCallsign.text()) +
                                   QStringLiteral(" Callbook Lookup Actions ") +
                                   now.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")) + QStringLiteral(".txt");
            const QString heading = padded(QStringLiteral("Call"), 18) + padded(QStringLiteral("Date"), 18) +
                                    padded(QStringLiteral("Band"), 9) + padded(QStringLiteral("Mode"), 12) +
                                    padded(QStringLiteral("DXCC ID"), 9) + padded(QStringLiteral("DXCC Entity"), 35) +
                                    QStringLiteral("Action");
            appendLines(actionReportFilename,
                        {setup.MyCallsign.text().toUpper() + QStringLiteral(" Callbook Lookup Actions Report ") +
                             ReportDateFormat(platform::ole::fromQDateTime(now), QString()),
                         QString(), QStringLiteral("   Log pathname: ") + setup.LogPathname.text(), QString(),
                         QStringLiteral("   ") + corvelMain().FilterFrame.caption(), QString(), QString(), heading,
                         QString()},
                        true);
            actionsOccurred = true;
        }
        appendLines(actionReportFilename, {actionLine(action)}, false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ReportCallbookQueryAction"));
    }
}

void SetCallbookQueryActionsOccurred(bool value) { actionsOccurred = value; }
bool GetCallbookQueryActionsOccurred() { return actionsOccurred; }
QString GetCallbookQueryActionReportFilename() { return actionReportFilename; }

void ReportCallbookQueryActions() {
    try {
        if (corvelSetup().CBAReportCheck.value() == 1 && actionsOccurred) {
            Common::RunShellExecute(QStringLiteral("Open"), actionReportFilename);
            actionsOccurred = false;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ReportCallbookQueryActions"));
    }
}

void AbandonCallbookQueryActions() { actionsOccurred = false; }

} // namespace CorvelModule

/*
 * Turns one logged QSO into DXCC progress: it passes over QSOs that do not count, derives a level
 * from the QSL fields, moves the progress recordset to the entity's row and raises the cells whose
 * stored rank is below that level. UpdateProgress drives the sequence. The cell writers expect the
 * recordset to stand on the entity's row with an edit open, and they do not lower a cell.
 * MayRaiseProgressCells predicts what RaiseProgressCells would write, so the two must change
 * together. The remembered entity rows and the progress-updated flag are kept between calls.
 */
#include "awards/dxcc/DXCCProgressUpdate.h"

#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/NotificationWindow.h"
#include "awards/dxcc/PartialDXCCCredit.h"
#include "awards/dxcc/ProgressUpdateChecks.h"
#include "awards/recompute/RecomputeActions.h"
#include "awards/kit/SiblingProgressLink.h"
#include "awards/window/CallsignProgressLink.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/window/CallsignProgressUI.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Modes.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/qso/QSLStatusRank.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORowStore.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "reference/ItemAccess.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/ModeTable.h"
#include "common/TextHelpers.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace {

using ProgressTableDefinitions::kBandModesField;
using ProgressTableDefinitions::kCountryStatusField;


// The Callsign Progress window raised by the QSO while it shows the QSO's
// callsign (the option on, the same text): its cell of the band and mode, and
// the digital row's too for the log's digital family; then it is brought up.
void raiseCallsignProgressWindow(const dao::Recordset& qsos, const QString& call, const QString& band,
                                 const QString& mode) {
    // The instance is tested before callsignProgressUI() is called, so that a QSO raises a window
    // already there and does nothing when there is none.
    if (!Options::DisplayCallsignProgressCheck() || !platform::forms::hasDefaultInstance<CallsignProgressUI>())
        return;
    CallsignProgressUI& window = callsignProgressUI();
    if (window.Callsign.text() != call)
        return;
    Common::DebugLog(QStringLiteral("   updating callsign progress"));
    const QString rcvd = CorvelModule::GetQSOField(qsos, Item::QSL_Rcvd).toUpper();
    const QString sent = CorvelModule::GetQSOField(qsos, Item::QSL_Sent).toUpper();
    const QString lotw = CorvelModule::GetQSOField(qsos, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
    const QString eqsl = CorvelModule::GetQSOField(qsos, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper();
    CallsignProgressLink& cells = Link<CallsignProgressLink>::current();
    // The status string is threaded through the calls: the second starts from the result of the
    // first, so both cells' changes are in the one text set on the window.
    QString status = cells.UpdateCallsignProgress(band, mode, rcvd, sent, lotw, eqsl, window.StatusString.text());
    if (CorvelModule::ModeProgressField(mode) == 17)
        status = cells.UpdateCallsignProgress(band, QStringLiteral("RTTY"), rcvd, sent, lotw, eqsl, status);
    // A changed string paints the window's grid.
    window.StatusString.setText(status);
    window.setWindowState(0);
    window.show();
}

// The rank of a stored letter in a band, mode or entity field.
int fieldRank(const QString& letter) {
    // Ranks are on the same scale as the levels of DXCCQSOLevel, so a cell is raised when its rank
    // is below the QSO's level. V ranks 7, the highest level handled, and is therefore final. F
    // ranks 3 although it is also written for some higher levels, so such a cell may be written
    // again with the same letter.
    const QString l = letter.toUpper();
    if (l == QLatin1String("W") || l == QLatin1String("Q"))
        return 1;
    if (l == QLatin1String("R"))
        return 2;
    if (l == QLatin1String("F"))
        return 3;
    if (l == QLatin1String("V"))
        return 7;
    return 0;
}

// The rank of a letter of the band-mode string.
int bandModeRank(const QString& letter) {
    // The rank is the letter's position: blank 0, W 1, R 2, F 3, E 4, B 5, M 6, V 7. This string
    // tells levels 5 and 6 apart, which the single fields do not. The test is case-sensitive,
    // which fits SetProgress storing capitals. Q ranks 0 here but 1 in fieldRank.
    static const QString order = QStringLiteral(" WRFEBMV");
    if (letter == QLatin1String("Q") || letter.size() != 1)
        return 0;
    const int i = order.indexOf(letter);
    return i < 0 ? 0 : i;
}

// Fields 3-13 are the band columns and 14-17 the mode groups; the -1 given for an unknown band or
// mode falls outside both.
bool verifiedBand(qint16 field) { return field >= 3 && field <= 13; }
bool verifiedMode(qint16 field) { return field >= 14 && field <= 17; }

// The flag is returned beside the result because false has two meanings: the date is on or after
// the limit, or the text is no date. The validity tests below must tell these apart.
bool isDateBefore(const QString& text, double limit, bool& isDate) {
    double date = 0;
    isDate = Common::LocaleTextToDate(text.trimmed(), date);
    return isDate && date < limit;
}

// Computed when used: a namespace-scope value would depend on the order in
// which the program's static values are initialised.
double dxccStart() { return platform::ole::fromDate(1945, 11, 15); }
double cwStart() { return platform::ole::fromDate(1975, 1, 1); }

// The leading digits of a text as a number without leading zeros ("0" when
// it has none).
QString leadingNumber(const QString& text) {
    // A stored entity code is such a number already: given back as it is.
    const qsizetype size = text.size();
    // Nine digits at most keeps the shortcut well within the number's range. A leading zero goes
    // the long way round to be removed, except for "0" itself.
    if (size > 0 && size <= 9 && (text.front() != QLatin1Char('0') || size == 1) &&
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return text;
    // Reads up to the first character that is no digit: " 006X" gives "6", while "X6" and an empty
    // text give "0". A run of digits too long for 64 bits also gives "0", which UpdateProgress
    // takes as no entity.
    QString digits;
    for (QChar c : text.trimmed()) {
        if (!c.isDigit())
            break;
        digits += c;
    }
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    return ok ? QString::number(n) : QStringLiteral("0");
}

// The progress field list sent to the spot collector: fields 3-17, each
// followed by "|".
QString progressFieldList(const dao::Recordset& progress) {
    QString list;
    list.reserve(64);
    for (int field = 3; field <= 17; ++field) {
        list += CorvelModule::GetProgressField(progress, field);
        list += QLatin1Char('|');
    }
    return list;
}

// The progress rows of the entities found before, by their code, in the
// recordset of `lineage`: most QSOs an import stores go to one of a few
// hundred rows, and a move by bookmark costs less than a find.
struct EntityRows {
    // The lineage belongs to every bookmark in the map. Bookmarks of two recordsets must not be
    // mixed, so toEntityRow empties the map when the lineage changes.
    quint64 lineage = 0;
    QHash<QString, dao::Bookmark> rows;
};

EntityRows& entityRows() {
    static EntityRows remembered;
    return remembered;
}

// Moves the progress recordset to the entity's row: the row remembered for
// the code while it still holds that code, else the first row found by the
// criteria (made into `criteria`); false when there is none.
bool toEntityRow(dao::Recordset& progress, const QString& dxccId, QString& criteria) {
    EntityRows& remembered = entityRows();
    if (const auto it = remembered.rows.constFind(dxccId); it != remembered.rows.constEnd()) {
        try {
            progress.setBookmark(*it);
            // The bookmark may still lead to a row that now holds another entity, so the code in
            // column 0 is compared before the row is accepted. On a mismatch the search below runs
            // and replaces the remembered entry.
            if (progress.valueInPlace(0).toString() == dxccId)
                return true;
        } catch (const std::exception&) {
            // (the row is gone, or the recordset is another: found again)
        }
    }
    // (The code is digits only: nothing in it to quote.)
    criteria.reserve(18 + dxccId.size());
    // The text is appended, so criteria must come in empty. It belongs to the caller so that
    // UpdateProgress can log it after a failure; it stays empty when the remembered row was good.
    criteria += QLatin1String("[CountryCode]='");
    criteria += dxccId;
    criteria += QLatin1Char('\'');
    progress.findFirst(criteria);
    if (progress.noMatch())
        return false;
    const dao::Bookmark row = progress.bookmark();
    // A row from another recordset makes the older bookmarks useless, so they are dropped before
    // this one is stored.
    if (row.lineage != remembered.lineage) {
        remembered.rows.clear();
        remembered.lineage = row.lineage;
    }
    remembered.rows.insert(dxccId, row);
    return true;
}

bool& progressUpdatedFlag() {
    static bool flag = false;
    return flag;
}

} // namespace

namespace StatusString {

// Maps a band and a mode field to a position counted from 1 in the 44-character string: four mode
// groups of eleven bands. 20 metres CW is fields 7 and 15, giving (7 - 2) + 11 * (15 - 14) = 16.
// Bands 3-13 with modes 14-17 cover 1 to 44 without gaps or overlap.
qint16 GetIndex(qint16 bandField, qint16 modeField) {
    const int position = (bandField - 2) + 11 * (modeField - 14);
    // The sum is made in int and tested before it is narrowed, since two 16-bit arguments can give
    // a position that no longer fits. Such a pair is reported and answered with -1.
    if (position < -32768 || position > 32767) {
        Common::ReportError(platform::err::Overflow, QStringLiteral("StatusString.GetIndex"));
        return -1;
    }
    return static_cast<qint16>(position);
}

QString GetProgress(const QString& status, qint16 bandField, qint16 modeField) {
    // A string of another length has no dependable positions, so it gives an empty text.
    // bandModeRank turns that into 0, as for a blank cell.
    if (status.size() != 44 || bandField < 0 || modeField < 0)
        return QString();
    const qint16 index = GetIndex(bandField, modeField);
    if (index == -1 || index > 44)
        return QString();
    // A position past the end gives an empty text quietly, while one before the start is also
    // reported. Band field 2 with mode field 14 gives 0 and ends here.
    if (index < 1) {
        Common::ReportError(platform::err::InvalidProcedureCall,
                            QStringLiteral("StatusString.GetProgress: theStatusString = ") + status +
                                QStringLiteral(", theBandIndex = ") + QString::number(bandField) +
                                QStringLiteral(", theModeIndex = ") + QString::number(modeField));
        return QString();
    }
    return status.mid(index - 1, 1);
}

// Returns a copy with one position changed. When the string, fields or letter cannot be used, the
// string comes back as it was, so the caller can store the result either way.
QString SetProgress(const QString& status, qint16 bandField, qint16 modeField, const QString& letter) {
    if (status.size() != 44 || letter.isEmpty() || bandField == -1 || modeField == -1)
        return status;
    const qint16 index = GetIndex(bandField, modeField);
    if (index == -1)
        return status;
    // Unlike GetProgress, a write reports a position past the end as well as one before the start.
    if (index < 1 || index > 44) {
        Common::ReportError(platform::err::InvalidProcedureCall,
                            QStringLiteral("StatusString.SetProgress, State = 3, theBandIndex = ") +
                                QString::number(bandField) + QStringLiteral(", theModeIndex = ") +
                                QString::number(modeField) + QStringLiteral(", theStatus = ") + letter);
        return status;
    }
    QString copy = status;
    // Positions count from 1 and the string from 0, so 20 metres CW at position 16 is character
    // 15. Just the first character of the letter is used, in capitals, as bandModeRank expects.
    copy[index - 1] = letter.at(0).toUpper();
    return copy;
}

} // namespace StatusString

namespace CorvelModule {

// The same mark that kProgressExclusion filters out of the log display, so the QSOs shown for a
// cell agree with those counted.
bool IgnoreQSO(const QString& callsign) { return callsign.startsWith(QLatin1Char('!')); }

void ClearProgressUpdated() { progressUpdatedFlag() = false; }
bool ProgressUpdated() { return progressUpdatedFlag(); }

// The list's order is the order of the progress fields: "20m" is entry 4, hence field 7. The test
// ignores case. Other bands give -1, which the cell writers take as no cell.
qint16 BandProgressField(const QString& band) {
    static const char* const bands[] = {"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m", "2m"};
    const QString lower = band.toLower();
    for (int i = 0; i < 11; ++i)
        if (lower == QLatin1String(bands[i]))
            return static_cast<qint16>(3 + i);
    return -1;
}

// Gives a mode the first group that fits, so the order of the tests decides. The common names are
// settled before the mode table or the operator's choice is consulted; RTTY is therefore 16 even
// when it belongs to the operator's digital family.
qint16 ModeProgressField(const QString& mode) {
    const QString lower = mode.toLower();
    if (lower == QLatin1String("ssb") || lower == QLatin1String("am") || lower == QLatin1String("fm") ||
        lower == QLatin1String("sstv") || lower == QLatin1String("digvoice"))
        return 14;
    if (lower == QLatin1String("cw"))
        return 15;
    if (lower == QLatin1String("rtty"))
        return 16;
    // The mode's entry looked up once for its three groups (each group's
    // own test would search the table again).
    const qint16 entry = mode.isEmpty() ? qint16(-1) : FindModeTableEntry(mode);
    // Table entries count from 1, so anything below that means the mode was not found. The
    // operator's family is still tested then, as it does not depend on an entry.
    const ModeTableEntry* groups = entry > 0 ? &ModeTable()[entry] : nullptr;
    if (groups && groups->DXCCPhone)
        return 14;
    if (groups && groups->DXCCCW)
        return 15;
    // Must come before the digital flag: 17 makes RaiseProgressCells raise field 16 as well,
    // whereas answering 16 for such a mode would leave field 17 unraised.
    if (UserDigiModeModule::IsUserDigiMode(mode, Options::UserMode1Combo()))
        return 17;
    if (groups && groups->DXCCDigital)
        return 16;
    return -1;
}

// Raises one field of the current row when the level is above the stored rank. It works on the
// recordset from GetProgressRecordset, so that one must already stand on the entity's row with an
// edit open. Levels 5 and 6 depend on the field: a level 5 QSO on 20 metres SSB sets the band and
// the entity to V but the phone field to F.
void UpdateProgressRecord(qint16 level, qint16 field) {
    try {
        if (field == -1)
            return;
        // Checked before the number is used as an index, both into the field definitions and into
        // the row.
        if (field < 0 || field > 19)
            throw platform::Error(9, QStringLiteral("Subscript out of range"));
        dao::Recordset progress = GetProgressRecordset();
        // (The debug lines are put together only when the debug log is on:
        // the update runs for every QSO stored.)
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("CorvelModule.UpdateProgressRecord, theField = ") +
                             ProgressTableDefinitions::ProgressFields()[static_cast<size_t>(field)].FieldName +
                             QStringLiteral(", QSO Status = ") + QString::number(level));
        // Keeps a cell from being lowered: a later QSO with a lower or equal level leaves the
        // stored letter alone.
        if (fieldRank(progress.value(field).toString()) >= level)
            return;
        const bool isBand = field >= 3 && field <= 13;
        const bool isMode = field >= 14 && field <= 17;
        QString letter;
        switch (level) {
        case 1: letter = QStringLiteral("W"); break;
        case 2: letter = QStringLiteral("R"); break;
        case 3: letter = QStringLiteral("F"); break;
        case 4: letter = field == kCountryStatusField ? QStringLiteral("V") : QStringLiteral("F"); break;
        case 5:
            letter = isBand ? QStringLiteral("V") : QStringLiteral("F");
            // A verified band verifies the entity too, so its status is set along with the band.
            // The later call for the status field then finds rank 7 and leaves it; by itself that
            // call would write F at level 5.
            if (isBand)
                progress.setValue(kCountryStatusField, QStringLiteral("V"));
            break;
        case 6:
            letter = isMode ? QStringLiteral("V") : QStringLiteral("F");
            // The counterpart of level 5 for modes: the mode field takes V and carries the entity
            // with it, while the band field gets F.
            if (isMode)
                progress.setValue(kCountryStatusField, QStringLiteral("V"));
            break;
        case 7: letter = isBand || isMode || field == kCountryStatusField ? QStringLiteral("V") : QStringLiteral("F"); break;
        default: return;
        }
        progress.setValue(field, letter);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateProgressRecord"));
    }
}

// Raises the one position of the band-mode string where the QSO's band and mode meet. Both fields
// must be known, as a position needs the two of them.
void UpdateProgressBandModes(dao::Recordset& progress, qint16 level, qint16 bandField, qint16 modeField) {
    try {
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("CorvelModule.UpdateProgressBandModes, theBandField = ") +
                             QString::number(bandField) + QStringLiteral(", theModeField = ") +
                             QString::number(modeField));
        if (bandField == -1 || modeField == -1)
            return;
        QString status;
        // A value that cannot be read is handled like an empty one, and a fresh string is started
        // below.
        try {
            status = progress.value(kBandModesField).toString();
        } catch (const std::exception&) {
        }
        int rank = 0;
        // A row without a string gets a new one with the rank taken as 0, so a QSO of level 1 or
        // more stores it with its own letter set.
        if (status.isEmpty())
            status = StatusString::Initialize();
        else
            rank = bandModeRank(StatusString::GetProgress(status, bandField, modeField));
        if (rank >= level)
            return;
        QString letter;
        // B and M record that the band alone or the mode alone is verified, and V that both are.
        // They rank 5, 6 and 7, equal to their levels, so repeating such a QSO stops at the rank
        // test. Level 4 is stored as F, which ranks 3, and is written again.
        switch (level) {
        case 1: letter = QStringLiteral("W"); break;
        case 2: letter = QStringLiteral("R"); break;
        case 3:
        case 4: letter = QStringLiteral("F"); break;
        case 5: letter = verifiedBand(bandField) ? QStringLiteral("B") : QStringLiteral("F"); break;
        case 6: letter = verifiedMode(modeField) ? QStringLiteral("M") : QStringLiteral("F"); break;
        case 7:
            letter = verifiedBand(bandField) && verifiedMode(modeField) ? QStringLiteral("V") : QStringLiteral("F");
            break;
        default: return;
        }
        progress.setValue(kBandModesField, StatusString::SetProgress(status, bandField, modeField, letter));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateProgressBandModes"));
    }
}

// Takes the best level among the card, LoTW and, when the option is on, eQSL. A -1 from a service
// that counts overrules the others: card 2 with LoTW 7 gives 7, but card -1 with LoTW 7 gives 0.
qint16 DXCCQSOLevel(const QString& qslRcvd, const QString& qslSent, const QString& lotwRcvd, const QString& eqslRcvd,
                    bool& partialCredit) {
    const int card = CorvelModule::QSLServiceLevel(CorvelModule::QSLService::Card, qslRcvd, qslSent);
    const int lotw = CorvelModule::QSLServiceLevel(CorvelModule::QSLService::LoTW, lotwRcvd);
    int level = card == -1 || lotw == -1 ? 0 : std::max(card, lotw);
    if (Options::CounteQSLCheck()) {
        const int eqsl = CorvelModule::QSLServiceLevel(CorvelModule::QSLService::eQSL, eqslRcvd);
        // The -1 tests are repeated because the maximum alone would let an eQSL lift a QSO that
        // the card or LoTW had just set to 0.
        level = card == -1 || lotw == -1 || eqsl == -1 ? 0 : std::max(level, eqsl);
    }
    // Judged from the card alone: levels 4 to 6 count as partial credit whatever the final level
    // turns out to be.
    partialCredit = card >= 4 && card <= 6;
    return static_cast<qint16>(level);
}

namespace {

// False when RaiseProgressCells would set none of the row's cells (each is
// at the QSO's level or above); true when it may set one.
bool MayRaiseProgressCells(const dao::Recordset& progress, qint16 level, qint16 bandField, qint16 modeField,
                           bool cwDateValid) {
    // UpdateProgressRecord and UpdateProgressBandModes write nothing for levels outside 1-7, so
    // there is no need to look at the row.
    if (level < 1 || level > 7)
        return false;
    const auto below = [&progress, level](qint16 field) {
        return field != -1 && fieldRank(progress.valueInPlace(field).toString()) < level;
    };
    // An empty string counts as below the level, because UpdateProgressBandModes would create and
    // store a new one for it.
    const auto bandModesBelow = [&progress, level, bandField](qint16 mode) {
        if (bandField == -1 || mode == -1)
            return false;
        const QString status = progress.valueInPlace(kBandModesField).toString();
        return status.isEmpty() || bandModeRank(StatusString::GetProgress(status, bandField, mode)) < level;
    };
    // These terms must name the same cells, under the same conditions, as RaiseProgressCells. A
    // cell left out here would stay unraised whenever the others were already high enough, without
    // a message. True may still lead to no change, such as F written over F.
    return below(bandField) || (!(modeField == 15 && !cwDateValid) && below(modeField)) ||
           below(kCountryStatusField) || bandModesBelow(modeField) ||
           (modeField == 17 && (below(16) || bandModesBelow(16)));
}

} // namespace

// Raises what one QSO counts for: its band, its mode, the entity and the band-mode position. The
// row must be in edit. The first three go through GetProgressRecordset, so the recordset passed in
// has to be that one, on the same row.
void RaiseProgressCells(dao::Recordset& progress, qint16 level, qint16 bandField, qint16 modeField,
                        bool cwDateValid) {
    UpdateProgressRecord(level, bandField);
    // A CW QSO from before the CW start date does not raise the CW field, but it still raises its
    // band, the entity and its band-mode position.
    if (!(modeField == 15 && !cwDateValid))
        UpdateProgressRecord(level, modeField);
    UpdateProgressRecord(level, kCountryStatusField);
    UpdateProgressBandModes(progress, level, bandField, modeField);
    // The operator's digital family is part of digital as a whole, so field 16 and its band-mode
    // position follow field 17.
    if (modeField == 17) {
        UpdateProgressRecord(level, 16);
        UpdateProgressBandModes(progress, level, bandField, 16);
    }
}

// The tests on the callsign alone. UpdateProgress makes the same ones separately, because it logs
// a different reason for each and flags just the invalid callsign as broken.
bool CallCountsForDXCC(const QString& callsign) {
    return !IgnoreQSO(callsign) && !MaritimeQSO(callsign) && !AeronauticalQSO(callsign) && ValidCallsign(callsign);
}

// Uses the same reduction as UpdateProgress, so that both find the same progress row for a stored
// entity code.
QString DXCCCodeOf(const QString& storedId) { return leadingNumber(storedId); }

void SetProgressUpdated() { progressUpdatedFlag() = true; }

// Applies one QSO to the progress table. The checks run from cheap to costly and each ends the
// update early. flagBroken allows the QSO to be marked when its data is at fault,
// suppressProgressGridUpdate leaves the grids unpainted, and ddeNotify passes the row's new state
// to the sibling programs. Exceptions are logged here and do not reach the caller.
void UpdateProgress(dao::Recordset& qsos, bool flagBroken, bool ddeNotify, bool suppressProgressGridUpdate) {
    const QString noChange = QStringLiteral("CorvelModule.UpdateProgress: complete (no change)");
    // Follows the progress of the update for the error report. The callsign and criteria are
    // declared out here too, so that the handler can log them.
    int state = 0;
    QString call;
    QString criteria;
    try {
        // Read before anything below can mark the QSO as broken; CheckUpdatedQSO is given this
        // earlier state at the end.
        const bool wasBroken = GetQSOField(qsos, Item::BROKEN) == QLatin1String("Y");
        call = GetQSOField(qsos, Item::Call);
        const QString satName = GetQSOField(qsos, Item::SAT_NAME).trimmed();
        const QString propMode = GetQSOField(qsos, Item::PROP_MODE).toUpper();
        const bool qrp = Options::DXCCQRPCheck();
        // The power, read where the QRP check or the debug log needs it.
        double txPower = -1;
        if (qrp || Common::GetDebug()) {
            const QString powerText = GetQSOField(qsos, Item::TX_Power).trimmed();
            bool powerRead = false;
            // Tried first with a decimal point, then in the locale's own notation. What neither
            // can read becomes -1, which the QRP check treats as not specified, like 0.
            txPower = powerText.toDouble(&powerRead);
            if (!powerRead && !Common::LocaleTextToNumber(powerText, txPower))
                txPower = -1;
        }
        if (Common::GetDebug()) {
            Common::WriteErrorLog(QStringLiteral("CorvelModule.UpdateProgress: Call = ") + call +
                                  QStringLiteral(", Satellite = ") + satName + QStringLiteral(", PropMode = ") +
                                  propMode + QStringLiteral(", TX Power = ") + QString::number(txPower));
            Common::WriteErrorLog(QStringLiteral("   DDENotify = ") + Common::TrueFalseText(ddeNotify) +
                                  QStringLiteral(", SuppressProgressGridUpdate = ") + Common::TrueFalseText(suppressProgressGridUpdate));
        }
        QString skip;
        // The first reason found is the one logged. These QSOs are legitimate but do not count, so
        // they are not marked broken and the progress-updated flag stays as it was. With the QRP
        // option on, 5 watts still counts and 5.1 does not.
        if (IgnoreQSO(call))
            skip = QStringLiteral("   QSO ignored");
        else if (MaritimeQSO(call))
            skip = QStringLiteral("   maritime mobile QSO ignored");
        else if (AeronauticalQSO(call))
            skip = QStringLiteral("   aeronautical QSO ignored");
        else if (!satName.isEmpty())
            skip = QStringLiteral("   SatName = ") + satName;
        else if (propMode.trimmed() == QLatin1String("SAT"))
            skip = QStringLiteral("   PropMode = SAT");
        else if (qrp && !(txPower > 0))
            skip = QStringLiteral("  QRP enabled, but QSO's power not specified");
        else if (qrp && txPower > 5)
            skip = QStringLiteral("  QRP enabled, but QSO's power is ") + QString::number(txPower);
        if (!skip.isEmpty()) {
            Common::DebugLog(skip);
            Common::DebugLog(noChange);
            return;
        }
        state = 1000;
        const QString beginText = GetQSOField(qsos, Item::QSO_Begin);
        double begin = 0;
        if (!Common::LocaleTextToDate(beginText.trimmed(), begin)) {
            if (flagBroken)
                MarkQSOBroken(qsos, QStringLiteral("CorvelModule.UpdateProgress: flagging broken QSO due to bad date, state = "),
                           state, QString());
            Common::DebugLog(QStringLiteral("   invalid date: ") + beginText);
            Common::DebugLog(noChange);
            return;
        }
        // A readable date before the start of DXCC is no fault of the record, so the QSO is passed
        // over without being marked broken.
        if (begin < dxccStart()) {
            Common::DebugLog(QStringLiteral("   BeginDate = ") + platform::ole::isoDateTime(begin));
            Common::DebugLog(noChange);
            return;
        }
        state = 1;
        // Set before the entity and callsign are checked, so the flag also goes up for a QSO that
        // is then turned away. It says that an update was attempted, not that a cell changed.
        progressUpdatedFlag() = true;
        const QString storedId = GetQSOField(qsos, Item::DXCCID);
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("   country code = ") + storedId);
        if (storedId.isEmpty()) {
            if (flagBroken)
                MarkQSOBroken(qsos, QStringLiteral("CorvelModule.UpdateProgress: saving broken record, state = "), 200,
                           QString());
            Common::DebugLog(QStringLiteral("    DXCCID = 0"));
            Common::DebugLog(noChange);
            return;
        }
        const QString dxccId = leadingNumber(storedId);
        // An entity code of zero means a QSO without an entity and is passed over quietly, whereas
        // a missing code above is treated as a broken record. Text without leading digits also
        // ends here.
        if (dxccId == QLatin1String("0")) {
            Common::DebugLog(noChange);
            return;
        }
        state = 2;
        if (!ValidCallsign(call)) {
            if (flagBroken)
                MarkQSOBroken(qsos, QStringLiteral("CorvelModule.UpdateProgress: saving broken record, state = "), 20,
                           QStringLiteral("Broken: invalid callsign"));
            Common::DebugLog(QStringLiteral("    Invalid callsign"));
            Common::DebugLog(noChange);
            return;
        }
        state = 3;
        bool partialCredit = false;
        const qint16 level = DXCCQSOLevel(GetQSOField(qsos, Item::QSL_Rcvd), GetQSOField(qsos, Item::QSL_Sent),
                                          GetQSOField(qsos, Item::APP_Varnoke_LotW_QSL_RCVD),
                                          GetQSOField(qsos, Item::APP_Varnoke_EQSL_QSL_RCVD), partialCredit);
        if (partialCredit)
            ActivatePartialDXCCCredit();

        state = 4;
        dao::Recordset progress = GetProgressRecordset();
        // A closed progress table says nothing about the QSO, so it is not marked broken.
        if (!progress.isOpen()) {
            Common::DebugLog(QStringLiteral("    ProgressRecordset is closed"));
            return;
        }
        state = 5;
        if (!toEntityRow(progress, dxccId, criteria)) {
            if (flagBroken)
                MarkQSOBroken(qsos, QStringLiteral("CorvelModule.UpdateProgress: saving broken record, state = "), 6,
                           QString());
            Common::DebugLog(QStringLiteral("   can't find countrycode ") + dxccId + QStringLiteral(" in progress table"));
            Common::DebugLog(QStringLiteral("CorvelModule.UpdateProgress: complete"));
            return;
        }
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("   BandMode = ") + GetProgressField(progress, kBandModesField));
        state = 7;
        const QString band = GetQSOField(qsos, Item::Band).toUpper();
        const QString mode = GetQSOField(qsos, Item::Mode).toUpper();
        // Done before the band is examined, so a QSO on a band without a progress column still
        // updates the callsign window.
        raiseCallsignProgressWindow(qsos, call, band, mode);
        const qint16 modeField = ModeProgressField(mode);
        const qint16 bandField = BandProgressField(band);
        // 60 metres and 70 centimetres have no progress field, so nothing is raised for them, but
        // the displays are still refreshed. Other unknown bands skip the whole block.
        if (bandField != -1 || band == QLatin1String("60M") || band == QLatin1String("70CM")) {
            state = 8;
            // The cells the raise may set, before it (its band's and mode's,
            // RTTY's for the digital family, the band-mode string, the
            // entity's): a QSO that raises none of them leaves the row
            // unwritten (most QSOs of a long log).
            const std::array<int, 5> cells{bandField, modeField, modeField == 17 ? 16 : -1, kBandModesField,
                                           kCountryStatusField};
            // A row no edit holds whose cells are all at the QSO's level or
            // above is left as it is, without an edit to give up.
            const bool cwDateValid = bandField != -1 && ValidCWQSOString(beginText);
            // An edit already open on the row enters even when nothing can be raised, because the
            // block also ends that edit, by update or by cancelUpdate.
            if (progress.editMode() != dao::EditMode::None ||
                (bandField != -1 && MayRaiseProgressCells(progress, level, bandField, modeField, cwDateValid))) {
                std::array<dao::Value, 5> before;
                if (bandField != -1)
                    for (size_t i = 0; i < cells.size(); ++i)
                        if (cells[i] != -1)
                            before[i] = progress.valueInPlace(cells[i]);
                // The earlier values are copied before this point so that they can be compared
                // after the raise. An edit already open is continued, since a second edit would
                // drop its pending values.
                if (progress.editMode() == dao::EditMode::None)
                    progress.edit();
                state = 9;
                if (bandField != -1)
                    RaiseProgressCells(progress, level, bandField, modeField, cwDateValid);
                state = 10;
                // Values are compared because a raise may store the letter that was there: a level
                // 5 QSO over a mode field holding F writes F again. Without a real change the edit
                // is cancelled and the row is not written.
                bool raised = false;
                if (bandField != -1)
                    for (size_t i = 0; i < cells.size() && !raised; ++i)
                        raised = cells[i] != -1 && !(progress.valueInPlace(cells[i]) == before[i]);
                if (raised)
                    progress.update();
                else
                    progress.cancelUpdate();
            }
            if (Common::GetDebug())
                Common::DebugLog(QStringLiteral("   UpdatedStatusString = ") + progress.value(kBandModesField).toString());
            state = 11;
            // The entity the DXCC grid's current row shows: its detail is
            // painted again when it is this QSO's, else the grid's rows are.
            // (Read only where it is used: the recompute runs here for every
            // QSO with the displays left alone.)
            const dao::Recordset& shown = AwardDisplays::DisplayRecordset(AwardDisplays::DXCC);
            QString shownId;
            const bool debug = Common::GetDebug();
            // A row that cannot be read leaves the shown code empty. It then differs from the
            // QSO's entity, so the grid is repainted instead of the detail.
            try {
                if ((debug || !suppressProgressGridUpdate) && shown.isOpen() && !shown.eof() && !shown.bof())
                    shownId = shown.value(0).toString();
            } catch (const std::exception&) {
            }
            if (debug)
                Common::DebugLog(QStringLiteral("   ProgressDXCCID = ") + shownId);
            if (!suppressProgressGridUpdate) {
                if (shownId == dxccId) {
                    UpdateDetailGrid();
                } else if (shown.isOpen()) {
                    awardProgressUI().ProgressGrid.repaintRows();
                    platform::forms::doEvents();
                }
            }
        }
        // Runs for QSOs on any band, including those that skipped the block above. The state
        // passed tells which way the update took: 11 after that block, 7 without it.
        if (flagBroken)
            CheckUpdatedQSO(qsos, begin, band, wasBroken, state);
        if (ddeNotify) {
            SiblingProgressLink& siblings = Link<SiblingProgressLink>::current();
            state = 15;
            // Sent after the row was written or left alone, with the recordset still on the
            // entity's row, so the siblings receive the values as they now stand.
            siblings.QuindleUpdateStatus(GetProgressField(progress, 0), GetProgressField(progress, kBandModesField));
            state = 17;
            siblings.PelvatchUpdateProgress(AwardDisplays::DXCC,
                                            {call, band, mode, {GetQSOField(qsos, Item::DXCCPrefix)},
                                             progressFieldList(progress), GetProgressField(progress, kBandModesField)});
        }
        Common::DebugLog(QStringLiteral("CorvelModule.UpdateProgress: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateProgress, state = ") + QString::number(state));
        Common::WriteErrorLog(QStringLiteral("   GetQSOField(theRecordset, CallField) = ") + call);
        Common::WriteErrorLog(QStringLiteral("   FlagBroken = ") + Common::TrueFalseText(flagBroken));
        Common::WriteErrorLog(QStringLiteral("   theCriteria = ") + criteria);
        Link<SiblingProgressLink>::current().IgnorePLUpdate(false);
    }
}

// A text that is no date counts as valid: the limit excludes just those QSOs known to be too
// early. The start day itself is valid, as the comparison is strict.
bool ValidCWQSOString(const QString& dateText) {
    bool isDate = false;
    const bool before = isDateBefore(dateText, cwStart(), isDate);
    return !isDate || !before;
}

// Follows the same rule as the CW test, so an unreadable date passes here. UpdateProgress turns
// such a date away by itself, before it compares it with the limit.
bool ValidDXCCQSOString(const QString& dateText) {
    bool isDate = false;
    const bool before = isDateBefore(dateText, dxccStart(), isDate);
    return !isDate || !before;
}

// A stored date from 1899-12-31 on is shown as its day, with its time
// rounded to whole seconds, which reads back as that day and a time of day:
// so against a midnight its day alone tells it. Anything else is read from
// its text.
bool QSOBeginDay(const dao::Value& begin, double& day) {
    if (begin.type() == dao::Value::Type::Date) {
        const double date = begin.toDouble();
        if (date >= 1.0) {
            // Rounding to whole seconds comes before the day is taken, since it can carry over
            // midnight: a begin at 23:59:59.7 belongs to the next day, just as its displayed text
            // would read.
            const platform::ole::DateParts shown = platform::ole::wholeSecondParts(date);
            day = platform::ole::fromDate(shown.year, shown.month, shown.day);
            return true;
        }
    }
    return Common::LocaleTextToDate(begin.toString().trimmed(), day);
}

// Gives the answer ValidDXCCQSOString would give for the value's text, but without making and
// parsing a text for an ordinary stored date. The limit is a midnight, so comparing days is
// enough, and a value that is no date is valid here too.
bool ValidDXCCQSOValue(const dao::Value& begin) {
    double day = 0;
    return !QSOBeginDay(begin, day) || day >= dxccStart();
}

} // namespace CorvelModule

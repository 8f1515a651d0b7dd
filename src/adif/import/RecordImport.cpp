/*
 * Takes one parsed ADIF record into the log, whether it comes from a file or from another program.
 * ImportRecord first checks and completes the record on its own, then adds a row, writes the items
 * into it, and lets further steps correct the record and the row together before the row is
 * stored. The steps share the QSORecord, the recordset standing on the new row, and the
 * ImportContext, whose counts and cached row defaults last from record to record. The order
 * matters, since later steps read what earlier ones filled in. An exception before the store
 * cancels the row; after the store the QSO stays in the log and only the award updates remain.
 */
#include "adif/import/RecordImport.h"

#include "adif/import/ImportOptions.h"
#include "adif/import/ImportProgress.h"
#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportValues.h"
#include "adif/import/RecordSteps.h"
#include "awards/window/CallsignProgressUI.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/kit/SiblingProgressLink.h"
#include "common/ControlCharacters.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/TextHelpers.h"
#include "logdb/schema/FieldDefinitions.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"

#include <QThread>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace ADIF {

namespace {

// Values of the ImportStyle option that switch on the extra DXBase steps in ImportRecord; they
// have to agree with the numbering the option uses.
constexpr int kStyleDXBase5 = 3;
constexpr int kStyleDXBase = 4;

// The QSL and service date items written as a date without a time.
bool isDayItem(int item) {
    // Both the default and the parsed value depend on this list: an item missing from it would be
    // written with a time of day.
    switch (item) {
    case Item::QSLSDATE:
    case Item::QSLRDATE:
    case Item::APP_Varnoke_EQSL_QSLSDATE:
    case Item::APP_Varnoke_EQSL_QSLRDATE:
    case Item::APP_Varnoke_LotW_QSLSDATE:
    case Item::APP_Varnoke_LotW_QSLRDATE:
    case Item::APP_Varnoke_ClubLog_QSLRDate:
    case Item::QRZcom_QSO_Upload_Date:
    case Item::APP_Varnoke_QRZcom_QSLRDate:
        return true;
    default:
        return false;
    }
}

// Writes one item of the record into the new row, into its field `field`.
void writeImportedItem(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, int item, int field, double start, double end, bool fromFile) {
    QSORecord& r = rec;
    const qint16 type = CorvelModule::QSOFieldType(item);
    // Swallows a value the field refuses. The callers write a neutral value first, so a refused
    // one leaves that in place and the rest of the record still goes in.
    auto quietly = [&](const dao::Value& v) {
        try {
            rs.setValue(field, v);
        } catch (const std::exception&) {
        }
    };
    // An item the record does not give gets a default fitting its kind. The start and end are the
    // exception: they take the times computed for this QSO, because the record brings them as
    // separate date and time tags.
    if (!r.import().ImportedFieldValid[item]) {
        if (item == Item::QSO_Begin)
            rs.setValue(field, platform::ole::isoDateTime(start));
        else if (item == Item::QSO_End)
            rs.setValue(field, platform::ole::isoDateTime(end));
        else if (item == Item::APP_Varnoke_ClubLogDate)
            rs.setValue(field, platform::ole::kNoDateText + QStringLiteral(" 00:00:00"));
        else if (isDayItem(item))
            rs.setValue(field, platform::ole::kNoDateText);
        else if (type == CorvelModule::kDoubleType || type == CorvelModule::kSingleType)
            rs.setValue(field, 0.0);
        else if (type == CorvelModule::kLongType)
            rs.setValue(field, -1);
        else if (type == CorvelModule::kDateType)
            rs.setValue(field, platform::ole::kNoDateText);
        else
            rs.setValue(field, QString());
        return;
    }
    const QString value = r[item];
    switch (type) {
    case CorvelModule::kDateType: {
        // The "no date" value goes in first and is replaced only if the text parses, so an
        // unreadable date ends up as no date rather than as an error.
        quietly(platform::ole::kNoDateText);
        double d = 0;
        if (platform::ole::parse(value.trimmed(), d))
            quietly(isDayItem(item) ? platform::ole::isoDate(d) : platform::ole::isoDateTime(d));
        break;
    }
    case CorvelModule::kDoubleType:
    case CorvelModule::kSingleType: {
        quietly(0.0);
        double d = 0;
        if (RecordSteps::ReadImportedNumber(value, d))
            quietly(type == CorvelModule::kSingleType ? dao::Value(static_cast<float>(d)) : dao::Value(d));
        break;
    }
    case CorvelModule::kLongType: {
        quietly(-1);
        double d = 0;
        // The range test has to come before the cast, since converting a double outside the range
        // of int is undefined. nearbyint rounds to the nearest whole number, by default with
        // halves to even, so 2.5 becomes 2 and 3.5 becomes 4.
        if (RecordSteps::ReadImportedNumber(value, d) && d >= -2147483648.0 && d <= 2147483647.0)
            quietly(static_cast<int>(std::nearbyint(d)));
        break;
    }
    case CorvelModule::kTextType: {
        const qint16 width = CorvelModule::QSOFieldSize(item);
        // A width of 0 or less means no limit. With a width of 10, a 12-character value is
        // counted, reported and cut to its first 10 characters.
        if (width > 0 && value.size() > width) {
            ImportState& s = ctx.state;
            ++s.TruncatedCount;
            if (!fromFile && importProgressExists()) // (a file import's loop shows its counts)
                importProgress().ImportTruncatedFields.setCaption(QString::number(s.TruncatedCount));
            ImportReport(QStringLiteral("truncated ") + CorvelModule::QSOFieldName(item) + QStringLiteral(": ") +
                             r.import().ImportedRecordText,
                         fromFile);
            // The record is shortened as well, so that later steps, such as the check of the saved
            // callsign, compare against the text really stored.
            r[item] = value.left(width);
        }
        rs.setValue(field, r[item]);
        break;
    }
    case CorvelModule::kMemoType:
        rs.setValue(field, value);
        break;
    default:
        break;
    }
}

// Starts the new row from what the item writes leave for the items a record
// does not give (ImportContext::NewRowDefaults), made at the first call for
// the recordset's layout by those writes themselves: false when they cannot
// be used (the row then stands as addNew left it). Only where every item has
// a field of its own: otherwise a default written after a given item into a
// shared field would end up in it, as a write of each item in turn leaves it.
bool startFromNewRowDefaults(ImportContext& ctx, dao::Recordset& rs, const std::array<int, Item::Count>& fields) {
    ImportContext::NewRowDefaults& defaults = ctx.newRowDefaults;
    // The defaults hold for one field layout and are rebuilt when the recordset has another. The
    // layout is noted before the attempt, so a failed attempt is not repeated for each following
    // record.
    if (!defaults.layout || !rs.hasFieldLayout(defaults.layout)) {
        defaults.layout = rs.fieldLayout();
        defaults.values.clear();
        defaults.usable = false;
        std::array<int, Item::Count> sorted = fields;
        std::sort(sorted.begin(), sorted.end());
        // After sorting, a negative first entry means some item has no field, and two equal
        // neighbours mean a shared one: ordinals 3, 0, 0 sort to 0, 0, 3 and are refused.
        if (sorted.front() >= 0 && std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) {
            QSORecord blank; // (gives no item)
            try {
                // The start and end differ for each QSO and so cannot be cached; the zeros passed
                // as times are therefore not used.
                for (int item = 0; item < Item::Count; ++item)
                    if (item != Item::QSO_Begin && item != Item::QSO_End)
                        writeImportedItem(blank, ctx, rs, item, fields[static_cast<size_t>(item)], 0, 0, false);
                defaults.values = rs.newRowValues();
                defaults.usable = true;
            } catch (const std::exception&) {
            }
            // Drops the trial writes from the new row, whether they succeeded or stopped half way.
            rs.resetEditBuffer();
        }
    }
    // False makes ImportRecord write all items one by one, which gives the same row more slowly.
    return defaults.usable && rs.setNewRowValues(defaults.values);
}

// The items that hold a callsign: printable ASCII, no blank inside.
bool isCallsignItem(int item) {
    switch (item) {
    case Item::Call:
    case Item::Operator:
    case Item::STATION_CALLSIGN:
    case Item::OWNER_CALLSIGN:
    case Item::EQ_CALL:
        return true;
    default:
        return false;
    }
}

// Why a record sent by another program cannot be stored as it stands: a
// value with a control character (the long-text items may break their
// lines), a callsign with a character no callsign has, or a value longer
// than its item holds (a grid list in GRIDSQUARE is split later). Empty when
// every value fits.
QString remoteValueProblem(QSORecord& rec) {
    const QSORecord& r = rec;
    for (int item = 0; item < Item::Count; ++item) {
        if (!r.import().ImportedFieldValid[item])
            continue;
        const QString& value = r[item];
        const QString name = CorvelModule::QSOFieldName(item);
        const qint16 type = CorvelModule::QSOFieldType(item);
        // Memo items pass true here, which lets them keep their line breaks.
        if (Common::FindControlCharacter(value, type == CorvelModule::kMemoType) >= 0)
            return name + QStringLiteral(" holds a control character");
        // Blanks around a callsign are tolerated; one inside it is not.
        const QString trimmed = value.trimmed();
        if (isCallsignItem(item) && std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) {
                return c.unicode() <= 0x20 || c.unicode() >= 0x7F;
            }))
            return name + QStringLiteral(" holds a blank or a character other than printable ASCII");
        const qint16 width = CorvelModule::QSOFieldSize(item);
        // Here an overlong text refuses the record, while the same text from a file is cut in
        // writeImportedItem.
        if (type == CorvelModule::kTextType && item != Item::GRIDSQUARE && width > 0 && value.size() > width)
            return name + QStringLiteral(" is longer than ") + QString::number(width) + QStringLiteral(" characters");
    }
    // The QTH tags are kept apart from the items, so they need a check of their own.
    for (int tag = 0; tag < kMyQTHTagCount; ++tag)
        if (r.import().ImportedQTHFieldValid[tag] && Common::FindControlCharacter(r.import().ImportedQTHFields[tag], false) >= 0)
            return MyQTHTagName(tag) + QStringLiteral(" holds a control character");
    return {};
}

} // namespace

// On success `rs` is left on the stored row, where the award updates read the QSO. An unusable
// record is reported through IllegalRecord and ends the call early; exceptions are reported here
// and not passed on.
void ImportRecord(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, bool fromFile, bool checkDuplicates,
                  bool external) {
    ImportState& s = ctx.state;
    QSORecord& r = rec;
    // `state` marks the step in progress and `I` the item being written. Both stand outside the
    // try block so that the error report at the end can name them.
    int state = 0;
    int I = 0;
    // True only while a new row is pending, that is from addNew to the store; the handler at the
    // end uses it to decide whether there is a row to cancel.
    bool added = false;
    try {
        if (Common::GetDebug()) // the text is built only when it is written
            Common::DebugLog(QStringLiteral("ADIF.ImportRecord, FromFile = ") + Common::TrueFalseText(fromFile) +
                             QStringLiteral(", CheckDuplicates = ") + Common::TrueFalseText(checkDuplicates) +
                             QStringLiteral(", External = ") + Common::TrueFalseText(external));
        s.EntityLookupDone = false;
        // Counted before the checks, so refused records are included.
        if (fromFile)
            ++s.ProcessedCount;

        // Required items.
        const QString call = r[Item::Call];
        // A tag that is present but empty is treated like a missing one, here and for the date and
        // time.
        if (!r.import().ImportedFieldValid[Item::Call] || call.isEmpty()) {
            IllegalRecord(rec, QStringLiteral("missing callsign"), fromFile);
            return;
        }
        if (call.contains(QLatin1Char('\''))) {
            IllegalRecord(rec, QStringLiteral("callsign contains '"), fromFile);
            return;
        }
        // U+00D8 is the letter O with a stroke, which is easily typed in place of a zero.
        if (call.contains(QChar(0x00D8))) {
            IllegalRecord(rec, QStringLiteral("callsign contains ") + QChar(0x00D8), fromFile);
            return;
        }
        if (!r.import().ImportedQSODate.given || r.import().ImportedQSODate.text.isEmpty()) {
            IllegalRecord(rec, QStringLiteral("missing QSO date"), fromFile);
            return;
        }
        if (!r.import().ImportedTimeOn.given || r.import().ImportedTimeOn.text.isEmpty()) {
            IllegalRecord(rec, QStringLiteral("missing QSO time"), fromFile);
            return;
        }
        // What another program sends is stored as sent or not at all.
        if (!fromFile) {
            const QString problem = remoteValueProblem(rec);
            if (!problem.isEmpty()) {
                IllegalRecord(rec, problem, fromFile);
                return;
            }
        }
        state = 1;
        Common::DebugLog(QStringLiteral("   required fields preset"));
        const ImportOptions options = RecordImportOptions(external);
        RecordSteps::StateFromProvince(rec, ctx, fromFile);

        // Defaults.
        if (fromFile) {
            state = 2;
            RecordSteps::FileCallsignDefaults(rec, ctx, options);
        } else {
            state = 10;
            RecordSteps::SiblingDefaults(rec, ctx);
        }
        state = 21;
        RecordSteps::AntennaPathAndSolarDefaults(rec, ctx, options);

        // Start and end.
        state = 23;
        RecordSteps::RecordTimes times;
        // A false result ends the import before a row exists, so nothing has to be undone.
        if (!RecordSteps::BuildStartAndEnd(rec, ctx, times, fromFile, options))
            return;
        // Both times are in days, with the time of day as the fraction; the comparison after the
        // store relies on this.
        const double start = times.start;
        const double end = times.end;

        state = 30;
        RecordSteps::PlainZones(rec, ctx);
        if (fromFile && options.ImportStyle == kStyleDXBase5) {
            state = 32;
            RecordSteps::AnalyzeDXBase5Comment(rec, ctx);
        }

        // Band and frequency.
        state = 50;
        RecordSteps::BandFromFrequency(rec, ctx, fromFile);
        if (fromFile && options.ImportStyle == kStyleDXBase) {
            state = 60;
            RecordSteps::DXBaseSplitFrequency(rec, ctx);
        }

        // The new row.
        state = 70;
        // Keeps the display from following the recordset while the new row is added. Each way out
        // of this block has to switch it back.
        logSession().display().ignoreDisplayReposition(true);
        Common::DebugLog(QStringLiteral("ADIF.ImportRecord about to AddNew"));
        try {
            rs.addNew();
        } catch (const std::exception& e) {
            Common::DebugLog(QStringLiteral("ADIF.ImportRecord AddNew Failed: ") + Common::ErrorDescription(e));
            logSession().display().ignoreDisplayReposition(false);
            return;
        }
        // From here until the store, any exception has to cancel the pending row.
        added = true;
        s.AddNewDone = true;
        Common::DebugLog(QStringLiteral("ADIF.ImportRecord AddNew complete"));
        // (A fresh slice is due at once only when slices are 0 ms long.)
        if (platform::forms::TimeSlicedYield::defaultSliceMs() <= 0)
            platform::forms::doEvents();
        logSession().display().ignoreDisplayReposition(false);
        currentQSONotices().emptySubdivisionSelectors();
        state = 71;

        if (fromFile) {
            state = 72;
            // The steps from here to CheckOverlongGrid do not get the recordset: what they change
            // in the record reaches the row through the item loop below. A new step of this kind
            // therefore belongs before that loop.
            RecordSteps::FileRecordCorrections(rec, ctx, options);
        }
        state = 100;
        RecordSteps::QSLStatusFromLoggerTags(rec, ctx);
        state = 123;
        RecordSteps::DefaultPropagationMode(rec, ctx, fromFile, options);
        if (fromFile) {
            state = 128;
            RecordSteps::ReplaceItems(rec, ctx, options);
        }
        state = 129;
        RecordSteps::NumberQSO(rec, ctx);
        state = 140;
        RecordSteps::MapModeAndSubmode(rec, ctx);
        state = 1401;
        RecordSteps::DefaultTransmitPower(rec, ctx, fromFile, options);
        state = 1402;
        RecordSteps::CheckOverlongGrid(rec, ctx, fromFile);

        // Every item into the new row.
        state = 141;
        // Gives each item its field position in this recordset; an item number is not itself a
        // field index.
        const std::array<int, Item::Count>& fields = CorvelModule::QSOFieldOrdinals(rs);
        // (The items the record does not give but its start and end are in
        // the row already when it starts from their defaults.)
        const bool fromDefaults = startFromNewRowDefaults(ctx, rs, fields);
        for (I = 0; I < Item::Count; ++I) {
            const bool given = r.import().ImportedFieldValid[I];
            // The start and end are written in any case, since the cached defaults leave them out.
            // Without usable defaults nothing is skipped.
            if (fromDefaults && !given && I != Item::QSO_Begin && I != Item::QSO_End)
                continue;
            state = given ? 142 : 150;
            writeImportedItem(rec, ctx, rs, I, fields[static_cast<size_t>(I)], start, end, fromFile);
        }
        // Reset so that an error in a later step is not blamed on the last item of the loop.
        I = 0;
        state = 155;
        RecordSteps::StoreVUCCGrids(rec, ctx, rs);
        state = 158;
        RecordSteps::WriteQSLDates(rec, ctx, rs, fromFile);

        // The entity and the location.
        state = 162;
        // From here on the steps write to the row themselves, so they have to follow the item
        // loop, which would otherwise overwrite their results. The entity found here decides how
        // several of the later steps treat the record.
        const qint16 entity = RecordSteps::ResolveEntity(rec, ctx, rs, times.startText, fromFile, options, state);
        state = 240;
        RecordSteps::ParseQTHText(rec, ctx, rs, entity, fromFile, options);
        state = 250;
        // Whether the location was changed is kept for SettleMyQTHAndDistance, which runs much
        // later.
        const bool locationAltered = RecordSteps::CompleteLocation(rec, ctx, rs, entity, fromFile, options, state);
        state = 315;
        RecordSteps::FixUSEntities(rec, ctx, rs);
        state = 330;
        // Needs a known entity. Records of an external program follow that program's own setting,
        // the others the import option.
        if (r.import().ImportedFieldValid[Item::DXCCID] &&
            (external ? GetExternalLogParams().DeduceMissing : options.deduceMissingItems()))
            DeduceMissing(rec, ctx, entity, times.startText, rs);
        state = 350;
        RecordSteps::LookupAfterCallbook(rec, ctx, rs, entity, times.startText, options);
        state = 360;
        RecordSteps::USITUZone(rec, ctx, rs, entity);
        state = 361;
        RecordSteps::Memberships(rec, ctx, rs, times.startText, options);
        state = 366;
        RecordSteps::ReceiveBand(rec, ctx, rs, fromFile);
        state = 380;
        RecordSteps::WPXPrefix(rec, ctx, rs);
        // The state numbers are labels for error reports, not a sequence: 371 runs after 380.
        state = 371;
        RecordSteps::EntitySubdivisionRules(rec, ctx, rs, entity, fromFile);
        state = 382;
        RecordSteps::QSLPresets(rec, ctx, rs, fromFile, options);
        state = 386;
        RecordSteps::SettleMyQTHAndDistance(rec, ctx, rs, fromFile, locationAltered, options);
        state = 433;
        // The result is held back until the duplicate check has decided that the row stays;
        // WriteSubdivisionFlags then puts it into the row.
        const RecordSteps::SubdivisionCheck subdivisions = RecordSteps::CheckSubdivisions(rec, ctx, rs, entity);

        if (checkDuplicates && options.ImportDuplicates) {
            state = 438;
            // True means the record is settled as a duplicate: nothing more is stored or counted
            // here, and with `added` cleared the handler has no row to cancel.
            if (RecordSteps::HandleDuplicate(rec, ctx, rs, start, fromFile, options, state)) {
                added = false;
                return;
            }
        }
        state = 450;
        RecordSteps::WriteSubdivisionFlags(rec, ctx, rs, subdivisions, fromFile);

        // Saved: from here on the QSO is in the log.
        state = 451;
        // Cleared before the store, so that the ProgressUpdated test further down speaks for this
        // QSO only.
        CorvelModule::ClearProgressUpdated();
        // (The duplicate check's noted starts are complete again once this
        // QSO is noted among them.)
        const bool noting = fromFile && s.StoredStartsComplete;
        // Stays false until the stored row has been confirmed and noted. If anything fails in
        // between, the noted starts no longer pass for complete.
        s.StoredStartsComplete = false;
        CorvelModule::StoreQSORecordset(rs);
        // The row is now stored, so an error from here on must not try to cancel it.
        added = false;
        s.RecordImported = true;
        state = 452;
        RefreshCallsignProgressFor(r[Item::Call]);

        // The saved row, found by its bookmark, is the one the awards see
        // once it proves to be the record's QSO.
        bool repositionNeeded = true;
        try {
            // A failure here is ignored, because the comparison that follows decides whether the
            // recordset stands on the right row.
            const dao::Bookmark saved = rs.lastModified();
            s.LastImportedRowid = saved.rowid;
            rs.setBookmark(saved);
        } catch (const std::exception&) {
        }
        state = 453;
        const std::array<int, Item::Count>& savedFields = CorvelModule::QSOFieldOrdinals(rs);
        try {
            const QString savedCall = rs.valueInPlace(savedFields[static_cast<size_t>(Item::Call)]).toString();
            const dao::Value& savedBegin = rs.valueInPlace(savedFields[static_cast<size_t>(Item::QSO_Begin)]);
            // The difference in days times 86400 gives seconds, and half a second or more counts
            // as another QSO: 0.000005 days is 0.432 s and passes, 0.00001 days is 0.864 s and
            // does not. Exact equality would fail on rounding in the stored date.
            repositionNeeded = savedCall != r[Item::Call] || savedBegin.isNull() ||
                               std::fabs(savedBegin.toDouble() - start) * 86400.0 >= 0.5;
        } catch (const std::exception&) {
            repositionNeeded = true;
        }
        if (!repositionNeeded) {
            // The start is noted only when the bookmark led straight to the QSO. After a search
            // the completeness mark stays off.
            if (noting) {
                RecordSteps::NoteStoredStart(ctx, rs);
                s.StoredStartsComplete = true;
            }
            Common::DebugLog(QStringLiteral("ADIF.ImportRecord repositioning not required"));
        } else {
            state = 454;
            Common::DebugLog(QStringLiteral("ADIF.ImportRecord Repositioning: Call = ") + r[Item::Call] +
                             QStringLiteral(", Date = ") + platform::ole::isoDateTime(start));
            // Searches by callsign and start time, the same two values the check above compared;
            // the # signs enclose a date literal.
            const QString criteria = CorvelModule::CriteriaEquals(CorvelModule::QSOFieldName(Item::Call), r[Item::Call]) +
                                     QStringLiteral(" AND [") + CorvelModule::QSOFieldName(Item::QSO_Begin) +
                                     QStringLiteral("] = #") + platform::ole::isoDateTime(start) + QLatin1Char('#');
            // Makes up to 31 searches with half a second after each failed one, so it can hold up
            // the import for about 15.5 seconds.
            for (int retry = 0;;) {
                rs.findFirst(criteria);
                if (!rs.noMatch()) {
                    Common::DebugLog(QStringLiteral("ADIF.ImportRecord reposition succeeded"));
                    break;
                }
                Common::DebugLog(QStringLiteral("ADIF.ImportRecord reposition failed, RepositionRetryCount = ") +
                                 QString::number(retry));
                ++retry;
                // (A pause that lets no window event run.)
                QThread::msleep(500);
                if (retry > 30)
                    break;
            }
        }
        state = 455;
        // File imports update the awards for each stored QSO, with notes when a progress report is
        // wanted. For a QSO from another program the update runs only if the store has not already
        // brought progress up to date, or if the row had to be searched for.
        if (fromFile && options.CreateImportProgressReport) {
            state = 458;
            RecordSteps::ApplyAwardUpdatesWithNotes(rec, ctx, rs, start, times.startText);
        } else if (fromFile) {
            state = 457;
            RecordSteps::ApplyAwardUpdates(rs, false);
        } else if (!CorvelModule::ProgressUpdated() || repositionNeeded) {
            // The spot collector hears the QSO's award changes together.
            state = 456;
            SiblingProgressLink& siblings = Link<SiblingProgressLink>::current();
            siblings.StartPelvatchProgressUpdate();
            RecordSteps::ApplyAwardUpdates(rs, true);
            // Closes the group opened by StartPelvatchProgressUpdate; the two calls belong
            // together around the update.
            siblings.CompletePelvatchProgressUpdate();
        }

        state = 540;
        // (The file import's loop shows the count once the row is on disk.)
        if (fromFile)
            ++s.ImportedCount;
        Common::DebugLog(QStringLiteral("ADIF.ImportRecord complete"));
    } catch (const std::exception& e) {
        // The error stops here, so one bad record does not end the caller's loop over a file.
        Common::ReportError(e, QStringLiteral("ADIF.ImportRecord, State = ") + QString::number(state) +
                                   QStringLiteral(", I = ") + QString::number(I));
        if (added) {
            // The row of a record cut short is not stored.
            try {
                // A failure of the cancel itself is ignored, since the error that led here has
                // already been reported.
                rs.cancelUpdate();
            } catch (const std::exception&) {
            }
        }
    }
}

} // namespace ADIF

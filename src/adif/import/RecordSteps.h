#pragma once

#include "adif/import/ImportOptions.h"
#include "adif/import/ImportState.h"
#include "reference/entities/LookupResultLink.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/WriteBatch.h"

#include <QString>

// The steps of the record import, each working on the record it is given
// within its import's context (and the new row where it says so), in the
// order the record import runs them.
namespace ADIF::RecordSteps {

// The start and end of the record.
struct RecordTimes {
    double start = 0;
    double end = 0;
    QString startText; // "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS"
};

// Builds the start from QSO_DATE and TIME_ON and the end from TIME_OFF (or
// the start); rejects the record ("bad start date or time", "start date is
// earlier than 1930") and answers false when the start will not do. A file
// record under "Guarantee unique start times" starts 5 s after a previous
// record that did not start earlier; an end before the start is on the next
// day.
bool BuildStartAndEnd(QSORecord& rec, ImportContext& ctx, RecordTimes& times, bool fromFile, const ImportOptions& options);
// BAND from FREQ when it is missing; a FREQ outside a given BAND is
// reported as illegal, the record going on.
void BandFromFrequency(QSORecord& rec, ImportContext& ctx, bool fromFile);
// A DXBase file record whose comment begins with the other frequency in kHz
// (in the record's band, FREQ_RX not given): FREQ_RX takes FREQ and FREQ
// that frequency in MHz.
void DXBaseSplitFrequency(QSORecord& rec, ImportContext& ctx);
// PROP_MODE: "SAT" with a satellite name, else the default for the
// frequency (a sibling's record always, a file record under its option);
// one too long for its item goes into the comment.
void DefaultPropagationMode(QSORecord& rec, ImportContext& ctx, bool fromFile, const ImportOptions& options);
// MODE and SUBMODE to the log's mode.
void MapModeAndSubmode(QSORecord& rec, ImportContext& ctx);
// The row's QSLSDATE and QSLRDATE from their tags (YYYYMMDD or a date with
// "/"), a bad date reported and left "no date".
void WriteQSLDates(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, bool fromFile);
// BAND_RX from FREQ_RX when it is missing (row and record); a FREQ_RX
// outside a given BAND_RX is reported as illegal.
void ReceiveBand(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, bool fromFile);

// A number of the record as the tag handling stored it (the user's decimal
// separator); false when it is none.
bool ReadImportedNumber(const QString& text, double& out);

// The record's value of an item.
inline QString& Imported(QSORecord& rec, int item) { return rec[item]; }
// A box of the entity lookup result.
inline QString LookupBox(LookupResultLink::Field f) { return Link<LookupResultLink>::current().Text(f); }

// ---- Writing what a step settles ----------------------------------------
// The record's item takes the value and is given (an empty value too), and
// the new row's field takes it (a number item as its number, an unreadable
// one as the item's empty value).
void SetItem(QSORecord& rec, dao::Recordset& rs, int item, const QString& value);
// The record's item takes the value and is given only when it is not empty;
// the row's field takes the value either way.
void SetItemFlaggedWhenNotEmpty(QSORecord& rec, dao::Recordset& rs, int item, const QString& value);
// The record's item is emptied and no longer given; the row's field is emptied.
void ClearItem(QSORecord& rec, dao::Recordset& rs, int item);
// The row's field alone.
void WriteRowItem(dao::Recordset& rs, int item, const QString& value);
// The record's item alone, given.
void SetRecordItem(QSORecord& rec, int item, const QString& value);
// The item is given (value possibly empty) / given with a value.
bool ItemGiven(QSORecord& rec, int item);
bool ItemHasValue(QSORecord& rec, int item);
// The item is not given or holds only blanks.
bool ItemBlank(QSORecord& rec, int item);
// The text's leading number ("291abc" gives 291, "" and "x" give 0), 0 when it
// does not fit a 16-bit number.
qint16 LeadingNumber(const QString& text);

// ---- Defaults, replacements and presets --------------------------------
// STATE from PROVINCE when only PROVINCE is given; both given and different
// is reported, both kept.
void StateFromProvince(QSORecord& rec, ImportContext& ctx, bool fromFile);
// A file record's station, owner and operator callsigns (and the user items
// under their option); a sibling's record's callsigns, QSL message,
// satellite, meteor shower, antenna path, user items and contest ID.
void FileCallsignDefaults(QSORecord& rec, ImportContext& ctx, const ImportOptions& options);
void SiblingDefaults(QSORecord& rec, ImportContext& ctx);
// ANT_PATH and SFI, A_INDEX and K_INDEX from the configuration under their options.
void AntennaPathAndSolarDefaults(QSORecord& rec, ImportContext& ctx, const ImportOptions& options);
// CQZ and ITUZ written as plain whole numbers.
void PlainZones(QSORecord& rec, ImportContext& ctx);
// A DXBase5 file's comment: a name, grid, zone or IOTA group in its first
// words, and a frequency written in it.
void AnalyzeDXBase5Comment(QSORecord& rec, ImportContext& ctx);
// APP_Varnoke_SELECT under its option; Logger16, MMTTY and TurboLog fixes.
void FileRecordCorrections(QSORecord& rec, ImportContext& ctx, const ImportOptions& options);
// QSL_RCVD and the LoTW received mark from other loggers' tags.
void QSLStatusFromLoggerTags(QSORecord& rec, ImportContext& ctx);
// The Import QSOs tab's replacements of a file record.
void ReplaceItems(QSORecord& rec, ImportContext& ctx, const ImportOptions& options);
// The next QSO number from the log setting LastQSONumber, which it advances;
// a setting that does not read continues after the log's highest number.
void NumberQSO(QSORecord& rec, ImportContext& ctx);
// While a hold lives (a file import's loop), NumberQSO keeps the counter
// LastQSONumber in memory instead of reading and writing the setting for
// every record: the counter is written into the log before each commit of
// the batch and at every pause, and read again after it, so that what runs
// meanwhile (a QSO logged, another program's record) numbers from the log as
// it stands and each commit holds the counter with its rows. One at a time.
class QSOCounterHold {
public:
    explicit QSOCounterHold(dao::WriteBatch& batch);
    ~QSOCounterHold();
    QSOCounterHold(const QSOCounterHold&) = delete;
    QSOCounterHold& operator=(const QSOCounterHold&) = delete;

private:
    int pauseHook_ = 0;
};
// TX_PWR from the configured default (a sibling's record always, a file
// record under its option).
void DefaultTransmitPower(QSORecord& rec, ImportContext& ctx, bool fromFile, const ImportOptions& options);
// A GRIDSQUARE longer than its item: a list goes to the VUCC grids, anything
// else is reported and dropped.
void CheckOverlongGrid(QSORecord& rec, ImportContext& ctx, bool fromFile);
// The VUCC grids into GRIDSQUARE and APP_Varnoke_Grid2-4 (record and row).
void StoreVUCCGrids(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs);

// ---- Overrides and the DXCC entity ------------------------------------
// The callsign override (under its option) or else the entity from DXCCID,
// a maritime or aeronautical callsign, a DXBase prefix, the entity lookup or
// DXCCPrefix; then the JCC and JCG numbers of a DXBase Spec1 value. Answers
// the QSO's entity number (0 for none).
// step: the record import's state number, set as the override, the entity
// and the Japanese subdivisions are worked out.
qint16 ResolveEntity(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, const QString& startText, bool fromFile, const ImportOptions& options,
                     int& step);
// The DXBase prefix table (index DXBPrefix), open while a DXBase file is
// imported.
dao::Recordset& DXBasePrefixRecordset();

// ---- Location ------------------------------------------------------------
// The QTH text the record carries (a sibling's QTH, or a file's chosen tag
// under its replacement option) parsed for state, province, section, grid
// and continent.
void ParseQTHText(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, qint16 entity, bool fromFile, const ImportOptions& options);
// Callbook completion under its option, then the grid square and the
// position made to agree. Answers whether the location was altered (taken
// from the callbook, derived one from the other or moved to match).
// step: the record import's state number (250 the callbook, 265 the grid and
// position).
bool CompleteLocation(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, qint16 entity, bool fromFile, const ImportOptions& options,
                      int& step);
// Alaska, Hawaii and the USA: their prefix, continent and zones.
void FixUSEntities(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs);

// ---- Deduction and lookups ------------------------------------------------
// The items the entity lookup boxes give that the record lacks (continent,
// zones, IOTA, subdivisions, region where the entity has regions); with
// keepUSSubdivisions the USA's zones and subdivisions are left alone.
// Nothing when the boxes name no entity.
void FillFromLookup(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, qint16 entity, bool keepUSSubdivisions);

// ---- Membership and subdivisions -------------------------------------------
// A second entity lookup (under the callbook option) for what the record
// still lacks; the USA's zones and subdivisions are left to the callbook.
void LookupAfterCallbook(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, qint16 entity, const QString& startText, const ImportOptions& options);
// ITUZ of a US station from its State and grid square.
void USITUZone(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, qint16 entity);
// LoTW membership from a LoTW confirmation, then LoTW and eQSL membership
// under their options.
void Memberships(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, const QString& startText, const ImportOptions& options);
// The row's PFX from the callsign when the record gives none.
void WPXPrefix(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs);
// Province codes, US counties, districts and fixed subdivisions by entity.
void EntitySubdivisionRules(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, qint16 entity, bool fromFile);
// QSL, eQSL and LoTW sent requests and the bureau default.
void QSLPresets(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, bool fromFile, const ImportOptions& options);
// The subdivisions as checked: the texts the check used and its two letters
// (primary invalid, secondary invalid).
struct SubdivisionCheck {
    QString primary;
    QString secondary;
    QString code;
};
// The saved QSL status mark, a primary derived from a "AB,..." or "AB-.."
// secondary, the validity check and the database's spelling of the secondary.
SubdivisionCheck CheckSubdivisions(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, qint16 entity);

// ---- myQTH and distance ------------------------------------------------------
// MYQTHID from the options or the default myQTH when missing, cleaned of
// apostrophes, found or created from the record's myQTH tags; then DISTANCE
// (kilometres) from the myQTH to LAT/LON, unless the record brings a bearing
// and distance for a location that was not altered.
void SettleMyQTHAndDistance(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, bool fromFile, bool locationAltered, const ImportOptions& options);

// ---- Duplicates, save and awards ---------------------------------------------
// The duplicate check over the whole log: a QSO with the record's Call, Band
// and Mode (text compared without regard to case) whose QSO_Begin lies
// within the range box's minutes of the start (the same second for 0),
// optionally with the same State and CNTY or GRIDSQUARE. A duplicate's new
// row is cancelled; from a file it is counted, reported and, under the
// merge option, merged into the logged QSO. True for a duplicate.
// step: the record import's state number, set at each step of the check.
bool HandleDuplicate(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, double start, bool fromFile, const ImportOptions& options,
                     int& step);
// Notes the QSO just stored (the recordset's current row) among the starts
// the duplicate check knows (ImportState::StoredStarts).
void NoteStoredStart(ImportContext& ctx, const dao::Recordset& rs);
// PrimaryInvalid and SecondaryInvalid of the row, invalid ones reported.
void WriteSubdivisionFlags(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, const SubdivisionCheck& check, bool fromFile);
// The QSO at the recordset's current row applied to DXCC, WAZ, Marathon,
// IOTA, VUCC, WAS and WPX progress (notify: tell the spot collector).
void ApplyAwardUpdates(dao::Recordset& qso, bool notify);
// The same updates for a file import under "Display award progress report",
// with a note in the report for each cell of DXCC, WAZ, Marathon, IOTA, VUCC,
// WAS and WPX progress the QSO (starting at start) raised for the first time,
// as the award options select the cells.
void ApplyAwardUpdatesWithNotes(QSORecord& rec, ImportContext& ctx, dao::Recordset& qso, double start, const QString& startText);

} // namespace ADIF::RecordSteps

namespace ADIF {
// The duplicate search's criteria for the record (values bound by the layer).
QString DuplicateCriteria(QSORecord& rec, double start, int rangeMinutes, const ImportOptions& options);
// Fills what the record lacks from what its entity and primary subdivision
// (or ARRL section) imply; replaces nothing the record gives, except that a
// US possession's State and the ARRL section of an entity without sections
// are dropped.
void DeduceMissing(QSORecord& rec, ImportContext& ctx, qint16 entity, const QString& startText, dao::Recordset& rs);
// Fills the entity lookup boxes for the record once: its callsign at the
// start, then its DXCCPrefix when the callsign resolves elsewhere.
void LookupEntityOfRecord(QSORecord& rec, ImportContext& ctx, const QString& startText);
} // namespace ADIF

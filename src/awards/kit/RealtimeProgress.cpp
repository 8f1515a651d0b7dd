/*
 * Rates how much a QSO is needed for the tracked awards and answers with one code, where a smaller
 * number is a stronger need and 0 means new. The query asks DXCC first, moves the progress
 * displays, then goes through WAZ, Marathon, IOTA, VUCC, WAS and WPX, each finding its own
 * progress row and turning the row's status letters into a code. A running code carries the result
 * from award to award, and a 0 ends the query at once, so the order decides which awards are still
 * asked. Marathon, WAS and WPX share one rating rule; DXCC and WAZ have their own.
 */
#include "awards/kit/RealtimeProgress.h"

#include "awards/AwardModules.h"
#include "awards/kit/AwardNeedCodes.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/kit/AwardProgressColumns.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/QSODate.h"
#include "awards/window/RealtimeProgressDisplay.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/ZoneText.h"
#include "reference/ItemAccess.h"
#include "reference/ModeTable.h"

using namespace AwardNeeds;

namespace {

// An index outside the row gives empty text instead of a failed lookup, so a column function's -1
// can be passed straight in.
QString cell(const dao::Recordset& rs, int column) {
    return column >= 0 && column < rs.fieldCount() ? rs.value(column).toString() : QString();
}
QString mixed(const dao::Recordset& rs) { return rs.value(QStringLiteral("MIXED")).toString(); }

// The first row whose key holds the value (bound, never spliced); false when none.
bool findRow(dao::Recordset& rs, const char* field, const QString& value) {
    // A recordset that is not open counts as no match. Most awards then skip their rating, while
    // the VUCC and WPX steps read false as a grid or prefix that has no row yet.
    if (!rs.isOpen())
        return false;
    // The search moves the recordset's position. After a match the found row is current, and the
    // later reads of its cells depend on no other search coming between.
    rs.findFirst(CorvelModule::CriteriaEquals(QString::fromLatin1(field), value));
    return !rs.noMatch();
}

// One band or mode cell: its status letter and whether the user's options ask for it. An untracked
// slot can neither raise a need nor prevent the verified code.
struct Slot {
    QString status;
    bool tracked;
};

// The code an award gives from its Mixed cell and its slots, each tracked or
// not: 0 a new entry with Mixed tracked, 1 a tracked slot never worked, 2
// worked but unconfirmed where tracked, 7 Mixed and every tracked slot
// verified, else 4.
qint16 slotNeed(const QString& mixedStatus, bool mixedTracked, std::initializer_list<Slot> cells) {
    // An unworked Mixed cell that is not tracked does not end the rating here; the slots may still
    // give 1.
    if (Unworked(mixedStatus) && mixedTracked)
        return 0;
    for (const Slot& s : cells)
        if (s.tracked && Unworked(s.status))
            return 1;
    // The tracked flag limits the worked test but not the verified one: an untracked Mixed cell
    // that is not verified still rules out 7. With Mixed and a tracked band verified and an
    // untracked mode merely worked, worked stays false and verified true, which gives 7.
    bool worked = WorkedOnly(mixedStatus) && mixedTracked;
    bool verified = Verified(mixedStatus);
    for (const Slot& s : cells) {
        worked = worked || (s.tracked && WorkedOnly(s.status));
        verified = verified && (!s.tracked || Verified(s.status));
    }
    return worked ? 2 : verified ? 7 : 4;
}

} // namespace

namespace CorvelModule {

// Rates the entity's overall status first, then the band and mode cells. The entity counts
// whatever the options say, while a band or mode cell counts just when its box is ticked. The
// tests run from the strongest need to the weakest, so their order must be kept: an unworked
// tracked band has to win over an entity that is merely unconfirmed.
qint16 GetDXCCProgress(const QString& entity, qint16 band, const QString& bandStatus, qint16 mode,
                       const QString& modeStatus) {
    // The progress column number doubles as the number of the option, so band and mode must be the
    // columns the status texts were read from.
    const bool bandTracked = Options::AwardCheck(band);
    const bool modeTracked = Options::AwardCheck(mode);
    if (Unworked(entity))
        return NeedNew;
    if ((Unworked(bandStatus) && bandTracked) || (Unworked(modeStatus) && modeTracked))
        return NeedNewBandOrMode;
    if (WorkedOnly(entity) || (WorkedOnly(bandStatus) && bandTracked) || (WorkedOnly(modeStatus) && modeTracked))
        return NeedWorkedUnconfirmed;
    // Untracked cells pass this test, so an entity that is verified with neither box ticked
    // already counts as all verified.
    if (Verified(entity) && (Verified(bandStatus) || !bandTracked) && (Verified(modeStatus) || !modeTracked))
        return NeedAllVerified;
    return NeedNothing;
}

// Returns the strongest need found among the awards whose options are on. With leaveDisplays the
// progress displays stay where the caller put them; the rating itself is the same.
qint16 GetRealtimeProgress(const QString& callsign, qint16 dxccId, const QString& band, const QString& theMode,
                           const QString& cqZone, const QString& region, const QString& iota, const QString& grid,
                           const QString& theState, const QString& wpxPrefix, const QString& date,
                           bool leaveDisplays) {
    qint16 code = NeedNothing;
    // Marks the place reached and is written into the error report, so a new stage needs its own
    // number to be told apart there.
    int step = 0;
    // Working copies: the DXCC stage may replace the mode and the WAS mapping the state, and the
    // later awards must see the replaced values.
    QString mode = theMode;
    QString state = theState;
    // An award's code lowers the running one; 0 ends the query, said with
    // the step that ended it.
    const auto lower = [&code](qint16 award, const char* name, const char* ending) {
        Common::DebugLog(QStringLiteral("CorvelModule.GetRealtimeProgress: %1 progress = %2")
                             .arg(QLatin1String(name))
                             .arg(award));
        // A weaker answer never overwrites a stronger one: with 1 already found, an award's 2 or 4
        // leaves the code at 1.
        if (award < code)
            code = award;
        if (code != NeedNew)
            return false;
        Common::DebugLog(QStringLiteral("CorvelModule.GetRealtimeProgress complete (%1)").arg(QLatin1String(ending)));
        return true;
    };
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.GetRealtimeProgress, Callsign = ") + callsign +
                         QStringLiteral(", Band = ") + band + QStringLiteral(", Mode = ") + mode);
        if (!LogOpen())
            return NeedNothing;
        step = 1;
        QSODate qsoDate(date);
        // An id of 0 or below becomes empty text. That skips the DXCC rating and the Marathon
        // country, and later reads as entity 0, which takes WAS out as well.
        const QString entityId = dxccId > 0 ? QString::number(dxccId) : QString();
        QString entityPrefix;
        if (!entityId.isEmpty()) {
            step = 2;
            Common::DebugLog(QStringLiteral("   DXCCID = ") + entityId);
            dao::Recordset progress = GetProgressRecordset();
            if (findRow(progress, "CountryCode", entityId)) {
                step = 3;
                // Kept for the displays further down; it stays empty when the entity has no
                // progress row.
                entityPrefix = progress.value(QStringLiteral("Prefix")).toString();
                const qint16 b = BandProgressField(band);
                qint16 m = ModeProgressField(mode);
                // Without both a band and a mode column DXCC gives no code, and the query goes on
                // with the other awards.
                if (b != -1 && m != -1) {
                    const QString entity = GetProgressField(progress, 19);
                    const QString bandStatus = GetProgressField(progress, b);
                    // When column 17 is not tracked, the QSO is judged in column 16 as RTTY. The
                    // replaced mode also holds for the awards below: WAS, for example, then puts
                    // it in its column 21.
                    if (m == 17 && !Options::AwardCheck(17)) {
                        mode = QStringLiteral("RTTY");
                        m = 16;
                    }
                    step = 4;
                    // Assigned rather than lowered, because DXCC is the first award asked and
                    // there is no earlier answer to keep.
                    code = GetDXCCProgress(entity, b, bandStatus, m, GetProgressField(progress, m));
                    Common::DebugLog(QStringLiteral("CorvelModule.GetRealtimeProgress: DXCC progress = ") +
                                     QString::number(code));
                    if (code == NeedNew) {
                        Common::DebugLog(QStringLiteral("CorvelModule.GetRealtimeProgress complete (DXCC)"));
                        return NeedNew;
                    }
                }
            }
        }
        step = 10;
        // A DC station counts for Maryland, whether or not the displays move:
        // a caller that positioned them itself (the Capture window) would
        // otherwise be told a DC station is not needed for WAS.
        state = WASState(entityId, state);
        // This runs after the DXCC rating, so a QSO that is new for DXCC has already returned and
        // leaves the displays unmoved. The state passed on is the mapped one, so the WAS display
        // and the WAS rating look at the same state.
        if (!leaveDisplays) {
            step = 11;
            UpdateProgressDisplays(callsign, entityId, entityPrefix, cqZone, region, iota, grid, state, wpxPrefix);
        }

        step = 20;
        if (Options::WAZProgressDisplayCheck()) {
            step = 21;
            Common::DebugLog(QStringLiteral("   WAZ CQZone = ") + cqZone);
            // Text without a readable zone becomes -1 and skips WAZ. A number that is no zone
            // needs no upper limit here, because it finds no row.
            const int zone = ParseZone(cqZone, ZoneReading::Digits).value_or(-1);
            if (zone >= 0) {
                step = 22;
                dao::Recordset waz = WAZModule::GetWAZProgressRecordset();
                if (findRow(waz, "ZONE", QString::number(zone))) {
                    step = 23;
                    // The date takes part in choosing the column because WAZ bands and modes count
                    // from their own start dates. A QSO before its band's start gets column 2, the
                    // one without a band.
                    const qint16 bi = WAZProgressTableDefinitions::WAZBandIndex(band, qsoDate.value());
                    const qint16 mi = WAZProgressTableDefinitions::WAZModeIndex(mode, qsoDate.value());
                    // An earlier QSO leaves the running code as it is, even when its zone row is
                    // empty.
                    if (qsoDate.onOrAfter(1945, 11, 14)) {
                        step = 24;
                        if (lower(WAZModule::GetWAZProgress(mixed(waz), bi, cell(waz, bi), mi, cell(waz, mi),
                                                            waz.value(QStringLiteral("BandModes")).toString()),
                                  "WAZ", "WAZ"))
                            return NeedNew;
                    }
                }
            }
        }

        step = 30;
        if (Options::MarathonProgressDisplayCheck()) {
            step = 31;
            Common::DebugLog(QStringLiteral("   Marathon CQZone = ") + cqZone);
            dao::Recordset marathon = MarathonModule::GetMarathonProgressRecordset();
            // Rates one Marathon key and returns true when the whole query is to end. Zones and
            // countries are rows of the same table under CODE, so both calls share the recordset
            // and each moves it to its own row.
            const auto assess = [&](const QString& key, const char* name, const char* ending) {
                if (!findRow(marathon, "CODE", key))
                    return false;
                ++step; // the row found
                const qint16 bi = MarathonProgressTableDefinitions::MarathonBandIndex(band, qsoDate.value());
                const qint16 mi = MarathonProgressTableDefinitions::MarathonModeIndex(mode, qsoDate.value());
                if (!qsoDate.onOrAfter(MarathonProgressTableDefinitions::GetMarathonStartDate()))
                    return false;
                const qint16 k =
                    MarathonModule::GetMarathonProgress(mixed(marathon), bi, cell(marathon, bi), mi, cell(marathon, mi));
                // The Marathon needs no confirmation: only 0 and 1 count.
                ++step; // the code asked
                // A worked or complete entry is logged but kept away from the running code.
                // Passing the 2 to lower would report an unconfirmed Marathon entry as a need.
                if (k >= 2) {
                    Common::DebugLog(
                        QStringLiteral("CorvelModule.GetRealtimeProgress: %1 progress = %2").arg(QLatin1String(name)).arg(k));
                    return false;
                }
                return lower(k, name, ending);
            };
            const int zone = ParseZone(cqZone, ZoneReading::Digits).value_or(-1);
            // The letter Z keeps zone keys apart from country codes in the same column: zone 5
            // looks for "Z5", while entity 5 looks for "5".
            if (zone >= 1 && zone <= 40) {
                step = 32;
                if (assess(QStringLiteral("Z") + QString::number(zone), "Marathon Zone", "Marathon zone"))
                    return NeedNew;
            }
            // The zone's call can advance the step from 32 to 34, so the country starts afresh at
            // 35 and reaches 37 at most.
            step = 35;
            Common::DebugLog(QStringLiteral("   Region = ") + region);
            // Some entities are split or renamed by region before the search, so the region has to
            // be known here: 296 with YU8 is looked up as "522".
            if (!entityId.isEmpty() && assess(MarathonProgressTableDefinitions::GetMarathonCode(entityId, region),
                                              "Marathon Country", "Marathon Region"))
                return NeedNew;
        }

        step = 40;
        // The option's index picks the award: 0 IOTA, 1 VUCC, 2 WAS and 3 WPX. The item is traced
        // before it is tested, so the log also shows an empty one.
        if (Options::RealtimeProgressDisplayCheck(0)) {
            step = 41;
            Common::DebugLog(QStringLiteral("   IOTA = ") + iota);
        }
        if (Options::RealtimeProgressDisplayCheck(0) && !iota.isEmpty()) {
            step = 42;
            dao::Recordset groups = IOTAModule::GetIOTAProgressRecordset();
            if (findRow(groups, "GROUP", iota) && qsoDate.onOrAfter(1945, 11, 15)) {
                step = 43;
                // IOTA looks at these three cells whatever the QSO's band and mode are. They are
                // rated one by one, and the first that gives 0 ends the query.
                const struct {
                    const char* column;
                    const char* name;
                } statuses[] = {{"MIXED", "IOTA Mixed"}, {"HF", "IOTA HF"}, {"VHF", "IOTA VHF"}};
                for (const auto& s : statuses) {
                    ++step; // 44 Mixed, 45 HF, 46 VHF
                    if (lower(IOTAModule::GetIOTAProgress(groups.value(QString::fromLatin1(s.column)).toString()),
                              s.name, "IOTA"))
                        return NeedNew;
                }
            }
        }

        step = 50;
        if (Options::RealtimeProgressDisplayCheck(1)) {
            step = 51;
            Common::DebugLog(QStringLiteral("   Grid = ") + grid);
        }
        if (Options::RealtimeProgressDisplayCheck(1) && !grid.isEmpty()) {
            step = 52;
            dao::Recordset vucc = VUCCModule::GetVUCCProgressRecordset();
            const qint16 vi = VUCCProgressTableDefinitions::VUCCBandIndex(band);
            // The table is keyed by the four-character square, so a longer locator such as
            // "FN31pr" is looked up as "FN31".
            if (!findRow(vucc, "GRID", grid.left(4))) {
                step = 55;
                // A grid never worked on a tracked band: a new slot, and the rest is not asked.
                const bool tracked = vi != -1 && Options::VUCCBandCheck(vi);
                step = 56;
                // The assignment cannot hide a stronger answer, because a NeedNew from an earlier
                // award has already returned. With an untracked band, or one without a VUCC
                // column, the query goes on to WAS.
                if (tracked) {
                    code = NeedNewBandOrMode;
                    Common::DebugLog(QStringLiteral("CorvelModule.GetRealtimeProgress complete (VUCC B)"));
                    return code;
                }
            } else {
                step = 53;
                // A band without a VUCC column gives -1 and is left out here, before that value
                // could serve as a column or an option number.
                if (qsoDate.onOrAfter(VUCCProgressTableDefinitions::GetVUCCStartDate()) && vi != -1) {
                    step = 54;
                    if (lower(VUCCModule::GetVUCCProgress(mixed(vucc), vi, cell(vucc, vi)), "VUCC", "VUCC A"))
                        return NeedNew;
                }
            }
        }

        step = 60;
        const int entity = entityId.toInt();
        const bool wasOn = Options::RealtimeProgressDisplayCheck(2);
        if (wasOn)
            step = 61;
        // The DXCC entities 291, 6 and 110 are the United States, Alaska and Hawaii, the ones
        // whose stations can count for a state. For another entity the state text is ignored.
        if (wasOn && (entity == 291 || entity == 6 || entity == 110)) {
            step = 62;
            Common::DebugLog(QStringLiteral("   DebugState = ") + state);
        }
        if (wasOn && (entity == 291 || entity == 6 || entity == 110) && !state.isEmpty()) {
            step = 63;
            dao::Recordset was = WASModule::GetWASProgressRecordset();
            if (findRow(was, "STATE", state)) {
                step = 64;
                const platform::ole::DateParts day = platform::ole::toParts(qsoDate.value());
                // ValidWASQSO takes the date as text, so it is written again with zeros filled in:
                // 3 January 1959 becomes "1959-01-03", the first day that counts for AK.
                const QString begin = QStringLiteral("%1-%2-%3")
                                          .arg(day.year, 4, 10, QLatin1Char('0'))
                                          .arg(day.month, 2, 10, QLatin1Char('0'))
                                          .arg(day.day, 2, 10, QLatin1Char('0'));
                const qint16 bi = WASProgressTableDefinitions::WASBandIndex(band);
                const qint16 mi = WASProgressTableDefinitions::WASModeIndex(mode);
                // WAS asks for both a band and a mode column. A QSO on 60m gets band column 2 and
                // is skipped altogether, even if its state was never worked.
                if (WASModule::ValidWASQSO(begin, state) && bi != 2 && mi != 18) {
                    step = 65;
                    if (lower(WASModule::GetWASProgress(mixed(was), bi, cell(was, bi), mi, cell(was, mi)), "WAS", "WAS A"))
                        return NeedNew;
                    step = 66;
                    // An RTTY contact also counts as digital, so it is rated a second time against
                    // the DIGITAL cell. With Mixed, band and RTTY verified but a tracked DIGITAL
                    // cell unworked, the first rating gives no need and the second gives 1.
                    if (mi == 21) {
                        step = 67;
                        if (lower(WASModule::GetWASProgress(mixed(was), bi, cell(was, bi), 22,
                                                            was.value(QStringLiteral("DIGITAL")).toString()),
                                  "WAS RTTY", "WAS B"))
                            return NeedNew;
                    }
                }
            }
        }

        step = 70;
        if (Options::RealtimeProgressDisplayCheck(3)) {
            step = 71;
            Common::DebugLog(QStringLiteral("   WPXPrefix = ") + wpxPrefix);
        }
        if (Options::RealtimeProgressDisplayCheck(3) && !wpxPrefix.isEmpty()) {
            step = 72;
            qsoDate.value();
            const qint16 bi = WPXProgressTableDefinitions::WPXBandIndex(band);
            qint16 mi = WPXProgressTableDefinitions::WPXModeIndex(mode);
            // WPXModeIndex knows a few modes by name; the others are placed by their flags in the
            // mode table. The first match wins, in the order phone, CW, digital, and a mode with
            // no flag stays in column 14.
            if (mi == 14)
                mi = WPXModule::CountsForWPXPhone(mode)     ? 15
                     : WPXModule::CountsForWPXCW(mode)      ? 16
                     : WPXModule::CountsForWPXDigital(mode) ? 17
                                                            : 14;
            step = 73;
            dao::Recordset wpx = WPXModule::GetWPXProgressRecordset();
            if (!findRow(wpx, "PREFIX", wpxPrefix)) {
                // One ticked box among Mixed, the band and the mode is enough to make the prefix
                // new. The option numbers are shifted from the columns: 20m in column 8 is band
                // option 5, and CW in column 16 is mode option 2. Testing for column 2 first keeps
                // a band option of -1 from being asked.
                step = 76;
                // A new prefix.
                if (bi != 2 && qsoDate.onOrAfter(1900, 1, 1) &&
                    (Options::WPXCheck() || Options::WPXBandCheck(bi - 3) ||
                     (mi >= 15 && mi <= 17 && Options::WPXModeCheck(mi - 14))))
                    code = NeedNew;
                Common::DebugLog(QStringLiteral("CorvelModule.GetRealtimeProgress complete (WPX B)"));
                // WPX is the last award, so returning here skips nothing. The answer is either
                // NeedNew or what the earlier awards left.
                return code;
            }
            step = 74;
            // Unlike WAS, a QSO without a mode column is still rated here; its mode slot then
            // counts as untracked.
            if (bi != 2 && qsoDate.onOrAfter(1900, 1, 1)) {
                step = 75;
                if (lower(WPXModule::GetWPXProgress(mixed(wpx), bi, cell(wpx, bi), mi, cell(wpx, mi)), "WPX", "WPX A"))
                    return NeedNew;
            }
        }
        step = 77;
        Common::DebugLog(QStringLiteral("CorvelModule.GetRealtimeProgress complete"));
        return code;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetRealtimeProgress, DebugState = ") +
                                   QString::number(step));
        // What the awards rated before the failure is kept, so an error in a late award does not
        // lose an earlier need.
        return code;
    }
}

} // namespace CorvelModule

namespace WAZModule {
// Four flags from the zone's Mixed letter, then its band, mode and band-mode
// cells, each as its box is ticked. The no-band column (2) and no-mode
// column (14) never make the QSO new or unconfirmed, but their boxes
// ("BandNone", "ModeNone") still rule out every slot being verified.
qint16 GetWAZProgress(const QString& mixedStatus, qint16 bandColumn, const QString& bandStatus, qint16 modeColumn,
                      const QString& modeStatus, const QString& bandModes) {
    try {
        // The flags are read in this order at the end, so an earlier one outranks those after it.
        // The last can start as true just when the Mixed letter is "V", and the cells below can
        // merely take it away.
        bool newZone = false, newSlot = false, unconfirmed = false, allVerified = false;
        if (mixedStatus == QLatin1String("V"))
            allVerified = true;
        else if (WorkedOnly(mixedStatus))
            unconfirmed = Options::WAZMixedCheck();
        else if (Unworked(mixedStatus))
            newZone = Options::WAZMixedCheck();
        // A band or mode cell: its letter, its column, the column without a
        // slot of its own and whether its box is ticked.
        const auto column = [&](const QString& letter, int col, int none, bool sought) {
            // A worked cell never clears an unconfirmed flag that is already set; an unticked box
            // merely leaves it as it was.
            if (WorkedOnly(letter)) {
                if (!unconfirmed && col != none)
                    unconfirmed = sought;
            } else if (Unworked(letter) && col != none) {
                // A new slot outranks an unconfirmed one, so the flag set by the Mixed letter or
                // an earlier cell is dropped.
                newSlot = sought;
                if (newSlot)
                    unconfirmed = false;
            }
            if (letter != QLatin1String("V") && sought)
                allVerified = false;
        };
        if (!newZone)
            column(bandStatus, bandColumn, 2, Options::WAZBandCheck(bandColumn));
        // A band that already gave a new slot makes the mode irrelevant. Calling column again
        // would also let an unticked mode box overwrite newSlot with false.
        if (!newSlot)
            column(modeStatus, modeColumn, 14, Options::WAZModeCheck(modeColumn));
        // The single band-mode cell is asked last, and just when the zone, band and mode left no
        // new slot. Both columns must be real ones, since the pair is turned into an option number
        // and a position in the BandModes text.
        if (!newZone && !newSlot && bandColumn != 2 && modeColumn != 14 &&
            Options::WAZBandModeCheck(WAZStatusString::GetIndex(bandColumn, modeColumn))) {
            const QString letter = WAZStatusString::GetProgress(bandModes, bandColumn, modeColumn);
            if (WorkedOnly(letter)) {
                unconfirmed = true;
            } else if (Unworked(letter)) {
                newSlot = true;
                unconfirmed = false;
            }
            if (letter != QLatin1String("V"))
                allVerified = false;
        }
        // With Mixed "V" and a ticked band that is worked but unconfirmed, allVerified falls and
        // unconfirmed rises, so the answer is 2. If that band's box is not ticked and nothing else
        // objects, it is 7.
        return newZone ? 0 : newSlot ? 1 : unconfirmed ? 2 : allVerified ? 7 : 4;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.GetWAZProgress"));
        return 0;
    }
}
} // namespace WAZModule

namespace MarathonModule {
// Band column 4 and mode column 17 never count as tracked, and their options are not asked. A 7 is
// turned into 4, since confirmation means nothing to the Marathon.
qint16 GetMarathonProgress(const QString& mixedStatus, qint16 bandColumn, const QString& bandStatus,
                           qint16 modeColumn, const QString& modeStatus) {
    const qint16 need = slotNeed(mixedStatus, Options::MarathonMixedCheck(),
                                 {{bandStatus, bandColumn != 4 && Options::MarathonBandCheck(bandColumn)},
                                  {modeStatus, modeColumn != 17 && Options::MarathonModeCheck(modeColumn)}});
    return need == 7 ? 4 : need;
}
} // namespace MarathonModule

namespace WASModule {
// Columns 2 and 18 stand for no band and no mode and are left out before their options are asked.
// The option numbers here are the column numbers themselves, without the shift WPX uses.
qint16 GetWASProgress(const QString& mixedStatus, qint16 bandColumn, const QString& bandStatus, qint16 modeColumn,
                      const QString& modeStatus) {
    return slotNeed(mixedStatus, Options::WASCheck(),
                    {{bandStatus, bandColumn != 2 && Options::WASBandCheck(bandColumn)},
                     {modeStatus, modeColumn != 18 && Options::WASModeCheck(modeColumn)}});
}
} // namespace WASModule

namespace WPXModule {
// The options are numbered from the first band and from the no-mode column: 160m in column 3 is
// band option 0 and SSB in column 15 is mode option 1. Columns 2 and 14 are excluded first, so a
// band option of -1 is never asked.
qint16 GetWPXProgress(const QString& mixedStatus, qint16 bandColumn, const QString& bandStatus, qint16 modeColumn,
                      const QString& modeStatus) {
    return slotNeed(mixedStatus, Options::WPXCheck(),
                    {{bandStatus, bandColumn != 2 && Options::WPXBandCheck(bandColumn - 3)},
                     {modeStatus, modeColumn != 14 && Options::WPXModeCheck(modeColumn - 14)}});
}

namespace {
// Finds a mode's table entry, or null for an empty or unknown mode, which callers must test for.
// An index below 1 counts as not found, so entry 0 is never handed out. The pointer leads into the
// mode table and is not the caller's to free.
const CorvelModule::ModeTableEntry* modeEntry(const QString& mode) {
    if (mode.isEmpty())
        return nullptr;
    const qint16 index = CorvelModule::FindModeTableEntry(mode);
    return index < 1 ? nullptr : &CorvelModule::ModeTable()[index];
}
} // namespace

// This and the two functions below read one flag each from the mode's entry, and a mode the table
// does not hold counts for none of the three.
bool CountsForWPXPhone(const QString& mode) {
    const auto* e = modeEntry(mode);
    return e && e->WPXPhone;
}
bool CountsForWPXCW(const QString& mode) {
    const auto* e = modeEntry(mode);
    return e && e->WPXCW;
}
bool CountsForWPXDigital(const QString& mode) {
    const auto* e = modeEntry(mode);
    return e && e->WPXDigital;
}
} // namespace WPXModule

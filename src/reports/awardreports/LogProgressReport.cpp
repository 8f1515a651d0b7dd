/*
 * Builds a text report of award progress by DXCC entity in three forms: DXCC, WIA and QRZ DX
 * World. GenerateLogProgressReport fills a descriptor whose header, scan and body callbacks share
 * one LogProgress. The scan raises, for each counted QSO's entity, the best level reached per
 * band, mode and confirmation source. The body then loads the entity list, turns the levels into
 * counts of worked, confirmed and verified entities, and writes totals, a line per entity and two
 * summary tables. The counts rest on finished tallies, so the scan must be over before the body
 * runs.
 */
#include "reports/awardreports/AwardListReports.h"

#include "awards/dxcc/DXCCProgressFields.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/QSOCreditPredicates.h"
#include "awards/dxcc/VerificationNeeded.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "reference/entities/CallsignLookup.h"
#include "reports/ReportFile.h"
#include "reports/ReportStatusLevels.h"
#include "reports/ScanFieldMemo.h"
#include "reports/awardreports/AwardReportRunner.h"

#include <QHash>
#include <QScopeGuard>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <vector>

namespace CorvelModule {

namespace {

// Tally slots: 0 the entity, 2 Valid, 3-13 the bands 160 m to 2 m, 14-17
// phone, CW, digital and the log's digital mode family, 19 mixed, 20
// satellite. Sources: 0 card, 1 LoTW, 2 eQSL, 3 Club Log, 4 QRZ.
constexpr int kSlots = 21;
// The source numbers index kSourceItems, the tallies, sourceRead and the report's source columns
// alike, so their order must stay the same in all of them.
constexpr int kSources = 5;
constexpr int kMixed = 19;
constexpr int kSat = 20;
// The QSL received item of each source.
constexpr int kSourceItems[kSources] = {Item::QSL_Rcvd, Item::APP_Varnoke_LotW_QSL_RCVD, Item::APP_Varnoke_EQSL_QSL_RCVD,
                                        Item::APP_Varnoke_ClubLog_QSL_Rcvd, Item::APP_Varnoke_QRZcom_QSL_Rcvd};

// The highest levels one entity reached.
struct EntityTally {
    // status holds the levels behind most of the report. hfMode holds mode levels from the bands
    // 160 m to 10 m only, trident mode levels from QSOs since kTridentStart, and source the best
    // level per confirmation source. Satellite QSOs reach only the satellite slot of status. A
    // level of 0 means nothing counted.
    std::array<qint16, kSlots> status{};
    std::array<qint16, kSlots> hfMode{};
    std::array<qint16, kSlots> trident{};
    std::array<qint16, kSources> source{};
};

// Entity counts by slot or source, scope (0 every entity, 1 current ones)
// and class (1 worked, 3 confirmed, 7 verified).
template <size_t N>
using Counts = std::array<std::array<std::array<int, 8>, 2>, N>;

// One listed entity of the Progress table, in prefix order.
struct ListedEntity {
    // valid is false for a deleted entity: it is then counted in scope 0 only and gets a "Y" in
    // the Deleted column.
    int entity = 0;
    QString prefix;
    bool valid = true;
};

enum class Form { DXCC, WIA, DXWorld };

// All that one run gathers. The descriptor's callbacks share it through a shared pointer, so it
// lives as long as any of them.
struct LogProgress {
    // The phase under way, named with a failure: 4 the Progress rows, 8 a
    // QSO read, 20 its level and band, 40 its modes, 48 the entity
    // counting, 106 the writing.
    std::shared_ptr<int> state = std::make_shared<int>(0);
    Form form = Form::DXCC;
    // Set by the option, and always for the WIA form. It also selects the grading branch in
    // scanQSO.
    bool eqslCounted = false;
    // Only QRP QSOs count (the option as the run began).
    bool qrpOnly = false;
    // The confirmation sources this form grades or shows; the others stay 0.
    std::array<bool, kSources> sourceRead{};
    // Keyed by entity number. An entity without an entry had no QSO that passed the scan's checks;
    // an entry may still hold only zeros.
    QHash<int, EntityTally> tallies;
    std::vector<ListedEntity> entities;
    // Indexed by slot, scope and class: [14][1][3] is the number of current entities confirmed on
    // phone.
    Counts<kSlots> entityCounts{};
    Counts<kSlots> hfModeCounts{};
    Counts<kSlots> tridentCounts{};
    Counts<kSources> sourceCounts{};
    // The texts a scan reads of every QSO, each one's reading kept.
    ScanFieldMemo bandField{BandProgressField};
    ScanFieldMemo modeField{ModeProgressField};
    // One memo serves all the sources, since they are graded from their texts by the same
    // function.
    ScanFieldMemo qslLevel{GetQSLStatus};
    // A power that cannot be read becomes -1, and IgnoreDXCCNonQRP decides what that means for the
    // QSO.
    ScanMemo<double> power{[](const QString& text) {
        bool read = false;
        const double watts = text.trimmed().toDouble(&read);
        return read ? watts : -1.0;
    }};
    ScanMemo<bool> satellite{[](const QString& text) { return text.toUpper() == QLatin1String("SAT"); }};
    // A missing or unreadable number becomes 0, which scanQSO passes over.
    ScanMemo<int> entity{[](const QString& text) {
        bool read = false;
        const int number = text.trimmed().toInt(&read);
        return read ? number : 0;
    }};

    QString title() const {
        return form == Form::WIA       ? QStringLiteral("WIA DXCC Progress")
               : form == Form::DXWorld ? QStringLiteral("QRZ DX World")
                                       : QStringLiteral("DXCC Progress");
    }
};

// Levels only go up, so the tallies do not depend on the order in which the QSOs are scanned.
void raise(qint16& entry, qint16 level) {
    if (level > entry)
        entry = level;
}

// The earliest begin that counts: this one for ordinary QSOs, the next for satellite QSOs, the
// third for the Trident tallies.
const double kDXCCStart = platform::ole::fromParts(1945, 11, 15);
const double kSatelliteStart = platform::ole::fromParts(1965, 3, 1);
const double kTridentStart = platform::ole::fromParts(1976, 11, 1);
// The QRZ awards count QSOs from 1945-11-15.
const double kQRZAwardStart = platform::ole::fromParts(1945, 11, 15);

// The Progress table's entities in prefix order. The tallies have room for
// entity numbers 1-999: a row whose number cannot be read or lies outside
// them stops the report.
void loadEntities(LogProgress& p) {
    *p.state = 4;
    dao::Recordset progress = GetProgressRecordset();
    // The filter and the sort are set on a clone, so the Progress recordset itself keeps its own.
    // Clearing the filter brings in every entity, including those a filter would hide from the
    // counts.
    dao::Recordset copy = progress.clone();
    copy.setFilter(QString());
    copy.setSort(QStringLiteral("Prefix"));
    dao::Recordset rows = copy.openRecordset();
    copy.close();
    // Closes the rows on the error path below as well. An exception must not leave this guard,
    // since one thrown while another is being handled would end the program.
    const auto closeRows = qScopeGuard([&rows] {
        try {
            rows.close();
        } catch (const std::exception&) {
        }
    });
    for (; !rows.eof(); rows.moveNext()) {
        ListedEntity e;
        bool ok = false;
        const QString number = rows.value(QStringLiteral("CountryCode")).toString();
        e.entity = number.trimmed().toInt(&ok);
        e.prefix = rows.value(QStringLiteral("Prefix")).toString();
        // The error kind tells the two cases apart: a text such as "abc" is a type mismatch, while
        // 1000 is a number out of range.
        if (!ok || e.entity < 1 || e.entity > 999)
            throw platform::Error(ok ? platform::err::SubscriptOutOfRange : platform::err::TypeMismatch,
                                  QStringLiteral("the Progress row ") + e.prefix +
                                      QStringLiteral(" has the entity number \"") + number +
                                      QStringLiteral("\", not 1-999"));
        e.valid = rows.value(QStringLiteral("Valid")).toBool();
        p.entities.push_back(e);
    }
}

// The sources a form grades or shows: card and LoTW unless QRZ alone
// counts, eQSL when it counts, Club Log for WIA, QRZ for QRZ DX World.
std::array<bool, kSources> sourcesRead(Form form, bool eqslCounted) {
    // DX World without eQSL reads QRZ alone. With eQSL counted it reads card, LoTW, eQSL and QRZ,
    // though the level then comes from the first three. WIA reads all but QRZ.
    const bool cardAndLotw = eqslCounted || form != Form::DXWorld;
    return {cardAndLotw, cardAndLotw, eqslCounted, form == Form::WIA, form == Form::DXWorld};
}

// The items a scan reads of every QSO.
QStringList scannedFields(const LogProgress& p) {
    // Must name each item scanQSO reads, under the same conditions; an item newly read there
    // belongs here too.
    QStringList fields;
    for (const int item : {Item::Band, Item::Call, Item::DXCCID, Item::Mode, Item::QSO_Begin, Item::PROP_MODE})
        fields << QSOFieldName(item);
    if (p.qrpOnly)
        fields << QSOFieldName(Item::TX_Power);
    if (p.form == Form::WIA)
        fields << QSOFieldName(Item::APP_Varnoke_EQSL_MEMBER);
    for (int s = 0; s < kSources; ++s)
        if (p.sourceRead[static_cast<size_t>(s)])
            fields << QSOFieldName(kSourceItems[s]);
    return fields;
}

void scanQSO(LogProgress& p, const dao::Recordset& qso) {
    *p.state = 8;
    // Settled first, because it decides both the earliest date and the slot the QSO goes to.
    const bool sat = p.satellite(GetQSOField(qso, Item::PROP_MODE));
    const dao::Value beginValue = qso.value(QSOFieldName(Item::QSO_Begin));
    if (beginValue.isNull())
        return;
    bool dateRead = false;
    const double begin = beginValue.toDouble(&dateRead);
    if (!dateRead)
        return;
    // A satellite QSO counts from 1965-03-01, any other from 1945-11-15.
    if (begin < (sat ? kSatelliteStart : kDXCCStart))
        return;
    const bool tridentDate = begin >= kTridentStart;
    // Left out before a tally is made, so in a QRP-only run an entity worked only with more power
    // stays without an entry.
    if (p.qrpOnly && IgnoreDXCCNonQRP(p.power(GetQSOField(qso, Item::TX_Power))))
        return;
    const QString entityText = GetQSOField(qso, Item::DXCCID);
    const int entity = p.entity(entityText);
    if (entity <= 0)
        return;
    *p.state = 20;
    // A number above 999 stops the report and names the QSO, in line with the range loadEntities
    // accepts; 0 and below have just been passed over quietly.
    if (entity > 999)
        throw platform::Error(platform::err::SubscriptOutOfRange,
                              QStringLiteral("the QSO with ") + GetQSOField(qso, Item::Call) + QStringLiteral(" at ") +
                                  GetQSOField(qso, Item::QSO_Begin) + QStringLiteral(" has the entity number ") +
                                  entityText + QStringLiteral(", above 999"));
    // Sources that are not read stay at 0 and so cannot raise the maximum taken below.
    std::array<qint16, kSources> levels{};
    for (int s = 0; s < kSources; ++s)
        if (p.sourceRead[static_cast<size_t>(s)])
            levels[s] = p.qslLevel(GetQSOField(qso, kSourceItems[s]));
    qint16 level = 0;
    qint16 tridentLevel = 0;
    const bool wia = p.form == Form::WIA;
    if (p.eqslCounted) {
        // A -1 from any of these sources voids the QSO's confirmations altogether. With card 5 and
        // LoTW -1 the level becomes 0, not 5.
        if (levels[0] == -1 || levels[1] == -1 || levels[2] == -1 || (wia && levels[3] == -1)) {
            level = 0;
            levels[0] = levels[1] = levels[2] = levels[3] = 0;
        } else {
            level = std::max(levels[0], levels[1]);
            // An eQSL matters only when it beats card and LoTW. Outside WIA, card 1, LoTW 3 and
            // eQSL 4 give 4.
            if (levels[2] > level) {
                if (wia) {
                    // For WIA the eQSL level is taken only when the member item reads "A";
                    // otherwise it is left out of the level, though it still reaches the eQSL
                    // source column.
                    if (GetQSOField(qso, Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A"))
                        level = levels[2];
                    level = std::max(level, levels[3]);
                } else {
                    level = levels[2];
                }
            }
        }
    } else if (p.form == Form::DXWorld) {
        // Here the QRZ confirmation alone makes the level; a -1 counts as nothing.
        if (begin >= kQRZAwardStart && levels[4] != -1) {
            level = levels[4];
        } else {
            level = 0;
            levels[4] = 0;
        }
    } else if (levels[0] == -1 || levels[1] == -1) {
        level = 0;
        levels[0] = levels[1] = 0;
    } else {
        level = std::max(levels[0], levels[1]);
        // The Trident level is taken in this branch only, where card and LoTW alone count, and
        // leaves out satellite and earlier QSOs.
        if (tridentDate && !sat)
            tridentLevel = level;
    }
    // Level 2 counts as merely worked in the band, mode and mixed tallies. levels is not changed,
    // so the source tallies keep their 2.
    if (level == 2)
        level = 1;
    // Creates the entry if there is none, even when every level is 0. That is harmless to the
    // counts, as classify passes over levels below 1.
    EntityTally& t = p.tallies[entity];
    if (!sat)
        for (int s = 0; s < kSources; ++s)
            raise(t.source[s], levels[s]);
    // A satellite QSO goes to the satellite slot whatever its band. A band without a slot is not
    // tallied, but the QSO can still raise its mode and the mixed slot.
    const qint16 band = sat ? kSat : p.bandField(GetQSOField(qso, Item::Band));
    if (band > 0)
        raise(t.status[band], level);
    *p.state = 40;
    const qint16 mode = p.modeField(GetQSOField(qso, Item::Mode));
    if (mode > 0) {
        raise(t.trident[mode], tridentLevel);
        // Slot 17 is a part of digital, so its QSOs raise slot 16 as well. A mode-17 QSO at level
        // 3 makes both slots at least 3; the same holds for the two tallies below.
        if (mode == 17)
            raise(t.trident[16], tridentLevel);
    }
    // A CW QSO that fails ValidCWQSO does not count for CW, yet it has already counted for its
    // band and still counts as mixed.
    if (!sat && mode > 0 && (mode != 15 || ValidCWQSO(begin))) {
        raise(t.status[mode], level);
        if (mode == 17)
            raise(t.status[16], level);
        // Slots 3 to 11 are 160 m to 10 m; 6 m and 2 m stay out of the HF mode totals.
        if (band >= 3 && band <= 11) {
            raise(t.hfMode[mode], level);
            if (mode == 17)
                raise(t.hfMode[16], level);
        }
    }
    if (!sat)
        raise(t.status[kMixed], level);
}

// Adds a level to its classes: worked 1-7, confirmed 3-7, verified from
// verifiedFrom on (or only 5 and 7, or 6 and 7, as the slot says).
template <size_t N>
void classify(Counts<N>& counts, int index, qint16 level, bool valid, const char* verified) {
    // An unworked entity adds to no class. The classes are nested: a confirmed entity is also
    // counted as worked.
    if (level < 1)
        return;
    const bool confirmed = level >= 3;
    // verified lists the levels that count as verified, as digits. Level 5 is verified under "57"
    // but only confirmed under "67", and level 6 the other way round. The test below 10 keeps the
    // level a single digit; a null list means that nothing is counted as verified.
    const bool isVerified = verified && level < 10 && QLatin1String(verified).contains(QChar('0' + level));
    // A current entity is added to both scopes, a deleted one only to scope 0.
    for (int scope = 0; scope < (valid ? 2 : 1); ++scope) {
        counts[index][scope][1] += 1;
        if (confirmed)
            counts[index][scope][3] += 1;
        if (isVerified)
            counts[index][scope][7] += 1;
    }
}

void countEntities(LogProgress& p) {
    *p.state = 48;
    // Goes through the listed entities, not the tallies, so a QSO whose entity is missing from the
    // Progress table adds to no count. It needs loadEntities first and adds to the counts, so it
    // must run once per report.
    for (const ListedEntity& e : p.entities) {
        const auto it = p.tallies.constFind(e.entity);
        if (it == p.tallies.constEnd())
            continue;
        const EntityTally& t = *it;
        for (int slot = 3; slot <= 13; ++slot)
            classify(p.entityCounts, slot, t.status[slot], e.valid, "57");
        classify(p.entityCounts, kSat, t.status[kSat], e.valid, "57");
        for (int slot = 14; slot <= 17; ++slot) {
            classify(p.entityCounts, slot, t.status[slot], e.valid, "67");
            classify(p.hfModeCounts, slot, t.hfMode[slot], e.valid, "67");
            // No verified class is kept for the Trident, whose lines show confirmed counts only.
            classify(p.tridentCounts, slot, t.trident[slot], e.valid, nullptr);
        }
        classify(p.entityCounts, kMixed, t.status[kMixed], e.valid, "4567");
        for (int s = 0; s < kSources; ++s)
            classify(p.sourceCounts, s, t.source[s], e.valid, "4567");
    }
}

// A count with at least the digits given.
QString digits(int count, int least) { return QStringLiteral("%1").arg(count, least, 10, QLatin1Char('0')); }

// The label, blanks up to the next print zone (14 columns each), the count.
void countLine(ReportFile& file, const QString& label, int count, int least) {
    // Label lengths are rounded up to the next zone, with at least one blank after the label. "
    // mixed " has 10 characters and puts its count at column 14; a label of exactly 14 would go on
    // to 28. A count of 7 with three digits prints as 007.
    const int zone = (static_cast<int>(label.size()) / 14 + 1) * 14;
    file.writeLine(label.leftJustified(zone, QLatin1Char(' ')) + digits(count, least));
}

// Both ends are included. An entity counts once for each slot it reached, so the result is a total
// of entity-slots and can exceed the number of entities.
int sum(const Counts<kSlots>& counts, int from, int to, int scope, int cls) {
    int total = 0;
    for (int slot = from; slot <= to; ++slot)
        total += counts[slot][scope][cls];
    return total;
}

// The confirmed count lines of one scope: mixed, the modes, the digital
// mode family's line, the bands and Sat.
void confirmedLines(ReportFile& file, const LogProgress& p, int scope, int cls, bool userModeLine) {
    const std::pair<const char*, int> modes[] = {
        {"    mixed ", kMixed}, {"    phone ", 14}, {"    cw    ", 15}, {"    digi  ", 16}};
    for (const auto& [label, slot] : modes)
        countLine(file, QLatin1String(label), p.entityCounts[slot][scope][cls], 3);
    if (userModeLine) {
        // Without a mode family chosen a blank line takes the place of its count.
        const QString userMode = Options::UserMode1Combo();
        if (userMode.isEmpty())
            file.writeLine(QStringLiteral(" "));
        else
            countLine(file, QStringLiteral("    ") + userMode.leftJustified(6, QLatin1Char(' ')),
                      p.entityCounts[17][scope][cls], 3);
    }
    // In slot order from slot 3 on; the loop below finds the label by slot - 3.
    const char* bands[] = {"    160m  ", "    80m   ", "    40m   ", "    30m   ", "    20m   ", "    17m   ",
                           "    15m   ", "    12m   ", "    10m   ", "    6m    ", "    2m    "};
    for (int slot = 3; slot <= 13; ++slot)
        countLine(file, QLatin1String(bands[slot - 3]), p.entityCounts[slot][scope][cls], 3);
    countLine(file, QStringLiteral("    Sat   "), p.entityCounts[kSat][scope][cls], 3);
}

// Serves both kinds of table. The widths and the order of the columns must match those writeBody
// prints under them, or the columns no longer line up.
void headings(QTextStream& out, ReportFile& file, const LogProgress& p, bool entityTable, bool challenge) {
    const bool dxWorld = p.form == Form::DXWorld;
    if (entityTable) {
        out << QStringLiteral("Entity").leftJustified(32, QLatin1Char(' '));
        Common::PrintField(out, QStringLiteral("Prefix"), 6);
        Common::PrintField(out, QStringLiteral("Deleted"), 8);
    } else {
        // Fills the place of the row labels (worked, confirmed, verified) in the summary tables.
        Common::PrintField(out, QString(), 14);
    }
    Common::PrintField(out, QStringLiteral("Mixed"), 7);
    for (qint16 slot = 14; slot <= 17; ++slot)
        Common::PrintField(out, ProgressReportModeFieldName(slot).toString(), 7);
    for (qint16 slot = 3; slot <= 13; ++slot)
        Common::PrintField(out, BandProgressName(slot), 5);
    // The DX World form shows only its QRZ column, even when eQSL counting makes the level come
    // from the other sources.
    if (!dxWorld) {
        Common::PrintField(out, QStringLiteral("Card"), 5);
        Common::PrintField(out, QStringLiteral("LotW"), 5);
        if (p.eqslCounted)
            Common::PrintField(out, QStringLiteral("eQSL"), 5);
    }
    if (p.form == Form::WIA)
        Common::PrintField(out, QStringLiteral("Club Log"), 10);
    if (dxWorld)
        Common::PrintField(out, QStringLiteral("QRZ"), 5);
    if (!entityTable && challenge)
        Common::PrintField(out, QStringLiteral("Challenge"), 10);
    Common::PrintField(out, QStringLiteral("Sat"), 5);
    file.endLine();
}

// The source columns of a line, in the headings' columns.
template <typename Text>
void sourceFields(QTextStream& out, const LogProgress& p, Text text) {
    // text gives the cell for a source number. The conditions and widths here repeat those in
    // headings and must change with them.
    if (p.form == Form::DXWorld) {
        Common::PrintField(out, text(4), 5);
        return;
    }
    Common::PrintField(out, text(0), 5);
    Common::PrintField(out, text(1), 5);
    if (p.eqslCounted)
        Common::PrintField(out, text(2), 5);
    if (p.form == Form::WIA)
        Common::PrintField(out, text(3), 10);
}

void writeHeader(awardreports::AwardRun& run, const LogProgress& p) {
    ReportFile& file = *run.file;
    file.writeLine(Options::MyCallsign().toUpper() + QLatin1Char(' ') + p.title() + QStringLiteral(" Report ") +
                   ReportDateFormat(run.now, QString()));
    file.writeLine(QString());
    file.writeLine(Link<LogDisplayFilterLink>::current().FilterCaption());
    file.writeLine(QString());
    // eQSL counting is tested before the form, as in scanQSO, so a DX World report that counts
    // eQSL names the sources it is really graded by.
    if (p.eqslCounted)
        file.writeLine(QStringLiteral("Counts confirmations via QSL cards, LotW, and ") +
                       (p.form == Form::WIA ? QStringLiteral("Authenticity-Guaranteed eQSL") : QStringLiteral("eQSL")));
    else if (p.form == Form::DXWorld)
        file.writeLine(QStringLiteral("Counts confirmations via QRZ"));
    else
        file.writeLine(QStringLiteral("Counts confirmations via QSL cards and LotW"));
    file.writeLine(QString());
    file.writeLine(QString());
}

void writeBody(awardreports::AwardRun& run, LogProgress& p) {
    // The list must be loaded before it is counted, and both must be done before the first line of
    // totals is written.
    loadEntities(p);
    countEntities(p);
    *p.state = 106;
    ReportFile& file = *run.file;
    QTextStream& out = file.stream();
    const bool dxWorld = p.form == Form::DXWorld;
    if (p.form == Form::DXCC) {
        file.writeLine(QStringLiteral("ARRL-verified Honor Roll Countries (excludes deleted countries)"));
        // Scope 1 and class 7: current entities with a verified level.
        confirmedLines(file, p, 1, 7, false);
    }
    file.writeLine(QString());
    file.writeLine(QStringLiteral("Confirmed DXCC Countries (includes deleted countries)"));
    confirmedLines(file, p, 0, 3, true);
    if (!dxWorld) {
        // Slots 14 to 16 only: slot 17 is already contained in 16 and would count twice. An entity
        // confirmed on phone and CW, on 20 m and 15 m, adds 2 to the modes and 2 to the bands.
        const int modes = sum(p.hfModeCounts, 14, 16, 0, 3);
        const int bands = sum(p.entityCounts, 3, 11, 0, 3);
        file.writeLine(QString());
        file.writeLine(
            QStringLiteral("Confirmed HF band and mode totals (Phone, CW, Digital, includes deleted countries)"));
        countLine(file, QStringLiteral("    modes"), modes, 4);
        countLine(file, QStringLiteral("    bands"), bands, 4);
        countLine(file, QStringLiteral("    total"), modes + bands, 4);
        file.writeLine(QString());
        file.writeLine(
            QStringLiteral("Confirmed DXCC Challenge total (Phone, CW, Digital, excludes deleted countries)"));
        // Runs to slot 12, so 6 m is added to the nine HF bands while 2 m and satellite stay out.
        // Deleted entities are left out by scope 1.
        countLine(file, QStringLiteral("    bands"), sum(p.entityCounts, 3, 12, 1, 3), 4);
    }
    file.writeLine(QString());
    file.writeLine(QStringLiteral("Confirmed DXCC Countries (excludes deleted countries)"));
    confirmedLines(file, p, 1, 3, true);
    file.writeLine(QString());
    file.writeLine(
        QStringLiteral("Confirmed DXCC Trident Countries (excludes deleted countries and satellite QSOs)"));
    countLine(file, QStringLiteral("    phone "), p.tridentCounts[14][1][3], 3);
    countLine(file, QStringLiteral("    cw    "), p.tridentCounts[15][1][3], 3);
    countLine(file, QStringLiteral("    digi  "), p.tridentCounts[16][1][3], 3);
    if (!dxWorld) {
        // The same sums as the HF totals above, but for current entities only.
        const int topMode = sum(p.hfModeCounts, 14, 16, 1, 3);
        const int topBand = sum(p.entityCounts, 3, 11, 1, 3);
        file.writeLine(QString());
        file.writeLine(QStringLiteral("Top (9 HF Bands, Phone, CW, Digital, excludes deleted countries)"));
        countLine(file, QStringLiteral("    topmode "), topMode, 4);
        countLine(file, QStringLiteral("    topband "), topBand, 4);
        countLine(file, QStringLiteral("    toplist "), topMode + topBand, 4);
    }

    // One line per entity, in prefix order.
    for (int i = 0; i < 4; ++i)
        file.writeLine(QString());
    headings(out, file, p, true, false);
    file.writeLine(QString());
    // Stands in for an entity without a tally, so its line prints like any other with every level
    // at 0.
    const EntityTally none;
    // "Hide unworked in progress rprt": no line for an entity without a Mixed status.
    const bool hideUnworked = Options::HideUnworkedDXCCEntitiesCheck();
    for (const ListedEntity& e : p.entities) {
        const auto it = p.tallies.constFind(e.entity);
        const EntityTally& t = it == p.tallies.constEnd() ? none : *it;
        // Only the line is left out; the totals were counted before. An entity worked only by
        // satellite has a mixed level of 0, so it goes unlisted here while still counting in the
        // Sat totals.
        if (hideUnworked && GetStatusChar(t.status[kMixed]).isEmpty())
            continue;
        // The name is cut as well as padded to the 32 columns of its heading, so a long one cannot
        // push the later columns aside.
        out << GetDXCCName(e.prefix).trimmed().left(32).leftJustified(32, QLatin1Char(' '));
        Common::PrintField(out, e.prefix, 6);
        Common::PrintField(out, e.valid ? QString() : QStringLiteral("Y"), 8);
        Common::PrintField(out, GetStatusChar(t.status[kMixed]), 7);
        for (int slot = 14; slot <= 17; ++slot)
            Common::PrintField(out, GetStatusChar(t.status[slot]), 7);
        for (int slot = 3; slot <= 13; ++slot)
            Common::PrintField(out, GetStatusChar(t.status[slot]), 5);
        sourceFields(out, p, [&t](int s) { return GetConfirmationStatusChar(t.source[s]); });
        Common::PrintField(out, GetStatusChar(t.status[kSat]), 5);
        file.endLine();
        run.yield();
    }
    file.writeLine(QString());

    // The summary tables, every entity and then the current ones.
    for (int scope = 0; scope < 2; ++scope) {
        for (int i = 0; i < 3; ++i)
            file.endLine();
        out << (scope == 0 ? QStringLiteral("Includes deleted entities") : QStringLiteral("Non-deleted entities only"))
                   .leftJustified(28, QLatin1Char(' '));
        file.endLine();
        file.endLine();
        // The Challenge heading is asked for only with the second table, where the rows below
        // print its count.
        headings(out, file, p, false, scope == 1);
        file.writeLine(QString());
        // The second value is the class index in the counts.
        const std::pair<const char*, int> rows[] = {{"worked", 1}, {"confirmed", 3}, {"verified", 7}};
        for (const auto& [label, cls] : rows) {
            Common::PrintField(out, QLatin1String(label), 14);
            Common::PrintField(out, QString::number(p.entityCounts[kMixed][scope][cls]), 7);
            for (int slot = 14; slot <= 17; ++slot)
                Common::PrintField(out, QString::number(p.entityCounts[slot][scope][cls]), 7);
            for (int slot = 3; slot <= 13; ++slot)
                Common::PrintField(out, QString::number(p.entityCounts[slot][scope][cls]), 5);
            const int c = cls;
            const int sc = scope;
            sourceFields(out, p, [&p, c, sc](int s) {
                // The worked line leaves the source cells blank, since those columns are about
                // confirmations.
                return c == 1 ? QString() : QString::number(p.sourceCounts[s][sc][c]);
            });
            // Bands 160 m to 6 m of the current entities, as in the Challenge total above but for
            // each class in turn.
            if (scope == 1)
                Common::PrintField(out, QString::number(sum(p.entityCounts, 3, 12, 1, cls)), 10);
            Common::PrintField(out, QString::number(p.entityCounts[kSat][scope][cls]), 5);
            // The verified line is left open. After the first table, the first endLine at the top
            // of the loop ends it, so only two of those three calls give blank lines.
            if (cls != 7)
                file.endLine();
        }
    }
}

} // namespace

void GenerateLogProgressReport(bool wiaForm, bool dxWorldForm, QString& pathname) {
    using namespace awardreports;
    // The callbacks hold copies of this pointer, so the tallies filled by the scan are the ones
    // the body reads.
    auto p = std::make_shared<LogProgress>();
    // WIA wins when both flags are set.
    p->form = wiaForm ? Form::WIA : dxWorldForm ? Form::DXWorld : Form::DXCC;
    p->eqslCounted = Options::CounteQSLCheck() == 1 || wiaForm;
    p->qrpOnly = Options::DXCCQRPCheck();
    // Needs the form and eqslCounted settled, and must itself come before scannedFields, which
    // lists the items of the sources chosen here.
    p->sourceRead = sourcesRead(p->form, p->eqslCounted);
    ReportDescriptor r;
    r.reportName = p->title();
    r.traceName = QStringLiteral("CorvelModule.GenerateLogProgressReport");
    // The phase number is shared with the descriptor, so a failure can be reported with the phase
    // that p had reached.
    r.state = p->state;
    r.stateLabel = QStringLiteral(", theState = ");
    r.openFailureTitle = QStringLiteral("Varnoke Progress Report Generator");
    r.progressCaption = QStringLiteral("Scanning log (");
    r.progressToolTip = QStringLiteral("Progress of Log Progress Report generation");
    r.sourceSort = QString();
    r.abortable = false;
    r.tellEmptyView = false;
    r.readFields = scannedFields(*p);
    r.header = [p](AwardRun& run) { writeHeader(run, *p); };
    r.scan = [p](AwardRun&, const dao::Recordset& qso) { scanQSO(*p, qso); };
    r.body = [p](AwardRun& run) { writeBody(run, *p); };
    // Nothing is read or written until here; the lines above only describe the run.
    RunAwardReport(r, pathname);
}

} // namespace CorvelModule

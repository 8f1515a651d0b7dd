// The up to four logged grid squares of a confirmed QSO against the grid
// squares LoTW reports: a disagreement resolved under the mismatch mode, the
// confirmed squares' letters, and the notes of a VUCC candidate.
#include "online/lotw/LoTWSyncRecord.h"

#include "adif/import/ImportState.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/LoTWSyncResults.h"
#include "online/LoTWSyncStamps.h"
#include "platform/ui/Dialogs.h"
#include "reference/locations/Geography.h"

namespace ADIF {

namespace {

// The four slots in a fixed order. kGridLetters, PreviousLoggedGrids and, when the grids are
// replaced, ImportedGrids use the same index, so the order must change in all of them or in none.
constexpr int kGridItems[4] = {Item::GRIDSQUARE, Item::APP_Varnoke_Grid2, Item::APP_Varnoke_Grid3,
                               Item::APP_Varnoke_Grid4};
constexpr char kGridLetters[4] = {'G', '2', '3', '4'};
// Passed to VUCCBandCheck in place of a band index, when the record has none (-1) and the QSO's
// propagation mode is "SAT".
constexpr int kSatellite = 8;

// The results file gets the note in any case, the debug log only while debugging is on.
void gridNote(const QSORecord& r, const QString& note) {
    RecordNote(r, note, LoTWService());
    if (Common::GetDebug())
        Common::DebugLog(QStringLiteral("ADIF.ImportLotWQSLRecord, ") + note);
}

// The band is one VUCC tracks: its box, or a satellite QSO with "Satellite".
bool bandSought(const dao::Recordset& rs, const LoTWRecord& rec) {
    if (rec.RecordVUCCBandIndex != -1)
        return Options::VUCCBandCheck(rec.RecordVUCCBandIndex);
    return CorvelModule::GetQSOField(rs, Item::PROP_MODE) == QLatin1String("SAT") && Options::VUCCBandCheck(kSatellite);
}

// Adds the letter of one confirmed slot. Only a confirmation that is new marks the uploads as
// modified: with "G" known before, confirming G and 2 marks them for the 2 alone.
void confirmLetter(dao::Recordset& rs, LoTWRecord& rec, char letter) {
    rec.LoTWConfirmations += QLatin1Char(letter);
    if (!rec.PriorLoTWConfirmations.contains(QLatin1Char(letter)))
        MarkUploadsModified(rs);
}

// The note is written first, with the texts the caller collected, because the update then
// overwrites the four logged squares it speaks of.
void replaceLoggedGrids(dao::Recordset& rs, LoTWRecord& rec, const QString& lotwGrids, const QString& loggedGrids) {
    rec.GridUpdated = true;
    gridNote(rec.values(), loggedGrids.isEmpty()
                 ? QStringLiteral("log vs LotW mismatch: updated logged grid squares with ") + lotwGrids +
                       QStringLiteral(" from LoTW; no grid squares were previously logged")
                 : QStringLiteral("log vs LotW mismatch: updated logged grid squares with ") + lotwGrids +
                       QStringLiteral(" from LoTW; grid squares previously logged were ") + loggedGrids);
    UpdateLoggedGridsFromLoTW(rs, rec);
}

// Works in two passes. The first looks for LoTW squares that the log lacks and settles them under
// the mismatch mode; the second goes through the logged squares, as they stand by then, and gives
// a letter to each one LoTW confirms.
void multiGrid(dao::Recordset& rs, LoTWRecord& rec) {
    const QSORecord& r = rec.values();
    rec.State = 90;
    QStringList unmatched;
    for (int k = 0; k < r.import().ImportedGridCount; ++k) {
        const QString& lotw = r.import().ImportedGrids[static_cast<size_t>(k)];
        bool matched = false;
        // Order doesn't matter: a LoTW square may match any of the four slots, so the same squares
        // logged in another order are no mismatch.
        for (int item : kGridItems)
            if (GridsAreCompatible(CorvelModule::GetQSOField(rs, item), lotw)) {
                matched = true;
                break;
            }
        // Text that is no grid square is left out, so a malformed item can't set off a replacement
        // of the logged squares.
        if (!matched && DXGridModule::IsGridSquare(lotw))
            unmatched << lotw;
    }
    // Without a VUCC band index the mismatch isn't resolved and the logged squares stay; the
    // second pass still runs.
    if (!unmatched.isEmpty() && rec.RecordVUCCBandIndex != -1) {
        rec.State = 92;
        QString loggedGrids;
        for (size_t i = 0; i < 4; ++i) {
            // Collected before the mode is applied, since a replacement rewrites these four items.
            // UpdatedGridSquares takes the first four characters of each logged square,
            // PreviousLoggedGrids the full text.
            const QString logged = CorvelModule::GetQSOField(rs, kGridItems[i]);
            loggedGrids = AppendGrid(loggedGrids, logged);
            rec.UpdatedGridSquares = AppendGrid(rec.UpdatedGridSquares, logged.left(4));
            rec.PreviousLoggedGrids[i] = logged;
        }
        QString lotwGrids;
        for (const QString& grid : r.import().ImportedGrids)
            if (!grid.isEmpty())
                lotwGrids = AppendGrid(lotwGrids, grid);
        const QString shownLoTW = lotwGrids.isEmpty() ? QStringLiteral("(none)") : lotwGrids;
        const QString retained = QStringLiteral("log vs LotW mismatch: retained logged grid squares = ") + loggedGrids +
                                 QStringLiteral(", LotW grid squares = ") + shownLoTW;
        // The same mode numbers as in SyncField, but decided once for all four squares together. A
        // mode other than 0, 2 or 3 keeps the logged squares without a note.
        switch (GetLotWQSLMismatchMode()) {
        case 0: replaceLoggedGrids(rs, rec, lotwGrids, loggedGrids); break;
        case 2: {
            rec.State = 95;
            const QString sep = QStringLiteral("\r\r\n");
            const QString question = QStringLiteral("Call: ") + CorvelModule::GetQSOField(rs, Item::Call) +
                                     QStringLiteral(", Begin: ") + QuestionBegin(rs) + QStringLiteral(", Band: ") +
                                     CorvelModule::GetQSOField(rs, Item::Band) + QStringLiteral(", Mode: ") +
                                     CorvelModule::GetQSOField(rs, Item::Mode) + sep +
                                     QStringLiteral("logged grid squares = ") + loggedGrids + sep +
                                     QStringLiteral("LotW grid squares = ") + shownLoTW + sep +
                                     QStringLiteral("overwrite logged gridsquares with LoTW grid squares?");
            if (platform::Dialogs::current().msgBox(question, platform::vbYesNo,
                                                    QStringLiteral("Resolve inconsistency between logged data and "
                                                                   "LotW data")) == platform::vbYes)
                replaceLoggedGrids(rs, rec, lotwGrids, loggedGrids);
            else
                gridNote(rec.values(), retained);
            break;
        }
        case 3: gridNote(rec.values(), retained); break;
        default: break;
        }
        // Set in every mode, also after a replacement, unlike SyncField, which marks only a value
        // it kept.
        SetItem(rs, Item::APP_Varnoke_SELECT, QStringLiteral("Y"));
    }
    rec.State = 100;
    QStringList unconfirmed;
    for (size_t i = 0; i < 4; ++i) {
        // Read from the row again, so squares just replaced are compared in their new form. With
        // FN42 and FN43 logged and only FN42 reported, slot one gets its "G" and FN43 goes to the
        // unconfirmed list.
        const QString logged = CorvelModule::GetQSOField(rs, kGridItems[i]).trimmed();
        if (logged.isEmpty())
            continue;
        bool confirmed = false;
        for (int k = 0; k < r.import().ImportedGridCount && !confirmed; ++k)
            confirmed = GridsAreCompatible(logged, r.import().ImportedGrids[static_cast<size_t>(k)]);
        if (confirmed)
            confirmLetter(rs, rec, kGridLetters[i]);
        else
            unconfirmed << logged;
    }
    if (!unconfirmed.isEmpty()) {
        const QString note =
            QStringLiteral("VUCC candidate doesn't confirm one or more logged grid squares: ") +
            unconfirmed.join(QStringLiteral(", "));
        // The operator is told only when the band counts for VUCC under the options; otherwise the
        // note goes to the debug log alone.
        if (bandSought(rs, rec))
            gridNote(rec.values(), note);
        else
            Common::DebugLog(QStringLiteral("ADIF.ImportLotWQSLRecord, ") + note);
    }
}

} // namespace

// Letter case is ignored. FN42 matches FN42ab in either direction, since a 4-character square
// contains the 6-character one. FN42ab against FN42cd matches only when the option to ignore
// subsquare mismatches is set. An empty square matches only another empty one.
bool GridsAreCompatible(const QString& logged, const QString& lotw) {
    try {
        const QString l = logged.toUpper();
        const QString r = lotw.toUpper();
        if (l == r)
            return true;
        if (r.size() == 6 && l.size() == 4)
            return r.left(4) == l;
        if (r.size() == 4 && l.size() == 6)
            return l.left(4) == r;
        // Other lengths end up here as well: an 8-character locator against its own first four
        // matches only with the option set.
        return Options::IgnoreLotWSubsquareMismatchCheck() && !l.isEmpty() && !r.isEmpty() && l.left(4) == r.left(4);
    } catch (const std::exception& e) {
        // Compatible: a square taken as matched keeps the logged squares,
        // where an unmatched one could have them replaced by LoTW's.
        Common::ProcedureScope("ADIF").report(e);
        return true;
    }
}

QString AppendGrid(const QString& list, const QString& grid) {
    try {
        // A blank square returns the list unchanged, so callers can pass empty slots without
        // getting stray commas.
        if (grid.trimmed().isEmpty())
            return list;
        // Only 6-character squares are brought to the usual form, "fn42AB" to "FN42ab"; other
        // lengths are added as they are.
        const QString shown = grid.size() == 6 ? grid.left(4).toUpper() + grid.mid(4).toLower() : grid;
        return list.isEmpty() ? shown : list + QLatin1Char(',') + shown;
    } catch (const std::exception& e) {
        Common::ProcedureScope("ADIF").report(e);
        return QString();
    }
}

// Puts LoTW's squares into the four slots in the order reported. The row must be in edit, and an
// exception is passed on after it is reported, so the caller learns that the slots may be only
// partly written.
void UpdateLoggedGridsFromLoTW(dao::Recordset& rs, LoTWRecord& rec) {
    try {
        const QSORecord& r = rec.values();
        for (size_t n = 0; n < 4; ++n) {
            // Slots beyond LoTW's count are emptied: two reported squares fill the first two slots
            // and clear the third and fourth, so no old square stays beside the new ones.
            const QString grid = static_cast<int>(n) < r.import().ImportedGridCount ? r.import().ImportedGrids[n] : QString();
            SetItem(rs, kGridItems[n], grid);
            rec.PostSyncData[static_cast<size_t>(kGridItems[n])] = grid;
            Common::DebugLog(QStringLiteral("ADIF.UpdateLoggedGridsFromLoTW, ") + CorvelModule::QSOFieldName(kGridItems[n]) +
                             QStringLiteral(" = ") + grid);
        }
        MarkUploadsModified(rs);
    } catch (const std::exception& e) {
        Common::ProcedureScope("ADIF").report(e);
        throw;
    }
}

// Chooses between two ways of comparing. With at most one square on each side, SyncField handles
// the grid like any other item; two or more on either side need the comparison of whole sets in
// multiGrid.
void ReconcileGridSquares(dao::Recordset& rs, LoTWRecord& rec) {
    const QSORecord& r = rec.values();
    rec.State = 85;
    int loggedCount = 0;
    for (int item : kGridItems)
        if (!CorvelModule::GetQSOField(rs, item).trimmed().isEmpty())
            ++loggedCount;
    if (Common::GetDebug())
        Common::DebugLog(QStringLiteral("ADIF.ImportLotWQSLRecord, LogGridCount = ") + QString::number(loggedCount) +
                         QStringLiteral(", ImportedGridCount = ") + QString::number(r.import().ImportedGridCount));
    if (r.import().ImportedGridCount >= 2 || loggedCount >= 2) {
        multiGrid(rs, rec);
        return;
    }
    // Tested only for the single square; the comparison of several has already returned by now.
    if (!rec.LoTWGridsValid)
        return;
    rec.State = 104;
    // True also covers an empty grid just filled from LoTW and one just overwritten, so both count
    // as confirmed and get the "G".
    if (SyncField(rs, Item::GRIDSQUARE, rec)) {
        confirmLetter(rs, rec, 'G');
    } else if (r.import().ImportedGridCount > 0 && bandSought(rs, rec)) {
        gridNote(rec.values(), QStringLiteral("VUCC candidate specifies a grid square ") + r[Item::GRIDSQUARE] +
                 QStringLiteral(" that doesn't match the logged QSO's grid square ") +
                 CorvelModule::GetQSOField(rs, Item::GRIDSQUARE));
    }
}

} // namespace ADIF

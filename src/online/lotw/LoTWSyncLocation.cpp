// The location LoTW reports for a confirmed QSO, before any award phase uses
// it: old subdivision codes corrected, the grid squares, US state and CQ
// zone judged, the record's VUCC band, and the notes of a VUCC candidate
// whose grid squares are missing or invalid.
#include "online/lotw/LoTWSyncRecord.h"

#include "adif/import/ImportState.h"
#include "adif/import/ImportValues.h"
#include "adif/import/ProvinceCorrections.h"
#include "adif/USCounty.h"
#include "awards/kit/AwardProgressColumns.h"
#include "awards/window/AwardProgressDisplays.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/ZoneText.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/LoTWSyncResults.h"
#include "reference/locations/Geography.h"

namespace ADIF {

namespace {

// Column for satellite QSOs, passed both to the VUCC band option and to the progress field lookup.
// No band can collide with it, since RecordVUCCBandIndex turns 8 and above into 0.
constexpr int kSatelliteColumn = 8;

// A record without a state is left alone, so the correction function is not asked about a missing
// value.
void correctState(QSORecord& r, QString (*correct)(const QString&)) {
    if (r.given(Item::State))
        r[Item::State] = correct(r[Item::State]);
}

// The status word of the logged grid square's VUCC cell.
QString vuccStatus(const QString& square, int column) {
    // A progress table that is not open, a square without a row and an unlisted letter are all
    // reported as "unworked", so the caller gets a usable word in each case.
    dao::Recordset progress = VUCCModule::GetVUCCProgressRecordset();
    if (!progress.isOpen())
        return QStringLiteral("unworked");
    // Progress is looked up by the four-character square, so a logged FN42ab is searched as FN42.
    progress.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("GRID"), square.left(4)));
    if (progress.noMatch())
        return QStringLiteral("unworked");
    const QString letter = VUCCModule::GetVUCCProgressField(progress, column);
    if (letter == QLatin1String("V"))
        return QStringLiteral("award credit granted");
    if (letter == QLatin1String("F") || letter == QLatin1String("C"))
        return QStringLiteral("confirmed");
    if (letter == QLatin1String("W") || letter == QLatin1String("R"))
        return QStringLiteral("worked");
    return QStringLiteral("unworked");
}

// Runs only once LoTWGridsValid has come out false, so the record has either several grids with a
// bad one among them, or a single grid that is missing or bad. It changes no QSO field; apart from
// State, its results are the note and the debug line.
void gridNotes(dao::Recordset& rs, LoTWRecord& rec) {
    const QSORecord& r = rec.values();
    // The propagation mode comes from the logged QSO, not from LoTW's record, so rs must stand on
    // the matched QSO.
    const bool satellite = CorvelModule::GetQSOField(rs, Item::PROP_MODE) == QLatin1String("SAT");
    const int band = rec.RecordVUCCBandIndex;
    // Without a VUCC band (-1) only a satellite QSO can be sought, through the satellite column.
    // Otherwise the option of the record's own band decides.
    auto bandSought = [&]() {
        return band == -1 ? satellite && Options::VUCCBandCheck(kSatelliteColumn) : Options::VUCCBandCheck(band);
    };
    if (r.import().ImportedGridCount >= 2) {
        rec.State = 58;
        QString message = QStringLiteral("VUCC candidate specifies one or more invalid grid squares: ");
        bool listed = false;
        for (int k = 0; k < r.import().ImportedGridCount; ++k) {
            const QString& grid = r.import().ImportedGrids[static_cast<size_t>(k)];
            // A bad grid is listed only if the band is sought. When it is not, listed stays false
            // and just the debug line below is written, with no note for the user.
            if (DXGridModule::IsGridSquare(grid) || !bandSought())
                continue;
            message += (listed ? QStringLiteral(", ") : QString()) + grid;
            listed = true;
        }
        if (listed) {
            RecordNote(r, message, LoTWService());
            Common::DebugLog(message);
        } else {
            Common::DebugLog(QStringLiteral("ADIF.ImportLotWQSLRecord one or more invalid grids, no Message"));
        }
        return;
    }
    rec.State = 60;
    const QString logged = CorvelModule::GetQSOField(rs, Item::GRIDSQUARE);
    const bool usable = DXGridModule::IsGridSquare(logged);
    QString status;
    // The column is still -1 for a QSO that is neither by satellite nor on a VUCC band, so the
    // next test checks for a negative column before it asks the option or looks up a status.
    const int column = satellite ? kSatelliteColumn : band;
    if (column >= 0 && Options::VUCCBandCheck(column) && Options::RealtimeProgressDisplayCheck(kVUCCRealtime) && usable)
        status = vuccStatus(logged, column);
    rec.State = 62;
    QString message;
    // Either a sought satellite column or a sought band is reason enough for a note. The test for
    // -1 keeps a missing band from being used as a column number.
    if ((satellite && Options::VUCCBandCheck(kSatelliteColumn)) || (band != -1 && Options::VUCCBandCheck(band))) {
        // A grid that is present here has already failed IsGridSquare, so being given is enough to
        // tell an invalid grid from a missing one.
        message = r.given(Item::GRIDSQUARE)
                      ? QStringLiteral("VUCC candidate specifies an invalid grid square ") + r[Item::GRIDSQUARE]
                      : QStringLiteral("VUCC candidate doesn't specify a grid square");
        // The user's own square is added for comparison. A logged FN42ab with status confirmed
        // gives "(logged grid square FN42ab status: FN42 confirmed)".
        if (usable)
            message += QStringLiteral(" (logged grid square ") + logged + QStringLiteral(" status: ") + logged.left(4) +
                       QLatin1Char(' ') + status + QLatin1Char(')');
    }
    if (!message.isEmpty()) {
        RecordNote(r, message, LoTWService());
        Common::DebugLog(message);
    } else {
        Common::DebugLog(QStringLiteral("ADIF.ImportLotWQSLRecord single invalid grid, no Message"));
    }
}

} // namespace

// An index of 7 is returned as it is, while 8 or 10 becomes 0. A negative index passes through,
// and gridNotes takes -1 as no VUCC band.
qint16 RecordVUCCBandIndex(const QString& band) {
    const qint16 index = VUCCProgressTableDefinitions::ExtendedVUCCBandIndex(band);
    // The microwave bands all count in the column "13 CM and up".
    return index >= 8 ? qint16(0) : index;
}

// Corrects the record in place first and judges it afterwards, so the checks and any later reader
// see the corrected values. rs must be on the matched QSO, because the earlier confirmations and
// the logged grid are read from it.
void CheckLocationValidity(dao::Recordset& rs, LoTWRecord& rec) {
    QSORecord& r = rec.values();
    rec.State = 38;
    rec.WASEntity = false;
    rec.CountyStateMismatch = false;
    const qint16 entity = rec.LoTWDXCC;
    // The DXCC entities that count for US states: the United States (291), Alaska (6) and Hawaii
    // (110).
    const bool usEntity = entity == 291 || entity == 6 || entity == 110;
    // With the option off no subdivision is corrected, but WASEntity must still be set. It comes
    // out true for the same three entities on either path.
    if (!Options::EnableSubdivisionInvalidityCheck()) {
        rec.WASEntity = usEntity;
    } else if (entity == 1) {
        correctState(r, CorrectCanadianProvince);
    } else if (entity == 248) {
        correctState(r, CorrectItalianProvince);
    } else if (entity == 225) {
        correctState(r, CorrectSardinianProvince);
    } else if (usEntity) {
        rec.State = 39;
        if (r.given(Item::State) && r.given(Item::CNTY)) {
            // The county is copied before the correction overwrites it, because the mismatch is
            // judged on what LoTW sent. State NH with county "MA,Middlesex" compares NH with MA
            // and sets the flag.
            const QString reported = r[Item::CNTY];
            r[Item::CNTY] = CorrectUSCounty(r[Item::State], reported, QString());
            rec.CountyStateMismatch = r[Item::State] != reported.left(2);
        }
        rec.WASEntity = true;
    }

    rec.State = 41;
    rec.PriorLoTWConfirmations = CorvelModule::GetQSOField(rs, Item::APP_Varnoke_LotWConfirmation);
    // The flags start out false and are raised only by a check that passes, so a record without a
    // grid, state or zone ends up with none of them valid.
    rec.LoTWConfirmations.clear();
    rec.LoTWGridsValid = false;
    rec.LoTWStateValid = false;
    rec.LoTWCQZoneValid = false;
    ParseImportedVUCC_Grids(r);
    // With several grids the verdict starts true and one bad grid is enough to turn it false.
    if (r.import().ImportedGridCount >= 2) {
        rec.LoTWGridsValid = true;
        QStringList shown;
        for (int k = 0; k < r.import().ImportedGridCount; ++k) {
            // Taken by reference, so the cut to six characters stays in the record and gridNotes
            // later lists the shortened text. FN42ab12 becomes FN42ab.
            QString& grid = r.import().ImportedGrids[static_cast<size_t>(k)];
            if (grid.size() > 6)
                grid = grid.left(6);
            if (!DXGridModule::IsGridSquare(grid))
                rec.LoTWGridsValid = false;
            shown << grid;
        }
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("ADIF.ImportLotWQSLRecord, ") + QString::number(r.import().ImportedGridCount) +
                             QStringLiteral(" LotW grids = ") + shown.join(QStringLiteral(", ")));
        Common::DebugLog(rec.LoTWGridsValid ? QStringLiteral("   all LoTW grids are valid")
                                            : QStringLiteral("   at least one LoTW grid is invalid"));
    } else {
        if (r[Item::GRIDSQUARE].size() > 6)
            r[Item::GRIDSQUARE] = r[Item::GRIDSQUARE].left(6);
        // Without a grid LoTWGridsValid keeps its false value, and that sends the record to
        // gridNotes for the note on a missing square.
        if (r.given(Item::GRIDSQUARE)) {
            if (Common::GetDebug())
                Common::DebugLog(QStringLiteral("ADIF.ImportLotWQSLRecord, LotW grid = ") + r[Item::GRIDSQUARE]);
            rec.LoTWGridsValid = DXGridModule::IsGridSquare(r[Item::GRIDSQUARE]);
            Common::DebugLog(rec.LoTWGridsValid ? QStringLiteral("   LoTW grid is valid")
                                                : QStringLiteral("   LoTW grid is invalid"));
        }
    }

    rec.State = 44;
    // A 291 record needs a state with an index of at least 1, or DC, which has a test of its own.
    // Without a state the flag stays false.
    if (entity == 291) {
        if (r.given(Item::State))
            rec.LoTWStateValid = WASProgressTableDefinitions::GetStateIndex(r[Item::State]) >= 1 ||
                                 r[Item::State].toUpper() == QLatin1String("DC");
    } else if (entity == 6 || entity == 110) {
        rec.State = entity == 6 ? 45 : 57;
        // Each of these two entities is a single state, so a missing state is filled in from the
        // entity and marked as a valid imported field. A state that LoTW did give is accepted
        // without a look at the table.
        if (!r.given(Item::State)) {
            r[Item::State] = entity == 6 ? QStringLiteral("AK") : QStringLiteral("HI");
            r.import().ImportedFieldValid[Item::State] = true;
        }
        rec.LoTWStateValid = true;
    }

    rec.State = 50;
    if (r.given(Item::CQZ)) {
        // Text that cannot be read as a zone becomes 0 and fails the same test as a zone outside 1
        // to 40.
        const int zone = CorvelModule::ParseZone(r[Item::CQZ], CorvelModule::ZoneReading::Digits).value_or(0);
        rec.LoTWCQZoneValid = zone > 0 && zone < 41;
    }
    rec.State = 57;
    // Must be set before gridNotes is called, which reads the band index from the record.
    rec.RecordVUCCBandIndex = RecordVUCCBandIndex(r[Item::Band]);
    if (!rec.LoTWGridsValid)
        gridNotes(rs, rec);
}

} // namespace ADIF

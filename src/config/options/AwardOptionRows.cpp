/*
 * Builds one table of rows that ties each award setting's key to its form, its default, the
 * control that shows it, the load step that reads it and the moment it is saved. The table is made
 * once, on the first call of Rows(), and afterwards only read; RowOf searches it by key. Most keys
 * are put together from a prefix and a band or mode name, and the naming functions at the end turn
 * the control's index into that name. Since the same index goes into the key and into the row,
 * loop bounds and name ranges have to agree. Rows are referred to by position, so new ones must
 * not be inserted after a position has been taken.
 */
#include "config/options/AwardOptionRows.h"

#include "awards/vucc/VUCCModule.h"
#include "logdb/schema/WASProgressTableDefinitions.h"

namespace AwardOptionRows {

namespace {

using OptionTable::Form;
using OptionTable::Row;
using OptionTable::Saved;
using Key = Options::Key;

// Looks up a name whose index starts at first instead of 0. With kBands, first 3 and count 11,
// index 13 reads names[10], "2M", while 2 and 14 give an empty string. The count must not exceed
// the array's length, as nothing else bounds the access.
QString named(const char* const* names, int first, int count, int index) {
    return index >= first && index < first + count ? QString::fromLatin1(names[index - first]) : QString();
}

// Takes the rows as a parameter so that buildAwardRows can search its own half-built table; going
// through Rows() there would re-enter the static that is still being initialized. If a key were
// present twice, the first row would win.
int RowOfIn(const std::vector<Row>& rows, const QString& key) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// The DXCC and WAZ keys share this list, which has no 60M. The Marathon and WPX lists do have it,
// so they keep arrays of their own and the same band has another index there.
const char* const kBands[] = {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"};

// Collects the rows of the one section "Award", so that the calls below name only what differs
// between them.
class AwardTable : public OptionTable::TableRows {
public:
    // Gives back the row's position and not a reference, because a later push_back can move the
    // rows. The callers use the position to set a range or to point one row's default at another
    // row.
    int add(const QString& key, Form form, const QString& fallback, Key option, int index, int group, Saved saved) {
        rows.push_back(OptionTable::MakeRow(QStringLiteral("Award"), key, form, fallback, option, index, group, saved));
        return static_cast<int>(rows.size()) - 1;
    }
    // The form comes last with Check as its default, so only the VUCC and WAS calls that need Flag
    // have to name it.
    int check(const QString& key, const char* fallback, Key option, int index, int group, Saved saved,
              Form form = Form::Check) {
        return add(key, form, QString::fromLatin1(fallback), option, index, group, saved);
    }
    // A key no control of this window holds: another window, or the log's
    // settings, read it.
    int elsewhere(const QString& key, Form form, const QString& fallback) {
        // With no control behind the row, Key::Count and kNoIndex fill the places of the option
        // and its index. The group ReadElsewhere is what the loops at the end of buildAwardRows
        // test for.
        return add(key, form, fallback, Key::Count, OptionTable::kNoIndex, ReadElsewhere, Saved::OnChange);
    }
};

// The order of the calls is the order of the table, which the load follows. The rows for other
// readers come last, because one of their loops first checks which keys already have a row.
std::vector<Row> buildAwardRows() {
    AwardTable t;
    const Saved handler = Saved::OnChange;
    const Saved unload = Saved::AtUnload;
    const QString award = QStringLiteral("Award");

    // DXCC bands and modes.
    for (int band = 3; band <= 13; ++band)
        t.check(award + DXCCBandName(band), "1", Key::AwardCheck, band, DXCCChoices, unload);
    // The modes continue the bands' numbering in the same AwardCheck controls: 3 to 13 are bands
    // and 14 to 17 modes, so the two loops must not overlap. The keys come out as "Award160M" or
    // "AwardPhone".
    for (int mode = 14; mode <= 17; ++mode)
        t.check(award + DXCCModeName(mode), "1", Key::AwardCheck, mode, DXCCChoices, unload);

    // Counting options, then WAZ Mixed and 5-band.
    t.check(QStringLiteral("DXCCQRP"), "0", Key::DXCCQRPCheck, 0, CountingOptions, handler);
    t.check(QStringLiteral("HideUnworkedDXCCEntities"), "0", Key::HideUnworkedDXCCEntitiesCheck, 0, CountingOptions,
            handler);
    t.add(QStringLiteral("ExpirationAge"), Form::Text, QString(), Key::ExpirationAge, 0, CountingOptions, handler);
    t.add(QStringLiteral("MarathonMaxPower"), Form::Text, QString(), Key::MaxPower, 0, CountingOptions, handler);
    t.check(QStringLiteral("MarathonIgnorePropagationMode"), "0", Key::IgnorePropagationModeCheck, 0, CountingOptions,
            handler);
    t.check(QStringLiteral("MarathonConfirmedLowRiskCheck"), "1", Key::MarathonConfirmedLowRiskCheck, 0,
            CountingOptions, handler);
    t.check(QStringLiteral("WAZMixedAward"), "1", Key::WAZMixedCheck, 0, CountingOptions, unload);
    t.check(QStringLiteral("WAZ5BandAward"), "0", Key::WAZ5BandCheck, 0, CountingOptions, unload);

    // WAZ: all ten band boxes are written back, but the load reads only 160
    // and 6 m (the five-band option sets the others).
    for (int band = 3; band <= 12; ++band)
        t.check(QStringLiteral("WAZBandAward") + DXCCBandName(band), "0", Key::WAZBandCheck, band, AwardChoices, unload);
    for (int mode = 15; mode <= 22; ++mode)
        t.check(QStringLiteral("WAZModeAward") + WAZKeyModeName(mode), "1", Key::WAZModeCheck, mode, AwardChoices,
                unload);
    // Only the modes up to 20 (Digital) have a box per band; Sat and EME exist just as mode
    // awards. Band 4 with mode 15 gives the key "WAZBandModeAward-80M-SSB" and the box (4 - 2) +
    // 11 * 0 = 2; band 11 with mode 20 gives box 9 + 55 = 64. As band - 2 stays below 11, no two
    // of the 48 pairs share a box.
    for (int band = 4; band <= 11; ++band)
        for (int mode = 15; mode <= 20; ++mode)
            t.check(QStringLiteral("WAZBandModeAward-") + DXCCBandName(band) + QLatin1Char('-') + WAZKeyModeName(mode),
                    "0", Key::WAZBandModeCheck, WAZBandModeIndex(band, mode), AwardChoices, unload);

    // CQ DX Marathon.
    t.check(QStringLiteral("MarathonMixedAward"), "1", Key::MarathonMixedCheck, 0, AwardChoices, unload);
    t.check(QStringLiteral("MarathonChallengeAward"), "0", Key::MarathonChallengeCheck, 0, AwardChoices, unload);
    // Twelve bands, one more than the DXCC list because of 60M; the indexes 5 to 16 match the
    // range in MarathonBandName.
    for (int band = 5; band <= 16; ++band)
        t.check(QStringLiteral("MarathonBandAward") + MarathonBandName(band), "0", Key::MarathonBandCheck, band,
                AwardChoices, unload);
    for (int mode = 18; mode <= 20; ++mode)
        t.check(QStringLiteral("MarathonModeAward") + MarathonModeName(mode), "0", Key::MarathonModeCheck, mode,
                AwardChoices, unload);

    // VUCC, WAS and WPX: written by their boxes only.
    for (int band = 2; band <= 8; ++band)
        t.check(QStringLiteral("VUCCBandAward") + VUCCProgressTableDefinitions::VUCCBandFieldName(band), "0",
                Key::VUCCBandCheck, band, AwardChoices, handler, Form::Flag);
    // This box has index 0 in the same controls as the single bands 2 to 8, and its key is written
    // out because no band name belongs to it.
    t.check(QStringLiteral("VUCCBand13cmAndUp"), "0", Key::VUCCBandCheck, 0, AwardChoices, handler, Form::Flag);
    for (int band = 3; band <= 16; ++band)
        t.check(QStringLiteral("WASBandAward") + WASProgressTableDefinitions::WASBandFieldName(static_cast<qint16>(band)),
                "0", Key::WASBandCheck, band, AwardChoices, handler, Form::Flag);
    for (int mode = 19; mode <= 25; ++mode)
        t.check(QStringLiteral("WASModeAward") + WASProgressTableDefinitions::WASModeFieldName(static_cast<qint16>(mode)),
                "0", Key::WASModeCheck, mode, AwardChoices, handler, Form::Flag);
    t.check(QStringLiteral("WASQRP"), "0", Key::WASQRPCheck, 0, AwardChoices, handler);
    t.check(QStringLiteral("WASAward"), "0", Key::WASCheck, 0, AwardChoices, handler);
    for (int band = 0; band <= 10; ++band)
        t.check(QStringLiteral("WPXBandAward") + WPXBandName(band), "0", Key::WPXBandCheck, band, AwardChoices, handler);
    for (int mode = 1; mode <= 3; ++mode)
        t.check(QStringLiteral("WPXModeAward") + WPXModeName(mode), "0", Key::WPXModeCheck, mode, AwardChoices, handler);
    t.check(QStringLiteral("WPXAward"), "0", Key::WPXCheck, 0, AwardChoices, handler);

    // Reports.
    t.check(QStringLiteral("EnableSubdivisionInvalidity"), "1", Key::EnableSubdivisionInvalidityCheck, 0, AwardChoices,
            unload);
    // The position that add returns goes straight into range, which ties the limits 0 and 2 to
    // this very row.
    t.range(t.add(QStringLiteral("ReportDateFormat"), Form::Choice, QStringLiteral("0"), Key::ReportDateFormatButton, 0,
                  AwardChoices, handler),
            0, 2);
    t.add(QStringLiteral("DXCCSummaryHTML"), Form::Text, QString(), Key::DXCCSummaryHTML, 0, AwardChoices, handler);

    // DXCC submission.
    t.check(QStringLiteral("DXCCSubmitCards"), "1", Key::DXCCSubmitCardsCheck, 0, DXCCSources, handler);
    t.check(QStringLiteral("DXCCSubmitLotW"), "1", Key::DXCCSubmitLotWCheck, 0, DXCCSources, handler);
    t.check(QStringLiteral("DXCCSubmitDeleted"), "1", Key::DXCCSubmitDeletedCheck, 0, SubmissionOptions, handler);
    t.range(t.add(QStringLiteral("DXCCSubmissionPriority"), Form::Choice, QStringLiteral("0"), Key::SubmissionPriority,
                  0, SubmissionOptions, handler),
            0, 1);
    t.add(QStringLiteral("RecordSheetLPP"), Form::Text, QStringLiteral("75"), Key::RecordSheetLPP, 0, SubmissionOptions,
          handler);
    t.check(QStringLiteral("EnableCreditOnlyQSOCreation"), "0", Key::EnableCreditOnlyQSOCreationCheck, 0,
            SubmissionOptions, handler);

    // Read by others: the box no load reads, the submission window's
    // sources, the QSL configuration's Club Log options, the window's own
    // load (IOTA, VUCC, regional and TRGA options), the log's opening (the
    // aging item and the per-log defaults), and the Marathon window.
    t.elsewhere(QStringLiteral("WASBandAwardEME"), Form::Flag, QStringLiteral("0"));
    for (const char* name : {"IOTA", "VUCC", "WAS", "WPX", "DXCC", "WAZ"})
        for (const char* source : {"SubmitCards", "SubmitLotW", "SubmiteQSL"}) {
            const QString key = QString::fromLatin1(name) + QString::fromLatin1(source);
            // Of the 18 combinations, DXCCSubmitCards and DXCCSubmitLotW already have rows with
            // controls of their own. Skipping them keeps each of these keys to a single row and
            // leaves 16 to add here.
            if (RowOfIn(t.rows, key) < 0)
                t.elsewhere(key, Form::Check, QStringLiteral("1"));
        }
    t.elsewhere(QStringLiteral("ClubLogSlow"), Form::Check, QStringLiteral("0"));
    t.elsewhere(QStringLiteral("ClubLogAltFileUpload"), Form::Check, QString());
    t.elsewhere(QStringLiteral("IotaBandCategory0"), Form::Check, QStringLiteral("1"));
    t.elsewhere(QStringLiteral("IotaBandCategory1"), Form::Check, QStringLiteral("0"));
    t.elsewhere(QStringLiteral("IotaBandCategory2"), Form::Check, QStringLiteral("0"));
    t.elsewhere(QStringLiteral("VUCC"), Form::Check, QStringLiteral("0"));
    t.elsewhere(QStringLiteral("HideUnworkedTRGAGrids"), Form::Check, QStringLiteral("1"));
    t.elsewhere(QStringLiteral("DOK"), Form::Check, QStringLiteral("0"));
    t.elsewhere(QStringLiteral("WAEDX"), Form::Check, QStringLiteral("0"));
    t.elsewhere(QStringLiteral("CQWAERegion"), Form::Check, QStringLiteral("0"));
    t.elsewhere(QStringLiteral("AgingOptionalItem"), Form::Text, QString());
    // The two keys that follow have an empty default of their own and name this row's position in
    // defaultFrom. The position stays right because later rows are only appended.
    const int preference = t.elsewhere(QStringLiteral("VUCCWASSubmissionPreference"), Form::Integer, QStringLiteral("0"));
    // elsewhere appends the row before the subscript is applied, so the reference is taken from
    // the vector after it has grown.
    for (const char* key : {"VUCCSubmissionPreference", "WASSubmissionPreference"})
        t.rows[static_cast<size_t>(t.elsewhere(QString::fromLatin1(key), Form::Integer, QString()))].defaultFrom = preference;
    // The Marathon window defaults the year to the current one and the
    // first information entry to the station callsign.
    t.elsewhere(QStringLiteral("MarathonYear"), Form::Text, QString());
    for (int entry = 0; entry <= 11; ++entry)
        t.elsewhere(QStringLiteral("MarathonInformation-") + QString::number(entry), Form::Text, QString());
    t.elsewhere(QStringLiteral("MarathonScoresheetCategory"), Form::Integer, QStringLiteral("3"));
    t.elsewhere(QStringLiteral("MarathonScoresheetClass"), Form::Integer, QStringLiteral("2"));
    t.elsewhere(QStringLiteral("ClubLogAutoUpload"), Form::Check, QStringLiteral("0"));
    t.elsewhere(QStringLiteral("ClubLogEmailAddress"), Form::Text, QString());
    t.elsewhere(QStringLiteral("ClubLogPassword"), Form::Text, QString());
    t.elsewhere(QStringLiteral("QRZAutoUpload"), Form::Check, QStringLiteral("0"));
    // The load's boxes and button groups: a text that is no number gives the
    // default, which their handlers store as the box takes it; a number the
    // control cannot take leaves it as the window made it, with an error
    // line, and the unload writes what the box then holds.
    for (Row& row : t.rows)
        if (row.group != ReadElsewhere && (row.form == Form::Check || row.form == Form::Flag || row.form == Form::Choice)) {
            row.keepsControlOnRefusal = true;
            row.reportsKeptControl = true;
        }
    // This reaches the five Integer rows: the three submission preferences and the Marathon
    // scoresheet's category and class. It has to come after the last elsewhere call, since a row
    // added later would miss its limits.
    for (Row& row : t.rows)
        if (row.form == Form::Integer && row.group == ReadElsewhere) {
            row.low = -1;
            row.high = 32767;
        }
    // A member of a local object is not moved implicitly on return, so without std::move the whole
    // vector would be copied.
    return std::move(t.rows);
}

} // namespace

const std::vector<Row>& Rows() {
    // Initialized once, even when threads make the first call together, and not changed
    // afterwards, so references to rows and positions from RowOf stay valid while the program
    // runs.
    static const std::vector<Row> rows = buildAwardRows();
    return rows;
}

int RowOf(const QString& key) { return RowOfIn(Rows(), key); }

const QStringList& UserDigitalModeFamilies() {
    static const QStringList families{"CHIP",  "DOMINO", "FST4",  "FT2", "FT4", "FT8",   "HELL", "JT4", "JT65",
                                      "JT9",   "MFSK",   "ISCAT", "OLIVIA", "PAC", "PSK", "QRA64", "Q65", "THRB"};
    return families;
}

// Each award numbers its bands in its own way: 20M is 7 here, 10 in MarathonBandName and 5 in
// WPXBandName. An index must therefore go only to the function of its own award.
QString DXCCBandName(int index) { return named(kBands, 3, 11, index); }

QString DXCCModeName(int index) {
    static const char* const modes[] = {"Phone", "CW", "RTTY", "PSK31"};
    return named(modes, 14, 4, index);
}

// These texts become part of the keys, so a changed spelling makes another key, and a value stored
// under the old one is no longer found.
QString WAZKeyModeName(int index) {
    static const char* const modes[] = {"SSB", "CW", "RTTY", "AM", "SSTV", "Digital", "Sat", "EME"};
    return named(modes, 15, 8, index);
}

QString MarathonBandName(int index) {
    static const char* const bands[] = {"160M", "80M", "60M", "40M", "30M", "20M",
                                        "17M",  "15M", "12M", "10M", "6M",  "2M"};
    return named(bands, 5, 12, index);
}

QString MarathonModeName(int index) {
    static const char* const modes[] = {"SSB", "CW", "Digital"};
    return named(modes, 18, 3, index);
}

QString WPXBandName(int index) {
    static const char* const bands[] = {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M"};
    return named(bands, 0, 11, index);
}

QString WPXModeName(int index) {
    static const char* const modes[] = {"SSB", "CW", "Digital"};
    return named(modes, 1, 3, index);
}

} // namespace AwardOptionRows

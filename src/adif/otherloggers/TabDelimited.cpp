/*
 * Imports a tab-delimited file, one line from the input buffer per ParseTDF call. The first line
 * that is not blank is the header: readHeader stores its column names and checks that the
 * essential ones are there. Later lines are cut at the tabs, and applyColumn sends each cell to
 * the record by the name of its column, through a table of simple conversions or a special case;
 * ImportRecord then stores the QSO. Column names and flags live in a static state between calls,
 * so ResetTDFState must run before another file. A refused header sets the stop flag, and further
 * lines are then ignored.
 */
#include "adif/otherloggers/TabDelimited.h"

#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportValues.h"
#include "adif/otherloggers/OtherLoggers.h"
#include "adif/import/RecordImport.h"
#include "adif/import/UserItemTags.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/LocaleText.h"
#include "common/TextHelpers.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QStringList>

#include <cmath>

namespace ADIF {

namespace {

// readHeader tests after adding a name, so a header is refused when its 200th column is reached.
constexpr int kMaxTDFColumns = 199;

// What must outlast a single ParseTDF call; there is one instance, so one file can be read at a
// time.
struct TDFState {
    // Names in small letters and in file order: entry i names field i of a line. Blanks around a
    // name are still there and are trimmed where it is used.
    QStringList columns;
    // Set once a header has been processed, even a refused one, so a second line is not tried as
    // header.
    bool headerRead = false;
    // True from the start of readHeader until the header has passed its checks; while it is true
    // ParseTDF leaves lines alone.
    bool stop = false;
};

TDFState& tdf() {
    static TDFState state;
    return state;
}

// How a cell's text is changed before ImportField gets it. Upper keeps the blanks at both ends,
// the two trimming capital forms give the same result, and Date goes through GetTDFDate.
enum class Cell { AsIs, Trimmed, TrimmedUpper, UpperTrimmed, Upper, Date };

// The item that a column fills and the conversion its cells need; columns that need checks or
// arithmetic are handled in applyColumn instead.
struct ColumnRule {
    int item;
    Cell how;
};

// The columns that fill one item, by name in small letters.
const QHash<QString, ColumnRule>& columnRules() {
    // Built on first use and then shared. insert replaces an entry of the same name, so where two
    // additions give the same name the later one counts, and their order matters.
    static const QHash<QString, ColumnRule> rules = [] {
        QHash<QString, ColumnRule> t;
        // Names are put in small letters because readHeader does the same with the header;
        // otherwise a lookup would miss.
        auto add = [&t](const QString& name, int item, Cell how) { t.insert(name.toLower(), ColumnRule{item, how}); };
        // named takes the column name from the log's own field definitions, fixed takes a literal
        // name, often a second spelling for the same item.
        auto named = [&](int item, Cell how) { add(CorvelModule::QSOFieldName(item), item, how); };
        auto fixed = [&](const char* name, int item, Cell how) { add(QString::fromLatin1(name), item, how); };
        fixed("name", Item::Name, Cell::AsIs);
        named(Item::Comment, Cell::AsIs);
        fixed("notes", Item::Comment, Cell::AsIs);
        fixed("remark", Item::Comment, Cell::AsIs);
        named(Item::QSLMsg, Cell::AsIs);
        named(Item::ADDRESS, Cell::AsIs);
        // Each of the eight user-defined items gets two names: "udf_3" and
        // "app_varnoke_user_defined_3" both fill FirstUserDefined + 3.
        for (int n = 0; n < 8; ++n) {
            add(QStringLiteral("app_varnoke_user_defined_%1").arg(n), Item::FirstUserDefined + n, Cell::AsIs);
            add(QStringLiteral("udf_%1").arg(n), Item::FirstUserDefined + n, Cell::AsIs);
        }
        // Some names share an item, such as "state" and "ve_prov". If a file has both columns,
        // both are applied, in the order of the header.
        const std::pair<const char*, int> trimmed[] = {
            {"dxccprefix", Item::DXCCPrefix}, {"qsl_rcvd", Item::QSL_Rcvd}, {"qsl_sent", Item::QSL_Sent},
            {"rst_rcvd", Item::RST_Rcvd}, {"rst_sent", Item::RST_Sent}, {"state", Item::State},
            {"ve_prov", Item::State}, {"qso_complete", Item::QSO_COMPLETE}, {"qso_random", Item::QSO_RANDOM},
            {"srx_string", Item::SRX_STRING}, {"stx_string", Item::STX_STRING}, {"age", Item::AGE},
            {"eq_call", Item::EQ_CALL}, {"rig", Item::RIG}, {"sig", Item::SIG}, {"sig_info", Item::SIG_INFO},
            {"email", Item::EMAIL}, {"web", Item::WEB}, {"app_varnoke_file", Item::APP_Varnoke_FILE},
            {"app_varnoke_lotw_member", Item::APP_Varnoke_LotW_MEMBER},
            {"app_varnoke_eqsl_member", Item::APP_Varnoke_EQSL_MEMBER}, {"qsl_sent_via", Item::QSL_SENT_VIA},
            {"qsl_rcvd_via", Item::QSL_RCVD_VIA}, {"force_init", Item::FORCE_INIT}, {"ms_shower", Item::MS_SHOWER},
            {"ant_path", Item::ANT_PATH}, {"app_varnoke_qsl_number", Item::APP_Varnoke_QSL_NUMBER},
            {"app_varnoke_submode", Item::APP_Varnoke_SUBMODE}, {"submode", Item::APP_Varnoke_SUBMODE},
            {"app_varnoke_select", Item::APP_Varnoke_SELECT}, {"app_varnoke_temp", Item::APP_Varnoke_TEMP},
            {"app_varnoke_audiofile", Item::APP_Varnoke_AudioFile}, {"sota_ref", Item::SOTA_REF}};
        for (const auto& [name, item] : trimmed)
            fixed(name, item, Cell::Trimmed);
        for (int item : {Item::CONT, Item::ITUZ, Item::CQZ, Item::CONTEST_ID, Item::GRIDSQUARE,
                         Item::APP_Varnoke_Grid2, Item::APP_Varnoke_Grid3, Item::APP_Varnoke_Grid4, Item::SRX,
                         Item::STX, Item::SAT_NAME, Item::APP_Varnoke_QRZcom_LogID})
            named(item, Cell::Trimmed);
        const std::pair<const char*, int> upper[] = {
            {"qsl_via", Item::QSL_Via}, {"pfx", Item::PFX}, {"eqsl_qsl_sent", Item::APP_Varnoke_EQSL_QSL_SENT},
            {"eqsl_qsl_rcvd", Item::APP_Varnoke_EQSL_QSL_RCVD}, {"lotw_qsl_sent", Item::APP_Varnoke_LotW_QSL_SENT},
            {"lotw_qsl_rcvd", Item::APP_Varnoke_LotW_QSL_RCVD}, {"eqsl_qslsdate", Item::APP_Varnoke_EQSL_QSLSDATE},
            {"eqsl_qslrdate", Item::APP_Varnoke_EQSL_QSLRDATE}, {"lotw_qslsdate", Item::APP_Varnoke_LotW_QSLSDATE},
            {"lotw_qslrdate", Item::APP_Varnoke_LotW_QSLRDATE},
            {"qrzcom_qso_download_status", Item::APP_Varnoke_QRZcom_QSL_Rcvd}, {"darc_dok", Item::APP_Varnoke_DOK},
            {"app_varnoke_iota_status", Item::IOTAVerified}, {"app_varnoke_vucc_status", Item::VUCCVerified},
            {"app_varnoke_was_status", Item::WASVerified}, {"app_varnoke_wpx_status", Item::WPXVerified},
            {"app_varnoke_marathon_zone_risk", Item::MarathonZoneRisk},
            {"app_varnoke_marathon_country_risk", Item::MarathonCountryRisk}};
        for (const auto& [name, item] : upper)
            fixed(name, item, Cell::TrimmedUpper);
        for (int item : {Item::IOTA, Item::SAT_MODE, Item::BAND_RX, Item::PROP_MODE, Item::ARRL_SECT,
                         Item::APP_Varnoke_EQSL_QSL_SENT, Item::APP_Varnoke_EQSL_QSL_RCVD,
                         Item::APP_Varnoke_LotW_QSL_SENT, Item::APP_Varnoke_LotW_QSL_RCVD, Item::APP_Varnoke_ClubLog,
                         Item::APP_Varnoke_ClubLog_QSL_Rcvd, Item::QRZcom_QSO_Upload_Status,
                         Item::APP_Varnoke_QRZcom_QSL_Rcvd, Item::APP_Varnoke_DOK})
            named(item, Cell::TrimmedUpper);
        fixed("call", Item::Call, Cell::UpperTrimmed);
        fixed("station_callsign", Item::STATION_CALLSIGN, Cell::UpperTrimmed);
        fixed("app_lotw_owncall", Item::STATION_CALLSIGN, Cell::UpperTrimmed);
        fixed("owner_callsign", Item::OWNER_CALLSIGN, Cell::UpperTrimmed);
        fixed("operator", Item::Operator, Cell::Upper);
        // These columns accept written dates such as "15/Jan/2023", which GetTDFDate turns into
        // YYYYMMDD.
        for (int item : {Item::APP_Varnoke_EQSL_QSLSDATE, Item::APP_Varnoke_EQSL_QSLRDATE,
                         Item::APP_Varnoke_LotW_QSLSDATE, Item::APP_Varnoke_LotW_QSLRDATE,
                         Item::APP_Varnoke_ClubLogDate, Item::APP_Varnoke_ClubLog_QSLRDate,
                         Item::QRZcom_QSO_Upload_Date, Item::APP_Varnoke_QRZcom_QSLRDate})
            named(item, Cell::Date);
        fixed("qrzcom_qso_download_date", Item::APP_Varnoke_QRZcom_QSLRDate, Cell::Date);
        return t;
    }();
    return rules;
}

QString convertCell(const QString& cell, Cell how) {
    switch (how) {
    case Cell::AsIs: return cell;
    case Cell::Trimmed: return cell.trimmed();
    case Cell::TrimmedUpper:
    case Cell::UpperTrimmed: return cell.trimmed().toUpper();
    case Cell::Upper: return cell.toUpper();
    // Capitals matter just for text that GetTDFDate hands back unconverted; a converted date
    // consists of digits.
    case Cell::Date: return GetTDFDate(cell.trimmed()).toUpper();
    }
    return cell;
}

// "." as the decimal point, every further "." dropped; 0 when unreadable.
double tdfNumber(const QString& cell) {
    bool ok = false;
    const double v = TextToDouble(DXBaseFreq(cell.trimmed()), &ok);
    return ok ? v : 0;
}

// Rounds to the nearest whole number. In the default rounding mode a half goes to the even
// neighbour: "2.5" gives 2 and "3.5" gives 4.
qint32 tdfWhole(const QString& cell) {
    const double v = tdfNumber(cell);
    // Must precede the cast, which is undefined for a double outside the range of qint32. The
    // negated form also catches NaN, for which every such comparison is false.
    if (!(std::fabs(v) < 2147483647.0))
        return 0;
    return static_cast<qint32>(std::nearbyint(v));
}

// Maps mode names to those used in the log: BPSK variants to PSK with their speed, where plain
// BPSK counts as PSK31, and both sidebands to SSB. Other modes pass in capitals.
QString tdfMode(const QString& cell) {
    const QString m = cell.trimmed();
    if (m == QLatin1String("BPSK") || m == QLatin1String("BPSK31"))
        return QStringLiteral("PSK31");
    if (m == QLatin1String("BPSK63"))
        return QStringLiteral("PSK63");
    if (m == QLatin1String("BPSK125"))
        return QStringLiteral("PSK125");
    if (m == QLatin1String("LSB") || m == QLatin1String("USB"))
        return QStringLiteral("SSB");
    if (m == QLatin1String("DIGITALVOICE"))
        return QStringLiteral("DIGVOICE");
    return m.toUpper();
}

// The credit lists of a line: award letters as the tab-delimited export writes them. A file's list
// knows fewer awards than an ADIF tag's: the others and malformed entries are passed over silently.
void tdfCredits(ImportContext& ctx, const QString& cell, bool granted) {
    static const QStringList awards{QStringLiteral("WAZ"),  QStringLiteral("CQWAZ_MIXED"), QStringLiteral("IOTA"),
                                    QStringLiteral("VUCC"), QStringLiteral("VUCC_BAND"),   QStringLiteral("WAS"),
                                    QStringLiteral("CQWPX"), QStringLiteral("DXCC"),       QStringLiteral("DXCC_BAND"),
                                    QStringLiteral("DXCC_MODE")};
    QStringList kept;
    SetCSVTokenSource(cell.toUpper());
    // The loop uses the shared comma list and has finished with it before the kept entries are
    // passed on, joined into a list again.
    for (QString token = etNextCSVToken().trimmed(); !token.isEmpty(); token = etNextCSVToken().trimmed()) {
        const qsizetype colon = token.indexOf(QLatin1Char(':'));
        // An entry is an award, or an award, a colon and a further part. With nothing before or
        // after the colon, as in "WAS:", it is skipped. Without a colon the index is -1 and
        // neither test applies.
        if (colon == 0 || colon == token.size() - 1)
            continue;
        // The part before the colon is compared, but the whole entry is kept: "DXCC:CARD" is
        // looked up as "DXCC" and passed on unchanged.
        if (awards.contains(colon < 0 ? token : token.left(colon)))
            kept << token;
    }
    if (kept.isEmpty())
        return;
    // The credit functions expect the ParseCall of an ADIF tag, so one is put together from the
    // context.
    ParseCall call{ctx.state.InputBuffer, ctx.state.ImportRecordset, true, true, ImportMode::Record, false, ctx};
    if (granted)
        ImportCreditGranted(kept.join(QLatin1Char(',')), call);
    else
        ImportCreditSubmitted(kept.join(QLatin1Char(',')), call);
}

// Puts one cell into the record. The name must come trimmed and in small letters. The rule table
// is asked first, then the special columns, then the station location tags and last the
// user-defined items; a name found nowhere is passed over silently.
void applyColumn(ImportContext& ctx, const QString& name, const QString& cell) {
    QSORecord& r = ctx.record;
    const QString trimmed = cell.trimmed();
    const auto rule = columnRules().constFind(name);
    if (rule != columnRules().cend()) {
        ImportField(r, rule->item, convertCell(cell, rule->how));
        return;
    }
    if (name == QLatin1String("qso_date") || name == QLatin1String("qso_begin_date")) {
        // A blank cell leaves the date unset; the QSL dates and the times below follow the same
        // rule.
        if (!trimmed.isEmpty())
            r.import().ImportedQSODate.set(GetTDFDate(trimmed));
    } else if (name == QLatin1String("qslsdate")) {
        if (!trimmed.isEmpty())
            r.import().ImportedQSLSDate.set(GetTDFDate(trimmed));
    } else if (name == QLatin1String("qslrdate")) {
        if (!trimmed.isEmpty())
            r.import().ImportedQSLRDate.set(GetTDFDate(trimmed));
    } else if (name == QLatin1String("time_on")) {
        if (!trimmed.isEmpty())
            r.import().ImportedTimeOn.set(GetTDFTime(cell));
    } else if (name == QLatin1String("time_off")) {
        if (!trimmed.isEmpty())
            r.import().ImportedTimeOff.set(GetTDFTime(cell));
    } else if (name == QLatin1String("qso_begin_time")) {
        if (!trimmed.isEmpty()) {
            // HHNN or HHNNSS, then "Z".
            const QString digits = trimmed.left(6);
            // The length is tested before the fifth and sixth characters are read. "143052Z" keeps
            // its seconds and gives "143052"; "1430Z" has five characters, so its first four and
            // "00" give "143000".
            const bool seconds = digits.size() == 6 && digits[4].isDigit() && digits[5].isDigit();
            r.import().ImportedTimeOn.set(seconds ? digits : cell.left(4) + QStringLiteral("00"));
        }
    } else if (name == QLatin1String("freq") || name == QLatin1String("freq_rx")) {
        const double mhz = tdfNumber(cell);
        // tdfNumber gives 0 for unreadable text, so this test keeps such cells, and negative
        // values, out of the record. The power below is treated alike.
        if (mhz > 0)
            ImportField(r, name == QLatin1String("freq") ? Item::Freq : Item::FREQ_RX, FormatDecimal(mhz, 1, 3, 6));
    } else if (name == QLatin1String("tx_pwr") || name == QLatin1String("tx_power")) {
        const double watts = tdfNumber(cell);
        if (watts > 0)
            ImportField(r, Item::TX_Power, FormatDecimal(watts, 5, 6, 6));
    } else if (name == QLatin1String("distance")) {
        const double km = tdfNumber(cell);
        // Unlike frequency and power, a distance of 0 is imported; a negative one is not.
        if (km >= 0)
            ImportField(r, Item::DISTANCE, FormatDecimal(km, 5, 2, 2));
    } else if (name == QLatin1String("rx_pwr") || name == QLatin1String("sfi") || name == QLatin1String("a_index") ||
               name == QLatin1String("k_index") || name == QLatin1String("ant_az") || name == QLatin1String("ant_el") ||
               name == QLatin1String("max_bursts") || name == QLatin1String("nr_bursts") ||
               name == QLatin1String("nr_pings")) {
        // Must hold the same names as the condition above: for a name missing here value() returns
        // 0, and the cell would go to item 0.
        static const QHash<QString, int> whole{
            {QStringLiteral("rx_pwr"), Item::RX_PWR},       {QStringLiteral("sfi"), Item::SFI},
            {QStringLiteral("a_index"), Item::A_INDEX},     {QStringLiteral("k_index"), Item::K_INDEX},
            {QStringLiteral("ant_az"), Item::ANT_AZ},       {QStringLiteral("ant_el"), Item::ANT_EL},
            {QStringLiteral("max_bursts"), Item::MAX_BURSTS}, {QStringLiteral("nr_bursts"), Item::NR_BURSTS},
            {QStringLiteral("nr_pings"), Item::NR_PINGS}};
        ImportField(r, whole.value(name), QString::number(tdfWhole(cell)));
    } else if (name == QLatin1String("dxccid") || name == QLatin1String("dxcc")) {
        // The check keeps text out of the number field. Going through toInt also removes leading
        // zeros, so "0291" becomes "291".
        if (Common::IsInteger(cell))
            ImportField(r, Item::DXCCID, QString::number(cell.trimmed().toInt()));
    } else if (name == QLatin1String("band")) {
        // A band without its unit is taken as metres: "20" becomes "20M", while "70cm" already
        // ends in m and becomes "70CM". The test for blank text protects back(), which needs at
        // least one character.
        if (!trimmed.isEmpty())
            ImportField(r, Item::Band, (trimmed.back().toUpper() == QLatin1Char('M') ? trimmed : trimmed + u'M').toUpper());
    } else if (name == QLatin1String("mode")) {
        ImportField(r, Item::Mode, tdfMode(cell));
    } else if (name == QLatin1String("qth")) {
        ImportField(r, Item::QTH, EliminateDoubleSpaces(cell));
    } else if (name == QLatin1String("cnty")) {
        ImportField(r, Item::CNTY, EliminateDoubleSpaces(trimmed));
    } else if (name == QLatin1String("lat") || name == QLatin1String("lon")) {
        ImportField(r, name == QLatin1String("lat") ? Item::LAT : Item::LON, ConvertLocationToLatLon(cell));
    } else if (name == QLatin1String("app_varnoke_waz_invalid")) {
        ImportField(r, Item::WAZVerified, QStringLiteral("I"));
    } else if (name == QLatin1String("app_varnoke_qsl_verified")) {
        r.import().ImportedQSLVerified.set(trimmed.toUpper());
    } else if (name == QLatin1String("app_varnoke_lotw_verified")) {
        r.import().ImportedLotWVerified.set(trimmed.toUpper());
    } else if (name == QLatin1String("app_varnoke_qsl_expired")) {
        r.import().ImportedQSLExpired.set(trimmed.toUpper());
    } else if (name == QLatin1String("credit_submitted") || name == QLatin1String("credit_granted")) {
        tdfCredits(ctx, cell, name == QLatin1String("credit_granted"));
    } else if (name == QLatin1String("app_varnoke_my_qthid")) {
        ImportField(r, Item::MYQTHID, trimmed);
    } else {
        const int tag = MyQTHTagIndex(name);
        // A known location tag that is not to be read does not end here; its name is still tried
        // as a user-defined item.
        if (tag > 0 && MyQTHTagIsRead(tag)) {
            const QString tagName = MyQTHTagName(tag).toLower();
            // Coordinates are converted to the log's notation first; the other location tags go in
            // as trimmed text.
            if (tagName == QLatin1String("my_lat") || tagName == QLatin1String("my_lon"))
                ImportQTHField(r, tag, ConvertLocationToLatLon(cell));
            else
                ImportQTHField(r, tag, trimmed);
            return;
        }
        // A user-defined item: "udf_" and its caption, else its ADIF name.
        int item = -1;
        // The names "udf_0" to "udf_7" are in the rule table and do not get this far, so what
        // follows "udf_" is a caption. The length test excludes an empty one.
        if (name.size() > 4 && name.startsWith(QLatin1String("udf_")))
            item = UserItemForCaption(name.mid(4));
        if (item < 0)
            item = UserItemForADIFName(name);
        if (item >= 0)
            ImportField(r, item, cell);
    }
}

// Splits the header line into column names and checks them. It relies on the tab that ParseTDF
// puts at the end of the line, since a name is stored when its tab is met.
void readHeader(TDFState& st, const QSORecord& r, QString& buffer) {
    // Set first and cleared on the last line, so that each early return leaves the import stopped.
    st.stop = true;
    st.columns.clear();
    QString collected;
    for (const QChar c : buffer) {
        if (c != QLatin1Char('\t')) {
            collected += c;
            continue;
        }
        st.columns << collected.toLower();
        collected.clear();
        if (st.columns.size() > kMaxTDFColumns) {
            IllegalRecord(r, QStringLiteral("too many columns in header"), true);
            st.headerRead = true;
            buffer.clear();
            return;
        }
    }
    buffer.clear();
    // True when at least one column bears one of the given names, which lets alternatives such as
    // "band" and "freq" satisfy one requirement.
    auto has = [&st](std::initializer_list<const char*> names) {
        for (const QString& c : st.columns)
            for (const char* n : names)
                if (c.trimmed() == QLatin1String(n))
                    return true;
        return false;
    };
    // The faults are collected so that one message names them together: a header lacking band,
    // frequency and mode gives "no FREQ or BAND field, no MODE field".
    QString missing;
    missing = MissingTDFField(has({"call"}), QStringLiteral("CALL"), missing);
    missing = MissingTDFField(has({"qso_date", "qso_begin_date"}), QStringLiteral("QSO_DATE"), missing);
    missing = MissingTDFField(has({"time_on", "time_off", "qso_begin_time"}), QStringLiteral("TIME_ON or TIME_OFF"),
                              missing);
    missing = MissingTDFField(has({"band", "freq"}), QStringLiteral("FREQ or BAND"), missing);
    missing = MissingTDFField(has({"mode"}), QStringLiteral("MODE"), missing);
    st.headerRead = true;
    if (!missing.isEmpty()) {
        IllegalRecord(r, QStringLiteral("header missing one or more essential fields: ") + missing, true);
        return;
    }
    // Reached by an accepted header alone; from now on lines are read as QSOs.
    st.stop = false;
}

} // namespace

// True after a header was refused, and until the state is reset.
bool TDFStopped() { return tdf().stop; }
// Needed before each file; with the old state the new header line would be read as a QSO under the
// previous file's columns.
void ResetTDFState() { tdf() = TDFState(); }

// Returns the list unchanged when the field was found, else with one more entry, so calls can be
// chained through the same variable.
QString MissingTDFField(bool found, const QString& name, const QString& list) {
    if (found)
        return list;
    const QString entry = QStringLiteral("no ") + name + QStringLiteral(" field");
    return list.isEmpty() ? entry : list + QStringLiteral(", ") + entry;
}

// Returns YYYYMMDD for a written date. Text without a separator, such as "20230115", and text that
// no attempt can read come back trimmed but otherwise unchanged, so the result is not necessarily
// a date.
QString GetTDFDate(const QString& text) {
    const QString trimmed = text.trimmed();
    QString date = trimmed;
    // Blanks become slashes to fit the formats below: "15 Jan 2023" turns into "15/Jan/2023".
    // Skipping empty parts makes several blanks count as one.
    if (date.contains(QLatin1Char(' ')))
        date = date.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char('/'));
    if (!date.contains(QLatin1Char('/')) && !date.contains(QLatin1Char('-')))
        return trimmed;
    double value = 0;
    // The locale's reading comes first; the English month names are tried when it fails.
    if (Common::LocaleTextToDate(date, value)) {
        const platform::ole::DateParts p = platform::ole::toParts(value);
        return QString::number(p.year).rightJustified(4, u'0') + QString::number(p.month).rightJustified(2, u'0') +
               QString::number(p.day).rightJustified(2, u'0');
    }
    // A day, an English month name and a year ("15/Jan/2023").
    const QLocale english(QLocale::English);
    // Tried in turn until one fits: "15/Jan/2023", "15/January/2023", "Jan/15/2023".
    for (const char* format : {"d/MMM/yyyy", "d/MMMM/yyyy", "MMM/d/yyyy"}) {
        const QDate d = english.toDate(date, QString::fromLatin1(format));
        if (d.isValid())
            return d.toString(QStringLiteral("yyyyMMdd"));
    }
    return trimmed;
}

// Brings a time to HHMM or HHMMSS. Without colons the length decides: "930" becomes "0930",
// "93015" becomes "093015", four or six characters stay as they are, and longer text is cut to
// six. With colons the result has six digits: "9:05" gives "090500". More than two colons give "".
QString GetTDFTime(const QString& text) {
    const qsizetype colons = text.count(QLatin1Char(':'));
    if (colons == 0) {
        if (text.size() <= 3)
            return text.rightJustified(4, u'0');
        if (text.size() == 4 || text.size() == 6)
            return text;
        if (text.size() == 5)
            return QLatin1Char('0') + text;
        return text.left(6);
    }
    if (colons > 2)
        return {};
    const QStringList parts = text.split(QLatin1Char(':'));
    // Brings one part to two characters: "7" becomes "07", and a longer part such as "30.5" is cut
    // to "30".
    auto two = [](const QString& part) { return part.size() < 3 ? part.rightJustified(2, u'0') : part.left(2); };
    // split gives one part more than there are colons, so the third part may be read just when
    // there are two.
    return two(parts[0]) + two(parts[1]) + (colons == 2 ? two(parts[2]) : QStringLiteral("00"));
}

void ParseTDF(ImportContext& ctx, dao::Recordset& rs) {
    ImportState& s = ctx.state;
    QSORecord& r = ctx.record;
    TDFState& st = tdf();
    QString& buffer = s.InputBuffer;
    const Common::ProcedureScope scope("ADIF", "ParseTDF");
    try {
        // Saved before the tabs at the end are altered and the buffer is emptied, so the record
        // keeps the line as it was read.
        r.import().ImportedRecordText = buffer;
        if (st.stop)
            return;
        // trimmed() removes tabs too, so a line of nothing but tabs counts as blank. Blank lines
        // may also precede the header.
        if (buffer.trimmed().isEmpty()) {
            buffer.clear();
            return;
        }
        // Tabs at the end are reduced to exactly one. Both splitting loops store a piece when they
        // meet its tab, so the last piece needs one, while surplus tabs would add empty columns or
        // fields.
        while (buffer.size() >= 2 && buffer.back() == QLatin1Char('\t'))
            buffer.chop(1);
        buffer += QLatin1Char('\t');
        if (!st.headerRead) {
            readHeader(st, r, buffer);
            return;
        }
        QStringList fields;
        QString collected;
        for (const QChar c : buffer) {
            if (c != QLatin1Char('\t')) {
                collected += c;
                continue;
            }
            fields << collected;
            collected.clear();
            // A line with more fields than the header has columns is reported and not imported,
            // because the surplus cells have no name.
            if (fields.size() > st.columns.size()) {
                IllegalRecord(r, QStringLiteral("too many fields in record"), true);
                buffer.clear();
                return;
            }
        }
        buffer.clear();
        // Runs over the columns, not the fields: with five columns and three fields, the last two
        // columns are applied with empty text. Cells are applied from left to right.
        for (qsizetype i = 0; i < st.columns.size(); ++i)
            applyColumn(ctx, st.columns[i].trimmed(), i < fields.size() ? fields[i] : QString());
        ImportRecord(r, ctx, rs, true, true, false);
        // The same record object serves the next line, so it is emptied once ImportRecord is done
        // with it.
        ClearRecord(r);
    } catch (const std::exception& e) {
        scope.report(e);
        // The line's partial record does not leak into the next one.
        ClearRecord(r);
        buffer.clear();
    }
}

} // namespace ADIF

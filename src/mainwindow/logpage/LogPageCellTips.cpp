// The log grid's cell tips: the event's gates, the common form of a tip and
// the rules of the descriptive, location and technical items.
#include "mainwindow/logpage/LogPageCellTips.h"

#include "awards/marathon/MarathonProgressTableDefinitions.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "platform/forms/RecordsetModel.h"
#include "reference/entities/EntityDatabase.h"

#include <QHash>

namespace {

// Turns a position in the log grid into tip text. LogGrid_FetchCellTips settles the position
// first: nothing when tips are off or there are no records, a general text for column -1, a
// sorting hint for row -1. For a real cell it fills a LogGridTipCell with the contents, the row's
// callsign and a reader for the row's other cells. ItemCellTipExplanation tries two tables, the
// user-defined range and a switch; if it returns false, QSLCellTipExplanation is asked. The tip
// joins contents and explanation, with the general text standing in when neither rule answers or
// one throws.
const QString kLogGridGeneralTip =
    QStringLiteral("Log Page Display (click to select QSO, double-click to see all QSOs with same callsign, "
                   "ctrl-double-click to see all QSOs with same DXCC entity)");

// The number a text begins with (0 when it begins with none).
int leadingNumber(const QString& text) {
    // Walks over one optional sign and the digits after it, then converts just that part: "291 x"
    // stops at i = 3 and gives 291. A lone sign, no digits, or a number too large for int makes
    // toInt fail, which also gives 0, so callers cannot tell a written 0 from no number.
    int i = 0;
    const QString t = text.trimmed();
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    while (i < t.size() && t[i].isDigit())
        ++i;
    bool ok = false;
    const int value = t.left(i).toInt(&ok);
    return ok ? value : 0;
}

// Explanations that are fixed texts.
const QHash<int, QString>& fixedTipTexts() {
    // Built on the first call and kept for the life of the program. An item listed here is
    // answered before the callsign table and the switch are looked at, so a case added to the
    // switch for the same item would never run.
    static const QHash<int, QString> texts = {
        {Item::Band, QStringLiteral("Band")},
        {Item::Call, QStringLiteral("Callsign")},
        {Item::Freq, QStringLiteral("Frequency in megahertz")},
        {Item::Mode, QStringLiteral("Mode")},
        {Item::Operator, QStringLiteral("Station operator's callsign")},
        {Item::QSL_Via, QStringLiteral("QSL via")},
        {Item::Comment, QStringLiteral("Comments")},
        {Item::TX_Power, QStringLiteral("Transmission power (watts)")},
        {Item::QSO_Begin, QStringLiteral("QSO start time")},
        {Item::QSO_End, QStringLiteral("QSO end time")},
        {Item::CONTEST_ID, QStringLiteral("Contest name")},
        {Item::SRX, QStringLiteral("Receive serial number or exchange")},
        {Item::STX, QStringLiteral("Transmit serial number or exchange")},
        {Item::MYQTHID, QStringLiteral("My QTH identifier")},
        {Item::SAT_NAME, QStringLiteral("Satellite name")},
        {Item::SAT_MODE, QStringLiteral("Satellite mode")},
        {Item::BAND_RX, QStringLiteral("Receive band")},
        {Item::FREQ_RX, QStringLiteral("Receive frequency in megahertz")},
        {Item::STATION_CALLSIGN, QStringLiteral("Station callsign used over the air")},
        {Item::OWNER_CALLSIGN, QStringLiteral("Station owner's callsign")},
        {Item::APP_Varnoke_QSO_NUMBER, QStringLiteral("Unique QSO number")},
        {Item::SRX_STRING, QStringLiteral("Receive exchange information")},
        {Item::STX_STRING, QStringLiteral("Transmit exchange information")},
        {Item::LAT, QStringLiteral("Latitude")},
        {Item::LON, QStringLiteral("Longitude")},
        {Item::SFI, QStringLiteral("Solar flux")},
        {Item::A_INDEX, QStringLiteral("Geomagnetic A index")},
        {Item::K_INDEX, QStringLiteral("Geomagnetic K index")},
        {Item::ANT_AZ, QStringLiteral("Antenna azimuth")},
        {Item::ANT_EL, QStringLiteral("Antenna elevation")},
        {Item::MAX_BURSTS,
         QStringLiteral("Maximum length of meteor scatter bursts heard by the logging station, in seconds")},
        {Item::MS_SHOWER, QStringLiteral("Meteor shower name")},
        {Item::NR_BURSTS, QStringLiteral("The number of meteor scatter bursts heard by the logging station")},
        {Item::NR_PINGS, QStringLiteral("The number of meteor scatter pings heard by the logging station")},
        {Item::APP_Varnoke_QSL_NUMBER, QStringLiteral("QSL number")},
        {Item::APP_Varnoke_SUBMODE, QStringLiteral("Sub-mode")},
        {Item::APP_Varnoke_DXCCCreditNumber, QStringLiteral("DXCC Credit Number associated with this QSO")},
    };
    return texts;
}

// Explanations that name the callsign: text before and after it.
const QHash<int, QPair<QString, QString>>& callsignTipTexts() {
    // One side of each pair is empty, so the callsign ends up at the start or the end of the text:
    // for a callsign X, Name gives "X's name" and RST_Sent gives "Signal report sent to X". The
    // suffixes carry their own apostrophe and the prefixes their own trailing space, because the
    // caller joins the parts with nothing in between.
    static const QHash<int, QPair<QString, QString>> texts = {
        {Item::Name, {QString(), QStringLiteral("'s name")}},
        {Item::QTH, {QString(), QStringLiteral("'s QTH")}},
        {Item::RST_Rcvd, {QStringLiteral("Signal report received from "), QString()}},
        {Item::RST_Sent, {QStringLiteral("Signal report sent to "), QString()}},
        {Item::State, {QString(), QStringLiteral("'s Primary Administrative Subdivision")}},
        {Item::CONT, {QString(), QStringLiteral("'s Continent")}},
        {Item::ITUZ, {QString(), QStringLiteral("'s ITU zone")}},
        {Item::CQZ, {QString(), QStringLiteral("'s CQ zone")}},
        {Item::IOTA, {QString(), QStringLiteral("'s IOTA tag")}},
        {Item::CNTY, {QString(), QStringLiteral("'s Secondary Administrative Subdivision")}},
        {Item::GRIDSQUARE, {QString(), QStringLiteral("'s Maidenhead grid square")}},
        {Item::ADDRESS, {QString(), QStringLiteral("'s address")}},
        {Item::PFX, {QString(), QStringLiteral("'s WPX prefix")}},
        {Item::ARRL_SECT, {QString(), QStringLiteral("'s ARRL Section")}},
        {Item::AGE, {QString(), QStringLiteral("'s operator's Age")}},
        {Item::EQ_CALL, {QString(), QStringLiteral("'s station's owner callsign")}},
        {Item::RIG, {QString(), QStringLiteral("'s station's equipment")}},
        {Item::RX_PWR, {QString(), QStringLiteral("'s station's output power (watts)")}},
        {Item::SIG, {QString(), QStringLiteral("'s special interest group")}},
        {Item::SIG_INFO, {QString(), QStringLiteral("'s special interest group information")}},
        {Item::EMAIL, {QString(), QStringLiteral("'s email address")}},
        {Item::WEB, {QString(), QStringLiteral("'s world wide web URL")}},
        {Item::APP_Varnoke_FILE,
         {QStringLiteral("name of local file containing information associated with this QSO with "), QString()}},
        {Item::APP_Varnoke_DOK, {QString(), QStringLiteral("'s DARC DOK")}},
        {Item::APP_Varnoke_Grid2, {QString(), QStringLiteral("'s Maidenhead grid square #2")}},
        {Item::APP_Varnoke_Grid3, {QString(), QStringLiteral("'s Maidenhead grid square #3")}},
        {Item::APP_Varnoke_Grid4, {QString(), QStringLiteral("'s Maidenhead grid square #4")}},
        {Item::APP_Varnoke_AudioFile,
         {QStringLiteral("name of local file containing audio associated with this QSO with "), QString()}},
        {Item::SOTA_REF, {QString(), QStringLiteral("'s Summits on the Air reference")}},
    };
    return texts;
}

const QHash<QString, QString>& propagationTipTexts() {
    // Keys must be upper case, since the lookup uses the upper-cased cell contents and QHash
    // compares exactly. A code that is not listed has no fallback text.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("AS"), QStringLiteral("Aircraft scatter")},
        {QStringLiteral("AUR"), QStringLiteral("Aurora")},
        {QStringLiteral("AUE"), QStringLiteral("Aurora-E")},
        {QStringLiteral("BS"), QStringLiteral("Backscatter")},
        {QStringLiteral("ECH"), QStringLiteral("EchoLink")},
        {QStringLiteral("EME"), QStringLiteral("Earth-Moon-Earth")},
        {QStringLiteral("ES"), QStringLiteral("Sporadic E")},
        {QStringLiteral("FAI"), QStringLiteral("Field-aligned irregularities")},
        {QStringLiteral("F2"), QStringLiteral("F2 layer reflection")},
        {QStringLiteral("GWAVE"), QStringLiteral("ground wave")},
        {QStringLiteral("INTERNET"), QStringLiteral("Internet-assisted")},
        {QStringLiteral("ION"), QStringLiteral("Ionoscatter")},
        {QStringLiteral("IRL"), QStringLiteral("Internet relay")},
        {QStringLiteral("LOS"), QStringLiteral("line of sight")},
        {QStringLiteral("MS"), QStringLiteral("Meteor scatter")},
        {QStringLiteral("RPT"), QStringLiteral("Repeater or transponder")},
        {QStringLiteral("RS"), QStringLiteral("Rain scatter")},
        {QStringLiteral("SAT"), QStringLiteral("Satellite")},
        {QStringLiteral("TEP"), QStringLiteral("Trans-equatorial")},
        {QStringLiteral("TR"), QStringLiteral("Tropospheric ducting")},
    };
    return texts;
}

// A value chosen from a legend: the listed values, the empty one, and the
// legend for any other.
struct LegendEntry {
    // Both members point at string literals, so an entry owns nothing and is cheap to list inline
    // at the call. The texts must stay within Latin-1, because fromLegend converts them as such.
    const char* value;
    const char* text;
};
QString fromLegend(const QString& key, std::initializer_list<LegendEntry> entries, const char* empty,
                   const char* other) {
    // The empty value is tested first, so that "not specified" stays distinct from an unknown
    // value, which gets the legend of permitted letters.
    if (key.isEmpty())
        return QString::fromLatin1(empty);
    // The comparison is exact and case-sensitive; a caller that wants "s" to match "S" has to pass
    // the upper-cased contents.
    for (const LegendEntry& e : entries)
        if (key == QLatin1String(e.value))
            return QString::fromLatin1(e.text);
    return QString::fromLatin1(other);
}

QString regionTip(const LogGridTipCell& cell) {
    // The meaning of the region cell depends on the row's DXCC number, so the rule reads that
    // neighbouring cell first and then words the region R for the entity found. An empty R gets a
    // prompt saying what to enter, in those entities that have regions.
    const QString& C = cell.C;
    const QString R = cell.V;
    QString dxccText;
    // Stays 0 when the cell cannot be read or is not wholly a number, which leads to the default
    // case, "no regions or squares".
    qint16 D = 0;
    try {
        dxccText = cell.cell(Item::DXCCID);
        bool ok = false;
        const int d = dxccText.trimmed().toInt(&ok);
        // The range is checked before narrowing, because a plain cast could wrap onto a listed
        // entity: 65742 is 65536 + 206 and would become 206. Out of range gives 0 instead.
        D = ok && d >= -32768 && d <= 32767 ? static_cast<qint16>(d) : 0;
    } catch (const std::exception&) {
    }
    // Each lookup has its own try block, so a failed one leaves just its name blank and the rest
    // of the sentence is still built.
    QString N;
    try {
        N = CorvelModule::GetDXCCEntity(dxccText);
    } catch (const std::exception&) {
    }
    switch (D) {
    case 206:
    case 248:
    case 259:
    case 390: {
        // Here R is a country prefix that is turned into a name through the marathon table; the
        // other entities show R as it stands in the cell.
        if (R.isEmpty())
            return C + QStringLiteral(" is in ") + N + QStringLiteral("; specify a WAE Country prefix");
        QString M;
        try {
            M = MarathonProgressTableDefinitions::GetMarathonCountryName(R);
        } catch (const std::exception&) {
        }
        return C + QStringLiteral(" is in the ") + M + QStringLiteral(" CQ Country of ") + N;
    }
    case 279:
        // This one value, in either case, names a country and not a square. Anything else in
        // entity 279, the empty value included, falls through to the WAB wording shared with the
        // entities below, so this case must stay directly above them.
        if (!R.isEmpty() && R.toUpper() == QLatin1String("GM/S"))
            return C + QStringLiteral(" is in the Shetland Islands CQ Country of ") + N;
        [[fallthrough]];
    case 106:
    case 114:
    case 122:
    case 223:
    case 265:
    case 294:
        if (R.isEmpty())
            return C + QStringLiteral(" is in ") + N + QStringLiteral("; specify a WAB square");
        return C + QStringLiteral(" is in the ") + R + QStringLiteral(" WAB square of ") + N;
    case 336:
        if (R.isEmpty())
            return C + QStringLiteral(" is in ") + N + QStringLiteral("; specify an IARC area");
        return C + QStringLiteral(" is in the ") + R + QStringLiteral(" IARC area of ") + N;
    case 245:
        if (R.isEmpty())
            return C + QStringLiteral(" is in ") + N + QStringLiteral("; specify an Worked Irish square");
        return C + QStringLiteral(" is in the ") + R + QStringLiteral(" Irish square of ") + N;
    default:
        // Also reached for entity numbers not listed above. R is left out of the text even if the
        // cell holds something.
        return C + QStringLiteral(" is in ") + N + QStringLiteral(" (no regions or squares)");
    }
}

} // namespace

// Returns true when the item has a rule here, even if the rule leaves E unchanged for a value it
// does not know. The caller replaces the explanation with the general tip on false, not on an
// empty E.
bool ItemCellTipExplanation(int item, const LogGridTipCell& cell, QString& E) {
    const QString& C = cell.C;
    const QString U = cell.U();
    // Both calls return the same static table, which is what makes comparing the found position
    // with constEnd() valid.
    if (const auto fixed = fixedTipTexts().constFind(item); fixed != fixedTipTexts().constEnd()) {
        E = fixed.value();
        return true;
    }
    if (const auto named = callsignTipTexts().constFind(item); named != callsignTipTexts().constEnd()) {
        E = named->first + C + named->second;
        return true;
    }
    if (item >= Item::FirstUserDefined && item <= Item::LastUserDefined) {
        // The caption's setting is numbered from the start of the range: FirstUserDefined reads
        // "UDFCaption0", the next item "UDFCaption1". The item numbers of this range must
        // therefore stay consecutive.
        E = CorvelModule::GetLogSetting(QStringLiteral("UDFCaption") + QString::number(item - Item::FirstUserDefined));
        return true;
    }
    switch (item) {
    case Item::DXCCPrefix:
    case Item::DXCCID: {
        // Prefix and number cells share one rule, and both read the number cell, so pointing at
        // the prefix explains the entity by its number. An unreadable cell leaves 0 and is worded
        // as unspecified.
        int number = 0;
        try {
            number = leadingNumber(cell.cell(Item::DXCCID));
        } catch (const std::exception&) {
        }
        if (number != 0) {
            QString entity;
            try {
                // The parsed number is written out again, so blanks, leading zeros or trailing
                // text do not reach the lookup: " 006" asks for "6".
                entity = CorvelModule::GetDXCCEntity(QString::number(number));
            } catch (const std::exception&) {
            }
            E = C + QStringLiteral(" is in ") + entity;
        } else {
            E = C + QStringLiteral("'s DXCC entity is unspecified");
        }
        return true;
    }
    case Item::DISTANCE:
        // Unit 0 is miles; any other setting is worded as kilometers. This states the unit alone
        // and converts nothing.
        E = QStringLiteral("Distance from your QTH to ") + C +
            (Options::DistanceUnit() == 0 ? QStringLiteral(" in miles") : QStringLiteral(" in kilometers"));
        return true;
    case Item::APP_Varnoke_SELECT: {
        const QString T = QStringLiteral("this QSO with ") + C;
        // An empty cell counts as N. With any other value E keeps what the caller passed in, an
        // empty text from LogGrid_FetchCellTips, so the tip shows the contents and the dash with
        // nothing after them.
        if (U == QLatin1String("Y"))
            E = T + QStringLiteral(" is selected");
        else if (U == QLatin1String("N") || U.isEmpty())
            E = T + QStringLiteral(" is not selected");
        return true;
    }
    case Item::BROKEN: {
        const QString T = QStringLiteral("this QSO with ") + C;
        // Same reading of the flag as for the selection above: Y, or N and empty together, in
        // either case.
        if (U == QLatin1String("Y"))
            E = T + QStringLiteral(" is considered broken, because it is missing critical information or specifies "
                                   "invalid information");
        else if (U == QLatin1String("N") || U.isEmpty())
            E = T + QStringLiteral(" is not considered broken");
        return true;
    }
    case Item::APP_Varnoke_REGION:
        E = regionTip(cell);
        return true;
    case Item::PROP_MODE: {
        // The upper-cased contents are the key, so "es" finds "ES". For a code outside the table E
        // is not set, yet the item still counts as explained.
        const auto mode = propagationTipTexts().constFind(U);
        if (mode != propagationTipTexts().constEnd())
            E = QStringLiteral("Propagation via ") + mode.value();
        return true;
    }
    case Item::ANT_PATH:
        // A value outside the four letters, such as "X", gets the last text, which lists what the
        // letters mean; an empty cell gets the text before it.
        E = fromLegend(U,
                       {{"S", "Signal direction: Short path"},
                        {"L", "Signal direction: Long path"},
                        {"G", "Signal direction: Grayline"},
                        {"O", "Signal direction: Other"}},
                       "Signal direction: Not specified",
                       "Antenna path: S - shortpath, L - longpath, G - grayline, O - other");
        return true;
    case Item::QSO_COMPLETE:
        // Upper-casing lets a cell written "Nil", as the legend spells it, match the "NIL" entry.
        E = fromLegend(U,
                       {{"Y", "Meteor shower QSO complete"},
                        {"N", "Meteor shower QSO not complete"},
                        {"NIL", "Meteor shower QSO not heard"},
                        {"?", "Meteor shower QSO uncertain"}},
                       "Meteor shower completion not specified",
                       "Meteor shower QSO complete: Y - yes, N - no, Nil - not heard, ? - uncertain");
        return true;
    case Item::QSO_RANDOM:
        E = fromLegend(cell.V, {{"Y", "Meteor shower QSO was random"}, {"N", "Meteor shower QSO was scheduled"}},
                       "Meteor shower QSO scheduling not specified",
                       "Meteor shower QSO random: Y - random, N - scheduled");
        return true;
    case Item::FORCE_INIT:
        E = fromLegend(U, {{"Y", "New Earth-Moon-Earth initial"}, {"N", "Not a new Earth-Moon-Earth initial"}},
                       "Earth-Moon-Earth initial not specified", "New Earth-Moon-Earth initial: Y - yes, N - no");
        return true;
    default:
        // Lets the caller go on to the QSL, online-service and award rules.
        return false;
    }
}

// Answers the grid's tip event through cellTip. Column -1 and row -1 are valid positions with
// texts of their own, while lower values get no tip. The special positions must be handled in this
// order, because the later steps use colIndex and rowIndex to read the model.
void LogPageDisplay::LogGrid_FetchCellTips(int, int colIndex, int rowIndex, QString& cellTip) {
    try {
        const bool tooltips = Options::TooltipsCheckbox();
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("CorvelMain.LogGrid_FetchCellTips, RowIndex = ") + QString::number(rowIndex) +
                             QStringLiteral(", ColIndex = ") + QString::number(colIndex) +
                             QStringLiteral(", CorvelSetup.TooltipsCheckbox.Value = ") + (tooltips ? "1" : "0"));
        // Cleared before the gates, so that each early return below means "no tip" and no text
        // passed in by the caller survives.
        cellTip.clear();
        if (!tooltips)
            return;
        int records = 0;
        try {
            // If the record count cannot be read it stays 0 and is treated like an empty log.
            records = LogPosition.recordset().recordCount();
        } catch (const std::exception&) {
        }
        if (records == 0) {
            Common::DebugLog(QStringLiteral("CorvelMain.LogGrid_FetchCellTips LogPosition.Recordset.RecordCount = 0"));
            return;
        }
        if (colIndex == -1) {
            cellTip = kLogGridGeneralTip;
            return;
        }
        if (colIndex < -1)
            return;
        const platform::forms::RecordsetModel* model = LogGrid.model();
        const QString field = model->fieldName(colIndex);
        Common::DebugLog(QStringLiteral("   theColName = ") + field.toUpper());
        // Maps the grid column to an item number by field name, ignoring case, because a column's
        // position need not equal its item number. The loop ends at the first match; -1 remains
        // for a column that is not a QSO field.
        int item = -1;
        for (int i = 0; i < Item::Count && item < 0; ++i)
            if (CorvelModule::QSOFieldName(i).compare(field, Qt::CaseInsensitive) == 0)
                item = i;
        if (rowIndex == -1) {
            // Announces what the next double-click will do, hence the reversal: a column now
            // sorted descending offers ascending order, and any other offers descending.
            cellTip = QStringLiteral("double-click to sort by the ") + field +
                      (GetColumnSortDescending(colIndex) != 0 ? QStringLiteral(" item in ascending order")
                                                          : QStringLiteral(" item in descending order"));
            return;
        }
        if (rowIndex < -1)
            return;
        LogGridTipCell cell;
        cell.row = rowIndex;
        // The model pointer and the row are captured by value. The reader is meant for use during
        // this call, since it does not keep the model alive.
        cell.cell = [model, rowIndex](int other) { return LogGridRules::CellText(*model, rowIndex, other); };
        // Known items go through the same text rule as the row's other cells; a column without an
        // item number shows the model's own text.
        cell.V = item >= 0 ? LogGridRules::CellText(*model, rowIndex, item) : model->cellText(rowIndex, colIndex);
        cell.C = LogGridRules::CellText(*model, rowIndex, Item::Call);
        Common::DebugLog(QStringLiteral("   Callsign = ") + cell.C + QStringLiteral(", CellContents = ") + cell.V);
        QString explanation;
        bool ruled = false;
        try {
            // The second rule runs only if the first declines. It takes the cell by reference and
            // may change V, so the tip must be put together after this line.
            ruled = ItemCellTipExplanation(item, cell, explanation) || QSLCellTipExplanation(item, cell, explanation);
        } catch (const std::exception&) {
        }
        // Covers both an item without a rule and a rule that threw, and in the second case
        // overwrites any half-built explanation.
        if (!ruled)
            explanation = kLogGridGeneralTip;
        // A Band cell holding "20M" gives "20M - Band".
        cellTip = cell.V + QStringLiteral(" - ") + explanation;
    } catch (const std::exception&) {
        // A tip that cannot be built shows what was read.
    }
}

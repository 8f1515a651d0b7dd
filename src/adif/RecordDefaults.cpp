// The record import's defaults, replacements, other loggers' fixes, QSL
// status tags, QSO number and grid lists.
#include "adif/ImportReport.h"
#include "adif/ImportState.h"
#include "adif/ImportValues.h"
#include "adif/RecordImportLink.h"
#include "adif/RecordSteps.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/LogFile.h"
#include "logdb/QSONumbers.h"
#include "logdb/QSOTableDefinitions.h"
#include "logdb/ZoneText.h"
#include "platform/core/PauseHooks.h"
#include "reference/Geography.h"

#include <limits>
#include <utility>

namespace ADIF::RecordSteps {

namespace {

constexpr int kStyleDXBase5 = 3;
// Values of ImportOptions::ImportStyle by which FileRecordCorrections picks the fixes for one
// logger's files.
constexpr int kStyleLogger16 = 5;
constexpr int kStyleMMTTY = 7;
constexpr int kStyleTurboLog = 8;

ImportedRecord& rec() { return importedRecord(); }

// Stores the value and gives the item, an empty value too.
void setDirectly(int item, const QString& value) { SetRecordItem(item, value); }

// Relies on the eight user-defined items having consecutive numbers, so that item i belongs to
// default i. An item the record gives is kept.
void userItemDefaults() {
    for (int i = 0; i < 8; ++i) {
        const int item = Item::APP_Varnoke_USER_DEFINED_0 + i;
        if (ItemGiven(item))
            continue;
        const QString value = Options::UDFDefault(i);
        if (!value.isEmpty())
            ImportField(item, value);
    }
}

// The value after a word of the DXBase5 comment: from the character after
// the blank that ends the word up to character 17, trimmed.
QString valueAfter(const QString& c, qsizetype blankIndex) {
    // A blank at index 16 or later leaves no room for a value. In "grid FN31 tnx" the blank is at
    // 4, so the value is "FN31 tnx", and the caller takes what it needs from the front.
    if (blankIndex + 1 >= 17)
        return QString();
    return c.mid(blankIndex + 1, 17 - (blankIndex + 1)).trimmed();
}

bool isContinent(const QString& w) {
    static const char* const continents[] = {"NA", "SA", "EU", "AF", "OC", "AS", "AN"};
    for (const char* c : continents)
        if (w.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A keyword of the DXBase5 comment and the value after it; false when the
// word is none of grid, zone and iota.
bool applyCommentKeyword(const QString& word, const QString& value) {
    if (word == QLatin1String("grid")) {
        if (!ItemGiven(Item::GRIDSQUARE)) {
            // Only the first four characters are tested, since the value may run on into the rest
            // of the comment.
            const QString g = value.left(4);
            if (DXGridModule::IsGridSquare(g))
                setDirectly(Item::GRIDSQUARE, g);
        }
        return true;
    }
    if (word == QLatin1String("zone")) {
        if (!ItemGiven(Item::CQZ)) {
            // A value that can't be read becomes 0 and so fails the range of 1 to 40.
            const int zone = CorvelModule::ParseZone(value, CorvelModule::ZoneReading::Digits).value_or(0);
            if (zone >= 1 && zone <= 40)
                setDirectly(Item::CQZ, QString::number(zone));
        }
        return true;
    }
    if (word == QLatin1String("iota")) {
        // Accepts the form "EU-005": a continent, a dash in third place and at least one character
        // after it.
        if (!ItemGiven(Item::IOTA) && value.size() > 3 && value[2] == QLatin1Char('-') && isContinent(value.left(2)))
            setDirectly(Item::IOTA, value);
        return true;
    }
    return false;
}

// FREQ from a frequency written in a DXBase5 comment ("14025 khz", "14.025 mhz").
void frequencyFromComment() {
    const QString lower = Imported(Item::Comment).toLower();
    // The result is in MHz, so kHz are divided by 1000 and MHz by 1. MHz is looked for only when
    // the comment has no " khz".
    double divisor = 1000;
    qsizetype unit = lower.indexOf(QLatin1String(" khz"));
    if (unit < 0) {
        unit = lower.indexOf(QLatin1String(" mhz"));
        divisor = 1;
    }
    if (unit <= 0)
        return;
    // The number is what stands between the unit and the blank before it. In "qsy 14025 khz" the
    // unit is at 9 and the blank at 3, which leaves "14025" and gives 14.025 MHz. Without a blank
    // in front nothing is taken.
    const qsizetype blank = lower.lastIndexOf(QLatin1Char(' '), unit - 1);
    if (blank < 0)
        return;
    double f = 0;
    if (!ReadImportedNumber(ConvertToLocaleDoubleString(lower.mid(blank + 1, unit - blank - 1)), f))
        return;
    // A frequency the record gives itself takes precedence over the comment.
    if (ItemGiven(Item::Freq))
        return;
    setDirectly(Item::Freq, FormatDecimal(f / divisor, 1, 4, 4));
}

} // namespace

// State takes precedence over Province. Two different values, ignoring case, are reported and
// State is kept; Province is copied only when State is missing.
void StateFromProvince(bool fromFile) {
    if (ItemGiven(Item::State) && ItemGiven(Item::PROVINCE)) {
        if (Imported(Item::State).compare(Imported(Item::PROVINCE), Qt::CaseInsensitive) != 0)
            ImportReport(QStringLiteral("both State and Province specified, ignoring Province: ") + rec().ImportedRecordText,
                         fromFile);
    } else if (!ItemGiven(Item::State) && ItemGiven(Item::PROVINCE)) {
        setDirectly(Item::State, Imported(Item::PROVINCE));
    }
}

// Fills the callsigns a file record lacks. The order matters: the owner can fall back on the
// station callsign set just before, and the operator's default comes last so that the first two
// fall back only on an operator the record itself named.
void FileCallsignDefaults(const ImportOptions& options) {
    const QString my = Options::MyCallsign();
    const QString owner = Options::OwnerCallsign();
    const QString op = Options::OperatorCallsign();
    if (ItemBlank(Item::STATION_CALLSIGN)) {
        if (options.DefaultImportCallsign && !my.isEmpty())
            ImportField(Item::STATION_CALLSIGN, my.toUpper());
        else if (ItemGiven(Item::Operator))
            ImportField(Item::STATION_CALLSIGN, Imported(Item::Operator).trimmed().toUpper());
    }
    if (ItemBlank(Item::OWNER_CALLSIGN)) {
        // The owner is the configured one if the option is on, else the station callsign, else the
        // operator.
        if (options.DefaultImportOwner && !owner.isEmpty())
            ImportField(Item::OWNER_CALLSIGN, owner.toUpper());
        else if (ItemGiven(Item::STATION_CALLSIGN))
            ImportField(Item::OWNER_CALLSIGN, Imported(Item::STATION_CALLSIGN).trimmed().toUpper());
        else if (ItemGiven(Item::Operator))
            ImportField(Item::OWNER_CALLSIGN, Imported(Item::Operator).trimmed().toUpper());
    }
    if (ItemBlank(Item::Operator) && options.DefaultImportOperator && !op.isEmpty())
        ImportField(Item::Operator, op.toUpper());
    if (options.DefaultImportUserItems)
        userItemDefaults();
}

// The counterpart of FileCallsignDefaults for records that don't come from a file: no import
// option has to allow a default, and a missing owner falls back on the operator, not on the
// station callsign.
void SiblingDefaults() {
    const QString my = Options::MyCallsign();
    const QString owner = Options::OwnerCallsign();
    const QString op = Options::OperatorCallsign();
    if (ItemBlank(Item::STATION_CALLSIGN)) {
        if (my.isEmpty()) {
            if (ItemGiven(Item::Operator))
                ImportField(Item::STATION_CALLSIGN, Imported(Item::Operator).trimmed().toUpper());
        } else {
            ImportField(Item::STATION_CALLSIGN, my);
        }
    }
    if (ItemBlank(Item::OWNER_CALLSIGN)) {
        if (owner.isEmpty()) {
            if (ItemGiven(Item::Operator))
                ImportField(Item::OWNER_CALLSIGN, Imported(Item::Operator).trimmed().toUpper());
        } else {
            ImportField(Item::OWNER_CALLSIGN, owner);
        }
    }
    if (ItemBlank(Item::Operator) && !op.isEmpty())
        ImportField(Item::Operator, op.toUpper());
    const struct {
        int item;
        QString value;
    } defaults[] = {{Item::QSLMsg, Options::QSLMsg()},
                    {Item::SAT_NAME, Options::DefaultSatName()},
                    {Item::SAT_MODE, Options::DefaultSatMode()},
                    {Item::MS_SHOWER, Options::DefaultMeteorShower()},
                    {Item::ANT_PATH, Options::DefaultAntPath()}};
    // A default that isn't set is harmless here, because ImportField ignores empty text and the
    // item stays missing.
    for (const auto& d : defaults)
        if (!ItemGiven(d.item))
            ImportField(d.item, d.value);
    userItemDefaults();
    const QString contest = Options::ContestNameCombo();
    if (!ItemGiven(Item::CONTEST_ID) && !contest.trimmed().isEmpty() && Options::ContestOptionCheck(4))
        ImportField(Item::CONTEST_ID, contest);
}

void AntennaPathAndSolarDefaults(const ImportOptions& options) {
    // Tested for blank first because setDirectly would mark even an empty path as given.
    if (options.DefaultAntPath && !ItemGiven(Item::ANT_PATH) && !Options::DefaultAntPath().trimmed().isEmpty())
        setDirectly(Item::ANT_PATH, Options::DefaultAntPath());
    // The solar defaults apply only when the record has none of the three figures, so that its own
    // values are not mixed with defaults from another time.
    if (options.DefaultImportProp && !ItemGiven(Item::SFI) && !ItemGiven(Item::A_INDEX) && !ItemGiven(Item::K_INDEX)) {
        const struct {
            int item;
            QString value;
        } solar[] = {{Item::SFI, Options::DefaultSFI()},
                     {Item::A_INDEX, Options::DefaultAIndex()},
                     {Item::K_INDEX, Options::DefaultKIndex()}};
        for (const auto& s : solar)
            if (!s.value.trimmed().isEmpty())
                setDirectly(s.item, s.value);
    }
}

// Rewrites a zone as a plain number, "05" becoming "5". Text that isn't a number, or one outside
// the 16-bit range, stays as it was.
void PlainZones() {
    for (int item : {Item::CQZ, Item::ITUZ}) {
        if (!ItemGiven(item))
            continue;
        bool ok = false;
        const int n = Imported(item).trimmed().toInt(&ok);
        if (ok && n >= -32768 && n <= 32767)
            Imported(item) = QString::number(n);
    }
}

// Looks for a name, grid, zone or IOTA reference in the first words of the comment, and then for a
// frequency anywhere in it. The comment itself is not changed.
void AnalyzeDXBase5Comment() {
    if (!ItemGiven(Item::Comment))
        return;
    const QString c = Imported(Item::Comment);
    // A lambda, so that each early return ends only the word analysis and the frequency is still
    // looked for.
    [&] {
        if (c.startsWith(QLatin1Char(' ')))
            return;
        const qsizetype p = c.indexOf(QLatin1Char(' '));
        if (p < 0)
            return;
        const QString w = c.left(p);
        // With a name already given, no words are analysed at all, not even for a grid.
        if (ItemGiven(Item::Name))
            return;
        if (DXGridModule::IsGridSquare(w)) {
            if (!ItemGiven(Item::GRIDSQUARE))
                setDirectly(Item::GRIDSQUARE, w);
            return;
        }
        const QString lower = w.toLower();
        static const char* const ignored[] = {"via", "test", "psk-31", "contest", "qrp"};
        for (const char* word : ignored)
            if (lower == QLatin1String(word))
                return;
        // A keyword uses the text after it as its value, and a continent is passed over; neither
        // may end up as the name.
        if (applyCommentKeyword(lower, valueAfter(c, p)) || isContinent(w))
            return;
        // What is left is taken for the name, and the word after it may still be a keyword. "Bob
        // grid FN31" gives the name "Bob"; the second blank is at 8, so the word is "grid" and its
        // value "FN31".
        setDirectly(Item::Name, w);
        const qsizetype q = c.indexOf(QLatin1Char(' '), p + 1);
        if (q < 0)
            return;
        applyCommentKeyword(c.mid(p + 1, q - p - 1).trimmed().toLower(), valueAfter(c, q));
    }();
    frequencyFromComment();
}

// Applies the select mark and then the fixes for the logger that wrote the file. The fixes move
// values between items, so each one reads the old value before it overwrites the item.
void FileRecordCorrections(const ImportOptions& options) {
    if (options.SetSelectOnImport)
        setDirectly(Item::APP_Varnoke_SELECT, QStringLiteral("Y"));
    switch (options.ImportStyle) {
    case kStyleLogger16:
        if (ItemGiven(Item::Name)) {
            const QString name = Imported(Item::Name);
            // The name item can hold a comment after the first blank, with or without a colon:
            // "Bob :nice signal" gives the name "Bob" and the comment "nice signal". ImportField
            // joins it to a comment already there.
            const qsizetype blank = name.indexOf(QLatin1Char(' '));
            if (blank >= 0) {
                QString rest = name.mid(blank + 1).trimmed();
                if (rest.startsWith(QLatin1Char(':')))
                    rest = rest.mid(1).trimmed();
                setDirectly(Item::Name, name.left(blank));
                ImportField(Item::Comment, rest);
            }
        }
        break;
    case kStyleMMTTY:
        // The serial number can follow the report directly: "599001" is split into the report
        // "599" and the serial "001". A report of up to three characters, or a serial given
        // separately, is left alone.
        for (const auto& [rst, serial] : {std::pair{Item::RST_Sent, Item::STX}, std::pair{Item::RST_Rcvd, Item::SRX}}) {
            if (ItemGiven(rst) && !ItemGiven(serial) && Imported(rst).size() > 3) {
                const QString whole = Imported(rst);
                setDirectly(rst, whole.left(3));
                ImportField(serial, whole.mid(3));
            }
        }
        break;
    case kStyleTurboLog:
        if (ItemGiven(Item::Call) && Imported(Item::Call).startsWith(QLatin1Char('*')))
            Imported(Item::Call)[0] = QLatin1Char('!');
        // A dash in second place means the item holds something other than an island reference,
        // which has its dash in third place. "S-CA" gives the state "CA" and "Z-14" the CQ zone
        // "14"; the item is then emptied whatever the letter was.
        if (ItemGiven(Item::IOTA) && Imported(Item::IOTA).size() >= 2 && Imported(Item::IOTA)[1] == QLatin1Char('-')) {
            const QString iota = Imported(Item::IOTA);
            const QChar kind = iota[0].toUpper();
            if (kind == QLatin1Char('S'))
                setDirectly(Item::State, iota.mid(2, 2).toUpper());
            else if (kind == QLatin1Char('Z'))
                setDirectly(Item::CQZ, iota.mid(2, 2));
            Imported(Item::IOTA).clear();
            // The flag is cleared by hand because ImportField ignores empty text and so can't make
            // an item missing again.
            rec().ImportedFieldValid[Item::IOTA] = false;
        }
        if (ItemGiven(Item::QSL_Sent)) {
            const QString sent = Imported(Item::QSL_Sent).toUpper();
            if (sent == QLatin1String("B") || sent == QLatin1String("D") || sent == QLatin1String("E")) {
                // The letter is copied to the via item first, since the next line replaces it with
                // "Y".
                setDirectly(Item::QSL_SENT_VIA, Imported(Item::QSL_Sent));
                setDirectly(Item::QSL_Sent, QStringLiteral("Y"));
            }
        }
        if (rec().ImportedTurboLogQSLAccepted)
            setDirectly(Item::QSL_Rcvd, QStringLiteral("V"));
        break;
    default:
        break;
    }
}

// Turns other loggers' tags into the log's QSL status. The steps run in a fixed order and a later
// one can override an earlier one.
void QSLStatusFromLoggerTags() {
    ImportedRecord& r = rec();
    if (ItemGiven(Item::QSL_Rcvd) && Imported(Item::QSL_Rcvd).toUpper() == QLatin1String("N"))
        Imported(Item::QSL_Rcvd).clear();
    if (r.ImportedQSLVerified.given) {
        const QString v = r.ImportedQSLVerified.text;
        // Only one of these five single letters is taken over. A verified tag with other content
        // changes nothing, and the expired tag is then not consulted either.
        if (v.size() == 1 && QStringLiteral("VSEBM").contains(v))
            setDirectly(Item::QSL_Rcvd, v);
    } else if (r.ImportedQSLExpired.given && r.ImportedQSLExpired.text == QLatin1String("Y")) {
        setDirectly(Item::QSL_Rcvd, QStringLiteral("X"));
    }
    if (r.ImportedLotWVerified.given &&
        (r.ImportedLotWVerified.text == QLatin1String("S") || r.ImportedLotWVerified.text == QLatin1String("V")))
        setDirectly(Item::APP_Varnoke_LotW_QSL_RCVD, r.ImportedLotWVerified.text);
    // Raises one confirmation from "Y" to "V": QSL_Rcvd if it holds "Y", otherwise the LoTW item.
    // Items with another status stay as they are.
    auto awardConfirmed = [&] {
        if (ItemGiven(Item::QSL_Rcvd) && Imported(Item::QSL_Rcvd) == QLatin1String("Y"))
            Imported(Item::QSL_Rcvd) = QStringLiteral("V");
        else if (ItemGiven(Item::APP_Varnoke_LotW_QSL_RCVD) && Imported(Item::APP_Varnoke_LotW_QSL_RCVD) == QLatin1String("Y"))
            Imported(Item::APP_Varnoke_LotW_QSL_RCVD) = QStringLiteral("V");
    };
    if (r.ImportedDXBaseAward)
        awardConfirmed();
    // Comes after the award flag above, so a "0" here replaces the status which that flag may have
    // raised.
    if (r.ImportedDXBaseValue.given && r.ImportedDXBaseValue.text == QLatin1String("0"))
        setDirectly(Item::QSL_Rcvd, QStringLiteral("I"));
    if (r.ImportedDXCCSubmittedFlag)
        awardConfirmed();
}

// Overwrites what the record holds, whether or not it had a value. An empty replacement is stored
// as well and so blanks the item.
void ReplaceItems(const ImportOptions& options) {
    if (options.ReplaceStationCallsign)
        setDirectly(Item::STATION_CALLSIGN, options.ReplaceStationCallsignValue.trimmed());
    if (options.ReplaceOperatorCallsign)
        setDirectly(Item::Operator, options.ReplaceOperatorCallsignValue.trimmed());
    if (options.ReplaceOwnerCallsign)
        setDirectly(Item::OWNER_CALLSIGN, options.ReplaceOwnerCallsignValue.trimmed());
    if (options.ReplaceContestID)
        setDirectly(Item::CONTEST_ID, options.ReplaceContestIDValue.trimmed());
    if (options.AppendComment) {
        const QString text = options.AppendCommentValue.trimmed();
        // The user's text is set off with "; ", unlike the ", " by which ImportField joins
        // repeated comments.
        if (ItemGiven(Item::Comment))
            Imported(Item::Comment) += QStringLiteral("; ") + text;
        else
            setDirectly(Item::Comment, text);
    }
}

namespace {

const QString& counterSetting() {
    static const QString name = QStringLiteral("LastQSONumber");
    return name;
}

// The counter a QSOCounterHold keeps: the number the next record takes
// (known from the first record after a pause on), and the counter's text not
// yet written into the log.
struct HeldCounter {
    // True for the lifetime of a QSOCounterHold; without one, each record reads and writes the
    // log's setting directly.
    bool held = false;
    bool known = false;
    qint64 next = 0;
    // A null string means that nothing is waiting to be written.
    QString unwritten;
};

HeldCounter& heldCounter() {
    static HeldCounter h;
    return h;
}

// Under a hold only the newest text is kept, so a long run of records costs one write at release
// and not one for each QSO.
void writeCounter(const QString& text) {
    HeldCounter& h = heldCounter();
    if (h.held)
        h.unwritten = text;
    else
        CorvelModule::CreateUpdateLogSetting(counterSetting(), text);
}

// Writes what the hold kept and forgets its number: the next record reads the
// counter from the log again.
void releaseHeldCounter() {
    HeldCounter& h = heldCounter();
    // Forgotten even when nothing is waiting, because the log may change before the next record.
    h.known = false;
    if (h.unwritten.isNull())
        return;
    // Emptied before the write, so a second release finds nothing left to write.
    const QString text = std::exchange(h.unwritten, QString());
    CorvelModule::CreateUpdateLogSetting(counterSetting(), text);
}

} // namespace

// The counter is written before the batch commits and at each pause, so the log's setting catches
// up with the stored records at those points. The state is a single static that is reset here, so
// only one hold may exist at a time.
QSOCounterHold::QSOCounterHold(dao::WriteBatch& batch) {
    heldCounter() = HeldCounter{};
    heldCounter().held = true;
    batch.setBeforeCommit(releaseHeldCounter);
    pauseHook_ = platform::addPauseHook(releaseHeldCounter);
}

// The hook goes first so that it can't run on a hold that is ending; then the last number is
// written, and only after that do records write directly again.
QSOCounterHold::~QSOCounterHold() {
    platform::removePauseHook(pauseHook_);
    releaseHeldCounter();
    heldCounter().held = false;
}

// Gives the record its QSO number: the one from the file where that is allowed, otherwise the next
// of the counter. Number and counter are both written as eight digits, 42 as "00000042".
void NumberQSO() {
    HeldCounter& h = heldCounter();
    qint64 n = h.next;
    // The number is carried from record to record only under a hold; otherwise, and after each
    // release, it is read from the log.
    if (!h.held || !h.known) {
        const QString setting = CorvelModule::GetLogSetting(counterSetting());
        bool read = false;
        n = CorvelModule::NextQSONumber(setting, &read);
        if (!read)
            Common::WriteErrorLog(QStringLiteral("ADIF.ImportRecord: invalid LastQSONumber: ") + setting);
    }
    // An exported log taken back into an empty log keeps its numbers; the
    // counter stays at the highest number given.
    ImportState& s = importState();
    const RecordSlot& given = importedRecord().ImportedQSONumber;
    bool ok = false;
    const qint64 kept = given.text.toLongLong(&ok);
    // What NextQSONumber gives the next record, the log holding this one's
    // number and the counter as written here.
    qint64 after = n + 1;
    // The file's number is used only if it is positive, fits in 32 bits and has not been given in
    // this import. Otherwise the record is numbered by the counter.
    if (s.KeepFileQSONumbers && given.given && ok && kept > 0 && kept <= std::numeric_limits<qint32>::max() &&
        !s.KeptQSONumbers.contains(kept)) {
        s.KeptQSONumbers.insert(kept);
        const QString keptText = QStringLiteral("%1").arg(kept, 8, 10, QLatin1Char('0'));
        // With 5 next in line, a file number of 12 moves the counter to 12 and makes 13 next. A
        // file number of 3 is kept too, but leaves the counter alone and 5 still next.
        if (kept >= n) {
            writeCounter(keptText);
            after = kept + 1;
        } else {
            after = n;
        }
        ImportField(Item::APP_Varnoke_QSO_NUMBER, keptText);
    } else {
        // Numbers from the counter are remembered as well, so a later record that brings the same
        // number from the file doesn't get it a second time.
        if (s.KeepFileQSONumbers)
            s.KeptQSONumbers.insert(n);
        const QString text = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
        writeCounter(text);
        ImportField(Item::APP_Varnoke_QSO_NUMBER, text);
    }
    // (A number the counter could not give is found anew each time.)
    h.known = h.held && n > 0 && after < std::numeric_limits<qint32>::max();
    h.next = after;
}

// Records that don't come from a file get the default without asking the option. It depends on
// band and mode, so both must be settled before this runs.
void DefaultTransmitPower(bool fromFile, const ImportOptions& options) {
    if ((!fromFile || options.DefaultImportTXPower) && !ItemGiven(Item::TX_Power))
        ImportField(Item::TX_Power,
                    Link<RecordImportLink>::current().GetDefaultTXPower(Imported(Item::Band), Imported(Item::Mode)));
}

// Deals with a GRIDSQUARE wider than its field. Without a comma it is one bad grid, which is
// marked missing and reported; with commas it is a list and moves to the VUCC grids if none were
// given.
void CheckOverlongGrid(bool fromFile) {
    ImportedRecord& r = rec();
    if (!ItemGiven(Item::GRIDSQUARE) || Imported(Item::GRIDSQUARE).size() <= CorvelModule::FieldWidth(Item::GRIDSQUARE))
        return;
    if (!Imported(Item::GRIDSQUARE).contains(QLatin1Char(','))) {
        r.ImportedFieldValid[Item::GRIDSQUARE] = false;
        IllegalRecord(QStringLiteral("ignoring invalid Grid Square"), fromFile);
    } else if (r.ImportedVUCC_Grids.isEmpty()) {
        r.ImportedVUCC_Grids = Imported(Item::GRIDSQUARE).toUpper();
        r.ImportedFieldValid[Item::GRIDSQUARE] = false;
    }
}

void StoreVUCCGrids(dao::Recordset& rs) {
    ImportedRecord& r = rec();
    // Noted before the parsing, so that the test below goes by what the record brought.
    const bool listed = !r.ImportedVUCC_Grids.isEmpty();
    ParseImportedVUCC_Grids();
    // A grid list that stood in GRIDSQUARE, or came with VUCC_GRIDS alone,
    // gives the grid items too.
    if (!ItemGiven(Item::GRIDSQUARE) && !listed)
        return;
    static const int gridItems[] = {Item::GRIDSQUARE, Item::APP_Varnoke_Grid2, Item::APP_Varnoke_Grid3,
                                    Item::APP_Varnoke_Grid4};
    // The position in the list decides the item, first grid to GRIDSQUARE and fourth to Grid4. An
    // empty entry is skipped without moving the others up, and grids beyond the fourth get no
    // item.
    for (int k = 0; k < r.ImportedGridCount && k < 4; ++k) {
        const QString grid = r.ImportedGrids[k].trimmed();
        // Each grid is cut to its item's width before it is stored.
        if (!grid.isEmpty())
            SetItem(rs, gridItems[k], grid.left(CorvelModule::FieldWidth(static_cast<qint16>(gridItems[k]))));
    }
}

} // namespace ADIF::RecordSteps

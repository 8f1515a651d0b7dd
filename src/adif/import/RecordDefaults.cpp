// The record import's defaults, replacements, other loggers' fixes, QSL
// status tags, QSO number and grid lists.
#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportValues.h"
#include "reference/NewQSODefaults.h"
#include "adif/import/RecordSteps.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSONumbers.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/qso/ZoneText.h"
#include "platform/core/PauseHooks.h"
#include "reference/locations/Geography.h"

#include <limits>
#include <utility>

namespace ADIF::RecordSteps {

namespace {

constexpr int kStyleDXBase5 = 3;
// FileRecordCorrections compares options.ImportStyle with these numbers, so they must agree with
// the values the import options hold.
constexpr int kStyleLogger16 = 5;
constexpr int kStyleMMTTY = 7;
constexpr int kStyleTurboLog = 8;


// Stores the value and gives the item, an empty value too.
void setDirectly(QSORecord& rec, int item, const QString& value) { SetRecordItem(rec, item, value); }

// Relies on the eight user-defined items having consecutive numbers from
// APP_Varnoke_USER_DEFINED_0 on. An empty default leaves its item not given.
void userItemDefaults(QSORecord& rec) {
    for (int i = 0; i < 8; ++i) {
        const int item = Item::APP_Varnoke_USER_DEFINED_0 + i;
        if (ItemGiven(rec, item))
            continue;
        const QString value = Options::UDFDefault(i);
        if (!value.isEmpty())
            ImportField(rec, item, value);
    }
}

// The value after a word of the DXBase5 comment: from the character after
// the blank that ends the word up to character 17, trimmed.
QString valueAfter(const QString& c, qsizetype blankIndex) {
    // Positions count from 0 here: a blank at 4 leaves the 12 characters from 5 to 16, and a blank
    // at 16 or later leaves nothing.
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
bool applyCommentKeyword(QSORecord& rec, const QString& word, const QString& value) {
    // The word must come in lower case. The result says whether it was a keyword, not whether its
    // value was good: a bad grid after "grid" still returns true, so the caller does not take
    // "grid" for a name.
    if (word == QLatin1String("grid")) {
        if (!ItemGiven(rec, Item::GRIDSQUARE)) {
            const QString g = value.left(4);
            if (DXGridModule::IsGridSquare(g))
                setDirectly(rec, Item::GRIDSQUARE, g);
        }
        return true;
    }
    if (word == QLatin1String("zone")) {
        if (!ItemGiven(rec, Item::CQZ)) {
            // An unreadable zone becomes 0, which fails the range test from 1 to 40 just as a
            // number too large does.
            const int zone = CorvelModule::ParseZone(value, CorvelModule::ZoneReading::Digits).value_or(0);
            if (zone >= 1 && zone <= 40)
                setDirectly(rec, Item::CQZ, QString::number(zone));
        }
        return true;
    }
    if (word == QLatin1String("iota")) {
        // Accepts the form of "EU-005": a continent, a dash in third place and something after it.
        if (!ItemGiven(rec, Item::IOTA) && value.size() > 3 && value[2] == QLatin1Char('-') && isContinent(value.left(2)))
            setDirectly(rec, Item::IOTA, value);
        return true;
    }
    return false;
}

// FREQ from a frequency written in a DXBase5 comment ("14025 khz", "14.025 mhz").
void frequencyFromComment(QSORecord& rec) {
    // In "on 14025 khz" the unit is found at 8 and the blank before the number at 2, so the five
    // characters from 3 on are read as 14025. Divided by 1000 that gives 14.025, as FREQ is in
    // MHz; a number before " mhz" is divided by 1.
    const QString lower = Imported(rec, Item::Comment).toLower();
    double divisor = 1000;
    qsizetype unit = lower.indexOf(QLatin1String(" khz"));
    if (unit < 0) {
        unit = lower.indexOf(QLatin1String(" mhz"));
        divisor = 1;
    }
    // Below 0 there is no unit, and at 0 there is no number in front of it.
    if (unit <= 0)
        return;
    const qsizetype blank = lower.lastIndexOf(QLatin1Char(' '), unit - 1);
    if (blank < 0)
        return;
    double f = 0;
    if (!ReadImportedNumber(ConvertToLocaleDoubleString(lower.mid(blank + 1, unit - blank - 1)), f))
        return;
    if (ItemGiven(rec, Item::Freq))
        return;
    setDirectly(rec, Item::Freq, FormatDecimal(f / divisor, 1, 4, 4));
}

} // namespace

// A given State takes precedence over Province. A contradiction is reported with the record's
// text, while two values that differ just in case pass silently.
void StateFromProvince(QSORecord& rec, ImportContext& /*ctx*/, bool fromFile) {
    if (ItemGiven(rec, Item::State) && ItemGiven(rec, Item::PROVINCE)) {
        if (Imported(rec, Item::State).compare(Imported(rec, Item::PROVINCE), Qt::CaseInsensitive) != 0)
            ImportReport(QStringLiteral("both State and Province specified, ignoring Province: ") + rec.import().ImportedRecordText,
                         fromFile);
    } else if (!ItemGiven(rec, Item::State) && ItemGiven(rec, Item::PROVINCE)) {
        setDirectly(rec, Item::State, Imported(rec, Item::PROVINCE));
    }
}

// The order matters. The station callsign is settled first because the owner can fall back on it,
// and the operator's default comes last so that both fallbacks see the operator the record itself
// brought.
void FileCallsignDefaults(QSORecord& rec, ImportContext& /*ctx*/, const ImportOptions& options) {
    const QString my = Options::MyCallsign();
    const QString owner = Options::OwnerCallsign();
    const QString op = Options::OperatorCallsign();
    if (ItemBlank(rec, Item::STATION_CALLSIGN)) {
        if (options.DefaultImportCallsign && !my.isEmpty())
            ImportField(rec, Item::STATION_CALLSIGN, my.toUpper());
        else if (ItemGiven(rec, Item::Operator))
            ImportField(rec, Item::STATION_CALLSIGN, Imported(rec, Item::Operator).trimmed().toUpper());
    }
    // Falls back from the owner setting to the station callsign and then to the operator. With
    // both default options off, a record that gives just an operator can thus get that call in all
    // three items.
    if (ItemBlank(rec, Item::OWNER_CALLSIGN)) {
        if (options.DefaultImportOwner && !owner.isEmpty())
            ImportField(rec, Item::OWNER_CALLSIGN, owner.toUpper());
        else if (ItemGiven(rec, Item::STATION_CALLSIGN))
            ImportField(rec, Item::OWNER_CALLSIGN, Imported(rec, Item::STATION_CALLSIGN).trimmed().toUpper());
        else if (ItemGiven(rec, Item::Operator))
            ImportField(rec, Item::OWNER_CALLSIGN, Imported(rec, Item::Operator).trimmed().toUpper());
    }
    if (ItemBlank(rec, Item::Operator) && options.DefaultImportOperator && !op.isEmpty())
        ImportField(rec, Item::Operator, op.toUpper());
    if (options.DefaultImportUserItems)
        userItemDefaults(rec);
}

// Counterpart of FileCallsignDefaults that asks no import options: a setting that is not empty is
// used. Here the owner falls back on the operator directly, not on the station callsign.
void SiblingDefaults(QSORecord& rec, ImportContext& /*ctx*/) {
    const QString my = Options::MyCallsign();
    const QString owner = Options::OwnerCallsign();
    const QString op = Options::OperatorCallsign();
    if (ItemBlank(rec, Item::STATION_CALLSIGN)) {
        if (my.isEmpty()) {
            if (ItemGiven(rec, Item::Operator))
                ImportField(rec, Item::STATION_CALLSIGN, Imported(rec, Item::Operator).trimmed().toUpper());
        } else {
            ImportField(rec, Item::STATION_CALLSIGN, my);
        }
    }
    if (ItemBlank(rec, Item::OWNER_CALLSIGN)) {
        if (owner.isEmpty()) {
            if (ItemGiven(rec, Item::Operator))
                ImportField(rec, Item::OWNER_CALLSIGN, Imported(rec, Item::Operator).trimmed().toUpper());
        } else {
            ImportField(rec, Item::OWNER_CALLSIGN, owner);
        }
    }
    if (ItemBlank(rec, Item::Operator) && !op.isEmpty())
        ImportField(rec, Item::Operator, op.toUpper());
    // Items already given keep their value. An empty setting is passed to ImportField too, unlike
    // the user items, where an empty default is skipped.
    const struct {
        int item;
        QString value;
    } defaults[] = {{Item::QSLMsg, Options::QSLMsg()},
                    {Item::SAT_NAME, Options::DefaultSatName()},
                    {Item::SAT_MODE, Options::DefaultSatMode()},
                    {Item::MS_SHOWER, Options::DefaultMeteorShower()},
                    {Item::ANT_PATH, Options::DefaultAntPath()}};
    for (const auto& d : defaults)
        if (!ItemGiven(rec, d.item))
            ImportField(rec, d.item, d.value);
    userItemDefaults(rec);
    const QString contest = Options::ContestNameCombo();
    // The contest name alone is not enough; contest option 4 must be on as well.
    if (!ItemGiven(rec, Item::CONTEST_ID) && !contest.trimmed().isEmpty() && Options::ContestOptionCheck(4))
        ImportField(rec, Item::CONTEST_ID, contest);
}

void AntennaPathAndSolarDefaults(QSORecord& rec, ImportContext& /*ctx*/, const ImportOptions& options) {
    if (options.DefaultAntPath && !ItemGiven(rec, Item::ANT_PATH) && !Options::DefaultAntPath().trimmed().isEmpty())
        setDirectly(rec, Item::ANT_PATH, Options::DefaultAntPath());
    // The three solar values are treated as a set: if the record gives one of them, none is
    // filled, so its own values are not mixed with defaults. Otherwise each default that is not
    // blank is stored.
    if (options.DefaultImportProp && !ItemGiven(rec, Item::SFI) && !ItemGiven(rec, Item::A_INDEX) && !ItemGiven(rec, Item::K_INDEX)) {
        const struct {
            int item;
            QString value;
        } solar[] = {{Item::SFI, Options::DefaultSFI()},
                     {Item::A_INDEX, Options::DefaultAIndex()},
                     {Item::K_INDEX, Options::DefaultKIndex()}};
        for (const auto& s : solar)
            if (!s.value.trimmed().isEmpty())
                setDirectly(rec, s.item, s.value);
    }
}

// Rewrites zones as plain numbers, "05" as "5" and " 14 " as "14". A text that is no number, or
// lies outside the 16-bit range, is left as it was.
void PlainZones(QSORecord& rec, ImportContext& /*ctx*/) {
    for (int item : {Item::CQZ, Item::ITUZ}) {
        if (!ItemGiven(rec, item))
            continue;
        bool ok = false;
        const int n = Imported(rec, item).trimmed().toInt(&ok);
        if (ok && n >= -32768 && n <= 32767)
            Imported(rec, item) = QString::number(n);
    }
}

// Reads grid, zone, IOTA, name and frequency out of the comment's first words. The comment itself
// is not changed.
void AnalyzeDXBase5Comment(QSORecord& rec, ImportContext& /*ctx*/) {
    if (!ItemGiven(rec, Item::Comment))
        return;
    const QString c = Imported(rec, Item::Comment);
    // The lambda lets the word analysis stop at many points with a return while
    // frequencyFromComment below still runs.
    [&] {
        if (c.startsWith(QLatin1Char(' ')))
            return;
        // A comment without a blank is a single word and is not analysed, so it does not become a
        // name.
        const qsizetype p = c.indexOf(QLatin1Char(' '));
        if (p < 0)
            return;
        const QString w = c.left(p);
        // A name given in the record ends the word analysis as a whole, the search for grid, zone
        // and IOTA included.
        if (ItemGiven(rec, Item::Name))
            return;
        if (DXGridModule::IsGridSquare(w)) {
            if (!ItemGiven(rec, Item::GRIDSQUARE))
                setDirectly(rec, Item::GRIDSQUARE, w);
            return;
        }
        // These words often open a comment and would otherwise be stored as the name further down.
        const QString lower = w.toLower();
        static const char* const ignored[] = {"via", "test", "psk-31", "contest", "qrp"};
        for (const char* word : ignored)
            if (lower == QLatin1String(word))
                return;
        // A keyword ends the analysis even if its value was refused, and so does a lone continent
        // such as "EU", which would otherwise become the name.
        if (applyCommentKeyword(rec, lower, valueAfter(c, p)) || isContinent(w))
            return;
        setDirectly(rec, Item::Name, w);
        // After a name, the second word may still be a keyword. In "Bob grid FN42" the blanks are
        // at 3 and 8, so the word is "grid" and the value "FN42".
        const qsizetype q = c.indexOf(QLatin1Char(' '), p + 1);
        if (q < 0)
            return;
        applyCommentKeyword(rec, c.mid(p + 1, q - p - 1).trimmed().toLower(), valueAfter(c, q));
    }();
    frequencyFromComment(rec);
}

// Applies the fixes for the program the file came from, chosen by the import style. Other styles
// get the select mark alone, if that option is on.
void FileRecordCorrections(QSORecord& rec, ImportContext& /*ctx*/, const ImportOptions& options) {
    if (options.SetSelectOnImport)
        setDirectly(rec, Item::APP_Varnoke_SELECT, QStringLiteral("Y"));
    switch (options.ImportStyle) {
    case kStyleLogger16:
        if (ItemGiven(rec, Item::Name)) {
            const QString name = Imported(rec, Item::Name);
            // The first word stays as the name and the rest goes to the comment, without a leading
            // colon: "Bob : new rig" gives the name "Bob" and the comment text "new rig".
            const qsizetype blank = name.indexOf(QLatin1Char(' '));
            if (blank >= 0) {
                QString rest = name.mid(blank + 1).trimmed();
                if (rest.startsWith(QLatin1Char(':')))
                    rest = rest.mid(1).trimmed();
                setDirectly(rec, Item::Name, name.left(blank));
                ImportField(rec, Item::Comment, rest);
            }
        }
        break;
    case kStyleMMTTY:
        // A report longer than three characters has the serial number attached: "599123" becomes
        // the report 599 and the serial 123. A serial already given prevents the split, as it
        // would be replaced.
        for (const auto& [rst, serial] : {std::pair{Item::RST_Sent, Item::STX}, std::pair{Item::RST_Rcvd, Item::SRX}}) {
            if (ItemGiven(rec, rst) && !ItemGiven(rec, serial) && Imported(rec, rst).size() > 3) {
                const QString whole = Imported(rec, rst);
                setDirectly(rec, rst, whole.left(3));
                ImportField(rec, serial, whole.mid(3));
            }
        }
        break;
    case kStyleTurboLog:
        if (ItemGiven(rec, Item::Call) && Imported(rec, Item::Call).startsWith(QLatin1Char('*')))
            Imported(rec, Item::Call)[0] = QLatin1Char('!');
        // A dash in second place marks a coded entry: "S-CA" gives State "CA" and "Z-05" gives CQ
        // zone "05". A real group such as "EU-005" has its dash in third place and is not touched.
        // The coded text is removed from IOTA whatever its letter was.
        if (ItemGiven(rec, Item::IOTA) && Imported(rec, Item::IOTA).size() >= 2 && Imported(rec, Item::IOTA)[1] == QLatin1Char('-')) {
            const QString iota = Imported(rec, Item::IOTA);
            const QChar kind = iota[0].toUpper();
            if (kind == QLatin1Char('S'))
                setDirectly(rec, Item::State, iota.mid(2, 2).toUpper());
            else if (kind == QLatin1Char('Z'))
                setDirectly(rec, Item::CQZ, iota.mid(2, 2));
            Imported(rec, Item::IOTA).clear();
            rec.import().ImportedFieldValid[Item::IOTA] = false;
        }
        if (ItemGiven(rec, Item::QSL_Sent)) {
            const QString sent = Imported(rec, Item::QSL_Sent).toUpper();
            // These letters tell the way the card was sent, so they move to QSL_SENT_VIA and the
            // status becomes Y. The copy has to come before the status is overwritten.
            if (sent == QLatin1String("B") || sent == QLatin1String("D") || sent == QLatin1String("E")) {
                setDirectly(rec, Item::QSL_SENT_VIA, Imported(rec, Item::QSL_Sent));
                setDirectly(rec, Item::QSL_Sent, QStringLiteral("Y"));
            }
        }
        // Follows the other changes of this style and replaces any received status the record had.
        if (rec.import().ImportedTurboLogQSLAccepted)
            setDirectly(rec, Item::QSL_Rcvd, QStringLiteral("V"));
        break;
    default:
        break;
    }
}

// Turns the status tags of other loggers into QSL and LotW statuses. Later steps see and may
// overwrite what earlier ones stored, so their order decides the result.
void QSLStatusFromLoggerTags(QSORecord& rec, ImportContext& /*ctx*/) {
    QSORecord& r = rec;
    if (ItemGiven(rec, Item::QSL_Rcvd) && Imported(rec, Item::QSL_Rcvd).toUpper() == QLatin1String("N"))
        Imported(rec, Item::QSL_Rcvd).clear();
    if (r.import().ImportedQSLVerified.given) {
        const QString v = r.import().ImportedQSLVerified.text;
        // The length test is needed because contains() also finds longer pieces such as "SE", and
        // an empty text too. The expired tag is looked at only when no verified tag was given.
        if (v.size() == 1 && QStringLiteral("VSEBM").contains(v))
            setDirectly(rec, Item::QSL_Rcvd, v);
    } else if (r.import().ImportedQSLExpired.given && r.import().ImportedQSLExpired.text == QLatin1String("Y")) {
        setDirectly(rec, Item::QSL_Rcvd, QStringLiteral("X"));
    }
    if (r.import().ImportedLotWVerified.given &&
        (r.import().ImportedLotWVerified.text == QLatin1String("S") || r.import().ImportedLotWVerified.text == QLatin1String("V")))
        setDirectly(rec, Item::APP_Varnoke_LotW_QSL_RCVD, r.import().ImportedLotWVerified.text);
    // Raises one confirmation from Y to V. The QSL status has precedence, and LotW is raised when
    // the QSL status is not Y.
    auto awardConfirmed = [&] {
        if (ItemGiven(rec, Item::QSL_Rcvd) && Imported(rec, Item::QSL_Rcvd) == QLatin1String("Y"))
            Imported(rec, Item::QSL_Rcvd) = QStringLiteral("V");
        else if (ItemGiven(rec, Item::APP_Varnoke_LotW_QSL_RCVD) && Imported(rec, Item::APP_Varnoke_LotW_QSL_RCVD) == QLatin1String("Y"))
            Imported(rec, Item::APP_Varnoke_LotW_QSL_RCVD) = QStringLiteral("V");
    };
    if (r.import().ImportedDXBaseAward)
        awardConfirmed();
    // Comes after the award tag, so a "0" replaces a V that was just set with I.
    if (r.import().ImportedDXBaseValue.given && r.import().ImportedDXBaseValue.text == QLatin1String("0"))
        setDirectly(rec, Item::QSL_Rcvd, QStringLiteral("I"));
    // If the award tag has already raised the QSL status to V, this call no longer finds Y there
    // and can go on to LotW.
    if (r.import().ImportedDXCCSubmittedFlag)
        awardConfirmed();
}

// Replacements apply whether or not the record has a value. Since setDirectly stores empty values
// too, an empty replacement blanks the item.
void ReplaceItems(QSORecord& rec, ImportContext& /*ctx*/, const ImportOptions& options) {
    if (options.ReplaceStationCallsign)
        setDirectly(rec, Item::STATION_CALLSIGN, options.ReplaceStationCallsignValue.trimmed());
    if (options.ReplaceOperatorCallsign)
        setDirectly(rec, Item::Operator, options.ReplaceOperatorCallsignValue.trimmed());
    if (options.ReplaceOwnerCallsign)
        setDirectly(rec, Item::OWNER_CALLSIGN, options.ReplaceOwnerCallsignValue.trimmed());
    if (options.ReplaceContestID)
        setDirectly(rec, Item::CONTEST_ID, options.ReplaceContestIDValue.trimmed());
    // The text is added after "; ", so "tnx" and "contest" give "tnx; contest". Without a comment
    // the text stands alone.
    if (options.AppendComment) {
        const QString text = options.AppendCommentValue.trimmed();
        if (ItemGiven(rec, Item::Comment))
            Imported(rec, Item::Comment) += QStringLiteral("; ") + text;
        else
            setDirectly(rec, Item::Comment, text);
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
    // held is true while a QSOCounterHold exists, and known says that next may be used without
    // reading the log. A null unwritten means that there is nothing to write.
    bool held = false;
    bool known = false;
    qint64 next = 0;
    QString unwritten;
};

// There is one state for the whole program, so two holds must not overlap: the second would reset
// the first.
HeldCounter& heldCounter() {
    static HeldCounter h;
    return h;
}

// A QSO number as the counter and the item hold it: eight digits at least,
// zeros in front, and a "-" before them for a negative number.
QString numberText(qint64 n) {
    // 42 becomes "00000042" and -42 becomes "-00000042". The sign is handled first, so the digit
    // loop sees numbers from 0 up.
    if (n < 0)
        return QStringLiteral("-") + numberText(-n);
    // A qint64 has at most 19 digits, so 24 places suffice. They are filled from the end, and the
    // do loop gives 0 its one digit.
    char16_t digits[24];
    int at = 24;
    do {
        digits[--at] = static_cast<char16_t>(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (at > 24 - 8)
        digits[--at] = u'0';
    return QString(reinterpret_cast<const QChar*>(digits + at), 24 - at);
}

void writeCounter(const QString& text) {
    // During a hold just the latest text is remembered, which spares a write to the log for each
    // record. Without a hold the log is updated at once.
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
    h.known = false;
    if (h.unwritten.isNull())
        return;
    // The kept text is emptied before the write, so a release that happens during the write finds
    // nothing left and does not write it again.
    const QString text = std::exchange(h.unwritten, QString());
    CorvelModule::CreateUpdateLogSetting(counterSetting(), text);
}

} // namespace

// Begins holding the counter in memory. The batch calls the release before it commits, so the
// counter goes into the log together with the records it numbered, and the pause hook does the
// same before others may use the log.
QSOCounterHold::QSOCounterHold(dao::WriteBatch& batch) {
    heldCounter() = HeldCounter{};
    heldCounter().held = true;
    batch.setBeforeCommit(releaseHeldCounter);
    pauseHook_ = platform::addPauseHook(releaseHeldCounter);
}

// The hook is removed first, then the last text is written. held is cleared at the end, and from
// there on writeCounter goes straight to the log.
QSOCounterHold::~QSOCounterHold() {
    platform::removePauseHook(pauseHook_);
    releaseHeldCounter();
    heldCounter().held = false;
}

// Gives the record its QSO number, either the one from the file or the next of the counter, and
// keeps the counter in step. With a hold, the number for the following record is worked out here
// so that the log need not be read again.
void NumberQSO(QSORecord& rec, ImportContext& ctx) {
    HeldCounter& h = heldCounter();
    qint64 n = h.next;
    // The log is read when there is no hold, for the first record of a hold, and after a release,
    // since the counter may have changed meanwhile.
    if (!h.held || !h.known) {
        const QString setting = CorvelModule::GetLogSetting(counterSetting());
        bool read = false;
        n = CorvelModule::NextQSONumber(setting, &read);
        // A setting that cannot be read is logged, and the numbering goes on with the number
        // NextQSONumber returned.
        if (!read)
            Common::WriteErrorLog(QStringLiteral("ADIF.ImportRecord: invalid LastQSONumber: ") + setting);
    }
    // An exported log taken back into an empty log keeps its numbers; the
    // counter stays at the highest number given.
    ImportState& s = ctx.state;
    const RecordSlot& given = rec.import().ImportedQSONumber;
    bool ok = false;
    const qint64 kept = given.text.toLongLong(&ok);
    // What NextQSONumber gives the next record, the log holding this one's
    // number and the counter as written here.
    qint64 after = n + 1;
    // A number from the file is kept if it is positive, fits 32 bits and has not been used in this
    // import. A duplicate falls through to the counter, so two records do not share it.
    if (s.KeepFileQSONumbers && given.given && ok && kept > 0 && kept <= std::numeric_limits<qint32>::max() &&
        !s.KeptQSONumbers.contains(kept)) {
        s.KeptQSONumbers.insert(kept);
        const QString keptText = numberText(kept);
        // With 10 as the next number, a file number of 25 moves the counter to 25 and the
        // following number to 26. A file number of 7 leaves the counter alone, and 10 remains the
        // next.
        if (kept >= n) {
            writeCounter(keptText);
            after = kept + 1;
        } else {
            after = n;
        }
        ImportField(rec, Item::APP_Varnoke_QSO_NUMBER, keptText);
    } else {
        // Numbers from the counter are remembered too, so a later record of the file that brings
        // the same number gets a new one.
        if (s.KeepFileQSONumbers)
            s.KeptQSONumbers.insert(n);
        const QString text = numberText(n);
        writeCounter(text);
        ImportField(rec, Item::APP_Varnoke_QSO_NUMBER, text);
    }
    // (A number the counter could not give is found anew each time.)
    h.known = h.held && n > 0 && after < std::numeric_limits<qint32>::max();
    // Meaningful only while known is set; otherwise the next call takes its number from the log
    // setting.
    h.next = after;
}

// Records that do not come from a file get the default without asking, those from a file just with
// the option on. The default depends on band and mode, so both should be settled before this call.
void DefaultTransmitPower(QSORecord& rec, ImportContext& /*ctx*/, bool fromFile, const ImportOptions& options) {
    if ((!fromFile || options.DefaultImportTXPower) && !ItemGiven(rec, Item::TX_Power))
        ImportField(rec, Item::TX_Power,
                    CorvelModule::GetDefaultTXPower(Imported(rec, Item::Band), Imported(rec, Item::Mode)));
}

// Deals with a grid text longer than its field. Without a comma it is reported and dropped; with
// one it is a list and moves to ImportedVUCC_Grids, unless the record brought such a list itself.
// It has to run before StoreVUCCGrids, which reads that list.
void CheckOverlongGrid(QSORecord& rec, ImportContext& /*ctx*/, bool fromFile) {
    QSORecord& r = rec;
    if (!ItemGiven(rec, Item::GRIDSQUARE) || Imported(rec, Item::GRIDSQUARE).size() <= CorvelModule::FieldWidth(Item::GRIDSQUARE))
        return;
    if (!Imported(rec, Item::GRIDSQUARE).contains(QLatin1Char(','))) {
        r.import().ImportedFieldValid[Item::GRIDSQUARE] = false;
        IllegalRecord(rec, QStringLiteral("ignoring invalid Grid Square"), fromFile);
    } else if (r.import().ImportedVUCC_Grids.isEmpty()) {
        r.import().ImportedVUCC_Grids = Imported(rec, Item::GRIDSQUARE).toUpper();
        r.import().ImportedFieldValid[Item::GRIDSQUARE] = false;
    }
}

void StoreVUCCGrids(QSORecord& rec, ImportContext& /*ctx*/, dao::Recordset& rs) {
    QSORecord& r = rec;
    // Noted before the parse, which works on the same record, so that the test below reflects what
    // the record brought.
    const bool listed = !r.import().ImportedVUCC_Grids.isEmpty();
    ParseImportedVUCC_Grids(r);
    // A grid list that stood in GRIDSQUARE, or came with VUCC_GRIDS alone,
    // gives the grid items too.
    if (!ItemGiven(rec, Item::GRIDSQUARE) && !listed)
        return;
    static const int gridItems[] = {Item::GRIDSQUARE, Item::APP_Varnoke_Grid2, Item::APP_Varnoke_Grid3,
                                    Item::APP_Varnoke_Grid4};
    // There are four grid items, so further grids of a longer list are not stored here. An empty
    // entry is skipped without moving the later ones forward.
    for (int k = 0; k < r.import().ImportedGridCount && k < 4; ++k) {
        const QString grid = r.import().ImportedGrids[k].trimmed();
        // Cut to the field's width so that the grid fits its column.
        if (!grid.isEmpty())
            SetItem(rec, rs, gridItems[k], grid.left(CorvelModule::FieldWidth(static_cast<qint16>(gridItems[k]))));
    }
}

} // namespace ADIF::RecordSteps

/*
 * Expands the tags of QSL texts and formats the dates and distances they insert. The queue
 * functions wrap an entry, held by a recordset or as an array of values, in a QueueEntryTags and
 * hand it to ExpandTags, which scans the text from left to right. ExpandTags handles doubled
 * brackets, control codes, file tags and user-defined items itself and asks the values object for
 * other tags. There BuiltTagValues::value tries direct first, then the tags built from roles, then
 * own. A fatal error or an exception discards what was built so far and gives an empty text.
 */
#include "qsl/print/QSLTags.h"

#include "common/Cp1252.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Modes.h"
#include "common/Options.h"
#include "common/Utc.h"
#include "common/Versions.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "online/ADIFFields.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/sys/LineReader.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/queue/QSLSelection.h"
#include "qsl/print/QSLTagValues.h"
#include "qsl/queue/QueuePass.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/locations/Geography.h"
#include "reference/lookups/POTATags.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace DXQSLModule {

namespace {

// A text file read for "<file: path>": the path as typed, else in lower case.
QString fileTagPath(const QString& typed) {
    // The typed path goes first because on a case-sensitive file system the lower-case name may be
    // another file or none. An empty result tells ExpandTags that neither exists.
    if (QFileInfo::exists(typed))
        return typed;
    const QString lower = typed.toLower();
    return QFileInfo::exists(lower) ? lower : QString();
}

// The lines of a file tag's file, each followed by a carriage return. Only
// a regular file is read: a folder fails, and a device or a pipe would hold
// the window waiting for an end that may never come.
QString fileTagText(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        throw platform::Error(75, QStringLiteral("Path/File access error: ") + path +
                                      QStringLiteral(" is not a regular file"));
    platform::sys::LineReader reader;
    reader.open(path);
    // The last line gets its carriage return too, so lines A and B give A, CR, B, CR. An empty
    // file gives an empty text.
    QString text;
    QString line;
    while (reader.readLine(line))
        text += line + QLatin1Char('\r');
    return text;
}

// Compares with the ASCII digits because QChar::isDigit would also accept the digits of other
// scripts. An empty text does not count as a number.
bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}

// A number text as the items hold it ("1234.6") or as the locale writes it.
bool numberOf(const QString& text, double& value) {
    bool ok = false;
    // The form with a decimal point is tried first, so 1234.6 reads the same under each locale;
    // only a text that fails here is read by the locale's rules.
    value = text.trimmed().toDouble(&ok);
    return ok || Common::LocaleTextToNumber(text, value);
}

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

// Tests for an empty value, not a blank one: a value of spaces still gets its prefix.
QString whenNotEmpty(const QString& prefix, const QString& value) {
    return value.isEmpty() ? QString() : prefix + value;
}

QString entityName(const QString& code) {
    if (QueuePass* pass = QueuePass::current())
        return pass->entityName(code);
    return CorvelModule::GetDXCCEntity(code);
}

// The values of the queue entry a recordset stands on.
class QueueEntryTags final : public BuiltTagValues {
public:
    // Both constructors keep only the address of their argument, so the recordset or entry must
    // outlive this object. Each sets one of the two pointers and leaves the other null, and
    // field() chooses its source by entry_.
    explicit QueueEntryTags(const dao::Recordset& rs) : rs_(&rs) {}
    explicit QueueEntryTags(const QueueEntry& entry) : entry_(&entry) {}
    // Relies on the user-defined fields following one another, item 3 being QSL_UDF0 + 3. The
    // callers here keep n within 0 to 7.
    QString userDefined(int n) override { return field(QueueField::QSL_UDF0 + n); }

protected:
    bool direct(const QString& tag, QString& out) override {
        struct Direct {
            const char* tag;
            int field;
        };
        // Names must be in lower case, since ExpandTags lowers the tag before it asks. This table
        // is searched before the names in value() and own(), so a name added here hides the same
        // name there. The two "wsecs" tags give the stored coordinate, while "latitude" and
        // "longitude" pass it through StripSeconds.
        static const Direct tags[] = {
            {"myqthid", QueueField::MYQTHID},     {"mycall", QueueField::STATION_CALLSIGN},
            {"opname", QueueField::OPNAME},       {"rig", QueueField::RIG},
            {"ant", QueueField::ANT},             {"prisub", QueueField::PRISUB},
            {"secsub", QueueField::SECSUB},       {"region", QueueField::REGION},
            {"dok", QueueField::DOK},             {"stationgrid", QueueField::QSOGRID},
            {"stationiota", QueueField::QSOIOTA}, {"siginfo", QueueField::QTHSIGINFO},
            {"sig", QueueField::QTHSIG},          {"email", QueueField::OPEMAIL},
            {"streetaddress", QueueField::STREETADDRESS}, {"city", QueueField::CITY},
            {"county", QueueField::COUNTY},       {"state", QueueField::STATE},
            {"postalcode", QueueField::POSTALCODE}, {"country", QueueField::COUNTRY},
            {"latitudewsecs", QueueField::LATITUDE}, {"longitudewsecs", QueueField::LONGITUDE},
            {"iota", QueueField::IOTA},           {"cq", QueueField::CQZONE},
            {"itu", QueueField::ITUZONE},         {"name", QueueField::NAME},
            {"mode", QueueField::MODE},           {"band", QueueField::BAND},
            {"txpower", QueueField::TX_POWER},    {"rxpower", QueueField::RX_PWR},
            {"qth", QueueField::QTH},             {"contestid", QueueField::CONTEST_ID},
            {"stx", QueueField::STX},             {"srx", QueueField::SRX},
            {"stx_info", QueueField::STX_STRING}, {"srx_info", QueueField::SRX_STRING},
            {"meteor_shower", QueueField::METEOR_SHOWER},
        };
        for (const Direct& d : tags)
            if (tag == QLatin1String(d.tag)) {
                // A known tag with an empty field still returns true, so it inserts nothing and is
                // not reported as an unknown command.
                out = field(d.field);
                return true;
            }
        return false;
    }
    QString role(Role r) override {
        switch (r) {
        case Role::Call: return field(QueueField::CALL);
        case Role::Via: return field(QueueField::VIA);
        case Role::RstRcvd: return field(QueueField::RST_RCVD);
        case Role::OwnerCall: return field(QueueField::OWNER_CALLSIGN);
        case Role::OperatorCall: return field(QueueField::OPERATOR);
        case Role::Grid: return field(QueueField::GRID);
        case Role::Latitude: return field(QueueField::LATITUDE);
        case Role::Longitude: return field(QueueField::LONGITUDE);
        case Role::Ant: return field(QueueField::ANT);
        case Role::Band: return field(QueueField::BAND);
        case Role::PropMode: return field(QueueField::PROP_MODE);
        case Role::SatName: return field(QueueField::SAT_NAME);
        case Role::SatMode: return field(QueueField::SAT_MODE);
        case Role::RxFreq: return field(QueueField::FREQ_RX);
        case Role::RxBand: return field(QueueField::BAND_RX);
        case Role::DXCCID: return field(QueueField::DXCCID);
        case Role::SFI: return field(QueueField::SFI);
        case Role::AIndex: return field(QueueField::A_INDEX);
        case Role::KIndex: return field(QueueField::K_INDEX);
        case Role::Distance: return field(QueueField::QSL_DX);
        case Role::SentVia: return field(QueueField::QSL_SENT_VIA);
        case Role::DXCCSort: return field(QueueField::DXCC_SORT);
        }
        return QString();
    }
    // value() has cleared out before this runs, so a branch that leaves it alone makes its tag
    // insert nothing. Only the last else returns false, which ExpandTags reports as an unknown
    // command.
    bool own(const QString& tag, QString& out) override {
        if (tag == QLatin1String("currentutcdate")) {
            out = QSLDateFormat(UTC::CurrentTime());
        } else if (tag == QLatin1String("qsobegin")) {
            out = QSLDateFormat(date(QueueField::QSO_BEGIN));
        } else if (tag == QLatin1String("qsoend")) {
            // An entry without an end time inserts nothing, whereas "qsobegin" has no such test: a
            // missing begin raises in date(), and ExpandTags then gives an empty text.
            if (!field(QueueField::QSO_END).isEmpty())
                out = QSLDateFormat(date(QueueField::QSO_END));
        } else if (tag == QLatin1String("countyexplicit")) {
            if (!blank(field(QueueField::COUNTY)))
                out = field(QueueField::COUNTY) + QStringLiteral(" County");
        } else if (tag == QLatin1String("pota")) {
            const qint16 item = CorvelModule::GetUserItemBinding(CorvelModule::POTABinding);
            // Only a binding to one of the eight user-defined items has a field to read; any other
            // inserts nothing. The distance from the first item is the index, so USER_DEFINED_2
            // reads item 2.
            if (item >= Item::APP_Varnoke_USER_DEFINED_0 && item <= Item::APP_Varnoke_USER_DEFINED_7) {
                const QString park = userDefined(item - Item::APP_Varnoke_USER_DEFINED_0);
                if (!park.isEmpty())
                    out = QStringLiteral("POTA: ") + POTADatabaseModule::NormalizePOTATag(park);
            }
        } else if (tag == QLatin1String("sota")) {
            out = whenNotEmpty(QStringLiteral("SOTA: "), field(QueueField::QSOSOTA).toUpper());
        } else if (tag == QLatin1String("submode")) {
            if (!blank(field(QueueField::SUBMODE)))
                out = field(QueueField::SUBMODE);
        } else if (tag == QLatin1String("buro")) {
            // With the sort field "w" the result is "[W buro]". With an empty one, trimming
            // removes the space before "buro" and leaves "[buro]".
            if (field(QueueField::QSL_SENT_VIA).toUpper() == QLatin1String("B"))
                out = QLatin1Char('[') + (field(QueueField::DXCC_SORT).toUpper() + QStringLiteral(" buro]")).trimmed();
        } else {
            return false;
        }
        return true;
    }

private:
    QString field(int index) const {
        // The array form is read by position, with an index out of range giving an empty text. The
        // recordset form looks the field up by its name and turns Null into an empty text.
        if (entry_)
            return index >= 0 && index < kQSLQueueFieldCount ? (*entry_)[size_t(index)] : QString();
        const dao::Value v = rs_->value(QSLQueueField(index).FieldName);
        return v.isNull() ? QString() : v.toString();
    }
    // A date field's value; a missing or unreadable one raises.
    double date(int index) const {
        // Raising keeps a wrong date off the card: going on with 0 would print 30 December 1899,
        // the day OLE dates count from.
        const QString text = field(index);
        double d = 0;
        if (text.isEmpty() || !platform::ole::parse(text, d))
            throw platform::Error(13, QStringLiteral("Type mismatch"));
        return d;
    }
    const dao::Recordset* rs_ = nullptr;
    const QueueEntry* entry_ = nullptr;
};

} // namespace

QString DistanceTagText(const QString& distance, bool withPrefix) {
    double value = 0;
    // A text that is no number is treated like a missing distance and gives no error.
    if (distance.isEmpty() || !numberOf(distance, value) || value <= 0)
        return QString();
    // The option picks only the unit's name; the number is not converted here. With option 0,
    // "1234.6" becomes "DX: 1235 mi", or "1235 mi" without the prefix.
    const QString unit = Options::DistanceUnit() == 0 ? QStringLiteral("mi") : QStringLiteral("km");
    const QString text = QString::number(std::llround(value)) + QLatin1Char(' ') + unit;
    return withPrefix ? QStringLiteral("DX: ") + text : text;
}

bool BuiltTagValues::value(const QString& tag, QString& out) {
    // Cleared first so that a tag without a value inserts nothing, even when the caller's string
    // held something. The result tells whether the tag is known, not whether it has a value.
    out.clear();
    if (direct(tag, out))
        return true;
    if (tag == QLatin1String("destination")) {
        const QString via = role(Role::Via);
        // A via of spaces counts as missing and falls back to the callsign. Only the callsign
        // loses its leading exclamation mark; a via is inserted as stored.
        out = blank(via) ? RemoveLeadingExclamation(role(Role::Call)) : via;
    } else if (tag == QLatin1String("callsign")) {
        out = RemoveLeadingExclamation(role(Role::Call));
    } else if (tag == QLatin1String("rstrcvd")) {
        out = RemoveLeadingExclamation(role(Role::RstRcvd));
    } else if (tag == QLatin1String("ownercall")) {
        out = whenNotEmpty(QStringLiteral("Owner: "), role(Role::OwnerCall));
    } else if (tag == QLatin1String("opcall")) {
        out = whenNotEmpty(QStringLiteral("Operator: "), role(Role::OperatorCall));
    } else if (tag == QLatin1String("grid")) {
        out = whenNotEmpty(QStringLiteral("Grid: "), role(Role::Grid));
    } else if (tag == QLatin1String("latitude")) {
        out = LatLonModule::StripSeconds(role(Role::Latitude));
    } else if (tag == QLatin1String("longitude")) {
        out = LatLonModule::StripSeconds(role(Role::Longitude));
    } else if (tag == QLatin1String("bandant")) {
        out = Common::SelectAntennaDescription(role(Role::Ant), role(Role::Band));
    } else if (tag == QLatin1String("via")) {
        out = whenNotEmpty(QStringLiteral("Via: "), role(Role::Via));
    } else if (tag == QLatin1String("propmode")) {
        out = whenNotEmpty(QStringLiteral("Prop: "), role(Role::PropMode));
    } else if (tag == QLatin1String("satname")) {
        out = whenNotEmpty(QStringLiteral("Sat: "), role(Role::SatName));
    } else if (tag == QLatin1String("satmode")) {
        out = whenNotEmpty(QStringLiteral("Sat mode: "), role(Role::SatMode));
    } else if (tag == QLatin1String("satconfirm")) {
        const QString sat = role(Role::SatName);
        // A satellite name of spaces counts as none here, while "satname" would still print its
        // prefix.
        if (!blank(sat))
            out = QStringLiteral("via Satellite (") + sat + QLatin1Char(')');
    } else if (tag == QLatin1String("rxfreq")) {
        out = whenNotEmpty(QStringLiteral("RX freq: "), role(Role::RxFreq));
    } else if (tag == QLatin1String("rxband")) {
        out = whenNotEmpty(QStringLiteral("RX band: "), role(Role::RxBand));
    } else if (tag == QLatin1String("dxccentity")) {
        const QString code = role(Role::DXCCID);
        if (!code.isEmpty())
            out = entityName(code);
    } else if (tag == QLatin1String("revision")) {
        out = Common::Version();
    } else if (tag == QLatin1String("sfi_a_k")) {
        const QString sfi = role(Role::SFI);
        // The first value decides for all three: without it the other two are left out, and with
        // it they are printed even when empty, as in "SFI: 150, A: , K: ".
        if (!sfi.isEmpty())
            out = QStringLiteral("SFI: ") + sfi + QStringLiteral(", A: ") + role(Role::AIndex) + QStringLiteral(", K: ") +
                  role(Role::KIndex);
    } else if (tag == QLatin1String("distance")) {
        out = DistanceTagText(role(Role::Distance), true);
    } else if (tag == QLatin1String("dx")) {
        out = DistanceTagText(role(Role::Distance), false);
    } else {
        return own(tag, out);
    }
    return true;
}

void ExpandError(const QString& text, const QString& reason) {
    // A failure to show the message is caught here, so ExpandTags can still finish in its own way,
    // with an empty text or by going on.
    try {
        PassMessage(QStringLiteral("Error in QSL command ") + text + QStringLiteral(": ") + reason);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.ExpandError"));
    }
}

QString ExpandTags(const QString& text, TagValues& values, const TagExpansion& how) {
    QString result;
    QString remainder = text;
    // Captures remainder by reference, so the message quotes the text as it stands when the error
    // is found. Once a tag has been cut off, that is only what follows it, and the reason names
    // the tag.
    auto fail = [&remainder](const QString& reason) {
        ExpandError(remainder, reason);
        return QString();
    };
    try {
        // Each round that goes on removes at least one bracket from remainder, so the loop ends.
        // Inserted values go into result, which is not scanned again: a "<" inside a field or a
        // file is never taken for a tag.
        for (;;) {
            const int open = static_cast<int>(remainder.indexOf(QLatin1Char('<')));
            if (open < 0)
                return result + remainder;
            if (remainder == QLatin1String("<")) {
                remainder = QStringLiteral("<");
                return fail(QStringLiteral("malformed command"));
            }
            // Must come before the search for ">", or "<<b>" would be read as a tag named "<b".
            // For "a<<b>" the result gets "a<" and the scan goes on with "b>", giving "a<b>".
            if (open + 1 < remainder.size() && remainder.at(open + 1) == QLatin1Char('<')) {
                result += remainder.left(open) + QLatin1Char('<');
                remainder = remainder.mid(open + 2);
                continue;
            }
            // The search starts behind the opening bracket, so an earlier ">" is plain text: in
            // "a>b<band>" the tag is "band". The first ">" ends the tag, so a file path cannot
            // contain one.
            const int close = static_cast<int>(remainder.indexOf(QLatin1Char('>'), open + 1));
            if (close < 0)
                return fail(QStringLiteral("< without matching >"));
            result += remainder.left(open);
            // The typed form is kept beside the lower-case one because file paths need their
            // letter case, and a file tag that is not expanded is written back unchanged.
            const QString typed = remainder.mid(open + 1, close - open - 1);
            const QString tag = typed.toLower();
            // Cut off before the tag is worked on, so the branches below can simply continue with
            // the rest of the text.
            remainder = remainder.mid(close + 1);
            if (tag.isEmpty())
                continue;
            if (allDigits(tag)) {
                QString digits = tag;
                // Zeros go before the length test, so "0065" counts as 65 and gives "A"; one digit
                // stays, so "000" is code 0. The length test also guards the conversion, because
                // toInt gives 0 for a number too large for an int, which would pass as a valid
                // code.
                while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
                    digits.remove(0, 1);
                if (digits.size() > 3 || digits.toInt() > 255)
                    return fail(QStringLiteral("control code larger than 255"));
                result += Common::Cp1252::toUnicode(static_cast<unsigned char>(digits.toInt()));
                continue;
            }
            if (tag.startsWith(QLatin1String("file: "))) {
                if (!how.operatorText) {
                    // Text that came with a QSO never reads a file: the tag stays as written.
                    result += QLatin1Char('<') + typed + QLatin1Char('>');
                    const QString note =
                        QStringLiteral("a <file: > tag in a QSO's QSL message is not expanded: <") + typed + QLatin1Char('>');
                    // The note does not stop the expansion: it goes to the running pass or to the
                    // error log, and the rest of the text is still expanded.
                    if (QueuePass* pass = QueuePass::current())
                        pass->gather(note);
                    else
                        Common::WriteErrorLog(note);
                    continue;
                }
                // Skips the six characters of "file: ", the space included; without that space the
                // tag does not match here and ends as an unknown command.
                const QString path = fileTagPath(typed.mid(6));
                if (path.isEmpty()) {
                    const QString reason = QStringLiteral("Filename does not exist: ") + tag.mid(6);
                    // A missing file is not fatal: the message is given, the tag inserts nothing
                    // and the scan goes on. A path that exists but is a folder raises in
                    // fileTagText and empties the whole text.
                    ExpandError(remainder, reason);
                    continue;
                }
                result += fileTagText(path);
                continue;
            }
            if (tag.startsWith(QLatin1String("userdefined_"))) {
                // Reads the one character behind the twelve of "userdefined_". If it is missing or
                // not 0 to 7, as in "userdefined_9", the tag inserts nothing and no message is
                // given.
                const QString digit = tag.mid(12, 1);
                if (digit.size() == 1 && digit.at(0) >= QLatin1Char('0') && digit.at(0) <= QLatin1Char('7'))
                    result += values.userDefined(digit.toInt());
                continue;
            }
            QString value;
            if (!values.value(tag, value))
                return fail(QStringLiteral("unknown command: ") + tag);
            result += value;
        }
    } catch (const std::exception& e) {
        // Failures of the values object and of reading a file arrive here. The trace carries the
        // text still to be expanded, which helps to find the tag that raised.
        Common::ReportError(e, how.trace + QStringLiteral(": ") + remainder);
        return QString();
    }
}

QString ExpandQueueEntryCommands(const dao::Recordset& queue, const QString& text, bool operatorText) {
    // A text without "<" would come back unchanged from ExpandTags, so the values object is not
    // built for it.
    if (!text.contains(QLatin1Char('<')))
        return text;
    QueueEntryTags values(queue);
    TagExpansion how;
    how.trace = QStringLiteral("DXQSLModule.ExpandQSLQueueCommands");
    how.operatorText = operatorText;
    return ExpandTags(text, values, how);
}

QString ExpandQueueEntryText(const QueueEntry& entry, const QString& text, bool operatorText) {
    if (!text.contains(QLatin1Char('<')))
        return text;
    QueueEntryTags values(entry);
    TagExpansion how;
    // The same trace name as in the recordset form, so a logged failure does not tell which of the
    // two was called.
    how.trace = QStringLiteral("DXQSLModule.ExpandQSLQueueCommands");
    how.operatorText = operatorText;
    return ExpandTags(text, values, how);
}

QString ExpandQSLQueueCommands(const QString& text, bool operatorText) {
    // The recordset is fetched before the text is looked at, so GetQSLRecordset runs even for a
    // text without tags.
    return ExpandQueueEntryCommands(GetQSLRecordset(), text, operatorText);
}

QString QSLDateFormat(double date) {
    try {
        const platform::ole::DateParts p = platform::ole::toParts(date);
        const QString day = QString::asprintf("%02d", p.day);
        // Padding to four digits first makes the cut at position 2 give two digits, so 2024
        // becomes "24" and 1905 becomes "05".
        const QString year = QString::asprintf("%04d", p.year).mid(2, 2);
        switch (Options::QSLDateFormatButton()) {
        case 0: return day + QLatin1Char('-') + QLocale().monthName(p.month, QLocale::ShortFormat) + QLatin1Char('-') + year;
        case 1: return day + QLatin1Char('-') + Common::MonthName(static_cast<qint16>(p.month)) + QLatin1Char('-') + year;
        case 2: return Common::ISODate(date);
        default: return QString();
        }
    } catch (const std::exception& e) {
        // An exception in here ends as an empty date, so the text around a date tag is still
        // expanded.
        Common::ReportError(e, QStringLiteral("DXQSLModule.QSLDateFormat"));
        return QString();
    }
}

QString QSLDateTimeFormat(double date) {
    try {
        const platform::ole::DateParts p = platform::ole::toParts(date);
        const QString time = QString::asprintf(" %02d:%02d", p.hour, p.minute);
        switch (Options::QSLDateFormatButton()) {
        case 0:
        // QSLDateFormat reads the option again and chooses the month names, so both cases share
        // this line. The time brings its own leading space: 3 February 2024, 9:05 gives "03-Feb-24
        // 09:05" with English names.
        case 1: return QSLDateFormat(date) + time;
        case 2: return Common::ISODateTime(date, QStringLiteral(" "));
        default: return QString();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.QSLDateTimeFormat"));
        return QString();
    }
}

} // namespace DXQSLModule

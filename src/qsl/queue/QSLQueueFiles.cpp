/*
 * Turns the queue's enabled entries into an ADIF or a tab-delimited file and then stamps the
 * entries it wrote. Both exports run through sendQueueFile, which owns the dialog, the sort, the
 * walk, the write and the stamping; each caller supplies a QueueFile description and two
 * callbacks, one for the header and one for a single entry. The text gathers in memory with the
 * bookmarks of the written entries beside it, so that stamping starts only once the file is on
 * disk. The field helpers read the recordset's current row and so depend on where the walk has put
 * the cursor.
 */
#include "qsl/queue/QSLQueueFiles.h"

#include "adif/export/ExportWriters.h"
#include "adif/import/ImportValues.h"
#include "common/Callsigns.h"
#include "common/Cp1252.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/LocaleInfo.h"
#include "common/LocaleText.h"
#include "common/Modes.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/ReportFiles.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "common/Versions.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "online/ADIFFields.h"
#include "online/tqsl/TQSL.h"
#include "online/eqsl/eQSLClient.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/queue/QSLSelection.h"
#include "qsl/queue/QTHSignature.h"
#include "qsl/QSLTab.h"
#include "qsl/print/QSLTags.h"
#include "qsl/queue/QueuePass.h"
#include "reference/ItemSelectors.h"

#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace DXQSLModule {

namespace {

const QString kProgram = QStringLiteral("Varnoke");

// The file's bytes, built in memory and written whole.
class QueueFileText {
public:
    // Each UTF-16 unit becomes exactly one byte, which is why reserving text.size() more bytes is
    // enough and why a length counted in characters equals the length in the file.
    void add(const QString& text) {
        bytes_.reserve(bytes_.size() + text.size());
        for (const QChar c : text)
            bytes_.append(static_cast<char>(Common::Cp1252::byteOf(c)));
    }
    void line(const QString& text) { add(text + QStringLiteral("\r\n")); }
    // Replaces the file; false (with the reason) when it could not be written.
    bool write(const QString& path, QString& failure) const {
        // QSaveFile writes to a temporary file and puts it in the target's place on commit.
        // Leaving before a successful commit, as after a short write, keeps an existing file at
        // path as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes_) != bytes_.size() || !file.commit()) {
            failure = file.errorString();
            return false;
        }
        return true;
    }

private:
    QByteArray bytes_;
};

// Finds the column by name, not by using the field number as a position, so the recordset's column
// order doesn't matter. A missing column and a null value both come back as empty text, and
// callers can't tell the two apart.
QString text(const dao::Recordset& rs, int field) {
    const int at = rs.fieldIndex(QSLQueueField(field).FieldName);
    if (at < 0)
        return QString();
    const dao::Value v = rs.value(at);
    return v.isNull() ? QString() : v.toString();
}

// A date field's date and time; false for none.
bool dateOf(const dao::Recordset& rs, int field, double& date) {
    const QString t = text(rs, field);
    return !t.isEmpty() && platform::ole::parse(t, date);
}

// Hours and minutes padded with zeros, the seconds left out: 9:05:40 gives "0905".
QString hhnn(double date) {
    const platform::ole::DateParts p = platform::ole::toParts(date);
    return QString::asprintf("%02d%02d", p.hour, p.minute);
}

// The brackets go before the encoding, because the length in an ADIF tag has to count the value as
// it is finally written.
QString adifField(const QString& tag, const QString& value) {
    return ADIF::EncodeField(tag, ADIF::RemoveLeadingAngleBrackets(value));
}

// The QSL route as the files write it: trimmed; "" for a route that is no
// callsign while the configuration keeps those out.
QString fileVia(const dao::Recordset& rs) {
    const QString via = text(rs, QueueField::VIA).trimmed();
    return Options::LimitQSLViaToCallsignsCheck() && !Common::IsCallsign(via) ? QString() : via;
}

// The entry's QSL message expanded (a QSO's message reads no file).
QString fileMessage(const dao::Recordset& rs) {
    return ExpandQueueEntryCommands(rs, text(rs, QueueField::NOTES), false).trimmed();
}

// Builds the whole record as one string before the caller adds anything to the file, so an entry
// that throws halfway leaves no partial record there.
QString adifRecord(const dao::Recordset& rs, QueuePass& pass) {
    namespace Q = QueueField;
    QString r;
    r += adifField(QStringLiteral("CALL"), RemoveLeadingExclamation(text(rs, Q::CALL)));
    double begin = 0, end = 0;
    // Parsed once and used twice, for TIME_ON here and QSO_DATE below; without a readable
    // QSO_BEGIN both tags are absent. TIME_OFF depends on QSO_END alone.
    const bool hasBegin = dateOf(rs, Q::QSO_BEGIN, begin);
    if (hasBegin)
        r += adifField(QStringLiteral("TIME_ON"), hhnn(begin));
    if (dateOf(rs, Q::QSO_END, end))
        r += adifField(QStringLiteral("TIME_OFF"), hhnn(end));
    if (hasBegin)
        r += adifField(QStringLiteral("QSO_DATE"), ADIF::ADIFDateText(platform::ole::isoDate(begin)));
    const QString mode = text(rs, Q::MODE);
    // DIGVOICE in any case goes out as DIGITALVOICE; other modes pass unchanged.
    r += adifField(QStringLiteral("MODE"),
                   mode.compare(QLatin1String("DIGVOICE"), Qt::CaseInsensitive) == 0 ? QStringLiteral("DIGITALVOICE")
                                                                                     : mode);
    const QString submode = text(rs, Q::SUBMODE);
    if (!submode.trimmed().isEmpty())
        r += adifField(QStringLiteral("SUBMODE"), submode);
    r += adifField(QStringLiteral("BAND"), text(rs, Q::BAND));
    // QueueFileFrequency writes the locale's decimal separator, so the ADIF value goes through
    // ConvertStandardNumericString afterwards. The tab-delimited file leaves that step out and
    // keeps the locale's form.
    r += adifField(QStringLiteral("FREQ"),
                   LocaleInfo::ConvertStandardNumericString(QueueFileFrequency(text(rs, Q::FREQ))).trimmed());
    r += adifField(QStringLiteral("RST_SENT"), text(rs, Q::RST_SENT));
    r += adifField(QStringLiteral("RST_RCVD"), text(rs, Q::RST_RCVD));
    r += adifField(QStringLiteral("QSL_RCVD"), text(rs, Q::QSL_RCVD));
    r += adifField(QStringLiteral("QSL_VIA"), fileVia(rs));
    r += adifField(QStringLiteral("QSLMSG"), fileMessage(rs));
    r += adifField(QStringLiteral("SAT_NAME"), text(rs, Q::SAT_NAME));
    r += adifField(QStringLiteral("BAND_RX"), text(rs, Q::BAND_RX));
    r += adifField(QStringLiteral("FREQ_RX"),
                   LocaleInfo::ConvertStandardNumericString(QueueFileFrequency(text(rs, Q::FREQ_RX))).trimmed());
    const QString propMode = text(rs, Q::PROP_MODE);
    // The code is compared in upper case but written as stored. One that isn't in the list drops
    // the tag, so no unknown propagation mode reaches the reader of the file.
    if (!propMode.isEmpty() && CorvelModule::PropagationModeCodes().contains(propMode.toUpper()))
        r += adifField(QStringLiteral("PROP_MODE"), propMode);
    r += adifField(QStringLiteral("SAT_MODE"), text(rs, Q::SAT_MODE));
    r += adifField(QStringLiteral("NAME"), text(rs, Q::NAME));
    r += adifField(QStringLiteral("DXCC"), text(rs, Q::DXCCID));
    r += adifField(QStringLiteral("ADDRESS"), text(rs, Q::ADDRESS));
    r += adifField(QStringLiteral("QSL_SENT_VIA"), text(rs, Q::QSL_SENT_VIA));
    r += adifField(QStringLiteral("STATION_CALLSIGN"), text(rs, Q::STATION_CALLSIGN));
    r += adifField(QStringLiteral("APP_VARNOKE_DESTINATION_PREFIX"), text(rs, Q::DXCC_SORT));
    const QString myQTHID = text(rs, Q::MYQTHID);
    r += adifField(QStringLiteral("App_Varnoke_My_QTHID"), myQTHID);
    r += adifField(QStringLiteral("TX_PWR"), text(rs, Q::TX_POWER));
    r += adifField(QStringLiteral("RX_PWR"), text(rs, Q::RX_PWR));
    const auto* myQTH = myQTHID.isEmpty() ? nullptr : pass.myQTH(myQTHID);
    // With no ID in the entry, or no location found for it, the record ends here with the QSO's
    // own fields.
    if (!myQTH)
        return r;
    // The item number is both the index into the location's values and the argument of
    // MyQTHTagName, so the two must keep the same numbering, and the values must reach index 28.
    // The six items skipped here get no tag.
    for (int item = 1; item <= 28; ++item) {
        if (item == 18 || item == 19 || item == 20 || item == 21 || item == 23 || item == 27)
            continue;
        QString value = (*myQTH)[static_cast<size_t>(item)];
        if (item == 6 || item == 7) {
            value = ADIF::ConvertLatLonToLocation(value);
        } else if (item == 22) {
            // The antenna is resolved for this entry's BAND. When nothing comes back, plain text
            // stays as it is, while text containing "[ANT" is emptied so that the raw bracketed
            // form doesn't reach the file.
            const QString described = Common::SelectAntennaDescription(value, text(rs, Q::BAND)).trimmed();
            if (!described.isEmpty())
                value = described;
            else if (value.contains(QLatin1String("[ANT"), Qt::CaseInsensitive))
                value.clear();
        }
        r += adifField(ADIF::MyQTHTagName(item), value);
    }
    return r;
}

// Selects how tdfColumn gets a column's text. A new kind needs its own case in that switch;
// without one the column falls through to the empty value.
enum class ColumnKind { Field, BeginDate, BeginTime, Frequency, Via, Message, Entity, EndTime };

// The header is the name in the header row and the field is a QueueField index. For Via and
// Message the text comes from fileVia and fileMessage, which choose their field themselves, so the
// index isn't consulted.
struct Column {
    const char* header;
    ColumnKind kind;
    int field;
};

// The one source for the header row and the data lines, so a change here moves both together. The
// order is the file's layout: a column inserted in the middle shifts the later ones for a program
// that reads by position. CALL isn't listed because it opens the line without a TAB.
const Column kTDFColumns[] = {
    {"QSO_BEGIN_Date", ColumnKind::BeginDate, QueueField::QSO_BEGIN},
    {"QSO_BEGIN_Time", ColumnKind::BeginTime, QueueField::QSO_BEGIN},
    {"FREQ", ColumnKind::Frequency, QueueField::FREQ},
    {"BAND", ColumnKind::Field, QueueField::BAND},
    {"MODE", ColumnKind::Field, QueueField::MODE},
    {"RST_SENT", ColumnKind::Field, QueueField::RST_SENT},
    {"RST_RCVD", ColumnKind::Field, QueueField::RST_RCVD},
    {"VIA", ColumnKind::Via, QueueField::VIA},
    {"NOTES", ColumnKind::Message, QueueField::NOTES},
    {"FREQ_RX", ColumnKind::Frequency, QueueField::FREQ_RX},
    {"BAND_RX", ColumnKind::Field, QueueField::BAND_RX},
    {"PROP_MODE", ColumnKind::Field, QueueField::PROP_MODE},
    {"SAT_NAME", ColumnKind::Field, QueueField::SAT_NAME},
    {"SAT_MODE", ColumnKind::Field, QueueField::SAT_MODE},
    {"DXCC_ENTITY", ColumnKind::Entity, QueueField::DXCCID},
    {"NAME", ColumnKind::Field, QueueField::NAME},
    {"TX_POWER", ColumnKind::Field, QueueField::TX_POWER},
    {"QTH", ColumnKind::Field, QueueField::QTH},
    {"CONTEST_ID", ColumnKind::Field, QueueField::CONTEST_ID},
    {"STATION_CALLSIGN", ColumnKind::Field, QueueField::STATION_CALLSIGN},
    {"ORIG_QSL_RCVD", ColumnKind::Field, QueueField::ORIG_QSL_RCVD},
    {"ORIG_QSL_SENT", ColumnKind::Field, QueueField::ORIG_QSL_SENT},
    {"SRX", ColumnKind::Field, QueueField::SRX},
    {"STX", ColumnKind::Field, QueueField::STX},
    {"STREETADDRESS", ColumnKind::Field, QueueField::STREETADDRESS},
    {"CITY", ColumnKind::Field, QueueField::CITY},
    {"COUNTY", ColumnKind::Field, QueueField::COUNTY},
    {"STATE", ColumnKind::Field, QueueField::STATE},
    {"POSTALCODE", ColumnKind::Field, QueueField::POSTALCODE},
    {"COUNTRY", ColumnKind::Field, QueueField::COUNTRY},
    {"LATITUDE", ColumnKind::Field, QueueField::LATITUDE},
    {"LONGITUDE", ColumnKind::Field, QueueField::LONGITUDE},
    {"GRID", ColumnKind::Field, QueueField::GRID},
    {"IOTA", ColumnKind::Field, QueueField::IOTA},
    {"CQZONE", ColumnKind::Field, QueueField::CQZONE},
    {"ITUZONE", ColumnKind::Field, QueueField::ITUZONE},
    {"OPNAME", ColumnKind::Field, QueueField::OPNAME},
    {"RIG", ColumnKind::Field, QueueField::RIG},
    {"OPEMAIL", ColumnKind::Field, QueueField::OPEMAIL},
    {"QSL_SENT_VIA", ColumnKind::Field, QueueField::QSL_SENT_VIA},
    {"STATION_CALLSIGN", ColumnKind::Field, QueueField::STATION_CALLSIGN},
    {"APP_VARNOKE_DESTINATION_PREFIX", ColumnKind::Field, QueueField::DXCC_SORT},
    {"ANT", ColumnKind::Field, QueueField::ANT},
    {"PRISUB", ColumnKind::Field, QueueField::PRISUB},
    {"SECSUB", ColumnKind::Field, QueueField::SECSUB},
    {"REGION", ColumnKind::Field, QueueField::REGION},
    {"DOK", ColumnKind::Field, QueueField::DOK},
    {"QSOGRID", ColumnKind::Field, QueueField::QSOGRID},
    {"QSOIOTA", ColumnKind::Field, QueueField::QSOIOTA},
    {"QSO_END_Time", ColumnKind::EndTime, QueueField::QSO_END},
};
static_assert(std::size(kTDFColumns) == 50, "the CALL column and 50 more");

// One column's text of the entry; a value that cannot be read is left empty.
QString tdfColumn(const dao::Recordset& rs, const Column& c, QueuePass& pass) {
    // The try surrounds a single column, so a value that throws costs that column alone. The lone
    // TAB returned at the end keeps the columns after it in place.
    try {
        double date = 0;
        switch (c.kind) {
        case ColumnKind::Field: return TDFField(text(rs, c.field));
        case ColumnKind::BeginDate: return TDFField(dateOf(rs, c.field, date) ? QSLDateFormat(date) : QString());
        case ColumnKind::BeginTime:
        case ColumnKind::EndTime:
            // The Z marks UTC and is added outside TDFField, whether or not there is a time: 18:07
            // gives a TAB and "1807Z", no date gives a TAB and "Z".
            return TDFField(dateOf(rs, c.field, date) ? hhnn(date) : QString()) + QLatin1Char('Z');
        case ColumnKind::Frequency: return TDFField(QueueFileFrequency(text(rs, c.field)).trimmed());
        case ColumnKind::Via: return TDFField(fileVia(rs));
        case ColumnKind::Message: return TDFField(fileMessage(rs));
        case ColumnKind::Entity: return TDFField(pass.entityName(text(rs, c.field)));
        }
    } catch (const std::exception&) {
    }
    return TDFField(QString());
}

QString tdfLine(const dao::Recordset& rs, QueuePass& pass) {
    // The callsign has no TAB before it and each column brings its own, so 50 columns make 51
    // values with no separator left over at the end.
    QString line = RemoveLeadingExclamation(text(rs, QueueField::CALL));
    for (const Column& c : kTDFColumns)
        line += tdfColumn(rs, c, pass);
    return line;
}

// What differs between the two files.
struct QueueFile {
    const char* title;
    const char* filter;
    const char* extension;
    // The settings key of the folder last used. Each kind of file has its own, so the two dialogs
    // remember their folders separately.
    const char* folderKey;
    const char* trace;
    // True: an entry that fails ends the export (logged, the file keeps the
    // entries before it); false: the entry is passed over without a word.
    bool entryFailureStops;
};

const QueueFile kADIFFile{"Save ADIF QSL records", "ADIF (*.adi)|*.adi", ".adi", "ADIFQSLInfoDir",
                          "DXQSLModule.SendADIFInfo", true};
const QueueFile kTDFFile{"Save Tab-delimited format QSL records", "Text (*.txt)|*.txt", ".txt", "TDFQSLInfoDir",
                         "DXQSLModule.SendTabDelimitedInfo", false};

// The shared road of both files: the file asked for, the queue sorted, the
// content built by write (the header) and record (one entry: its text, or
// false when it is passed over), the file written and its entries stamped.
// Returns the number of entries written, -1 when the export did not come to
// its end.
int sendQueueFile(const QueueFile& kind, const std::function<void(QueueFileText&, QueuePass&, double)>& header,
                  const std::function<bool(QueueFileText&, const dao::Recordset&, QueuePass&, int written)>& record) {
    const QString trace = QString::fromLatin1(kind.trace);
    // Stays -1 through a cancel, an error, a failed write and a stopped export. Zero therefore
    // means something else: a file was written, but no entry passed the filters.
    int written = -1;
    logSession().lock().SetMousePointer(CommandLock::kHourglass);
    try {
        platform::FileRequest request;
        request.title = QString::fromLatin1(kind.title);
        request.filter = QString::fromLatin1(kind.filter);
        request.defaultExt = QString::fromLatin1(kind.extension);
        request.initDir = Common::GetStringSetting(kProgram, QStringLiteral("QSL"), QString::fromLatin1(kind.folderKey),
                                                   platform::sys::programFolder());
        // Makes a cancelled dialog arrive as an error numbered kCancelError. It jumps over all the
        // work below to the outer catch, which reports other errors but keeps silent about this
        // one.
        request.cancelError = true;
        request.overwritePrompt = false;
        const QString path = platform::Dialogs::current().saveFile(request);
        logSession().lock().SetCommandInProgress(true);
        Common::SaveSetting(kProgram, QStringLiteral("QSL"), QString::fromLatin1(kind.folderKey),
                            Common::ContainingDirectory(path));
        ResetColumnSort();
        // The sort comes before GetQSLRecordset, so that the recordset walked below is fetched
        // after the new order has been set.
        SortQSL(QStringLiteral("DXCC_SORT, DEST_SORT"));
        platform::forms::doEvents();
        dao::Recordset queue = GetQSLRecordset();
        QueuePass pass(false);
        QueueFileText file;
        header(file, pass, UTC::CurrentTime());
        std::vector<dao::Bookmark> entries;
        const int count = queue.recordCount();
        platform::forms::TimeSlicedYield yield;
        if (count > 0)
            queue.moveFirst();
        bool stopped = false;
        // At most one visit per entry, whatever the cursor does.
        for (int visited = 0; visited < count && !queue.eof(); ++visited) {
            yield.yield();
            try {
                // ENABLED is tested against "N" alone, so an empty value counts as enabled. The
                // record callback stands last in the chain because it appends to the file: it must
                // run only for entries that passed both tests. It receives the number written so
                // far, 0 for the first entry.
                if (text(queue, QueueField::ENABLED).toUpper() != QLatin1String("N") && MatchesSentViaFilter(queue) &&
                    record(file, queue, pass, static_cast<int>(entries.size())))
                    entries.push_back(queue.bookmark());
            } catch (const std::exception& e) {
                // When the export stops here, the entries gathered so far are still written and
                // stamped below, but the result stays -1. Otherwise control goes on to moveNext,
                // without which the next round would meet the same entry again.
                if (kind.entryFailureStops) {
                    Common::ReportError(e, trace);
                    stopped = true;
                    break;
                }
            }
            queue.moveNext();
        }
        QString failure;
        // The write comes before any stamping. If it fails, QSL_DATE is untouched throughout the
        // queue and the same entries can be exported again.
        if (!file.write(path, failure)) {
            Common::ReportError(platform::Error(platform::err::PathFileAccessError, failure), trace);
            PassMessage(QStringLiteral("the file ") + path + QStringLiteral(" could not be written (") + failure +
                        QStringLiteral("); no QSL in the QSL Queue has been marked as written"));
        } else {
            // Every entry in the file stamped, in one transaction.
            for (const dao::Bookmark& entry : entries) {
                try {
                    // An OLE date counts days and holds the time as a fraction, so floor leaves
                    // the UTC day alone: 45000.75 becomes 45000.
                    const double today = std::floor(UTC::CurrentTime());
                    // The walk has moved the cursor on, so each entry is found again by its
                    // bookmark before it is edited.
                    queue.setBookmark(entry);
                    queue.edit();
                    queue.setValue(QSLQueueField(QueueField::QSL_DATE).FieldName, dao::Value::date(today));
                    queue.update();
                } catch (const std::exception& e) {
                    // The entry keeps its sentinel, so Update Log leaves its QSO unsent.
                    if (kind.entryFailureStops) {
                        Common::ReportError(e, trace);
                        stopped = true;
                        break;
                    }
                    try {
                        // Gives up the unfinished edit before the next entry is taken. An error
                        // from this call is ignored, since the entry is being passed over anyway.
                        queue.cancelUpdate();
                    } catch (const std::exception&) {
                    }
                }
            }
            if (!stopped)
                written = static_cast<int>(entries.size());
        }
        // Reached after a failed write too, but not when an exception has left the block.
        pass.finish();
    } catch (const std::exception& e) {
        if (Common::ErrorNumber(e) != platform::kCancelError)
            Common::ReportError(e, trace);
    }
    // These calls stand after the catch, so the pointer and the command lock are restored after a
    // cancel or an error just as after a success.
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    logSession().lock().SetCommandInProgress(false);
    return written;
}

} // namespace

int QueueFileFrequencyDecimals() {
    bool ok = false;
    const int n = Options::QSLFilesFreqDecimals().trimmed().toInt(&ok);
    // Text that is no number, or one outside 16 bits, gives 3 and isn't clamped: "40000" gives 3,
    // while "9" gives 6, "5" stays 5 and "1" is raised to 3.
    if (!ok || n < -32768 || n > 32767)
        return 3;
    return std::clamp(n, 3, 6);
}

QString QueueFileFrequency(const QString& frequency) {
    if (frequency.trimmed().isEmpty())
        return QString();
    double value = 0;
    if (!Common::LocaleTextToNumber(frequency, value)) {
        bool ok = false;
        value = frequency.trimmed().toDouble(&ok);
        if (!ok)
            return frequency;
    }
    // The mask takes its zeros from the setting. With 4 decimals it is "###.0000", and under a
    // decimal-point locale 7.0305 gives "7.0305" and 0.1365 gives ".1365".
    return PanelFormat::FormatNumber(value, QStringLiteral("###.") +
                                                QStringLiteral("000000").left(QueueFileFrequencyDecimals()));
}

QString TDFField(const QString& value) {
    // A TAB left in the value would shift the columns after it, and a line end would split the
    // entry over two rows. A CR LF pair becomes "|^", so line breaks can still be recognised.
    QString copy = value;
    copy.replace(QLatin1Char('\t'), QLatin1Char(' '));
    copy.replace(QLatin1Char('\r'), QLatin1Char('|'));
    copy.replace(QLatin1Char('\n'), QLatin1Char('^'));
    return QLatin1Char('\t') + copy;
}

// Returned without a line end; SendTabDelimitedInfo puts one in front of the first entry.
QString TabDelimitedHeader() {
    QString line = QStringLiteral("CALL");
    for (const Column& c : kTDFColumns)
        line += TDFField(QString::fromLatin1(c.header));
    return line;
}

bool MatchesSentViaFilter(const dao::Recordset& queue) {
    try {
        const QString via = text(queue, QueueField::QSL_SENT_VIA).toUpper();
        // The number indexes IncludeViaCheck, so the order B, D, E, R has to match the order of
        // that array. Other values, the empty one included, pass because no box governs them.
        const int index = via == QLatin1String("B")   ? 0
                          : via == QLatin1String("D") ? 1
                          : via == QLatin1String("E") ? 2
                          : via == QLatin1String("R") ? 3
                                                      : -1;
        if (index < 0)
            return true;
        QSLTab* tab = QueueTab();
        if (!tab)
            return true;
        return tab->IncludeViaCheck[index].value() == 1 && tab->IncludeViaCheck[index].visible();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.MatchesSentViaFilter"));
        // An error counts as no match: the entry stays out of the file and is therefore not
        // stamped either.
        return false;
    }
}

QString GetQTHSignature(const dao::Recordset& queue) {
    try {
        // QTHSignatureFrom asks for its fields through this function, so it needs to know nothing
        // of recordsets.
        return QTHSignatureFrom([&queue](int field) { return GetQueueField(queue, field); });
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.GetQTHSignature"));
        return QString();
    }
}

void SendADIFInfo() {
    Common::DebugLog(QStringLiteral("DXQSLModule.SendADIFInfo: start"));
    dao::Recordset queue = GetQSLRecordset();
    // Tested before sendQueueFile so that an empty or closed queue opens no dialog and creates no
    // file.
    if (!queue.isOpen() || queue.recordCount() == 0)
        return;
    const int count = sendQueueFile(
        kADIFFile,
        [](QueueFileText& file, QueuePass&, double now) {
            const platform::ole::DateParts p = platform::ole::toParts(now);
            // ADIF readers recognise a header by a first character other than "<", so this line of
            // plain text has to come first. Both it and the timestamp use the time passed in, so
            // they agree.
            file.line(QStringLiteral("ADIF QSL records generated by Varnoke ") + Common::Version() +
                      QStringLiteral(" on ") + CorvelModule::ReportDateFormat(now, QStringLiteral(" hh:nn:ss")) +
                      QStringLiteral(" UTC"));
            file.line(ADIF::EncodeField(QStringLiteral("ProgramID"), QStringLiteral("Varnoke")));
            file.line(ADIF::EncodeField(QStringLiteral("Created_Timestamp"),
                                        QString::asprintf("%04d%02d%02d %02d%02d%02d", p.year, p.month, p.day, p.hour,
                                                          p.minute, p.second)));
            file.line(ADIF::EncodeField(QStringLiteral("ADIF_Ver"), QStringLiteral("2.00")));
            file.line(QStringLiteral("<EOH> "));
        },
        [](QueueFileText& file, const dao::Recordset& rs, QueuePass& pass, int) {
            file.line(adifRecord(rs, pass) + QStringLiteral("<EOR> "));
            return true;
        });
    // An export that was cancelled, failed or stopped returns -1 and gets no completion line in
    // the debug log.
    if (count >= 0)
        Common::DebugLog(QStringLiteral("DXQSLModule.SendADIFInfo: complete, Count = ") + QString::number(count));
}

void SendTabDelimitedInfo() {
    dao::Recordset queue = GetQSLRecordset();
    if (!queue.isOpen() || queue.recordCount() == 0)
        return;
    // Shared by the two callbacks: the first sets it before any entry is visited, the second reads
    // it. Both hold it by reference, so it has to live until sendQueueFile returns.
    bool header = false;
    sendQueueFile(
        kTDFFile,
        [&header](QueueFileText& file, QueuePass&, double) {
            QSLTab* tab = QueueTab();
            header = tab && tab->QSLTDFHeaderCheck.value() == 1;
            if (header)
                file.add(TabDelimitedHeader());
        },
        [&header](QueueFileText& file, const dao::Recordset& rs, QueuePass& pass, int written) {
            const QString line = tdfLine(rs, pass);
            // The line end goes before a line, not after it, which leaves none at the end of the
            // file. Without a header the first entry gets none; with one, even the first entry
            // needs it to leave the header's row.
            if (written > 0 || header)
                file.add(QStringLiteral("\r\n"));
            file.add(line);
            return true;
        });
}

} // namespace DXQSLModule

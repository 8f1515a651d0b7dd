// The DXCC submission's planning report: entity by entity, the submitted
// QSOs of the Log Page Display band by band, each with its confirmation and
// the credits it would bring, then the counts.
#include "awards/dxcc/DXCCProgressFields.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/WebShell.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Collation.h"
#include "reference/entities/EntityDatabase.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/submission/DXCCSubmissionRules.h"
#include "reports/submission/DisplayChild.h"
#include "reports/submission/SubmissionReports.h"

#include <QHash>

#include <array>
#include <functional>
#include <vector>

namespace CorvelModule {

namespace {

const QString kTrace = QStringLiteral("CorvelModule.GenerateARRLPlanningReport");

// Slot numbers serve as field positions in the progress recordset, as indexes into EntityLetters
// and as arguments of BandProgressName. Slots 3 to 13 are the bands, 160M to 2M.
constexpr int kFirstBandSlot = 3, kLastBandSlot = 13;
// The mode slots follow the bands directly, so one loop can load 3 to 16. The entity's own status
// stands apart at 19.
constexpr int kPhoneSlot = 14, kCWSlot = 15, kDigitalSlot = 16, kEntitySlot = 19;

// Compares by the database's collation, which ignores letter case, rather than by exact
// characters.
bool isS(const QString& letter) { return dao::compareText(letter, u"S") == 0; }

// An entity's DXCC progress: CountryStatus and the band and mode slots.
using EntityLetters = std::array<QString, 20>;

// Reads the progress into memory, keyed by folded CountryCode so that lookups must fold their code
// too. It works from a clone, which leaves the position of the shared recordset alone. A closed
// recordset gives an empty map.
QHash<QString, EntityLetters> loadProgressLetters() {
    QHash<QString, EntityLetters> letters;
    dao::Recordset progress = GetProgressRecordset().clone();
    if (!progress.isOpen())
        return letters;
    dao::Recordset rows = progress.openRecordset();
    for (; !rows.eof(); rows.moveNext()) {
        EntityLetters entity;
        // The slot is also the field's ordinal. Slots 0 to 2, 17 and 18 are not loaded and stay
        // empty strings.
        for (int slot = kFirstBandSlot; slot <= kDigitalSlot; ++slot)
            entity[static_cast<size_t>(slot)] = rows.value(slot).toString();
        entity[kEntitySlot] = rows.value(kEntitySlot).toString();
        letters.insert(dao::foldText(rows.value(QStringLiteral("CountryCode")).toString()), entity);
    }
    return letters;
}

// The entity counts as verified when its CountryStatus or any band or mode
// slot is verified, as the selection counts it.
bool entityVerified(const EntityLetters& letters) {
    // The loop goes on after a hit, so the debug log gets a line for each verified slot; the
    // result is the same.
    bool verified = false;
    for (const int slot : {kEntitySlot, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, kPhoneSlot, kCWSlot, kDigitalSlot}) {
        if (letters[static_cast<size_t>(slot)] == QLatin1String("V")) {
            Common::DebugLog(QStringLiteral("      entity is verified"));
            verified = true;
        }
    }
    return verified;
}

// " #" and the QSL number in six places and three blanks for a card number
// from 1 to 999999; eleven blanks otherwise.
QString cardNumberField(const QString& text) {
    // Text that is not a number counts as 0 and so gives blanks. "42" gives " #", four blanks,
    // "42" and three blanks: 2 + 6 + 3 = 11 places, as wide as the blank field.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    const qint64 number = ok ? qRound64(value) : 0;
    if (number < 1 || number > 999999)
        return QString(11, QLatin1Char(' '));
    return QStringLiteral(" #") + QString::number(number).rightJustified(6) + QStringLiteral("   ");
}

// Any slot other than Phone and CW reads as DIGI, so callers must rule out band slots first, as
// credits() does.
QString modeCaption(int slot) {
    switch (slot) {
    case kPhoneSlot: return QStringLiteral("Phone");
    case kCWSlot: return QStringLiteral("CW");
    default: return QStringLiteral("DIGI");
    }
}

// The credits the QSO would add to the entity's progress.
QString credits(const QSORecord& qso, const EntityLetters& letters, bool verified) {
    // For a verified entity with 40M verified and CW not, a CW QSO on 40M yields "CW", provided
    // that credit is tracked in the options.
    QStringList out;
    if (!verified)
        out << QStringLiteral("Entity");
    // A credit is open when its slot exists, the options track it and it is not yet verified. The
    // test for a negative slot comes first because it guards the array index.
    auto open = [&letters](qint16 slot) {
        return slot >= 0 && Options::AwardCheck(slot) && letters[static_cast<size_t>(slot)] != QLatin1String("V");
    };
    const qint16 band = ARRLSubmissionBandIndex(qso);
    if (open(band))
        out << BandProgressName(band);
    // The comparison with the Phone slot keeps out negative results and band slots, which
    // modeCaption would label DIGI.
    const qint16 mode = ARRLSubmissionModeIndex(qso, true);
    if (mode >= kPhoneSlot && open(mode))
        out << modeCaption(mode);
    return out.join(QStringLiteral(", "));
}

// A begin time that cannot be parsed is printed as stored, so the QSO keeps its line.
QString dateTime(const QString& begin) {
    double date = 0;
    if (!platform::ole::parse(begin, date))
        return begin;
    return ReportDateFormat(date, QStringLiteral(" hh:nn:ss"));
}

// Counts the QSOs written to the report. A QSO adds to one of the two, cards being tested first,
// so their sum is the number of lines.
struct PlanCounts {
    qint64 cards = 0;
    qint64 lotw = 0;
};

// The entity's QSO lines, band by band; the QSOs come in Mode, Call order.
// Pending events run after each QSO (time-sliced by the run).
void writeEntityQSOs(ReportFile& file, const std::function<void()>& yield, const std::vector<QSORecord>& qsos,
                     const EntityLetters& letters, PlanCounts& counts) {
    // Worked out once for the entity, and the letters do not change while its QSOs are written.
    // Two QSOs of an unverified entity therefore both list "Entity".
    const bool verified = entityVerified(letters);
    for (int slot = kFirstBandSlot; slot <= kLastBandSlot; ++slot) {
        const QString band = BandProgressName(static_cast<qint16>(slot));
        // Picking in sequence keeps the Mode, Call order within the band. A QSO on a band outside
        // the eleven slots gets no line and is not counted.
        std::vector<const QSORecord*> onBand;
        for (const QSORecord& qso : qsos)
            if (dao::compareText(qso[Item::Band], band) == 0)
                onBand.push_back(&qso);
        for (const QSORecord* qso : onBand) {
            const QString call = (*qso)[Item::Call];
            Common::DebugLog(QStringLiteral("      ") + band + QStringLiteral(": ") + QString::number(onBand.size()) +
                             QStringLiteral(" submitted QSOs"));
            if (!ValidForSubmission(*qso)) {
                Common::DebugLog(QStringLiteral("      not valid for submission: ") + call);
                continue;
            }
            QString confirmation;
            // Eleven blanks stand in for the card number, so the credits start in the same column
            // for LotW; "Card" and "LotW" are equally long.
            QString number(11, QLatin1Char(' '));
            // A QSO submitted both ways is listed and counted as a card.
            if (isS((*qso)[Item::QSL_Rcvd])) {
                confirmation = QStringLiteral("Card");
                number = cardNumberField((*qso)[Item::APP_Varnoke_QSL_NUMBER]);
                ++counts.cards;
            } else if (isS((*qso)[Item::APP_Varnoke_LotW_QSL_RCVD])) {
                confirmation = QStringLiteral("LotW");
                ++counts.lotw;
            } else {
                Common::DebugLog(QStringLiteral("      neither QSL_RCVD nor LOTW_QSL_RCVD are set to S: ") + call);
                continue;
            }
            // The call is padded to 15 places but not cut, so a longer one shifts the rest of its
            // line.
            file.writeLine(QStringLiteral("   ") + dateTime((*qso)[Item::QSO_Begin]) + QStringLiteral("   ") +
                           call.leftJustified(15) + confirmation + number + credits(*qso, letters, verified));
            yield();
        }
    }
}

void writeClosingLines(ReportFile& file, const PlanCounts& counts) {
    // Pads to four digits: 7 prints as 0007, while 12345 prints in full.
    auto count = [](qint64 n) { return QString::number(n).rightJustified(4, QLatin1Char('0')); };
    file.writeLine(QString());
    file.writeLine(QString());
    file.writeLine(QStringLiteral("QSOs confirmed via cards:").leftJustified(37) + count(counts.cards));
    file.writeLine(QString());
    file.writeLine(QStringLiteral("QSOs confirmed via LotW credits:").leftJustified(37) + count(counts.lotw));
    file.writeLine(QString());
    file.writeLine(QStringLiteral("total confirmed QSOs in submission:").leftJustified(37) +
                   count(counts.cards + counts.lotw));
}

} // namespace

void GenerateARRLPlanningReport() {
    dao::Recordset& display = LogDisplayRecordset();
    // Nothing to plan: no file is made and the display's sort is not touched.
    if (!display.isOpen() || display.isEmpty())
        return;
    Common::DebugLog(kTrace + QStringLiteral(": start"));
    const QString pathname = SubmissionFilePath(QStringLiteral(" DXCC Submission Plan "), QStringLiteral(".txt"));
    bool aborted = false;
    bool failed = false;
    try {
        ReportRun run(QStringLiteral("Generating DXCC Submission Planning Report "),
                      QStringLiteral("Progress of DXCC Submission Planning Report generation"));
        if (!OpenReportFileForOutput(pathname))
            throw std::runtime_error("the planning report cannot be created: " + pathname.toStdString());
        ReportFileCloser closer;
        ReportFile& file = TheReportFile();

        // The submitted QSOs in one ordered read, kept by entity.
        QHash<QString, std::vector<QSORecord>> submitted;
        {
            dao::Recordset qsos = OpenDisplayChild(
                QStringLiteral("(QSL_RCVD='S') or (APP_Varnoke_LOTW_QSL_RCVD='S')"), QStringLiteral("Mode, Call"));
            const QSORecord::RowReader reader(qsos);
            for (; !qsos.eof(); qsos.moveNext()) {
                QSORecord qso = reader.read(qsos);
                // Keyed by the folded entity code, as the entity loop looks it up. Appending in
                // read order keeps the Mode, Call order inside each entity.
                submitted[dao::foldText(qso[Item::DXCCID])].push_back(std::move(qso));
            }
        }
        const QHash<QString, EntityLetters> progress = loadProgressLetters();

        // The sort is set on a clone, so the shared entity recordset keeps its own order.
        dao::Recordset byPrefix = GetDXCCDynaset().clone();
        byPrefix.setSort(QStringLiteral("DXCCPrefix"));
        dao::Recordset entities = byPrefix.openRecordset();
        const qint64 total = entities.recordCount();
        qint64 done = 0;
        PlanCounts counts;
        for (; !entities.eof(); entities.moveNext()) {
            // A true answer stops the run. The closing lines are still written, with the counts so
            // far, but the file is not opened.
            if ((aborted = run.progress(done, total)))
                break;
            // Counted before entities without submitted QSOs are skipped, so the progress covers
            // the whole list.
            ++done;
            const QString code = entities.value(QStringLiteral("CountryCode")).toString();
            const auto qsos = submitted.constFind(dao::foldText(code));
            if (qsos == submitted.constEnd())
                continue;
            const dao::Value endDate = entities.value(QStringLiteral("EndDate"));
            // An entity counts as deleted when it has an end date; null and empty both mean it has
            // none.
            const bool deleted = !endDate.isNull() && !endDate.toString().isEmpty();
            const QString header =
                entities.value(QStringLiteral("DXCCPrefix")).toString() + QStringLiteral(": ") +
                entities.value(QStringLiteral("DXCCName")).toString();
            file.writeLine(header + (deleted ? QStringLiteral(" (deleted)") : QString()));
            Common::DebugLog(QStringLiteral("   ") + header + QLatin1Char(' ') +
                             (deleted ? QStringLiteral(" (deleted)") : QString()) + QStringLiteral(": ") +
                             QString::number(qsos->size()) + QStringLiteral(" submitted QSOs"));
            const auto letters = progress.constFind(dao::foldText(code));
            // Without progress letters the credits cannot be worked out: the entity gets its
            // heading and a blank line, and its QSOs stay out of the counts.
            if (letters == progress.constEnd())
                Common::DebugLog(kTrace + QStringLiteral(": can't find CountryCode ") + code);
            else
                writeEntityQSOs(file, [&] { run.progress(done, total); }, *qsos, *letters, counts);
            file.writeLine(QString());
        }
        writeClosingLines(file, counts);
    } catch (const std::exception& e) {
        Common::ReportError(e, kTrace);
        failed = true;
    }
    // Also reached after an error, since the handler above does not return; the display's sort is
    // restored either way.
    Link<LogDisplayFilterLink>::current().RestoreSort(false);
    if (!aborted && !failed)
        Common::RunShellExecute(QStringLiteral("Open"), pathname);
    Common::DebugLog(kTrace + QStringLiteral(": compete"));
}

} // namespace CorvelModule

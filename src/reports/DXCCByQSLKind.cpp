/*
 * Counts distinct DXCC entities per report row and QSL kind and turns the counts into a text
 * table. DXCCbyQSLModeReport hands a scan its callbacks: begin reads the Progress table into an
 * entity map and builds the tally, add passes it one QSO at a time, and heading and lines supply
 * the text. QSLKindTally::add ranks the three QSL statuses, settles them into levels and puts the
 * entity into a set for each row and column whose test the levels meet. begin must run before add
 * and lines, because it creates the tally they share.
 */
#include "reports/DXCCByQSLKind.h"

#include "awards/dxcc/DXCCProgressFields.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/QSOCreditPredicates.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSLStatusRank.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Error.h"
#include "reports/DisplayScanReport.h"
#include "reference/entities/MobileCallsigns.h"

#include <QTextStream>

#include <algorithm>
#include <optional>

namespace qslkind {

constexpr int kCell = 12;
constexpr int kMixedRow = 5;
constexpr int kMaxEntity = 1000;

enum class RowKind { Band, Mode, Mixed };

// The ranks of one QSO after settle has voided or kept them. combined already reflects the eQSL
// option, so columns 5 and 8 need not look at it.
struct Levels {
    int card, eqsl, lotw, combined;
};

// A verified level for the row kind: band rows take the entity-and-band
// letter, mode rows the entity-and-mode letter, the mixed rows any of them.
bool verified(int level, RowKind kind) {
    switch (kind) {
    case RowKind::Band:
        return level == 7 || level == 5;
    case RowKind::Mode:
        return level == 7 || level == 6;
    case RowKind::Mixed:
        return level >= 4 && level <= 7;
    }
    return false;
}

// With card 5, eQSL 0 and LoTW 3, a band row meets columns 1, 2, 4, 5, 6 and 8; a mode row misses
// 6 and 8, because level 5 verifies the band but not the mode. A column outside 1 to 8 is never
// met.
bool meets(int column, const Levels& l, RowKind kind, bool eqslCounted) {
    switch (column) {
    case 1:
        // settle zeroes the levels of a voided QSO, so it does not count as worked here either.
        return l.card != 0 || l.lotw != 0 || (eqslCounted && l.eqsl != 0);
    case 2:
        return l.card > 2;
    case 3:
        return l.eqsl > 2;
    case 4:
        return l.lotw > 2;
    case 5:
        return l.combined > 2;
    case 6:
        return verified(l.card, kind);
    case 7:
        // LoTW takes level 7 alone, whatever the row kind: a lone LoTW level 5 on a band row
        // counts in column 8 but not here.
        return l.lotw == 7;
    case 8:
        return verified(l.combined, kind);
    }
    return false;
}

// An invalid level voids the QSO's confirmations: all three when eQSL
// counts, else the card and LoTW levels (the eQSL column still counts).
Levels settle(int card, int eqsl, int lotw, bool eqslCounted) {
    if (eqslCounted) {
        if (card < 0 || eqsl < 0 || lotw < 0)
            return {0, 0, 0, 0};
        return {card, eqsl, lotw, std::max({card, eqsl, lotw})};
    }
    // The eQSL rank passes through even when negative, which is harmless here: column 3 asks for
    // more than 2 and column 1 ignores eQSL while the option is off. Card 7, eQSL 3 and LoTW -1
    // give {0, 3, 0, 0}, which meets column 3 only.
    if (card < 0 || lotw < 0)
        return {0, eqsl, 0, 0};
    return {card, eqsl, lotw, std::max(card, lotw)};
}

// The CW column takes a QSO dated on or after 1975-01-01. A CW QSO whose
// QSO_Begin is not a date cannot be placed against that day: it ends the
// report as an error.
bool cwDated(const dao::Value& begin, const QString& call) {
    double day = 0;
    if (!CorvelModule::QSOBeginDay(begin, day))
        throw platform::Error(platform::err::TypeMismatch,
                              QStringLiteral("Type mismatch: the QSO_Begin \"") + begin.toString() +
                                  QStringLiteral("\" of the CW QSO with ") + call + QStringLiteral(" is not a date"));
    return CorvelModule::ValidCWQSO(day);
}

QString row(const QStringList& fields) {
    QString text;
    QTextStream out(&text);
    for (const QString& field : fields)
        Common::PrintField(out, field, kCell);
    out.flush();
    return text;
}

} // namespace qslkind

namespace CorvelModule {

// The map's keys decide which entities count at all, its values which of them also reach the Honor
// Roll rows 1 to 4.
QSLKindTally::QSLKindTally(bool eqslCounted, QHash<int, bool> currentByEntity)
    : eqslCounted_(eqslCounted), currentByEntity_(std::move(currentByEntity)), modeField_(ModeProgressField),
      bandField_(BandProgressField), rank_(QSLStatusRank) {}

// A set keeps each entity once, so repeated QSOs with it do not raise the count. The indices are
// used unchecked and start at 1; row 0 and column 0 stay empty.
void QSLKindTally::set(int row, int column, int entity) { entities_[row][column].insert(entity); }

void QSLKindTally::add(const QSLKindQSO& qso) {
    using namespace qslkind;
    if (IgnoreQSO(qso.call) || MaritimeQSO(qso.call) || AeronauticalQSO(qso.call) || !ValidDXCCQSOValue(qso.begin) ||
        qso.entity <= 0)
        return;
    // The lookup comes before the limit test, so entity 1200 is skipped quietly without a Progress
    // row and throws only with one.
    const auto found = currentByEntity_.constFind(qso.entity);
    if (found == currentByEntity_.constEnd())
        return;
    // The tallies hold entity numbers 1 to 1000; a Progress row beyond them
    // ends the report as an error.
    if (qso.entity > kMaxEntity)
        throw platform::Error(platform::err::SubscriptOutOfRange,
                              QStringLiteral("Subscript out of range: entity number ") + QString::number(qso.entity));
    const bool current = found.value();
    const Levels levels = settle(rank_(qso.card), rank_(qso.eqsl), rank_(qso.lotw), eqslCounted_);
    const int entity = qso.entity;

    // Band fields 3 to 13 land on rows 10 to 20. Another band skips these rows only; the QSO can
    // still count by mode.
    const int band = bandField_(qso.band);
    if (band >= 3 && band <= 13)
        for (int c = 1; c <= kColumns; ++c)
            if (meets(c, levels, RowKind::Band, eqslCounted_))
                set(10 + band - 3, c, entity);

    // The mixed rows depend on the mode too: a QSO whose mode is outside 14 to 17 counts in its
    // band row and nowhere else.
    const int mode = modeField_(qso.mode);
    if (mode < 14 || mode > 17)
        return;
    // The date is tested for CW (15) alone, so other modes cannot fail on it. A CW QSO dated too
    // early loses the CW rows but keeps the mixed ones.
    const bool modeCredited = mode != 15 || cwDated(qso.begin, qso.call);
    for (int c = 1; c <= kColumns; ++c) {
        if (meets(c, levels, RowKind::Mixed, eqslCounted_)) {
            set(kMixedRow, c, entity);
            if (current)
                set(1, c, entity);
        }
        if (!modeCredited || !meets(c, levels, RowKind::Mode, eqslCounted_))
            continue;
        set(6 + mode - 14, c, entity);
        // The log's digital mode family counts as digital too.
        if (mode == 17)
            set(6 + 16 - 14, c, entity);
        // There are three Honor Roll mode rows for four mode fields: 14, 15 and 16 go to rows 2, 3
        // and 4, and 17 joins 16 on row 4.
        if (current)
            set(2 + std::min(mode, 16) - 14, c, entity);
    }
}

// A row or column out of range gives 0 rather than an error.
int QSLKindTally::count(int row, int column) const {
    if (row < 1 || row > kRows || column < 1 || column > kColumns)
        return 0;
    return static_cast<int>(entities_[row][column].size());
}

QStringList QSLKindTally::lines() const {
    using qslkind::row;
    // The heading of column 5 and the footnote follow the same option that decides in settle
    // whether eQSL enters the combined level.
    const QString combined = eqslCounted_ ? QStringLiteral("Total*") : QStringLiteral("ARRL*");
    QStringList lines{QString(),
                      row({QString(), QString(), QStringLiteral("QSL cards"), QStringLiteral("eQSL"),
                           QStringLiteral("LotW"), combined, QStringLiteral("QSL cards"), QStringLiteral("LotW"),
                           QStringLiteral("ARRL*")}),
                      row({QString(), QStringLiteral("Worked"), QStringLiteral("Confirmed"), QStringLiteral("Confirmed"),
                           QStringLiteral("Confirmed"), QStringLiteral("Confirmed"), QStringLiteral("Verified"),
                           QStringLiteral("Verified"), QStringLiteral("Verified")}),
                      QString()};
    // The labels must come in the row order add uses, since row r takes labels[r - 1]: 1 + 3 + 1 +
    // 4 + 11 makes the twenty rows.
    QStringList labels{QStringLiteral("HR Mixed")};
    for (int mode = 14; mode <= 16; ++mode)
        labels << QStringLiteral("HR ") + ProgressReportModeFieldName(static_cast<qint16>(mode)).toString();
    labels << QStringLiteral("Mixed");
    for (int mode = 14; mode <= 17; ++mode)
        labels << ProgressReportModeFieldName(static_cast<qint16>(mode)).toString();
    for (int band = 3; band <= 13; ++band)
        labels << BandFieldName(static_cast<qint16>(band)).toString();
    for (int r = 1; r <= kRows; ++r) {
        QStringList fields{labels[r - 1]};
        for (int c = 1; c <= kColumns; ++c)
            fields << QString::number(count(r, c));
        lines << row(fields) << QString();
    }
    lines << QString()
          << (eqslCounted_ ? QStringLiteral("* Total is the combination of QSL Cards and eQSL and LotW")
                           : QStringLiteral("* ARRL is the combination of QSL Cards and LotW"));
    return lines;
}

QStringList QSLKindHeading(const QString& callsign, double now, const QString& filter) {
    return {callsign.toUpper() + QStringLiteral(" DXCC Progress by QSL Kind Report ") + ReportDateFormat(now, QString()),
            QString(), QStringLiteral("   Filter: ") + (filter.isEmpty() ? QStringLiteral("none") : filter), QString(),
            QString()};
}

QStringList QSLKindReportLines(const QString& callsign, double now, const QString& filter, const QSLKindTally& tally) {
    return QSLKindHeading(callsign, now, filter) + tally.lines();
}

// The callbacks hold tally and filter by reference, so they are valid only while this function
// runs.
void DXCCbyQSLModeReport() {
    std::optional<QSLKindTally> tally;
    QString filter;
    DisplayScan scan;
    scan.begin = [&] {
        filter = Link<LogDisplayFilterLink>::current().GetLogFilter();
        // The entities of the whole Progress table (the award window's
        // filter does not apply), read once.
        QHash<int, bool> currentByEntity;
        // Should an entity code occur in several rows, the last one read decides whether it is
        // current.
        dao::Recordset rows = GetLogDatabase().openRecordset(QStringLiteral("Progress"));
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            bool ok = false;
            const int code = rows.value(QStringLiteral("CountryCode")).toString().trimmed().toInt(&ok);
            // A null Valid counts as current; a row whose CountryCode is not a whole number is
            // left out.
            const auto valid = rows.value(QStringLiteral("Valid"));
            if (ok)
                currentByEntity.insert(code, valid.isNull() || valid.toBool());
        }
        rows.close();
        tally.emplace(Options::CounteQSLCheck(), std::move(currentByEntity));
    };
    for (const int item : {Item::Call, Item::QSO_Begin, Item::Band, Item::Mode, Item::DXCCID, Item::QSL_Rcvd,
                           Item::APP_Varnoke_EQSL_QSL_RCVD, Item::APP_Varnoke_LotW_QSL_RCVD})
        scan.fields << QSOFieldName(item);
    // Text that is no number becomes 0, which add then drops as having no entity.
    ScanMemo<int> entityOf([](const QString& text) { return static_cast<int>(text.trimmed().toDouble()); });
    scan.add = [&](const dao::Recordset& qsos) {
        QSLKindQSO qso;
        qso.call = GetQSOField(qsos, Item::Call);
        qso.begin = GetQSOValue(qsos, Item::QSO_Begin);
        qso.band = GetQSOField(qsos, Item::Band);
        qso.mode = GetQSOField(qsos, Item::Mode);
        qso.entity = entityOf(GetQSOField(qsos, Item::DXCCID));
        qso.card = GetQSOField(qsos, Item::QSL_Rcvd);
        qso.eqsl = GetQSOField(qsos, Item::APP_Varnoke_EQSL_QSL_RCVD);
        qso.lotw = GetQSOField(qsos, Item::APP_Varnoke_LotW_QSL_RCVD);
        tally->add(qso);
    };
    scan.heading = [&](double now) { return QSLKindHeading(Options::MyCallsign(), now, filter); };
    scan.lines = [&](double) { return tally->lines(); };
    scan.toolTip = QStringLiteral("Progress of DXCC by QSL Kind Report generation");
    RunDisplayScanReport(QStringLiteral("DXCC Progress by QSL Kind"), QStringLiteral("CorvelModule.DXCCbyQSLModeReport"),
                         scan);
}

} // namespace CorvelModule

/*
 * Turns the text of two other loggers into fields of a QSO record, and offers the word splitter
 * and comma-list reader used for this. For a Hamlog printout, ParseHamLog splits one line after
 * another with ParseTextLine, hamlogLine picks the words by position through TextLineToken, and
 * the finished record goes to ImportRecord. The DX4WIN handlers work on a single value and keep
 * nothing between calls. The words, the log's callsign and the unread rest of a comma list sit in
 * one static state, so a new split or a new list replaces the previous one. SetCSVTokenSource has
 * to come before etNextCSVToken, and ResetHamLogState before a new printout.
 */
#include "adif/otherloggers/OtherLoggers.h"

#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportValues.h"
#include "adif/import/RecordImport.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "platform/forms/EventLoop.h"
#include "reference/BandTable.h"

#include <QStringList>

namespace ADIF {

namespace {

// Words past this count are dropped, which also keeps the count well inside the qint16 that
// ParseTextLine returns.
constexpr int kMaxTextLineTokens = 256;

struct OtherReadersState {
    // Words of the last line split, counted from 0 here but from 1 in TextLineToken.
    QStringList tokens;
    // Taken from the "QSO LOG FOR:" line and kept from one QSO to the next, until ResetHamLogState
    // empties it.
    QString logCallsign;
    // The part of the comma list not yet handed out; etNextCSVToken shortens it from the front.
    QString tokenSource;
};

OtherReadersState& readers() {
    static OtherReadersState state;
    return state;
}

// A DD/MM/YYYY word as YYYYMMDD; "" when it is not one.
QString hamlogDate(const QString& word) {
    const QString w = word.trimmed();
    // The length test comes first because the separators are then read at fixed places; a
    // one-digit day such as "5/11/2023" is refused.
    if (w.size() != 10 || w[2] != QLatin1Char('/') || w[5] != QLatin1Char('/'))
        return {};
    bool okDay = false, okMonth = false, okYear = false;
    const int day = w.mid(0, 2).toInt(&okDay);
    const int month = w.mid(3, 2).toInt(&okMonth);
    const int year = w.mid(6, 4).toInt(&okYear);
    if (!okDay || !okMonth || !okYear)
        return {};
    // toInt drops leading zeros, so they are put back: "05/11/2023" becomes 5, 11 and 2023, then
    // "20231105".
    return QString::number(year).rightJustified(4, u'0') + QString::number(month).rightJustified(2, u'0') +
           QString::number(day).rightJustified(2, u'0');
}

// An HH:MM word as HHMM00; "" when it is not one.
QString hamlogTime(const QString& word) {
    // Hours need two digits, as the colon must be the third character; "9:30" gives "". Text after
    // the minutes is ignored, so "14:25:10" gives "142500".
    if (word.size() < 3 || word[2] != QLatin1Char(':'))
        return {};
    bool okHours = false, okMinutes = false;
    const int hours = word.mid(0, 2).toInt(&okHours);
    const int minutes = word.mid(3, 2).toInt(&okMinutes);
    if (!okHours || !okMinutes)
        return {};
    return QString::number(hours).rightJustified(2, u'0') + QString::number(minutes).rightJustified(2, u'0') +
           QStringLiteral("00");
}

// Words from..count, each followed by a blank, trimmed; up to a bar word
// when stopAtBar.
QString joinWords(int from, int count, bool stopAtBar) {
    QString out;
    // count is the last word itself, not one past it, and a start beyond it gives "". Since the
    // words come without blanks, runs of blanks in the line shrink to one.
    for (int i = from; i <= count; ++i) {
        const QString w = TextLineToken(i);
        if (stopAtBar && w == QLatin1String("|"))
            break;
        out += w + QLatin1Char(' ');
    }
    return out.trimmed();
}

// One line of a Hamlog QSO; true for the comments line, which ends the QSO.
bool hamlogLine(QSORecord& r, const QString& line, int count) {
    OtherReadersState& st = readers();
    const QString first = TextLineToken(1).toUpper();
    if (first == QLatin1String("QSO")) {
        const QString second = TextLineToken(2).toUpper();
        if (second == QLatin1String("LOG")) {
            // The first callsign found is kept; later header lines do not replace it.
            if (st.logCallsign.isEmpty() && count >= 4 && TextLineToken(3).toUpper() == QLatin1String("FOR:"))
                st.logCallsign = TextLineToken(4).trimmed().toUpper();
            return false;
        }
        if (second == QLatin1String("COMMENTS:")) {
            ImportField(r, Item::QSLMsg, joinWords(3, count, false));
            // The callsign stands in the log header, not in the QSO, so it is copied into the
            // record when the comments line closes it.
            if (!st.logCallsign.isEmpty())
                ImportField(r, Item::STATION_CALLSIGN, st.logCallsign);
            return true;
        }
        return false;
    }
    if (first == QLatin1String("CALL")) {
        // The callsign is the third word; the second is passed over unchecked.
        ImportField(r, Item::Call, TextLineToken(3).trimmed());
        r.import().ImportedRecordText = line;
        // Stopping before count ensures that a word follows "NAME:". A bar there means the name
        // cell is empty. One word is taken as the name.
        for (int i = 4; i < count; ++i)
            if (TextLineToken(i).toUpper() == QLatin1String("NAME:") && TextLineToken(i + 1) != QLatin1String("|")) {
                ImportField(r, Item::Name, TextLineToken(i + 1).trimmed());
                break;
            }
    } else if (first == QLatin1String("QTH:")) {
        // The words of the QTH line go where a later comments line goes too.
        ImportField(r, Item::QSLMsg, joinWords(2, count, true));
    } else if (first == QLatin1String("DATE:")) {
        const QString date = hamlogDate(TextLineToken(2));
        if (!date.isEmpty())
            r.import().ImportedQSODate.set(date);
    } else if (first == QLatin1String("TIMES")) {
        // "TIMES START: 14:05 END: 14:10" gives 140500 and 141000. A word that is no time leaves
        // its field unset, and the search ends at "END:".
        for (int i = 2; i < count; ++i) {
            const QString w = TextLineToken(i).toUpper();
            if (w == QLatin1String("START:")) {
                const QString t = hamlogTime(TextLineToken(i + 1));
                if (!t.isEmpty())
                    r.import().ImportedTimeOn.set(t);
            } else if (w == QLatin1String("END:")) {
                const QString t = hamlogTime(TextLineToken(i + 1));
                if (!t.isEmpty())
                    r.import().ImportedTimeOff.set(t);
                break;
            }
        }
    } else if (first == QLatin1String("FREQ:")) {
        bool ok = false;
        // Further points are dropped before the conversion, so "14.025.5" is read as 14.0255. Band
        // and frequency are imported together, or neither when no band contains the value.
        const double mhz = DXBaseFreq(TextLineToken(2)).toDouble(&ok);
        if (ok) {
            const QString band = CorvelModule::GetBandNameForFreq(mhz);
            if (!band.isEmpty()) {
                ImportField(r, Item::Band, band);
                ImportField(r, Item::Freq, FormatDecimal(mhz, 1, 3, 6));
            }
        }
        // The mode is looked for even when the frequency could not be used.
        for (int i = 3; i < count; ++i)
            if (TextLineToken(i).toUpper() == QLatin1String("MODE:")) {
                QString mode = TextLineToken(i + 1).toUpper();
                if (mode == QLatin1String("PHONE"))
                    mode = QStringLiteral("SSB");
                else if (mode == QLatin1String("C.W."))
                    mode = QStringLiteral("CW");
                ImportField(r, Item::Mode, mode);
                break;
            }
    } else if (first == QLatin1String("REPORTS")) {
        // Reports are cut from the line itself, not from the words, so a report may contain
        // blanks. In "REPORTS SENT: 59 RCVD: 57 |" SENT: is at 8 and RCVD: at 17, so 4 characters
        // from 13 are taken and trimmed to "59".
        const QString upper = line.toUpper();
        const qsizetype sent = upper.indexOf(QLatin1String("SENT:"));
        const qsizetype rcvd = sent < 0 ? -1 : upper.indexOf(QLatin1String("RCVD:"), sent);
        if (rcvd >= 0) {
            ImportField(r, Item::RST_Sent, line.mid(sent + 5, rcvd - sent - 5).trimmed());
            // The received report ends at the bar, which must follow it for the report to be
            // imported.
            const qsizetype bar = upper.indexOf(QLatin1Char('|'), rcvd);
            if (bar >= 0)
                ImportField(r, Item::RST_Rcvd, line.mid(rcvd + 5, bar - rcvd - 5).trimmed());
        }
    } else if (first == QLatin1String("QSL")) {
        const QString second = TextLineToken(2).toUpper();
        // The date is the fifth word. The "Y" is set even when that word is no date; an answer
        // other than YES leaves the QSL fields alone.
        if (TextLineToken(3).toUpper() == QLatin1String("YES")) {
            const QString date = hamlogDate(TextLineToken(5));
            if (second == QLatin1String("SENT:")) {
                ImportField(r, Item::QSL_Sent, QStringLiteral("Y"));
                if (!date.isEmpty())
                    r.import().ImportedQSLSDate.set(date);
            } else if (second == QLatin1String("RCVD:")) {
                ImportField(r, Item::QSL_Rcvd, QStringLiteral("Y"));
                if (!date.isEmpty())
                    r.import().ImportedQSLRDate.set(date);
            }
        }
    }
    return false;
}

} // namespace

void SetCSVTokenSource(const QString& source) { readers().tokenSource = source; }

// Takes the front item off the shared list: "WAS, DXCC" gives "WAS" and leaves " DXCC", which the
// next call trims and returns. An empty item gives "" as the end of the list does, so a loop that
// runs until "" ends there too.
QString etNextCSVToken() {
    QString& source = readers().tokenSource;
    if (source.isEmpty())
        return {};
    const qsizetype comma = source.indexOf(QLatin1Char(','));
    QString token;
    if (comma >= 0) {
        token = source.left(comma).trimmed();
        source = source.mid(comma + 1);
    } else {
        token = source.trimmed();
        source.clear();
    }
    return token;
}

void HandleDX4WINComment(QSORecord& r, const QString& value) {
    // The marker is found in capital or small letters and stays in the imported comment.
    if (value.toLower().contains(QLatin1String("lotw:")))
        ImportField(r, Item::APP_Varnoke_LotW_QSL_RCVD, QStringLiteral("Y"));
    ImportField(r, Item::Comment, value);
}

void HandleDX4WINNotes(QSORecord& r, QString& value, int style) {
    const Common::ProcedureScope scope("ADIF", "HandleDX4WINNotes");
    try {
        // A receive frequency already in the record wins; the notes are then not searched and keep
        // their "rx=" text.
        if (!r.import().ImportedFieldValid[Item::FREQ_RX]) {
            const QString lower = value.toLower();
            const qsizetype rx = lower.indexOf(QLatin1String("rx="));
            const qsizetype khz = rx < 0 ? -1 : lower.indexOf(QLatin1String("khz"), rx + 3);
            if (khz >= 0) {
                bool ok = false;
                double kilohertz = DXBaseFreq(value.mid(rx + 3, khz - rx - 3).trimmed()).toDouble(&ok);
                if (!ok)
                    kilohertz = 0;
                ImportField(r, Item::FREQ_RX, FormatDecimal(kilohertz / 1000.0, 1, 3, 6));
                // The caller's value changes too. "Bob rx=7050khz in Ohio" gives 7.05 MHz and
                // leaves "Bob  in Ohio", from which the v7 style then reads the name and the QTH.
                // Cutting first keeps the frequency out of both.
                value = value.left(rx) + value.mid(khz + 3);
            }
        }
        if (style == Style::DX4WINv7) {
            const QString lower = value.toLower();
            qsizetype at = lower.indexOf(QLatin1String(" in "));
            // Length of the separator to skip before the QTH: 4 for " in ", 1 for a bar. A hyphen
            // is tried last and gives the name alone.
            qsizetype width = 4;
            if (at < 0) {
                at = value.indexOf(QLatin1Char('|'));
                width = 1;
            }
            if (at >= 0) {
                ImportField(r, Item::Name, value.left(at).trimmed());
                ImportField(r, Item::QTH, value.mid(at + width).trimmed());
            } else if ((at = value.indexOf(QLatin1Char('-'))) >= 0) {
                ImportField(r, Item::Name, value.left(at).trimmed());
            } else if (!value.trimmed().isEmpty()) {
                ImportField(r, Item::Name, value.trimmed());
            }
        }
        // The comment receives the whole remaining text, including what was also taken as name and
        // QTH.
        ImportField(r, Item::Comment, value);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

qint16 ParseTextLine(const QString& text) {
    QStringList& tokens = readers().tokens;
    tokens.clear();
    const QString line = text.trimmed();
    QString word;
    for (const QChar c : line) {
        if (c == QLatin1Char(' ')) {
            // Testing for an empty word makes several blanks in a row count as one separator. Tabs
            // inside the line do not separate words.
            if (!word.isEmpty()) {
                tokens << word;
                word.clear();
                if (tokens.size() == kMaxTextLineTokens)
                    return kMaxTextLineTokens;
            }
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        tokens << word;
    return static_cast<qint16>(tokens.size());
}

QString TextLineToken(int n) {
    const QStringList& tokens = readers().tokens;
    // A number out of range gives "", so hamlogLine can ask for a fifth word without first
    // checking the length of the line.
    return n >= 1 && n <= tokens.size() ? tokens[n - 1] : QString();
}

// Replaces the whole state, so the words and a half-read comma list go as well.
void ResetHamLogState() { readers() = OtherReadersState(); }

void ParseHamLog(ImportContext& ctx, dao::Recordset& rs) {
    ImportState& s = ctx.state;
    QSORecord& r = ctx.record;
    const Common::ProcedureScope scope("ADIF", "ParseHamLog");
    try {
        platform::forms::TimeSlicedYield yield;
        for (;;) {
            const qint16 count = ParseTextLine(s.InputBuffer);
            if (Common::GetDebug())
                Common::DebugLog(QStringLiteral("ADIF.ParseHamLog processing ") + QString::number(count) +
                                 QStringLiteral(" tokens in [") + s.InputBuffer + QLatin1Char(']'));
            // Blank lines have no words and are skipped. A comments line ends the loop and thereby
            // the QSO.
            if (count > 0 && hamlogLine(r, s.InputBuffer, count))
                break;
            // The end of the file closes the QSO as well, and what has been gathered goes to
            // ImportRecord below.
            if (!s.InputFile || !s.InputFile->isOpen() || s.InputFile->atEnd())
                break;
            QString line;
            // A read error has its own handler because the QSO is then incomplete: it is reported
            // and dropped, and the file is closed instead of being read further.
            try {
                if (!s.InputFile->readLine(line))
                    break;
            } catch (const std::exception& e) {
                IllegalRecord(r, QStringLiteral("Error while reading ") + s.InputBuffer + QStringLiteral(" - ") +
                                  Common::ErrorDescription(e),
                              true);
                ClearRecord(r);
                s.InputBuffer.clear();
                s.InputFile->close();
                return;
            }
            s.InputBuffer = line;
            yield.yield();
        }
        ImportRecord(r, ctx, rs, true, true, false);
        ClearRecord(r);
        // Each call starts with the line in the buffer, so a used comments line must not stay
        // there.
        s.InputBuffer.clear();
    } catch (const std::exception& e) {
        scope.report(e);
        ClearRecord(r);
        s.InputBuffer.clear();
    }
}

} // namespace ADIF

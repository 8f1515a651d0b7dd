/*
 * Builds the filter text for a double-clicked award cell from small terms and hands it to the Log
 * Page Display, next to helpers for grid keys, tips, focus and report buttons. Terms are plain
 * strings joined in order: the cell's own filter, the award's exclusion, then an optional tail
 * such as the myQTH restriction. The exclusion and the myQTH term begin with " AND ", so they must
 * follow a filter that is not empty.
 */
#include "awards/window/AwardCellFilters.h"

#include "common/ErrorLog.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/forms/EventLoop.h"
#include "reference/myqth/MyQTHModule.h"

#include <QRegularExpression>
#include <QStringList>
#include "platform/ui/Dialogs.h"

namespace AwardCellFilters {

// The copy is needed because replace changes the string in place. A'B becomes 'A''B'.
QString Quoted(const QString& value) {
    QString v = value;
    return QLatin1Char('\'') + v.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

void JoinModeTerm(QString& filter, QString& caption, const QString& condition, const QString& modeName) {
    if (condition.isEmpty()) {
        filter = QStringLiteral("FALSE");
        caption = QStringLiteral("Filter: no modes count for ") + modeName;
    } else {
        // The filter must already hold a term, and a condition with several modes must bring its
        // own parentheses, as the "or" inside would otherwise escape the "and".
        filter += QStringLiteral(" and ") + condition;
    }
}

void ShowCell(const QString& filter, const QString& caption, const QString& verificationItem, const QString& tail) {
    // The default caption is made from the filter as passed in, before the exclusion and the tail
    // are added.
    ShowInLog(filter, caption.isEmpty() ? QStringLiteral("Filter: ") + filter : caption, verificationItem, tail);
}

QString BandTerm(const QString& band) {
    return band.isEmpty() ? QString() : QStringLiteral("(Band = ") + Quoted(band) + QLatin1Char(')');
}

QString ColumnName(std::initializer_list<const char*> names, int first, int column) {
    // With two names and a first column of 3, column 4 gives index 1, the second name, and column
    // 5 gives "".
    const int index = column - first;
    return index >= 0 && index < static_cast<int>(names.size()) ? QString::fromLatin1(names.begin()[index]) : QString();
}

QString Exclusion(const QString& verificationItem) {
    // The Null test is needed because comparing Null with 'I' is not true in SQL, which would drop
    // QSOs that lack the item.
    return QStringLiteral(" AND (NOT CALL LIKE '!*') AND ((") + verificationItem + QStringLiteral(" Is Null) OR (") +
           verificationItem + QStringLiteral(" <> 'I'))");
}

QString UnsteeredBeginTerms(const QString& filter) {
    static const QRegularExpression beginTerm(QStringLiteral("\\(\\s*QSO_BEGIN\\s*>="),
                                              QRegularExpression::CaseInsensitiveOption);
    // Only ">=" terms directly after an opening parenthesis change. The rewritten form no longer
    // matches the pattern, so a second pass does nothing.
    return QString(filter).replace(beginTerm, QStringLiteral("(+QSO_BEGIN >="));
}

void ShowInLog(const QString& filter, const QString& caption, const QString& verificationItem, const QString& tail) {
    // Since "AND" binds tighter than "OR", a filter with alternatives must arrive in parentheses,
    // or the exclusion would cover only its last one.
    Link<LogDisplayFilterLink>::current().FilterDisplay(filter + Exclusion(verificationItem) + tail, caption, false);
    shellNotices().showTab(0);
}

QString MyQTHTerm(const QString& flagField, bool blankCounts) {
    if (MyQTHModule::GetMyQTHRecordCount() < 2)
        return QString();
    const dao::Recordset position = logSession().display().myQTHsRecordset();
    if (!position.isOpen())
        return QString();
    // Walking a clone leaves the current row of the session's own recordset where it is.
    dao::Recordset qths = position.clone();
    QStringList ids;
    try {
        // Moving to the last row of an empty recordset would fail, hence the count first.
        if (qths.recordCount() > 0) {
            for (qths.moveLast(); !qths.bof(); qths.movePrevious()) {
                try {
                    const QString flag = qths.value(flagField).toString().trimmed();
                    const QString id = qths.value(QStringLiteral("MYQTHID")).toString();
                    // Blanks are trimmed only for the test; the ID goes into the list as stored,
                    // so that it equals the value in the log.
                    if ((flag == QLatin1String("Y") || (blankCounts && flag.isEmpty())) && !id.trimmed().isEmpty())
                        ids << Quoted(id);
                } catch (const std::exception&) {
                    if (!blankCounts)
                        throw;
                }
                platform::forms::doEvents();
            }
        }
    } catch (...) {
        // The clone is closed on the failing path too, before the error goes on to the caller.
        qths.close();
        throw;
    }
    qths.close();
    return ids.isEmpty() ? QString() : QStringLiteral(" AND MYQTHID in (") + ids.join(QLatin1Char(',')) + QLatin1Char(')');
}

bool JumpByKey(dao::Recordset& display, const QString& field, int keyAscii, bool letters) {
    const QChar c = QChar(keyAscii).toUpper();
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const bool letter = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
    // Only 0-9 and A-Z get past this point, so the character can go into the pattern below without
    // quoting.
    if (!digit && !(letters && letter))
        return false;
    try {
        // An error here, as on an empty display, is swallowed separately so that the search is
        // still tried. The result true means that the key was one to jump by, not that a row was
        // found.
        display.moveFirst();
    } catch (const std::exception&) {
    }
    try {
        display.findFirst(field + QStringLiteral(" like '") + c + QStringLiteral("*'"));
    } catch (const std::exception&) {
    }
    return true;
}

QString StatusTip(const QString& cell, const QString& subject, const QString& award, const QString& phrase) {
    // Case is ignored for the choice, but the tip shows the cell's own letter. "C" with subject
    // "5" and phrase "on 20M" gives "C - 5 is confirmed on 20M; double-click to filter the Log
    // Page Display".
    const QString letter = cell.trimmed().toUpper();
    QString ending = QStringLiteral("; double-click to filter the Log Page Display");
    QString verb;
    if (letter == QLatin1String("V"))
        verb = QStringLiteral(" has received ") + award + QStringLiteral(" award credit ");
    else if (letter == QLatin1String("C") || letter == QLatin1String("F"))
        verb = QStringLiteral(" is confirmed ");
    else if (letter == QLatin1String("W"))
        verb = QStringLiteral(" is worked ");
    else if (letter == QLatin1String("R")) {
        verb = QStringLiteral(" is worked ");
        ending = QStringLiteral(" and confirmation has been requested; double-click to filter the Log Page Display");
    } else if (letter.isEmpty())
        verb = QStringLiteral(" is not worked ");
    else
        return QString();
    return cell.trimmed() + QStringLiteral(" - ") + subject + verb + phrase + ending;
}

bool DetailCell(const platform::forms::FlexGrid& grid, int& row, int& column) {
    row = grid.row();
    column = grid.col();
    // Row and column are set even when the answer is false; the sign tests come first so that no
    // cell is read at a negative position.
    return row >= 0 && column >= 0 && !grid.textMatrix(row, column).trimmed().isEmpty();
}

void TrapFocus(platform::forms::Control& trap) {
    try {
        trap.setFocus();
    } catch (const std::exception&) {
    }
}

void RunReport(const QString& title, const QString& trace, const std::function<void()>& work) {
    try {
        if (logSession().lock().commandInProgress())
            return;
        // Validation runs before the command lock is taken, so a refused QSO leaves no lock
        // behind.
        if (!CorvelModule::CurrentQSOItemsValid(title, platform::vbYesNo))
            return;
        // Declared inside the try block, so an exception from the work releases the lock before
        // the handler reports it.
        CommandInProgressScope command;
        work();
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

} // namespace AwardCellFilters

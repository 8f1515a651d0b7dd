/*
 * Finds the folder that reports are written to and turns a date into the text printed in them. The
 * two public functions share no state and can be called in either order. Folder lookup falls back
 * to the program's own folder when creation fails. Date formatting splits the number into parts,
 * picks a layout from the operator's option and expands patterns through a small interpreter,
 * which asks the locale for month names and the time separator.
 */
#include "common/ReportFiles.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QLocale>

#include <cmath>

namespace CorvelModule {

QString ReportFolderName() {
    const QString program = platform::sys::programFolder();
    const QString folder = platform::sys::joinPath(program, QStringLiteral("Reports"));
    bool made = false;
    try {
        if (!platform::sys::folderExists(folder))
            platform::sys::createFolder(folder, true);
        // Asking again after the creation makes the answer depend on the folder being there, not
        // on the call having returned; an exception leaves made false.
        made = platform::sys::folderExists(folder);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ReportFolderName"));
    }
    if (made)
        return folder;
    platform::Dialogs::current().msgBox(QStringLiteral("unable to create ") + folder +
                                            QStringLiteral("; the requested report will be placed in ") + program,
                                        platform::vbOKOnly, QStringLiteral("Varnoke"));
    return program;
}

namespace {

// The English abbreviations, whatever the locale.
const char* const kReportDateMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The locale's time separator as its short time format shows it (the first
// character after the hours that is not a letter or a blank); ':' when the
// format shows none.
QString reportDateTimeSeparator(const QLocale& locale) {
    // With "HH:mm" the first loop stops at once, the second steps over both hour letters and ":"
    // is returned; "h.mm" gives ".". A letter, blank or quote after the hours falls through to the
    // default.
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    int at = 0;
    while (at < format.size() && format[at].toLower() != QLatin1Char('h'))
        ++at;
    while (at < format.size() && format[at].toLower() == QLatin1Char('h'))
        ++at;
    if (at < format.size() && !format[at].isLetter() && !format[at].isSpace() && format[at] != QLatin1Char('\''))
        return QString(format[at]);
    return QStringLiteral(":");
}

QString reportDateTwo(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// The date in a pattern of the date-format language: d dd m mm mmm yyyy for
// the date, h hh n nn s ss for the time, ":" the locale's time separator;
// any other character stands for itself.
QString reportDatePattern(const platform::ole::DateParts& p, const QString& pattern, const QLocale& locale) {
    QString out;
    // Each turn consumes one run of equal characters, ignoring case: "dd-mmm-yyyy" becomes dd, -,
    // mmm, - and yyyy. Since m is the month everywhere, minutes need n.
    for (int at = 0; at < pattern.size();) {
        const QChar c = pattern[at].toLower();
        int run = 1;
        while (at + run < pattern.size() && pattern[at + run].toLower() == c)
            ++run;
        // One letter prints the bare number, two or more pad it, so 5 becomes "5" or "05"; a year
        // run shorter than four letters gives the last two digits.
        const auto number = [&](int value) { return run >= 2 ? reportDateTwo(value) : QString::number(value); };
        if (c == QLatin1Char('d'))
            out += number(p.day);
        else if (c == QLatin1Char('m'))
            out += run >= 3 ? locale.monthName(p.month, QLocale::ShortFormat) : number(p.month);
        else if (c == QLatin1Char('y'))
            out += run >= 4 ? QString::number(p.year).rightJustified(4, QLatin1Char('0')) : reportDateTwo(p.year % 100);
        else if (c == QLatin1Char('h'))
            out += number(p.hour);
        else if (c == QLatin1Char('n'))
            out += number(p.minute);
        else if (c == QLatin1Char('s'))
            out += number(p.second);
        else if (c == QLatin1Char(':'))
            out += reportDateTimeSeparator(locale).repeated(run);
        else
            out += pattern.mid(at, run);
        at += run;
    }
    return out;
}

} // namespace

QString ReportDateFormat(double date, const QString& timeFormat) {
    // The range test is inside the try so that its error is logged here and the caller gets empty
    // text. The finiteness test is needed because NaN would slip past both comparisons.
    try {
        // The range of dates the log can hold: years 100 to 9999.
        if (!std::isfinite(date) || date < -657434.0 || date >= 2958466.0)
            throw platform::Error(platform::err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
        const platform::ole::DateParts p = platform::ole::toParts(date);
        const QLocale locale;
        switch (Options::ReportDateFormatButton()) {
        case 0:
            return reportDatePattern(p, QStringLiteral("dd-mmm-yyyy") + timeFormat, locale);
        case 1: {
            // The day starts unpadded and gets its zero last, after the time has been appended:
            // "5-Mar-2024" becomes "05-Mar-2024". Months count from 1, hence the index less one.
            QString out = QString::number(p.day) + QLatin1Char('-') + QLatin1String(kReportDateMonths[p.month - 1]) +
                          QLatin1Char('-') + QString::number(p.year);
            if (!timeFormat.isEmpty())
                out += reportDatePattern(p, timeFormat, locale);
            if (p.day <= 9)
                out.prepend(QLatin1Char('0'));
            return out;
        }
        case 2: {
            QString out = QString::number(p.year).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-') +
                          reportDateTwo(p.month) + QLatin1Char('-') + reportDateTwo(p.day) + QLatin1Char(' ');
            if (!timeFormat.isEmpty())
                out += reportDatePattern(p, timeFormat, locale);
            return out;
        }
        default:
            return {};
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ReportDateFormat"));
        return {};
    }
}

} // namespace CorvelModule

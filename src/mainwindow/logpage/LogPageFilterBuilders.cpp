// The fixed filters of the Log Page Display: each builds its expression and
// caption from the operator's choice and applies them. Values taken from the
// log, the filter box or the advanced filter window go into the expression as
// quoted literals, which the translator binds.
#include "mainwindow/logpage/LogPageFilterBuilders.h"

#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/itempanels/ItemValueChecks.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "platform/core/OleDate.h"
#include "platform/ui/Dialogs.h"
#include "tools/AdvancedFilter.h"

namespace {

// Turns the operator's choice into an SQL condition and a caption and hands both to FilterDisplay.
// The choice comes from an argument, the filter box or the advanced filter window. Text passes
// through literal, which doubles single quotes, so that it's becomes 'it''s' and the quote does
// not end the literal; moments pass through dateLiteral and between. A date that cannot be read
// brings a message and leaves the current filter alone. An exception in a date filter is reported
// and the display goes back to no filter, except where FilterSince rethrows.
QString literal(const QString& text) {
    QString q = text;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// Hash signs mark a date literal in Access SQL. The ISO order keeps day and month from being
// swapped under another locale.
QString dateLiteral(double date) {
    return QLatin1Char('#') + Common::ISODateTime(date, QStringLiteral(" ")) + QLatin1Char('#');
}

// Both ends belong to the range in SQL, so equal bounds select exactly that moment.
QString between(double lower, double upper) {
    return QStringLiteral("QSO_Begin between ") + dateLiteral(lower) + QStringLiteral(" and ") + dateLiteral(upper);
}

bool checked(const platform::forms::CheckBox& box) { return box.value() == 1; }

// These labels are matched by pattern instead of by equality. The label is raised to upper case
// first, so its own case does not matter.
bool modeFamily(const QString& label) {
    static const QStringList families{"CHIP", "DOMINO", "JT4", "JT9", "JT65", "OLIVIA", "OPERA", "PAC", "QRA64"};
    return families.contains(label.toUpper());
}

void showUnfiltered() { CorvelModule::FilterDisplay(QString(), QStringLiteral("Filter: None "), true, false); }

void illegalDate(const QString& what, const QString& text) {
    platform::Dialogs::current().msgBox(what + text, platform::vbOKOnly, QStringLiteral("Varnoke"));
}

// Moments are counted in days, so one minute is 1/1440 and 60 of them make an hour.
const double kOneMinute = 1.0 / 1440;

} // namespace

namespace CorvelModule {

void FilterBand(bool layeredFilter) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        AdvancedFilter& window = advancedFilter();
        QStringList terms, names;
        // The controls count from 1. The 17 appears twice more below as the test for all bands, so
        // the three must change together.
        for (int i = 1; i <= 17; ++i)
            if (checked(window.BandCheck[i])) {
                terms << QStringLiteral("(Band = ") + literal(window.BandLabel[i].caption()) + QLatin1Char(')');
                names << window.BandLabel[i].caption();
            }
        // With 20m and 40m checked the result is (Band = '20m') OR (Band = '40m'). TRUE also lets
        // through QSOs whose band is blank or has no box, which the joined terms would drop.
        const QString filter = names.size() == 17 ? QStringLiteral("TRUE")
                               : names.isEmpty()   ? QStringLiteral("FALSE")
                                                   : terms.join(QStringLiteral(" OR "));
        const QString caption = names.size() == 17 ? QStringLiteral("Filter: Band = all")
                                : names.isEmpty()   ? QStringLiteral("Filter: Band = none")
                                                    : QStringLiteral("Filter: Band = ") + names.join(QStringLiteral(", "));
        FilterDisplay(filter, caption, true, layeredFilter);
    });
}

void FilterMode(bool layeredFilter) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        AdvancedFilter& window = advancedFilter();
        QStringList terms, names;
        for (int i = 1; i <= 32; ++i)
            if (checked(window.ModeCheck[i])) {
                const QString label = window.ModeLabel[i].caption();
                // The closing bracket is added after the choice, so both forms get it. JT65 gives
                // (Mode LIKE 'JT65*'), which also finds JT65A; CW gives (Mode = 'CW').
                terms << (modeFamily(label) ? QStringLiteral("(Mode LIKE ") + literal(label + QLatin1Char('*'))
                                            : QStringLiteral("(Mode = ") + literal(label)) +
                             QLatin1Char(')');
                names << label;
            }
        const QString filter = names.size() == 32 ? QStringLiteral("TRUE")
                               : names.isEmpty()   ? QStringLiteral("FALSE")
                                                   : terms.join(QStringLiteral(" OR "));
        const QString caption = names.size() == 32 ? QStringLiteral("Filter: all Modes")
                                : names.isEmpty()   ? QStringLiteral("Filter: no Modes")
                                                    : QStringLiteral("Filter: Mode = ") + names.join(QStringLiteral(", "));
        FilterDisplay(filter, caption, true, layeredFilter);
    });
}

// No wildcard is added here: without one in prefix, LIKE matches that prefix alone. The caption
// shows upper case, the expression keeps the text as given.
void FilterDXCCPrefix(const QString& prefix) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        FilterDisplay(QStringLiteral("DXCCPrefix LIKE ") + literal(prefix),
                      QStringLiteral("Filter: DXCC=") + prefix.toUpper(), true, false);
    });
}

void FilterQTH(const QString& myQTHID) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        FilterDisplay(QStringLiteral("MYQTHID = ") + literal(myQTHID), QStringLiteral("Filter: QTHID=") + myQTHID, true,
                      false);
    });
}

void FilterBroken() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        // One true term is enough to list a QSO. The last two are a pair: satellite propagation
        // without a satellite name, and a satellite name without satellite propagation.
        QString filter = QStringLiteral(
            "(Call='') Or (Call like '*\u00D8*') OR (DXCCID='') OR (QSO_Begin < #1930-01-01#) OR (Band='') OR "
            "(Mode='') OR (Station_Callsign='') OR (BROKEN = 'Y') OR (((len(trim(sat_name)))=0) and "
            "(prop_mode='SAT')) OR (((len(trim(sat_name)))>0) and (not(prop_mode='SAT')))");
        if (Options::EnableSubdivisionInvalidityCheck())
            filter += QStringLiteral("or (PrimaryInvalid='Y') or (SecondaryInvalid='Y') ");
        // LogOpen comes first so that the database is not asked for without a log. With no QTHs
        // defined the term is left out, or it would list every QSO that has no ID.
        if (LogOpen() && GetLogDatabase().tableDef(QStringLiteral("QTHs")).recordCount() > 0)
            filter += QStringLiteral(" OR (MYQTHID is Null) OR (MYQTHID='')");
        FilterDisplay(filter, QStringLiteral("Filter: Broken"), true, false);
    });
}

void FilterSelect() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        FilterDisplay(QStringLiteral("APP_Varnoke_SELECT='Y'"), QStringLiteral("Filter: Select = 'Y'"), true, false);
    });
}

void FilterQSOBegin() {
    Common::ProcedureScope scope("CorvelModule");
    const QString text = logPageDisplay().FilterField.text();
    double t = 0;
    if (!Common::LocaleTextToDate(text, t)) {
        illegalDate(QStringLiteral("the Filter panel textbox does not contain a legal date: "), text);
        return;
    }
    try {
        const platform::ole::DateParts p = platform::ole::toParts(t);
        const QString format = QStringLiteral("ddddd hh:nn");
        double upper = t;
        QString window;
        // A time with seconds keeps upper equal to t, so the range is that one moment.
        if (p.second != 0) {
            window = QStringLiteral("= ") + PanelFormat::FormatDate(t, format);
        } else {
            // The finest non-zero part sets the length: 14:20 runs to 14:21, 14:00 to 15:00, and
            // 00:00 to the next midnight. A typed midnight cannot be told from a bare date and
            // means the whole day. The end is included, so a QSO at 14:21:00 is still in the first
            // range.
            upper = platform::ole::fromParts(p.year, p.month, p.day, p.hour, p.minute, 0) +
                    (p.minute != 0 ? kOneMinute : p.hour != 0 ? 60 * kOneMinute : 1.0);
            window = QStringLiteral("between ") + PanelFormat::FormatDate(t, format) + QStringLiteral(" and ") +
                     PanelFormat::FormatDate(upper, format);
        }
        FilterDisplay(between(t, upper), QStringLiteral("Filter: QSO begin ") + window, true, false);
    } catch (const std::exception& e) {
        scope.report(e);
        showUnfiltered();
    }
}

void FilterSince(bool useStored) {
    Common::ProcedureScope scope("CorvelModule");
    double since = GetSinceDateTime();
    if (useStored) {
        // kNoDate marks that no moment is stored; further down it is also the upper bound given to
        // between.
        if (since == platform::ole::kNoDate)
            return;
    } else {
        const QString text = logPageDisplay().FilterField.text();
        if (!Common::LocaleTextToDate(text, since)) {
            illegalDate(QStringLiteral("the Filter panel textbox does not contain a legal date: "), text);
            return;
        }
    }
    try {
        FilterDisplay(between(since, platform::ole::kNoDate),
                      QStringLiteral("Filter: QSO begin since ") +
                          PanelFormat::FormatDate(since, QStringLiteral("ddddd  hh:nn:ss")),
                      true, false);
        // Reached only when FilterDisplay has not thrown, so an exception there keeps the old
        // moment for the next try. The present time is stored even when a date was typed; the
        // typed one is not kept.
        const double now = UTC::CurrentTime();
        SetSinceDateTime(now);
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("SinceDateTime"),
                            Common::ISODateTime(now, QStringLiteral(" ")));
        UpdateSinceFilterToolTip();
    } catch (const std::exception& e) {
        // With the stored moment the caller gets the exception, and neither report nor fallback
        // happens here.
        if (useStored)
            throw;
        scope.report(e);
        showUnfiltered();
    }
}

void FilterDateRange(bool layeredFilter) {
    Common::ProcedureScope scope("CorvelModule");
    AdvancedFilter& window = advancedFilter();
    double lower = 0, upper = 0;
    if (window.DateFilterKind[0].value()) {
        double centre = 0;
        if (!Common::LocaleTextToDate(window.DateFilterCenter.text(), centre)) {
            illegalDate(QStringLiteral("UTC Filter center setting contains illegal date: "), window.DateFilterCenter.text());
            return;
        }
        // The box holds minutes: 30 becomes 30/1440 of a day, about 0.021, taken off and added to
        // the centre.
        const double tolerance = ParseSingle(window.DateFilterTolerance.text()) * kOneMinute;
        lower = centre - tolerance;
        upper = centre + tolerance;
    } else {
        if (!Common::LocaleTextToDate(window.DateFilterLowerBound.text(), lower)) {
            illegalDate(QStringLiteral("UTC Filter lower bound setting contains illegal date: "),
                        window.DateFilterLowerBound.text());
            return;
        }
        // A blank upper bound means up to now. A blank lower bound has no such default and goes to
        // the date reader like other text.
        if (window.DateFilterUpperBound.text().trimmed().isEmpty()) {
            upper = UTC::CurrentTime();
        } else if (!Common::LocaleTextToDate(window.DateFilterUpperBound.text(), upper)) {
            illegalDate(QStringLiteral("UTC Filter upper bound setting contains illegal date: "),
                        window.DateFilterUpperBound.text());
            return;
        }
    }
    try {
        const QString format = QStringLiteral("ddddd  hh:nn");
        FilterDisplay(between(lower, upper),
                      QStringLiteral("Filter: ") + PanelFormat::FormatDate(lower, format) + QStringLiteral(" to ") +
                          PanelFormat::FormatDate(upper, format),
                      true, layeredFilter);
    } catch (const std::exception& e) {
        scope.report(e);
        showUnfiltered();
    }
}

void FilterContest() {
    AdvancedFilter& window = advancedFilter();
    const QString name = window.ContestNameCombo.text();
    QString filter, text;
    // Trimming decides whether a name was given; the name itself is compared as typed.
    if (!name.trimmed().isEmpty()) {
        filter = QStringLiteral("CONTEST_ID = ") + literal(name);
        text = name + QStringLiteral(" Contest");
    } else {
        filter = QStringLiteral("LEN(CONTEST_ID)>0");
        text = QStringLiteral("any contest");
    }
    const QString year = window.ContestYear.text();
    // The brackets keep the contest condition whole beside the added and. A blank name with 2023
    // gives (LEN(CONTEST_ID)>0) and (YEAR(QSO_BEGIN)='2023').
    if (!year.trimmed().isEmpty()) {
        // The year is a literal too: a text that is no number is rejected as a filter.
        filter = QLatin1Char('(') + filter + QStringLiteral(") and (YEAR(QSO_BEGIN)=") + literal(year.trimmed()) +
                 QLatin1Char(')');
        text += QStringLiteral(" in ") + year;
    }
    FilterDisplay(filter, QStringLiteral("Filter: ") + text, true, false);
}

} // namespace CorvelModule

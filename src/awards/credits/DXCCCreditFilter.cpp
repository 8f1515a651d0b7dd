// The DXCC credits window's filter: the table opened with the log, the
// filter controls turned into an expression, and the credits shown by it.
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/credits/DXCCCreditUI.h"
#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"
#include "platform/core/Error.h"
#include "platform/ui/Dialogs.h"

#include <QStringList>

namespace {

// Shared between GetDXCCCreditFilter, which rewrites it on each normal return, and
// UpdateDXCCCreditFilterCaption, which shows it. A filter handed to FilterDXCCCredit without a new
// call of GetDXCCCreditFilter therefore leaves the former text in the caption.
QString& description() {
    static QString text;
    return text;
}

// "(Field='value')": the value a literal of the expression, its quotes
// doubled, which the database layer binds.
QString equalsTerm(const char* field, const QString& value) {
    // A copy, because replace() changes the string in place. With field Call and value O'K the
    // result is (Call='O''K').
    QString v = value;
    return QLatin1Char('(') + QLatin1String(field) + QStringLiteral("='") + v.replace(QLatin1Char('\''), QStringLiteral("''")) +
           QStringLiteral("')");
}

} // namespace

namespace CorvelModule {

// Expects an open log, as the base dynaset comes from its database. `state` only marks how far the
// work got, for the error report.
void InitializeDXCCCredit(const QString& pathname) {
    int state = 1;
    try {
        CloseDXCCCreditRecordset();
        dao::Recordset& base = DXCCCreditBase();
        // The base stays open behind the display: FilterDXCCCredit sets each new filter on it and
        // opens the display from it again, so the sort order set here carries over to every
        // filtered view.
        base = GetLogDatabase().openRecordset(QStringLiteral("DXCCCredit"), dao::RecordsetType::Dynaset);
        base.setSort(QStringLiteral("Prefix, Freq, Mode"));
        base.setFilter(QString());
        state = 2;
        DXCCCreditDisplay() = base.openRecordset();
        state = 3;
        DXCCCreditUI& ui = dxccCreditUI();
        ui.DXCCCreditPosition.setRecordset(DXCCCreditDisplay());
        FormatDXCCCreditGrid();
        state = 4;
        ui.DXCCCreditPosition.setDatabaseName(pathname);
        ui.DXCCCreditPosition.setRecordSource(QStringLiteral("DXCCCredit"));
        state = 5;
        // While this is set, FilterDXCCCredit returns at once, so changing the controls below
        // cannot rebuild the display one control at a time.
        SetSuppressDXCCCreditFilter(true);
        // Entry 0 stands for no restriction, since GetDXCCCreditFilter takes up only a higher
        // index. An empty list has no entry to select and is left alone.
        for (platform::forms::ComboBox* combo :
             {&ui.DXCCCreditPrefixFilterCombo, &ui.DXCCCreditBandFilterCombo, &ui.DXCCCreditModeFilterCombo})
            if (combo->listCount() > 0)
                combo->setListIndex(0);
        ui.DXCCCreditCallsignFilter.setText(QString());
        ui.DXCCCreditLoggedCallsignFilter.setText(QString());
        state = 6;
        // With all link boxes and both Dup boxes checked neither group adds a term, so the reset
        // controls give the expression TRUE.
        for (int i = 0; i < 4; ++i)
            ui.DXCCCreditLinkFilterCheck[i].setValue(1);
        for (int i = 0; i < 2; ++i)
            ui.DXCCCreditDupFilterCheck[i].setValue(1);
        state = 7;
        // Has to come before the next call, which would otherwise return without filtering.
        SetSuppressDXCCCreditFilter(false);
        FilterDXCCCredit(GetDXCCCreditFilter());
        ui.LastUpdate.setCaption(GetLogSetting(QStringLiteral("LastDXCCCreditDownload")));
    } catch (const std::exception& e) {
        // Cleared on failure too, or each later FilterDXCCCredit call would do nothing.
        SetSuppressDXCCCreditFilter(false);
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeDXCCCredit, State = ") + QString::number(state));
    }
}

// Builds two lists side by side: `terms` for the database and `parts` for the caption. A check box
// group with nothing checked gives FALSE, hence no credits; controls that restrict nothing give
// TRUE.
QString GetDXCCCreditFilter() {
    // Remembers that FALSE was decided, so that an exception after that point still yields FALSE
    // and not the empty string, which means no filter.
    bool falseChosen = false;
    try {
        DXCCCreditUI& ui = dxccCreditUI();
        bool links[4];
        int linkCount = 0;
        for (int i = 0; i < 4; ++i)
            linkCount += (links[i] = ui.DXCCCreditLinkFilterCheck[i].value() == 1) ? 1 : 0;
        const bool dupNo = ui.DXCCCreditDupFilterCheck[0].value() == 1;
        const bool dupYes = ui.DXCCCreditDupFilterCheck[1].value() == 1;
        if (linkCount == 0) {
            falseChosen = true;
            description() = QStringLiteral(" no Link status specified");
            return QStringLiteral("FALSE");
        }
        if (!dupNo && !dupYes) {
            falseChosen = true;
            description() = QStringLiteral(" no Dup status specified");
            return QStringLiteral("FALSE");
        }
        QStringList terms;
        QStringList parts;
        const struct {
            platform::forms::ComboBox* combo;
            const char* field;
        } selectors[] = {{&ui.DXCCCreditPrefixFilterCombo, "Prefix"},
                         {&ui.DXCCCreditBandFilterCombo, "Band"},
                         {&ui.DXCCCreditModeFilterCombo, "Mode"}};
        for (const auto& sel : selectors)
            if (sel.combo->listIndex() > 0) {
                terms << equalsTerm(sel.field, sel.combo->text());
                parts << sel.combo->text();
            }
        const QString call = ui.DXCCCreditCallsignFilter.text().trimmed();
        if (!call.isEmpty()) {
            terms << equalsTerm("Call", call);
            parts << QStringLiteral("credit callsign = ") + call;
        }
        const QString logged = ui.DXCCCreditLoggedCallsignFilter.text().trimmed();
        if (!logged.isEmpty()) {
            terms << equalsTerm("LoggedCallsign", logged);
            parts << QStringLiteral("QSO callsign = ") + logged;
        }
        // Different values mean exactly one box is checked. Both checked needs no term, and
        // neither checked has already returned above.
        if (dupNo != dupYes) {
            terms << (dupNo ? QStringLiteral("(Dup<>'Y')") : QStringLiteral("(Dup='Y')"));
            parts << (dupNo ? QStringLiteral("Not Dup") : QStringLiteral("Dup"));
        }
        // With boxes 1 and 3 checked the term is ((LinkStatus=1)OR(LinkStatus=3)) and the caption
        // part "Link (exact + major)". The outer parentheses keep the OR together once the terms
        // are joined with AND.
        if (linkCount < 4) {
            const char* names[] = {"none", "exact", "minor", "major"};
            QStringList statusTerms;
            QStringList statusNames;
            for (int i = 0; i < 4; ++i)
                if (links[i]) {
                    statusTerms << QStringLiteral("(LinkStatus=%1)").arg(i);
                    statusNames << QString::fromLatin1(names[i]);
                }
            terms << QLatin1Char('(') + statusTerms.join(QStringLiteral("OR")) + QLatin1Char(')');
            parts << QStringLiteral("Link (") + statusNames.join(QStringLiteral(" + ")) + QLatin1Char(')');
        }
        if (terms.isEmpty()) {
            description() = QStringLiteral("All");
            return QStringLiteral("TRUE");
        }
        description() = parts.join(QStringLiteral(", "));
        // Prefix K with only the first Dup box checked gives (Prefix='K')AND(Dup<>'Y'), described
        // as "K, Not Dup".
        return terms.join(QStringLiteral("AND"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetDXCCCreditFilter"));
        return falseChosen ? QStringLiteral("FALSE") : QString();
    }
}

void UpdateDXCCCreditFilterCaption() {
    dao::Recordset& display = DXCCCreditDisplay();
    const int shown = display.isOpen() ? display.recordCount() : 0;
    dxccCreditUI().CreditFilterFrame.setCaption(QStringLiteral("DXCC Credit Filter: ") + description() +
                                                QStringLiteral(" [credits displayed: ") + QString::number(shown) +
                                                QLatin1Char(']'));
}

// Reopens the display from the base under the given filter and tries to keep the same credit
// selected. Does nothing when no log is open, filtering is suppressed or the base is closed.
void FilterDXCCCredit(const QString& filter) {
    if (!LogOpen() || GetSuppressDXCCCreditFilter())
        return;
    DXCCCreditUI& ui = dxccCreditUI();
    try {
        dao::Recordset& base = DXCCCreditBase();
        dao::Recordset& display = DXCCCreditDisplay();
        if (!base.isOpen())
            return;
        // Disabled only after the early returns, so each path from here on has to enable the
        // controls again, the outer catch included.
        ui.EnableCreditFilter(false);
        // Read before the display is closed, to find the credit again afterwards. It stays empty
        // when there is no current row or the read fails, and the first row is then selected.
        QString number;
        try {
            if (display.isOpen() && display.recordCount() > 0 && !display.eof() && !display.bof())
                number = display.value(QStringLiteral("ARRLQSONumber")).toString();
        } catch (const std::exception&) {
            number.clear();
        }
        const bool hadRows = display.isOpen() && display.recordCount() > 0;
        if (!hadRows) {
            ui.DXCCCreditGrid.setVisible(false);
            ui.DXCCCreditPosition.setRecordset(base);
        }
        CloseQuietly(display);
        try {
            base.setFilter(filter);
            display = base.openRecordset();
        } catch (const platform::Error&) {
            // A rejected expression falls back to the unfiltered table, so the window still has an
            // open display.
            platform::Dialogs::current().msgBox(QStringLiteral("Invalid DXCC Credit Filter expression"),
                                                platform::vbOKOnly, QStringLiteral("Varnoke"));
            base.setFilter(QString());
            display = base.openRecordset();
        }
        ui.DXCCCreditGrid.setVisible(false);
        // Must precede FormatDXCCCreditGrid, which takes its recordset from this control and
        // returns early if that is not open.
        ui.DXCCCreditPosition.setRecordset(display);
        FormatDXCCCreditGrid();
        ui.DXCCCreditGrid.setVisible(true);
        if (display.recordCount() > 0) {
            bool found = false;
            if (!number.isEmpty()) {
                try {
                    // The credit's number is a bound value, whatever it holds.
                    display.findFirst(CriteriaEquals(QStringLiteral("ARRLQSONumber"), number));
                    found = !display.noMatch();
                } catch (const std::exception&) {
                }
            }
            // Reached with no remembered number, with a credit the new filter hides, or after a
            // failed search.
            if (!found)
                display.moveFirst();
        }
        // The link display follows the credit now selected, or none.
        ui.UpdateLinkageStatus();
        // Called once the new display is open, because the caption's count is read from it.
        UpdateDXCCCreditFilterCaption();
        ui.EnableCreditFilter(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.FilterDXCCCredit"));
        // The failure may have come while the grid was hidden and the controls disabled, so both
        // are restored.
        ui.DXCCCreditGrid.setVisible(true);
        ui.EnableCreditFilter(true);
    }
}

} // namespace CorvelModule

// The IOTA tab's own handlers: the selectors that exclude each other, the
// Log Page Display filters of a cell and the cell tips of its status scale.
#include "awards/window/AwardCellFilters.h"
#include "awards/window/ProgressFilterFlag.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/iota/IOTAModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "platform/forms/EventLoop.h"

#include <QApplication>
#include <QFontMetrics>

#include <stdexcept>

// The generic wiring runs first, driven by the IOTA descriptor; the tip and the two selector
// handlers are assigned after it, so these handlers are the ones that stand whatever wire() put
// there. Both lambdas hold this, so they may run only while the UI object lives.
void AwardProgressUI::wireIOTATab() {
    AwardProgressTab(*this, AwardKit::descriptor(AwardDisplays::IOTA)).wire();
    IOTAIncludeDeletedCheck.setToolTipText(QStringLiteral("when checked, include deleted IOTA Groups"));
    IOTAProgressContFilterCombo.onClick = [this] { IOTAProgressContFilterCombo_Click(); };
    IOTAProgressCategoryFilterCombo.onClick = [this] { IOTAProgressCategoryFilterCombo_Click(); };
}

// Builds the log filter from the grid column: 0 and 1 take every QSO of the group, 4 and 5 add a
// frequency limit. For column 4 the condition reads ((IOTA = group)) and (Freq<50), the group
// quoted by AwardCellFilters.
void IOTAModule::ShowIOTACellInLog(int c, const QString& group) {
    const QString base = QStringLiteral("(IOTA = ") + AwardCellFilters::Quoted(group) + QLatin1Char(')');
    QString condition;
    switch (c) {
    case 0: case 1: condition = base; break;
    case 4: condition = QLatin1Char('(') + base + QStringLiteral(") and (Freq<50)"); break;
    // A QSO on exactly 50 falls here and not under column 4, so the two limits neither overlap nor
    // leave a gap.
    case 5: condition = QLatin1Char('(') + base + QStringLiteral(") and (Freq>=50)"); break;
    // The status and name columns have no filter: the log display stays as it is. A column outside
    // 0 to 5 throws instead, and nothing here catches it, so the caller has to.
    case 2: case 3: return;
    default: throw std::out_of_range("no such IOTA column");
    }
    // The caption repeats the condition alone; the date and myQTH terms travel in an argument of
    // their own and are not part of it.
    AwardCellFilters::ShowInLog(condition, QStringLiteral("Filter: ") + condition, QStringLiteral("IOTAVerified"),
                                // (the start date off the begin index, as every QSO passes it)
                                QStringLiteral(" and (+QSO_BEGIN >= #1945-11-15#)") +
                                    AwardCellFilters::MyQTHTerm(QStringLiteral("IOTAValid"), true));
}


void AwardProgressUI::IOTAProgressContFilterCombo_Click() {
    try {
        // While the flag is set, a change of this selector neither resets the other one nor
        // filters the grid.
        if (CorvelModule::GetIgnoreProgressFilterFlag())
            return;
        // An entry past the first puts the other selector back to 0: with that one at 2, choosing
        // 3 here leaves 3 and 0. Should the reset raise the other's click, that handler finds its
        // own index at 0 and resets nothing, so the two cannot chase each other. The count check
        // avoids selecting in an empty list.
        if (IOTAProgressContFilterCombo.listIndex() > 0 && IOTAProgressCategoryFilterCombo.listCount() > 0)
            IOTAProgressCategoryFilterCombo.setListIndex(0);
        // Runs for entry 0 too, so going back to the first entry refreshes the grid.
        awardTab(AwardDisplays::IOTA).filterAgain();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.IOTAProgressContFilterCombo_Click"));
    }
}

void AwardProgressUI::IOTAProgressCategoryFilterCombo_Click() {
    try {
        // The same exclusion seen from the other side: entry 0 here leaves the other selector's
        // choice alone.
        if (IOTAProgressCategoryFilterCombo.listIndex() > 0 && IOTAProgressContFilterCombo.listCount() > 0)
            IOTAProgressContFilterCombo.setListIndex(0);
        awardTab(AwardDisplays::IOTA).filterAgain();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.IOTAProgressCategoryFilterCombo_Click"));
    }
}

namespace IOTAModule {

void WidenIOTAGroupColumn(AwardProgressUI& ui) {
    // A group is written in 6 characters, digits among them; its column is as
    // wide as the field's 8 characters.
    const QFontMetrics metrics(QApplication::font());
    // The measure is taken in pixels and the grid wants twips: a letter 9 pixels wide gives 72
    // pixels before the conversion.
    ui.IOTAProgressGrid.setColumnWidth(0, platform::forms::pixelsToTwipsX(8 * metrics.horizontalAdvance(QLatin1Char('A'))));
}

// Cells are told apart by field name, but the group's name is read from column 3, so that column
// must stay in place. An empty result means no tip.
QString IOTACellTip(platform::forms::DataGrid& grid, int row, int column) {
    const QString field = grid.columnField(column).toUpper();
    const QString s = grid.cellText(row, column).trimmed();
    const QString name = grid.cellText(row, 3);
    // The head keeps the cell's text as written, while the comparisons use its upper case: a cell
    // "c" still gets the confirmed tip.
    const QString head = s + QStringLiteral(" - ") + name;
    const QString ending = QStringLiteral("; double-click to filter the Log Page Display");
    const QString letter = s.toUpper();
    if (field == QLatin1String("GROUP"))
        return head + ending;
    if (field == QLatin1String("RSGB")) {
        if (letter == QLatin1String("D"))
            return head + QStringLiteral(" status is deleted");
        if (letter == QLatin1String("H"))
            return head + QStringLiteral(" status is on hold");
        if (letter == QLatin1String("P"))
            return head + QStringLiteral(" status is provisional");
        // Any other status, a blank one included, reads as active. The RSGB tips promise no
        // double-click, because ShowIOTACellInLog does nothing for that column.
        return head + QStringLiteral(" status is active");
    }
    QString category;
    if (field == QLatin1String("MIXED"))
        category = QStringLiteral("Mixed");
    else if (field == QLatin1String("HF") || field == QLatin1String("VHF"))
        category = field;
    else
        return QString();
    if (letter == QLatin1String("V"))
        return head + QStringLiteral(" has received IOTA ") + category + QStringLiteral(" credit") + ending;
    if (letter == QLatin1String("C") || letter == QLatin1String("F"))
        return head + QStringLiteral(" is confirmed for ") + category + ending;
    if (letter == QLatin1String("W"))
        return head + QStringLiteral(" is worked for ") + category + ending;
    if (letter == QLatin1String("R"))
        return head + QStringLiteral(" is worked for ") + category +
               QStringLiteral(" and a confirmation has been requested") + ending;
    if (letter.isEmpty())
        return head + QStringLiteral(" is unworked for ") + category;
    // A letter outside the ones above gets no tip rather than a wrong one.
    return QString();
}

} // namespace IOTAModule

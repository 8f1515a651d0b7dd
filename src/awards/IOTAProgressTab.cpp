// The IOTA tab's handlers: the selectors that exclude each other, the Log
// Page Display filters of a cell, the cell tips, the group jump and the
// report.
#include "awards/AwardCellFilters.h"
#include "awards/AwardProgressDisplays.h"
#include "awards/AwardProgressUI.h"
#include "awards/IOTAModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/CheckProgressLink.h"

#include <stdexcept>

namespace {

dao::Recordset& iotaTabDisplay() { return AwardDisplays::DisplayRecordset(AwardDisplays::IOTA); }

// Reads the row the display recordset stands on, so the answer follows its cursor and not an
// argument. A closed recordset, or one before its first or past its last row, gives an empty
// string, which the double-click handler takes as nothing to do.
QString iotaCurrentGroup() {
    const dao::Recordset& display = iotaTabDisplay();
    if (!display.isOpen() || display.eof() || display.bof())
        return QString();
    return display.value(QStringLiteral("GROUP")).toString().trimmed();
}

// Both selector handlers call this last, after the opposing combo has been put back, so that
// filtering happens with the new pair of choices in place.
void iotaFilterAgain() { IOTAModule::FilterIOTAProgress(IOTAModule::GetIOTAProgressFilter()); }

} // namespace

// The lambdas capture a bare this, so they are valid only while this object lives, and none of the
// handlers below is attached until this has run.
void AwardProgressUI::wireIOTATab() {
    IOTAProgressReportCmd.move(8880, 720, 855, 288);
    IOTAProgressReportCmd.setToolTipText(
        QStringLiteral("click to generate a report showing the IOTA groups matching the Progress Filter"));
    IOTAIncludeDeletedCheck.setToolTipText(QStringLiteral("when checked, include deleted IOTA Groups"));
    IOTAProgressGrid.onClick = [this] { IOTAProgressGrid_Click(); };
    // The key arrives by reference, but the handler takes a copy, so it cannot change or swallow
    // the keystroke.
    IOTAProgressGrid.onKeyPress = [this](int& keyAscii) { IOTAProgressGrid_KeyPress(keyAscii); };
    IOTAProgressGrid.onDblClick = [this] { IOTAProgressGrid_DblClick(); };
    IOTAProgressGrid.onFetchCellTips = [this](int row, int column) { return IOTAProgressGrid_FetchCellTips(row, column); };
    IOTAProgressContFilterCombo.onClick = [this] { IOTAProgressContFilterCombo_Click(); };
    IOTAProgressCategoryFilterCombo.onClick = [this] { IOTAProgressCategoryFilterCombo_Click(); };
    IOTAProgressReportCmd.onClick = [this] { IOTAProgressReportCmd_Click(); };
}

void AwardProgressUI::IOTAProgressGrid_Click() { CorvelModule::UpdateAwardProgressWindowCaption(QString()); }

void AwardProgressUI::IOTAProgressGrid_KeyPress(int keyAscii) {
    // Codes start with letters: a letter or a digit jumps to the first one
    // starting with it.
    try {
        // GROUP is a reserved word in SQL, so the field name is bracketed here, while value()
        // above takes the bare name.
        AwardCellFilters::JumpByKey(iotaTabDisplay(), QStringLiteral("[GROUP]"), keyAscii, true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.IOTAProgressGrid_KeyPress, KeyAscii = ") + QString::number(keyAscii));
    }
}

void AwardProgressUI::IOTAProgressGrid_DblClick() {
    try {
        // A selection that starts and ends in the same column makes the double-click do nothing.
        // The >= 0 test is needed because two equal negative values would otherwise pass for a
        // selected column.
        if (IOTAProgressGrid.selStartCol() >= 0 && IOTAProgressGrid.selStartCol() == IOTAProgressGrid.selEndCol())
            return;
        const int c = IOTAProgressGrid.col();
        const QString group = iotaCurrentGroup();
        if (group.isEmpty())
            return;
        const QString base = QStringLiteral("(IOTA = ") + AwardCellFilters::Quoted(group) + QLatin1Char(')');
        QString condition;
        // The column picks the condition: GROUP and MIXED take every QSO of the group, HF and VHF
        // split at 50, so a QSO with Freq exactly 50 belongs to column 5. For a group x, column 5
        // gives ((IOTA = x)) and (Freq>=50). RSGB and NAME have no QSOs of their own to show, and
        // any other column ends in the catch below as a reported error.
        switch (c) {
        case 0: case 1: condition = base; break;
        case 4: condition = QLatin1Char('(') + base + QStringLiteral(") and (Freq<50)"); break;
        case 5: condition = QLatin1Char('(') + base + QStringLiteral(") and (Freq>=50)"); break;
        case 2: case 3: return;
        default: throw std::out_of_range("no such IOTA column");
        }
        // The condition serves both as the filter and as the caption text; the date and QTH terms
        // go in separately and so stay out of that caption. The unary plus turns the field into an
        // expression, which keeps the database engine from using an index on it. The start date is
        // the one iotaNeeds tests, so change both together.
        AwardCellFilters::ShowInLog(condition, QStringLiteral("Filter: ") + condition, QStringLiteral("IOTAVerified"),
                                    // (the start date off the begin index, as every QSO passes it)
                                    QStringLiteral(" and (+QSO_BEGIN >= #1945-11-15#)") +
                                        AwardCellFilters::MyQTHTerm(QStringLiteral("IOTAValid"), true));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.IOTAProgressGrid_DblClick"));
    }
}

QString AwardProgressUI::IOTAProgressGrid_FetchCellTips(int row, int column) {
    try {
        const dao::Recordset& display = iotaTabDisplay();
        // With an empty display, or with tooltips switched off, even the general tip for column -1
        // is withheld. The upper bound on the column also guards the columnField call further
        // down.
        if (!display.isOpen() || display.recordCount() == 0 || column >= IOTAProgressGrid.columnCount() ||
            !Options::TooltipsCheckbox())
            return QString();
        // Column -1 asks for the tip of the table as a whole, so it must be answered before the
        // next test rejects negative columns.
        if (column == -1)
            return QStringLiteral("IOTA Award Progress table: click to select an entry, double-click a cell to "
                                  "filter the Log Page Display");
        if (column < 0 || row < 0)
            return QString();
        const QString field = IOTAProgressGrid.columnField(column).toUpper();
        const QString s = IOTAProgressGrid.cellText(row, column).trimmed();
        const QString name = IOTAProgressGrid.cellText(row, 3);
        const QString head = s + QStringLiteral(" - ") + name;
        const QString ending = QStringLiteral("; double-click to filter the Log Page Display");
        const QString letter = s.toUpper();
        if (field == QLatin1String("GROUP"))
            return head + ending;
        // RSGB letters describe the group itself and not the operator's progress, so this column
        // is settled before the award letters are looked at; its tips also leave out the
        // double-click hint, as that column filters nothing.
        if (field == QLatin1String("RSGB")) {
            if (letter == QLatin1String("D"))
                return head + QStringLiteral(" status is deleted");
            if (letter == QLatin1String("H"))
                return head + QStringLiteral(" status is on hold");
            if (letter == QLatin1String("P"))
                return head + QStringLiteral(" status is provisional");
            // Any text other than D, H or P, a blank included, counts as active.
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
        // C and F share one wording here, just as confirmedCell treats them alike when needs are
        // worked out.
        if (letter == QLatin1String("C") || letter == QLatin1String("F"))
            return head + QStringLiteral(" is confirmed for ") + category + ending;
        if (letter == QLatin1String("W"))
            return head + QStringLiteral(" is worked for ") + category + ending;
        if (letter == QLatin1String("R"))
            return head + QStringLiteral(" is worked for ") + category +
                   QStringLiteral(" and a confirmation has been requested") + ending;
        if (letter.isEmpty())
            return head + QStringLiteral(" is unworked for ") + category;
        // A letter outside V, C, F, W and R gets no tip at all.
        return QString();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.IOTAProgressGrid_FetchCellTips"));
        return QString();
    }
}

void AwardProgressUI::IOTAProgressContFilterCombo_Click() {
    try {
        // While this flag is set a new selection has no effect: neither the category combo nor the
        // filter is touched.
        if (Link<CheckProgressLink>::current().GetIgnoreProgressFilterFlag())
            return;
        // Only a choice past the first entry resets the category combo. Should setListIndex raise
        // that combo's onClick, its handler finds index 0 and leaves this combo alone, so the two
        // cannot reset each other in a loop. The count test avoids selecting an entry in an empty
        // list.
        if (IOTAProgressContFilterCombo.listIndex() > 0 && IOTAProgressCategoryFilterCombo.listCount() > 0)
            IOTAProgressCategoryFilterCombo.setListIndex(0);
        iotaFilterAgain();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.IOTAProgressContFilterCombo_Click"));
    }
}

void AwardProgressUI::IOTAProgressCategoryFilterCombo_Click() {
    try {
        if (IOTAProgressCategoryFilterCombo.listIndex() > 0 && IOTAProgressContFilterCombo.listCount() > 0)
            IOTAProgressContFilterCombo.setListIndex(0);
        iotaFilterAgain();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.IOTAProgressCategoryFilterCombo_Click"));
    }
}

void AwardProgressUI::IOTAProgressReportCmd_Click() {
    AwardCellFilters::TrapFocus(FocusTrap);
    AwardCellFilters::RunReport(QStringLiteral("Varnoke: IOTA Progress Report"),
                                QStringLiteral("AwardProgressUI.IOTAProgressReportCmd_Click"),
                                [] { IOTAModule::GenerateIOTAProgressTableReport(); });
}

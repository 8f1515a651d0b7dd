// The command row and the Log QSOs tab, worked out in twips.
#include "mainwindow/shared/MainLayout.h"

#include <algorithm>
#include <cmath>

namespace MainLayout {

Twips Rounded(double v) { return static_cast<Twips>(std::nearbyint(v)); }

qint16 RoundedInt16(double v) {
    if (std::isnan(v))
        return 0;
    return static_cast<qint16>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

namespace {

constexpr CommandRowWidths kCommandRowDesignWidths{
    480, // New
    480, // Edit (New's width)
    510, // Save
    540, // Undo
    450, // CBA
    600, // Delete
    600, // Report
    480, // Plot
    300, // first QSO
    300, // previous QSO
    615, // number label
    300, // next QSO
    300, // last QSO
    450, // Adv
    450, // RAT
    690, // Capture
    570, // Config
    480, // Help
};

} // namespace

const CommandRowWidths& CommandRowDesignWidths() { return kCommandRowDesignWidths; }

bool IsScaled(CommandRowControl control) {
    switch (control) {
    case NewCmd:
    case RevertCmd:
    case CallbookCmd:
    case DeleteCmd:
    case ReportLogCmd:
    case PlotLogCmd:
    case AdvancedFilterCmd:
    case AwardProgressCmd:
    case CaptureCmd:
    case ConfigCmd:
    case HelpCmd:
        return true;
    default:
        return false;
    }
}

CommandRowPlaces DisplayCommandButtons(Twips tabWidth, qint16 border, const CommandRowWidths& widths) {
    CommandRowPlaces row;
    const Twips b = border;
    const Twips scale = tabWidth / kReferenceTabWidth;
    for (int i = 0; i < kCommandRowCount; ++i) {
        const auto control = static_cast<CommandRowControl>(i);
        row.width[i] = IsScaled(control) ? scale * widths[i] : widths[i];
    }
    row.width[EditCmd] = row.width[NewCmd];

    // Save shares Edit's place and is not counted; Help stands apart.
    for (int i = NewCmd; i <= ConfigCmd; ++i)
        if (i != SaveCmd)
            row.total += row.width[i];

    row.left[NewCmd] = b;
    row.left[HelpCmd] = tabWidth - row.width[HelpCmd] - static_cast<Twips>(2 * border);
    row.gap = (row.left[HelpCmd] - row.left[NewCmd] - row.total) / 12;

    auto after = [&](CommandRowControl control, CommandRowControl previous, bool withGap) {
        row.left[control] = row.left[previous] + row.width[previous] + (withGap ? row.gap : 0);
    };
    after(EditCmd, NewCmd, true);
    after(RevertCmd, EditCmd, true);
    after(CallbookCmd, RevertCmd, true);
    after(DeleteCmd, CallbookCmd, true);
    after(ReportLogCmd, DeleteCmd, true);
    after(PlotLogCmd, ReportLogCmd, true);
    after(LogFirstCmd, PlotLogCmd, true);
    after(LogPrevCmd, LogFirstCmd, false);
    after(AbsoluteNumberLabel, LogPrevCmd, false);
    after(LogNextCmd, AbsoluteNumberLabel, false);
    after(LogLastCmd, LogNextCmd, false);
    after(AdvancedFilterCmd, LogLastCmd, true);
    after(AwardProgressCmd, AdvancedFilterCmd, true);
    after(CaptureCmd, AwardProgressCmd, true);
    after(ConfigCmd, CaptureCmd, true);
    row.left[SaveCmd] = row.left[EditCmd];
    row.tabBarrierLeft = row.left[ConfigCmd] + b;
    return row;
}

Twips LogQSOsMinimumWidth(bool twoColumnsChecked, Twips qsoLeft, Twips qsoWidth, Twips panelEnableFrameLeft,
                          qint16 border) {
    Twips base = qsoLeft + qsoWidth;
    // With a panel in the right-hand column the check box frame stands
    // beyond twice the QSO panel's width.
    if (twoColumnsChecked && !(2 * qsoWidth + qsoLeft > panelEnableFrameLeft))
        base = qsoLeft + static_cast<Twips>(border) + 2 * qsoWidth;
    return base + static_cast<Twips>(3.5) * qsoLeft;
}

namespace {

// Two columns: the QSO panel and panel 0 side by side, then the shown
// panels in pairs, each row as high as its taller panel.
void arrangeTwoColumns(const LogQSOsInput& in, LogQSOsLayout& out) {
    const Twips b = in.border;
    out.qso.height = in.mainQSOHeight;
    for (int n = 0; n < kPanelCount; ++n)
        out.panels[n].height = in.mainHeights[n];
    out.nextCol = 1;

    Twips rowTop = in.qsoTop;
    Twips rowHeight = out.qso.height;
    const Twips rightLeft = in.qsoLeft + in.qsoWidth;
    out.panelAreaHeight = in.qsoTop + out.qso.height;
    out.leftFrameIndex = -1;
    Twips nextTop = in.qsoTop + out.qso.height + b;

    if (in.panelChecked[0]) {
        Place& p = out.panels[0];
        p.placed = true;
        p.top = rowTop;
        rowHeight = std::max(rowHeight, p.height);
        nextTop = rowTop + rowHeight + b;
        out.panelAreaHeight = in.qsoTop + rowHeight;
        p.left = rightLeft + b;
        out.panelEnableFrameLeft = p.left + in.panelWidth[0] + 30;
        p.height = out.qso.height;
        out.nextCol = 0;
        out.twoColumns = 1;
    }

    for (int n = 1; n < kPanelCount; ++n) {
        if (!in.panelChecked[n])
            continue;
        Place& p = out.panels[n];
        p.placed = true;
        if (out.nextCol == 1) {
            rowHeight = std::max(rowHeight, p.height);
            p.left = rightLeft + b;
            if (rowTop == in.qsoTop)
                out.panelEnableFrameLeft = p.left + in.panelWidth[n] + 30;
            Twips& partner = out.leftFrameIndex == -1 ? out.qso.height : out.panels[out.leftFrameIndex].height;
            const Twips taller = std::max(partner, p.height);
            partner = taller;
            p.height = taller;
            out.nextCol = 0;
            out.twoColumns = 1;
        } else {
            rowTop = nextTop;
            rowHeight = p.height;
            p.left = in.qsoLeft;
            out.leftFrameIndex = static_cast<qint16>(n);
            out.nextCol = 1;
        }
        p.top = rowTop;
        nextTop = rowTop + rowHeight + b;
        out.panelAreaHeight = p.top + p.height;
    }
    if (out.twoColumns != 1)
        out.panelEnableFrameLeft = in.qsoLeft + in.qsoWidth + 30;
    out.commandRowTop = nextTop;
}

// One column: the shown panels one below the other under the QSO panel.
void arrangeOneColumn(const LogQSOsInput& in, LogQSOsLayout& out) {
    const Twips b = in.border;
    out.panelEnableFrameLeft = in.qsoLeft + in.qsoWidth + 30;
    Twips nextTop = in.qsoTop + out.qso.height + b;
    for (int n = 0; n < kPanelCount; ++n) {
        if (!in.panelVisible[n])
            continue;
        Place& p = out.panels[n];
        p.placed = true;
        p.top = nextTop;
        nextTop = p.top + p.height + b;
        p.left = in.qsoLeft;
    }
    out.commandRowTop = nextTop;
}

void placeFilterButtons(const LogQSOsInput& in, LogQSOsLayout& out) {
    const FilterButtonsDesign& f = in.filters;
    const Twips b = in.border;
    if (out.twoColumns == 0) {
        out.scriptsLeft = f.scriptsLeft;
        for (int bank = 1; bank <= 4; ++bank)
            for (int k = 0; k < 4; ++k)
                out.sqlLeft[(bank - 1) * 4 + k] = f.sqlLeft[k];
        out.switchLeft = f.switchLeft;
    } else {
        // Banks 1 and 2, and banks 3 and 4, stand as one row of eight.
        out.scriptsLeft = f.brokeLeft + f.brokeWidth + 2 * b;
        const Twips first = out.scriptsLeft + f.scriptsWidth + 2 * b;
        for (int bank : {1, 3})
            for (int k = 0; k < 8; ++k)
                out.sqlLeft[(bank - 1) * 4 + k] = first + k * (f.sqlWidth[k] + b);
        out.switchLeft = out.sqlLeft[7] + f.sqlWidth[7] + 2 * b;
    }
    if (out.twoColumns != in.previousTwoColumns)
        out.filterBankToDisplay = (in.twoColumnsChecked && out.twoColumns == 1) ? 1 : 0;
}

} // namespace

LogQSOsLayout LayOutLogQSOsTab(const LogQSOsInput& in) {
    LogQSOsLayout out;
    const Twips b = in.border;

    // Preparation: every layout starts from the stored heights.
    out.qso.height = in.defaultQSOHeight;
    for (int n = 0; n < kPanelCount; ++n)
        out.panels[n].height = in.defaultHeights[n];
    out.twoColumns = 0;
    out.nextCol = in.previousNextCol;
    out.leftFrameIndex = in.previousLeftFrameIndex;
    out.panelAreaHeight = in.previousPanelAreaHeight;
    if (in.twoColumnsChecked)
        arrangeTwoColumns(in, out);
    else
        arrangeOneColumn(in, out);
    placeFilterButtons(in, out);

    // The log grid takes what remains above the sort and filter frames, at
    // least three rows: the window grows when they do not fit. A window
    // never outgrows the screen: the panels scroll in a view short enough
    // for the three rows, and a window taller than the screen is made
    // shorter.
    out.panelContentHeight = out.commandRowTop;
    out.panelViewHeight = out.panelContentHeight;
    out.gridTop = out.commandRowTop + in.commandRowHeight + b;
    const Twips sortBand = Rounded(2.0 * in.sortFrameHeight);
    const bool limited = in.maxWindowHeight > 0;
    const Twips smallest = 6 * in.gridRowHeight + out.gridTop + sortBand;
    if (limited && smallest > in.maxWindowHeight) {
        const Twips excess = std::min(smallest - in.maxWindowHeight, out.panelViewHeight - 4 * b);
        if (excess > 0) {
            out.panelsScroll = true;
            out.panelViewHeight -= excess;
            out.commandRowTop -= excess;
            out.gridTop -= excess;
        }
    }
    out.windowHeight = in.windowHeight;
    if (limited && out.windowHeight > in.maxWindowHeight) {
        out.windowHeight = in.maxWindowHeight;
        out.grownHeight = out.windowHeight;
    }
    out.sortTop = out.windowHeight - sortBand;
    // A grid that reports no row height yields no rows (the window then grows).
    out.logGridRows = RoundedInt16(double(out.sortTop - 5 * b - out.gridTop) / in.gridRowHeight);
    if (out.logGridRows < 3) {
        out.logGridRows = 3;
        out.windowHeight = 6 * in.gridRowHeight + out.gridTop + sortBand;
        out.grownHeight = out.windowHeight;
        out.sortTop = out.windowHeight - sortBand;
    }
    const Twips available = out.sortTop - out.gridTop - b;
    if (in.gridRowHeight < available) {
        out.gridHeight = available;
    } else {
        out.gridHeight = 8 * b;
        out.insufficientHeight = true;
    }
    out.tabHeight = out.sortTop + in.sortFrameHeight + 2 * b;

    // Width: at least what the panel columns need.
    out.minimumWidth =
        LogQSOsMinimumWidth(in.twoColumnsChecked, in.qsoLeft, in.qsoWidth, out.panelEnableFrameLeft, in.border);
    // A scrolling view gives its scroll bar's room.
    if (out.panelsScroll)
        out.minimumWidth += in.scrollBarWidth;
    // The panel selectors stay whole in view, two margins short of the
    // tab's edge as the command row's Help button.
    if (in.panelEnableFrameWidth > 0)
        out.minimumWidth = std::max(out.minimumWidth, out.panelEnableFrameLeft + in.panelEnableFrameWidth + 2 * b +
                                                          (out.panelsScroll ? in.scrollBarWidth : 0));
    out.windowWidth = in.windowWidth;
    if (out.windowWidth < out.minimumWidth) {
        out.windowWidth = out.minimumWidth;
        out.widenedWidth = out.windowWidth;
    }
    out.tabWidth = out.windowWidth;
    out.gridWidth = out.tabWidth - 3 * b;
    out.sortLeft = b;
    out.filterLeft = out.sortLeft + in.sortFrameWidth + b;
    out.filterWidth = out.switchLeft + in.filters.switchWidth + b;
    out.syncAllLeft = out.filterLeft + out.filterWidth + b;
    out.syncAllTop = out.sortTop + 2 * b;
    return out;
}

} // namespace MainLayout

// The DXCC/TOP tab's own rules: its panel's handlers, the detail of the
// current entity, the cell tips, and the Log Page Display filters built from
// a progress cell or a detail cell.
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardCellFilters.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/dxcc/DXCCProgressFields.h"
#include "awards/dxcc/DXCCProgressTab.h"
#include "awards/dxcc/StatusStringGrid.h"
#include "common/ErrorLog.h"
#include "common/Modes.h"
#include "common/TextHelpers.h"
#include "common/Options.h"
#include "platform/forms/EventLoop.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/ModeTable.h"

#include <QStringList>

namespace {

// ShowDXCCCellInLog treats a cell in either of these columns as standing for the entity as a
// whole: it filters by prefix alone, with no band or mode term.
constexpr int kPrefixColumn = 1;
constexpr int kEntityColumn = 19;

// Makes a text literal for a filter expression: quotes inside are doubled so that they cannot end
// the literal early. AB'C becomes 'AB''C'. The copy is needed because replace edits its string in
// place.
QString quoted(const QString& value) {
    QString v = value;
    return QLatin1Char('\'') + v.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// A field number outside the progress table gives an empty name instead of an index past the end
// of the definitions.
QString progressFieldName(int field) {
    if (field < 0 || field >= ProgressTableDefinitions::kProgressFieldCount)
        return QString();
    return ProgressTableDefinitions::ProgressFields()[static_cast<size_t>(field)].FieldName;
}

// The current entity's text in a column of the DXCC grid's shown list.
QString currentField(const QString& field) {
    // With the list closed, or standing before its first or after its last row, there is no
    // current entity. The callers take the empty text as a reason to do nothing.
    const dao::Recordset& display = AwardDisplays::DisplayRecordset(AwardDisplays::DXCC);
    if (!display.isOpen() || display.eof() || display.bof())
        return QString();
    return display.value(field).toString();
}

// Shows the QSOs of a cell in the Log Page Display, on "Log QSOs".
void filterLog(const QString& filter, const QString& caption) {
    // The exclusion text begins with " AND", so the filter passed in must not be empty. Any "or"
    // in it must already be inside parentheses, or the exclusion would bind to its last term
    // alone.
    Link<LogDisplayFilterLink>::current().FilterDisplay(filter + QString::fromLatin1(CorvelModule::kProgressExclusion),
                                                  caption, false);
    shellNotices().showTab(0);
}

// The filter and caption of a detail cell for one term (an entity or a
// callsign); the mode shown as the caller names it.
std::pair<QString, QString> detailedSearch(const QString& term, const QString& captionHead, int band, int mode,
                                           bool digiCaption) {
    // Band and mode are positions in the detail grid, 0 standing for a heading. With both 0 there
    // is nothing to narrow by, and the empty pair tells the caller to leave the log's filter as it
    // is.
    if (band < 0 || band > 11 || mode < 0 || mode > 4 || (band == 0 && mode == 0))
        return {};
    // Detail positions become progress field numbers by a fixed shift: bands 1-11 are fields 3-13,
    // mode groups 1-4 are fields 14-17. Band 5 is therefore field 7, the 20 metre column.
    const QString bandName = band > 0 ? CorvelModule::BandProgressName(static_cast<qint16>(band + 2)) : QString();
    QString modeName;
    QString modeFilter;
    if (mode > 0) {
        modeName = progressFieldName(mode + 13);
        // This changes the caption's wording alone. The filter below is built from the field
        // number, so the modes selected are the same under either name.
        if (digiCaption && modeName == QStringLiteral("RTTY"))
            modeName = QStringLiteral("DIGI");
        modeFilter = CorvelModule::GetModeFilter(mode + 13);
        // A group without modes must match no QSO. Leaving the mode term out instead would show
        // the QSOs of the entity or callsign in every mode.
        if (modeFilter.isEmpty())
            return {QStringLiteral("FALSE"), QStringLiteral("Filter: no modes count for ") + modeName};
    }
    QString filter = term;
    QString caption = captionHead;
    if (band > 0) {
        // For prefix VE, band 5 and mode 2 the text grows to (DXCCPrefix = 'VE') and (Band =
        // '20M') and then the CW group's own parenthesised list of modes.
        filter += QStringLiteral(" and (Band = ") + quoted(bandName) + QLatin1Char(')');
        caption += QStringLiteral(" and Band=") + bandName;
    }
    if (mode > 0) {
        filter += QStringLiteral(" and ") + modeFilter;
        caption += QStringLiteral(" and Mode=") + modeName;
    }
    return {filter, caption};
}

} // namespace

namespace CorvelModule {

// Builds the term by walking the mode table and testing each entry's flag for the group. The
// groups may overlap: a mode flagged as digital that is also in the operator's digital family is
// listed for both 16 and 17, in line with RaiseProgressCells, which raises both fields for such a
// QSO.
QString GetModeFilter(int modeField) {
    try {
        const ModeTableData& modes = ModeTable();
        QStringList terms;
        const QString digital = Options::UserMode1Combo();
        // The mode table is counted from 1, so the last entry is modes[count]. kMaxModes caps the
        // walk as well.
        for (int i = 1; i <= modes.count() && i <= kMaxModes; ++i) {
            const ModeTableEntry& m = modes[i];
            const bool member = (modeField == 14 && m.DXCCPhone) || (modeField == 15 && m.DXCCCW) ||
                                (modeField == 16 && m.DXCCDigital) ||
                                (modeField == 17 && UserDigiModeModule::IsUserDigiMode(m.Name, digital));
            if (member)
                terms << QStringLiteral("(Mode = ") + quoted(m.Name) + QLatin1Char(')');
        }
        // The outer parentheses keep the "or" list together when callers join it to an entity or
        // band term with "and".
        return terms.isEmpty() ? QString() : QLatin1Char('(') + terms.join(QStringLiteral(" or ")) + QLatin1Char(')');
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetModeFilter"));
        // Callers read this empty text like a group without modes, so after a failure the log is
        // filtered to nothing.
        return QString();
    }
}

// The entity form of detailedSearch. It asks for the DIGI wording, so a mode field named RTTY
// appears under that name in the caption.
std::pair<QString, QString> GetDetailedProgressSearchParameters(const QString& prefix, int band, int mode) {
    try {
        if (prefix.isEmpty())
            return {};
        return detailedSearch(QStringLiteral("(DXCCPrefix = ") + quoted(prefix) + QLatin1Char(')'),
                              QStringLiteral("Filter: DXCC=") + prefix, band, mode, true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetDetailedProgressSearchParameters"));
        return {};
    }
}

// The callsign form of detailedSearch. It differs in its term and in keeping the mode field's own
// name in the caption.
std::pair<QString, QString> GetDetailedCallsignSearchParameters(const QString& callsign, int band, int mode) {
    try {
        if (callsign.isEmpty())
            return {};
        return detailedSearch(QStringLiteral("(Call = ") + quoted(callsign) + QLatin1Char(')'),
                              QStringLiteral("Filter: Call=") + callsign, band, mode, false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetDetailedCallsignSearchParameters"));
        return {};
    }
}

void UpdateDetailGrid() {
    try {
        // While the log is closed or the detail is held back nothing is painted. The frame keeps
        // its old content until a later call, which reads the row current at that time.
        if (!LogOpen() || AwardDisplays::DeferredProgressRefresh::holdDetail())
            return;
        Common::DebugLog(QStringLiteral("CorvelModule.UpdateDetailGrid"));
        AwardProgressUI& ui = awardProgressUI();
        // The grid shows its rows' values again; events waiting may still
        // move its row, and the detail is read after them.
        ui.ProgressGrid.repaintRows();
        platform::forms::doEvents();
        // Fetched after doEvents, since an event handled there may have moved the row, refilled
        // the list or closed it.
        const dao::Recordset& display = AwardDisplays::DisplayRecordset(AwardDisplays::DXCC);
        if (!display.isOpen() || display.recordCount() == 0)
            return;
        const QString prefix = currentField(QStringLiteral("Prefix"));
        if (prefix.isEmpty())
            return;
        Common::DebugLog(QStringLiteral("CorvelModule.UpdateDetailGrid: ") + prefix);
        QString name = CorvelModule::GetDXCCName(prefix);
        // The frame's caption would take a single ampersand as a shortcut mark, so those in the
        // entity's name are doubled. An entity without a name is shown as unknown.
        name = name.isEmpty() ? QStringLiteral("unknown") : Common::DoubleAmpersand(name);
        const bool valid = display.value(QStringLiteral("Valid")).toBool();
        ui.DetailFrame.setCaption(prefix + QStringLiteral(" (") + name +
                                  (valid ? QString() : QStringLiteral(", deleted")) +
                                  QStringLiteral(") Progress Details"));
        // The detail cells come from the row's band-mode string, whose layout
        // StatusString::GetIndex defines. The operator's digital mode is passed along with it.
        StatusString::UpdateGrid(ui.DetailGrid, display.value(QStringLiteral("BANDMODES")).toString(),
                                 Options::UserMode1Combo());
        Common::DebugLog(QStringLiteral("CorvelModule.UpdateDetailGrid: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateDetailGrid"));
    }
}

} // namespace CorvelModule

void AwardProgressUI::wireDXCCTab() {
    // Both selectors share one handler, because the filter is rebuilt from the panel's current
    // state whichever of them was changed.
    ProgressBandFilterCombo.onClick = [this] { ProgressFilterCombo_Click(); };
    ProgressModeFilterCombo.onClick = [this] { ProgressFilterCombo_Click(); };
    ClearProgressFilterCmd.setToolTipText(QStringLiteral("click to set all Progress Filter checkboxes"));
    ClearProgressFilterCmd.move(8880, 240, 855, 288);
    ClearProgressFilterCmd.onClick = [this] { ClearProgressFilterCmd_Click(); };
    ProgressReportCmd.setToolTipText(
        QStringLiteral("click to generate a report showing the DXCC entities matching the Progress Filter sorted in "
                       "prefix order; depress the CTRL key for a report sorted in entity name order"));
    ProgressReportCmd.move(8880, 720, 855, 288);
    SummaryCmd.setToolTipText(QStringLiteral("display a summary of progress by mode and band"));
    DetailGrid.setToolTipText(
        QStringLiteral("detailed progress display: double-click in a heading or cell to filter the Log Page, depress "
                       "CTRL while double-clicking to display the filtered log"));
    AwardProgressTab(*this, AwardKit::descriptor(AwardDisplays::DXCC)).wire();
    DetailGrid.onDblClick = [this] { DetailGrid_DblClick(); };
}

// Brings the detail frame in line with the filtered list: it is hidden when no entity is left, as
// there is then no row to describe. With paintDetail false the visibility is set and the painting
// is left out.
void AwardProgressUI::afterDXCCFilter(bool paintDetail) {
    const dao::Recordset& display = AwardDisplays::DisplayRecordset(AwardDisplays::DXCC);
    const bool rows = display.isOpen() && display.recordCount() > 0;
    DetailFrame.setVisible(rows);
    if (rows && paintDetail)
        CorvelModule::UpdateDetailGrid();
}

void AwardProgressUI::ProgressFilterCombo_Click() {
    try {
        // The filter has to run first, because afterDXCCFilter counts the rows of the list that
        // results from it.
        CorvelModule::FilterProgress(CorvelModule::GetProgressFilter());
        afterDXCCFilter(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.ProgressFilterCombo_Click"));
    }
}

void AwardProgressUI::ClearProgressFilterCmd_Click() { CorvelModule::ClearProgressFilter(); }

// The entity is taken from the grid's current row; the second argument is not used. The column is
// a progress field number, so bands and modes are told apart by range. Columns outside the ranges
// below leave the log's filter unchanged.
void CorvelModule::ShowDXCCCellInLog(int c, const QString&) {
    const QString prefix = currentField(QStringLiteral("Prefix"));
    if (prefix.isEmpty())
        return;
    const QString term = QStringLiteral("(DXCCPrefix = ") + quoted(prefix) + QLatin1Char(')');
    const QString head = QStringLiteral("Filter: DXCC=") + prefix;
    if (c >= 3 && c <= 13) {
        const QString band = CorvelModule::BandProgressName(static_cast<qint16>(c));
        filterLog(term + QStringLiteral(" and (Band = ") + quoted(band) + QLatin1Char(')'),
                  head + QStringLiteral(" and Band=") + band);
    } else if (c >= 14 && c <= 17) {
        const QString modeFilter = CorvelModule::GetModeFilter(c);
        // As in detailedSearch, a group without modes filters to nothing and says so in the
        // caption.
        if (modeFilter.isEmpty())
            filterLog(QStringLiteral("FALSE"), QStringLiteral("Filter: no modes count for ") + progressFieldName(c));
        else
            filterLog(term + QStringLiteral(" and ") + modeFilter,
                      head + QStringLiteral(" and Mode=") + progressFieldName(c));
    } else if (c == kPrefixColumn || c == kEntityColumn) {
        filterLog(QStringLiteral("DXCCPrefix = ") + quoted(prefix), head);
    }
}

void AwardProgressUI::DetailGrid_DblClick() {
    try {
        int row = 0, col = 0;
        if (!AwardCellFilters::DetailCell(DetailGrid, row, col))
            return;
        // The grid's columns are bands and its rows mode groups, so col is passed as the band and
        // row as the mode. Column 7 in row 2 asks for 15 metres CW. An empty prefix, or the corner
        // where both are 0, comes back as an empty filter.
        const auto [filter, caption] =
            CorvelModule::GetDetailedProgressSearchParameters(currentField(QStringLiteral("Prefix")), col, row);
        if (filter.isEmpty())
            return;
        filterLog(filter, caption);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.DetailGrid_DblClick"));
    }
}

QString CorvelModule::DXCCCellTip(platform::forms::DataGrid& grid, int row, int column) {
    // The state tells the error report how far the tip got. The field and cell texts are declared
    // outside the try block so that the handler can report them too.
    int state = 2;
    QString field;
    QString cell;
    try {
        field = progressFieldName(column).toUpper();
        state = 3;
        cell = grid.cellText(row, column).trimmed();
        state = 4;
        // Column 0 holds the entity's code, from which the name is looked up. The code comes from
        // the row being asked about, which need not be the current one.
        const QString code = grid.cellText(row, 0);
        const QString entity = CorvelModule::GetDXCCEntity(code);
        state = 5;
        if (field == QStringLiteral("PREFIX"))
            return cell + QStringLiteral(" - ") + entity;
        // The list starts at field 3: column 3 takes the first phrase, column 7 "on 20m" and
        // column 16 the last, "in Digital". Column 17 is worded from the operator's own digital
        // mode, so it is not listed. Its order must follow the progress fields.
        static const char* const phrases[] = {"on 160m", "on 80m", "on 40m", "on 30m", "on 20m", "on 17m",
                                              "on 15m",  "on 12m", "on 10m", "on 6m",  "on 2m",  "in Phone",
                                              "in CW",   "in Digital"};
        QString phrase;
        if (column >= 3 && column <= 16)
            phrase = QString::fromLatin1(phrases[column - 3]);
        else if (column == 17)
            phrase = QStringLiteral("in ") + Options::UserMode1Combo();
        else if (column == kEntityColumn)
            phrase = QStringLiteral("for Mixed");
        state = 10;
        // (The grid shows a stored "F" as "C": a cell reading "F" has no tip.)
        if (cell.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
            return QString();
        state = 11;
        return AwardCellFilters::StatusTip(cell, entity, QStringLiteral("DXCC"), phrase);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.ProgressGrid_FetchCellTips, state = ") +
                                   QString::number(state) + QStringLiteral(", ColIndex = ") + QString::number(column) +
                                   QStringLiteral(", theColName = ") + field + QStringLiteral(", theCell = ") + cell);
        return QString();
    }
}

/*
 * Draws one DXCC status string as a grid with bands across and modes down, and whitens the cells
 * still worth chasing. FormatGrid gathers the captions and hands them to LayOutGrid, which sizes
 * the grid and paints the caption cells; UpdateGrid then fills the data cells and can run again
 * for each new string. UpdateGrid writes to fixed positions, rows 1 to 4 and columns 1 to 11, so
 * the layout has to come first. It writes the letters, then reads them back from the cells to
 * decide which rows and columns turn white.
 */
#include "awards/dxcc/StatusStringGrid.h"

#include "awards/dxcc/DXCCProgressFields.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/VbColor.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

namespace {

constexpr long kGridWhite = 0xFFFFFF;

// Taken from the palette of the top-level window, not of the grid, so cells painted with it blend
// into the surrounding form.
long windowBackColour(const platform::forms::FlexGrid& grid) {
    return platform::forms::fromQColor(grid.widget()->window()->palette().color(QPalette::Window));
}

// A band column: five letters of the window's font.
double bandColumnWidth(const platform::forms::FlexGrid& grid) {
    // Qt measures text in pixels while the grid's widths are in twips, hence the conversion before
    // the value is returned.
    const QFontMetrics metrics(grid.widget()->window()->font());
    return platform::forms::pixelsToTwipsX(metrics.horizontalAdvance(QStringLiteral("AAAAA")));
}

// Judges the text shown in a cell, not the letter in the status string: UpdateGrid has by then
// written "F" as "C", so "F" need not be listed. "W", "R" and blanks count as unconfirmed.
bool confirmedGridCell(const QString& text) {
    return text == QLatin1String("C") || text == QLatin1String("V") || text == QLatin1String("E") ||
           text == QLatin1String("B") || text == QLatin1String("M");
}

} // namespace

namespace StatusString {

// Turns a failure of the CorvelModule function into an error report and an empty caption, so
// FormatGrid still gets its eleven band captions.
QString BandProgressName(qint16 bandField) {
    try {
        return CorvelModule::BandProgressName(bandField);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("StatusString.BandProgressName"));
        return QString();
    }
}

double GridWidth(const platform::forms::FlexGrid& grid) {
    // Column 0 keeps the grid's default width (before the grid has columns,
    // the width it will give them).
    const double first = grid.cols() > 0
                             ? grid.colWidth(0)
                             : platform::forms::pixelsToTwipsX(grid.table()->horizontalHeader()->defaultSectionSize());
    // Has to agree with the width LayOutGrid sets for twelve columns, where cols - 1 is 11; change
    // both together.
    return first + 1.2 * bandColumnWidth(grid) * 11;
}

long WindowBackColour(const platform::forms::FlexGrid& grid) { return windowBackColour(grid); }

void LayOutGrid(platform::forms::FlexGrid& grid, const QStringList& columnCaptions, const QStringList& rowCaptions,
                double heightFactor, bool bold) {
    // One more than the captions each way, for the caption column and row: eleven bands and four
    // modes give 12 by 5.
    const int cols = static_cast<int>(columnCaptions.size()) + 1, rows = static_cast<int>(rowCaptions.size()) + 1;
    // The counts are set first because the code below measures row 0 and column 0 and writes to
    // every cell.
    grid.setCols(cols);
    grid.setRows(rows);
    grid.setFixedCols(0);
    grid.setFixedRows(0);
    const double w = bandColumnWidth(grid);
    grid.setHeight(heightFactor * grid.rowHeight(0) * rows);
    const double first = grid.colWidth(0);
    // Each data column is w wide but 1.2 w is reserved for it: at w = 600 twips, eleven columns
    // take 6600 of the 7920 reserved.
    grid.setWidth(first + 1.2 * w * (cols - 1));
    for (int col = 1; col < cols; ++col) {
        grid.setTextMatrix(0, col, columnCaptions[col - 1]);
        grid.setColWidth(col, w);
        grid.setColAlignment(col, 3);
    }
    for (int row = 1; row < rows; ++row)
        grid.setTextMatrix(row, 0, rowCaptions[row - 1]);
    const long back = windowBackColour(grid);
    for (int col = 0; col < cols; ++col)
        grid.setCellBackColor(0, col, back);
    for (int row = 1; row < rows; ++row)
        grid.setCellBackColor(row, 0, back);
    for (int row = 1; row < rows; ++row)
        for (int col = 1; col < cols; ++col)
            grid.setCellFontBold(row, col, bold);
}

void FormatGrid(platform::forms::FlexGrid& grid, bool bold) {
    try {
        Common::DebugLog(QStringLiteral("StatusString.FormatGrid"));
        QStringList bands, modes;
        for (qint16 band = 3; band <= 13; ++band)
            bands << BandProgressName(band).toLower(); // "160m", as the other awards' grids write bands
        const auto& fields = ProgressTableDefinitions::ProgressFields();
        // Fields 14 to 17 are added in the row order UpdateGrid counts on when it finds a mode's
        // row as mode - 13.
        for (int mode = 14; mode <= 17; ++mode) {
            const QString name = fields[static_cast<size_t>(mode)].FieldName;
            modes << (name == QLatin1String("RTTY") ? QStringLiteral("DIGI") : name);
        }
        LayOutGrid(grid, bands, modes, 1.1, bold);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("StatusString.FormatGrid"));
    }
}

void UpdateGrid(platform::forms::FlexGrid& grid, const QString& status, const QString& family) {
    int state = 0;
    // Declared outside the try, like state, so that the error report can tell which cell or step
    // was reached.
    int band = 0, mode = 0, j = 0;
    try {
        Common::DebugLog(QStringLiteral("StatusString.UpdateGrid"));
        const long back = windowBackColour(grid);
        // A string of blanks counts as empty too. Every data cell then turns white without asking
        // which bands and modes are sought.
        if (status.trimmed().isEmpty()) {
            state = 1;
            Common::DebugLog(QStringLiteral("   StatusString is empty"));
            for (int row = 1; row < 5; ++row)
                for (int col = 1; col < 12; ++col)
                    grid.setTextMatrix(row, col, QStringLiteral(" "));
            state = 2;
            for (int row = 1; row < 5; ++row)
                for (int col = 1; col < 12; ++col)
                    grid.setCellBackColor(row, col, kGridWhite);
        } else {
            state = 3;
            // Removes the white left by an earlier string; the passes below only add white.
            for (int row = 1; row < 5; ++row)
                for (int col = 1; col < 12; ++col)
                    grid.setCellBackColor(row, col, back);
            // Notes the columns where digital is needed, for the family row at the end. Slot 0
            // belongs to the caption column and stays unused.
            bool digitalWhite[12] = {};
            state = 4;
            for (band = 3; band <= 13; ++band) {
                for (mode = 14; mode <= 17; ++mode) {
                    const QString letter =
                        GetProgress(status, static_cast<qint16>(band), static_cast<qint16>(mode));
                    // Mode 14 to 17 gives row 1 to 4 and band 3 to 13 gives column 1 to 11, so
                    // mode 16 on band 3 lands in row 3, column 1.
                    const int row = mode - 13, col = band - 2;
                    if (letter == QLatin1String("W")) {
                        grid.setTextMatrix(row, col, letter);
                        grid.setCellForeColor(row, col, platform::forms::rgb(255, 0, 0));
                    } else if (letter == QLatin1String("R")) {
                        grid.setTextMatrix(row, col, letter);
                        grid.setCellForeColor(row, col, platform::forms::rgb(0, 0, 255));
                    } else if (letter == QLatin1String("F")) {
                        grid.setTextMatrix(row, col, QStringLiteral("C"));
                        grid.setCellForeColor(row, col, 0);
                    } else if (letter == QLatin1String("V") || letter == QLatin1String("E") ||
                               letter == QLatin1String("B") || letter == QLatin1String("M")) {
                        grid.setTextMatrix(row, col, letter);
                        grid.setCellForeColor(row, col, 0);
                    } else {
                        // Without this, a letter from an earlier string would stay in the cell and
                        // could pass for a confirmation in the scans below.
                        grid.setTextMatrix(row, col, QString());
                    }
                }
            }
            state = 5;
            // One confirmed band is enough for a sought mode: a single "C" keeps this pass from
            // whitening the row, while a row holding just "W" and "R" turns white in all eleven
            // columns.
            for (mode = 14; mode <= 17; ++mode) {
                if (!CorvelModule::AwardSought(static_cast<qint16>(mode)))
                    continue;
                state = 6;
                bool confirmed = false;
                for (j = 1; j < 12 && !confirmed; ++j)
                    confirmed = confirmedGridCell(grid.textMatrix(mode - 13, j));
                if (confirmed)
                    continue;
                state = 7;
                for (j = 1; j < 12; ++j) {
                    grid.setCellBackColor(mode - 13, j, kGridWhite);
                    if (mode == 16)
                        digitalWhite[j] = true;
                }
            }
            state = 8;
            // The same test by column. All four mode rows are scanned, so a confirmation in the
            // family row also satisfies the band.
            for (band = 3; band <= 13; ++band) {
                if (!CorvelModule::AwardSought(static_cast<qint16>(band)))
                    continue;
                state = 9;
                bool confirmed = false;
                for (j = 1; j < 5 && !confirmed; ++j)
                    confirmed = confirmedGridCell(grid.textMatrix(j, band - 2));
                if (confirmed)
                    continue;
                state = 10;
                for (j = 1; j < 5; ++j)
                    grid.setCellBackColor(j, band - 2, kGridWhite);
                digitalWhite[band - 2] = true;
            }
            state = 11;
            // With a family configured, its row follows the need for digital, even when mode 17
            // itself is not sought.
            if (!family.isEmpty())
                for (j = 1; j < 12; ++j)
                    if (digitalWhite[j])
                        grid.setCellBackColor(4, j, kGridWhite);
        }
        state = 12;
        grid.refresh();
        platform::forms::doEvents();
        Common::DebugLog(QStringLiteral("StatusString.UpdateGrid complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("StatusString.UpdateGrid, State = ") + QString::number(state) +
                                   QStringLiteral(", theBand = ") + QString::number(band) +
                                   QStringLiteral(", theMode = ") + QString::number(mode) +
                                   QStringLiteral(", J = ") + QString::number(j) +
                                   QStringLiteral(", Control = ") + grid.widget()->objectName());
    }
}

} // namespace StatusString

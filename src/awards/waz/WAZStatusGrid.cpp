/*
 * Lays out and fills the grid of bands against modes that shows one zone's progress. FormatGrid
 * sets the headings, and UpdateGrid then fills the cells from the zone's band-mode string, one
 * letter per position. UpdateGrid works in two stages: it first writes letters and colours and
 * notes which cells are confirmed, then whitens the unconfirmed cells that the awards sought still
 * need. The second stage relies on the first having covered the whole grid.
 */
#include "awards/waz/WAZStatusGrid.h"

#include "awards/kit/AwardNeedCodes.h"
#include "awards/dxcc/StatusStringGrid.h"
#include "awards/waz/WAZModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/VbColor.h"

#include <QWidget>

#include <utility>

namespace {

// Band columns 3 to 12 and mode columns 15 to 20 of the progress table map to grid columns 1 to 10
// and rows 1 to 6. The offsets 2 and 14 are written out in UpdateGrid and have to change together
// with these constants.
constexpr int kGridBands = 10, kGridModes = 6, kFirstGridBand = 3, kFirstGridMode = 15;
constexpr long kNeededWhite = 0xFFFFFF;

// Bands and modes can share WAZAwardSought because their column numbers do not overlap.
bool bandSought(int band) { return WAZModule::WAZAwardSought(band); }
bool modeSought(int mode) { return WAZModule::WAZAwardSought(mode); }

} // namespace

namespace WAZStatusString {

void FormatGrid(platform::forms::FlexGrid& grid, bool bold) {
    try {
        using namespace WAZProgressTableDefinitions;
        QStringList bands, modes;
        // The headings have to follow column order, since UpdateGrid places its cells by number
        // alone.
        for (int band = kFirstGridBand; band < kFirstGridBand + kGridBands; ++band)
            bands << WAZBandFieldName(band).toLower();
        for (int mode = kFirstGridMode; mode < kFirstGridMode + kGridModes; ++mode)
            modes << WAZFieldName(mode);
        StatusString::LayOutGrid(grid, bands, modes, 1.05, bold);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZStatusString.FormatGrid"));
    }
}

void UpdateGrid(platform::forms::FlexGrid& grid, const QString& bandModes) {
    int state = 0, band = 0, mode = 0;
    try {
        // An empty string also passes this test, as 0 spaces equal a size of 0. The whole grid
        // then turns blank and white, whichever awards are sought.
        if (bandModes.count(QLatin1Char(' ')) == bandModes.size()) {
            state = 1;
            for (int r = 1; r <= kGridModes; ++r)
                for (int c = 1; c <= kGridBands; ++c)
                    grid.setTextMatrix(r, c, QStringLiteral(" "));
            state = 2;
            for (int r = 1; r <= kGridModes; ++r)
                for (int c = 1; c <= kGridBands; ++c)
                    grid.setCellBackColor(r, c, kNeededWhite);
        } else {
            state = 3;
            const long back = StatusString::WindowBackColour(grid);
            // One extra row and column let the array take the grid's own indexes, which start at
            // 1.
            bool confirmed[kGridModes + 1][kGridBands + 1] = {};
            state = 4;
            // The loop variables are declared outside the try block so that the error report can
            // name the cell reached.
            for (band = kFirstGridBand; band < kFirstGridBand + kGridBands; ++band)
                for (mode = kFirstGridMode; mode < kFirstGridMode + kGridModes; ++mode) {
                    const int r = mode - 14, c = band - 2;
                    // The window colour wipes out white left by the zone shown before; the later
                    // steps only add white.
                    grid.setCellBackColor(r, c, back);
                    const QString letter = GetProgress(bandModes, band, mode);
                    QString shown;
                    if (letter == QLatin1String("W")) {
                        shown = letter;
                        grid.setCellForeColor(r, c, platform::forms::rgb(255, 0, 0));
                    } else if (letter == QLatin1String("Q") || letter == QLatin1String("R")) {
                        shown = letter;
                        grid.setCellForeColor(r, c, platform::forms::rgb(0, 0, 255));
                    } else if (letter == QLatin1String("C") || letter == QLatin1String("V")) {
                        shown = letter;
                        grid.setCellForeColor(r, c, platform::forms::rgb(0, 0, 0));
                        // Only C and V count as confirmed. W, Q and R show their letter but can
                        // still be marked as needed, and any other letter leaves the cell's text
                        // empty.
                        confirmed[r][c] = true;
                    }
                    grid.setTextMatrix(r, c, shown);
                }
            // A confirmed cell is never whitened, so the three marking passes can overlap in any
            // order with the same result.
            auto mark = [&](int r, int c) {
                if (!confirmed[r][c])
                    grid.setCellBackColor(r, c, kNeededWhite);
            };
            // A sought mode's row, then a sought band's column (the roles
            // exchanged): while not every cell of the other sought kind is
            // confirmed, its unconfirmed cells of those, or all of them when
            // none is confirmed.
            auto markLine = [&](int line, bool lineSought, int count, auto otherSought, auto cellOf) {
                if (!lineSought)
                    return;
                // Suppose a sought mode has two sought bands. With one confirmed, only the other
                // turns white; with both, the row is left alone; with neither, all ten bands of
                // the row turn white, sought or not. If no band is sought, other stays false and
                // nothing is marked.
                bool any = false, all = true, other = false;
                for (int i = 0; i < count; ++i)
                    if (otherSought(i)) {
                        const auto [r, c] = cellOf(line, i);
                        other = true;
                        any = any || confirmed[r][c];
                        all = all && confirmed[r][c];
                    }
                if (!other || all)
                    return;
                for (int i = 0; i < count; ++i)
                    if (!any || otherSought(i)) {
                        const auto [r, c] = cellOf(line, i);
                        mark(r, c);
                    }
            };
            state = 5;
            for (int r = 1; r <= kGridModes; ++r)
                markLine(r, modeSought(r + 14), kGridBands, [](int i) { return bandSought(i + kFirstGridBand); },
                         [](int row, int i) { return std::pair{row, i + 1}; });
            state = 8;
            // The same rule with the roles exchanged: the line is now a grid column, so cellOf
            // returns the running index as the row. Column 1 asks for band column 3.
            for (int c = 1; c <= kGridBands; ++c)
                markLine(c, bandSought(c + 2), kGridModes, [](int i) { return modeSought(i + kFirstGridMode); },
                         [](int col, int i) { return std::pair{i + 1, col}; });
            // The band-mode awards: 80 m to 10 m.
            state = 11;
            // Each band-mode pair is judged by itself here, with no regard to the rest of its row
            // or column. Bands 4 to 11 are grid columns 2 to 9, so this pass leaves columns 1 and
            // 10 untouched.
            for (band = 4; band <= 11; ++band)
                for (mode = kFirstGridMode; mode < kFirstGridMode + kGridModes; ++mode)
                    if (WAZModule::WAZBMAwardSought(band, mode))
                        mark(mode - 14, band - 2);
        }
        state = 12;
        grid.widget()->update();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZStatusString.UpdateGrid, State = ") + QString::number(state) +
                                   QStringLiteral(", theBand = ") + QString::number(band) +
                                   QStringLiteral(", theMode = ") + QString::number(mode));
    }
}

} // namespace WAZStatusString

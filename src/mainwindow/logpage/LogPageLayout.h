#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The Log Page Display's layout: which items' columns the log grid shows,
// under which captions and alignments, in which order, with which widths and
// fonts, where each split was scrolled, and which filter buttons show. The
// settings are those of section "LogGrid" (and the fonts' of
// "Configuration"); a layout file holds a whole layout outside them.
namespace CorvelModule {

// One layout row: the item's field name ("" shows nothing), its column's
// caption and its alignment ("Left", "Center" or "Right").
using LogLayoutRow = std::array<QString, 3>;
enum LogLayoutColumn { LayoutName = 0, LayoutCaption = 1, LayoutAlignment = 2 };

// ---- The layout model, kept for the whole run of the program.
// The layout rows; also the storage of the configuration's layout grid.
std::vector<LogLayoutRow>& LogLayoutArray();
// The upper row index the layout operations know (-1: no rows).
int GetLogLayoutArrayDepth();
void SetLogLayoutArrayDepth(int depth);
// The item number at each display position 0-125.
int GetFieldOrder(int position);
void SetFieldOrder(int position, int item);
// The width (twips) of each item's column.
int GetLogColumnWidth(int item);
void SetLogColumnWidth(int item, int twips);
// The start values (tests).
void ResetLogLayoutState();

// The item whose field a log grid column shows, -1 for none.
int LogGridColumnItem(int column);
// The log grid column of an item's field (names compared without regard to
// case), -1 for none.
int LogGridItemColumn(const QString& field);

// ---- The layout and its settings.
// The eight default columns (Call, DXCC, Starting UTC, Band, Mode, Sent,
// Rcvd, Name); the order taken from the grid and saved.
void CreateDefaultLayout();
// Layout row `position` shows the item, whose column moves to that position.
void InitializeColumn(qint16 position, qint16 item, const QString& caption, const QString& alignment);
// Shows the rows' columns under their captions in FieldOrder's order,
// restores the scroll and saves order and rows.
void ImplementLogLayout();
// Takes the grid's column order (the active split's) into FieldOrder and
// the settings ("FieldOrder" + item = position); the other split follows.
void SaveLogOrder();
void SaveLogLayoutRow(qint16 row);
// All rows, then blank rows up to row 125.
void SaveLogLayout();
qint16 LogLayoutUpperBound();
// The display reads its QSOs again under the same filter.
void RefreshLogGrid();

// ---- Grid formatting.
// Re-applies layout, widths, formats, no-value blanks and the scroll.
void FormatLogGrid();
// "Left", "Center" (any case) or anything else = right.
void SetColumnAlignment(const QString& itemName, const QString& alignment);
// The number format of a frequency (3-6 decimals) and a power (0-6)
// column from the configuration's texts.
QString FrequencyFormat(const QString& decimalsText);
QString PowerFormat(const QString& decimalsText);

// ---- Widths and the horizontal scroll.
void SaveLogGridColumnWidths();
void UpdateLogGridColumnWidths();
void ResetLogGridColumnWidths();
qint16 FindColumn(const QString& fieldName);
void SaveHorizontalScroll();
void RestoreHorizontalScroll();

// ---- The layout file.
// True when the file's layout and widths were taken.
bool LoadLogConfiguration();
void SaveLogConfiguration();
// The file's text for the current layout and its reading (pure parts of
// the two above): order, widths (as written) and rows.
struct LogLayoutFileContent {
    std::vector<int> order;
    std::vector<int> widths;
    std::vector<LogLayoutRow> rows;
    bool incomplete = false;
};
// false when the text is no layout (a bad order or widths line); content
// then holds the order numbers and widths read before the bad piece.
bool ParseLogLayoutFile(const QString& text, LogLayoutFileContent& content);
// A layout file's bytes as text: UTF-8, else Latin-1.
QString DecodeLogLayoutFile(const QByteArray& bytes);

// ---- Layout editing.
void HideLayoutColumn(qint16 row);
void ChangeLayoutColumn(qint16 row, qint16 column);
void UpdateLayout(qint16 row, qint16 column, const QString& text);
void PromptConfigurationSave();
void UpdateColumnVisibility(int column);

// ---- At log open.
void InitializeLogLayout();
// The layout again once the display's recordset was replaced: kept as it is
// while nothing it is built from has changed since a build left it so (the
// horizontal scroll restored), else built anew by InitializeLogLayout.
void RefreshLogLayout();

} // namespace CorvelModule

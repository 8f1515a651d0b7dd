#pragma once

#include "platform/forms/Control.h"

class QTableWidget;
class QTableWidgetItem;

namespace platform::forms {

// A grid of text cells addressed by row and column (0-based), each with its
// own text, text colour, background colour and bold flag; rows and columns
// are laid out by the program (widths in twips, column alignment codes 0-2
// left, 3-5 centre, 6-8 right, each top, centre and bottom in turn). Headers are not shown: captions are cells.
class FlexGrid : public Control {
public:
    explicit FlexGrid(QWidget* parent);

    int rows() const;
    void setRows(int n);
    int cols() const;
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int n) { fixedRows_ = n; }
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int n) { fixedCols_ = n; }

    // Error 381 for a cell outside the grid.
    // The current cell (the one last clicked or set; -1 for none).
    int row() const;
    int col() const;
    void setCurrentCell(int row, int col);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Colours as red + 256*green + 65536*blue; -1 when the cell has none of its own.
    long cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, long colour);
    long cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, long colour);
    bool cellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool bold);

    double colWidth(int col) const;
    void setColWidth(int col, double twips);
    double rowHeight(int row) const;
    void setColAlignment(int col, int code);

    QTableWidget* table() const;

protected:
    // Clicks on the cells reach onClick and onDblClick; a press makes the
    // cell current.
    bool ownsEvents(QObject* watched) const override;
    bool clickFromMouse() const override { return true; }

private:
    QTableWidgetItem& cell(int row, int col) const;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
};

} // namespace platform::forms

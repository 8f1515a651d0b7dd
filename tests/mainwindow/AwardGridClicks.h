#pragma once

// The award tracking window's grids and boxes as the operator reaches them
// with the mouse.
#include "platform/forms/Buttons.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/RecordsetModel.h"
#include "support/DialogScript.h"

#include <QPoint>
#include <QStringList>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace awardgrid {

// The texts of a field's column, row by row, trimmed.
inline QStringList columnTexts(platform::forms::DataGrid& grid, const char* field) {
    const int column = grid.model()->columnOf(QString::fromLatin1(field));
    QStringList out;
    for (int row = 0; row < grid.rowCount(); ++row)
        out << grid.model()->storedText(row, column).trimmed();
    return out;
}

// The centre of a cell, scrolled into sight.
inline QPoint cellCentre(platform::forms::DataGrid& grid, int row, const char* field) {
    QTableView* view = grid.tableView();
    const QModelIndex index = view->model()->index(row, grid.model()->columnOf(QString::fromLatin1(field)));
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    EXPECT_TRUE(rect.isValid()) << field;
    return rect.center();
}

inline void clickBox(platform::forms::CheckBox& box) {
    QTest::mouseClick(box.widget(), Qt::LeftButton, {}, QPoint(8, box.widget()->height() / 2));
}

// An award's tracking box switched on by the operator's click, Yes answered
// to enabling and to the recompute (first switched off when it was on).
inline void switchTrackingOn(platform::forms::CheckBox& box, testsupport::DialogScript& dialogs) {
    if (box.value() != 0) {
        dialogs.answerMsgBox(platform::vbYes);
        clickBox(box);
    }
    ASSERT_EQ(box.value(), 0);
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox(platform::vbYes);
    clickBox(box);
    ASSERT_EQ(box.value(), 1);
}

} // namespace awardgrid

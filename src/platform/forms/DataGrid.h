#pragma once

#include "platform/dao/Recordset.h"
#include "platform/dao/RecordsetListener.h"
#include "platform/forms/Control.h"

#include <QPointer>
#include <functional>

class QTableView;

namespace platform::forms {

class DataControl;

// A grid bound to a data control: one row per row of the control's
// recordset (in its order), one column per field. The control's current row
// is the grid's current row, and picking a row in the grid moves the
// control there (a move the control refuses leaves the grid where it was).
// The grid follows the control through its listeners: a new recordset, a
// move, an update or a deletion shows at once.
class DataGrid : public Control, public dao::RecordsetListener {
public:
    explicit DataGrid(QWidget* parent);
    ~DataGrid() override;

    void setDataSource(DataControl& source);

    // The per-row styling switch (FetchRowStyle): while on, onFetchRowStyle
    // gives each row's colours (red + 256*green + 65536*blue; -1 keeps the
    // grid's own).
    bool fetchRowStyle() const { return fetchRowStyle_; }
    void setFetchRowStyle(bool on);
    std::function<void(int row, long& foreColor, long& backColor)> onFetchRowStyle;

    // Scrolls by whole columns and rows (as far as there are any).
    void scroll(int columns, int rows);
    // Reads every row again from the control's recordset.
    void refresh();
    int rowCount() const;
    // The row at the top of the visible part.
    int topRow() const;

    QTableView* tableView() const;

    // dao::RecordsetListener
    void afterMove(dao::Recordset& rs) override;
    void afterUpdate(dao::Recordset& rs, dao::EditMode mode, const dao::Bookmark& row) override;
    void afterDelete(dao::Recordset& rs, const dao::Bookmark& row) override;
    void rowsReset(dao::Recordset& rs) override;
    void closed(dao::Recordset& rs) override;

private:
    class Model;
    void showCurrentRow();
    void rowPicked(int row);
    Model* model_;
    QPointer<DataControl> source_;
    bool fetchRowStyle_ = false;
    bool following_ = false;
};

} // namespace platform::forms

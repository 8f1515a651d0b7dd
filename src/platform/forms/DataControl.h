#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/RecordsetListener.h"
#include "platform/forms/TextBox.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <set>
#include <vector>

namespace platform::forms {

// A data control: binds the current row of a recordset to text boxes.
// - Moving to another row, whoever moves it, fills the bound boxes (raising
//   their Change) and raises Reposition.
// - A bound box's text, typed or written from code, goes into the row's edit
//   buffer (starting Edit when none is open); an empty text is stored as Null.
// - Before an action leaves a row whose bound fields were written, the row is
//   updated first; when that update fails, or a listener or onValidate
//   vetoes, the action fails with 3426 and the row stays current with its
//   edits. An open edit without bound writes is discarded.
// - AfterUpdate follows every update of the bound recordset.
// Other parts of a window (a bound grid) follow the recordset through
// addListener(); the data control is the recordset's one listener.
class DataControl : public QObject, public dao::RecordsetListener {
public:
    DataControl();
    ~DataControl() override;
    DataControl(const DataControl&) = delete;
    DataControl& operator=(const DataControl&) = delete;

    // Binds a recordset (saving the current row of the previous one first;
    // 3426 when that fails), fills the boxes and raises Reposition.
    void setRecordset(const dao::Recordset& rs);
    dao::Recordset& recordset() { return rs_; }

    // Stored only; refresh() opens a dynaset over the whole RecordSource table
    // of the DatabaseName file (no filter, no sort) and binds it.
    QString databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& path) { databaseName_ = path; }
    QString recordSource() const { return recordSource_; }
    void setRecordSource(const QString& table) { recordSource_ = table; }
    void refresh();

    // Reloads the bound boxes from the stored row, dropping their unsaved
    // edits; the edit mode stays and nothing is written.
    void updateControls();
    // Writes the bound boxes' edits and updates the row (nothing to do
    // without edits).
    void updateRecord();
    // Writes the bound boxes' edits that could not be written when typed
    // into the row's edit buffer (a failure is thrown), without updating it.
    void writeEdits() { flushPending(); }

    void bind(TextBox& box, const QString& field);
    // The current row's field as text ("" for Null and without a current row).
    QString boundText(const QString& field) const;
    // Writes a field of the current row's edit buffer; an empty text is Null.
    void setBoundText(const QString& field, const QString& text);
    // True while bound fields hold edits not yet stored.
    bool dataChanged() const { return written_ || !pending_.empty(); }

    void addListener(dao::RecordsetListener* l);
    void removeListener(dao::RecordsetListener* l);

    std::function<void()> onReposition;
    std::function<void()> onAfterUpdate;
    // Asked before a row is left; false refuses the move (3426).
    std::function<bool(Leave action)> onValidate;

    // dao::RecordsetListener
    bool beforeLeaveRow(dao::Recordset& rs, Leave action) override;
    void afterMove(dao::Recordset& rs) override;
    void afterUpdate(dao::Recordset& rs, dao::EditMode mode, const dao::Bookmark& row) override;
    void afterDelete(dao::Recordset& rs, const dao::Bookmark& row) override;
    void rowsReset(dao::Recordset& rs) override;
    void closed(dao::Recordset& rs) override;

private:
    struct Binding {
        QPointer<TextBox> box;
        QString field;
    };
    void fill();
    void fillBox(TextBox* box, const QString& field);
    void boxChanged(size_t binding);
    void write(const QString& field, const QString& text);
    void flushPending();
    void clearEdits();
    bool leave(Leave action);

    dao::Recordset rs_;
    dao::Database db_;
    QString databaseName_;
    QString recordSource_;
    std::vector<Binding> bindings_;
    std::vector<dao::RecordsetListener*> listeners_;
    std::set<QString> pending_; // fields whose box text could not be written yet
    TextBox* filling_ = nullptr; // the box being filled from the row
    bool written_ = false;
    bool ownsRecordset_ = false;
};

} // namespace platform::forms

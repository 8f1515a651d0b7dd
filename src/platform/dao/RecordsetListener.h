#pragma once

namespace dao {

class Recordset;
struct Bookmark;
enum class EditMode;

// Hooks for the object bound to a recordset (the data control of a window).
// Only the recordset the listener is set on reports to it; its clones and the
// recordsets opened from it do not. Every method has an empty default.
class RecordsetListener {
public:
    // The action about to leave the current row.
    enum class Leave { Move, AddNew, Delete, Close, Find, Seek, Bookmark, Requery, Index };

    virtual ~RecordsetListener() = default;

    // Before an action leaves the current row (moves, AbsolutePosition and
    // Bookmark set, Find, Seek, AddNew, Delete, Close, Requery, Index). The
    // listener may store the row (call update() on rs) or discard the edit
    // (cancelUpdate / resetEditBuffer). Returning false vetoes the action,
    // which then fails with 3426 and changes nothing.
    virtual bool beforeLeaveRow(Recordset& rs, Leave action) {
        (void)rs;
        (void)action;
        return true;
    }
    // After the current row changed, whoever changed it (the reposition).
    virtual void afterMove(Recordset& rs) { (void)rs; }
    // After every successful Update; mode is the edit mode the update ended
    // (Edit or Add), row the row written.
    virtual void afterUpdate(Recordset& rs, EditMode mode, const Bookmark& row) {
        (void)rs;
        (void)mode;
        (void)row;
    }
    // After Delete removed the row from the recordset.
    virtual void afterDelete(Recordset& rs, const Bookmark& row) {
        (void)rs;
        (void)row;
    }
    // The rows were rebuilt (Requery, Index); afterMove follows.
    virtual void rowsReset(Recordset& rs) { (void)rs; }
    // The recordset was closed (by itself or with its database); it raises 3420 from now on.
    virtual void closed(Recordset& rs) { (void)rs; }
};

} // namespace dao

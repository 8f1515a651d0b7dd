/*
 * Keeps a set of text boxes in step with the current row of one recordset. A box's change goes
 * through boxChanged() and write() into the row's edit buffer; text the buffer refuses waits in
 * pending_ until flushPending() tries it again. Before the row is left, leave() asks the listeners
 * and onValidate, then stores the edits or cancels an open edit. The recordset's notifications
 * afterwards clear the edit state and are passed on to the listeners. filling_ marks the box being
 * loaded, so its own change is not taken for an edit.
 */
#include "platform/forms/DataControl.h"

#include "platform/core/Error.h"
#include "platform/dao/Errors.h"

#include <algorithm>

namespace platform::forms {

using dao::EditMode;

DataControl::DataControl() = default;

// Closes only a recordset that refresh() opened; one handed in through setRecordset() stays open.
DataControl::~DataControl() {
    if (rs_.isOpen() && rs_.listener() == this)
        rs_.setListener(nullptr);
    if (ownsRecordset_ && rs_.isOpen())
        rs_.close();
}

// The old row is left before anything changes, so a refusal throws with the previous recordset
// still bound. The old recordset is closed only once the new one is in place, and only when
// refresh() had opened it and it is not the one being bound again.
void DataControl::setRecordset(const dao::Recordset& rs) {
    dao::Recordset old = rs_;
    const bool ownedOld = ownsRecordset_;
    if (old.isOpen() && old.listener() == this) {
        if (!leave(Leave::Requery))
            dao::err::raise(dao::err::CancelledByObject);
        old.setListener(nullptr);
    }
    rs_ = rs;
    ownsRecordset_ = false;
    clearEdits();
    if (rs_.isOpen())
        rs_.setListener(this);
    if (ownedOld && old.isOpen() && !(old == rs_))
        old.close();
    fill();
    // The bound grid shows the new rows.
    for (auto* l : std::vector(listeners_))
        l->rowsReset(rs_);
    if (onReposition)
        onReposition();
}

// The new recordset is opened before the old one is given up: when setRecordset() throws, the new
// one is closed and the error goes on to the caller. Ownership is set last because setRecordset()
// resets it to false.
void DataControl::refresh() {
    dao::Database db = dao::Engine::instance().openDatabase(databaseName_);
    dao::Recordset rs = db.openRecordset(recordSource_, dao::RecordsetType::Dynaset);
    try {
        setRecordset(rs);
    } catch (...) {
        rs.close();
        throw;
    }
    ownsRecordset_ = true;
    db_ = db;
}

void DataControl::updateControls() {
    if (rs_.isOpen() && rs_.editMode() != EditMode::None)
        rs_.resetEditBuffer();
    clearEdits();
    fill();
}

void DataControl::updateRecord() {
    if (!dataChanged())
        return;
    flushPending();
    if (rs_.editMode() != EditMode::None)
        rs_.update();
    written_ = false;
}

void DataControl::bind(TextBox& box, const QString& field) {
    bindings_.push_back({&box, field});
    // The handler keeps an index, not a reference, because a later bind() can move the vector's
    // elements.
    const size_t index = bindings_.size() - 1;
    QPointer<DataControl> self(this);
    box.onDataChange = [self, index] {
        if (self)
            self->boxChanged(index);
    };
    fillBox(&box, field);
}

QString DataControl::boundText(const QString& field) const {
    if (!rs_.isOpen() || rs_.eof() || rs_.bof())
        return {};
    try {
        return rs_.value(field).toString();
    } catch (const Error& e) {
        if (e.number() == dao::err::NoCurrentRecord || e.number() == dao::err::RecordDeleted)
            return {};
        throw;
    }
}

void DataControl::setBoundText(const QString& field, const QString& text) {
    write(field, text);
    for (const Binding& b : bindings_)
        if (b.box && b.field.compare(field, Qt::CaseInsensitive) == 0)
            fillBox(b.box, field);
}

void DataControl::write(const QString& field, const QString& text) {
    if (rs_.editMode() == EditMode::None)
        rs_.edit();
    if (text.isEmpty())
        rs_.setValue(field, dao::Value::null());
    else
        rs_.setValue(field, dao::Value(text));
    written_ = true;
}

void DataControl::boxChanged(size_t index) {
    const Binding& b = bindings_[index];
    // Only the box being filled is skipped: a Change handler that writes to another box during the
    // fill still makes a real edit there.
    if (!b.box || b.box == filling_)
        return;
    try {
        write(b.field, b.box->text());
        pending_.erase(b.field);
    } catch (const Error& e) {
        // Without a row there is nothing to write to; a text that does not
        // fit the field is written again (and fails) when the row is left.
        if (e.number() != dao::err::NoCurrentRecord && e.number() != dao::err::ObjectClosed)
            pending_.insert(b.field);
    }
}

void DataControl::flushPending() {
    // Works on a copy since entries are erased on the way. When write() throws, the failing field
    // and those after it stay pending, so dataChanged() remains true.
    const std::set<QString> fields = pending_;
    for (const QString& field : fields) {
        for (const Binding& b : bindings_)
            if (b.box && b.field == field)
                write(field, b.box->text());
        pending_.erase(field);
    }
}

void DataControl::clearEdits() {
    written_ = false;
    pending_.clear();
}

void DataControl::fillBox(TextBox* box, const QString& field) {
    // Saved and restored because a Change handler run by setText() may fill another box inside
    // this call.
    TextBox* outer = filling_;
    filling_ = box;
    try {
        box->setText(boundText(field));
    } catch (...) {
        filling_ = outer;
        throw;
    }
    filling_ = outer;
}

void DataControl::fill() {
    // Loops by index over copied bindings, since a Change handler may call bind() and grow the
    // vector.
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const Binding b = bindings_[i];
        if (b.box)
            fillBox(b.box, b.field);
    }
}

bool DataControl::leave(Leave action) {
    for (dao::RecordsetListener* l : listeners_)
        if (!l->beforeLeaveRow(rs_, action))
            return false;
    if (onValidate && !onValidate(action))
        return false;
    if (dataChanged()) {
        try {
            flushPending();
            if (rs_.editMode() != EditMode::None)
                rs_.update();
        } catch (const Error&) {
            return false; // the row stays current with its edits
        }
        clearEdits();
    } else if (rs_.editMode() != EditMode::None) {
        rs_.cancelUpdate();
    }
    return true;
}

void DataControl::addListener(dao::RecordsetListener* l) {
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
        listeners_.push_back(l);
}

void DataControl::removeListener(dao::RecordsetListener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

bool DataControl::beforeLeaveRow(dao::Recordset&, Leave action) { return leave(action); }

void DataControl::afterMove(dao::Recordset& rs) {
    // The boxes are filled before the listeners and onReposition run, so handlers read the new
    // row's texts.
    clearEdits();
    fill();
    for (auto* l : std::vector(listeners_))
        l->afterMove(rs);
    if (onReposition)
        onReposition();
}

void DataControl::afterUpdate(dao::Recordset& rs, EditMode mode, const dao::Bookmark& row) {
    clearEdits();
    for (auto* l : std::vector(listeners_))
        l->afterUpdate(rs, mode, row);
    if (onAfterUpdate)
        onAfterUpdate();
}

void DataControl::afterDelete(dao::Recordset& rs, const dao::Bookmark& row) {
    clearEdits();
    for (auto* l : std::vector(listeners_))
        l->afterDelete(rs, row);
}

void DataControl::rowsReset(dao::Recordset& rs) {
    for (auto* l : std::vector(listeners_))
        l->rowsReset(rs);
}

void DataControl::closed(dao::Recordset& rs) {
    clearEdits();
    for (auto* l : std::vector(listeners_))
        l->closed(rs);
}

} // namespace platform::forms

#pragma once

#include "platform/dao/Recordset.h"

#include <QtGlobal>

#include <vector>

// The in-memory tally of an award whose codes are a fixed set of cells (the
// Maidenhead fields and grid squares, the Canadian provinces): each cell
// holds its level and the QSO that stands for it, and the level only rises.
// The worked-or-confirmed count is the cells past kNone, the confirmed count
// the cells at kConfirmed.
class CellTally {
public:
    enum Level : qint16 { kNone = 0, kWorked = 2, kRequested = 3, kConfirmed = 4 };

    struct Cell {
        qint16 level = kNone;
        // The cell's QSO had a card that may still be sent (QSL_Sent not "N").
        bool sendAllowed = false;
        dao::Bookmark qso;
    };

    explicit CellTally(int cells) : cells_(static_cast<size_t>(cells)) {}

    int size() const { return static_cast<int>(cells_.size()); }
    const Cell& cell(int i) const { return cells_[static_cast<size_t>(i)]; }
    bool confirmed(int i) const { return cell(i).level == kConfirmed; }
    int worked() const { return worked_; }
    int confirmedCount() const { return confirmed_; }

    // A confirmed QSO takes any cell below kConfirmed.
    void confirm(int i, const dao::Bookmark& qso) {
        Cell& c = at(i);
        if (c.level == kConfirmed)
            return;
        if (c.level == kNone)
            ++worked_;
        c.level = kConfirmed;
        c.qso = qso;
        ++confirmed_;
    }
    // A requested QSO takes a cell that is not yet requested or confirmed.
    void request(int i, const dao::Bookmark& qso) {
        Cell& c = at(i);
        if (c.level >= kRequested)
            return;
        if (c.level == kNone)
            ++worked_;
        c.level = kRequested;
        c.qso = qso;
    }
    // A worked QSO takes an empty cell. With preferSendable, a worked cell
    // whose QSO's card may not be sent goes to the first later QSO whose
    // card may.
    void work(int i, const dao::Bookmark& qso, bool sendAllowed = false, bool preferSendable = false) {
        Cell& c = at(i);
        if (c.level == kNone) {
            ++worked_;
            c.level = kWorked;
            c.sendAllowed = sendAllowed;
            c.qso = qso;
        } else if (preferSendable && c.level == kWorked && !c.sendAllowed && sendAllowed) {
            c.sendAllowed = true;
            c.qso = qso;
        }
    }

private:
    Cell& at(int i) { return cells_[static_cast<size_t>(i)]; }

    std::vector<Cell> cells_;
    int worked_ = 0;
    int confirmed_ = 0;
};

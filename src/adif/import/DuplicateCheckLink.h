#pragma once

#include <QString>

// The duplicate pre-check table and the merge rule of duplicates, which the
// log's batch operations keep (tools/DuplicateCheck.h). Until they are
// installed every triple counts as possibly a duplicate (so the record
// import searches the log each time) and no item may be merged.
class DuplicateCheckLink {
public:
    virtual ~DuplicateCheckLink() = default;
    // True when the triple's slot was already set (possibly a duplicate);
    // otherwise sets it and answers false.
    virtual bool CheckDup(const QString& callsign, const QString& band, const QString& mode) {
        (void)callsign, (void)band, (void)mode;
        return true;
    }
    // Every slot cleared (the table allocated on the first call).
    virtual void ClearDupCheckTable() {}
    // Whether a merge may take the item from a duplicate record.
    virtual bool DuplicateMergeField(int item) {
        (void)item;
        return false;
    }
};

// The IOTA database (IOTA.mdb beside the entity database, not shipped): its
// Location table read once per run into memory, read only.
#include "awards/iota/IOTAModule.h"

#include "common/ErrorLog.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/RefDbHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace IOTAModule {

namespace {

// What is known of the reference file. byTag holds positions in groups, so the two must be filled
// and cleared together and groups must not be reordered. chosenPath and missingSaid are not
// touched by a load.
struct ReferenceState {
    QString chosenPath;
    bool loaded = false;
    QString path;
    bool present = false;
    bool missingSaid = false;
    std::vector<IOTAGroupInfo> groups;
    QHash<QString, qsizetype> byTag;
};

// Created at first use and kept for the whole run.
ReferenceState& reference() {
    static ReferenceState state;
    return state;
}

void load(ReferenceState& r, const QString& path) {
    // Set before anything can fail, so a missing or unreadable file is not tried again at every
    // call, only after the path changes or ForgetIOTAReference.
    r.loaded = true;
    r.path = path;
    r.present = false;
    r.groups.clear();
    r.byTag.clear();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    dao::Database db;
    dao::Recordset location;
    try {
        db = refdb::openReference(path);
        location = db.openRecordset(QStringLiteral("Location"));
        while (!location.eof()) {
            IOTAGroupInfo g;
            g.tag = refdb::text(location, "tag");
            const dao::Value status = location.value(QStringLiteral("status"));
            // A null status becomes one blank, which the cell tip reads as active.
            g.status = status.isNull() ? QStringLiteral(" ") : status.toString();
            g.name = refdb::text(location, "name");
            // Kept (b): an empty tag or one read before is left out. The
            // table's unique GROUP index refuses the second row of a tag,
            // which would fail the whole seeding, and a group listed twice
            // would be counted twice.
            if (!g.tag.isEmpty() && !r.byTag.contains(g.tag)) {
                // The size before the append is the position the group is about to get: 0 for the
                // first, 1 for the second.
                r.byTag.insert(g.tag, static_cast<qsizetype>(r.groups.size()));
                r.groups.push_back(std::move(g));
            }
            location.moveNext();
        }
        // Reached only after the last row; a table without rows still counts as present.
        r.present = true;
    } catch (const std::exception& e) {
        Common::DebugLog(QStringLiteral("IOTAModule: the IOTA database cannot be read: ") + refdb::describe(e));
        // A failure halfway leaves no partial list that could pass for the full one.
        r.groups.clear();
        r.byTag.clear();
    }
    // Runs after success and failure alike, the recordset before the database it belongs to.
    refdb::closeQuietly(location);
    refdb::closeQuietly(db);
}

QString databasePath() {
    const QString& chosen = reference().chosenPath;
    return chosen.isEmpty() ? CorvelModule::GetIOTADatabasePathname() : chosen;
}

// The way in for all readers: it loads at first use and again when the path differs from the one
// loaded. A reload empties the groups, so references and pointers given out earlier must not be
// kept across it.
ReferenceState& current() {
    ReferenceState& r = reference();
    const QString path = databasePath();
    if (!r.loaded || r.path != path)
        load(r, path);
    return r;
}

} // namespace

const std::vector<IOTAGroupInfo>& IOTAReferenceGroups() { return current().groups; }

// Gives null for an unknown tag. The tag must match exactly, case included, and the pointer holds
// only until the next load.
const IOTAGroupInfo* IOTAReferenceGroup(const QString& tag) {
    const ReferenceState& r = current();
    const auto it = r.byTag.constFind(tag);
    return it == r.byTag.cend() ? nullptr : &r.groups[static_cast<size_t>(*it)];
}

bool IOTAReferencePresent() { return current().present; }

QString IOTAMissingText() {
    const QString path = databasePath();
    const QString folder = path.isEmpty() ? QStringLiteral("the Databases folder")
                                          : QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    return QStringLiteral("IOTA.mdb is missing: place it in ") + folder;
}

// Returns true at every call while the database is missing; only the message is limited to once.
bool SayIOTADatabaseMissingOnce() {
    ReferenceState& r = current();
    if (r.present)
        return false;
    if (!r.missingSaid) {
        // Set before the box opens, so a call made while it is showing does not open a second one.
        r.missingSaid = true;
        Common::WriteErrorLog(IOTAMissingText());
        platform::Dialogs::current().msgBox(IOTAMissingText(), platform::vbOKOnly, CorvelModule::GetProgramName());
    }
    return true;
}

// Drops what was loaded, so the next reader loads again; the chosen path survives. The argument
// can only keep an earlier notice as said, not claim one that was not given.
void ForgetIOTAReference(bool missingSaid) {
    ReferenceState& r = reference();
    const QString chosen = r.chosenPath;
    const bool said = missingSaid && r.missingSaid;
    r = ReferenceState();
    r.chosenPath = chosen;
    r.missingSaid = said;
}

void UseIOTADatabase(const QString& path) {
    // Set first, because ForgetIOTAReference carries the chosen path over. Passing false lets the
    // missing notice appear again for the new path; an empty path goes back to the default one.
    reference().chosenPath = path;
    ForgetIOTAReference(false);
}

} // namespace IOTAModule

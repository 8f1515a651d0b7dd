#pragma once

#include <QHash>
#include <QString>

// The entity names shown beside the DXCC prefixes of the log grid's prefix
// column ("K - United States of America"), while the stored items stay the
// bare prefixes.
namespace CorvelModule {

// The names the prefix column shows in place of the stored prefixes, while
// they are shown.
class PrefixNames {
public:
    // Shows or hides the names; true when that changed anything.
    bool show(bool on) {
        if (on == shown_)
            return false;
        shown_ = on;
        return true;
    }
    bool shown() const { return shown_; }
    void clear() { names_.clear(); }
    void add(const QString& prefix, const QString& name) { names_.insert(prefix, name); }
    int count() const { return static_cast<int>(names_.size()); }
    // The name shown for a stored prefix (nullptr: the prefix itself).
    const QString* nameOf(const QString& prefix) const {
        if (!shown_)
            return nullptr;
        const auto found = names_.constFind(prefix);
        return found == names_.constEnd() ? nullptr : &found.value();
    }

private:
    bool shown_ = false;
    QHash<QString, QString> names_;
};

// The most names kept.
inline constexpr int kMaxEntityNameItems = 500;

// On: builds the prefix column's names from the log's Progress table and the
// entity database, and shows them. Off: shows the bare prefixes again.
void DisplayEntityNames(bool enabled);
// Puts the names kept by the last DisplayEntityNames(true) back on the
// prefix column (after its columns were rebuilt), without a database read.
void RestoreEntityNames();
// The number of names kept (0-500).
int GetEntityNameItemCount();
// Forgets the names kept (the module's start values; tests).
void ResetEntityNamesState();

} // namespace CorvelModule

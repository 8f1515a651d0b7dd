/*
 * Sets up, resets and reports the import's module-wide state, and translates prefixes through a
 * table read from the Writelog cross-reference file. The operation flag and name live in
 * importState(), shared with the import itself, while the table is static state of its own.
 * InitializeWritelogPrefixArrays must run before TranslateWritelogPrefix has anything to find;
 * with an empty table each prefix comes back as given.
 */
#include "adif/import/ImportModules.h"

#include "adif/import/AwardNotes.h"

#include "adif/import/ImportState.h"
#include "adif/import/ImportNotices.h"
#include "adif/import/Overrides.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

struct WritelogEntry {
    QString key;
    QString value;
};
// Lines beyond this number are dropped from the table but still checked for their order.
constexpr int kWritelogCapacity = 401;

// The Writelog prefix table.
struct WritelogPrefixState {
    std::vector<WritelogEntry> writelogTable;
};

WritelogPrefixState& writelogState() {
    static WritelogPrefixState state;
    return state;
}

} // namespace

namespace ADIF {

void Initialize() {
    const Common::ProcedureScope scope("ADIF", "Initialize");
    try {
        // Cleared before the overrides are read, so a failure there is reported and still leaves
        // no operation marked as running.
        importState().ImportInProgress = false;
        importState().OperationName.clear();
        UpdateQuindleOverrides();
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void ResetImportModuleState() {
    writelogState() = WritelogPrefixState();
    // The recordset is closed while the state still holds it; the next line replaces that state.
    CloseImportRecordset();
    importState() = ImportState();
    awardNotes() = AwardNotes();
}

// Either sign is enough, so whoever ends an operation must clear both the flag and the name.
bool ImportInProgressFlag() { return importState().ImportInProgress || !importState().OperationName.isEmpty(); }
QString GetOperationInProgress() { return importState().OperationName; }
// An empty name ends the operation. Unlike MarkImportInProgress, this leaves a pending Abort and
// the Abort button alone.
void SetOperationInProgress(const QString& operation) {
    importState().OperationName = operation;
    importState().ImportInProgress = !operation.isEmpty();
}

void InitializeWritelogPrefixArrays() {
    std::vector<WritelogEntry>& writelogTable = writelogState().writelogTable;
    writelogTable.clear();
    const QString pathname = platform::sys::readablePath(QStringLiteral("Databases/WritelogCrossref.txt"));
    auto refuse = [](const QString& message) {
        emit importNotices().writelogStyleDeselected();
        platform::Dialogs::current().msgBox(message, platform::vbOKOnly, CorvelModule::GetProgramName());
    };
    QFile file(pathname);
    if (!file.exists()) {
        refuse(QStringLiteral("the Writelog prefix translation file is not present in ") + pathname);
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    QString previous;
    bool first = true;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // The split is at the first comma: "k1,usa,x" is stored as key K1 with value "USA,X". A
        // line without a comma becomes a key with an empty value.
        const int comma = line.indexOf(QLatin1Char(','));
        const QString prefix = comma < 0 ? line : line.left(comma);
        const QString value = comma < 0 ? QString() : line.mid(comma + 1);
        // The order is by character code, so "B" after "a" is refused though the alphabet would
        // allow it. Equal neighbours pass.
        if (!first && QString::compare(previous, prefix, Qt::CaseSensitive) > 0) {
            file.close();
            refuse(QStringLiteral("the Writelog prefix translation file in ") + pathname +
                   QStringLiteral(" is not properly sorted at entry ") + prefix);
            return;
        }
        // Entries past the table's room are not stored.
        if (writelogTable.size() < static_cast<size_t>(kWritelogCapacity))
            writelogTable.push_back({prefix.toUpper(), value.toUpper()});
        previous = prefix;
        first = false;
    }
}

// Matching ignores case: "k1" finds K1 and gives its value in capitals. A prefix not found comes
// back exactly as passed in.
QString TranslateWritelogPrefix(const QString& prefix) {
    // The table is sorted by the prefixes as written; their capitals keep
    // that order for letters and digits, and the scan below covers the rest.
    const QString key = prefix.toUpper();
    const std::vector<WritelogEntry>& table = writelogState().writelogTable;
    const auto at = std::lower_bound(table.begin(), table.end(), key,
                                     [](const WritelogEntry& e, const QString& k) { return e.key < k; });
    if (at != table.end() && at->key == key)
        return at->value;
    for (const WritelogEntry& e : table)
        if (e.key == key)
            return e.value;
    return prefix;
}

int WritelogPrefixCount() { return static_cast<int>(writelogState().writelogTable.size()); }

bool CapitalizeSecondarySubdivision(qint16 entityCode) {
    switch (entityCode) {
    case 15: case 54: case 61: case 126: case 137: case 151: case 288:
        return true;
    default:
        return false;
    }
}
} // namespace ADIF

/*
 * Converts option rows between their stored text and the text their controls hold, and runs the
 * load and the sweep over a table. Load reads each section through SectionTexts, tests the text
 * with ReadValue, hands the result to the Controls object and notes the outcome in LoadState.
 * Sweep needs that same state, with the rows in the same order, to decide which rows to write, and
 * turns what the controls hold back with StoredValue. The load depth and the refused mark are
 * shared by the whole program, so that change handlers can ask whether a load is setting their
 * control.
 */
#include "config/options/OptionTable.h"

#include <climits>

#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Settings.h"

#include <QHash>
#include <QRegularExpression>

#include <map>

namespace OptionTable {

namespace {

const QString kOptionProgram = QStringLiteral("Varnoke");
// A count and not a flag: with nested scopes, Loading() stays true until the outermost one ends.
int loadDepth = 0;
// Set while Load shows a row's default in place of a stored text it refused.
bool showingRefused = false;

const QRegularExpression& digitsOnly() {
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re;
}

// Both limits are inclusive. The number is left in value even when it is out of range: "7" against
// 0 to 1 returns false with value 7.
bool wholeNumber(const QString& text, int low, int high, int& value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok && value >= low && value <= high;
}

// The stored texts of the sections the rows name, each read once, by key
// folded to lower case. A credential is read through its getter, which opens
// its protected form.
class SectionTexts {
public:
    // Null means the key is absent. The pointer holds only until the next call, which may clear
    // the sections or overwrite the credential.
    const QString* find(const Row& row) {
        if (Common::IsCredentialSetting(row.section, row.key)) {
            // Serves as the default that marks absence, so a credential stored as an empty text is
            // still found.
            const QString absent = QStringLiteral("\x01");
            credential_ = Common::GetStringSetting(kOptionProgram, row.section, row.key, absent);
            return credential_ == absent ? nullptr : &credential_;
        }
        // A handler run by the load may have stored a key that a later row
        // reads: what was read before a write is read again.
        if (writes_ != Common::SettingsWriteCount()) {
            sections_.clear();
            writes_ = Common::SettingsWriteCount();
        }
        const QString section = row.section.toLower();
        auto it = sections_.find(section);
        if (it == sections_.end()) {
            QHash<QString, QString> keys;
            for (const auto& [key, value] : Common::GetSectionSettings(kOptionProgram, row.section))
                keys.insert(key.toLower(), value);
            it = sections_.emplace(section, std::move(keys)).first;
        }
        const auto found = it->second.constFind(row.key.toLower());
        return found == it->second.constEnd() ? nullptr : &found.value();
    }

private:
    std::map<QString, QHash<QString, QString>> sections_;
    quint64 writes_ = Common::SettingsWriteCount();
    QString credential_;
};

// What a row stands for now: its getter's value, or what its control holds.
bool held(const Row& row, Controls& controls, QString& value) {
    if (row.getter) {
        value = row.getter();
        return true;
    }
    return controls.shown(row, value);
}

} // namespace

// Entries already there keep their marks, so loads with different filters can fill one state in
// turn.
void LoadState::resize(size_t rows) {
    read.resize(rows, 0);
    loaded.resize(rows, 0);
    failed.resize(rows, 0);
    shownAtLoad.resize(rows);
    values.resize(rows);
}

Row MakeRow(const QString& section, const QString& key, Form form, const QString& fallback, Options::Key option,
            int index, int group, Saved saved) {
    Row r;
    r.section = section;
    r.key = key;
    r.form = form;
    SetDefault(r, fallback);
    r.option = option;
    r.index = index;
    r.group = group;
    r.saved = saved;
    return r;
}

void SetDefault(Row& row, const QString& written) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    // The five characters "\".25\"" give the exact text .25.
    row.exactDefault = written.size() >= 2 && written.startsWith(QLatin1Char('"')) && written.endsWith(QLatin1Char('"'));
    row.fallback = row.exactDefault ? written.mid(1, written.size() - 2) : written;
}

// On a refusal shown is left as the caller had it.
bool ReadValue(const Row& row, const QString& stored, QString& shown) {
    int n = 0;
    double v = 0;
    switch (row.form) {
    case Form::Text:
    case Form::ListEntry: shown = stored; return true;
    case Form::Measurement:
        if (!Common::MeasurementToNumber(stored, v))
            return false;
        shown = Common::LocaleMeasurementText(v);
        return true;
    case Form::Count:
        // The digits are kept as written and not turned into an int, so "007" stays "007" and the
        // length has no limit.
        if (!digitsOnly().match(stored.trimmed()).hasMatch())
            return false;
        shown = stored.trimmed();
        return true;
    case Form::Flag:
        if (!wholeNumber(stored, 0, 1, n))
            return false;
        shown = QString::number(n);
        return true;
    case Form::Check:
        if (!wholeNumber(stored, 0, 2, n))
            return false;
        shown = QString::number(n);
        return true;
    case Form::Choice:
    case Form::Integer:
        if (!wholeNumber(stored, row.low, row.high, n))
            return false;
        shown = QString::number(n);
        return true;
    case Form::Boolean: {
        const QString t = stored.trimmed();
        // Numbers are taken too: "-1" gives "1" and "0" gives "0", while "40000" is outside the
        // range and refused.
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            shown = QStringLiteral("1");
        else if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            shown = QStringLiteral("0");
        else if (wholeNumber(t, -32768, 32767, n))
            shown = n != 0 ? QStringLiteral("1") : QStringLiteral("0");
        else
            return false;
        return true;
    }
    case Form::Colour:
        // The upper limit is 255 + 256 * 255 + 65536 * 255 = 16777215, the largest value three
        // colour parts can make.
        if (!wholeNumber(stored, 0, 0xFFFFFF, n))
            return false;
        shown = QString::number(n);
        return true;
    case Form::FontSize:
        if (!Common::MeasurementToNumber(stored, v) || v <= 0 || v > 1638)
            return false;
        shown = Common::LocaleMeasurementText(v);
        return true;
    case Form::PageLayout:
        // 1 right feed, 4 four cards, -1 left feed, 3 centre feed: options 0-3;
        // any other number is the four-card page.
        if (!wholeNumber(stored, -32768, 32767, n))
            return false;
        // A stored "7" becomes option 1, which StoredValue later writes as "4"; "-1" becomes
        // option 2 and goes back as "-1".
        shown = QString::number(n == 1 ? 0 : n == -1 ? 2 : n == 3 ? 3 : 1);
        return true;
    }
    return false;
}

QString StoredValue(const Row& row, const QString& shown) {
    double v = 0;
    switch (row.form) {
    case Form::Measurement:
    case Form::FontSize:
        return Common::MeasurementToNumber(shown, v) ? Common::StandardMeasurementText(v) : shown;
    case Form::Boolean: return shown == u"1" ? QStringLiteral("True") : QStringLiteral("False");
    case Form::PageLayout: {
        const int option = shown.toInt();
        return QString::number(option == 0 ? 1 : option == 2 ? -1 : option == 3 ? 3 : 4);
    }
    default: return shown;
    }
}

bool Loading() { return loadDepth > 0; }

bool ShowingRefused() { return showingRefused; }

LoadingScope::LoadingScope() { ++loadDepth; }
LoadingScope::~LoadingScope() { --loadDepth; }

void Load(const std::vector<Row>& rows, Controls& controls, LoadState& state, const RowFilter& take, const QString& trace) {
    const LoadingScope loading;
    state.resize(rows.size());
    SectionTexts stored;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (!take(row))
            continue;
        // Marked before any work, so a row that throws below counts as read and failed, and the
        // sweep passes it over.
        state.read[i] = 1;
        state.loaded[i] = 0;
        state.failed[i] = 0;
        try {
            // A row that follows another takes that row's stored form from values, so the other
            // must have been loaded before it, earlier in the table or by an earlier load into
            // this state.
            const QString fallback = row.defaultFrom >= 0 ? state.values[static_cast<size_t>(row.defaultFrom)]
                                     : row.fallbackOf      ? row.fallbackOf()
                                                           : row.fallback;
            const QString* found = stored.find(row);
            // A blank text counts as absent, and so takes the default without a log line, except
            // in a Text row, where an empty text is a value.
            const bool present = found && (row.form == Form::Text || !found->trimmed().isEmpty());
            QString shown;
            bool taken = true;
            int number = 0;
            const bool refused = present && !ReadValue(row, *found, shown);
            const int lowest = row.reportsKeptControl ? -32768 : INT_MIN;
            const int highest = row.reportsKeptControl ? 32767 : INT_MAX;
            // A stored "5" in a Check row is refused by ReadValue but is a whole number, so the
            // control keeps its state. With reportsKeptControl, "40000" fails this test and goes
            // on to the default.
            if (refused && row.keepsControlOnRefusal && wholeNumber(*found, lowest, highest, number)) {
                if (row.reportsKeptControl)
                    Common::ReportError(380, trace + QStringLiteral(", key = ") + row.key);
                QString now;
                state.shownAtLoad[i] = held(row, controls, now) ? now : QString();
                state.values[i] = StoredValue(row, state.shownAtLoad[i]);
                state.loaded[i] = 1; // the unload writes what the control holds
                continue;
            }
            if (!present || refused) {
                // A row with keepsControlOnRefusal that gets here held no usable number. It still
                // counts as taken, so the sweep replaces the stored text with what the control
                // holds.
                if (present && !row.keepsControlOnRefusal) {
                    taken = false;
                    // A credential is masked before it goes into the error log.
                    const QString value = Common::IsCredentialSetting(row.section, row.key) ? Common::MaskCredential(*found)
                                                                                             : *found;
                    Common::WriteErrorLog(trace + QStringLiteral(": ") + row.section + QLatin1Char('\\') + row.key +
                                          QStringLiteral(" = \"") + value + QStringLiteral("\" is not a valid value; its default \"") +
                                          fallback + QStringLiteral("\" is used"));
                }
                // The default passes the row test to reach the user's form, as "0.25" becomes
                // "0,25" with a decimal comma. An exact default is shown as written, but a value
                // taken from another row is in stored form and still has to be converted.
                if (!ReadValue(row, fallback, shown) || (row.exactDefault && row.defaultFrom < 0))
                    shown = fallback;
            }
            // Set before the control is touched, so rows that take their default from this one
            // have it even if show throws.
            state.values[i] = StoredValue(row, shown);
            if (!row.getter) {
                // The earlier mark is put back on both ways out, because a handler run by show may
                // itself start a load.
                const bool outer = showingRefused;
                showingRefused = !taken;
                try {
                    controls.show(row, shown);
                } catch (...) {
                    showingRefused = outer;
                    throw;
                }
                showingRefused = outer;
            }
            QString now;
            // The control is read back because it may not hold what it was given, as when a list
            // lacks the entry. The sweep compares with this text, so an untouched control does not
            // look changed.
            state.shownAtLoad[i] = held(row, controls, now) ? now : shown;
            state.loaded[i] = taken ? 1 : 0;
        } catch (const std::exception& e) {
            state.failed[i] = 1;
            Common::ReportError(e, trace + QStringLiteral(", key = ") + row.key);
        }
    }
}

bool Sweep(const std::vector<Row>& rows, Controls& controls, const LoadState& state, const RowFilter& take,
           const QString& trace, bool whereInTrace, bool everyRow) {
    bool written = true;
    std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> sections;
    // The second limit means that a state no load has filled writes nothing.
    for (size_t i = 0; i < rows.size() && i < state.read.size(); ++i) {
        const Row& row = rows[i];
        // A failed row is left out even with everyRow, since its control may not hold the stored
        // value.
        if (!state.read[i] || state.failed[i] || !take(row))
            continue;
        try {
            QString shown;
            // The row has no control, or it is an option group with nothing selected that keeps
            // its key.
            if (!held(row, controls, shown))
                continue;
            if (!everyRow && !state.loaded[i] && shown == state.shownAtLoad[i])
                continue; // refused at load and not changed since: the stored text stays
            // Section names that differ only in case share one write, under the spelling met
            // first.
            auto it = std::find_if(sections.begin(), sections.end(),
                                   [&](const auto& s) { return s.first.compare(row.section, Qt::CaseInsensitive) == 0; });
            if (it == sections.end())
                it = sections.insert(sections.end(), {row.section, {}});
            it->second.emplace_back(row.key, StoredValue(row, shown));
        } catch (const std::exception& e) {
            written = false;
            Common::ReportError(e, whereInTrace ? trace + QStringLiteral(", key = ") + row.key : trace);
        }
    }
    // Writing starts once all the rows have been gathered, so a handler or getter is not read
    // between two writes.
    for (const auto& [section, entries] : sections) {
        try {
            Common::SaveSettings(kOptionProgram, section, entries);
        } catch (const std::exception& e) {
            written = false;
            Common::ReportError(e, whereInTrace ? trace + QStringLiteral(", section = ") + section : trace);
        }
    }
    return written;
}

} // namespace OptionTable

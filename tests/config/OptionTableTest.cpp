// The option tables of the configuration windows, walked row by row through
// the one loader and the one unload sweep: a stored text sets the control,
// the control's value is what the sweep stores, and a stored text that its
// row refuses gives the control its default and one error-log line, leaves
// the other rows as stored and stays in the store until the operator changes
// the control.
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "config/options/OptionTable.h"
#include "config/qslsetup/QSLPrintSettings.h"
#include "config/qslsetup/QSLSetupOptionRows.h"
#include "config/setup/SetupOptionRows.h"
#include "platform/settings/SettingsStore.h"
#include "support/TempDir.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>
#include <map>

namespace {

using OptionTable::Form;
using OptionTable::Row;

// Runs the option tables through Load and Sweep with controls held in memory instead of windows,
// then compares the controls, the load state and the settings store. A row's index ties everything
// together: rows, held, state.values and state.loaded use the same number. A table test saves
// texts, loads them, may change what the controls hold, and sweeps with the same LoadState, which
// carries what the load found into the sweep. The tests at the end build their rows by hand to
// check single values and the notation of defaults.
const QString kTableApp = QStringLiteral("Varnoke");

// Controls that hold what they were given, one per row.
class HeldControls final : public OptionTable::Controls {
public:
    // Keeps a reference to the table, so the vector must outlive the controls and must not grow
    // while they are in use.
    explicit HeldControls(const std::vector<Row>& rows) : rows_(rows) {}
    // Returning false says that no control holds this row, which is so for rows whose option is
    // Count. For the others, a row that was never shown gives an empty text, since the map creates
    // the missing entry.
    bool shown(const Row& row, QString& value) override {
        if (row.option == Options::Key::Count)
            return false;
        value = held[indexOf(row)];
        return true;
    }
    void show(const Row& row, const QString& shown) override { held[indexOf(row)] = shown; }
    // Finds the index from the row's address, so the row must be an element of the table itself
    // and not a copy. The third element, for example, lies two rows past data() and gives 2.
    size_t indexOf(const Row& row) const { return static_cast<size_t>(&row - rows_.data()); }
    std::map<size_t, QString> held;

private:
    const std::vector<Row>& rows_;
};

// A stored text the row accepts that is not its default.
QString tableSample(const Row& row, size_t i) {
    switch (row.form) {
    case Form::Text:
    // The index makes each text different, so a value that lands under a neighbouring row is
    // noticed.
    case Form::ListEntry: return QStringLiteral("text %1").arg(i);
    case Form::Measurement: return QStringLiteral("1.5");
    case Form::Count: return QStringLiteral("7");
    // Takes the opposite of the default, so that a load which ignored the stored text would show
    // up.
    case Form::Flag: return row.fallback == u"1" ? QStringLiteral("0") : QStringLiteral("1");
    case Form::Check: return QStringLiteral("2");
    case Form::Choice:
    // Takes the upper bound unless that is the default, then the lower one: a range of 0 to 2
    // gives 2, but 0 when the default is 2. Both lie in the range, so the row accepts them.
    case Form::Integer: return QString::number(row.fallback == QString::number(row.high) ? row.low : row.high);
    case Form::Boolean: return row.fallback == u"True" ? QStringLiteral("False") : QStringLiteral("True");
    case Form::Colour: return QStringLiteral("65280");
    case Form::FontSize: return QStringLiteral("9.5");
    case Form::PageLayout: return QStringLiteral("-1");
    }
    return {};
}

struct OptionTableOf {
    const char* name;
    const std::vector<Row>& rows;
};

class OptionTableTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // Removes the application's stored settings, so keys saved for another table or test are
        // not read here.
        QFile::remove(platform::SettingsStore().applicationFile(kTableApp));
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
    }
    void TearDown() override { QFile::remove(platform::SettingsStore().applicationFile(kTableApp)); }
    static OptionTableOf table() {
        switch (GetParam()) {
        case 0: return {"configuration", SetupOptionRows::Rows()};
        case 1: return {"QSL print", QSLPrintSettings::Settings()};
        default: return {"QSL configuration", QSLSetupOptionRows::Rows()};
        }
    }
    // A credential lies in the store only in its protected form, and reads
    // back clear through its getter.
    static QString stored(const Row& row) {
        // "<absent>" keeps a missing key apart from one stored empty.
        const QString raw =
            platform::SettingsStore().getSetting(kTableApp, row.section, row.key).value_or(QStringLiteral("<absent>"));
        // An empty credential is returned as it lies in the store, as there is no text to protect.
        if (!Common::IsCredentialSetting(row.section, row.key) || raw.isEmpty())
            return raw;
        EXPECT_TRUE(platform::SettingsStore::isProtectedText(raw)) << row.key.toStdString();
        return Common::GetStringSetting(kTableApp, row.section, row.key, QStringLiteral("<absent>"));
    }
    // Gives an empty text when the file cannot be opened, so a log that was never written counts
    // as one without lines.
    QString errorLog() {
        QFile file(dir.file(QStringLiteral("ErrorLog.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    testsupport::TempDir dir;
};

// The filter handed to Load; it leaves no row out.
const auto takeEveryRow = [](const Row&) { return true; };

TEST_P(OptionTableTest, EveryStoredValueSetsItsControlAndTheSweepStoresWhatTheControlHolds) {
    const auto& [name, rows] = table();
    for (size_t i = 0; i < rows.size(); ++i)
        Common::SaveSetting(kTableApp, rows[i].section, rows[i].key, tableSample(rows[i], i));
    HeldControls controls(rows);
    OptionTable::LoadState state;
    OptionTable::Load(rows, controls, state, takeEveryRow, QStringLiteral("Test.Load"));
    EXPECT_FALSE(errorLog().contains(QStringLiteral("is not a valid value"))) << name;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        QString expected;
        // ReadValue turns the stored text into what the control shows, and StoredValue below must
        // turn that back into the same stored text. Without this round trip, loading and unloading
        // an untouched window would alter its settings.
        ASSERT_TRUE(OptionTable::ReadValue(row, tableSample(row, i), expected)) << row.key.toStdString();
        // A row without a control has nothing to compare here, yet it must still count as loaded.
        if (row.option != Options::Key::Count)
            EXPECT_EQ(controls.held[i], expected) << row.key.toStdString();
        EXPECT_EQ(OptionTable::StoredValue(row, expected), tableSample(row, i)) << row.key.toStdString();
        EXPECT_TRUE(state.loaded[i]) << row.key.toStdString();
    }

    // The operator sets every control back to its default: the sweep stores
    // it for the rows written at unload, and leaves the others as they were.
    for (size_t i = 0; i < rows.size(); ++i)
        OptionTable::ReadValue(rows[i], rows[i].fallback, controls.held[i]);
    // AtUnload picks the rows this sweep may write. The others must still hold their samples
    // afterwards, although their controls were set back to the defaults too.
    OptionTable::Sweep(rows, controls, state, OptionTable::AtUnload, QStringLiteral("Test.Sweep"));
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // A row no control holds writes what its getter gives.
        const QString expected = !OptionTable::AtUnload(row) ? tableSample(row, i)
                                 : row.getter                ? row.getter()
                                 : row.option != Options::Key::Count ? OptionTable::StoredValue(row, controls.held[i])
                                                                     : tableSample(row, i);
        EXPECT_EQ(stored(row), expected) << row.key.toStdString();
    }
}

TEST_P(OptionTableTest, ARefusedValueTakesItsDefaultWithOneLineAndStaysStoredUntilTheControlChanges) {
    const auto& [name, rows] = table();
    // Text and list entry rows take any text and cannot be refused, so they get a good sample.
    // They show that a refusal in one row does not disturb its neighbours.
    for (size_t i = 0; i < rows.size(); ++i)
        Common::SaveSetting(kTableApp, rows[i].section, rows[i].key,
                            rows[i].form == Form::Text || rows[i].form == Form::ListEntry ? tableSample(rows[i], i) : QStringLiteral("garbage"));
    HeldControls controls(rows);
    OptionTable::LoadState state;
    OptionTable::Load(rows, controls, state, takeEveryRow, QStringLiteral("Test.Load"));
    // Read once, right after the load, so that only lines written up to this point are counted.
    const QString log = errorLog();
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (row.form == Form::Text || row.form == Form::ListEntry) {
            EXPECT_EQ(state.values[i], tableSample(row, i)) << "the other rows load as stored: " << row.key.toStdString();
            continue;
        }
        QString fallback;
        // A default can come from another row: defaultFrom is then that row's index, and the value
        // loaded there stands in. A negative index means the row's own fallback.
        const QString stand = row.defaultFrom >= 0 ? state.values[static_cast<size_t>(row.defaultFrom)] : row.fallback;
        // The default goes through ReadValue to get the form the control shows. It is used as
        // written if ReadValue refuses it, or if the row wants its own default exactly.
        if (!OptionTable::ReadValue(row, stand, fallback) || (row.exactDefault && row.defaultFrom < 0))
            fallback = stand;
        EXPECT_EQ(controls.held[i], fallback) << row.key.toStdString();
        // A row that keeps its control on a refused number takes a text that
        // is no number as a missing key: its default, silently.
        EXPECT_EQ(state.loaded[i], row.keepsControlOnRefusal) << row.key.toStdString();
        // The line must name the section, the key and the refused text, and must come once for
        // each refused row. Rows that keep their control write none.
        EXPECT_EQ(log.count(QStringLiteral("Test.Load: ") + row.section + QLatin1Char('\\') + row.key +
                            QStringLiteral(" = \"garbage\" is not a valid value")),
                  row.keepsControlOnRefusal ? 0 : 1)
            << row.key.toStdString();
    }

    // No control has changed since the load, so refused rows must keep "garbage" in the store.
    // Rows that keep their control counted as loaded, so the sweep writes what their control
    // holds.
    OptionTable::Sweep(rows, controls, state, OptionTable::AtUnload, QStringLiteral("Test.Sweep"));
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].form != Form::Text && rows[i].form != Form::ListEntry)
            EXPECT_EQ(stored(rows[i]), rows[i].keepsControlOnRefusal && OptionTable::AtUnload(rows[i])
                                           ? OptionTable::StoredValue(rows[i], controls.held[i])
                                           : QStringLiteral("garbage"))
                << "not changed, not written: " << rows[i].key.toStdString();

    // Changed by the operator, a refused row is written.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].form != Form::Text && rows[i].form != Form::ListEntry && OptionTable::AtUnload(rows[i]))
            OptionTable::ReadValue(rows[i], tableSample(rows[i], i), controls.held[i]);
    // Uses the LoadState of the first sweep again: it is the difference from the loaded value that
    // now gets a refused row written.
    OptionTable::Sweep(rows, controls, state, OptionTable::AtUnload, QStringLiteral("Test.Sweep"));
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].form != Form::Text && rows[i].form != Form::ListEntry && OptionTable::AtUnload(rows[i]))
            EXPECT_EQ(stored(rows[i]), tableSample(rows[i], i)) << rows[i].key.toStdString();
}

// The QSL configuration's check boxes and option groups: a stored number
// that the control cannot take leaves the control as it was made, writes no
// line, and the unload writes what the control then holds.
TEST_P(OptionTableTest, ANumberItsControlCannotTakeLeavesTheControlAsItWas) {
    const auto& [name, rows] = table();
    // Counts the rows the loop really checks, so that the test cannot pass by skipping all of
    // them.
    size_t kept = 0;
    for (const Row& row : rows)
        Common::SaveSetting(kTableApp, row.section, row.key, QStringLiteral("77"));
    HeldControls controls(rows);
    // A text that is neither a default nor "77" shows whether Load touched the control.
    for (size_t i = 0; i < rows.size(); ++i)
        controls.held[i] = QStringLiteral("as made");
    OptionTable::LoadState state;
    OptionTable::Load(rows, controls, state, takeEveryRow, QStringLiteral("Test.Load"));
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].keepsControlOnRefusal)
            continue;
        ++kept;
        EXPECT_EQ(controls.held[i], QStringLiteral("as made")) << rows[i].key.toStdString();
    }
    // Asked of the QSL configuration alone, because rows of the other tables may refuse 77 and log
    // it.
    if (GetParam() == 2)
        EXPECT_FALSE(errorLog().contains(QStringLiteral("\"77\" is not a valid value")));
    // Checks both directions: the third table must have at least one such row, and the other two
    // none.
    EXPECT_EQ(kept > 0, GetParam() == 2) << "only the QSL configuration's rows keep their controls";
}

// The numbers are the cases of table(), and the test above relies on 2 being the QSL
// configuration. A new table needs its case, its number and its name together.
INSTANTIATE_TEST_SUITE_P(Tables, OptionTableTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so they are written without the spaces used in table().
                             return info.param == 0   ? std::string("Configuration")
                                    : info.param == 1 ? std::string("QSLPrint")
                                                      : std::string("QSLSetup");
                         });

TEST(OptionRowTest, TheRowTestTakesOnlyTheValuesOfItsRow) {
    Row check;
    check.form = Form::Check;
    Row choice;
    choice.form = Form::Choice;
    choice.high = 1;
    Row integer;
    integer.form = Form::Integer;
    integer.low = -1;
    integer.high = 8;
    // Each case refers to a row above instead of copying it. The integer row runs from -1 to 8, so
    // "-1" is taken as its lower bound and "9" is refused, while " 8 " is taken despite the spaces
    // around it.
    const struct {
        const Row& row;
        const char* stored;
        bool taken;
    } cases[] = {{check, "2", true},    {check, "3", false},   {check, "x", false},   {choice, "1", true},
                 {choice, "7", false},  {integer, "-1", true}, {integer, "9", false}, {integer, " 8 ", true}};
    for (const auto& c : cases) {
        QString shown;
        EXPECT_EQ(OptionTable::ReadValue(c.row, QString::fromLatin1(c.stored), shown), c.taken) << c.stored;
    }
}


// Defaults as the tables write them, loaded with nothing stored under a
// locale whose decimal separator is the comma.
TEST(OptionRowTest, AQuotedDefaultIsShownAsWrittenAndABareNumberInTheUsersNumberFormat) {
    testsupport::TempDir dir;
    QFile::remove(platform::SettingsStore().applicationFile(kTableApp));
    Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
    // Keeps the current default locale, because setDefault changes it for the whole process and
    // later tests would otherwise read numbers with a comma.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // LocaleInfo is filled from the locale it is given, so it has to be initialised again after
    // each change of the default.
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale()));
    // For each default: the text in the table, what the control shows and what the row stands for.
    // A bare 0.25 is shown as "0,25", while a quoted ".25" is shown as written but stands for
    // "0.25". For text, only an enclosing pair of quotes is removed: inner quotes stay, and so
    // does a lone one.
    const struct {
        Form form;
        const char *written, *shown, *value;
    } cases[] = {
        {Form::Measurement, "0.25", "0,25", "0.25"},     {Form::Measurement, "5.5", "5,5", "5.5"},
        {Form::Measurement, "\".25\"", ".25", "0.25"}, {Form::Measurement, "\"2.5\"", "2.5", "2.5"},
        {Form::Measurement, "\"1\"", "1", "1"},        {Form::FontSize, "8.5", "8,5", "8.5"},
        {Form::Text, "\"a \"b\"\"", "a \"b\"", "a \"b\""}, {Form::Text, "\"", "\"", "\""},
    };
    std::vector<Row> rows;
    // The growing size gives the keys Key0, Key1 and so on. None of them is stored, so each row
    // falls back to its default.
    for (const auto& c : cases)
        rows.push_back(OptionTable::MakeRow(QStringLiteral("QSL"), QStringLiteral("Key%1").arg(rows.size()), c.form,
                                            QString::fromLatin1(c.written), Options::Key::QSLCardWidth, 0, 0,
                                            OptionTable::Saved::OnChange));
    // Created only when the table is complete, since a growing vector could move its rows and
    // indexOf works with their addresses.
    HeldControls controls(rows);
    OptionTable::LoadState state;
    OptionTable::Load(rows, controls, state, takeEveryRow, QStringLiteral("Test.Load"));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].written);
        EXPECT_EQ(controls.held[i], QString::fromLatin1(cases[i].shown));
        // The state holds the number with a point, whatever the control shows, so the user's
        // locale does not reach the value.
        EXPECT_EQ(state.values[i], QString::fromLatin1(cases[i].value)) << "what the row stands for";
    }
    // Reached even when an expectation above fails, because EXPECT does not end the test.
    QLocale::setDefault(previous);
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(previous));
}

} // namespace

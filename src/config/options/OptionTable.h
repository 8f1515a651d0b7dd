#pragma once

#include "common/Options.h"

#include <QString>
#include <functional>
#include <vector>

// The option tables of the configuration windows: each row is one stored
// key (section, key, the form of its text, its default), the control that
// presents it (an option of common/Options.h and the element of its control
// array), when it is written and, for numbers and choices, its range. One
// loader puts the stored texts into the controls, one row test decides
// whether a stored text is a value of its row, and one sweep writes the rows
// a window writes as it unloads. A further table is a further list of rows.
namespace OptionTable {

// How a key's text is read and written.
enum class Form {
    Text,        // any text, as the box holds it
    ListEntry,   // a selector's entry, chosen by its text (case ignored); one the list lacks selects none
    Measurement, // a length: stored with "." as decimal mark, shown in the user's form
    Count,       // a whole number of labels, digits only
    Flag,        // a two-state check box: "0" or "1"
    Check,       // a check box: "0" clear, "1" set, "2" greyed
    Choice,      // the index of the selected option button, low to high
    Integer,     // a whole number from low to high, shown as decimal text
    Boolean,     // "True" or "False" (a font's bold and italic)
    Colour,      // a colour, red + 256 * green + 65536 * blue, as decimal text
    FontSize,    // points, a positive number ("." as decimal mark when stored)
    PageLayout,  // QSLCardsPerPage: "1", "4", "-1" or "3" (options 0-3)
};

// What writes a row's key back.
enum class Saved {
    OnChange, // the control's own change handling
    AtUnload, // the window's unload sweep
    PerLog,   // the open log's settings, through the control's handler
};

// No control: the key backs a value of the window's own.
inline constexpr int kNoIndex = -1;

struct Row {
    QString section;
    QString key;
    Form form;
    // The default as stored ("." as decimal mark); for a key whose default is
    // what another key just loaded, that key's row (defaultFrom >= 0).
    QString fallback;
    int defaultFrom = -1;
    // A default known only as the row loads (a folder found on this
    // computer): this function's answer stands for fallback.
    QString (*fallbackOf)() = nullptr;
    // The default is that very text in every locale; otherwise a number
    // default is shown in the user's number format (see SetDefault).
    bool exactDefault = false;
    Options::Key option = Options::Key::Count;
    int index = 0;    // the element of a control array, 0 for a single control
    int group = 0;    // the table's own grouping of its rows (a save that writes them together)
    Saved saved = Saved::OnChange;
    int low = 0;      // the range of a Choice or an Integer
    int high = 1;
    // A stored number that the control cannot take (a check box state other
    // than 0 to 2, an option index outside its group) leaves the control in
    // the state the window was made with, where other rows take the default;
    // a text that is no number still gives the default. Neither writes a line.
    bool keepsControlOnRefusal = false;
    // With keepsControlOnRefusal: a stored number the control cannot take is
    // also reported (error 380 under the load's trace and the key), and a
    // number outside -32768 to 32767 counts as no number (its default).
    bool reportsKeptControl = false;
    // An option group with no button selected holds nothing to write: the
    // sweep leaves its stored key as it is (others write their default's).
    bool keptWhenNoneSelected = false;
    // A key that no control holds: what it stands for comes from this getter
    // (the load leaves it alone; the sweep writes what it gives).
    QString (*getter)() = nullptr;
};

// The rows of a table as its builder gathers them; range narrows a row's
// accepted values.
struct TableRows {
    std::vector<Row> rows;
    void range(int row, int low, int high) {
        rows[static_cast<size_t>(row)].low = low;
        rows[static_cast<size_t>(row)].high = high;
    }
};

// A row of a table (the range at its defaults).
Row MakeRow(const QString& section, const QString& key, Form form, const QString& fallback, Options::Key option,
            int index, int group, Saved saved);

// Gives a row its default as a table writes it: a text in double quotes
// ("\".25\"") is that exact text, whatever the locale; a bare number ("0.25")
// is that number in the user's number format ("0,25" where the comma is the
// decimal separator).
void SetDefault(Row& row, const QString& written);

// The row test: a stored text that the row accepts, in the form its control
// is given (a measurement in the user's form, a flag, check or choice as its
// number); false for a value the row refuses.
bool ReadValue(const Row& row, const QString& stored, QString& shown);
// The text stored for what a control holds (a measurement typed in either
// form is stored with "."; a text that is no number is kept as typed).
QString StoredValue(const Row& row, const QString& shown);

// How the rows reach their controls.
class Controls {
public:
    virtual ~Controls() = default;
    // What the row's control holds, in the form StoredValue takes; false
    // when the row has no control.
    virtual bool shown(const Row& row, QString& value) = 0;
    // Puts a value (as ReadValue gives it) into the row's control, as the
    // operator would, so that the control's change handling runs. Neither is
    // asked about a row with a getter.
    virtual void show(const Row& row, const QString& shown) = 0;
};

// What a load left, row by row: whether the row was read, whether its stored
// value was taken (absent keys take their default and count as taken),
// whether its control failed to take a value, what
// its control held afterwards and the text that stands for it (the default
// of rows that follow it).
struct LoadState {
    std::vector<char> read;
    std::vector<char> loaded;
    std::vector<char> failed;
    std::vector<QString> shownAtLoad;
    std::vector<QString> values;
    void resize(size_t rows);
};

using RowFilter = std::function<bool(const Row&)>;

// Loads the rows the filter takes, in table order, each by itself: a stored
// value the row refuses leaves the control at its default and writes one
// error-log line naming the section, the key and the value; an error while
// the control takes its value is reported under trace and the key. Neither
// stops the load. Kept (b): a load that ended at one refused value left
// every later option, the log's pathname among them, unread for the session.
void Load(const std::vector<Row>& rows, Controls& controls, LoadState& state, const RowFilter& take, const QString& trace);

// True while Load puts values into controls: a handler that only writes its
// row's key back writes nothing then, so that a refused stored text stays
// as it is until the operator changes the control.
bool Loading();

// True while Load puts a row's default into its control in place of a
// stored text the row refused: a handler that writes its key as the load
// sets its control writes nothing then, so that the stored text stays as it
// is until the operator changes the control.
bool ShowingRefused();

// Loading() holds for the scope's life: the steps of a load that set
// controls outside Load itself.
struct LoadingScope {
    LoadingScope();
    ~LoadingScope();
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;
};

// Writes the rows the filter takes that loaded or whose control the operator
// changed since (with everyRow, every row the load read, a refused one with
// what its control holds), one write per section; a section that cannot be
// written is reported under trace and the others are still written. False
// when a row or a section failed.
// With whereInTrace false the trace is reported as given, without the key
// or the section.
bool Sweep(const std::vector<Row>& rows, Controls& controls, const LoadState& state, const RowFilter& take,
           const QString& trace, bool whereInTrace = true, bool everyRow = false);

// The rows of a table that its unload sweep writes.
inline bool AtUnload(const Row& row) { return row.saved == Saved::AtUnload; }

} // namespace OptionTable

#pragma once

#include "awards/window/AwardProgressDisplays.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class AwardProgressUI;
struct ProgressNotice;

namespace platform::forms {
class CheckBox;
class ComboBox;
class CommandButton;
class DataControl;
class DataGrid;
class Frame;
template <class T>
class ControlArray;
} // namespace platform::forms

// One award as the award window and the progress updates see it: its
// progress table, its realtime option, its tab's controls and columns, and
// the few rules of its own that are not data. Every award is one row of the
// table below; the tab class (awards/window/AwardProgressTab.h) and the update and
// recompute loops (awards/kit/AwardUpdates.h) read nothing else.
//
// Adding an award: a value of AwardDisplays::Award, its row in
// AwardKit.cpp, its page and controls in AwardProgressUI, and its rules (the
// double-click filter, the key of a QSO) beside its module.
namespace AwardKit {

using Award = AwardDisplays::Award;

// A column of the award's grid as its tab shows it: the progress table's
// field index, its heading, and the phrase of its cells' tips ("on 20m",
// "for Mixed"; "" for none). Listed in the order shown.
struct Column {
    int field;
    QString caption;
    QString tip;
    int chars = 0; // the field's longest text; 0 for the grid's usual width
};

// The tab bound to its table as a log opens: the opening's state numbers
// for its failure report (-1: the state is left as it is) and the steps the
// award takes besides the kit's (the dynaset, the display, the filter
// removed, the grid laid out, the selectors on their first entry).
struct Binding {
    // Before the dynaset is opened; the display's four steps from `display`.
    qint16 open = -1;
    qint16 display = 0;
    // Before the detail grid is laid out and before it is painted.
    qint16 detailLayout = -1;
    qint16 detail = -1;
    // Whether the panel's filter is applied (after `filter`), and the
    // caption then updated once more.
    bool filterAgain = true;
    qint16 filter = -1;
    bool captionAgain = false;
    // After the last step.
    qint16 end = -1;
    // Whether a selector is put on its first entry only when it has entries
    // (else always), and whether the panel's own part is cleared.
    bool onlyFilledSelectors = true;
    bool clearPanel = false;
};

struct Descriptor {
    Award id;
    // The name in captions, messages, reports and traces ("WAS"), and the
    // module its procedures report under ("WASModule"), as the award's
    // table in the log has them (logdb/schema/AwardTables.h).
    QString name;
    QString module;
    // The prefix of the tab's handler names ("WAS" in "WASProgressGrid_Click";
    // the DXCC's have none).
    QString uiPrefix;
    // The award's title on its tab ("DXCC/TOP"; the name for the others).
    QString title;

    // The field naming an entry (the table's: logdb/schema/AwardTables.h).
    QString keyField;

    // The tab's controls.
    platform::forms::DataGrid AwardProgressUI::*grid;
    platform::forms::Frame AwardProgressUI::*frame;
    platform::forms::Frame AwardProgressUI::*filterFrame;
    // The panel's two selectors (band and mode; the IOTA's continent and
    // category), null without one.
    platform::forms::ComboBox AwardProgressUI::*bandCombo;
    platform::forms::ComboBox AwardProgressUI::*modeCombo;
    platform::forms::ControlArray<platform::forms::CheckBox> AwardProgressUI::*statusBoxes;
    platform::forms::CommandButton AwardProgressUI::*reportCmd;
    platform::forms::DataControl AwardProgressUI::*position;

    // What "All" sets the status boxes to (-1 leaves a box), and the panel's
    // part it clears besides the selectors (the VUCC's grid box).
    std::array<int, 6> boxesAfterAll;
    void (*clearPanel)(AwardProgressUI& ui);

    // The band and mode selectors' "no band" / "no mode" item data: the
    // filter then tests Mixed.
    long noBand;
    long noMode;
    // Whether a band picked puts the mode selector back on its first entry
    // and the other way round (the kit's selector handlers).
    bool exclusiveSelectors;

    // The caption's nouns ("State", "States"), the report's entries ("WAS
    // States") and the Report button's tip.
    QString singular;
    QString plural;
    QString reportEntries;
    QString reportTip;

    // The grid: its shown columns, how many of them are left-aligned keys,
    // the field a typed key jumps by ("[GROUP]" where the name needs
    // brackets) and whether letters jump as well as digits; whether the jump
    // waits for the award's option.
    std::vector<Column> columns;
    int keyColumns;
    QString jumpField;
    bool jumpLetters;
    bool jumpNeedsOption;

    // The tip of a cell: the key column's text after the key ("" for
    // " - <subject>"), and the subject of a status cell made from the key
    // (the state's name, "CQ Zone 14").
    QString keyTip;
    QString (*subject)(const QString& key);

    // The detail grid of the current row (DXCC, WAZ): the flag a click or an
    // Up/Down key sets so that the next row change paints the detail, and
    // the painting (null without a detail grid).
    bool AwardProgressUI::*navigated;
    void (*showDetail)();

    // The box including deleted entries and its registry key (DXCC, IOTA;
    // null without one).
    platform::forms::CheckBox AwardProgressUI::*includeDeleted;
    QString includeDeletedKey;

    // As a log opens: the binding's steps, the award's own after its display
    // is bound (the DXCC's second display), the detail grid's layout, and
    // the removal of its filter (null: the kit's, every entry shown).
    Binding binding;
    void (*bound)(const dao::Recordset& progress, qint16& state);
    void (*layoutDetail)();
    void (*removeFilter)();

    // The award's own rules, where it has them (null: the kit's).
    // The display filter the panel asks for (the kit's: Mixed, the band or
    // the mode column for the ticked boxes).
    QString (*progressFilter)(AwardProgressUI& ui, QString& description);
    // The caption of the tab's frame (the kit's: "<award> Award Progress: 3
    // States" and the filter description).
    bool (*caption)(const QString& description);
    // The award's own layout of its grid in place of the kit's columns
    // (the DXCC's), and whether the grid is laid out as soon as the display
    // is bound anew, before its shown entry is found again (else after the
    // filter, by the tab).
    void (*layoutGrid)(AwardProgressUI& ui);
    bool layoutOnRebind;
    // Whether a refilter that no longer shows the entry shown before leaves
    // no entry current (the Marathon's), else the first one.
    bool lostEntryLeavesNoRow;
    // After the grid's columns are laid out, and after the display is
    // filtered again (the WAS splits, the WAZ detail).
    void (*afterFormat)(AwardProgressUI& ui);
    void (*afterFilter)(AwardProgressUI& ui);
    // A double-click on a cell (its column and the row's key) shows its
    // QSOs in the Log Page Display; a column past lastColumn (when not -1)
    // is an error.
    void (*showCellInLog)(int column, const QString& key);
    int lastColumn;
    // The report's head lines (the kit's: "Band: ..." and "Mode: ...").
    QStringList (*reportHead)(AwardProgressUI& ui);
    // A cell's whole tip below the shared checks (the IOTA's and the
    // Marathon's status scales).
    QString (*cellTip)(platform::forms::DataGrid& grid, int row, int column);

    // The per-QSO update and the recompute (awards/kit/AwardUpdates.h): whether
    // the award counts a QSO beyond the calls no award counts (null: every
    // one), its notice to the spot collector (the loop adds the call), whether the update logs the
    // call, the recompute's procedure name in traces ("RecomputeWAZZoneProgress"),
    // a key it never recomputes ("" for none), and its recompute flag.
    bool (*counts)(const dao::Recordset& qsos);
    ProgressNotice (*notice)(const dao::Recordset& qsos);
    // The award's own table work, where the award has it: raising its
    // entry's letters for a counted QSO, and rebuilding one entry from the
    // log. The raise tells whether the QSO found its entry (only then does
    // its notice go) and whether a cell rose (only then is the display
    // filtered again, unless the caller suppresses it). Without a raise the
    // loop changes no table, notifies for every counted QSO and filters
    // again; without a rebuild the recompute logs the entries it would
    // rebuild.
    struct Raised {
        bool found = false;
        bool changed = false;
        // How a traced update ends: "complete", "complete (no change)"
        // (the QSO left before its entry was looked for) or, after a
        // reported failure, without a line.
        enum class End { Complete, NoChange, Failed };
        End end = End::Complete;
    };
    Raised (*raise)(dao::Recordset& qsos, bool flagBroken);
    void (*rebuildKey)(const QString& key);
    bool traceUpdate;
    // The items the trace names after "Call = " (null: the call alone), and
    // whether it ends every update with its own "complete" line.
    QString (*traceItems)(const dao::Recordset& qsos);
    bool traceEnd;
    // Whether maritime and aeronautical mobile calls count (only an ignored
    // call is then skipped before the award's own tests).
    bool countsMobileCalls;
    QString recomputeProcedure;
    QString skippedKey;
    bool (*recomputeInProgress)();
};

// The award's row.
const Descriptor& descriptor(Award award);

// Whether the award's realtime display option is on.
bool displayOn(const Descriptor& award);

// The phrase of a column's tips, "" for a column without one.
QString tipPhrase(const Descriptor& award, int field);

} // namespace AwardKit

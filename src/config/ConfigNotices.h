#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// What the configuration windows tell the windows above them: the
// user-defined items' entries, styles and captions, whether the regional
// award options' "?" commands are usable, the options the items' layout
// follows, the Log QSOs tab's layout, panels and focus as its options set
// them, the Log Page Display's layout, formats and fonts as the Log Page
// Display page sets them, and the operator's request to renumber the log.
// The main window connects to these signals; one notifier serves the
// program (configNotices()). Slots do not yield.
class ConfigNotices : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    enum class RegionalAward { DOK, CQWAE };

signals:
    // The entries of user item `index` (0-7), in place of those it held.
    void userItemListChanged(int index, const QStringList& entries);
    // User item `index` shows its selector (an item of the List style) or
    // its box.
    void userItemStyleChanged(int index, bool list);
    // User item `index`'s text box in the main window is emptied (a log's
    // definitions loaded).
    void userItemBoxEmptied(int index);
    // User item `index`'s label shows the caption ("" its design caption).
    void userItemCaptionChanged(int index, const QString& caption);
    // User item `index`'s box aligns its text (0 left, 1 right, 2 centre).
    void userItemAlignmentChanged(int index, int alignment);
    // The definitions of the user items are being loaded: the main window's
    // item boxes ignore their changes meanwhile.
    void userItemsLoading(bool loading);
    // The award's option was ticked (its lists loaded) or not: its "?"
    // command beside the item follows.
    void regionalAwardCommandEnabled(ConfigNotices::RegionalAward award, bool enabled);
    // An option that changes the entity-dependent items changed: they are
    // laid out again for the current QSO's entity.
    void entityItemOptionChanged();
    // The distance unit changed: the distance item's caption, tool tip and
    // shown value follow.
    void distanceUnitChanged();
    // "Reset Unique #s": the open log's QSOs are to get new numbers in
    // begin-time order, after the operator confirms (the main window
    // renumbers them; without it nothing is renumbered).
    void resequenceRequested();
    // The log's eQSL account was set: the main window's "Display eQSL"
    // command follows.
    void eQSLAccountChanged();
    // The Club Log account's e-mail address, password or callsign changed:
    // the log grid's Club Log commands follow (their captions name the callsign).
    void clubLogAccountChanged();

    // The Log QSOs tab as its options set it (what the options measure of
    // it they read through PanelOptionsLink).

    // The main window laid out again for the options (one or two columns,
    // the panels shown).
    void mainWindowRelayoutRequested();
    // The main window's panel selector `index` (0-7) set to the option box's
    // value without handing the change back.
    void panelSelectorMirrored(int index, int value);
    // Item panel `index` shown or hidden.
    void logFrameVisibilityChanged(int index, bool shown);
    // The window state (0 normal, 1 minimised, 2 maximised); the height of
    // the normal window, which is then laid out again.
    void mainWindowStateRequested(int state);
    void mainWindowHeightRequested(double height);
    // The edit lock shown: with editVisible the Edit button stands in the
    // place of the first Save button, else the reverse; on a tab other than
    // Log QSOs both stay hidden.
    void editLockShown(bool editVisible);
    // The focus back on the item box that had it.
    void currentItemFocusRestored();
    // The current item becomes the given one (Item::Call, or -1 for the
    // filter box), focused.
    void itemFocusRequested(int item);
    // Item panel `index` made this high, and kept so as its default height.
    void defaultLogFrameHeightChanged(int index, double height);
    // The Online QSL panel with its Club Log and QRZ frames (taller) or
    // without them.
    void onlineQSLClubQRZShown(bool shown);
    // The main window's QSL message item selector holds these entries.
    void qslMessageEntriesChanged(const QStringList& entries);
    // Entry `entry` of that selector becomes the text; the QSO shown keeps
    // its QSL message.
    void qslMessageEntryChanged(int entry, const QString& text);
    // The "CBA" button is enabled; its tool tip names the primary callbook.
    void callbookCommandEnabled();
    void callbookCommandToolTipChanged(const QString& toolTip);
    // The QSL key frame shown or hidden at the top given; a left given
    // moves it.
    void qslKeyFramePlaced(bool visible, double top, std::optional<double> left);
    // The callsign and log row colours changed (loaded, picked, reset): the
    // QSL key's LoTW, eQSL AG and both samples are painted from the table.
    void logPageColorsPainted();

    // The Log Page Display as the configuration's Log Page Display page sets
    // it (what the page reads of it it reads through LogLayoutLink).

    // The layout grid's edits applied to the log grid: a cell about to
    // change, a cell's text, a row about to be deleted.
    void layoutColumnChanging(int row, int column);
    void layoutCellChanged(int row, int column, const QString& text);
    void layoutColumnHiding(int row);
    // The layout kept in the settings; the operator offered to save it in
    // its layout file.
    void logLayoutSaveRequested();
    void layoutFileSavePrompted();
    // The log grid's formats applied again (its decimals, its layout).
    void logGridFormatRequested();
    // The UTC sort's order (1 newest first); with resort, a display sorted
    // by UTC is sorted again.
    void chronSortChanged(int value, bool resort);
    // The layout file read, the layout applied to the grid, the layout file
    // written.
    void layoutFileLoadRequested();
    void logLayoutImplementRequested();
    void layoutFileSaveRequested();
    // Rows as high as an "M" of the Log Page Display's font (twips); the
    // column widths reset.
    void logRowHeightChanged(double twips);
    void logGridColumnWidthsResetRequested();
    // The column widths of the log grid and the my QTHs tab's grid into the
    // settings.
    void gridColumnWidthsSaveRequested();
    // The font given to every item control of the main and Capture windows,
    // the QSL editor and the field editor, and its boldness to the callsign
    // progress grid's status cells.
    void logPanelFontChanged(const QString& name, float size, bool bold, bool italic);
    // The font given to the log grid and the QSO comments window.
    void logGridFontChanged(const QString& name, float size, bool bold, bool italic);
};

ConfigNotices& configNotices();

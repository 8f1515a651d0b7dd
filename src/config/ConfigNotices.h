#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// What the configuration windows tell the windows above them: the
// user-defined items' entries, styles and captions, whether the regional
// award options' "?" commands are usable, the options the items' layout
// follows, and the operator's request to renumber the log. The main window
// connects to these signals; one notifier serves the program
// (configNotices()). Slots do not yield.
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
};

ConfigNotices& configNotices();

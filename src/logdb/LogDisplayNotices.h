#pragma once

#include <QObject>
#include <QString>

// What the log's code and the services tell the main window's Log Page
// Display to show: the log grid formatted anew, its per-row styling, the
// current QSO's boxes read again from its row, the current QSO's position,
// the entity names beside the prefixes, the Sort frame's caption and its sort buttons all cleared
// (a sort none of them stands for is in force), the keyboard focus on the
// filter box (emptied or not), and the log grid's pop-up commands that print the current
// QSO's address and one self-addressed envelope or label (enabled and
// captioned by the QSL tab's "Address via" and "Self-addressed" options).
// The code tells; the main window subscribes and sets the display's
// controls, so no lower area reaches them.
//
// One object serves the program (logDisplayNotices()); a test installs its
// own with ScopedLogDisplayNotices. Connections are direct: a signal runs its
// slots where it is emitted. The state keeps its last value with no window
// subscribed, so the code and its tests read it back.
class LogDisplayNotices : public QObject {
    Q_OBJECT
public:
    // The log grid formatted anew (its columns, widths and formats).
    void formatLogGrid();
    int logGridFormats() const { return logGridFormats_; }
    // Per-row styling of the log grid on or off; updateLogGridRowStyle sets
    // it on while duplicates are highlighted or the LoTW and eQSL status is
    // shown (the options HighlightCaptureMatchCheck and
    // DisplayLotWeQSLStatus).
    void setLogGridRowStyle(bool on);
    void updateLogGridRowStyle();
    bool logGridRowStyle() const { return logGridRowStyle_; }
    // The current QSO's boxes read its row again, showing what another
    // cursor wrote there (its unsaved edits, settled before, are dropped).
    void reloadCurrentQSO();
    int currentQSOReloads() const { return currentQSOReloads_; }
    // The 1-based position of the current QSO, or "".
    void setAbsoluteNumber(const QString& text);
    QString absoluteNumber() const { return absoluteNumber_; }
    // The log grid's pop-up menu follows the log and the options.
    void updatePopupLogMenu();
    // The entity names beside the prefixes of the log grid's prefix column
    // on (built afresh from the log) or off.
    void displayEntityNames(bool enabled);
    bool entityNamesShown() const { return entityNamesShown_; }
    void setSortCaption(const QString& caption);
    QString sortCaption() const { return sortCaption_; }
    void clearSortButtons();
    int sortButtonClears() const { return sortButtonClears_; }
    void focusFilterBox();
    int filterBoxFocuses() const { return filterBoxFocuses_; }
    // The log grid shown again (after a report that may have hidden it).
    void showLogGrid();
    int logGridShows() const { return logGridShows_; }
    // The filter box emptied and given the focus, nothing selected in it.
    void emptyFilterBox();
    int filterBoxEmptyings() const { return filterBoxEmptyings_; }
    void setPopupPrintMedia(bool enabled, const QString& caption);
    void setPopupPrintSelfAddressedMedia(bool enabled, const QString& caption);
    bool popupPrintMediaEnabled() const { return popupPrintMediaEnabled_; }
    QString popupPrintMediaCaption() const { return popupPrintMediaCaption_; }
    bool popupSelfAddressedEnabled() const { return popupSelfAddressedEnabled_; }
    QString popupSelfAddressedCaption() const { return popupSelfAddressedCaption_; }

signals:
    void logGridFormatAsked();
    void logGridRowStyleChanged(bool on);
    void currentQSOReloadAsked();
    void absoluteNumberChanged(const QString& text);
    void popupLogMenuUpdateAsked();
    void entityNamesShownChanged(bool enabled);
    void sortCaptionChanged(const QString& caption);
    void sortButtonsCleared();
    void filterBoxFocusAsked();
    void logGridShowAsked();
    void filterBoxEmptyAsked();
    void popupPrintMediaChanged(bool enabled, const QString& caption);
    void popupPrintSelfAddressedMediaChanged(bool enabled, const QString& caption);

private:
    int logGridFormats_ = 0;
    bool logGridRowStyle_ = false;
    int currentQSOReloads_ = 0;
    QString absoluteNumber_;
    bool entityNamesShown_ = false;
    QString sortCaption_;
    int sortButtonClears_ = 0;
    int filterBoxFocuses_ = 0;
    int logGridShows_ = 0;
    int filterBoxEmptyings_ = 0;
    bool popupPrintMediaEnabled_ = true;
    QString popupPrintMediaCaption_;
    bool popupSelfAddressedEnabled_ = true;
    QString popupSelfAddressedCaption_;
};

LogDisplayNotices& logDisplayNotices();

// Installs a test's notices for its lifetime (the previous ones return).
class ScopedLogDisplayNotices {
public:
    explicit ScopedLogDisplayNotices(LogDisplayNotices& notices);
    ~ScopedLogDisplayNotices();
    ScopedLogDisplayNotices(const ScopedLogDisplayNotices&) = delete;
    ScopedLogDisplayNotices& operator=(const ScopedLogDisplayNotices&) = delete;

private:
    LogDisplayNotices* previous_;
};

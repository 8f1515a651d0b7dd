#pragma once

#include <QObject>
#include <QString>

// What the log's code and the services tell the main window about the QSO
// being edited: its item boxes, selectors and labels enabled or disabled,
// Log/Save and Undo following the modified flag, the keyboard focus on the
// default box or on the box of the default specified label, the QSL Rcvd
// selector refilled (its entries depend on the options), the Capture
// window's QSO become active (the window follows the transceiver), and the
// save flags forgotten at the start of a command that ends by saving the
// current QSO (a sort restore pending since New, an earlier refused save),
// a carried-over myQTH ID forgotten when its myQTH is deleted, and the
// QSO's QSO_End set to now or to its QSO_Begin (asking first when the QSO
// is locked), after which the QSO is modified.
// The code tells; the main window subscribes and answers with its own
// panels, so no lower area reaches them.
//
// One object serves the program (currentQSONotices()); a test installs its
// own with ScopedCurrentQSONotices. Connections are direct: a signal runs its
// slots where it is emitted. The state keeps its last value with no window
// subscribed, so the code and its tests read it back.
class CurrentQSONotices : public QObject {
    Q_OBJECT
public:
    void enableItemBoxes(bool enabled);
    bool itemBoxesEnabled() const { return itemBoxesEnabled_; }
    void showModified(bool modified);
    bool modifiedShown() const { return modifiedShown_; }
    void focusDefaultBox();
    int defaultBoxFocuses() const { return defaultBoxFocuses_; }
    void focusDefaultSpecifiedLabel();
    int defaultSpecifiedLabelFocuses() const { return defaultSpecifiedLabelFocuses_; }
    void refillQSLRcvdSelector();
    void captureQSOActivated();
    void resetSaveFlags();
    int saveFlagResets() const { return saveFlagResets_; }
    // A myQTH was deleted: a carried-over myQTH ID naming it is forgotten.
    void forgetDeletedMyQTH(const QString& myQTHID);
    void stampQSOEndTime();
    int qsoEndTimeStamps() const { return qsoEndTimeStamps_; }
    // A new row was added to the log: the State and CNTY selectors are
    // emptied, and they and the ARRL_SECT selector go behind the window's
    // other controls.
    void emptySubdivisionSelectors();
    int subdivisionSelectorsEmptied() const { return subdivisionSelectorsEmptied_; }

signals:
    void itemBoxesEnabledChanged(bool enabled);
    void modifiedShownChanged(bool modified);
    void defaultBoxFocusAsked();
    void defaultSpecifiedLabelFocusAsked();
    void qslRcvdSelectorRefillAsked();
    void captureQSOBecameActive();
    void saveFlagsResetAsked();
    void deletedMyQTHForgotten(const QString& myQTHID);
    void qsoEndTimeStampAsked();
    void subdivisionSelectorsEmptyAsked();

private:
    bool itemBoxesEnabled_ = false;
    bool modifiedShown_ = false;
    int defaultBoxFocuses_ = 0;
    int defaultSpecifiedLabelFocuses_ = 0;
    int saveFlagResets_ = 0;
    int qsoEndTimeStamps_ = 0;
    int subdivisionSelectorsEmptied_ = 0;
};

CurrentQSONotices& currentQSONotices();

// Installs a test's notices for its lifetime (the previous ones return).
class ScopedCurrentQSONotices {
public:
    explicit ScopedCurrentQSONotices(CurrentQSONotices& notices);
    ~ScopedCurrentQSONotices();
    ScopedCurrentQSONotices(const ScopedCurrentQSONotices&) = delete;
    ScopedCurrentQSONotices& operator=(const ScopedCurrentQSONotices&) = delete;

private:
    CurrentQSONotices* previous_;
};

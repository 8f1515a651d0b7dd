#pragma once

#include <QObject>
#include <QString>

#include <vector>

// What the other windows ask of the main configuration window: the award
// progress window's, the Capture window's labels' and the digital-mode
// sibling's. The window shown in its normal state on one of its tabs (its
// SetupTab), shown on the tab that holds the default myQTH ID, or shown on
// the tab of one of the defaults the Capture window's labels open with the
// focus moved to that default (the window stays shown on its tab when the
// default cannot take the focus: the window reports that failure, the
// default myQTH ID's aside); the default myQTH ID's selector set to a
// sibling's choice, and the ID's label marked valid (black) or invalid
// (red) for it. The code asks; the window (config)
// subscribes to the program's object and answers with its own controls, so
// no lower area reaches them.
//
// One object serves the program (setupWindowNotices()); a test installs its
// own with ScopedSetupWindowNotices, which the window does not hear.
// Connections are direct: a signal runs its slots where it is emitted. The
// state keeps what was asked, so the code and its tests read it back.
class SetupWindowNotices : public QObject {
    Q_OBJECT
public:
    enum class DefaultControl { TransmitPower, QSLMessage, MyQTHID, ContestName, ContestTXSerialNumber };

    void showTab(int tab);
    int shownTab() const { return shownTab_; }
    void showDefaultMyQTHIDTab();
    int defaultMyQTHIDTabShows() const { return defaultMyQTHIDTabShows_; }
    // The sibling's default myQTH ID chosen in the selector (as the
    // operator would choose it), while the ID is not composed.
    void chooseDefaultMyQTHID(const QString& id);
    const QString& chosenDefaultMyQTHID() const { return chosenDefaultMyQTHID_; }
    // The ID's label black (valid) or red (no myQTH of the log has it).
    void markDefaultMyQTHID(bool valid);
    bool defaultMyQTHIDMarkedValid() const { return defaultMyQTHIDMarkedValid_; }
    void focusDefault(DefaultControl control);
    const std::vector<DefaultControl>& focusedDefaults() const { return focusedDefaults_; }
    void clearFocusedDefaults() { focusedDefaults_.clear(); }

    // The program's own object, which the window subscribes to.
    static SetupWindowNotices& program();

signals:
    void tabAsked(int tab);
    void defaultMyQTHIDTabAsked();
    void defaultMyQTHIDChosen(const QString& id);
    void defaultMyQTHIDMarked(bool valid);
    void defaultFocusAsked(SetupWindowNotices::DefaultControl control);

private:
    int shownTab_ = -1;
    int defaultMyQTHIDTabShows_ = 0;
    QString chosenDefaultMyQTHID_;
    bool defaultMyQTHIDMarkedValid_ = true;
    std::vector<DefaultControl> focusedDefaults_;
};

SetupWindowNotices& setupWindowNotices();

// Installs a test's notices for its lifetime (the previous ones return).
class ScopedSetupWindowNotices {
public:
    explicit ScopedSetupWindowNotices(SetupWindowNotices& notices);
    ~ScopedSetupWindowNotices();
    ScopedSetupWindowNotices(const ScopedSetupWindowNotices&) = delete;
    ScopedSetupWindowNotices& operator=(const ScopedSetupWindowNotices&) = delete;

private:
    SetupWindowNotices* previous_;
};

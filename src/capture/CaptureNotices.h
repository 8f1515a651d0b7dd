#pragma once

#include <QObject>
#include <QString>

// What the Capture window tells the windows above it: the main window's
// first tab ("Log QSOs") shown, the Log Page Display's filter box set, the
// display filtered to the previous QSOs of a callsign with their values
// harvested (the caller then reads them through CaptureMainLink), the
// display's row-and-column focus mode set, and the audio recording
// configuration window shown in its normal state. The window tells; the
// main window and the audio module subscribe to the program's object and
// answer with their own controls, so the Capture window reaches none of
// them.
//
// One object serves the program (captureNotices()); a test installs its own
// with ScopedCaptureNotices, which the windows do not hear. Connections are
// direct: a signal runs its slots where it is emitted. The state keeps what
// was told, so the code and its tests read it back.
class CaptureNotices : public QObject {
    Q_OBJECT
public:
    void showLogQSOsTab();
    int logQSOsTabShows() const { return logQSOsTabShows_; }
    void setFilterBox(const QString& text);
    QString filterBox() const { return filterBox_; }
    // ddeRequest: a sibling's lookup asked for them; focusMode: the display's
    // row-and-column focus mode meanwhile; ignoreContestMode: the contest
    // mode's filter is not applied.
    void showPrevQSOs(const QString& callsign, bool ddeRequest, int focusMode, bool ignoreContestMode);
    void setRowColFocus(int mode);
    int rowColFocus() const { return rowColFocus_; }
    void showAudioConfiguration();
    int audioConfigurationShows() const { return audioConfigurationShows_; }

    // The program's own object, which the windows subscribe to.
    static CaptureNotices& program();

signals:
    void logQSOsTabAsked();
    void filterBoxSet(const QString& text);
    void prevQSOsShowAsked(const QString& callsign, bool ddeRequest, int focusMode, bool ignoreContestMode);
    void rowColFocusSet(int mode);
    void audioConfigurationAsked();

private:
    int logQSOsTabShows_ = 0;
    QString filterBox_;
    int rowColFocus_ = 1;
    int audioConfigurationShows_ = 0;
};

CaptureNotices& captureNotices();

// Installs a test's notices for its lifetime (the previous ones return).
class ScopedCaptureNotices {
public:
    explicit ScopedCaptureNotices(CaptureNotices& notices);
    ~ScopedCaptureNotices();
    ScopedCaptureNotices(const ScopedCaptureNotices&) = delete;
    ScopedCaptureNotices& operator=(const ScopedCaptureNotices&) = delete;

private:
    CaptureNotices* previous_;
};

#pragma once

#include <QObject>
#include <QString>

// What the log's code and the services tell the main window's Log Page
// Display to show: the Sort frame's caption and its sort buttons all cleared
// (a sort none of them stands for is in force), the keyboard focus on the
// filter box, and the log grid's pop-up commands that print the current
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
    void setSortCaption(const QString& caption);
    QString sortCaption() const { return sortCaption_; }
    void clearSortButtons();
    int sortButtonClears() const { return sortButtonClears_; }
    void focusFilterBox();
    int filterBoxFocuses() const { return filterBoxFocuses_; }
    void setPopupPrintMedia(bool enabled, const QString& caption);
    void setPopupPrintSelfAddressedMedia(bool enabled, const QString& caption);
    bool popupPrintMediaEnabled() const { return popupPrintMediaEnabled_; }
    QString popupPrintMediaCaption() const { return popupPrintMediaCaption_; }
    bool popupSelfAddressedEnabled() const { return popupSelfAddressedEnabled_; }
    QString popupSelfAddressedCaption() const { return popupSelfAddressedCaption_; }

signals:
    void sortCaptionChanged(const QString& caption);
    void sortButtonsCleared();
    void filterBoxFocusAsked();
    void popupPrintMediaChanged(bool enabled, const QString& caption);
    void popupPrintSelfAddressedMediaChanged(bool enabled, const QString& caption);

private:
    QString sortCaption_;
    int sortButtonClears_ = 0;
    int filterBoxFocuses_ = 0;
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

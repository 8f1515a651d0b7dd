#pragma once

#include <QString>
#include <QTimer>

#include <functional>

// The progress window's Abort offered for one wait on a service outside a
// synchronisation (a single QSO's upload or deletion, LoTW's queue status):
// once the wait has lasted kDelayMs, the window comes up in front with the
// caption, the line and Abort, and Abort calls stop, which ends the wait. A
// short wait shows nothing. While the window serves an operation under way
// it is left to that operation, and nothing is offered. The window goes
// again, and the pointers are given back, when the offer ends.
namespace Online {

class AbortOffer {
public:
    static constexpr int kDelayMs = 1000;

    AbortOffer(QString caption, QString line, std::function<void()> stop);
    ~AbortOffer();
    AbortOffer(const AbortOffer&) = delete;
    AbortOffer& operator=(const AbortOffer&) = delete;

    // Whether the window came up, and whether its Abort was pressed.
    bool offered() const { return shown_; }
    bool pressed() const { return pressed_; }

private:
    void show();

    QString caption_;
    QString line_;
    std::function<void()> stop_;
    QTimer timer_;
    int pointer_ = 0;
    bool shown_ = false;
    bool pressed_ = false;
};

} // namespace Online

// What the code tells the Check Progress tab to show.
#include "logdb/CheckProgressNotices.h"

namespace {
// Null means the program's own object serves; a scope only lends its object here and never owns
// it.
CheckProgressNotices* installedCheckProgressNotices = nullptr;
}

void CheckProgressNotices::setRecomputeShown(bool shown) {
    // Hiding changes the flag alone: the label and tool tip keep their last texts.
    if (shown) {
        progressLabel_ = QStringLiteral("Recomputing");
        progressBarToolTip_ = QStringLiteral("Progress of award progress recomputation");
    }
    recomputeShown_ = shown;
    emit recomputeShownChanged(shown);
}

// The texts are stored before the signal, because it carries only the flag and a directly
// connected slot reads them back while it runs.
void CheckProgressNotices::showProgress(const QString& label, const QString& barToolTip) {
    progressLabel_ = label;
    progressBarToolTip_ = barToolTip;
    recomputeShown_ = true;
    emit recomputeShownChanged(true);
}

void CheckProgressNotices::setRecomputeProgress(double value) {
    recomputeProgress_ = value;
    emit recomputeProgressChanged(value);
}

void CheckProgressNotices::setRecomputeToolTip(const QString& tip) {
    recomputeToolTip_ = tip;
    emit recomputeToolTipChanged(tip);
}

CheckProgressNotices& checkProgressNotices() {
    if (installedCheckProgressNotices)
        return *installedCheckProgressNotices;
    // Built on the first call that finds nothing installed.
    static CheckProgressNotices programNotices;
    return programNotices;
}

ScopedCheckProgressNotices::ScopedCheckProgressNotices(CheckProgressNotices& notices) : previous_(installedCheckProgressNotices) {
    installedCheckProgressNotices = &notices;
}

// Restores what was there before, so nested scopes must end in reverse order.
ScopedCheckProgressNotices::~ScopedCheckProgressNotices() { installedCheckProgressNotices = previous_; }

// What the code tells the Log Page Display to show.
#include "logdb/LogDisplayNotices.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/TextHelpers.h"

namespace {
// Holds an address without owning the object: the one given to the last ScopedLogDisplayNotices
// still in force, or null while the program's own object serves.
LogDisplayNotices* installedLogDisplayNotices = nullptr;
}

void LogDisplayNotices::formatLogGrid() {
    // The count goes up before the signal, so a directly connected slot already reads the new
    // number. The other methods that keep state also store first and emit second.
    ++logGridFormats_;
    emit logGridFormatAsked();
}

void LogDisplayNotices::setLogGridRowStyle(bool on) {
    // The old value is not compared, so setting the same value again still emits and slots have to
    // bear repeats.
    logGridRowStyle_ = on;
    emit logGridRowStyleChanged(on);
}

void LogDisplayNotices::updateLogGridRowStyle() {
    const bool on = Options::HighlightCaptureMatchCheck() || Options::DisplayLotWeQSLStatus();
    setLogGridRowStyle(on);
    // Reads the member after the slots have run, so if one of them set the style again, the trace
    // shows that later value.
    Common::DebugLog(QStringLiteral("CorvelMain.UpdateFetchRowStyleEnable: ") + Common::TrueFalseText(logGridRowStyle_));
}

void LogDisplayNotices::reloadCurrentQSO() {
    ++currentQSOReloads_;
    emit currentQSOReloadAsked();
}

void LogDisplayNotices::setAbsoluteNumber(const QString& text) {
    absoluteNumber_ = text;
    emit absoluteNumberChanged(text);
}

void LogDisplayNotices::updatePopupLogMenu() { emit popupLogMenuUpdateAsked(); }

void LogDisplayNotices::displayEntityNames(bool enabled) {
    entityNamesShown_ = enabled;
    emit entityNamesShownChanged(enabled);
}

void LogDisplayNotices::setSortCaption(const QString& caption) {
    sortCaption_ = caption;
    emit sortCaptionChanged(caption);
}

void LogDisplayNotices::clearSortButtons() {
    ++sortButtonClears_;
    emit sortButtonsCleared();
}

void LogDisplayNotices::focusFilterBox() {
    ++filterBoxFocuses_;
    emit filterBoxFocusAsked();
}

void LogDisplayNotices::showLogGrid() {
    ++logGridShows_;
    emit logGridShowAsked();
}

void LogDisplayNotices::emptyFilterBox() {
    ++filterBoxEmptyings_;
    emit filterBoxEmptyAsked();
}

void LogDisplayNotices::setPopupPrintMedia(bool enabled, const QString& caption) {
    popupPrintMediaEnabled_ = enabled;
    popupPrintMediaCaption_ = caption;
    emit popupPrintMediaChanged(enabled, caption);
}

void LogDisplayNotices::setPopupPrintSelfAddressedMedia(bool enabled, const QString& caption) {
    popupSelfAddressedEnabled_ = enabled;
    popupSelfAddressedCaption_ = caption;
    emit popupPrintSelfAddressedMediaChanged(enabled, caption);
}

LogDisplayNotices& logDisplayNotices() {
    if (installedLogDisplayNotices)
        return *installedLogDisplayNotices;
    static LogDisplayNotices programNotices;
    return programNotices;
}

// The old pointer is saved before it is replaced, so scopes nest: with A and then B installed, the
// end of B brings back A. Scopes have to end in reverse order, and the notices must outlive their
// scope.
ScopedLogDisplayNotices::ScopedLogDisplayNotices(LogDisplayNotices& notices) : previous_(installedLogDisplayNotices) {
    installedLogDisplayNotices = &notices;
}

ScopedLogDisplayNotices::~ScopedLogDisplayNotices() { installedLogDisplayNotices = previous_; }

// The options of the main window's Log QSOs tab: panels and function keys.
#include "config/setup/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/options/OptionTable.h"
#include "config/ConfigNotices.h"
#include "config/setup/PanelOptionsLink.h"
#include "config/setup/PanelRows.h"
#include "config/setup/SetupOptionRows.h"
#include "common/TextHelpers.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/forms/EventLoop.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString kMainOptionsApp = QStringLiteral("Varnoke");
const QString kMainOptionsSection = QStringLiteral("Configuration");

const char* const kPanelCaptions[8] = {"Auxiliary",   "QSL",     "Online QSL", "Award",
                                       "Contest",     "Propagation", "Details",  "User-defined"};

void saveMainOption(const QString& key, int value) {
    Common::SaveSetting(kMainOptionsApp, kMainOptionsSection, key, QString::number(value == 1 ? 1 : 0));
}

// To the nearest whole number, a half to the even one, within 16 bits.
int roundedInt16(double v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(std::nearbyint(v), -32768.0, 32767.0)); }

// A panel box's stored state: 0, 1, or 2 (greyed). Another number is
// refused with one line and the box keeps what it holds; the rest of the
// load goes on, so that the unload does not write the window's initial
// values over the options stored after it.
std::optional<int> storedPanelState(const QString& key, const QString& fallback) {
    const int state = Common::GetIntegerSetting(kMainOptionsApp, kMainOptionsSection, key, fallback);
    if (state >= 0 && state <= 2)
        return state;
    Common::ReportError(380, QStringLiteral("CorvelSetup.Form_Load, key = ") + key);
    return std::nullopt;
}

} // namespace

void CorvelSetup::buildMainWindowOptions() {
    for (int i = 0; i < 8; ++i)
        LogFrameVisible.add(i, MainPanelsFrame.widget(), QString::fromLatin1(kPanelCaptions[i]));
    LogFrameVisible.bind(&CheckBox::onClick, [this](int i) { LogFrameVisible_Click(i); });
    LogFrameVisible.bind(&CheckBox::onMouseDown, [this](int i, int button, int shift, double x, double y) {
        LogFrameVisible_MouseDown(i, button, shift, x, y);
    });
    MainDualColumns.onClick = [this] { MainDualColumns_Click(); };
    // The function keys go to one sibling at most: setting one box clears
    // the other. The unload writes both.
    HDCommandsEnabledCheck.onClick = [this] { HDCommandsEnabledCheck_Click(); };
    TTMacrosEnabledCheck.onClick = [this] { TTMacrosEnabledCheck_Click(); };
}

void CorvelSetup::HDCommandsEnabledCheck_Click() {
    try {
        if (HDCommandsEnabledCheck.value() == 1)
            TTMacrosEnabledCheck.setValue(0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.HDCommandsEnabledCheck_Click"));
    }
}

void CorvelSetup::TTMacrosEnabledCheck_Click() {
    try {
        if (TTMacrosEnabledCheck.value() == 1)
            HDCommandsEnabledCheck.setValue(0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.TTMacrosEnabledCheck_Click"));
    }
}

void CorvelSetup::RestoreMainWindowOptions() {
    // The main window's item panels start hidden; each box the store finds
    // set shows its panel again through the box's click. An error here ends
    // the load, under the load's own name.
    panelClickInProgress_ = false;
    for (int i = 0; i < 8; ++i)
        emit configNotices().logFrameVisibilityChanged(i, false);
    // Auxiliary and QSL are shown until the operator hides them.
    for (int i : LogFrameVisible.indexes())
        if (const std::optional<int> state = storedPanelState(QStringLiteral("LogFrameVisible") + QString::number(i),
                                                              i < 2 ? QStringLiteral("1") : QStringLiteral("0")))
            LogFrameVisible[i].setValue(*state);
    // The Online QSL panel is laid out whatever its box holds.
    loadOptionRows(SetupOptionRows::Diagnostics, QStringLiteral("DisplayClubQRZ"));
    DisplayClubQRZCheck_Click();
    UpdateQSLKeyVisibility();
    // All eight panel keys exist from here on.
    CorvelModule::SaveLogFrameVisibility();
}

void CorvelSetup::MainDualColumns_Click() {
    try {
        Common::DebugLog(QStringLiteral("CorvelSetup.MainDualColumns_Click, DualColumns.Value = ") +
                         QString::number(MainDualColumns.value()));
        if (!OptionTable::ShowingRefused())
            saveMainOption(QStringLiteral("MainDualColumns"), MainDualColumns.value());
        emit configNotices().mainWindowRelayoutRequested();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.MainDualColumns_Click"));
    }
}

void CorvelSetup::UpdateQSLKeyVisibility() {
    try {
        Common::DebugLog(QStringLiteral("CorvelSetup.UpdateQSLKeyVisibility"));
        const PanelOptionsLink::PanelArea at = Link<PanelOptionsLink>::current().MeasurePanelArea(false);
        const bool shown = LogFrameVisible.exists(1) && LogFrameVisible[1].value() == 1;
        if (!shown) {
            emit configNotices().qslKeyFramePlaced(false, at.qslPanelTop, std::nullopt);
            return;
        }
        double left = 0;
        if (MainDualColumns.value() != 1) {
            Common::DebugLog(QStringLiteral("   MainDualColumns not checked"));
            left = at.qslPanelLeft + at.qslPanelWidth + 30;
        } else {
            Common::DebugLog(QStringLiteral("   MainDualColumns checked, QSOFrameTop = ") +
                             QString::number(at.qsoPanelTop) + QStringLiteral(", QSLFrameTop = ") +
                             QString::number(at.qslPanelTop));
            if (at.qslPanelTop == at.qsoPanelTop) {
                left = at.panelSelectorsLeft + at.panelSelectorsWidth;
            } else {
                Common::DebugLog(QStringLiteral("   QSLFrameLeft = ") + QString::number(at.qslPanelLeft) +
                                 QStringLiteral(", QSLFrameWidth = ") + QString::number(at.qslPanelWidth));
                left = at.qslPanelLeft >= at.qslPanelWidth
                           ? at.qslPanelLeft + at.qslPanelWidth + 30
                           : at.qslPanelLeft + 2 * at.qslPanelWidth + at.border + 30;
            }
        }
        emit configNotices().qslKeyFramePlaced(true, at.qslPanelTop, left);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UpdateQSLKeyVisibility"));
    }
}

void CorvelSetup::LogFrameVisible_MouseDown(int, int, int shift, double, double) {
    try {
        logFrameVisibleShift_ = shift;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.LogFrameVisible_MouseDown"));
    }
}

void CorvelSetup::AdjustDefaultLogFrameHeight(int index) {
    if (index != 3)
        return;
    try {
        // The grid-2 row's top, one row pitch (from the region row) below
        // it, and 30.
        const PanelOptionsLink::PanelArea at = Link<PanelOptionsLink>::current().MeasurePanelArea(false);
        const double grid2 = at.grid2BoxTop;
        const double region = at.regionBoxTop;
        emit configNotices().defaultLogFrameHeightChanged(3, grid2 + (grid2 - region) + 30);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.AdjustDefaultLogFrameHeight"));
    }
}

void CorvelSetup::LogFrameVisible_Click(int index) {
    PanelOptionsLink& mainWindow = Link<PanelOptionsLink>::current();
    ConfigNotices& notices = configNotices();
    const int value = LogFrameVisible[index].value();
    try {
        emit notices.panelSelectorMirrored(index, value);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.LogFrameVisible_Click"));
    }
    // A click nested in one under way only keeps the selector equal.
    if (panelClickInProgress_)
        return;
    std::optional<int> restoreState;
    try {
        const bool dual = MainDualColumns.value() == 1;
        if (Common::GetDebug()) {
            const PanelOptionsLink::PanelArea now = mainWindow.MeasurePanelArea(false);
            Common::WriteErrorLog(QStringLiteral("CorvelSetup.LogFrameVisible_Click, Index = ") + QString::number(index) +
                                  QStringLiteral(", MakeVisible = ") + Common::TrueFalseText(value == 1) +
                                  QStringLiteral(", LogFrameVisibleShift = ") + QString::number(logFrameVisibleShift_));
            Common::WriteErrorLog(QStringLiteral("   Main window height = ") + QString::number(now.windowHeight));
            Common::WriteErrorLog(QStringLiteral("   Log grid height    = ") + QString::number(now.logGridHeight));
        }
        panelClickInProgress_ = true;
        emit notices.logFrameVisibilityChanged(index, value == 1);
        saveMainOption(QStringLiteral("LogFrameVisible") + QString::number(index), value);
        AdjustDefaultLogFrameHeight(index);
        // Only a shown Log QSOs tab makes room: otherwise the main window's
        // own layout places the panel when the tab is shown.
        if (mainWindow.MeasurePanelArea(false).logQSOsShown) {
            const PanelOptionsLink::PanelArea area = mainWindow.MeasurePanelArea(dual);
            const double border = area.border;
            CorvelModule::PanelRow row;
            if (dual) {
                std::array<bool, 8> shown{};
                for (int n = 0; n < 8; ++n)
                    shown[static_cast<size_t>(n)] = LogFrameVisible.exists(n) && LogFrameVisible[n].value() == 1;
                row = CorvelModule::PredictLastPanelRow(area.qsoPanelTop, area.qsoPanelHeight, area.border,
                                                        area.panelHeights, shown);
                Common::DebugLog(QStringLiteral("    NewLastPanelTop = ") + QString::number(row.top));
                Common::DebugLog(QStringLiteral("    NewLastPanelHeight = ") + QString::number(row.height));
            }
            // One column stacks the panels a border apart: a panel adds or
            // frees its height and that border.
            const double ownHeight = area.panelHeights[static_cast<size_t>(index)] + border;
            const bool keepHeight = logFrameVisibleShift_ == 2;
            restoreState = mainWindow.MeasurePanelArea(false).windowState;
            emit notices.mainWindowStateRequested(0);
            if (mainWindow.MeasurePanelArea(false).panelShown[static_cast<size_t>(index)]) {
                double delta = ownHeight;
                if (dual) {
                    Common::DebugLog(QStringLiteral("    PanelAreaHeight = ") + QString::number(area.panelAreaHeight));
                    delta = row.top + row.height - area.panelAreaHeight;
                }
                Common::DebugLog(QStringLiteral("CorvelSetup.LogFrameVisible_Click reveal panel, MainDualColumns = ") +
                                 QString::number(MainDualColumns.value()) + QStringLiteral(", DeltaHeight = ") +
                                 QString::number(delta));
                if (keepHeight) {
                    Common::DebugLog(QStringLiteral("CorvelSetup.LogFrameVisible_Click: reveal while maintaining height"));
                    bool refused = false;
                    if (delta != 0 && area.rowHeight > 0) {
                        const int room = roundedInt16(
                            (area.sortFrameTop - 5 * border - area.logGridTop) / area.rowHeight);
                        const int cost = roundedInt16(delta / area.rowHeight + 0.95);
                        refused = room - cost < 3;
                    }
                    if (refused) {
                        // Silently: the panel stays hidden and both boxes say so.
                        emit notices.logFrameVisibilityChanged(index, false);
                        LogFrameVisible[index].setValue(0);
                        saveMainOption(QStringLiteral("LogFrameVisible") + QString::number(index), 0);
                    } else {
                        emit notices.mainWindowRelayoutRequested();
                    }
                } else {
                    Common::DebugLog(QStringLiteral("CorvelSetup.LogFrameVisible_Click: reveal and expand height"));
                    if (delta > 0) {
                        const double newHeight = std::nearbyint(area.windowHeight + delta);
                        Common::DebugLog(QStringLiteral("    NewHeight = ") + QString::number(newHeight));
                        if (area.windowHeight > area.screenHeight)
                            Common::DebugLog(QStringLiteral("    Screen.Height = ") + QString::number(area.screenHeight));
                        emit notices.mainWindowHeightRequested(newHeight);
                    } else {
                        emit notices.mainWindowRelayoutRequested();
                    }
                }
                CorvelModule::UpdateCaption(QString());
            } else {
                Common::DebugLog(QStringLiteral("CorvelSetup.LogFrameVisible_Click: hide panel"));
                if (keepHeight) {
                    Common::DebugLog(
                        QStringLiteral("CorvelSetup.LogFrameVisible_Click: hide panel while maintaining height"));
                    emit notices.mainWindowRelayoutRequested();
                } else {
                    double delta = ownHeight;
                    if (dual) {
                        Common::DebugLog(QStringLiteral("    PanelAreaHeight = ") + QString::number(area.panelAreaHeight));
                        delta = area.panelAreaHeight - (row.top + row.height);
                    }
                    Common::DebugLog(QStringLiteral("CorvelSetup.LogFrameVisible_Click hide panel, MainDualColumns = ") +
                                     QString::number(MainDualColumns.value()) + QStringLiteral(", DeltaHeight = ") +
                                     QString::number(delta));
                    if (delta > 0)
                        emit notices.mainWindowHeightRequested(area.windowHeight - delta);
                    else
                        emit notices.mainWindowRelayoutRequested();
                }
            }
            UpdateQSLKeyVisibility();
            platform::forms::doEvents();
            emit notices.mainWindowStateRequested(*restoreState);
            restoreState.reset();
            emit notices.currentItemFocusRestored();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.LogFrameVisible_Click"));
        if (restoreState) {
            try {
                emit notices.mainWindowStateRequested(*restoreState);
            } catch (...) {
            }
        }
    }
    panelClickInProgress_ = false;
    logFrameVisibleShift_ = 0;
}

namespace CorvelModule {

PanelRow PredictLastPanelRow(double qsoTop, double qsoHeight, int border, const std::array<double, 8>& heights,
                             const std::array<bool, 8>& shown) {
    PanelRow row{qsoTop, qsoHeight};
    double leftHeight = qsoHeight;
    bool rightOpen = true;
    for (size_t n = 0; n < heights.size(); ++n) {
        if (!shown[n])
            continue;
        if (rightOpen) {
            row.height = std::max(leftHeight, heights[n]);
            rightOpen = false;
        } else {
            row.top += row.height + border;
            row.height = heights[n];
            leftHeight = heights[n];
            rightOpen = true;
        }
    }
    return row;
}

} // namespace CorvelModule

// The options of the main window's Log QSOs tab: panels and function keys.
#include "config/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/LogLayoutLink.h"
#include "config/PanelOptionsLink.h"

namespace {

const QString kMainOptionsApp = QStringLiteral("Varnoke");
const QString kMainOptionsSection = QStringLiteral("Configuration");

const char* const kPanelCaptions[8] = {"Auxiliary",   "QSL",     "Online QSL", "Award",
                                       "Contest",     "Propagation", "Details",  "User-defined"};

void saveMainOption(const QString& key, int value) {
    Common::SaveSetting(kMainOptionsApp, kMainOptionsSection, key, QString::number(value == 1 ? 1 : 0));
}

int storedMainOption(const QString& key) {
    return Common::GetIntegerSetting(kMainOptionsApp, kMainOptionsSection, key, QStringLiteral("0")) == 1 ? 1 : 0;
}

} // namespace

void CorvelSetup::buildMainWindowOptions() {
    for (int i = 0; i < 8; ++i)
        LogFrameVisible.add(i, MainPanelsFrame.widget(), QString::fromLatin1(kPanelCaptions[i]));
    LogFrameVisible.bind(&CheckBox::onClick, [this](int i) { LogFrameVisible_Click(i); });
    MainDualColumns.onClick = [this] { MainDualColumns_Click(); };
    // The function keys go to one sibling at most: setting one box clears
    // the other. The unload writes both.
    HDCommandsEnabledCheck.onClick = [this] {
        if (HDCommandsEnabledCheck.value() == 1)
            TTMacrosEnabledCheck.setValue(0);
    };
    TTMacrosEnabledCheck.onClick = [this] {
        if (TTMacrosEnabledCheck.value() == 1)
            HDCommandsEnabledCheck.setValue(0);
    };
}

void CorvelSetup::RestoreMainWindowOptions() {
    try {
        // Restoring raises no layout of its own: the main window lays itself out.
        const auto dualClick = MainDualColumns.onClick;
        MainDualColumns.onClick = nullptr;
        MainDualColumns.setValue(storedMainOption(QStringLiteral("MainDualColumns")));
        MainDualColumns.onClick = dualClick;
        // The panels open as they were left; the main window's selectors
        // follow, and the window's stored size already makes room for them.
        restoringPanels_ = true;
        for (int i : LogFrameVisible.indexes())
            LogFrameVisible[i].setValue(storedMainOption(QStringLiteral("LogFrameVisible") + QString::number(i)));
        restoringPanels_ = false;
        // All eight panel keys exist from here on.
        CorvelModule::SaveLogFrameVisibility();
    } catch (const std::exception& e) {
        restoringPanels_ = false;
        Common::ReportError(e, QStringLiteral("CorvelSetup.RestoreMainWindowOptions"));
    }
}

void CorvelSetup::MainDualColumns_Click() {
    try {
        saveMainOption(QStringLiteral("MainDualColumns"), MainDualColumns.value());
        Link<PanelOptionsLink>::current().RelayoutMainWindow();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.MainDualColumns_Click"));
    }
}

void CorvelSetup::UpdateQSLKeyVisibility() {
    try {
        Common::DebugLog(QStringLiteral("CorvelSetup.UpdateQSLKeyVisibility"));
        PanelOptionsLink& mainWindow = Link<PanelOptionsLink>::current();
        const PanelOptionsLink::QSLKeyNeighbours at = mainWindow.QSLKeyPlaces();
        const bool shown = LogFrameVisible.exists(1) && LogFrameVisible[1].value() == 1;
        if (!shown) {
            mainWindow.PlaceQSLKeyFrame(false, at.qslPanelTop, std::nullopt);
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
        mainWindow.PlaceQSLKeyFrame(true, at.qslPanelTop, left);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UpdateQSLKeyVisibility"));
    }
}

void CorvelSetup::LogFrameVisible_Click(int index) {
    try {
        PanelOptionsLink& mainWindow = Link<PanelOptionsLink>::current();
        const int value = LogFrameVisible[index].value();
        // In one column a plain click makes room for the panel, or gives its
        // room back, by changing the window's height; Ctrl alone leaves the
        // height to the Log Page Display. Restoring the options does not.
        const bool makeRoom = !restoringPanels_ && logFrameVisibleShift_ != 2 && MainDualColumns.value() != 1;
        mainWindow.ShowLogFrame(index, value, makeRoom);
        saveMainOption(QStringLiteral("LogFrameVisible") + QString::number(index), value);
        if (!restoringPanels_)
            mainWindow.RelayoutMainWindow();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.LogFrameVisible_Click"));
    }
}

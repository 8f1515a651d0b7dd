// The configuration's Log Page Display layout: the layout grid's events, the
// layout file's commands, the grid's decimals and its Reset command.
#include "config/setup/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "config/ConfigNotices.h"
#include "config/options/OptionTable.h"
#include "config/setup/LogLayoutLink.h"
#include "platform/core/Error.h"
#include "platform/forms/Keys.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString kLayoutApp = QStringLiteral("Varnoke");
const QString kLayoutFilter = QStringLiteral("Text (*.txt)|*.txt");

// The layout grid's insertion under way, with its first cell.
struct LayoutInsertion {
    bool inserting = false;
    int column = 0;
    QString text;
};
LayoutInsertion layoutInsertion;

QString layoutFolder() {
    const QString stored = Common::GetStringSetting(kLayoutApp, QStringLiteral("LogGrid"),
                                                    QStringLiteral("LogConfigurationDirectory"), QString());
    return stored.isEmpty() ? platform::sys::programFolder() + QStringLiteral("/Configurations") : stored;
}

void rememberLayoutFile(const QString& pathname) {
    Common::SaveSetting(kLayoutApp, QStringLiteral("LogGrid"), QStringLiteral("LogConfigurationDirectory"),
                        Common::ContainingDirectory(pathname));
    Common::SaveSetting(kLayoutApp, QStringLiteral("LogGrid"), QStringLiteral("LogPageConfigurationFilename"), pathname);
}

} // namespace

void CorvelSetup::buildLogLayout() {
    LogLayout.setColumnCaption(0, QStringLiteral("Name"));
    LogLayout.setColumnCaption(1, QStringLiteral("Caption"));
    LogLayout.setColumnCaption(2, QStringLiteral("Alignment"));
    LogLayout.onBeforeInsert = [this] { LogLayout_BeforeInsert(); };
    LogLayout.onBeforeColUpdate = [this](int column, bool& cancel) { LogLayout_BeforeColUpdate(column, cancel); };
    LogLayout.onAfterInsert = [this] { LogLayout_AfterInsert(); };
    LogLayout.onAfterUpdate = [this] { LogLayout_AfterUpdate(); };
    LogLayout.onBeforeDelete = [this](bool& cancel) { LogLayout_BeforeDelete(cancel); };
    LogLayout.onAfterDelete = [this] { LogLayout_AfterDelete(); };
    LogLayout.onKeyUp = [this](int& keyCode, int shift) { LogLayout_KeyUp(keyCode, shift); };
    FontPictureBox.setVisible(false);
    LogPageConfigurationFilename.setText(Common::GetStringSetting(
        kLayoutApp, QStringLiteral("LogGrid"), QStringLiteral("LogPageConfigurationFilename"), QString()));
    LogPageConfigurationFilename.onKeyUp = [this](int& keyCode, int shift) {
        LogPageConfigurationFilename_KeyUp(keyCode, shift);
    };
    AutoLayoutUpdate.onClick = [this] { AutoLayoutUpdate_Click(); };
    LogPageConfigurationFilename.setToolTipText(QStringLiteral("Log Page Display layout file pathname"));
    LogPageConfigurationSelectCmd.setToolTipText(
        QStringLiteral("click to select a Log Page Display layout file and configure the Log Page Display as specified "
                       "by the file's contents"));
    LogPageConfigurationFileSaveCmd.setToolTipText(
        QStringLiteral("click to save the Log Page Display layout into a specified file"));
    AutoLayoutUpdate.setToolTipText(
        QStringLiteral("when checked, the layout file will automatically be updated to reflect layout changes; when "
                       "unchecked, you will be asked whether or not to update the layout file to reflect layout "
                       "changes"));
    ResetLogPageDisplayHeightWidthCmd.setToolTipText(
        QStringLiteral("click to set the Log Page Display row height and column widths to match the selected font size"));
    LogPageConfigurationSelectCmd.onClick = [this] { LogPageConfigurationSelectCmd_Click(); };
    LogPageConfigurationFileSaveCmd.onClick = [this] { LogPageConfigurationFileSaveCmd_Click(); };
    // Digits and Backspace only; no length limit (the grid holds the value
    // to its range).
    FreqDecimals.onKeyPress = platform::forms::keys::keepDigits;
    PowerDecimals.onKeyPress = platform::forms::keys::keepDigits;
    FreqDecimals.onKeyUp = [this](int& keyCode, int shift) { FreqDecimals_KeyUp(keyCode, shift); };
    PowerDecimals.onKeyUp = [this](int& keyCode, int shift) { PowerDecimals_KeyUp(keyCode, shift); };
    ResetLogPageDisplayHeightWidthCmd.onClick = [this] { ResetLogPageDisplayHeightWidthCmd_Click(); };
}

void CorvelSetup::LogLayout_BeforeInsert() { layoutInsertion.inserting = true; }

void CorvelSetup::LogLayout_BeforeColUpdate(int colIndex, bool&) {
    try {
        if (layoutInsertion.inserting) {
            layoutInsertion.column = colIndex;
            layoutInsertion.text = LogLayout.text();
            return;
        }
        emit configNotices().layoutColumnChanging(LogLayout.row(), colIndex);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.LogLayout_BeforeColUpdate"));
    }
}

void CorvelSetup::LogLayout_AfterInsert() {
    try {
        ConfigNotices& notices = configNotices();
        emit notices.layoutCellChanged(Link<LogLayoutLink>::current().LogLayoutUpperBound(), layoutInsertion.column,
                                       layoutInsertion.text);
        layoutInsertion.inserting = false;
        emit notices.logLayoutSaveRequested();
        emit notices.layoutFileSavePrompted();
        emit notices.logGridFormatRequested();
    } catch (const std::exception& e) {
        layoutInsertion.inserting = false;
        Common::ReportError(e, QStringLiteral("CorvelSetup.LogLayout_AfterInsert"));
    }
}

void CorvelSetup::LogLayout_AfterUpdate() {
    try {
        emit configNotices().layoutFileSavePrompted();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.LogLayout_AfterUpdate"));
    }
}

void CorvelSetup::LogLayout_BeforeDelete(bool&) {
    try {
        emit configNotices().layoutColumnHiding(LogLayout.row());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.LogLayout_BeforeDelete"));
    }
}

void CorvelSetup::LogLayout_AfterDelete() {
    try {
        ConfigNotices& notices = configNotices();
        emit notices.logLayoutSaveRequested();
        emit notices.layoutFileSavePrompted();
        emit notices.logGridFormatRequested();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.LogLayout_AfterDelete"));
    }
}

void CorvelSetup::LogLayout_KeyUp(int&, int) {
    try {
        const int row = LogLayout.row();
        if (row < 0) {
            Common::ReportError(0, QStringLiteral("CorvelSetup.LogLayout_KeyUp: CorvelSetup.LogLayout.Bookmark is null"));
            return;
        }
        // The first row takes its edit when the cell is stored.
        if (row > 0)
            emit configNotices().layoutCellChanged(row, LogLayout.col(), LogLayout.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.LogLayout_KeyUp"));
    }
}

void CorvelSetup::LogPageConfigurationFilename_KeyUp(int&, int) {
    try {
        Common::SaveSetting(kLayoutApp, QStringLiteral("LogGrid"), QStringLiteral("LogPageConfigurationFilename"),
                            LogPageConfigurationFilename.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.LogPageConfigurationFilename_KeyUp"));
    }
}

void CorvelSetup::AutoLayoutUpdate_Click() {
    try {
        if (!OptionTable::ShowingRefused())
            Common::SaveSetting(kLayoutApp, QStringLiteral("LogGrid"), QStringLiteral("AutoLayoutUpdate"),
                                QString::number(AutoLayoutUpdate.value()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.AutoLayoutUpdate_Click"));
    }
}

void CorvelSetup::LoadLogPageConfigurationFile(const QString& pathname) {
    try {
        Common::DebugLog(QStringLiteral("CorvelSetup.LoadLogPageConfigurationFile, theFilename = ") + pathname);
        LogPageConfigurationFilename.setText(pathname);
        rememberLayoutFile(pathname);
        ConfigNotices& notices = configNotices();
        emit notices.layoutFileLoadRequested();
        emit notices.logLayoutImplementRequested();
        emit notices.logGridFormatRequested();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.LoadLogPageConfigurationFile"));
    }
}

// The layout file dialogs share the window's one file dialog: a click while
// another command of the window has it open does nothing.
void CorvelSetup::LogPageConfigurationSelectCmd_Click() {
    Common::DebugLog(QStringLiteral("CorvelSetup.LogPageConfigurationSelectCmd_Click"));
    const ConfigSelectorHold selector(*this);
    if (!selector.taken())
        return;
    try {
        platform::FileRequest request;
        request.title = QStringLiteral("Select a file containing a Log Page Display configuration");
        request.filter = kLayoutFilter;
        request.defaultExt = QStringLiteral(".txt");
        request.initDir = layoutFolder();
        request.fileName = LogPageConfigurationFilename.text();
        request.cancelError = true;
        request.fileMustExist = true;
        const QString chosen = platform::Dialogs::current().openFile(request);
        if (!chosen.isEmpty())
            LoadLogPageConfigurationFile(chosen);
    } catch (const platform::Error& e) {
        if (e.number() != platform::kCancelError)
            Common::ReportError(e, QStringLiteral("CorvelSetup.LogPageConfigurationSelectCmd_Click"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.LogPageConfigurationSelectCmd_Click"));
    }
}

void CorvelSetup::LogPageConfigurationFileSaveCmd_Click() {
    std::optional<ConfigSelectorHold> selector(std::in_place, *this);
    if (!selector->taken())
        return;
    try {
        platform::FileRequest request;
        request.title = QStringLiteral("Specify a file in which to save Log Page Display configuration");
        request.filter = kLayoutFilter;
        request.defaultExt = QStringLiteral(".txt");
        request.initDir = layoutFolder();
        request.fileName = LogPageConfigurationFilename.text();
        request.cancelError = true;
        request.overwritePrompt = true;
        const QString chosen = platform::Dialogs::current().saveFile(request);
        if (chosen.isEmpty())
            return;
        LogPageConfigurationFilename.setText(chosen);
        rememberLayoutFile(chosen);
        // The dialog is done with before the file is written.
        selector.reset();
        Common::DebugLog(QStringLiteral("LogPageConfigurationFileSaveCmd_Click, ConfigSelector.Filename = ") + chosen);
        emit configNotices().layoutFileSaveRequested();
    } catch (const platform::Error& e) {
        if (e.number() != platform::kCancelError)
            Common::ReportError(e, QStringLiteral("CorvelSetup.LogPageConfigurationFileSaveCmd_Click"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.LogPageConfigurationFileSaveCmd_Click"));
    }
}

void CorvelSetup::FreqDecimals_KeyUp(int&, int) {
    try {
        Common::SaveSetting(kLayoutApp, QStringLiteral("Configuration"), QStringLiteral("FreqPrecision"), FreqDecimals.text());
        emit configNotices().logGridFormatRequested();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.FreqDecimals_KeyUp"));
    }
}

void CorvelSetup::PowerDecimals_KeyUp(int&, int) {
    try {
        Common::SaveSetting(kLayoutApp, QStringLiteral("Configuration"), QStringLiteral("PowerPrecision"),
                            PowerDecimals.text());
        emit configNotices().logGridFormatRequested();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.PowerDecimals_KeyUp"));
    }
}

void CorvelSetup::ResetLogPageDisplayHeightWidthCmd_Click() {
    try {
        const double height = FontPictureBox.textHeight(QStringLiteral("M"));
        ConfigNotices& notices = configNotices();
        emit notices.logRowHeightChanged(height);
        Common::DebugLog(
            QStringLiteral("CorvelSetup.ResetLogPageDisplayHeightWidthCmd_Click, CorvelMain.LogGrid.RowHeight = ") +
            QString::number(static_cast<int>(height)));
        Common::SaveSetting(kLayoutApp, QStringLiteral("Configuration"), QStringLiteral("LogRowHeight"),
                            QString::number(static_cast<int>(height)));
        emit notices.logGridColumnWidthsResetRequested();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.ResetLogPageDisplayHeightWidthCmd_Click"));
    }
}

void CorvelSetup::SetLogPanelFontMetrics(const QString& name, float size, bool bold, bool italic) {
    try {
        Common::DebugLog(QStringLiteral("CorvelSetup.SetLogPanelFontMetrics, FontName = ") + name +
                         QStringLiteral(", FontSize = ") + QString::number(size) + QStringLiteral(", FonBold = ") +
                         Common::TrueFalseText(bold) + QStringLiteral(", FontItalic = ") + Common::TrueFalseText(italic));
        emit configNotices().logPanelFontChanged(name, size, bold, italic);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.SetLogPanelFontMetrics"));
    }
}

namespace CorvelModule {

void SaveLogFrameVisibility() {
    try {
        CorvelSetup& setup = corvelSetup();
        std::vector<std::pair<QString, QString>> visible;
        for (int i = 0; i < 8; ++i)
            visible.emplace_back(QStringLiteral("LogFrameVisible") + QString::number(i),
                                 QString::number(setup.LogFrameVisible[i].value()));
        Common::SaveSettings(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), visible);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.SaveLogFrameVisibility"));
    }
}

void SaveLogLayoutGridColumnWidths() {
    try {
        std::vector<std::pair<QString, QString>> widths;
        // A width may have a fraction, written with the operator's decimal mark.
        for (int k = 0; k < 3; ++k)
            widths.emplace_back(QStringLiteral("LogLayoutColumnWidth") + QString::number(k),
                                QString::number(corvelSetup().LogLayout.columnWidth(k), 'g', 15)
                                    .replace(QLatin1Char('.'), QLocale().decimalPoint()));
        Common::SaveSettings(QStringLiteral("Varnoke"), QStringLiteral("LogGrid"), widths);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.SaveLogLayoutGridColumnWidths"));
    }
}

} // namespace CorvelModule

// A long session in the shown main window, as a new user spends a first hour:
// Capture and the award tracking window shown, every report button of the
// Check Progress tab, a recompute, every command of the submission window (Assemble
// Submission first), of the DXCC credits window and of the award tracking window,
// the queue printed with and without its preview, an address report, an
// import; after each the command lock is free. Then both
// configuration windows closed with their close boxes and opened again from
// every button that opens them, and the main window closed with its close box:
// every window goes, the program ends once, the settings and the log stay.
#include "QSORecordFixture.h"

#include "adif/import/ImportQSOsTab.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/credits/DXCCCreditUI.h"
#include "platform/forms/EventLoop.h"
#include "capture/Capture.h"
#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "platform/print/PrintJob.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/print/PrintPreview.h"
#include "qsl/QSLTab.h"
#include "reports/CheckProgressTab.h"
#include "reports/submission/DXCCSubmission.h"
#include "common/Options.h"
#include "support/UrlCatcher.h"

#include <QApplication>
#include <algorithm>
#include <memory>
#include <QFile>
#include <QPushButton>

namespace {

// The operator of a first hour: every question declined (No, Cancel, or OK
// where it is the only button), every file, folder, font and colour dialog
// cancelled, every input box left empty. What was asked is kept.
class DecliningOperator : public platform::Dialogs {
public:
    QStringList asked;

protected:
    int doMsgBox(const QString& prompt, int style, const QString&) override {
        asked << prompt;
        switch (style & 7) {
        case platform::vbYesNo: return platform::vbNo;
        case platform::vbYesNoCancel:
        case platform::vbOKCancel:
        case platform::vbRetryCancel: return platform::vbCancel;
        case platform::vbAbortRetryIgnore: return platform::vbAbort;
        default: return platform::vbOK;
        }
    }
    QString doInputBox(const QString& prompt, const QString&, const QString&) override {
        asked << prompt;
        return QString();
    }
    bool doFile(platform::FileRequest& request, bool) override {
        asked << request.title;
        return false;
    }
    QString doPickFolder(const QString& title, const QString&) override {
        asked << title;
        return QString();
    }
    std::optional<platform::FontChoice> doPickFont(const platform::FontChoice&) override { return std::nullopt; }
    std::optional<long> doPickColor(long) override { return std::nullopt; }
};

void click(platform::forms::CommandButton& button) { QTest::mouseClick(button.button(), Qt::LeftButton); }

bool shownAndEnabled(platform::forms::CommandButton& button) {
    return button.button()->isVisible() && button.button()->isEnabled();
}

} // namespace

TEST_F(QSORecordTest, ALongSessionLeavesTheConfigurationWindowsAndTheProgramsEndWorking) {
    CorvelMain& main = startOnNewLog();
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {QStringLiteral("K1XYZ"), QStringLiteral("DL1ABC"), QStringLiteral("JA1XYZ"),
                                QStringLiteral("G3ABC"), QStringLiteral("W1AW")});
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    corvelSetup().BackupOnShutdownCheck.setValue(1);
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    UrlCatcher opened;
    std::unique_ptr<DecliningOperator> user = std::make_unique<DecliningOperator>();
    platform::Dialogs::install(user.get());
    // After each operation no command holds the lock and no box counts as
    // open (either makes the Config buttons refuse).
    const auto lockFree = [&main](const QString& after) {
        EXPECT_FALSE(main.MainCommandInProgress()) << "the command lock is still held after " << after.toStdString();
        if (main.MainCommandInProgress())
            main.SetCommandInProgress(false);
        EXPECT_TRUE(platform::forms::nonModalAllowed()) << "a box counts as open after " << after.toStdString();
    };

    // Capture and the award tracking window, shown from their buttons.
    click(main.CaptureCmd);
    EXPECT_TRUE(capture().visible());
    main.window()->activateWindow();
    main.TabbedDialog.setTab(2);
    CheckProgressTab& tab = checkProgressTab();
    click(tab.RealtimeProgressDisplayCmd[4]);
    EXPECT_TRUE(awardProgressUI().visible());
    main.window()->activateWindow();

    // Every report button of the Check Progress tab.
    const auto pressAll = [&](platform::forms::ControlArray<platform::forms::CommandButton>& buttons,
                              const char* array, std::initializer_list<int> skip) {
        for (int i = 0; i < 40; ++i) {
            if (!buttons.exists(i) || std::find(skip.begin(), skip.end(), i) != skip.end())
                continue;
            main.TabbedDialog.setTab(2);
            if (!shownAndEnabled(buttons[i]))
                continue;
            const QString name = QString::fromLatin1(array) + QStringLiteral("(%1) \"").arg(i) + buttons[i].caption() +
                                 QLatin1Char('"');
            SCOPED_TRACE(name.toStdString());
            click(buttons[i]);
            lockFree(name);
        }
    };
    pressAll(tab.WorkedAllCmd, "WorkedAllCmd", {});
    // Stats: all but Recompute (below) and Select Calls (a file of callsigns).
    pressAll(tab.StatsCmd, "StatsCmd", {5, 6});
    pressAll(tab.DXCCProgressReportCmd, "DXCCProgressReportCmd", {});
    pressAll(tab.VUCCProgressCmd, "VUCCProgressCmd", {});
    for (auto* button : {tab.MaidenFieldCmd.get(), tab.MaidenGridCmd.get(), tab.DXCCbyQSLModeReportCmd.get()}) {
        main.TabbedDialog.setTab(2);
        if (button && shownAndEnabled(*button)) {
            click(*button);
            lockFree(button->caption());
        }
    }

    // A recompute, without its question.
    tab.InhibitRecomputeQuery();
    click(tab.ReComputeCmd);
    lockFree(QStringLiteral("Recompute"));

    // Assemble Submission of DXCC, from the submission window.
    main.TabbedDialog.setTab(2);
    click(tab.SubmissionCmd[0]);
    DXCCSubmission& submission = dxccSubmission();
    ASSERT_TRUE(submission.visible());
    click(submission.AssembleSubmissionCmd);
    lockFree(QStringLiteral("Assemble Submission"));
    // Then every other command of the submission window and of the DXCC
    // credits window, as a newcomer tries them.
    const auto pressEvery = [&](platform::forms::Form& window, const char* which) {
        for (QPushButton* button : window.window()->findChildren<QPushButton*>()) {
            const QString caption = button->text();
            if (!window.visible())
                window.show();
            if (!button->isVisible() || !button->isEnabled() || caption.contains(QStringLiteral("Download")) ||
                caption.contains(QStringLiteral("Help")))
                continue;
            const QString name = QString::fromLatin1(which) + QStringLiteral(" \"") + caption + QLatin1Char('"');
            SCOPED_TRACE(name.toStdString());
            QTest::mouseClick(button, Qt::LeftButton);
            lockFree(name);
        }
    };
    pressEvery(submission, "submission window");
    submission.window()->close();
    main.TabbedDialog.setTab(2);
    ASSERT_TRUE(main.DXCCCreditUpdateCmd);
    click(*main.DXCCCreditUpdateCmd);
    ASSERT_TRUE(dxccCreditUI().visible());
    pressEvery(dxccCreditUI(), "credits window");
    pressEvery(awardProgressUI(), "award tracking window");
    main.window()->activateWindow();

    // The QSL queue: two QSOs queued, printed as cards to a file, and an
    // address file of the queue.
    main.TabbedDialog.setTab(0);
    LogPageDisplay& display = logPageDisplay();
    display.popAddToQueue.onClick();
    display.LogPrevCmd_Click();
    display.popAddToQueue.onClick();
    lockFree(QStringLiteral("Add to QSL Queue"));
    main.TabbedDialog.setTab(1);
    QSLTab& qsl = qslTab();
    Options::SetPrinterName(platform::print::kPdfPrinter);
    qsl.QSLMode[0].setValue(true);
    qsl.QSLPrintPreviewCheck.setValue(0);
    qsl.PrintQSLQueueCmd.onClick();
    lockFree(QStringLiteral("Print QSL Queue"));
    // The preview of the cards, closed with its close box.
    qsl.QSLPrintPreviewCheck.setValue(1);
    qsl.PrintQSLQueueCmd.onClick();
    lockFree(QStringLiteral("Print QSL Queue with its preview"));
    if (printPreview().visible())
        printPreview().window()->close();
    EXPECT_FALSE(printPreview().visible());
    lockFree(QStringLiteral("the preview's close box"));
    qsl.QSLPrintPreviewCheck.setValue(0);
    qsl.DisplayAddressCmd.onClick();
    lockFree(QStringLiteral("the QSL Address Report"));
    qsl.QSLMode[5].setValue(true);
    qsl.PrintQSLQueueCmd.onClick();
    lockFree(QStringLiteral("the queue to an ADIF file"));

    // An import, its file dialog cancelled, then one of a file.
    main.TabbedDialog.setTab(4);
    ImportQSOsTab& import = importQSOsTab();
    click(import.ImportCmd);
    lockFree(QStringLiteral("a cancelled import"));
    const QString file = databases() + QStringLiteral("/standard-small.adi");
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_SOURCE_DIR") + QStringLiteral("/tests/adif/data/standard-small.adi"),
                            file));
    platform::Dialogs::install(dialogs.get());
    dialogs->answerFile(file);
    click(import.ImportCmd);
    platform::Dialogs::install(user.get());
    lockFree(QStringLiteral("an import"));
    const int logged = CorvelModule::LogSize();

    // Both configuration windows closed with their close boxes, then opened
    // again from every button that opens them.
    const struct {
        int tab;
        int button;
        platform::forms::Form* window;
    } configs[] = {{0, 0, &corvelSetup()}, {2, 2, &corvelSetup()}, {3, 3, &corvelSetup()}, {1, 1, &qslSetup()},
                   {4, 4, &corvelSetup()}, {5, 5, &corvelSetup()}};
    for (const auto& c : configs) {
        SCOPED_TRACE("Config on tab " + std::to_string(c.tab));
        main.TabbedDialog.setTab(c.tab);
        ASSERT_TRUE(shownAndEnabled(main.ConfigCmd[c.button]));
        click(main.ConfigCmd[c.button]);
        ASSERT_TRUE(c.window->visible());
        c.window->window()->close();
        EXPECT_FALSE(c.window->visible());
        EXPECT_TRUE(c.window->isLoaded()) << "the close box hides the configuration windows";
        click(main.ConfigCmd[c.button]);
        EXPECT_TRUE(c.window->visible()) << "opened again after its close box";
        c.window->window()->close();
    }

    // The main window's close box: every window goes, the program ends once,
    // with the settings written and the log as it was.
    platform::Dialogs::install(dialogs.get());
    user.reset();
    int ends = 0;
    main.onProgramEnd = [&ends] { ++ends; };
    main.window()->close();
    closed = true;
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(main.isLoaded());
    QStringList left;
    for (const platform::forms::Form* window : platform::forms::Forms::all())
        left << window->name();
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    QStringList shown;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shown << window->objectName();
    EXPECT_TRUE(shown.isEmpty()) << "still shown: " << shown.join(QLatin1Char(' ')).toStdString();
    const QByteArray ini = testsupport::readFile(settingsFile());
    for (const char* key : {"CorvelMainWidth=", "CaptureWidth=", "AwardProgressUIWidth=", "CorvelSetupWidth="})
        EXPECT_TRUE(ini.contains(key)) << key;
    CorvelModule::CloseLog();
    dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    EXPECT_EQ(rs.recordCount(), logged);
    rs.close();
    db.close();
}

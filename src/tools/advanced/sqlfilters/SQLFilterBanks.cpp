/*
 * Runs the frame of SQL filters, showing one bank of rows at a time. The rows of all banks exist
 * together and overlap in the grid, so switching banks changes only what is visible and hidden
 * boxes keep their texts. VisibleSQLQueryBank is the shared state: the switch and
 * DisplaySQLQueryBankForIndex set it, redraw, then store it for the next Form_Load. A Filter
 * button runs no query itself but sends a notice with the filter's index. Save and Restore hand
 * SQLFilterFile small functions that read or set the boxes.
 */
#include "tools/advanced/sqlfilters/SQLFilterBanks.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Link.h"
#include "common/Settings.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Layouts.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "tools/AdvancedFilter.h"
#include "tools/AdvancedFilterNotices.h"
#include "tools/advanced/sqlfilters/SQLFilterFile.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

const QString kBanksApp = QStringLiteral("Varnoke");
const QString kBanksSection = QStringLiteral("Configuration");
const QString kFilterTip =
    QStringLiteral("display QSOs that match the SQL query; CTRL-click to refine the existing Log Page Display filter");

// "4b+1-4b+4", the numbers the operator sees for bank b.
QString bankNumbers(int bank) {
    // Bank 2 gives 2 * 4 + 1 = 9 and 2 * 4 + 4 = 12, so "9-12".
    return QString::number(bank * SQLFilterBanks::kPerBank + 1) + QLatin1Char('-') +
           QString::number(bank * SQLFilterBanks::kPerBank + SQLFilterBanks::kPerBank);
}

// The file dialog of Save and Restore: the remembered folder and pathname,
// ".txt", the one file type; a cancel throws the cancel error.
platform::FileRequest filterFileRequest(bool save) {
    platform::FileRequest request;
    // The program folder is offered until a file has been chosen once.
    request.initDir =
        Common::GetStringSetting(kBanksApp, kBanksSection, QStringLiteral("SQLFilterDirectory"), platform::sys::programFolder());
    // The bare default name serves only until a file is chosen; from then on the setting holds a
    // full pathname.
    request.fileName = Common::GetStringSetting(kBanksApp, kBanksSection, QStringLiteral("SQLFilterFilename"),
                                                QStringLiteral("SQLLogFilters"));
    request.defaultExt = QStringLiteral(".txt");
    request.filter = QStringLiteral("Text (*.txt)|*.txt");
    // Since a cancel throws, the caller needs no test of the pathname before it remembers and uses
    // it.
    request.cancelError = true;
    // Restore accepts only an existing file, while Save may name a new one and asks before
    // replacing an old one.
    request.fileMustExist = !save;
    request.overwritePrompt = save;
    return request;
}

void rememberFilterFile(const QString& pathname) {
    // The folder is derived from the same pathname and both are saved together, so the two
    // settings stay in step.
    Common::SaveSettings(kBanksApp, kBanksSection,
                         {{QStringLiteral("SQLFilterDirectory"), Common::ContainingDirectory(pathname)},
                          {QStringLiteral("SQLFilterFilename"), pathname}});
}

} // namespace

// Members are initialised in the order the class declares them, not in the order listed here. The
// frame has to stay declared ahead of the three buttons, because their initialisers call its
// widget().
SQLFilterBanks::SQLFilterBanks(AdvancedFilter& window)
    : SQLQueryFilterFrame(window.client(), QStringLiteral("SQL Query Filters")),
      SwitchSQLQueryBankCmd(SQLQueryFilterFrame.widget(), QStringLiteral("~")),
      SaveSQLFiltersCmd(SQLQueryFilterFrame.widget(), QStringLiteral("Save")),
      RestoreSQLFiltersCmd(SQLQueryFilterFrame.widget(), QStringLiteral("Restore")), window_(window) {
    QWidget* frame = SQLQueryFilterFrame.widget();
    for (int n = 0; n < kFilters; ++n) {
        SQLQueryLabel.add(n, frame, QString::number(n + 1));
        SQLCaption.add(n, frame)
            .setToolTipText(QStringLiteral("label for invocation button in the Filter panel on the Main window's "
                                           "\"Log QSOs\" tab"));
        SQLquery.add(n, frame).setToolTipText(QStringLiteral("SQL query - double-click to append ADIF field name"));
        SQLFilterCmd.add(n, frame, QStringLiteral("Filter")).setToolTipText(kFilterTip);
    }
    SwitchSQLQueryBankCmd.setToolTipText(QStringLiteral("click to switch SQL Query Filter banks"));
    SaveSQLFiltersCmd.setToolTipText(QStringLiteral("save all SQL filter definitions to a text file"));
    RestoreSQLFiltersCmd.setToolTipText(QStringLiteral("restore all SQL filter definitions from a text file"));

    using platform::forms::TextBox;
    using platform::forms::CommandButton;
    SQLquery.bind(&TextBox::onKeyDown, [this](int n, int& keyCode, int shift) { SQLquery_KeyDown(n, keyCode, shift); });
    SQLquery.bind(&TextBox::onDblClick, [this](int n) { SQLquery_DblClick(n); });
    // Both the press and the click are bound, because the click handler receives no shift state
    // and depends on what the press recorded.
    SQLFilterCmd.bind(&CommandButton::onMouseDown,
                      [this](int n, int button, int shift, double, double) { SQLFilterCmd_MouseDown(n, button, shift); });
    SQLFilterCmd.bind(&CommandButton::onClick, [this](int n) { SQLFilterCmd_Click(n); });
    SwitchSQLQueryBankCmd.onClick = [this] { SwitchSQLQueryBankCmd_Click(); };
    SaveSQLFiltersCmd.onClick = [this] { SaveSQLFiltersCmd_Click(); };
    RestoreSQLFiltersCmd.onClick = [this] { RestoreSQLFiltersCmd_Click(); };
}

void SQLFilterBanks::buildLayout() {
    using platform::forms::Rows;
    auto* grid = new QGridLayout(SQLQueryFilterFrame.widget());
    grid->addWidget(Rows::caption(QStringLiteral("Caption")), 0, 1);
    grid->addWidget(Rows::caption(QStringLiteral("SQL expression")), 0, 2);
    for (int n = 0; n < kFilters; ++n) {
        // Filter 6 goes to row 1 + 6 % 4 = 3, where filters 2, 10 and 14 also sit. Visibility
        // alone keeps them apart.
        const int row = 1 + n % kPerBank;
        grid->addWidget(SQLQueryLabel[n].widget(), row, 0);
        grid->addWidget(SQLCaption[n].widget(), row, 1);
        grid->addWidget(SQLquery[n].widget(), row, 2);
        grid->addWidget(SQLFilterCmd[n].widget(), row, 3);
    }
    grid->setColumnStretch(2, 1);
    SQLquery[0].widget()->setMinimumWidth(platform::forms::twipsToPixelsX(6000));
    auto* commands = new QHBoxLayout;
    commands->addWidget(Rows::caption(QStringLiteral("Item name")));
    // The selector belongs to the window but is placed here because a double-click in an
    // expression box appends its text.
    commands->addWidget(window_.FieldNameCombo.widget());
    commands->addStretch(1);
    commands->addWidget(SwitchSQLQueryBankCmd.widget());
    commands->addWidget(SaveSQLFiltersCmd.widget());
    commands->addWidget(RestoreSQLFiltersCmd.widget());
    // The command row is row 5, just below the four filter rows, and spans all four columns.
    grid->addLayout(commands, 1 + kPerBank, 0, 1, 4);
}

void SQLFilterBanks::Form_Load() {
    // Without a stored setting the first bank is shown.
    VisibleSQLQueryBank =
        Common::GetIntegerSetting(kBanksApp, kBanksSection, QStringLiteral("SQLQueryBank"), QStringLiteral("0"));
    DisplaySQLQueryBank(VisibleSQLQueryBank);
}

// Redraws the frame for the given bank. It neither changes VisibleSQLQueryBank nor stores it; that
// is left to the callers.
void SQLFilterBanks::DisplaySQLQueryBank(int bank) {
    try {
        SQLQueryFilterFrame.setCaption(QStringLiteral("SQL Query Filters ") + bankNumbers(bank));
        // The switch's tooltip names the bank the next click brings up. After bank 3 that is bank
        // 0, "1-4".
        const int next = bank == kLastBank ? 0 : bank + 1;
        SwitchSQLQueryBankCmd.setToolTipText(QStringLiteral("click to display SQL Query Filters ") + bankNumbers(next));
        // Every row is hidden first, so the method needs no knowledge of which bank was showing
        // before.
        for (int n = 0; n < kFilters; ++n) {
            SQLQueryLabel[n].setVisible(false);
            SQLquery[n].setVisible(false);
            SQLFilterCmd[n].setVisible(false);
            SQLCaption[n].setVisible(false);
        }
        // A damaged stored bank leaves every row hidden and its first missing
        // row reported.
        for (int n = bank * kPerBank; n < bank * kPerBank + kPerBank; ++n) {
            SQLQueryLabel[n].setVisible(true);
            SQLquery[n].setVisible(true);
            SQLFilterCmd[n].setVisible(true);
            SQLFilterCmd[n].setToolTipText(kFilterTip);
            SQLCaption[n].setVisible(true);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.DisplaySQLQueryBank"));
    }
}

void SQLFilterBanks::storeBank() {
    Common::SaveSetting(kBanksApp, kBanksSection, QStringLiteral("SQLQueryBank"), QString::number(VisibleSQLQueryBank));
}

void SQLFilterBanks::SwitchSQLQueryBankCmd_Click() {
    try {
        window_.FocusTrap.setFocus();
        // The mask wraps the count, as 3 + 1 = 4 and 4 & 3 = 0. It also brings a number outside
        // the range back into 0 to 3: from 9 the next bank is 10 & 3 = 2. It relies on there being
        // four banks, so a change of kFilters or kPerBank must change it too.
        VisibleSQLQueryBank = (VisibleSQLQueryBank + 1) & 3;
        DisplaySQLQueryBank(VisibleSQLQueryBank);
        // DisplaySQLQueryBank reports its own exceptions instead of passing them on, so the bank
        // is stored even if drawing failed.
        storeBank();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.SwitchSQLQueryBankCmd_Click"));
    }
}

void SQLFilterBanks::DisplaySQLQueryBankForIndex(int index) {
    try {
        currentQSONotices().focusDefaultBox();
        window_.show();
        window_.setWindowState(0);
        // Integer division finds the filter's bank: index 13 gives 13 / 4 = 3, the bank of indexes
        // 12 to 15. The index counts from 0, unlike the labels.
        VisibleSQLQueryBank = index / kPerBank;
        DisplaySQLQueryBank(VisibleSQLQueryBank);
        storeBank();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.DisplaySQLQueryBankForIndex"));
    }
}

void SQLFilterBanks::SQLquery_KeyDown(int index, int keyCode, int shift) {
    try {
        // Ctrl+A selects the whole text. The shift state is compared for equality, so Ctrl held
        // with another modifier does not count.
        if (shift == 2 && keyCode == 65) {
            platform::forms::TextBox& box = SQLquery[index];
            box.setSelStart(0);
            box.setSelLength(static_cast<int>(box.text().size()));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.SQLquery_KeyDown"));
    }
}

void SQLFilterBanks::SQLquery_DblClick(int index) {
    try {
        platform::forms::TextBox& box = SQLquery[index];
        // The name is added at the end of the text, wherever the caret stands, and with no space
        // between.
        box.setText(box.text() + window_.FieldNameCombo.text());
        // The text is read again for its new length, so the caret lands after the added name and
        // typing goes on from there.
        box.setSelStart(static_cast<int>(box.text().size()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.SQLquery_DblClick"));
    }
}

void SQLFilterBanks::SQLFilterCmd_MouseDown(int index, int button, int shift) {
    (void)index;
    (void)button;
    // Kept in the window until SQLFilterCmd_Click reads it; the index and the button play no part.
    window_.FilterShiftState = shift;
}

void SQLFilterBanks::SQLFilterCmd_Click(int index) {
    try {
        // The flag is true for a press with Ctrl alone, which asks for the existing display filter
        // to be refined. Any other state sends false.
        emit advancedFilterNotices().sqlFilterApplied(index, window_.FilterShiftState == 2);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.SQLFilterCmd_Click"));
    }
}

// A file command: the focus on the trap, the dialog, the file's place
// remembered, then the file written or read. Cancel is silent; any other
// failure goes to the error log under the command's trace name.
static void runFilterFileCommand(AdvancedFilter& window, bool save, const QString& trace,
                                 const std::function<void(const QString&)>& body) {
    try {
        window.FocusTrap.setFocus();
        platform::FileRequest request = filterFileRequest(save);
        platform::Dialogs& dialogs = platform::Dialogs::current();
        const QString pathname = save ? dialogs.saveFile(request) : dialogs.openFile(request);
        // The place is remembered before the file is touched, so the dialog offers it again even
        // when the reading or writing fails.
        rememberFilterFile(pathname);
        body(pathname);
    } catch (const platform::Error& e) {
        // platform::Error has its own handler, placed first, because the error number is needed to
        // tell a cancel from a failure.
        if (e.number() != platform::kCancelError)
            Common::ReportError(e, trace);
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

void SQLFilterBanks::SaveSQLFiltersCmd_Click() {
    runFilterFileCommand(window_, true, QStringLiteral("AdvancedFilter.SaveSQLFiltersCmd_Click"),
                         [this](const QString& pathname) {
                             // The boxes of hidden banks are read as well, so the file gets every
                             // filter and not just the bank shown.
                             SQLFilterFile::Write(
                                 pathname, [this](int n) { return SQLCaption[n].text(); },
                                 [this](int n) { return SQLquery[n].text(); });
                         });
}

void SQLFilterBanks::RestoreSQLFiltersCmd_Click() {
    // Each text set runs its box's change handler: the main window's button
    // and the stored filter follow.
    runFilterFileCommand(window_, false, QStringLiteral("AdvancedFilter.RestoreSQLFiltersCmd_Click"),
                         [this](const QString& pathname) {
                             // The boxes are filled while the file is read. If reading fails
                             // partway, the filters already read keep their new texts and the
                             // later ones their old.
                             SQLFilterFile::Read(
                                 pathname, [this](int n, const QString& text) { SQLCaption[n].setText(text); },
                                 [this](int n, const QString& text) { SQLquery[n].setText(text); });
                         });
}

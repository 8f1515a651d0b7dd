#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

class AdvancedFilter;

// The SQL Query Filters frame of the advanced filter window: the sixteen
// filters' caption and expression boxes shown four at a time in four banks,
// each row with its Filter button, the bank switch "~", and Save and Restore
// of all sixteen to a text file. The boxes are the filters' live store; the
// window reaches them as its SQLCaption and SQLquery.
class SQLFilterBanks {
public:
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    static constexpr int kFilters = 16;
    static constexpr int kPerBank = 4;
    static constexpr int kLastBank = kFilters / kPerBank - 1;

    explicit SQLFilterBanks(AdvancedFilter& window);

    platform::forms::Frame SQLQueryFilterFrame;
    ControlArray<platform::forms::Label> SQLQueryLabel;
    ControlArray<platform::forms::TextBox> SQLCaption;
    ControlArray<platform::forms::TextBox> SQLquery;
    ControlArray<platform::forms::CommandButton> SQLFilterCmd;
    platform::forms::CommandButton SwitchSQLQueryBankCmd;
    platform::forms::CommandButton SaveSQLFiltersCmd;
    platform::forms::CommandButton RestoreSQLFiltersCmd;

    // The bank shown, 0-3: filters 4b to 4b + 3.
    int VisibleSQLQueryBank = 0;

    // Lays the rows out in the frame (rows n, n + 4, n + 8 and n + 12 share
    // one place) with the window's item name selector under them.
    void buildLayout();
    // At the window's load: the bank stored under Configuration\SQLQueryBank.
    void Form_Load();

    void DisplaySQLQueryBank(int bank);
    void DisplaySQLQueryBankForIndex(int index);
    void SwitchSQLQueryBankCmd_Click();
    void SQLquery_KeyDown(int index, int keyCode, int shift);
    void SQLquery_DblClick(int index);
    void SQLFilterCmd_MouseDown(int index, int button, int shift);
    void SQLFilterCmd_Click(int index);
    void SaveSQLFiltersCmd_Click();
    void RestoreSQLFiltersCmd_Click();

private:
    void storeBank();
    AdvancedFilter& window_;
};

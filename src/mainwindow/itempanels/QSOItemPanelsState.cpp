// The item panels' state: the ignore flags with which code keeps its own
// writes of item controls from being taken for the operator's edits, the
// visibility defaults, the frequency edit state, and the wiring of the item
// boxes' Change and the selectors' Click to their reactions.
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemValueRules.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "awards/credits/DXCCCreditModule.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "interop/siblings/LogPageColors.h"
#include "mainwindow/itempanels/ItemPanels.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/MainFrame.h"
#include "platform/core/Error.h"
#include "platform/forms/DefaultInstance.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTableView>

namespace {

void checkPanelItem(int item) {
    if (item < 0 || item >= Item::Count)
        throw platform::Error(platform::err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

} // namespace

void QSOItemPanels::buildPanelHandlers(platform::forms::DataControl& logPosition) {
    Fieldbox.bind(&TextBox::onChange, [this](int item) { Fieldbox_Change(item); });
    Fieldcombo.bind(&ComboBox::onClick, [this](int item) { Fieldcombo_Click(item); });
    const char* const keys[] = {"E  - entity verified", "B  - entity and band verified", "M  - entity and mode verified"};
    for (int key = 12; key <= 14; ++key) {
        Label& label = QSLKey.add(key, LogQSOsPage, QString::fromLatin1(keys[key - 12]));
        label.setVisible(false);
    }
    QSLKeyText.move(120, 240, 1560, 1680);
    QSLKeyText.setCaption(QStringLiteral("R  - requested\nY  - confirmed\nS  - submitted\nV  - verified\nI  - invalid\nX  - expired"));
    struct Sample {
        int index;
        const char* caption;
    };
    constexpr Sample samples[] = {{DDEClientModule::LogPageDisplayBackgroundColorLotW, "LoTW"},
                                  {DDEClientModule::LogPageDisplayBackgroundColoreQSL, "eQSL AG"},
                                  {DDEClientModule::LogPageDisplayBackgroundColorLotWeQSL, "both"}};
    double sampleTop = QSLKeyText.top() + QSLKeyText.height();
    for (const Sample& sample : samples) {
        Label& swatch = KeySwatch.add(sample.index, QSLKeyFrame.widget());
        swatch.move(120, sampleTop + 15, 450, 225);
        swatch.label()->setFrameShape(QFrame::Box);
        KeySwatchCaption.add(sample.index, QSLKeyFrame.widget(), QString::fromLatin1(sample.caption))
            .move(690, sampleTop, 990, 255);
        sampleTop += 300;
    }
    QSLKeyFrame.move(0, 0, 1800, sampleTop + 60);
    PaintKeySwatches();
    QSLKeyFrame.setVisible(false);
    OnlineQSLFrame.add(3, LogQSOsPage, QStringLiteral("QRZ")).setVisible(false);
    // The DXCC Credits window's Selected QSO panel reads the current QSO here.
    DXCCCreditModule::SetCurrentQSOItemSource([](int item) {
        if (!MainFrame::Exists() || !qsoItemPanels().Fieldbox.exists(item))
            return QString();
        return ItemValueRules::CreditsWindowItemText(item, qsoItemPanels().Fieldbox[item].text());
    });
    // Flags left over from the previous row do not outlive a move, and the
    // resubmit warnings may come again for the row now current.
    auto reposition = logPosition.onReposition;
    logPosition.onReposition = [this, reposition] {
        ClearIgnoreFlags();
        CorvelModule::CleareQSLLoTWClublogQRZChangeWarnings();
        if (reposition)
            reposition();
    };
}

void QSOItemPanels::PaintKeySwatches() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        for (int index : KeySwatch.indexes())
            KeySwatch[index].setBackColor(DDEClientModule::LogPageColorDisplayColor(index));
    });
}

bool QSOItemPanels::GetIgnoreFieldComboClick(int item) {
    Common::ProcedureScope scope("CorvelMain");
    try {
        checkPanelItem(item);
        return IgnoreFieldComboClick[item];
    } catch (const std::exception& e) {
        scope.report(e);
        return false;
    }
}

void QSOItemPanels::SetRestoreQSLMsg(bool value) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        RestoreQSLMsg = value;
    });
}

void QSOItemPanels::ClearFreqFieldsModified() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        TXFreqModified = false;
        TXFreqBeforeEdit = FormatBox.exists(Item::Freq) ? FormatBox[Item::Freq].text() : QString();
        RXFreqModified = false;
        RXFreqBeforeEdit = FormatBox.exists(Item::FREQ_RX) ? FormatBox[Item::FREQ_RX].text() : QString();
    });
}

void QSOItemPanels::ClearIgnoreFlags() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        int columns = Item::Count;
        if (QTableView* view = logPageDisplay().LogGrid.tableView(); view && view->model())
            columns = view->model()->columnCount();
        // One column per item; a column past the items is a subscript error
        // that ends the loop.
        for (int item = 0; item < columns; ++item) {
            checkPanelItem(item);
            IgnoreFieldBoxChange[item] = false;
            IgnoreFieldComboClick[item] = false;
            IgnoreFormatBoxChange[item] = false;
        }
    });
}

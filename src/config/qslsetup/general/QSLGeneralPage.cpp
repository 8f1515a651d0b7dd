// The QSL configuration window's "General" tab: the QSL queue's frame, the
// Sync All frame and the options of every service, in two columns.
#include "config/qslsetup/general/QSLGeneralPage.h"

#include "config/qslsetup/QSLSetup.h"

#include "common/ProcedureScope.h"
#include "config/setup/CorvelSetup.h"

#include "platform/forms/Layouts.h"

#include <QGridLayout>

namespace {

// Wires the page's own button and its one per-log box, and arranges all the General controls in
// two columns. The helper here turns a box's state into the text that is stored, so a ticked box
// becomes "1". The award boxes, date format buttons and Sync All boxes are control arrays filled
// by buildQueueOptions and buildSyncAllOptions, which must both have run before the layout walks
// them. A click on the per-log box passes through store to the window, which writes it to the log.
QString generalCheckValue(const platform::forms::CheckBox& box) { return QString::number(box.value()); }

} // namespace

QSLGeneralPage::QSLGeneralPage(QSLSetup& window, QWidget* client) : window_(window), client_(client) {}

void QSLGeneralPage::store(const QString& name, const QString& value) { window_.store(name, value); }

void QSLGeneralPage::wireGeneralPage() {
    // Only these two controls are wired here; the queue's are wired in wireQueueOptions and Sync
    // All's in buildSyncAllOptions.
    AddRequestedNoConfirmation.onClick = [this] { AddRequestedNoConfirmation_Click(); };
    ConfigLogCmd.setToolTipText(QStringLiteral("click to display the Configuration window"));
    ConfigLogCmd.onClick = [this] { ConfigLogCmd_Click(); };
}

// The open log's own option, stored at once; not while a log's values are
// being put into the window.
void QSLGeneralPage::AddRequestedNoConfirmation_Click() {
    Common::ProcedureScope("QSLSetup").guard([this] {
        store(QStringLiteral("AddRequestedNoConfirmation"), generalCheckValue(AddRequestedNoConfirmation));
    });
}

void QSLGeneralPage::ConfigLogCmd_Click() {
    Common::ProcedureScope("QSLSetup").guard([] {
        // Kept as a reference so that the calls below act on the one Configuration window.
        CorvelSetup& setup = corvelSetup();
        // The tab is chosen before the window is shown, so it does not first appear on another
        // one.
        setup.SetupTab.setTab(0);
        setup.show();
        setup.setWindowState(0);
    });
}

// General: the QSL queue's filling and the options of every service.
void QSLGeneralPage::layoutGeneralPage(QWidget* page) {
    using platform::forms::Columns;
    using platform::forms::Rows;
    Columns general(page, 2);
    general.add(0, QueueOptionsFrame);
    // Kept in a variable because the queue frame gets two more rows further down, after Add Needed
    // has been filled.
    Rows queue(QueueOptionsFrame);
    queue.line({&SayPleaseIfNotConfirmedCheck})
        .line({&MultiQSOQSLCheck})
        .line({&DefaultRequestQSLSentCheckbox})
        .line(AddNeededFrame.widget());
    Rows needed(AddNeededFrame);
    needed.line(AddNeededAwardsFrame.widget());
    // The frame's widget owns the grid, as Qt gives a layout to the widget it is constructed with,
    // so it is not deleted here.
    auto* awards = new QGridLayout(AddNeededAwardsFrame.widget());
    // Four boxes to a row: index 5 lands in row 1, column 1, and the last award, index 10, in row
    // 2, column 2.
    for (int i : AddNeededAwardCheck.indexes())
        awards->addWidget(AddNeededAwardCheck[i].widget(), i / 4, i % 4);
    needed.line({&AddNeededSetQSLSentViaBuroCheck})
        .line({&AddNeededSetQSLSentViaDirectCheck})
        .line({&AddNeededSetQSLSentViaElectronicCheck})
        .line({&AddNeededSetQSLSentViaReplyCardCheck})
        .line({&AddNeededAllQSOs})
        .line({&AddNeededAllQSOsMgr});
    queue.line(AddRequestedFrame.widget()).line(QSLDateFormatFrame.widget());
    Rows(AddRequestedFrame)
        .line({&AddRequestedNoConfirmation})
        .line({&AddRequestedNoDupBandModes})
        .line({&AddRequestedSetQSLSentViaBuroCheck})
        .line({&AddRequestedSetQSLSentViaDirectCheck})
        .line({&AddRequestedSetQSLSentViaElectronicCheck});
    Rows dates(QSLDateFormatFrame);
    for (int i : QSLDateFormatButton.indexes())
        dates.line({&QSLDateFormatButton[i]});
    general.add(1, SyncAllFrame);
    // The indexes are fixed, so elements 0 to 4 must exist. The combined upload box ends the first
    // row, with the two services that govern it below.
    Rows(SyncAllFrame)
        .line({&SyncAllService[0], &SyncAllService[1], &SyncAllService[2]})
        .line({&SyncAllService[3], &SyncAllService[4]});
    // These controls go straight into the second column under Sync All, without a frame of their
    // own.
    general.rows(1)
        .line({&ConsiderLotWConfirmationsCheck})
        .line({&PrompteQSLLoTWChange})
        .line({&UploadCallsignExclamationQSOs})
        .line({&SetCaptureQSLRequestCheck})
        .line({&SetCaptureBuroCheck})
        .line({&ConfigLogCmd});
    general.stretch();
}

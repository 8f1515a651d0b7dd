// The QSL configuration window's arrangement: the tab strip of its pages,
// each laid out by its own class from the controls' own sizes, and the Help
// button at the foot of each.
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/adif/QSLADIFPage.h"
#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "config/qslsetup/eqsl/QSLeQSLPage.h"
#include "config/qslsetup/general/QSLGeneralPage.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"
#include "config/qslsetup/messages/QSLMessagesPage.h"
#include "config/qslsetup/print/QSLPrintPages.h"
#include "config/qslsetup/printer/QSLPrinterPage.h"
#include "config/qslsetup/qrz/QSLQRZPage.h"
#include "common/ProcedureScope.h"
#include "common/WebShell.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Layouts.h"

#include <QBoxLayout>
#include <QVBoxLayout>

// The range is tested before tabVisible, so that call gets only an index the strip has. With
// twelve tabs, -1 and 12 both end at 0, as does a page still hidden.
void QSLSetup::SetConfigSetupTab(int tab) {
    if (tab < 0 || tab >= ConfigSetupTab.tabs() || !ConfigSetupTab.tabVisible(tab))
        tab = 0;
    ConfigSetupTab.setTab(tab);
}

// Runs once the page objects exist, as it calls into each of them. Tabs come first, then the
// pages' contents, then the Help buttons, and the window's size last.
void QSLSetup::buildLayout() {
    // The order here fixes the page numbers used below and by callers: "eQSL" is seventh, so its
    // page is pages[6]. The doubled ampersand shows as one; a single one would mark a shortcut
    // letter.
    const char* const captions[] = {"General", "Cards", "QSL Labels", "Envelopes", "Addr Labels", "Printer",
                                    "eQSL",    "LoTW",  "Club Log",   "QRZ",       "ADIF && TDF", "QSL Msgs"};
    QWidget* pages[12];
    for (int i = 0; i < 12; ++i)
        pages[i] = ConfigSetupTab.addTab(QString::fromLatin1(captions[i]));
    auto* window = new QVBoxLayout(client());
    const int margin = platform::forms::twipsToPixelsX(platform::forms::kLayoutMargin);
    window->setContentsMargins(margin, margin, margin, margin);
    window->addWidget(ConfigSetupTab.widget());

    GeneralPage_->layoutGeneralPage(pages[0]);
    eQSLPage_->layouteQSLPage(pages[6]);
    LoTWPage_->layoutLoTWPage(pages[7]);
    ClubLogPage_->layoutClubLogPage(pages[8]);
    QRZPage_->layoutQRZPage(pages[9]);
    ADIFPage_->layoutADIFPage(pages[10]);

    // These pages stay hidden until their contents are laid out; meanwhile SetConfigSetupTab would
    // turn a request for one into General.
    for (int tab : {1, 2, 3, 4, 5, 11})
        ConfigSetupTab.setTabVisible(tab, false);
    // Cards, QSL Labels, Envelopes and Addr Labels: the print settings.
    PrintPages_->layoutPrintSettings(pages);
    for (int tab = 1; tab <= 4; ++tab)
        ConfigSetupTab.setTabVisible(tab, true);
    PrinterPage_->layoutPrinterPage(pages[5]);
    ConfigSetupTab.setTabVisible(5, true);
    MessagesPage_->layoutQSLMessages(pages[11]);
    // Needs every page's layout in place, because it looks for the last column of each and passes
    // over a page without one.
    layoutHelpButtons(pages);
    ConfigSetupTab.setTabVisible(11, true);
    // Boxes of pathnames show a long one whole, selectors their entries.
    for (platform::forms::TextBox* path : {&LoTWPage_->TQSLFolder, &eQSLPage_->eQSLimagePathname})
        path->widget()->setMinimumWidth(platform::forms::twipsToPixelsX(4800));
    LoTWPage_->TQSLStationLocation.widget()->setMinimumWidth(platform::forms::twipsToPixelsX(2400));
    // Measured last, so that the minimum widths set just above count in the window's size.
    setClientSize(platform::forms::layoutWidth(client()), platform::forms::layoutHeight(client()));
}

void QSLSetup::buildHelpButtons() {
    for (int i = 0; i <= 11; ++i)
        HelpQSLConfigCmd.add(i, client(), QStringLiteral("Help")).setToolTipText(QStringLiteral("click to display online help"));
    HelpQSLConfigCmd.bind(&platform::forms::CommandButton::onClick, [this](int index) { HelpQSLConfigCmd_Click(index); });
}

// Each Help button at the foot of its page's last column.
void QSLSetup::layoutHelpButtons(QWidget* const pages[]) {
    for (int i = 0; i <= 11; ++i) {
        // The cast gives null for a page with no layout or one that is not a box; its Help button
        // is then left unplaced.
        auto* page = qobject_cast<QBoxLayout*>(pages[i]->layout());
        if (!page || page->count() == 0)
            continue;
        // Null when the last item is a widget or a spacer instead of a nested box; the button then
        // goes at the end of the page's own layout.
        auto* column = qobject_cast<QBoxLayout*>(page->itemAt(page->count() - 1)->layout());
        (column ? column : page)->addWidget(HelpQSLConfigCmd[i].widget(), 0, Qt::AlignLeft);
    }
}

void QSLSetup::HelpQSLConfigCmd_Click(int) {
    Common::ProcedureScope("QSLSetup").guard([] { Common::InvokeHelp(QStringLiteral("QSLConfiguration.htm")); });
}

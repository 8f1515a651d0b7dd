/*
 * Shows a print job's sheets one at a time on a canvas in a scrolling view and passes the
 * operator's commands back through the job's callbacks. Open and Prepare blank the window while a
 * job gets ready; Start stores the job, fits the canvas to its page and draws sheet 1. What Next
 * does depends on job_ and current_, the last sheet drawn with success. The paths that end a
 * preview meet in closeJob, which hides the window and empties job_, so that the one instance can
 * take another job.
 */
#include "qsl/print/PrintPreview.h"

#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Layouts.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A length as the patterns "##.0##" and "###.0##" write it: one to three
// decimals, and no 0 before the point of a length below one (.25).
QString measure(double value) {
    // Three decimals are written first and then cut back: 25.400 becomes 25.4, while 1.000 stops
    // at 1.0 because the loop keeps a zero that follows the point.
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(QLatin1Char('0')) && !text.endsWith(QLatin1String(".0")))
        text.chop(1);
    // The leading zero goes after the trimming: 0.250 became 0.25 and is now .25, and zero itself
    // ends as .0.
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

} // namespace

PrintPreview::PrintPreview() : Form(QStringLiteral("PrintPreview")) {
    setCaption(QStringLiteral("Varnoke Print Preview"));
    NextCmd.setToolTipText(QStringLiteral("View a preview of the next page"));
    PrintCmd.setToolTipText(QStringLiteral("Print queued QSL cards"));
    ClipCmd.setToolTipText(QStringLiteral("Copy the print preview to the Clipboard"));
    CurrentPage.setToolTipText(QStringLiteral("current sheet number"));
    PageCount.setToolTipText(QStringLiteral("total sheets"));
    view_ = new QScrollArea(client());
    view_->setBackgroundRole(QPalette::Dark);
    picInner_ = std::make_unique<platform::forms::PictureBox>(nullptr);
    // With resizing off, the picture keeps the size drawCurrent gives it, so a sheet larger than
    // the view gets scroll bars and is not squeezed.
    view_->setWidget(picInner_->widget());
    view_->setWidgetResizable(false);
    // The strips are children of the picture, so they scroll with the sheet and are placed in its
    // pixel coordinates. A plain child widget paints its palette's background only with auto-fill
    // on.
    for (QWidget*& border : borders_) {
        border = new QWidget(picInner_->widget());
        border->setAutoFillBackground(true);
        QPalette palette = border->palette();
        palette.setColor(QPalette::Window, QColor(192, 192, 192));
        border->setPalette(palette);
        border->hide();
    }
    auto* window = new QVBoxLayout(client());
    const int margin = platform::forms::twipsToPixelsX(platform::forms::kLayoutMargin);
    window->setContentsMargins(margin, margin, margin, margin);
    auto* top = new QHBoxLayout;
    top->addWidget(NextCmd.widget());
    top->addWidget(PrintCmd.widget());
    auto* geometry = new QGridLayout;
    for (int i = 0; i < 4; ++i)
        Units.add(i, client(), QStringLiteral("in"));
    geometry->addWidget(LeftMarginLabel.widget(), 0, 0);
    geometry->addWidget(LeftMargin.widget(), 0, 1);
    geometry->addWidget(Units[0].widget(), 0, 2);
    geometry->addWidget(TopMarginLabel.widget(), 1, 0);
    geometry->addWidget(TopMargin.widget(), 1, 1);
    geometry->addWidget(Units[1].widget(), 1, 2);
    geometry->addWidget(PaperWidthLabel.widget(), 0, 3);
    geometry->addWidget(PaperWidth.widget(), 0, 4);
    geometry->addWidget(Units[2].widget(), 0, 5);
    geometry->addWidget(PaperHeightLabel.widget(), 1, 3);
    geometry->addWidget(PaperHeight.widget(), 1, 4);
    geometry->addWidget(Units[3].widget(), 1, 5);
    top->addLayout(geometry);
    // Hidden, it leaves the sheet counter beside the geometry.
    top->addWidget(CardImageDimensions.widget());
    CardImageDimensions.setVisible(false);
    auto* sheet = new QHBoxLayout(SheetFrame.widget());
    sheet->setContentsMargins(margin, platform::forms::twipsToPixelsY(300), margin, margin / 2);
    sheet->addWidget(CurrentPage.widget());
    sheet->addWidget(OfLabel.widget());
    sheet->addWidget(PageCount.widget());
    top->addWidget(SheetFrame.widget());
    top->addWidget(ClipCmd.widget());
    top->addStretch();
    window->addLayout(top);
    window->addWidget(view_, 1);
    // Scrolled, the view gives its focus to the trap.
    for (QScrollBar* bar : {view_->horizontalScrollBar(), view_->verticalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, client(), [this] { parkFocus(); });
    NextCmd.onClick = [this] { NextCmd_Click(); };
    PrintCmd.onClick = [this] { PrintCmd_Click(); };
    ClipCmd.onClick = [this] { ClipCmd_Click(); };
    // Its placement from the last run, kept again as the program ends.
    onLoad = [this] {
        try {
            Common::RestoreWindowPosition(*this);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("PrintPreview.Form_Load"));
        }
    };
    onUnload = [this](int&) {
        try {
            Common::SaveWindowPosition(*this);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("PrintPreview.Form_Unload"));
        }
    };
    // Closed by the operator: hidden, and the job told.
    onQueryUnload = [this](int& cancel, int mode) {
        // Mode 0 cancels the unload and only hides the window, so the instance and its controls
        // stay for the next job; other modes let the unload go on.
        if (mode == 0) {
            cancel = 1;
            closeJob();
        }
    };
    onResize = [this] { placeFocusTrap(); };
    placeFocusTrap();
    canvas_ = std::make_unique<platform::print::CanvasSurface>(QSizeF(8.5, 11));
    NextCmd.setEnabled(false);
    PrintCmd.setEnabled(false);
    setClientSize(platform::forms::pixelsToTwipsX(900), platform::forms::pixelsToTwipsY(700));
}

PrintPreview::~PrintPreview() = default;

// Hidden, and the job told and let go: what its sheets were drawn from (the
// queue's entries, its cursor) is not kept until the next preview.
void PrintPreview::closeJob() {
    hide();
    // The job is moved out and job_ emptied before the callback runs, so a callback that opens or
    // starts another preview does not have its new job wiped afterwards.
    Job done = std::move(job_);
    job_ = Job{};
    if (done.closed)
        done.closed();
}

PrintPreview& printPreview() { return platform::forms::defaultInstance<PrintPreview>(); }

const QImage& PrintPreview::Canvas() const { return canvas_->image(); }

// The empty job has no sheets and carries just the closing callback, which closeJob calls if the
// operator gives up early. The old sheet and strips are removed before show(), so they do not
// appear again.
void PrintPreview::Open(std::function<void()> closed) {
    job_ = Job{};
    job_.closed = std::move(closed);
    current_ = 0;
    NextCmd.setEnabled(false);
    PrintCmd.setEnabled(false);
    SheetFrame.setVisible(false);
    CardImageDimensions.setVisible(false);
    for (QWidget* border : borders_)
        border->hide();
    canvas_->clear();
    picInner_->setPicture(canvas_->image());
    show();
    restoreIfMinimised();
}

void PrintPreview::Prepare() {
    canvas_->clear();
    picInner_->setPicture(canvas_->image());
    SheetFrame.setVisible(false);
    restoreIfMinimised();
}

// A job brings back a minimised preview to show its sheets.
void PrintPreview::restoreIfMinimised() {
    if (windowState() == 1)
        setWindowState(0);
}

void PrintPreview::Start(Job job) {
    // This replaces the whole job set by Open, its closing callback too, so the new job must carry
    // its own if it wants to be told.
    job_ = std::move(job);
    current_ = 0;
    SheetFrame.setVisible(true);
    canvas_->resize(job_.pageInches);
    const double unit = job_.millimetres ? 25.4 : 1;
    for (int i = 0; i < 4; ++i)
        Units[i].setCaption(job_.millimetres ? QStringLiteral("mm") : QStringLiteral("in"));
    LeftMargin.setCaption(measure(job_.leftMargin * unit));
    TopMargin.setCaption(measure(job_.topMargin * unit));
    // Width and height are what is left between the margins, not the paper size: 8.5 in with .25
    // in on each side reads 8.0 in inches and 203.2 in millimetres.
    PaperWidth.setCaption(measure((job_.pageInches.width() - job_.leftMargin - job_.rightMargin) * unit));
    PaperHeight.setCaption(measure((job_.pageInches.height() - job_.topMargin - job_.bottomMargin) * unit));
    PageCount.setCaption(QString::number(job_.sheets));
    NextCmd.setEnabled(false);
    PrintCmd.setEnabled(false);
    CardImageDimensions.setVisible(false);
    for (QWidget* border : borders_)
        border->hide();
    show();
    restoreIfMinimised();
    // A first sheet that could not be drawn leaves Next and Print disabled:
    // closing the window is all that is left.
    if (drawCurrent()) {
        // A one-sheet job has current_ 1 and sheets 1 by now, so Next stays disabled from the
        // start.
        NextCmd.setEnabled(!PreviewComplete());
        PrintCmd.setEnabled(true);
    }
}

// current_ moves on only after the sheet is drawn, so a false result or an exception leaves it and
// the next call tries the same sheet, whose number the counter already shows. A job without
// drawSheet counts as drawn, with a blank canvas.
bool PrintPreview::drawCurrent() {
    canvas_->clear();
    const int sheet = current_ + 1;
    CurrentPage.setCaption(QString::number(sheet));
    const bool drawn = !job_.drawSheet || job_.drawSheet(*canvas_, sheet);
    if (drawn)
        current_ = sheet;
    picInner_->setPicture(canvas_->image());
    picInner_->widget()->resize(canvas_->image().size());
    placeBorders();
    return drawn;
}

// The strips: the printer's left and top margins, and the parts right of and
// below its printable area.
void PrintPreview::placeBorders() {
    // Margins in inches become pixels: at 96 dots per inch a .25 in margin is 24 pixels, so on an
    // 11 in sheet of 1056 pixels the left strip starts at 24 and is 1008 high.
    const double dpi = canvas_->dotsPerInch();
    const int w = canvas_->image().width(), h = canvas_->image().height();
    const int left = qRound(job_.leftMargin * dpi), top = qRound(job_.topMargin * dpi);
    const int right = qRound(job_.rightMargin * dpi), bottom = qRound(job_.bottomMargin * dpi);
    // The top and bottom strips run the full width, the side strips between them.
    borders_[0]->setGeometry(0, top, left, h - top - bottom);
    borders_[1]->setGeometry(0, 0, w, top);
    borders_[2]->setGeometry(w - right, top, right, h - top - bottom);
    borders_[3]->setGeometry(0, h - bottom, w, bottom);
    for (QWidget* border : borders_) {
        // A zero margin gives a strip without area, which stays hidden.
        border->setVisible(border->width() > 0 && border->height() > 0);
        border->raise();
    }
}

void PrintPreview::NextCmd_Click() {
    try {
        NextCmd.setEnabled(false);
        PrintCmd.setEnabled(false);
        if (PreviewComplete()) {
            closeJob();
            return;
        }
        // The result is not needed: after a failed sheet current_ has not moved, so
        // PreviewComplete stays false and Next is offered again for that sheet.
        drawCurrent();
        NextCmd.setEnabled(!PreviewComplete());
        PrintCmd.setEnabled(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("PrintPreview.NextCmd_Click"));
        NextCmd.setEnabled(true);
        PrintCmd.setEnabled(true);
    }
}

void PrintPreview::PrintCmd_Click() {
    try {
        NextCmd.setEnabled(false);
        PrintCmd.setEnabled(false);
        const bool printed = job_.print && job_.print();
        if (printed) {
            closeJob();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("PrintPreview.PrintCmd_Click"));
    }
    // After closeJob the emptied job has 0 sheets, so PreviewComplete is true and Next stays
    // disabled; after a refusal or an exception Next returns unless the last sheet is shown.
    NextCmd.setEnabled(!PreviewComplete());
    PrintCmd.setEnabled(true);
}

// The trap stands behind the Print button, wherever the layout put it.
void PrintPreview::placeFocusTrap() {
    QWidget* trap = FocusTrap.widget();
    // The trap and the button are both made on client(), so the button's geometry fits the trap as
    // it is. Lowered in the stacking order, the trap is covered by the button.
    const QRect print = PrintCmd.widget()->geometry();
    trap->setGeometry(print.x() + 2, print.y() + 2, std::min(10, print.width()), std::min(13, print.height()));
    trap->lower();
}

void PrintPreview::parkFocus() {
    // The layout may have moved the button since the last resize event, so the trap is placed
    // again before it takes the focus.
    placeFocusTrap();
    FocusTrap.setFocus();
}

// The whole sheet as drawn: the strips are widgets over the canvas, not part of it.
void PrintPreview::ClipCmd_Click() {
    try {
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setImage(canvas_->image());
        parkFocus();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("PrintPreview.ClipCmd_Click"));
    }
}

#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/print/DrawSurface.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QScrollArea;
class QWidget;

// The print preview of queued QSL cards and labels: one sheet at a time on a
// canvas at its true size (CanvasSurface), in a scrollable view, with the
// sheet number and the sheet's geometry, and three commands: Next (the next
// sheet, or the window hidden after the last), Print (the whole queue to the
// printer) and Copy to Clipboard (the drawn sheet, without the grey strips
// that shade what lies outside the printable area). The job that opened it
// draws the sheets and prints; Next and Print call back into that job, which
// keeps its own kind whatever destination the main window shows meanwhile.
class PrintPreview : public platform::forms::Form {
public:
    PrintPreview();
    ~PrintPreview() override;

    // What a preview job gives the window.
    struct Job {
        // "QSL cards", "Reply cards", "QSL labels".
        QString kind;
        int sheets = 0;
        QSizeF pageInches;
        // The printer's unprintable margins, in inches.
        double leftMargin = 0, topMargin = 0, rightMargin = 0, bottomMargin = 0;
        bool millimetres = false;
        // Draws sheet n (from 1) on the canvas; false when the sheet could
        // not be drawn (its job told why): the canvas stays empty, and Next
        // asks for the same sheet again.
        std::function<bool(platform::print::DrawSurface&, int)> drawSheet;
        // Prints the whole queue; false when nothing was printed.
        std::function<bool()> print;
        // The preview closed by the operator.
        std::function<void()> closed;
    };
    // Shows the window with the job's first sheet.
    void Start(Job job);
    // Before a card job measures its cards: the canvas cleared, the sheet
    // counter hidden and a minimised window restored; nothing is shown.
    void Prepare();
    // Shows the window empty while a job prepares its sheets: no sheet
    // counter, Next and Print disabled; closed by the operator before the
    // job starts, it tells `closed`.
    void Open(std::function<void()> closed);

    using CommandButton = platform::forms::CommandButton;
    using Label = platform::forms::Label;
    using Frame = platform::forms::Frame;
    CommandButton NextCmd{client(), QStringLiteral("Next")};
    CommandButton PrintCmd{client(), QStringLiteral("Print")};
    // Takes the keyboard focus after a scroll or a copy, hidden behind Print.
    platform::forms::TextBox FocusTrap{client()};
    Label LeftMarginLabel{client(), QStringLiteral("Left margin:")};
    Label LeftMargin{client(), QStringLiteral("0")};
    Label TopMarginLabel{client(), QStringLiteral("Top margin:")};
    Label TopMargin{client(), QStringLiteral("0")};
    Label PaperWidthLabel{client(), QStringLiteral("Width:")};
    Label PaperWidth{client(), QStringLiteral("0")};
    Label PaperHeightLabel{client(), QStringLiteral("Height:")};
    Label PaperHeight{client(), QStringLiteral("0")};
    // The unit beside each length: 0 left margin, 1 top margin, 2 width, 3 height.
    platform::forms::ControlArray<Label> Units;
    // The size of the cards' background picture, shown while a card with
    // one is previewed.
    Label CardImageDimensions{client(), QStringLiteral("Background image dimensions (pixels): 99999 x 99999")};
    Frame SheetFrame{client(), QStringLiteral("Sheet")};
    Label CurrentPage{SheetFrame.widget(), QStringLiteral("0")};
    Label OfLabel{SheetFrame.widget(), QStringLiteral("of")};
    Label PageCount{SheetFrame.widget(), QStringLiteral("0")};
    CommandButton ClipCmd{client(), QStringLiteral("Copy to Clipboard")};

    void NextCmd_Click();
    void PrintCmd_Click();
    void ClipCmd_Click();

    // The sheet shown (from 1) and whether it is the last.
    int CurrentSheet() const { return current_; }
    bool PreviewComplete() const { return current_ >= job_.sheets; }
    // The canvas with the sheet drawn, without the strips.
    const QImage& Canvas() const;
    // The grey strips over the canvas (left, top, right, bottom).
    QWidget* Border(int side) const { return borders_[side]; }
    QScrollArea* View() const { return view_; }

private:
    bool drawCurrent();
    void restoreIfMinimised();
    void placeBorders();
    void placeFocusTrap();
    void parkFocus();
    void closeJob();
    Job job_;
    int current_ = 0;
    std::unique_ptr<platform::print::CanvasSurface> canvas_;
    QScrollArea* view_ = nullptr;
    std::unique_ptr<platform::forms::PictureBox> picInner_;
    QWidget* borders_[4] = {};
};

// The window's one instance.
PrintPreview& printPreview();

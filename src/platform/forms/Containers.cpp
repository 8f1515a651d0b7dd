/*
 * Gives a group box, a label and a tab widget the behaviour of a frame, a picture box and a tab
 * control, each wrapped by a Control that reaches its widget through a cast accessor. Frames share
 * one style object, which lays out and paints the caption and takes its colour from a dynamic
 * property of the group box. The picture box keeps its own copy of the image and pushes it to the
 * label after a change. The tab control mirrors the widget's index in current_, so that Click can
 * name the tab that was left, and setting_ silences the widget's signal while code makes the
 * change.
 */
#include "platform/forms/Containers.h"

#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/VbColor.h"

#include <QFileInfo>
#include <algorithm>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>

namespace platform::forms {

// ---- Frame

namespace {

// The dynamic property of a frame's group box holding its caption's colour.
constexpr char kCaptionColor[] = "varnokeCaptionColor";

// A frame as the program's windows are designed for: its caption stands on
// the frame's top line (which it interrupts), one text line high, and the
// controls placed in the frame (in twips from its top-left corner) start
// below it. The style otherwise is the application's.
class FrameStyle : public QProxyStyle {
public:
    // Places line, contents and caption from the font height alone. With a font 16 pixels high the
    // line's top edge lies at 8, halfway down the caption, and the contents start at 16. Without a
    // caption both heights are 0, so the line lies at the top and the contents start 1 pixel in,
    // or at 0 for a flat box.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        // Checkable group boxes keep the base style's layout. drawComplexControl makes the same
        // test, and the two must agree or the caption is painted where the layout did not put it.
        if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox))
            return QProxyStyle::subControlRect(control, option, sub, widget);
        const int captionHeight = box->text.isEmpty() ? 0 : box->fontMetrics.height();
        const int line = box->features & QStyleOptionFrame::Flat ? 0 : 1;
        switch (sub) {
        case SC_GroupBoxFrame:
            return box->rect.adjusted(0, captionHeight / 2, 0, 0);
        case SC_GroupBoxContents:
            return box->rect.adjusted(line, std::max(captionHeight, line), -line, -line);
        case SC_GroupBoxLabel: {
            if (box->text.isEmpty())
                return {};
            // A blank's width of room on either side of the caption.
            const int pad = box->fontMetrics.horizontalAdvance(QLatin1Char(' ')) / 2 + 1;
            // The width is that of the text without its mnemonic mark, plus the room on both
            // sides: a blank of 4 pixels gives a pad of 3, so the caption is 6 wider than its
            // text. This rectangle is also the gap cut into the frame's line.
            const QSize size(box->fontMetrics.size(Qt::TextShowMnemonic, box->text).width() + 2 * pad, captionHeight);
            const QRect room = box->rect.adjusted(kCaptionIndent, 0, -kCaptionIndent, 0);
            // alignedRect mirrors the place for right-to-left layouts, so the indent is taken off
            // both ends of the room.
            return alignedRect(box->direction, (box->textAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop, size,
                               room);
        }
        default:
            return QProxyStyle::subControlRect(control, option, sub, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect caption = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
        if ((box->subControls & SC_GroupBoxFrame) && !(box->features & QStyleOptionFrame::Flat)) {
            // The frame's line, drawn here: a style's own frame keeps clear
            // of a caption above it.
            painter->save();
            // The caption's rectangle is taken out of the clip, so the line stops on either side
            // of it and whatever is behind the frame shows through there. Without a caption the
            // rectangle is invalid and the line runs unbroken.
            QRegion region(box->rect);
            if (caption.isValid())
                region -= caption;
            painter->setClipRegion(region);
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(box->palette.color(QPalette::Window).darker(140));
            painter->setBrush(Qt::NoBrush);
            // Half a pixel inwards puts the one-pixel pen on pixel centres; on whole coordinates
            // antialiasing would smear the line over two pixels.
            const QRectF line = QRectF(subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget)).adjusted(0.5, 0.5, -0.5, -0.5);
            painter->drawRoundedRect(line, 2, 2);
            painter->restore();
        }
        if ((box->subControls & SC_GroupBoxLabel) && caption.isValid()) {
            int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
            if (!styleHint(SH_UnderlineShortcut, box, widget))
                flags |= Qt::TextHideMnemonic;
            painter->save();
            // The frame's own colour, when set, goes before the colour in the style option. With a
            // valid colour the text is drawn with NoRole, which leaves the pen set here in force;
            // a palette role would replace it.
            QColor color = box->textColor;
            if (const QVariant own = widget ? widget->property(kCaptionColor) : QVariant(); own.isValid())
                color = own.value<QColor>();
            if (color.isValid())
                painter->setPen(color);
            drawItemText(painter, caption, flags, box->palette, box->state & State_Enabled, box->text,
                         color.isValid() ? QPalette::NoRole : QPalette::WindowText);
            painter->restore();
        }
    }

private:
    static constexpr int kCaptionIndent = 6;
};

QStyle* frameStyle() {
    // Lives as long as the program: widgets do not own their styles.
    static QStyle* const style = new FrameStyle;
    return style;
}

} // namespace

// The style is set on the group box only: Qt does not pass a widget's style on to its children, so
// the controls in the frame keep the application's.
Frame::Frame(QWidget* parent, const QString& caption) : Control(new QGroupBox(caption, parent)) {
    groupBox()->setStyle(frameStyle());
}
QGroupBox* Frame::groupBox() const { return static_cast<QGroupBox*>(widget()); }

// Negative means no colour was set; black is 0 and counts as set.
long Frame::foreColor() const { return captionColor_ >= 0 ? captionColor_ : Control::foreColor(); }

void Frame::setForeColor(long c) {
    if (captionColor_ == c)
        return;
    captionColor_ = c;
    QGroupBox* box = groupBox();
    // The colour goes into a property that FrameStyle reads while painting, and not into the
    // palette, which Qt would hand down to the child controls. A dynamic property repaints nothing
    // by itself, hence the update below.
    box->setProperty(kCaptionColor, toQColor(c));
    // Only the caption's band is painted again.
    box->update(QRect(0, 0, box->width(), box->fontMetrics().height() + 1));
}
QString Frame::caption() const { return groupBox()->title(); }
void Frame::setCaption(const QString& caption) { groupBox()->setTitle(caption); }

// ---- PictureBox

PictureBox::PictureBox(QWidget* parent) : Control(new QLabel(parent)) {
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QLabel* PictureBox::label() const { return static_cast<QLabel*>(widget()); }

// A null image is accepted and empties the box, through show().
void PictureBox::setPicture(const QImage& image) {
    picture_ = image;
    show();
}

// The picture is replaced only after the file was read in full, so either error leaves the old one
// showing. A directory counts as not found.
void PictureBox::loadPicture(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw Error(53, QStringLiteral("File not found"));
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        throw Error(481, QStringLiteral("Invalid picture"));
    setPicture(image);
}

void PictureBox::clear() {
    picture_ = QImage();
    label()->clear();
}

void PictureBox::setStretch(bool stretch) {
    stretch_ = stretch;
    label()->setScaledContents(stretch);
    show();
}

void PictureBox::show() {
    if (picture_.isNull())
        label()->clear();
    else
        label()->setPixmap(QPixmap::fromImage(picture_));
}

// ---- TabControl

TabControl::TabControl(QWidget* parent) : Control(new QTabWidget(parent)) {
    // Handles a tab picked by the operator. current_ is moved before the handler runs, so tab()
    // already gives the new tab there: going from 0 to 2 calls onClick(0) while tab() returns 2.
    // Changes made by the setters below arrive with setting_ on and are left to them.
    QObject::connect(tabWidget(), &QTabWidget::currentChanged, this, [this](int index) {
        if (setting_)
            return;
        const int previous = current_;
        current_ = index;
        if (previous != index && onClick)
            onClick(previous);
    });
}

QTabWidget* TabControl::tabWidget() const { return static_cast<QTabWidget*>(widget()); }

// While shown, the page's real position is measured; otherwise the style is asked with an option
// filled in by hand, using the size the tab bar would like to have.
double TabControl::pageTop() const {
    const QTabWidget* tabs = tabWidget();
    if (tabs->isVisible() && tabs->currentWidget())
        return pixelsToTwipsY(tabs->currentWidget()->mapTo(tabs, QPoint()).y());
    // Before the tab control is shown its pages are not placed yet: where its
    // style puts them.
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(tabs);
    opt.shape = tabs->tabBar()->shape();
    opt.tabBarSize = tabs->tabBar()->sizeHint();
    opt.tabBarRect = QRect(QPoint(), opt.tabBarSize);
    opt.lineWidth = tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs);
    return pixelsToTwipsY(tabs->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &opt, tabs).top());
}

QWidget* TabControl::addTab(const QString& caption) {
    auto* page = new QWidget;
    {
        // The first page added becomes current, which would raise Click through currentChanged.
        // The signal is blocked and current_ read afterwards: it goes from -1 to 0 with the first
        // tab, and later tabs leave it as it was.
        const QSignalBlocker block(tabWidget());
        tabWidget()->addTab(page, caption);
    }
    current_ = tabWidget()->currentIndex();
    return page;
}

QWidget* TabControl::page(int index) const {
    checkIndex(index);
    return tabWidget()->widget(index);
}

int TabControl::tabs() const { return tabWidget()->count(); }
int TabControl::tab() const { return current_; }

// Indexes run from 0 to tabs() - 1; with no tabs every index raises error 380.
void TabControl::checkIndex(int index) const {
    if (index < 0 || index >= tabs())
        throw Error(380, QStringLiteral("Invalid property value"));
}

// Raises Click itself, once, after the widget has switched. setting_ is already off and current_
// up to date by then, so the handler may call setTab again.
void TabControl::setTab(int index) {
    checkIndex(index);
    if (index == current_)
        return;
    const int previous = current_;
    setting_ = true;
    tabWidget()->setCurrentIndex(index);
    setting_ = false;
    current_ = index;
    if (onClick)
        onClick(previous);
}

QString TabControl::tabCaption(int index) const {
    checkIndex(index);
    return tabWidget()->tabText(index);
}

void TabControl::setTabCaption(int index, const QString& caption) {
    checkIndex(index);
    tabWidget()->setTabText(index, caption);
}

bool TabControl::tabVisible(int index) const {
    checkIndex(index);
    return tabWidget()->isTabVisible(index);
}

// Hiding the current tab makes Qt move to another one. That move raises no Click, but current_
// must follow it, or the next Click would name the wrong previous tab.
void TabControl::setTabVisible(int index, bool visible) {
    checkIndex(index);
    setting_ = true;
    tabWidget()->setTabVisible(index, visible);
    setting_ = false;
    current_ = tabWidget()->currentIndex();
}

bool TabControl::tabEnabled(int index) const {
    checkIndex(index);
    return tabWidget()->isTabEnabled(index);
}

// Disabling the current tab can move the selection just as hiding it does, so current_ is read
// back here too, again without a Click.
void TabControl::setTabEnabled(int index, bool enabled) {
    checkIndex(index);
    setting_ = true;
    tabWidget()->setTabEnabled(index, enabled);
    setting_ = false;
    current_ = tabWidget()->currentIndex();
}

} // namespace platform::forms

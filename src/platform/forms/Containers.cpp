#include "platform/forms/Containers.h"

#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>

namespace platform::forms {

// ---- Frame

Frame::Frame(QWidget* parent, const QString& caption) : Control(new QGroupBox(caption, parent)) {}
QGroupBox* Frame::groupBox() const { return static_cast<QGroupBox*>(widget()); }
QString Frame::caption() const { return groupBox()->title(); }
void Frame::setCaption(const QString& caption) { groupBox()->setTitle(caption); }

// ---- PictureBox

PictureBox::PictureBox(QWidget* parent) : Control(new QLabel(parent)) {
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QLabel* PictureBox::label() const { return static_cast<QLabel*>(widget()); }

void PictureBox::setPicture(const QImage& image) {
    picture_ = image;
    show();
}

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

void TabControl::checkIndex(int index) const {
    if (index < 0 || index >= tabs())
        throw Error(380, QStringLiteral("Invalid property value"));
}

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

void TabControl::setTabEnabled(int index, bool enabled) {
    checkIndex(index);
    setting_ = true;
    tabWidget()->setTabEnabled(index, enabled);
    setting_ = false;
    current_ = tabWidget()->currentIndex();
}

} // namespace platform::forms

#pragma once

#include "platform/forms/Control.h"

#include <QImage>

class QGroupBox;
class QLabel;
class QTabWidget;

namespace platform::forms {

// A frame: a captioned container. Controls placed in it take widget() as
// their parent; option buttons in it form one group.
class Frame : public Control {
public:
    explicit Frame(QWidget* parent, const QString& caption = {});
    QString caption() const;
    void setCaption(const QString& caption);
    QGroupBox* groupBox() const;
    // The caption's colour (red + 256*green + 65536*blue): a frame's fore
    // colour is its caption's alone, the controls in it keep their own (and
    // are neither restyled nor repainted when it changes).
    long foreColor() const;
    void setForeColor(long c);

protected:
    bool clickFromMouse() const override { return true; }

private:
    long captionColor_ = -1;
};

// A picture box showing an image at its natural size from the top-left
// corner (or scaled to the box when stretched). It is also a container.
class PictureBox : public Control {
public:
    explicit PictureBox(QWidget* parent);

    QImage picture() const { return picture_; }
    void setPicture(const QImage& image);
    // Loads an image file: error 53 when it does not exist, 481 when it is not
    // a picture.
    void loadPicture(const QString& path);
    void clear();
    void setStretch(bool stretch);

protected:
    bool clickFromMouse() const override { return true; }

private:
    void show();
    QLabel* label() const;
    QImage picture_;
    bool stretch_ = false;
};

// A tab control. Each tab has a page that holds its controls. Setting Tab
// from code to another tab, or the operator picking one, raises
// Click(previous tab); setting the current tab raises nothing.
class TabControl : public Control {
public:
    explicit TabControl(QWidget* parent);

    // Appends a tab and returns its page.
    QWidget* addTab(const QString& caption);
    QWidget* page(int index) const;
    int tabs() const;
    int tab() const;
    void setTab(int index);
    QString tabCaption(int index) const;
    void setTabCaption(int index, const QString& caption);
    bool tabVisible(int index) const;
    void setTabVisible(int index, bool visible);
    bool tabEnabled(int index) const;
    void setTabEnabled(int index, bool enabled);

    QTabWidget* tabWidget() const;
    // How far below the tab control's top its pages begin (the tab strip and
    // frame), twips.
    double pageTop() const;

    std::function<void(int previousTab)> onClick;

private:
    void checkIndex(int index) const;
    int current_ = -1;
    bool setting_ = false;
};

} // namespace platform::forms

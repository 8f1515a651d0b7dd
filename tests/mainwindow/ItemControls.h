#pragma once

#include "logdb/Items.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

class QWidget;

// The item whose box, selector, numeric box or date box the control is (-1: none).
inline int itemOfControl(const QWidget* w, const QSOItemPanels& items) {
    for (int item = 0; item < Item::Count; ++item) {
        if ((items.Fieldbox.exists(item) && items.Fieldbox[item].widget() == w) ||
            (items.Fieldcombo.exists(item) && items.Fieldcombo[item].widget() == w) ||
            (items.FormatBox.exists(item) && items.FormatBox[item].widget() == w) ||
            (items.DateBox.exists(item) && items.DateBox[item].widget() == w))
            return item;
    }
    return -1;
}

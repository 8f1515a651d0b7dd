#pragma once

#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "config/qslsetup/print/QSLPrintPages.h"
#include "config/qslsetup/printer/QSLPrinterPage.h"
#include "config/qslsetup/qrz/QSLQRZPage.h"

// The control an option row names (common/Options.h's lists of the QSL
// configuration window), on whichever page of the window holds it: the
// window's own controls or those of its Club Log, QRZ, print or printer
// pages.
#define VARNOKE_QSL_CONTROL(window, name)                         \
    ([](auto& w) -> auto& {                                       \
        if constexpr (requires { w.name; })                       \
            return w.name;                                        \
        else if constexpr (requires { w.clubLogPage().name; })    \
            return w.clubLogPage().name;                          \
        else if constexpr (requires { w.qrzPage().name; })        \
            return w.qrzPage().name;                              \
        else if constexpr (requires { w.printPages().name; })     \
            return w.printPages().name;                           \
        else                                                      \
            return w.printerPage().name;                          \
    }(window))

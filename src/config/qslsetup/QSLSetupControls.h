#pragma once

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

// The control an option row names (common/Options.h's lists of the QSL
// configuration window), on whichever page of the window holds it: the
// window's own controls or those of its General, eQSL, LoTW, ADIF & TDF,
// QSL Msgs, Club Log, QRZ, print or printer pages.
#define VARNOKE_QSL_CONTROL(window, name)                         \
    ([](auto& w) -> auto& {                                       \
        if constexpr (requires { w.name; })                       \
            return w.name;                                        \
        else if constexpr (requires { w.generalPage().name; })    \
            return w.generalPage().name;                          \
        else if constexpr (requires { w.eqslPage().name; })       \
            return w.eqslPage().name;                             \
        else if constexpr (requires { w.lotwPage().name; })       \
            return w.lotwPage().name;                             \
        else if constexpr (requires { w.adifPage().name; })       \
            return w.adifPage().name;                             \
        else if constexpr (requires { w.messagesPage().name; })   \
            return w.messagesPage().name;                         \
        else if constexpr (requires { w.clubLogPage().name; })    \
            return w.clubLogPage().name;                          \
        else if constexpr (requires { w.qrzPage().name; })        \
            return w.qrzPage().name;                              \
        else if constexpr (requires { w.printPages().name; })     \
            return w.printPages().name;                           \
        else                                                      \
            return w.printerPage().name;                          \
    }(window))

#pragma once

#include "common/Link.h"

#include <QString>

// The user item progress report and its selector window, which live with the
// user-defined items (config installs them): the Check Progress tab's "User"
// button and a script's "user<digit>" report reach them here. Until they are
// installed the selector says it is not available and no report is made.
class UserItemReportLink {
public:
    virtual ~UserItemReportLink() = default;
    // Shows the selector of the item whose report to generate.
    virtual void ChooseUDIReport();
    // The progress report of user item index (0-7) over the Log Page Display,
    // into pathname ("" for the default one, which is stored back).
    virtual void GenerateUDIReport(int index, QString& pathname) {
        (void)index;
        (void)pathname;
    }
};

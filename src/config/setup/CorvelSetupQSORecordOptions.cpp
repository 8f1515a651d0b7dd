// The options of the QSO record's life cycle and of the callbook lookups.
#include "config/setup/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "config/ConfigNotices.h"
#include "logdb/qso/QSOEditState.h"

namespace {

// The sources' names beside their buttons: kind 0 is QRZ through the route
// finder, 4 the QRZ service itself.
const char* const kCallbookLabelCaptions[] = {"QRZ via Wickmere", "RAC (PC)", "HamCall (PC)",   "QRZ (PC)",
                                              "XML Data",         "None",     "HamCall Online", "HamQTH"};
// Runs in step with the captions above, the index being the callbook kind: an entry added or moved
// in one table must be added or moved in the other, and the loops' count of 8 kept equal to both.
const char* const kCallbookKindTips[] = {
    "use Wickmere access to the QRZ web site to satisfy callbook lookups",
    "use the Radio Amateur's Callbook on your PC to satisfy callbook lookups",
    "use the HamCall Callbook on your PC to satisfy callbook lookups",
    "use the QRZCallbook on your PC to satisfy callbook lookups",
    "log in to the QRZ web site to satisfy callbook lookups (requires a QRZ XML data subscription)",
    "do not perform callbook lookups",
    "log in to the HamCall Online web site to satisfy callbook lookups (requires a HamCall online subscription)",
    ""};

} // namespace

void CorvelSetup::buildQSORecordOptions() {
    for (int i = 0; i < 8; ++i) {
        // The button itself gets no caption; the label of the same index carries the name, and
        // both show the same tip.
        CallbookKind.add(i, CallbookPage).setToolTipText(QString::fromLatin1(kCallbookKindTips[i]));
        CallbookLabel.add(i, CallbookPage, QString::fromLatin1(kCallbookLabelCaptions[i]))
            .setToolTipText(QString::fromLatin1(kCallbookKindTips[i]));
    }
    CallbookKind.bind(&OptionButton::onClick, [this](int i) { CallbookKind_Click(i); });
    RequireEditCheck.onClick = [this] { RequireEditCheck_Click(); };
}

void CorvelSetup::RequireEditCheck_Click() {
    try {
        // The lock shows only while the option is ticked and the record is unmodified: ticked with
        // a modified record, it emits false.
        emit configNotices().editLockShown(RequireEditCheck.value() == 1 && !CorvelModule::RecordModified());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.RequireEditCheck_Click"));
    }
}

// Gives the index of the first button that is on, or -1 when none is, a case the caller must
// handle. The exists test lets it run before the buttons are built.
int CorvelSetup::SelectedCallbookKind() const {
    for (int i = 0; i < 8; ++i)
        if (CallbookKind.exists(i) && CallbookKind[i].value())
            return i;
    return -1;
}

// Whether checking the current QSO's card for IOTA would add IOTA credit the
// operator tracks.
#include "awards/iota/IOTAModule.h"

#include "awards/kit/AwardTableKit.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/ui/Dialogs.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/ItemNumbers.h"
#include "reference/myqth/MyQTHModule.h"

namespace {

QString box(int item) { return Link<ItemBoxesLink>::current().Fieldbox()[item].text(); }

} // namespace

namespace IOTAModule {

// The result is the group as the item holds it, untrimmed, when a check would add credit, and an
// empty string otherwise. The QSO's own items are tested first, so the table is opened and the
// not-found message can appear only for a QSO that passes them.
QString IOTAVerificationNeeded(const IOTANeedItems& q) {
    double begin = 0;
    if (!Common::LocaleTextToDate(q.begin.trimmed(), begin))
        return QString();
    bool numeric = false;
    const double freq = q.freq.trimmed().toDouble(&numeric);
    if (!numeric)
        return QString();
    // With a single myQTH record the location is not tested at all.
    if (MyQTHModule::GetMyQTHRecordCount() > 1 && !MyQTHModule::GoodIOTAQTH(q.myQTH))
        return QString();
    if (begin < IOTAAwardStartDate() || q.iota.trimmed().isEmpty())
        return QString();
    AwardTableKit::KeyedRow row(AwardTables::IOTA);
    if (!row.isOpen())
        return QString();
    if (!row.find(q.iota)) {
        platform::Dialogs::current().msgBox(QStringLiteral("can't find Realtime IOTA Award Progress for ") + q.iota +
                                                QStringLiteral(" for ") + q.call + QStringLiteral(" @ ") +
                                                PanelFormat::FormatDate(begin, QStringLiteral("ddddd hh:nn")),
                                            platform::vbOKOnly, CorvelModule::GetProgramName());
        return QString();
    }
    // D in the Status column, in either case, rules the group out whatever its other cells hold.
    if (row.cell(2).toUpper() == QLatin1String("D"))
        return QString();
    const QString v = QStringLiteral("V");
    // Each option pairs with one cell: 0 with Mixed, 1 with HF below 50, 2 with VHF from 50 up.
    // One tracked cell that is not exactly V is enough. At 14.2 with only option 1 on, an HF cell
    // of C returns the group; at 50 that cell is ignored.
    if ((Options::IOTABandCheck(0) && row.cell(1) != v) || (Options::IOTABandCheck(1) && freq < 50 && row.cell(4) != v) ||
        (Options::IOTABandCheck(2) && freq >= 50 && row.cell(5) != v))
        return q.iota;
    return QString();
}

QString IOTAVerificationNeeded() {
    // A failure is reported and then reads as no need.
    try {
        return IOTAVerificationNeeded({box(Item::QSO_Begin), box(Item::Freq), box(Item::MYQTHID), box(Item::IOTA),
                                       box(Item::Call)});
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("IOTAModule.IOTAVerificationNeeded"));
        return QString();
    }
}

} // namespace IOTAModule

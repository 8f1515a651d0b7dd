// The tag language over a QSO: the main window's current QSO, a QSO row or a
// QSO record, with the station tags read from the QSO's myQTH.
#include "adif/export/ExportServicesLink.h"
#include "common/ErrorLog.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/QSLLinks.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/print/QSLTagValues.h"
#include "reference/myqth/MyQTHRecords.h"

#include <functional>

namespace DXQSLModule {

namespace {

// The values of a QSO given item by item.
class QSOTags final : public BuiltTagValues {
public:
    explicit QSOTags(std::function<QString(int)> item) : item_(std::move(item)) {}
    // The user-defined items are read as one run of item numbers, so n = 3 reads the item three
    // after APP_Varnoke_USER_DEFINED_0. Nothing here limits n; the caller has to keep it inside
    // that run.
    QString userDefined(int n) override { return item_(Item::APP_Varnoke_USER_DEFINED_0 + n); }

protected:
    // Searches the two tables in turn and returns true as soon as the tag is known, even when its
    // value is empty. A tag in neither table gives false with out untouched. The comparison is
    // case-sensitive, so a tag has to arrive in the lower case used here.
    bool direct(const QString& tag, QString& out) override {
        struct Direct {
            const char* tag;
            int item;
        };
        static const Direct items[] = {
            {"myqthid", Item::MYQTHID},    {"mycall", Item::STATION_CALLSIGN}, {"name", Item::Name},
            {"mode", Item::Mode},          {"band", Item::Band},               {"txpower", Item::TX_Power},
            {"qth", Item::QTH},            {"contestid", Item::CONTEST_ID},    {"stx", Item::STX},
            {"srx", Item::SRX},            {"stx_info", Item::STX_STRING},     {"srx_info", Item::SRX_STRING},
            {"meteor_shower", Item::MS_SHOWER},
        };
        for (const Direct& d : items)
            if (tag == QLatin1String(d.tag)) {
                out = item_(d.item);
                return true;
            }
        // The station tags: fields of the QSO's myQTH.
        struct Station {
            const char* tag;
            int field;
        };
        // These numbers go unchanged to GetFoundMyQTHField. Fields 6, 7 and 22 are used again in
        // role(), so a renumbering has to be made in both places.
        static const Station station[] = {
            {"opname", 13},       {"rig", 14},        {"ant", 22},           {"siginfo", 17}, {"sig", 16},
            {"email", 15},        {"streetaddress", 11}, {"city", 1},        {"county", 2},   {"state", 3},
            {"postalcode", 12},   {"country", 4},     {"latitudewsecs", 6},  {"longitudewsecs", 7},
            {"iota", 10},         {"cq", 8},          {"itu", 9},
        };
        for (const Station& s : station)
            if (tag == QLatin1String(s.tag)) {
                out = myQTH(s.field);
                return true;
            }
        return false;
    }
    // Each value is fetched only when it is asked for, from the QSO or through its myQTH. DXCCSort
    // is worked out from the prefix and the callsign together.
    QString role(Role r) override {
        switch (r) {
        case Role::Call: return item_(Item::Call);
        case Role::Via: return item_(Item::QSL_Via);
        case Role::RstRcvd: return item_(Item::RST_Rcvd);
        case Role::OwnerCall: return item_(Item::OWNER_CALLSIGN);
        case Role::OperatorCall: return item_(Item::Operator);
        case Role::Grid: return myQTH(5);
        case Role::Latitude: return myQTH(6);
        case Role::Longitude: return myQTH(7);
        case Role::Ant: return myQTH(22);
        case Role::Band: return item_(Item::Band);
        case Role::PropMode: return item_(Item::PROP_MODE);
        case Role::SatName: return item_(Item::SAT_NAME);
        case Role::SatMode: return item_(Item::SAT_MODE);
        case Role::RxFreq: return item_(Item::FREQ_RX);
        case Role::RxBand: return item_(Item::BAND_RX);
        case Role::DXCCID: return item_(Item::DXCCID);
        case Role::SFI: return item_(Item::SFI);
        case Role::AIndex: return item_(Item::A_INDEX);
        case Role::KIndex: return item_(Item::K_INDEX);
        case Role::Distance: return item_(Item::DISTANCE);
        case Role::SentVia: return item_(Item::QSL_SENT_VIA);
        case Role::DXCCSort: return GetDXCCSort(item_(Item::DXCCPrefix), item_(Item::Call));
        }
        return QString();
    }
    // Over a QSO only "buro" of the queue entry's own tags exists: the
    // bureau routing text when the QSO's card goes through the bureau.
    bool own(const QString& tag, QString& out) override {
        if (tag != QLatin1String("buro"))
            return false;
        // A sent-via of "b" with the sort text "dl" gives "[DL buro]". With no sort text the trim
        // removes the leading blank, which gives "[buro]" and not "[ buro]".
        if (role(Role::SentVia).toUpper() == QLatin1String("B"))
            out = QLatin1Char('[') + (role(Role::DXCCSort).toUpper() + QStringLiteral(" buro]")).trimmed();
        // The tag counts as known for a card that does not go through the bureau too; out then
        // keeps what the caller put in it.
        return true;
    }

private:
    // Every call looks the myQTH up again by the QSO's MYQTHID, so no found record is carried from
    // one tag to the next.
    QString myQTH(int field) { return GetMyQTHField(item_(Item::MYQTHID), field); }
    // The functions passed in capture the record or the boxes by reference, so a QSOTags must not
    // outlive the call that made it.
    std::function<QString(int)> item_;
};

QString expandQSO(const QString& text, const std::function<QString(int)>& item, const QString& trace) {
    // Without a "<" there can be no tag, so plain text comes back unchanged and no values object
    // is built.
    if (!text.contains(QLatin1Char('<')))
        return text;
    QSOTags values(item);
    TagExpansion how;
    how.trace = trace;
    how.operatorText = false;
    return ExpandTags(text, values, how);
}

// The export's QSL messages expanded here; the Club Log and QRZ files are
// the online services' (the link installed before this one).
class QSLExportServices final : public ExportServicesLink {
public:
    // The link of the service files (the one installed before this one).
    void chain(ExportServicesLink* services) { services_ = services; }
    QString ExpandQSORecordSetCommands(const QSORecord& qso, int item) override {
        return ExpandQSORecordCommands(qso, item);
    }
    bool ServiceExportAvailable(bool clubLog) override {
        // With no link chained the answer is false, so the null pointer is never followed.
        return services_ && services_->ServiceExportAvailable(clubLog);
    }
    void WriteServiceExportHeader(bool clubLog) override {
        if (services_)
            services_->WriteServiceExportHeader(clubLog);
    }
    bool ExportServiceRecord(bool clubLog, const QSORecord& qso) override {
        return services_ && services_->ExportServiceRecord(clubLog, qso);
    }

private:
    // Not owned, and null when no link was installed before this one.
    ExportServicesLink* services_ = nullptr;
};

} // namespace

// FindMyQTH has to succeed first, because GetFoundMyQTHField reads from the record it found. An
// unknown ID gives empty text; an exception is reported and gives empty text too, so one bad
// lookup does not stop the expansion.
QString GetMyQTHField(const QString& myQTHID, int field) {
    try {
        return CorvelModule::FindMyQTH(myQTHID) ? CorvelModule::GetFoundMyQTHField(field) : QString();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.GetMyQTHField"));
        return QString();
    }
}

QString ExpandMainFieldboxCommands(const QString& text) {
    auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
    // A box is indexed only after exists() has confirmed it, so an item without a box in the main
    // window reads as empty.
    return expandQSO(
        text, [&boxes](int item) { return boxes.exists(item) ? boxes[item].text() : QString(); },
        QStringLiteral("DXQSLModule.ExpandMainFieldboxCommands"));
}

// The text to expand is itself an item of the record, and its tags are filled from the other items
// of that same record.
QString ExpandQSORecordCommands(const QSORecord& qso, int item) {
    return expandQSO(qso[item], [&qso](int i) { return qso[i]; },
                     QStringLiteral("DXQSLModule.ExpandQSORecordSetCommands"));
}

QString ExpandQSORecordSetCommands(const dao::Recordset& qsos, int item) {
    return ExpandQSORecordCommands(QSORecord::fromRow(qsos), item);
}

} // namespace DXQSLModule

void InstallQSLExportServices() {
    // Static because install() is given its address, which has to stay valid after this function
    // returns.
    static DXQSLModule::QSLExportServices services;
    ExportServicesLink* installed = Link<ExportServicesLink>::installed();
    // A second call has to stop here: chaining the object to itself would make each service call
    // recurse without end.
    if (installed == &services)
        return;
    // The link in place at this moment is the one that gets the service calls, so the service
    // files' link has to be installed before this function runs.
    services.chain(installed);
    Link<ExportServicesLink>::install(&services);
}

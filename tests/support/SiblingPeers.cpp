/*
 * Builds fake DDE servers from fixed tables: a sibling is mapped to its table and its application
 * name, and start copies that table into a new FakeDdePeer before it serves the topics. The tables
 * are constant and shared by all callers, so a value changed by a test changes in the peer alone.
 * For Quindle, start also installs a command handler with no answers; a test that wants lookups to
 * fill the result items calls setLookupAnswers on the started peer.
 */
#include "support/SiblingPeers.h"

#include <QMutex>
#include <QSet>
#include <QStringList>

namespace SiblingPeers {

namespace {

const std::vector<Item> kHaldrick = {
    {"DDEServer", "DDECommand", ""},     {"CIV_HaldrickUI", "FreqDisplay", "14025.00"},
    {"DDEServer", "Mode", "CW"},         {"DDEServer", "XmitFreq", "14025.00"},
    {"DDEServer", "RcvFreq", "14025.00"}, {"DDEServer", "RadioSplit", "0"},
    {"DDEServer", "SyncIcomFlag", "N"},  {"DDEServer", "RadioModel", "IC-7300"},
    {"DDEServer", "RadioName", "Main"},  {"DDEServer", "SatName", ""},
    {"DDEServer", "SatMode", ""},
};

const std::vector<Item> kWickmere = {
    {"DDEServer", "DDECommand", ""},
    {"DDEServer", "Version", "426"},
    {"DDEServer", "CallbookResult", ""},
};

const std::vector<Item> kQuindle = {
    {"DDEServer", "DDECommand", ""},        {"DDEServer", "DXCCPrefix", ""},   {"DDEServer", "DXCCID", ""},
    {"DDEServer", "Cont", ""},              {"DDEServer", "CQ", ""},           {"DDEServer", "ITU", ""},
    {"DDEServer", "IOTA", ""},              {"DDEServer", "POTA", ""},         {"DDEServer", "SOTA", ""},
    {"DDEServer", "LotW", ""},              {"DDEServer", "eQSLAG", ""},       {"DDEServer", "Region", ""},
    {"DDEServer", "Primary", ""},           {"DDEServer", "Secondary", ""},    {"DDEServer", "Grid", ""},
    {"DDEServer", "Grid2", ""},             {"DDEServer", "Grid3", ""},        {"DDEServer", "Grid4", ""},
    {"DDEServer", "SpecialCallsignTags", ""}, {"DDEServer", "UpdateVXOverrides", ""},
    {"QuindleConfig", "Latitude", "41.71"}, {"QuindleConfig", "Longitude", "-72.73"},
    {"QuindleMain", "Prefix", "W"},         {"QuindleMain", "AntPath", "0"},   {"QuindleMain", "RotorHeading", "45"},
};

const std::vector<Item> kPelvatch = {
    {"DDEServer", "DDECommand", ""}, {"DDEServer", "Version", "7.1.2"}, {"SpotDatabaseUI", "SFI", "150"},
    {"SpotDatabaseUI", "A", "7"},    {"SpotDatabaseUI", "K", "2"},
};

const std::vector<Item> kSollurn = {{"DDEServer", "DDECommand", ""}};

const std::vector<Item> kTirrolet = {
    {"DDEServer", "DDECommand", ""},          {"DDEServer", "ContestMode", "0"},
    {"DDEServer", "Freq", ""},                {"DDEServer", "RXFreq", ""},
    {"DDEServer", "Mode", ""},                {"TirroletMain", "TXSerialNumber", "1"},
    {"TirroletMain", "QSLRequestedValue", ""}, {"TirroletSetup", "ContestID", ""},
    // What the Capture window follows.
    {"TirroletMain", "Callsign", ""},         {"TirroletMain", "OperatorName", ""},
    {"TirroletMain", "QTH", ""},              {"TirroletMain", "GridSquare", ""},
    {"TirroletMain", "RSTSent", "599"},       {"TirroletMain", "RSTReceived", "599"},
    {"TirroletMain", "TransmitPower", "100"}, {"TirroletMain", "RXSerialNumber", ""},
    {"TirroletMain", "StateReplica", ""},     {"TirroletMain", "LookupCounty", ""},
    {"TirroletMain", "LookupCQ", ""},         {"TirroletMain", "LookupITU", ""},
    {"TirroletMain", "LookupIOTA", ""},       {"TirroletMain", "SOTA", ""},
    {"TirroletMain", "GridSquare2", ""},      {"TirroletMain", "GridSquare3", ""},
    {"TirroletMain", "GridSquare4", ""},      {"TirroletMain", "Via", ""},
    {"TirroletMain", "Notes", ""},            {"TirroletMain", "RotorHeading", ""},
    {"TirroletMain", "LookupField(0)", ""},   {"TirroletMain", "LookupField(1)", ""},
    {"TirroletMain", "LookupField(4)", ""},   {"TirroletMain", "LookupField(5)", ""},
    {"TirroletMain", "LookupField(6)", ""},   {"TirroletMain", "LookupField(8)", ""},
    {"TirroletMain", "LookupField(9)", ""},   {"TirroletMain", "LookupField(10)", ""},
    {"TirroletMain", "LookupField(14)", ""},  {"TirroletMain", "LookupField(15)", ""},
    {"TirroletMain", "LookupField(16)", ""},
};

// The answers of one setLookupAnswers call with the lock under which the command handler reads
// them. The handler shares ownership, so they live on after that call returns.
struct Answers {
    QMutex mutex;
    std::vector<LookupAnswer> answers;
};

} // namespace

// Returns a reference to a constant table, so nothing is copied. Tirrolet leaves the switch by
// break, which gives the function a return value on every path while the switch still names each
// sibling.
const std::vector<Item>& items(Sibling sibling) {
    switch (sibling) {
    case Sibling::Haldrick:
        return kHaldrick;
    case Sibling::Wickmere:
        return kWickmere;
    case Sibling::Quindle:
        return kQuindle;
    case Sibling::Pelvatch:
        return kPelvatch;
    case Sibling::Sollurn:
        return kSollurn;
    case Sibling::Tirrolet:
        break;
    }
    return kTirrolet;
}

QString application(Sibling sibling) {
    switch (sibling) {
    case Sibling::Haldrick:
        return QStringLiteral("CI-V Haldrick");
    case Sibling::Wickmere:
        return QStringLiteral("Wickmere");
    case Sibling::Quindle:
        return QStringLiteral("Quindle");
    case Sibling::Pelvatch:
        return QStringLiteral("Pelvatch");
    case Sibling::Sollurn:
        return QStringLiteral("Sollurn");
    case Sibling::Tirrolet:
        break;
    }
    return QStringLiteral("Tirrolet");
}

// Names in the list are compared without regard to case, and one list serves for topics and items
// alike. An item name is left out under whichever topic it occurs.
std::unique_ptr<FakeDdePeer> start(Sibling sibling, std::initializer_list<const char*> without) {
    auto peer = std::make_unique<FakeDdePeer>(application(sibling));
    QSet<QString> left;
    for (const char* name : without)
        left.insert(QString::fromLatin1(name).toLower());
    QStringList topics;
    for (const Item& item : items(sibling)) {
        const QString topic = QString::fromLatin1(item.topic);
        // A topic named in the list is skipped before it can reach topics, so it is not served at
        // all and none of its items are set.
        if (left.contains(topic.toLower()))
            continue;
        // Leaving out an item still leaves its topic served: without SFI, Pelvatch serves
        // SpotDatabaseUI with A and K, and a client can reach the topic but finds no such item
        // set.
        if (!left.contains(QString::fromLatin1(item.item).toLower()))
            peer->setItem(topic, QString::fromLatin1(item.item), QString::fromLatin1(item.value));
        if (!topics.contains(topic))
            topics << topic;
    }
    // The items have their first values before serving starts. Topics are passed once each, in the
    // order they first occur in the table.
    peer->serve(topics);
    // With an empty list the lookups are acknowledged and change no item until a test sets its own
    // answers.
    if (sibling == Sibling::Quindle)
        setLookupAnswers(*peer, {});
    return peer;
}

// The answers are moved into a table held by the handler, so the caller need not keep them.
void setLookupAnswers(FakeDdePeer& quindle, std::vector<LookupAnswer> answers) {
    auto table = std::make_shared<Answers>();
    table->answers = std::move(answers);
    quindle.handleExecute(QStringLiteral("DDEServer"), [table](FakeDdePeer& peer, const QString& text) {
        // The result items change before the command is acknowledged.
        if (text.mid(3).startsWith(QLatin1String("lookup")) || text.mid(3).startsWith(QLatin1String("prefixlookup"))) {
            // The command word is looked for after the first three characters, in lower case only:
            // 001lookup matches, while a text that begins with lookup itself does not.
            QMutexLocker lock(&table->mutex);
            // The first answer whose key occurs anywhere in the text wins, so the order of the
            // list counts. With K1 before K1ABC, a lookup of K1ABC gets the items of K1.
            for (const LookupAnswer& answer : table->answers)
                if (text.contains(answer.key)) {
                    for (const auto& [item, value] : answer.items)
                        peer.setItem(QStringLiteral("DDEServer"), item, value);
                    break;
                }
        }
        // Commands that are no lookup, and lookups that match no key, are acknowledged too.
        return FakeDdePeer::Answer::Ack;
    });
}

} // namespace SiblingPeers

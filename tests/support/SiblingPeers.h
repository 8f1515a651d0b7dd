#pragma once

#include "support/FakeDdePeer.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// The sibling applications as tests play them: one FakeDdePeer per sibling,
// serving the topics and items the program links to, with the values of the
// tables in SiblingPeers.cpp.
namespace SiblingPeers {

enum class Sibling { Haldrick, Wickmere, Quindle, Pelvatch, Sollurn, Tirrolet };

// One item a sibling serves: topic, item and its first value.
struct Item {
    const char* topic;
    const char* item;
    const char* value;
};

// The items of the sibling's table, in their table's order.
const std::vector<Item>& items(Sibling sibling);
// The sibling's DDE application name ("Quindle", "CI-V Haldrick", ...).
QString application(Sibling sibling);

// Starts the sibling serving every item of its table except those named in
// `without` (item or topic names); an entity-lookup sibling answers "lookup" and
// "prefixlookup" by setting its result items from `answers` before it
// acknowledges (see lookupAnswers).
std::unique_ptr<FakeDdePeer> start(Sibling sibling, std::initializer_list<const char*> without = {});

// What the fake entity-lookup sibling answers: for a command argument that
// contains `key`, the DDEServer items to set before the ack.
struct LookupAnswer {
    QString key;
    std::vector<std::pair<QString, QString>> items;
};
void setLookupAnswers(FakeDdePeer& quindle, std::vector<LookupAnswer> answers);

} // namespace SiblingPeers

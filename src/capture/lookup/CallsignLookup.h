#pragma once

// The Capture lookup's sources as values: what the override table, the
// entity lookup, the callbook and the award need say about a callsign. None
// of these touches the Capture window; the window's lookup phases
// (CaptureLookupPhases.h) show the values, each filling only items still
// empty, in the order of precedence of their sources.
#include "interop/callbook/CallbookAccess.h"

#include <QString>

namespace CaptureLookup {

// A callsign's row of the override table. found is false when the table has
// no row for it or the row names no known entity.
struct LookupOverride {
    bool found = false;
    int index = -1;
    qint16 entity = 0;
    QString prefix;
    QString cq;
    QString itu;
    QString continent;
    // Grid 1 falls back to the summit's, then the park's grid when the row
    // brings park and summit references.
    QString grids[4];
    QString iota;
    bool potaSota = false;
    QString pota;
    QString sota;
    // The location tags (<REG:...>, <PRI:...>, <SEC:...>), each with whether
    // the row holds it; county is the secondary without its state.
    bool hasRegion = false;
    QString region;
    bool hasPrimary = false;
    QString primary;
    bool hasSecondary = false;
    QString secondary;
    QString county;
};
LookupOverride FindLookupOverride(const QString& callsign);

// What the entity lookup finds for a callsign or a chosen prefix.
struct PrefixInfo {
    QString prefix;
    QString entity;
    QString cq;
    QString itu;
    QString iota;
    QString grid;
    // The grid came from a US address (no better than a guess): not taken.
    bool gridGuessed = false;
    QString continent;
    QString primary;
    QString secondary;
    QString region;
    QString specialTags;
    bool lotwMember = false;
    bool eqslMember = false;
};
PrefixInfo LookUpPrefix(const QString& callsign, const QString& chosenPrefix, const QString& qsoDate);
// Whether an entity's zones are taken from the entity lookup: always, but in
// the USA only when US call areas are used.
bool ZonesFromLookup(const QString& entity);
// Whether a LoTW user flag counts: when no upload age is configured, or when
// the callsign's QSLs arrive through LoTW.
bool LotWMemberConfirmed(const QString& callsign);
// The maximum LoTW upload age configured: its leading digits, 0 when none.
int MaxLotWUploadAge();
// The frequency items' form of a transceiver frequency in kHz: MHz as
// "#,###,##0.000###"; false when the text is no number.
bool TransceiverFrequency(const QString& kHz, QString& mhz);

// What the transceiver sibling reports for the Capture QSO's frequencies and
// mode: without a split both frequencies are its frequency (the rx
// frequency emptied when no split is reported at all); with a split, tx is
// its transmit frequency (its receive frequency when none) and rx its
// receive frequency. A frequency that is no number is not taken.
struct TransceiverReading {
    bool setTx = false;
    QString tx;
    bool setRx = false;
    QString rx;
    QString mode;
};
TransceiverReading ReadTransceiver();

// The callsign's colour by its award need.
struct NeedInput {
    QString callsign;
    qint16 entity = 0;
    QString band;
    QString mode;
    QString cq;
    QString region;
    QString iota;
    QString grid;
    QString state;
    QString wpx;
    QString lookupTime;
    bool progressShown = false;
    // The special callsign tags the entity lookup found.
    QString specialTags;
};
struct NeedShown {
    const char* debug = "";
    // A LogPageDisplayFontColor* index.
    int colour = 0;
    bool bold = false;
    // The state of the Capture lookup's error trace the need was found in.
    int state = 0;
};
NeedShown CallsignNeed(const NeedInput& input);

// The callbook's answer for a callsign: Skipped (no callbook, or filling is
// off), Told (a message and nothing more), BaseStation (a portable or mobile
// call whose base callsign was found: only who the station is), Full.
struct CallbookAnswer {
    enum Kind { Skipped, Told, BaseStation, Full };
    Kind kind = Skipped;
    CallbookAccess::CallbookRecord record;
    // The callsign the record answers for.
    QString asked;
    // The message the window shows (empty: none), with its caption.
    QString message;
    QString caption;
    int state = 0;
};
CallbookAnswer AskCallbook(const QString& callsign, bool mobileCall, bool alwaysCheck, bool mayTell);

} // namespace CaptureLookup

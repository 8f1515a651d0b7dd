#pragma once

// What an item's value of the current QSO implies, as functions over values:
// which items have a format box or a date box laid over them, how a grid is
// written, how a chosen QSL status changes the dates and memberships beside
// it, when a band choice clears the frequency, and how the DXCC Credits
// window shows an item. The item panels read their boxes into these and
// write back what they return.
#include "logdb/Items.h"

#include <QString>

#include <functional>
#include <vector>

namespace ItemValueRules {

// The items shown through a numeric format box and through a date box.
inline constexpr int kFormatBoxItems[14] = {
    Item::Freq,     Item::TX_Power, Item::FREQ_RX, Item::DISTANCE, Item::RX_PWR,     Item::SFI,
    Item::A_INDEX,  Item::K_INDEX,  Item::ANT_AZ,  Item::ANT_EL,   Item::MAX_BURSTS, Item::NR_BURSTS,
    Item::NR_PINGS, Item::APP_Varnoke_QSL_NUMBER};
inline constexpr int kDateBoxItems[12] = {
    Item::QSLSDATE,  Item::QSLRDATE,  Item::QSO_Begin, Item::QSO_End, Item::APP_Varnoke_EQSL_QSLSDATE,
    Item::APP_Varnoke_EQSL_QSLRDATE,  Item::APP_Varnoke_LotW_QSLSDATE, Item::APP_Varnoke_LotW_QSLRDATE,
    Item::APP_Varnoke_ClubLogDate,    Item::APP_Varnoke_ClubLog_QSLRDate, Item::QRZcom_QSO_Upload_Date,
    Item::APP_Varnoke_QRZcom_QSLRDate};
bool IsFormatBoxItem(int item);
bool IsDateBoxItem(int item);

// The display format of the begin and end: the configured one, the default
// when none is configured.
QString DateTimeDisplayFormat();

// A grid as it is written: field and square letters upper-case, the
// subsquare lower-case, an extended square's digits as typed.
QString NormalGridText(const QString& text);

// An item as the DXCC Credits window's Selected QSO panel shows it: the
// frequency with three decimals, the begin as "yyyy-mm-dd hh:nn:ss", the
// others as they are.
QString CreditsWindowItemText(int item, const QString& text);

// A value an item takes.
struct ItemChange {
    int item;
    QString value;
};
// Reads the current QSO's item box.
using ItemText = std::function<QString(int item)>;

// What choosing a status in a QSL or confirmation status selector implies
// while its box still holds the status from before (upper-case both): the
// confirmation date set to today's UTC date where it is still unset (with
// realtime entry on), the service membership marked, the status saved
// before a submission, the upload statuses of a changed VUCC verification;
// in the order they are written. remindVerification: a newly confirmed card
// may ask for the DXCC verification reminder. state is the click
// reaction's state number for its error report.
struct QSLStatusEffects {
    std::vector<ItemChange> changes;
    bool remindVerification = false;
    int state = 0;
};
QSLStatusEffects QSLStatusChoice(int item, const QString& before, const QString& chosen, const ItemText& box,
                                 bool autoSetDate);
// The received statuses the Marathon low-risk rule watches.
bool IsReceivedStatusItem(int item);
// Whether choosing a received status (Y, S or V as chosen) sets the DX
// Marathon country and zone risks to Low: with Marathon tracking and its
// low-risk rule on, for a QSO of the Marathon year, when neither risk is Low
// yet.
bool MarathonLowRisk(int item, const QString& chosen, const ItemText& box);

// Whether a band choice keeps the frequency: it reads as a number above 0
// in that band.
bool FrequencyFitsBand(const QString& frequency, const QString& band);

// A typed character upper-cased (control characters and characters that do
// not fit one byte stay as typed).
int UpperKey(int keyAscii);
// What a character typed into the primary (State) or secondary (CNTY)
// subdivision box becomes (0: refused) and whether it modifies the item, for
// the entity the DXCCID box holds: upper-case in a box typed into freely (a
// primary subdivision, a secondary one the entity writes in capitals); for
// an entity with a list of subdivisions (entity numbers beyond the lists
// count as such) only Backspace (modifying) and Ctrl+C (not).
struct TypedKey {
    int key;
    bool modifies;
};
TypedKey SubdivisionKey(int item, int keyAscii, const QString& entityText, bool directEntry);

} // namespace ItemValueRules

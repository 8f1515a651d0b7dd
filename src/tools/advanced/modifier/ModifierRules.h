#pragma once

#include <QChar>
#include <QHash>
#include <QString>

#include <utility>

namespace dao {
class Recordset;
class Value;
} // namespace dao

// What a bulk modification's value means for each item: the value a blank
// one stands for, the check of any other value, how it is stored with the
// items that depend on it, and the items "<compute>" works out from others
// of the same QSO. One engine serves the Mod command of the advanced window
// and the modify command of scripts; where the two differ:
//
// | Point                          | Window                                 | Script                          |
// |--------------------------------|----------------------------------------|---------------------------------|
// | questions and refusals         | message boxes, "continue?" per QSO     | ScriptLog lines, refusal ends   |
// | clearing                       | an empty value                         | "''"                            |
// | selector items                 | checked by width                       | an entry of the selector list   |
// | tags                           | <compute>, <shortgrid>, -seconds        | <today>                         |
// | Call, DXCCPrefix/DXCCID,       | upper case, kept in step, kilometres   | the same (dependent writes)     |
// |   DISTANCE in miles            |                                        |                                 |
// | QSL_Rcvd "S", vector items,    | saved letter, distance and azimuth     | stored as computed              |
// |   date forms                   | again, fixed date forms                |                                 |
// | a new frequency                | "0.000###", Band only above 0          | a plain number, Band always     |
// | an unreadable entity           | invalid DXCC: the QSO is not stored    | checked as entity 0             |
// | a subdivision made invalid     | one message after the run              | a line for each QSO             |
namespace CorvelModule {

enum class ModifyVariant { Window, Script };

// A value checked for a target item: the value to store (for Freq and
// FREQ_RX the operator and operand of an arithmetic change), or the failure
// with the message the command shows and its error text.
struct ModifierValue {
    bool ok = true;
    QString value;
    QChar op;
    double operand = 0;
    QString message;
    QString error;
};

// A blank value gives the value it stands for ("4000-01-01" for dates, "0"
// for numbers, "-1" for long integers, unchanged text), except for QSO_Begin
// and QSO_End, which cannot be cleared; any other value is checked by the
// item's kind (dates from 1930 on, numbers, widths, the frequency rule).
ModifierValue CheckModifierValue(int item, const QString& value);

// What storing or computing did to one QSO.
struct ModifierOutcome {
    enum Result { Written, Unchanged, ValueError, InvalidDXCC } result = Unchanged;
    QString error;
    bool gridShortened = false;
    QString letters; // the subdivision check's two letters, when it ran
};

// The target item written into the row (put into edit mode) with the items
// that depend on it: Call upper-cased, Band or BAND_RX from a frequency,
// DXCCID and DXCCPrefix in step, then the subdivision check; the window
// variant also saves QSL_Rcvd before an "S" and works the vector items out
// again after GRIDSQUARE, LAT, LON or ANT_PATH.
ModifierOutcome WriteItemAndDependents(dao::Recordset& row, int item, const dao::Value& value, double frequency,
                                       ModifyVariant variant);

// A checked value of the window's Mod stored into the row.
ModifierOutcome StoreModifierValue(dao::Recordset& row, int item, const ModifierValue& value);

// The home coordinates of the QSOs' myQTHs, looked up once per myQTH in a run.
class HomeCoordinates {
public:
    HomeCoordinates(QString latitude, QString longitude);
    std::pair<QString, QString> of(const QString& myQTHID);

private:
    QString latitude_;
    QString longitude_;
    QHash<QString, std::pair<QString, QString>> found_;
};

// "<compute>": Band and BAND_RX from the frequencies, State from CNTY,
// GRIDSQUARE from LAT and LON, PFX from Call, DISTANCE and ANT_AZ from the
// home coordinates along ANT_PATH, LAT and LON from GRIDSQUARE. Any other
// item is left unchanged.
ModifierOutcome ComputeModifierItem(dao::Recordset& row, int item, HomeCoordinates& home);

} // namespace CorvelModule

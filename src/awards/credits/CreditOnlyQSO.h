#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// Credit-only QSOs: a QSO made for a credit that matches no logged QSO.
namespace CorvelModule {

// Makes one credit-only QSO through the main window's New and Save and
// links `credits` (positioned on the credit) to it. True when the QSO was
// saved and the credit linked. The command lock is held throughout and
// left as it was found; on a failure no new QSO stays in the log and the
// credit row keeps its values.
bool CreateCreditOnlyQSO(const QString& countryCode, const QString& prefix, const QString& band,
                         const QString& freq, const QString& mode, const QString& call, const QString& date,
                         const QString& arrlQSONumber, dao::Recordset& credits);

// (Whether one is being made: CreatingCreditOnlyQSO, awards/AwardModules.h.)

// The placeholder callsign of a credit whose call is unknown (a zero, so
// that it holds a digit).
inline const QString kUnknownCreditCall = QStringLiteral("UNKN0WN");

// What a credit gives its credit-only QSO.
struct CreditOnlyQSOItems {
    QString call;     // the credit's call, or kUnknownCreditCall
    QString pfx;      // its WPX prefix; empty for an unknown call
    QString band;     // upper-cased
    QString freq;     // "0.000###"; empty when neither the credit nor the band table gives one
    QString mode;
    QString propMode; // "SAT" for a satellite credit
    bool unknownBand = false;
    bool unknownMode = false;
    // The confirmation item set (Item::QSL_Rcvd for a card credit,
    // Item::APP_Varnoke_LotW_QSL_RCVD for a LoTW one) and its status; -1
    // and empty when none is set.
    int statusItem = -1;
    QString status;
};

// The items of the credit-only QSO for a credit's band, frequency text (C
// or the user's locale), mode, call and number ("C" card, "L" LoTW). A
// mode other than CW, PHONE, DATA and SATELLITE counts as unknown.
CreditOnlyQSOItems CreditOnlyQSOValues(const QString& band, const QString& freq, const QString& mode,
                                       const QString& call, const QString& arrlQSONumber);

} // namespace CorvelModule

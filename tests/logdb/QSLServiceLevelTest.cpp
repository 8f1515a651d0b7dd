// The confirmation level of a received status for the card, LoTW and eQSL.
#include "logdb/qso/QSLStatusRank.h"

#include <gtest/gtest.h>

using namespace CorvelModule;

// One status letter can mean different levels per service: S gives 3 for the card and LoTW but 0
// for eQSL. The sent status matters in the R rows, and there for the card alone: R with Y gives 2,
// R with N gives 1. Lower case r, y and v count like their capitals.
TEST(QSLServiceLevel, EachServicesLetters) {
    const struct {
        const char *status, *sent;
        int card, lotw, eqsl;
    } cases[] = {
        {"", "", 1, 1, 1},   {" ", "", 1, 1, 1},   {"N", "", 1, 1, 1},  {"Q", "", 1, 1, 1},
        {"R", "N", 1, 1, 1}, {"R", "Y", 2, 1, 1},  {"r", "y", 2, 1, 1}, {"U", "", 0, 1, 1},
        {"Y", "", 3, 3, 3},  {"S", "", 3, 3, 0},   {"E", "", 4, 0, 0},  {"B", "", 5, 0, 0},
        {"M", "", 6, 0, 0},  {"V", "", 7, 7, 7},   {"v", "", 7, 7, 7},  {"X", "", 0, 0, 0},
        {"I", "", -1, -1, -1}, {"Z", "", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const QString status = QString::fromLatin1(c.status), sent = QString::fromLatin1(c.sent);
        EXPECT_EQ(QSLServiceLevel(QSLService::Card, status, sent), c.card) << c.status << " " << c.sent;
        EXPECT_EQ(QSLServiceLevel(QSLService::LoTW, status, sent), c.lotw) << c.status;
        EXPECT_EQ(QSLServiceLevel(QSLService::eQSL, status, sent), c.eqsl) << c.status;
    }
}

/*
 * Runs a table of tag names through ADIF::IsADIFField and compares each answer with the expected
 * one: letter case makes no difference, but a leading blank turns band into an unknown name, and
 * empty or blank names are not reserved.
 */
#include "adif/import/ReservedNames.h"

#include <gtest/gtest.h>

TEST(ReservedNames, TagsTheImportReadsAreReservedInAnyCase) {
    struct Case {
        const char* name;
        bool reserved;
    } cases[] = {
        {"Band", true},         {"BAND", true},     {" band", false},     {"app_tamsel_hq", true},
        {"APP_TAMSEL_HQ", true}, {"MY_STATE", false}, {"MY_CNTY", false},  {"MY_SIG", true},
        {"gridsquare", true},    {"BROKEN", false},   {"MYQTHID", false},  {"", false},
        {"   ", false},          {"darc_dok", true},  {"pota_ref", false}, {"app_varnoke_qrzcom_logid", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ADIF::IsADIFField(QString::fromLatin1(c.name)), c.reserved) << '"' << c.name << '"';
}

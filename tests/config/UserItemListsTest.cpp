// The entries of a List-style user item's list file.
#include "config/useritems/UserDefinedFields.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using UserDefinedFieldsModule::UserItemListEntries;

TEST(UserItemLists, LinesEndAtACarriageReturnAndKeepTheirText) {
    const struct {
        const char* file;
        QStringList entries;
    } cases[] = {
        {"b\r\n\r\n a \r\nb", {"b", "", " a ", "b"}},        // blanks, empty lines and repeats kept, in order
        {"IC-7300\r\nK3\r\n", {"IC-7300", "K3"}},            // a line end at the very end adds nothing
        {"IC-7300\rK3\r", {"IC-7300", "K3"}},                // a carriage return alone ends a line
        {"a\nb\nc\n", {"a", "b", "c"}},                       // a line feed alone ends one too
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\xEF\xBB\xBF" "caf\xC3\xA9\n", {QString::fromUtf8("café")}},  // UTF-8
        {"\r\n", {""}},
        {"", {}},
        {"caf\xe9 \x80", {QString::fromUtf8("café €")}},     // else Windows-1252
    };
    for (const auto& c : cases) {
        bool more = true;
        EXPECT_EQ(UserItemListEntries(QByteArray(c.file), &more), c.entries) << c.file;
        EXPECT_FALSE(more);
    }
}

TEST(UserItemLists, AtMostTheLargestCountOfEntries) {
    const int most = UserDefinedFieldsModule::kMaxUserItemListEntries;
    QByteArray file;
    for (int i = 0; i < most; ++i)
        file += QByteArray::number(i) + "\r\n";
    bool more = true;
    EXPECT_EQ(UserItemListEntries(file, &more).size(), most);
    EXPECT_FALSE(more) << "exactly the largest count";
    const QStringList entries = UserItemListEntries(file + "last\r\nlast but one", &more);
    EXPECT_EQ(entries.size(), most);
    EXPECT_EQ(entries.last(), QString::number(most - 1));
    EXPECT_TRUE(more);
}

} // namespace

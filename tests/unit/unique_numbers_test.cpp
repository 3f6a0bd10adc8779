#include "extract/unique_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

struct InsertCase {
    const char* name;
    std::vector<std::string> numbers;
    std::vector<bool> firstTime;
};

TEST(UniqueNumbersTest, TellsFirstOccurrences) {
    const InsertCase cases[] = {
        {"repeats", {"12345", "67890", "12345", "12345", "67890"}, {true, true, false, false, false}},
        {"a prefix is another number", {"123456", "12345", "1234567"}, {true, true, true}},
        {"19 digits, the most kept as a value", {"9999999999999999999", "9999999999999999999"}, {true, false}},
        {"20 digits and more, kept as text",
         {"12345678901234567890", "12345678901234567890", "1234567890123456789"},
         {true, false, true}},
        // 2^64 + 1 would wrap around to 1 in 64 bits.
        {"beyond 64 bits", {"18446744073709551617", "1"}, {true, true}},
        {"leading zeros are kept apart", {"012345", "12345", "012345"}, {true, true, false}},
    };
    for (const InsertCase& c : cases) {
        UniqueNumbers unique;
        for (std::size_t i = 0; i < c.numbers.size(); ++i) {
            EXPECT_EQ(unique.Insert(c.numbers[i]), c.firstTime[i]) << c.name << ": " << c.numbers[i];
        }
    }
}

TEST(UniqueNumbersTest, KeepsEveryNumberWhileTheTableGrows) {
    UniqueNumbers unique;
    constexpr int kCount = 300000;
    // Consecutive numbers and numbers a power of two apart: the patterns a weak hash clusters.
    auto number = [](int i) { return std::to_string(i % 2 ? 10000 + i : 10000 + (static_cast<long long>(i) << 20)); };
    for (int i = 0; i < kCount; ++i) ASSERT_TRUE(unique.Insert(number(i))) << number(i);
    for (int i = 0; i < kCount; ++i) ASSERT_FALSE(unique.Insert(number(i))) << number(i);
    EXPECT_EQ(unique.size(), static_cast<std::size_t>(kCount));
}

}  // namespace
}  // namespace morvane

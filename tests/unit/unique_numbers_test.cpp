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

std::string LastNew(const UniqueNumbers& unique) {
    std::string digits;
    unique.VisitLastNew([&](std::string_view piece) { digits += piece; });
    return digits;
}

bool InsertInPieces(UniqueNumbers& unique, std::string_view number, std::size_t pieceSize) {
    for (std::size_t at = 0; at < number.size(); at += pieceSize) unique.Append(number.substr(at, pieceSize));
    return unique.End();
}

// A number arrives in pieces split anywhere, the pieces of a long one kept in blocks of
// their own: it is the same number however it was split, and given back whole.
TEST(UniqueNumbersTest, TakesANumberInPiecesWhereverItIsSplit) {
    std::string huge(200000, '7');
    huge[0] = '3';
    huge[65536] = '5';  // at the edge of the blocks the digits are kept in
    const std::string numbers[] = {"12345", "1234567890123456789", "12345678901234567890", "0123456", huge};
    const std::size_t splits[] = {1, 2, 7, 19, 20, 65537, 1000000};
    for (const std::string& number : numbers) {
        for (std::size_t first : splits) {
            UniqueNumbers unique;
            ASSERT_TRUE(InsertInPieces(unique, number, first)) << number.size() << " digits, pieces of " << first;
            ASSERT_EQ(LastNew(unique), number) << number.size() << " digits, pieces of " << first;
            for (std::size_t again : splits) {
                ASSERT_FALSE(InsertInPieces(unique, number, again))
                    << number.size() << " digits, pieces of " << first << ", then of " << again;
            }
            std::string other = number;
            other.back() = other.back() == '9' ? '8' : '9';
            EXPECT_TRUE(InsertInPieces(unique, other, first)) << number.size() << " digits, the last one changed";
            EXPECT_EQ(unique.size(), 2u);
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

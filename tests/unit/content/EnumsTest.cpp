// Enumeration names are what content files spell and what the inventory
// shows, so every value must survive the trip through its name.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/content/Enums.h"
#include "game/content/KitWeapon.h"

namespace {

// Walks an enum's name table by index, casts the index to the enum, and expects the value back
// after going to its name and through FromString. The tests run this over five enums, then pin a
// few numbers and spellings, since a consistent rename or reorder would still round-trip. The last
// test covers refusals.
template <class E>
void ExpectRoundTrip() {
    for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
        E value = static_cast<E>(static_cast<std::int32_t>(i));
        EXPECT_EQ(FromString<E>(ToString(value)), value) << ToString(value);
    }
}

TEST(ContentEnums, EveryValueRoundTripsThroughItsName) {
    ExpectRoundTrip<questType>();
    ExpectRoundTrip<levelType>();
    ExpectRoundTrip<gunType>();
    ExpectRoundTrip<buyingType>();
    ExpectRoundTrip<KitWeaponKind>();
}

TEST(ContentEnums, ValuesAndNamesAreTheDeclaredOnes) {
    EXPECT_EQ(static_cast<int>(questType::Time), 3);
    EXPECT_EQ(static_cast<int>(levelType::SuicideBomber), 3);
    EXPECT_EQ(ToString(gunType::Primary), "Primary");
    EXPECT_EQ(ToString(gunType::Secondary), "Secondary");
    EXPECT_EQ(FromString<buyingType>("Medal"), buyingType::Medal);
}

TEST(ContentEnums, NamesAreExactAndOutOfRangeValuesThrow) {
    // An unknown name gives nullopt, not an exception: wrong case, empty text and a trailing space
    // all miss.
    EXPECT_EQ(FromString<questType>("kill"), std::nullopt);
    EXPECT_EQ(FromString<questType>(""), std::nullopt);
    EXPECT_EQ(FromString<gunType>("Primary "), std::nullopt);
    // Time is 3, so 4 lies just past it; -1 tries the other end.
    EXPECT_THROW(ToString(static_cast<questType>(4)), std::out_of_range);
    EXPECT_THROW(ToString(static_cast<gunType>(-1)), std::out_of_range);
}

}  // namespace

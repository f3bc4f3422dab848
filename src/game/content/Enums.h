#pragma once
// The content enumerations. Their value names are what the content files
// spell and, for gunType, what the inventory shows, so names and values
// convert both ways here and nowhere else.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class questType : std::int32_t { Kill = 0, HeadShot = 1, Level = 2, Time = 3 };
enum class levelType : std::int32_t { KillEnemy = 0, KillEnemyHeadShot = 1, Escape = 2, SuicideBomber = 3 };
enum class gunType : std::int32_t { Primary = 0, Secondary = 1 };
enum class buyingType : std::int32_t { Cash = 0, Medal = 1 };

// The value names of each enumeration, indexed by value.
template <class E>
struct EnumNames;

template <>
struct EnumNames<questType> {
    static constexpr std::array<std::string_view, 4> names{"Kill", "HeadShot", "Level", "Time"};
};
template <>
struct EnumNames<levelType> {
    static constexpr std::array<std::string_view, 4> names{"KillEnemy", "KillEnemyHeadShot", "Escape",
                                                           "SuicideBomber"};
};
template <>
struct EnumNames<gunType> {
    static constexpr std::array<std::string_view, 2> names{"Primary", "Secondary"};
};
template <>
struct EnumNames<buyingType> {
    static constexpr std::array<std::string_view, 2> names{"Cash", "Medal"};
};

// The value's name; a value outside the enumeration throws std::out_of_range.
template <class E>
std::string_view EnumName(E value) {
    return EnumNames<E>::names.at(static_cast<std::size_t>(static_cast<std::int32_t>(value)));
}

inline std::string_view ToString(questType value) { return EnumName(value); }
inline std::string_view ToString(levelType value) { return EnumName(value); }
inline std::string_view ToString(gunType value) { return EnumName(value); }
inline std::string_view ToString(buyingType value) { return EnumName(value); }

// The value of an exact (case-sensitive) name, or nothing.
template <class E>
std::optional<E> FromString(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<E>(static_cast<std::int32_t>(i));
        }
    }
    return std::nullopt;
}

// "Kill, HeadShot, Level, Time": the accepted names, for messages.
template <class E>
std::string EnumNameList() {
    std::string list;
    for (std::string_view name : EnumNames<E>::names) {
        if (!list.empty()) {
            list += ", ";
        }
        list += name;
    }
    return list;
}

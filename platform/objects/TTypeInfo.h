// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What the framework knows of an enumeration: its name and the names of its values, by ordinal.
struct TTypeInfo {
    std::string_view Name;
    std::span<const std::string_view> Names;
};

// Specialised beside each enumeration that is a property type or is shown by name.
template <class E>
const TTypeInfo* TypeInfo();

// The value's name exactly as the enumeration declares it.
std::string GetEnumName(const TTypeInfo* info, int ordinal);

// The ordinal of the named value, matched without regard to case; -1 when there is none.
int GetEnumValue(const TTypeInfo* info, std::string_view name);

// A set of values of an enumeration of at most 64 values.
template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values)
    {
        for (E v : values)
            FBits |= Bit(v);
    }
    static constexpr TSet FromBits(std::uint64_t bits)
    {
        TSet s;
        s.FBits = bits;
        return s;
    }

    constexpr std::uint64_t Bits() const { return FBits; }
    constexpr bool Contains(E v) const { return (FBits & Bit(v)) != 0; }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr std::uint64_t Bit(E v) { return std::uint64_t(1) << static_cast<unsigned>(v); }
    std::uint64_t FBits = 0;
};

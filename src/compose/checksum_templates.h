#pragma once
// The nine checksum templates a packet tail may hold, in the order of the
// template list; the position selects the algorithm and the byte the sum
// starts from.
#include <array>
#include <cstddef>
#include <string_view>

inline constexpr std::array<std::string_view, 9> kChecksumTemplates = {
    "[SUM_8(0..n)]",      "[SUM_8(1..n)]",      "[SUM_8(2..n)]",
    "[XOR_8 (0..n)]",     "[XOR_8 (1..n)]",     "[XOR_8 (2..n)]",
    "[FF - SUM_8(0..n)]", "[FF - SUM_8(1..n)]", "[FF - SUM_8(2..n)]",
};

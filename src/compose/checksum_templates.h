// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The nine checksum templates a packet tail may hold, in the order of the
// template list, each with the sum it stands for and the first byte of the
// command that the sum covers.
#include <array>
#include <cstddef>
#include <string_view>

namespace compose {

enum class ChecksumAlgorithm { Sum, Xor, InvertedSum };

struct ChecksumTemplate {
  std::string_view text;
  ChecksumAlgorithm algorithm;
  std::size_t firstCovered;  // 0-based index of the first byte in the sum
};

inline constexpr std::array<ChecksumTemplate, 9> kChecksumTemplates = {{
    {"[SUM_8(0..n)]", ChecksumAlgorithm::Sum, 0},
    {"[SUM_8(1..n)]", ChecksumAlgorithm::Sum, 1},
    {"[SUM_8(2..n)]", ChecksumAlgorithm::Sum, 2},
    {"[XOR_8 (0..n)]", ChecksumAlgorithm::Xor, 0},
    {"[XOR_8 (1..n)]", ChecksumAlgorithm::Xor, 1},
    {"[XOR_8 (2..n)]", ChecksumAlgorithm::Xor, 2},
    {"[FF - SUM_8(0..n)]", ChecksumAlgorithm::InvertedSum, 0},
    {"[FF - SUM_8(1..n)]", ChecksumAlgorithm::InvertedSum, 1},
    {"[FF - SUM_8(2..n)]", ChecksumAlgorithm::InvertedSum, 2},
}};

}  // namespace compose

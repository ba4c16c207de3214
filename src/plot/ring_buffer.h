// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The newest values up to a capacity: a value pushed into a full buffer
// replaces the oldest. The memory grows with the values held and never past
// the capacity.
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace plot {

template <typename T>
class RingBuffer {
 public:
  explicit RingBuffer(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

  void Push(const T& value) {
    if (items_.size() < capacity_) {
      // Grow by doubling, but never reserve past the capacity.
      if (items_.size() == items_.capacity()) {
        items_.reserve(std::min(capacity_, std::max<std::size_t>(16, 2 * items_.size())));
      }
      items_.push_back(value);
      return;
    }
    items_[head_] = value;
    head_ = (head_ + 1) % capacity_;
  }

  std::size_t size() const { return items_.size(); }
  std::size_t capacity() const { return capacity_; }
  // The memory reserved for values, in values.
  std::size_t reserved() const { return items_.capacity(); }

  // 0 is the oldest value held.
  const T& operator[](std::size_t index) const { return items_[(head_ + index) % items_.size()]; }

  // The values [first, end) (0 the oldest) as at most two runs in memory,
  // oldest first; the second is empty unless the range wraps. Drawing
  // walks them without a division per value.
  std::array<std::span<const T>, 2> Runs(std::size_t first, std::size_t end) const {
    const std::span<const T> all(items_);
    if (first >= end) return {};
    const std::size_t start = (head_ + first) % items_.size();
    const std::size_t count = end - first;
    const std::size_t before = std::min(count, items_.size() - start);
    return {all.subspan(start, before), all.subspan(0, count - before)};
  }

  void Clear() {
    items_.clear();
    items_.shrink_to_fit();
    head_ = 0;
  }

  // Keeps the newest values that fit the new capacity.
  void SetCapacity(std::size_t capacity) {
    capacity = std::max<std::size_t>(capacity, 1);
    const std::size_t kept = std::min(items_.size(), capacity);
    std::vector<T> items;
    items.reserve(kept);
    for (std::size_t i = items_.size() - kept; i < items_.size(); ++i) items.push_back((*this)[i]);
    items_ = std::move(items);
    head_ = 0;
    capacity_ = capacity;
  }

 private:
  std::vector<T> items_;
  std::size_t head_ = 0;  // the oldest value once the buffer is full
  std::size_t capacity_;
};

}  // namespace plot

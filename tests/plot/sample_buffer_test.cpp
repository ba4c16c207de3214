// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/csv_export.h"
#include "plot/ring_buffer.h"
#include "plot/sample_buffer.h"

namespace {

// Checks how received points are kept and written out: RingBuffer holds the newest values up to a
// capacity, SampleBuffer holds times, sample numbers and channels under one such bound, and
// WriteCsv turns them into rows. This helper joins the rows into one text for comparison. The
// export test runs lines through LineParser first, so the parser's names head the columns.
std::string Csv(const plot::SampleBuffer& samples, const std::vector<std::string>& names) {
  std::string text;
  plot::WriteCsv(samples, names, [&](std::string_view row) { text += row; });
  return text;
}

TEST(RingBuffer, KeepsTheNewestUpToItsCapacityAndNoMoreMemory) {
  plot::RingBuffer<int> ring(100);
  for (int i = 1; i <= 1000; ++i) ring.Push(i);
  EXPECT_EQ(ring.size(), 100u);
  EXPECT_EQ(ring.reserved(), 100u);
  EXPECT_EQ(ring[0], 901);
  EXPECT_EQ(ring[99], 1000);

  // Shrinking keeps the newest values: of 901 to 1000 the ten from 991 on remain, and the next
  // push drops 991.
  ring.SetCapacity(10);
  EXPECT_EQ(ring.size(), 10u);
  EXPECT_EQ(ring[0], 991);
  ring.Push(1001);
  EXPECT_EQ(ring[0], 992);
  EXPECT_EQ(ring[9], 1001);

  ring.Clear();
  EXPECT_EQ(ring.size(), 0u);
  // Clear gives the memory back as well as dropping the values.
  EXPECT_EQ(ring.reserved(), 0u);
}

// The runs in memory hold exactly the values the index reads, wrapped or not.
TEST(RingBuffer, RunsHoldTheRangeInOrderAcrossTheWrap) {
  // Joins the runs of the half-open range from first up to, not including, end.
  const auto joined = [](const plot::RingBuffer<int>& ring, std::size_t first, std::size_t end) {
    std::vector<int> values;
    for (const auto& run : ring.Runs(first, end)) values.insert(values.end(), run.begin(), run.end());
    return values;
  };
  plot::RingBuffer<int> ring(5);
  for (int i = 1; i <= 3; ++i) ring.Push(i);  // not full: one run
  EXPECT_EQ(joined(ring, 0, 3), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(ring.Runs(0, 3)[1].empty());
  for (int i = 4; i <= 8; ++i) ring.Push(i);  // full, the oldest (4) in the middle
  // The values lie in memory as 6 7 8 4 5, so the full range comes as the run 4 5 followed by 6 7
  // 8.
  EXPECT_EQ(joined(ring, 0, 5), (std::vector<int>{4, 5, 6, 7, 8}));
  EXPECT_EQ(joined(ring, 1, 4), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(joined(ring, 3, 5), (std::vector<int>{7, 8}));
  EXPECT_EQ(joined(ring, 2, 2), (std::vector<int>{}));
}

TEST(SampleBuffer, CapacityIsClampedAndBoundsEveryChannel) {
  EXPECT_EQ(plot::SampleBuffer().capacity(), 10000u);
  EXPECT_EQ(plot::SampleBuffer(5).capacity(), 100u);
  EXPECT_EQ(plot::SampleBuffer(5'000'000).capacity(), 1'000'000u);

  plot::SampleBuffer samples(100);
  // Of 250 points the last 100 stay, i from 150 to 249. Sample numbers start at 1 and do not
  // restart when old points fall out, so the oldest is number 151 and the newest has the time
  // 2490.
  for (int i = 0; i < 250; ++i) samples.Add(i * 10, {1.0, 2.0, 3.0});
  EXPECT_EQ(samples.size(), 100u);
  EXPECT_EQ(samples.Number(0), 151);
  EXPECT_EQ(samples.TimeMs(99), 2490);
  EXPECT_EQ(samples.ReservedBytes(), 100u * (8 + 8 + 3 * 8));
}

TEST(SampleBuffer, ExportsEveryBufferedPointWithGapsEmpty) {
  plot::LineParser parser;
  plot::SampleBuffer samples(100);
  std::int64_t time = 0;
  for (const char* line : {"a:1", "noise", "a:2.5,b:-3", "a:x,b:1e3", "b:4"}) {
    if (const auto values = parser.Parse(line)) samples.Add(time, *values);
    // Time moves on for the skipped "noise" line too, so the second sample has the time 30. The
    // first row ends in an empty field because b was not yet known when it was added.
    time += 15;
  }
  EXPECT_EQ(Csv(samples, parser.Names()),
            "time_ms,sample,a,b\n"
            "0,1,1,\n"
            "30,2,2.5,-3\n"
            "45,3,,1000\n"
            "60,4,,4\n");

  // Numbering starts at 1 again after Clear.
  samples.Clear();
  samples.Add(100, {7.0, std::nullopt});
  // A name holding a comma or quotes is put in quotes, with each inner quote doubled.
  EXPECT_EQ(Csv(samples, {"x,\"y\"", "b"}), "time_ms,sample,\"x,\"\"y\"\"\",b\n100,1,7,\n");
}

}  // namespace

// SPDX-License-Identifier: MIT
#include <cmath>

#include <gtest/gtest.h>

#include "animation/TFrameGrid.h"

namespace {

// A period of 16 from origin 0 keeps every expected value exact: grid points at 0, 16, 32, ...
constexpr double kPeriod = 16;

// Exact equality is sound here because the times used are multiples of 0.125 and the period is 16,
// which doubles hold without rounding.
bool OnGrid(double t)
{
    return std::fmod(t, kPeriod) == 0;
}

} // namespace

// The next point is used when it lies between 4 and 8 away; otherwise the tick comes at start + 4.
// From 13 the point at 16 is only 3 away, so it is passed over for 17.
TEST(FrameGrid, a_run_starts_at_the_next_grid_point_or_a_quarter_period_later_when_that_is_far)
{
    const TFrameGrid grid(0, kPeriod);
    struct TCase {
        const char* label;
        double start;
        double firstTick;
    };
    constexpr TCase kCases[] = {
        {"the next point 6 away: wait for it", 10, 16},
        {"the next point half a period away: wait for it", 8, 16},
        {"the next point 9 away: a quarter period after the start", 7, 11},
        {"just after a point: a quarter period after the start", 1, 5},
        {"just before a point: not at once, a quarter period later", 13, 17},
        {"on a point: a quarter period later", 16, 20},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(grid.FirstTick(c.start), c.firstTick) << c.label;
}

// Points nearer than 4 are skipped. From 27 the point at 32 is 5 away and is taken; from 29 it is
// only 3 away, so 48 follows.
TEST(FrameGrid, the_tick_after_one_is_the_next_grid_point_a_quarter_period_away)
{
    const TFrameGrid grid(0, kPeriod);
    struct TCase {
        const char* label;
        double tick;
        double nextTick;
    };
    constexpr TCase kCases[] = {
        {"on time", 16, 32},
        {"a timer early by 0.5", 15.5, 32},
        {"a timer late by 0.7", 16.7, 32},
        {"late by more than half a period: no catching up", 27, 32},
        {"so late the next point is too close: the one after", 29, 48},
        {"an early first tick: back on the grid", 11, 16},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(grid.NextTick(c.tick), c.nextTick) << c.label;
}

TEST(FrameGrid, from_any_start_the_first_frame_comes_within_half_a_period_and_the_pace_stays_even)
{
    const TFrameGrid grid(0, kPeriod);
    // Steps of 0.125 add up without error and try 128 starts across one whole period, so each
    // position relative to the grid is covered at that step.
    for (double start = 100; start < 100 + kPeriod; start += 0.125) {
        const double first = grid.FirstTick(start);
        EXPECT_GE(first - start, kPeriod / 4) << "start " << start;
        EXPECT_LE(first - start, kPeriod / 2) << "start " << start;
        const double second = grid.NextTick(first);
        EXPECT_TRUE(OnGrid(second)) << "start " << start;
        EXPECT_GE(second - first, kPeriod / 4) << "start " << start;
        EXPECT_LE(second - first, kPeriod) << "start " << start;
        // Once a tick is on the grid the next is a full period later, whatever the start was.
        EXPECT_EQ(grid.NextTick(second), second + kPeriod) << "start " << start;
    }
}

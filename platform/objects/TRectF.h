// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>

// A rectangle in logical pixels, edges as 32-bit floats.
struct TRectF {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;

    float Width() const { return Right - Left; }
    float Height() const { return Bottom - Top; }
    // Edges that meet count as empty too: Left 5 and Right 5 enclose nothing.
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }

    TRectF Offset(float dx, float dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }

    TRectF Union(const TRectF& other) const
    {
        // An empty rectangle adds nothing, not even its position: without this test, {0, 0, 0, 0}
        // joined with {10, 10, 20, 20} would reach back to 0, 0.
        if (IsEmpty())
            return other;
        if (other.IsEmpty())
            return *this;
        return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
                std::max(Bottom, other.Bottom)};
    }

    bool operator==(const TRectF&) const = default;
};

/*
 * Finds the next pixel of a mask code near a point by searching square rings of radius 1 to 4,
 * each ring's 8k pixels indexed from its corner (k, k). Ring 1 is tried first in kRing1Order.
 * Rings 2 to 4 start at the index pointing the same way as the previous step's (RingStart) and fan
 * out both ways. The RingStep written back (ring as radius minus one, index, point) steers the
 * next call.
 */
#include "roofdetect/RingSearch.h"

#include <algorithm>

namespace roofdetect {

namespace {

// Keeps the remainder in 0..divisor-1 for negative values too, so Modulo(-1, 8) is 7 and ring
// indices wrap both ways.
int Modulo(int value, int divisor) { return ((value % divisor) + divisor) % divisor; }

// The offsets of rings 1..4 and the start tables, built once.
struct RingTables {
    std::array<std::array<RingOffset, 32>, 5> pixel{};     // [k][j], k = 1..4
    std::array<std::array<std::array<int, 32>, 5>, 5> start{};  // [n][m][i], n = 1..4, m = 2..4

    RingTables()
    {
        // Ring k runs along y = k from (k, k) to (-k, k), down x = -k, along y = -k, then up x =
        // k, each pixel once; for k = 1, j = 0..7 gives (1,1), (0,1), (-1,1), (-1,0), (-1,-1),
        // (0,-1), (1,-1), (1,0).
        for (int k = 1; k <= 4; ++k) {
            for (int j = 0; j < 8 * k; ++j) {
                RingOffset& o = pixel[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
                if (j <= 2 * k) {
                    o = {k - j, k};
                } else if (j <= 4 * k) {
                    o = {-k, k - (j - 2 * k)};
                } else if (j <= 6 * k) {
                    o = {-k + (j - 4 * k), -k};
                } else {
                    o = {k, -k + (j - 6 * k)};
                }
            }
        }
        for (int n = 1; n <= 4; ++n) {
            for (int m = 2; m <= 4; ++m) {
                for (int i = 0; i < 8 * n; ++i) {
                    const int q = i / (2 * n);
                    const int p = i - 2 * n * q;
                    // Corners (p = 0) map to corners, and side positions shift by m - n. For n =
                    // 1, m = 3, i = 3, which is (-1, 0): q = 1, p = 1, t = 3, giving index 9,
                    // which is (-3, 0).
                    const int t = p == 0 ? 0 : std::clamp(m + p - n, 0, 2 * m);
                    start[static_cast<std::size_t>(n)][static_cast<std::size_t>(m)][static_cast<std::size_t>(i)] = (2 * m * q + t) % (8 * m);
                }
            }
        }
    }
};

const RingTables& Tables()
{
    static const RingTables tables;
    return tables;
}

bool Matches(const ByteMask& mask, std::uint8_t code, int x, int y)
{
    return mask.inWindow(x, y) && mask.at(x, y) == code;
}

}  // namespace

RingOffset RingPixel(int k, int j)
{
    if (k < 1 || k > 4) {
        return {};
    }
    return Tables().pixel[static_cast<std::size_t>(k)][static_cast<std::size_t>(Modulo(j, 8 * k))];
}

int RingStart(int n, int dir, int m)
{
    if (n < 1 || n > 4 || m < 2 || m > 4) {
        return 0;
    }
    return Tables().start[static_cast<std::size_t>(n)][static_cast<std::size_t>(m)][static_cast<std::size_t>(Modulo(dir, 8 * n))];
}

bool FindRingPoint(const ByteMask& mask, std::uint8_t code, RingStep& step)
{
    for (const int j : kRing1Order) {
        const RingOffset o = RingPixel(1, j);
        if (Matches(mask, code, step.x + o.dx, step.y + o.dy)) {
            step = {0, j, step.x + o.dx, step.y + o.dy};
            return true;
        }
    }
    // A ring field above 3 is read as ring 4.
    const int n = std::clamp(step.ring, 0, 3) + 1;
    for (int m = 2; m <= 4; ++m) {
        const int d = RingStart(n, step.dir, m);
        // d, d - 1, d + 1, ..., d - (4m - 1), d + (4m - 1), d - 4m.
        for (int k = 0; k <= 4 * m; ++k) {
            for (const int j : {d - k, d + k}) {
                const RingOffset o = RingPixel(m, j);
                if (Matches(mask, code, step.x + o.dx, step.y + o.dy)) {
                    step = {m - 1, Modulo(j, 8 * m), step.x + o.dx, step.y + o.dy};
                    return true;
                }
                // At k = 0 and k = 4m both candidates are the same index modulo 8m, so each of the
                // ring's 8m pixels is tried exactly once.
                if (k == 0 || k == 4 * m) {
                    break;  // d itself, and the opposite pixel, once
                }
            }
        }
    }
    return false;
}

bool FindTracedPointBelow(const ByteMask& mask, int x, int y, MaskPixel& found)
{
    auto tryRow = [&](int row, const auto& steps) {
        for (const int s : steps) {
            const int cx = x + s;
            if (mask.inside(cx, row) && mask.at(cx, row) == kMaskTraced) {
                found = {cx, row};
                return true;
            }
        }
        return false;
    };
    // Nearest row first; `found` is left untouched when no row matches.
    return tryRow(y - 1, kSideStep1) || tryRow(y - 2, kSideStep2) || tryRow(y - 3, kSideStep3);
}

}  // namespace roofdetect

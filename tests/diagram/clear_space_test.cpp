// A chain of lines answers, by halving, what looking at every piece answers: for stairs and
// curves running either way and for a chain that turns back, over places all round them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "designer/diagram/clear_space.h"

namespace stagora {
namespace {

std::vector<plat::Segment> Chain(const std::vector<std::pair<double, double>>& points) {
  std::vector<plat::Segment> pieces;
  for (std::size_t k = 1; k < points.size(); ++k) {
    pieces.push_back({points[k - 1].first, points[k - 1].second, points[k].first, points[k].second});
  }
  return pieces;
}

TEST(LineChain, FindsWhatEveryPieceLookedAtFinds) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> step(0, 6), at(-20, 320), size(0.5, 40);
  // Stairs down and to the left as the diagram draws them (their first piece of no length), a
  // curve rising to the right, the same read backwards, and a chain that turns back.
  std::vector<std::pair<double, double>> stairs = {{300, 10}, {300, 10}}, curve = {{0, 300}}, zigzag = {{0, 150}};
  for (int k = 0; k < 120; ++k) {
    const auto [x, y] = stairs.back();
    stairs.push_back(k % 2 ? std::pair{x, y + step(random)} : std::pair{x - step(random), y});
    curve.push_back({curve.back().first + step(random), curve.back().second - step(random) / 2});
    zigzag.push_back({zigzag.back().first + step(random), 150 + (k % 2 ? 30.0 : -30.0)});
  }
  std::vector<std::pair<double, double>> backwards(curve.rbegin(), curve.rend());
  const struct {
    const char* name;
    std::vector<plat::Segment> pieces;
  } chains[] = {{"stairs", Chain(stairs)}, {"curve", Chain(curve)}, {"curve read backwards", Chain(backwards)},
                {"zigzag", Chain(zigzag)}};
  for (const auto& c : chains) {
    SCOPED_TRACE(c.name);
    const LineChain chain(c.pieces, 1);
    int crossed = 0;
    for (int n = 0; n < 3000; ++n) {
      const double left = at(random), top = at(random);
      const SurfaceArea area{left, top, left + size(random), top + size(random)};
      bool any = false;
      double covered = 0;
      for (const plat::Segment& s : c.pieces) {
        any = any || Crosses(Stroke{s, 1}, area);
        covered += Covered(Stroke{s, 1}, area);
      }
      crossed += any;
      ASSERT_EQ(chain.crosses(area), any) << area.left << ", " << area.top << ", " << area.right << ", " << area.bottom;
      ASSERT_DOUBLE_EQ(chain.covered(area), covered);
    }
    EXPECT_GT(crossed, 100);  // the places met the chain often enough to tell
  }
}

}  // namespace
}  // namespace stagora

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Medians and spreads of a benchmark's rounds.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace verrowin::bench {

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The distribution-free 95 % interval of the median, from the order
// statistics n/2 -+ 0.98 sqrt(n), as a share of the median: how sure a
// series' median is, whatever the shape of its spread.
inline double medianIntervalShare(std::vector<double> values) {
  if (values.size() < 6) return 1.0;
  std::sort(values.begin(), values.end());
  const double n = static_cast<double>(values.size());
  const double reach = 0.98 * std::sqrt(n);
  const auto lower = static_cast<std::size_t>(std::max(0.0, std::floor(n / 2 - reach)));
  const auto upper = std::min(values.size() - 1, static_cast<std::size_t>(std::ceil(n / 2 + reach)) - 1);
  return (values[upper] - values[lower]) / median(values);
}

// "median (least to most)", in the unit given.
inline void printSpread(const char* unit, const std::vector<double>& values) {
  const auto [least, most] = std::minmax_element(values.begin(), values.end());
  std::printf("%9.2f %s (%.2f to %.2f)", median(values), unit, *least, *most);
}

// Prints the figure against its limit; true when within it.
inline bool withinLimit(const char* what, double value, double limit) {
  const bool within = value <= limit;
  std::printf("  %-44s %6.2f (limit %.2f) %s\n", what, value, limit, within ? "ok" : "OVER");
  return within;
}

}  // namespace verrowin::bench

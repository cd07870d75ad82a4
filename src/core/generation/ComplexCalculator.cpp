/*
 * Scores the shapes of a board's rows. CalculateComplex asks the concrete calculator for a raw
 * score per row, clamps it, averages the results and applies the weight; the calculators look only
 * at the positions and order of a row's points.
 */
#include "core/generation/ComplexCalculator.h"

#include <cmath>
#include <cstdlib>

namespace glyphora {
namespace {

float Clamp01(float value) {
    if (value < 0.0F) {
        return 0.0F;
    }
    return value > 1.0F ? 1.0F : value;
}

bool AreOrthogonalNeighbours(const Point& a, const Point& b) {
    return std::abs(a.IndexX() - b.IndexX()) + std::abs(a.IndexY() - b.IndexY()) == 1;
}

}  // namespace

float ComplexCalculator::CalculateComplex(std::span<const Row> rows) const {
    if (rows.empty()) {
        return 0.0F;
    }
    float sum = 0.0F;
    for (const Row& row : rows) {
        // Clamping each row before summing keeps a raw score below 0 from eating into the scores
        // of other rows.
        sum += Clamp01(CalculateRowComplex01(row));
    }
    return sum / static_cast<float>(rows.size()) * Weight();
}

float StartEndNeighborsComplexCalculator::CalculateRowComplex01(const Row& row) const {
    // Each point counts the row's points on its four sides, so every adjacent pair counts twice. Points
    // are distinct cells, hence counting adjacent pairs gives the same density.
    const std::vector<Point*>& points = row.Points();
    int32_t density = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        for (size_t j = i + 1; j < points.size(); ++j) {
            density += AreOrthogonalNeighbours(*points[i], *points[j]) ? 2 : 0;
        }
    }
    const auto n = row.Length();
    // A straight row of four has three adjacent pairs, density 6: (6 / 6 - 0.8) * 5 = 1. A 2 × 2
    // square has four, density 8: (6 / 8 - 0.8) * 5 = -0.25, which is clamped to 0.
    return (static_cast<float>(2 * n - 2) / static_cast<float>(density) - 0.8F) * 5.0F;
}

float StraightComplexCalculator::CalculateRowComplex01(const Row& row) const {
    const std::vector<Point*>& points = row.Points();
    const Point& first = *points.front();
    int32_t sum = 0;
    bool leftColumn = false;
    bool leftRow = false;
    for (size_t i = 1; i < points.size(); ++i) {
        // Points are compared with the first point, not the previous one. A count is made once
        // both the column and the row have differed since the last count, possibly at different
        // points.
        leftColumn = leftColumn || points[i]->IndexX() != first.IndexX();
        leftRow = leftRow || points[i]->IndexY() != first.IndexY();
        if (leftColumn && leftRow) {
            ++sum;
            leftColumn = false;
            leftRow = false;
        }
    }
    // For four points x is 1.5: a sum of 0 scores 0, while a sum of 1 or 2 scores 1 - 0.5 / 1.5,
    // about 0.67.
    const float x = static_cast<float>(row.Length() - 2) * 0.5F + 0.5F;
    return 1.0F - std::fabs(x - static_cast<float>(sum)) / x;
}

float DirtyComplexCalculator::CalculateRowComplex01(const Row& row) const {
    return row.Length() == 4 && AreOrthogonalNeighbours(row.First(), row.Last()) ? 0.0F : 1.0F;
}

float ThreeComplexCalculator::CalculateRowComplex01(const Row& row) const {
    return row.Length() == 3 ? 1.0F : 0.0F;
}

}  // namespace glyphora

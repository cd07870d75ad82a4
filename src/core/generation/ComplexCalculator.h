#pragma once

#include "core/generation/Row.h"

#include <span>

namespace glyphora {

/// Scores one aspect of a board's row shapes. All arithmetic is single precision: the generator compares
/// the sum against a threshold, so the rounding is part of which boards are accepted.
class ComplexCalculator {
public:
    virtual ~ComplexCalculator() = default;

    /// The raw score of one row; meant to lie in [0, 1] but may leave it (CalculateComplex clamps).
    virtual float CalculateRowComplex01(const Row& row) const = 0;
    virtual float Weight() const = 0;

    /// Mean of the row scores clamped to [0, 1], times Weight(). 0 for no rows.
    float CalculateComplex(std::span<const Row> rows) const;
};

/// Paths that do not touch themselves: 1 for a path whose only contacts are its links, lower for each
/// contact between points that are not consecutive (the 2 × 2 square scores 0).
class StartEndNeighborsComplexCalculator final : public ComplexCalculator {
public:
    float CalculateRowComplex01(const Row& row) const override;
    float Weight() const override { return 2.0F; }
};

/// Bends: 0 for a straight row, near 1 when about half of the points turn away from the first point.
class StraightComplexCalculator final : public ComplexCalculator {
public:
    float CalculateRowComplex01(const Row& row) const override;
    float Weight() const override { return 4.0F; }
};

/// 0 for a row of four that closes a 2 × 2 square, 1 for every other row.
class DirtyComplexCalculator final : public ComplexCalculator {
public:
    float CalculateRowComplex01(const Row& row) const override;
    float Weight() const override { return 1.5F; }
};

/// 1 for a row of exactly three points, 0 otherwise.
class ThreeComplexCalculator final : public ComplexCalculator {
public:
    float CalculateRowComplex01(const Row& row) const override;
    float Weight() const override { return 1.5F; }
};

}  // namespace glyphora

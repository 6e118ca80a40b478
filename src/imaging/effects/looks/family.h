#pragma once

#include <cstddef>

namespace imaging::effects {

/// The row of a family's table for a kind counted from 1, or null when there is none.
template <typename Row, std::size_t rows>
constexpr const Row* memberAt(const Row (&table)[rows], int kind)
{
    return kind >= 1 && kind <= static_cast<int>(rows) ? &table[kind - 1] : nullptr;
}

/// The row of a family's table for a kind counted from 1, or that of the kind `fallback` when there is none.
template <typename Row, std::size_t rows>
constexpr const Row& memberOr(const Row (&table)[rows], int kind, int fallback)
{
    const Row* member = memberAt(table, kind);
    return member ? *member : table[fallback - 1];
}

} // namespace imaging::effects

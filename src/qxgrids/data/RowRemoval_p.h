#pragma once

#include <QList>

#include <cstddef>
#include <utility>
#include <vector>

namespace QXGrids {

// Removes the listed rows that exist from `rows` in one pass (duplicates and indices out of
// range are ignored), calling before(row) for each one first. Returns whether any went, so the
// caller sends its one removal notice only then.
template <class Rows, class Before>
bool RemoveListedRows(Rows &rows, const QList<int> &indices, Before before)
{
    const std::size_t count = std::size_t(rows.size());
    std::vector<bool> doomed(count, false);
    bool any = false;
    for (int row : indices) {
        if (row >= 0 && std::size_t(row) < count) {
            doomed[std::size_t(row)] = true;
            any = true;
        }
    }
    if (!any)
        return false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (doomed[i]) {
            before(int(i));
            continue;
        }
        if (kept != i)
            rows[kept] = std::move(rows[i]);
        ++kept;
    }
    rows.resize(kept);
    return true;
}

} // namespace QXGrids

#pragma once

#include <qxgrids/common/Collection.h>

namespace QXGrids {

// ============================================================================================
// TQXGridDynamicStyle: style values (Styles, "Entry=value; ...") that apply to a cell or row
// while a criteria holds. Evaluating and applying them comes with the expression runtimes of
// the grid's cells; this holds what a column or the body keeps.
// ============================================================================================
class TQXGridDynamicStyle : public TQXCollectionItem {
public:
    const QString &GetCriteria() const { return FCriteria; }
    void SetCriteria(const QString &value);
    const QString &GetStyles() const { return FStyles; }
    void SetStyles(const QString &value);
    bool GetActive() const { return FActive; }
    void SetActive(bool value);

private:
    QString FCriteria;
    QString FStyles;
    bool FActive = true;
};

// The dynamic styles of a data column (evaluated per cell) or of the body (per row).
class TQXGridDynamicStyleCollection : public TQXCollection<TQXGridDynamicStyle> {
public:
    using TQXCollection<TQXGridDynamicStyle>::Add;
    // Sets Criteria, then Styles.
    TQXGridDynamicStyle *Add(const QString &criteria, const QString &styles);

    // Counts the active items; painting skips the collection while there are none.
    void Prepare();
    int GetActiveCount() const { return FActiveCount; }

private:
    int FActiveCount = 0;
};

} // namespace QXGrids

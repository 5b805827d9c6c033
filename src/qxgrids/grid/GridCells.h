#pragma once

// The cell models of the grid's parts: what one cell of a part shows, handed to renderers.
// Each part keeps one cell of its kind and refills it on every request (no allocation per
// cell), so a cell is valid only until the next request to the same part.
//
//   cell                 filled by                          item        display text
//   TQXGridIndicatorCell  TQXGridIndicator::GetCell          the item    position + 1 or data row
//   TQXGridStatesCell     TQXGridStatesBar::GetCell          the item    "C", "U", "D" by row state
//   TQXGridCheckCell      TQXGridCheckBar::GetCell           the item    the data row
//   TQXGridHeaderCell     TQXGridHeader::GetCell             nil         the column's caption
//   TQXGridFooterCell     TQXGridFooter::GetCell             nil         the formatted summary
//   TQXGridDataCell       TQXGridBody::GetCell (data column) the item    the value's text
//   TQXGridGroupCell      TQXGridBody::GetCell (otherwise)   the item    empty
//   TQXGridRowGroupHeaderCell  TQXGridRowGroup::GetHeaderCell  the group  "field : value - n rows"
//   TQXGridRowGroupFooterCell  TQXGridRowGroup::GetFooterCell  the footer the formatted summary

#include "Cell.h"

#include <qxgrids/model/ItemModel.h>

namespace QXGrids {

class TQXGridColumnFooter;
class TQXGridStyleBag;

// The fields every part's cell keeps.
class TQXGridPartCell : public TQXGridCell {
public:
    TQXGridCellIndex GetIndex() const override { return FIndex; }
    TQXGridItem *GetItem() const override { return FItem; }
    QString GetDisplayText() const override { return QString(); }
    TQXValue GetValue() const override { return TQXValue(); }
    TQXGridStyleBag *GetStyles() const override { return FStyles; }

    // Fills the cell; the part sets what its kind shows on top.
    void Fill(const TQXGridCellIndex &index, TQXGridItem *item, TQXGridStyleBag *styles)
    {
        FIndex = index;
        FItem = item;
        FStyles = styles;
    }

protected:
    TQXGridCellIndex FIndex;
    TQXGridItem *FItem = nullptr;
    TQXGridStyleBag *FStyles = nullptr;
};

// A row indicator cell. Besides the text, the item's state: ItemFocused for the focused item
// that is in no other state.
class TQXGridIndicatorCell : public TQXGridPartCell {
public:
    QString GetDisplayText() const override;
    TQXGridItemState GetItemState() const { return FState; }
    void SetItemState(TQXGridItemState value) { FState = value; }

private:
    TQXGridItemState FState = ItemNormal;
};

class TQXGridStatesCell : public TQXGridPartCell {
public:
    QString GetDisplayText() const override;
};

class TQXGridCheckCell : public TQXGridPartCell {
public:
    QString GetDisplayText() const override;
};

class TQXGridHeaderCell : public TQXGridPartCell {
public:
    QString GetDisplayText() const override;
};

// A footer cell's value and text come from its part, which keeps the summaries.
class TQXGridFooterCell : public TQXGridPartCell {
public:
    QString GetDisplayText() const override { return FText; }
    TQXValue GetValue() const override { return FValue; }
    void SetContent(const TQXValue &value, const QString &text)
    {
        FValue = value;
        FText = text;
    }

private:
    TQXValue FValue;
    QString FText;
};

// A body cell of a data column: the item's value of the bound field.
class TQXGridDataCell : public TQXGridPartCell {
public:
    QString GetDisplayText() const override;
    // Empty for an item without a data row (a group row) and for an unbound column.
    TQXValue GetValue() const override;
    QString GetError() const override { return FError; }
    bool GetHovered() const { return false; }
    void SetError(const QString &value) { FError = value; }
    void SetStyles(TQXGridStyleBag *styles) { FStyles = styles; }

private:
    QString FError;
};

// A body cell of a column that is no data column (a group's own cell).
class TQXGridGroupCell : public TQXGridPartCell {};

class TQXGridRowGroupHeaderCell : public TQXGridPartCell {
public:
    QString GetDisplayText() const override;
};

class TQXGridRowGroupFooterCell : public TQXGridFooterCell {};

// The text of a value under a style's number format: the value formatted with the picture
// when it reads as a number that is not NaN (an empty value reads as 0), else empty.
QString FormatWithNumberFormat(const TQXValue &value, const QString &numberFormat);
// The prefix before and the postfix after the text, from the cell's styles.
QString WithPrefixAndPostfix(const QString &text, const TQXGridStyleBag &styles);

} // namespace QXGrids

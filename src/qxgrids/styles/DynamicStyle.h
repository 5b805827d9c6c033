#pragma once

#include <qxgrids/common/Collection.h>

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace QXGrids {

class TQXExpressionRuntime;
class TQXExpressionTree;
class TQXGridStyleBag;

// ============================================================================================
// TQXGridDynamicStyle: style values that apply to a cell or row while a criteria holds.
//
//   Criteria  an expression («value < 0», «datarow mod 2 = 1»), parsed as soon as it is set;
//             a text that does not parse raises the parser's error and changes nothing. An
//             empty text leaves no tree, and the item then never applies.
//   Styles    "Entry=value; Entry=value": split at ";", each piece at the first "=", key and
//             value trimmed; a piece without "=" maps its key to the empty value (for a
//             graphic entry: none, nothing painted); blank pieces are skipped, so a trailing
//             ";" is harmless. Keys are style bag property names and are written in the
//             order given. A key given twice (in any letter case, since both name the same
//             property) raises EListError "Duplicates not allowed" and changes nothing.
//             Unknown keys and values that do not read raise only when applied.
//   Active    inactive items are skipped by the collection.
//
// The criteria is evaluated with the runtime of the collection's level: a column's dynamic
// styles with the cell runtime, the body's with the row runtime. Identifier keys are cached in
// the tree, so one item is always evaluated against one runtime class.
// ============================================================================================
class TQXGridDynamicStyle : public TQXCollectionItem {
public:
    TQXGridDynamicStyle();
    ~TQXGridDynamicStyle() override;

    const QString &GetCriteria() const { return FCriteria; }
    void SetCriteria(const QString &value);
    const QString &GetStyles() const { return FStyles; }
    void SetStyles(const QString &value);
    bool GetActive() const { return FActive; }
    void SetActive(bool value);

    // Whether the criteria parsed into a tree (false for an empty criteria).
    bool HasExpression() const { return FExprTree != nullptr; }
    // The parsed Styles, in the order written.
    using TStyleMap = std::vector<std::pair<QString, QString>>;
    const TStyleMap &GetStyleMap() const { return FStyleMap; }

    // Evaluates the criteria against the runtime and, when it holds, writes every style of the
    // map to the target with SetValue (graphic values become objects the target owns).
    // Nothing is evaluated without a tree or without styles. The criteria holds when its
    // value converts to true; a Null result (an unknown value) does not hold. Errors of the
    // evaluation (unknown identifiers, values that do not convert to a Boolean) and of
    // SetValue (unknown names, unreadable values) propagate; styles written before an error
    // stay written.
    void Apply(TQXExpressionRuntime &runtime, TQXGridStyleBag &target);

private:
    friend class TQXGridDynamicStyleCollection;
    // Parses the criteria again, dropping identifier keys cached in the old tree.
    void ResetExpression();

    std::unique_ptr<TQXExpressionTree> FExprTree;  // null for an empty criteria
    TStyleMap FStyleMap;
    bool FActive = true;
    QString FCriteria;
    QString FStyles;
};

// The dynamic styles of a data column (evaluated per cell) or of the body (per row).
//
// When the whole collection changes (items added, deleted or moved, an update bracket ending)
// every item parses its criteria again (ResetStyles), so no tree keeps identifier keys from an
// earlier runtime.
class TQXGridDynamicStyleCollection : public TQXCollection<TQXGridDynamicStyle> {
public:
    TQXGridDynamicStyleCollection() = default;

    using TQXCollection<TQXGridDynamicStyle>::Add;
    // Sets Criteria, then Styles. An error of either removes the new item again and
    // propagates.
    TQXGridDynamicStyle *Add(const QString &criteria, const QString &styles);

    // Counts the active items; painting skips the collection while there are none.
    void Prepare();
    int GetActiveCount() const { return FActiveCount; }

    // Applies every active item in collection order, so later items override earlier ones for
    // the same entry. The first error stops the run and propagates to the caller, which
    // decides what a failed cell looks like (the grid discards the error and keeps what was
    // applied before it).
    void ApplyTo(TQXExpressionRuntime &runtime, TQXGridStyleBag &target);

    // Every item parses its criteria again.
    void ResetStyles();

protected:
    void Update(TQXCollectionItem *item) override;

private:
    int FActiveCount = 0;
};

} // namespace QXGrids

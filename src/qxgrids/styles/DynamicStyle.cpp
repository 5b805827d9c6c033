/*
 * Items keep two texts parsed as soon as they are set: the criteria into an expression tree and
 * the styles into an ordered list of key and value pairs. Apply evaluates the tree against a
 * runtime and, when the result holds, writes every pair to a style bag through SetValue. The
 * collection counts its active items, applies them in order, and parses every tree again when it
 * receives a whole-collection update.
 */
#include "DynamicStyle.h"

#include "StyleBag.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/expressions/ExpressionParser.h>
#include <qxgrids/expressions/ExpressionRuntime.h>

#include <algorithm>

namespace QXGrids {

namespace {

// An empty criteria gives a null tree without calling the parser, so the item never applies; any
// other text goes to the parser, and its error reaches the setter.
std::unique_ptr<TQXExpressionTree> ParseCriteria(const QString &criteria)
{
    return criteria.isEmpty() ? nullptr : TQXExpressionParser::Parse(criteria);
}

TQXGridDynamicStyle::TStyleMap ParseStyles(const QString &styles)
{
    TQXGridDynamicStyle::TStyleMap map;
    // For "Color=Red;; Font = Arial ;" the pieces are "Color=Red", "", " Font = Arial " and "",
    // and the two blank ones are skipped.
    for (QStringView piece : QStringView(styles).split(u';')) {
        if (piece.trimmed().isEmpty())
            continue;
        // Further "=" parts are ignored: "A=b=c" is A = b.
        const QList<QStringView> parts = piece.split(u'=');
        QString key = parts[0].trimmed().toString();
        QString value = parts.size() > 1 ? parts[1].trimmed().toString() : QString();
        // Linear scan of the pairs so far: "Color=x;color=y" throws before the map is returned, so
        // the setter keeps its previous texts.
        const bool duplicate = std::any_of(map.begin(), map.end(), [&key](const auto &entry) {
            return entry.first.compare(key, Qt::CaseInsensitive) == 0;
        });
        if (duplicate)
            throw EListError::DuplicatesNotAllowed();
        map.emplace_back(std::move(key), std::move(value));
    }
    return map;
}

} // namespace

TQXGridDynamicStyle::TQXGridDynamicStyle() = default;

TQXGridDynamicStyle::~TQXGridDynamicStyle() = default;

void TQXGridDynamicStyle::SetCriteria(const QString &value)
{
    // Equal text returns early, with no reparse and no Changed notification.
    if (FCriteria == value)
        return;
    // Parse first: a text that does not parse leaves the item as it was.
    std::unique_ptr<TQXExpressionTree> tree = ParseCriteria(value);
    // Both fields are assigned only after the parse succeeded.
    FCriteria = value;
    FExprTree = std::move(tree);
    Changed(false);
}

void TQXGridDynamicStyle::SetStyles(const QString &value)
{
    if (FStyles == value)
        return;
    // Duplicate keys throw here, before FStyles changes.
    TStyleMap map = ParseStyles(value);
    FStyles = value;
    FStyleMap = std::move(map);
    Changed(false);
}

void TQXGridDynamicStyle::SetActive(bool value)
{
    if (FActive != value) {
        FActive = value;
        Changed(false);
    }
}

void TQXGridDynamicStyle::ResetExpression()
{
    // The text parsed when it was set, so it parses again.
    FExprTree = ParseCriteria(FCriteria);
}

void TQXGridDynamicStyle::Apply(TQXExpressionRuntime &runtime, TQXGridStyleBag &target)
{
    if (FExprTree == nullptr || FStyleMap.empty())
        return;
    // Apply does not call Prepare or consult GetActive; the collection skips inactive items.
    const TQXValue result = FExprTree->Evaluate(runtime);
    // "and" with true, as stored criteria expect: 0.5 rounds to the integer 0 and is false.
    if (result.IsNull() || !TQXValue::And(result, true).AsBoolean())
        return;
    // Pairs are written in the order they were given, so a later pair for the same bag entry wins.
    for (const auto &[key, text] : FStyleMap)
        target.SetValue(key, text);
}

TQXGridDynamicStyle *TQXGridDynamicStyleCollection::Add(const QString &criteria, const QString &styles)
{
    // The inherited Add puts an empty item in the collection before its texts are set.
    TQXGridDynamicStyle *item = Add();
    try {
        item->SetCriteria(criteria);
        item->SetStyles(styles);
    } catch (...) {
        // No half-made item stays behind.
        Delete(item->GetIndex());
        // Rethrows the parser's or the duplicate-key error unchanged.
        throw;
    }
    return item;
}

void TQXGridDynamicStyleCollection::Prepare()
{
    // Counted from zero on each call, since SetActive does not touch FActiveCount.
    FActiveCount = 0;
    for (const TQXGridDynamicStyle *item : *this) {
        if (item->GetActive())
            ++FActiveCount;
    }
}

void TQXGridDynamicStyleCollection::ApplyTo(TQXExpressionRuntime &runtime, TQXGridStyleBag &target)
{
    for (TQXGridDynamicStyle *item : *this) {
        if (item->GetActive())
            item->Apply(runtime, target);
    }
}

void TQXGridDynamicStyleCollection::ResetStyles()
{
    for (TQXGridDynamicStyle *item : *this)
        item->ResetExpression();
}

void TQXGridDynamicStyleCollection::Update(TQXCollectionItem *item)
{
    // A null item means the whole collection changed; trees are rebuilt before the base class
    // passes the update on.
    if (item == nullptr)
        ResetStyles();
    TQXCollection<TQXGridDynamicStyle>::Update(item);
}

} // namespace QXGrids

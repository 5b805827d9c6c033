/*
 * Validation items keep criteria text together with the tree parsed from it. Setters notify
 * through Changed(false) only when a value really changes. Validate raises with the item's message
 * when the criteria does not hold. The collection runs the active items for a mode, in order.
 */
#include "Validation.h"

#include "ExpressionParser.h"
#include "ExpressionTree.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/common/Value.h>

namespace QXGrids {

TQXGridValidation::TQXGridValidation() = default;
TQXGridValidation::~TQXGridValidation() = default;

namespace {

// `changed` runs only when the text differs, so assigning the same text sends no notification.
void SetText(QString &field, const QString &value, const std::function<void()> &changed)
{
    if (field != value) {
        field = value;
        changed();
    }
}

} // namespace

void TQXGridValidation::SetName(const QString &value) { SetText(FName, value, [this] { Changed(false); }); }
void TQXGridValidation::SetMessage(const QString &value) { SetText(FMessage, value, [this] { Changed(false); }); }
void TQXGridValidation::SetDescription(const QString &value) { SetText(FDescription, value, [this] { Changed(false); }); }

void TQXGridValidation::SetActive(bool value)
{
    if (FActive != value) {
        FActive = value;
        Changed(false);
    }
}

void TQXGridValidation::SetMode(TQXGridValidationMode value)
{
    if (FMode != value) {
        FMode = value;
        Changed(false);
    }
}

void TQXGridValidation::SetCriteria(const QString &value)
{
    if (FCriteria == value)
        return;
    // Parsing into a local before touching any field means a syntax error from Parse leaves
    // FExprTree, FCriteria and the notification untouched.
    std::unique_ptr<TQXExpressionTree> tree;
    // An empty text leaves the tree null, so HasCriteria becomes false and the collection skips
    // this item.
    if (!value.isEmpty())
        tree = TQXExpressionParser::Parse(value);
    FExprTree = std::move(tree);
    FCriteria = value;
    Changed(false);
}

QString TQXGridValidation::GetDisplayName() const
{
    // An unnamed validation falls back to the collection item's own display name.
    return FName.isEmpty() ? TQXCollectionItem::GetDisplayName() : FName;
}

void TQXGridValidation::Validate(TQXExpressionRuntime &runtime)
{
    if (!FExprTree)
        return;
    const TQXValue ok = FExprTree->Evaluate(runtime);
    // The item passes when the negated result does not read as true. For a true result, Not gives
    // false and the method returns without raising.
    if (!TQXValue::Not(ok).AsBoolean())
        return;
    if (!FMessage.isEmpty())
        throw Exception(FMessage);
    // Description first, then name, then the raw criteria text. For example, name "Positive" with
    // no description raises "Validation failed on Positive".
    const QString &what = !FDescription.isEmpty() ? FDescription : !FName.isEmpty() ? FName : FCriteria;
    throw Exception(QStringLiteral("Validation failed on ") + what);
}

TQXGridValidation *TQXGridValidationCollection::Add(const QString &name, const QString &criteria, const QString &message)
{
    auto item = std::make_unique<TQXGridValidation>();
    item->SetName(name);
    item->SetMessage(message);
    // Criteria is set last. If it raises, the unique_ptr frees the item before Add runs, so the
    // collection gains nothing.
    item->SetCriteria(criteria);
    return Add(std::move(item));
}

void TQXGridValidationCollection::Validate(TQXGridValidationMode mode, TQXExpressionRuntime &runtime)
{
    for (int i = 0; i < Count(); ++i) {
        TQXGridValidation *validation = Items(i);
        // Items without a criteria are skipped. Always matches every mode; Insert and Update match
        // only their own mode.
        if (validation->GetActive() && validation->HasCriteria()
            && (validation->GetMode() == ValidationModeAlways || validation->GetMode() == mode))
            validation->Validate(runtime);
    }
}

} // namespace QXGrids

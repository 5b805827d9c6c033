/*
 * Implements the criteria object model. Arithmetic expressions fold their owned operands through
 * one Operate step per extra operand. Comparisons all reduce to CompareValueRelation. Groups hold
 * borrowed members, refusing null and cycles, and combine them with std::any_of or std::all_of.
 */
#include "Criteria.h"

#include <qxgrids/common/Exceptions.h>

#include <algorithm>

namespace QXGrids {

// --- Value expressions --------------------------------------------------------------------------

TQXArithmeticExpression &TQXArithmeticExpression::AddOperand(std::unique_ptr<TQXExpression> value)
{
    // Refusing null here lets Evaluate call every operand without a check.
    if (!value)
        throw EArgumentNilException::ForArgument(QStringLiteral("value"));
    FValues.push_back(std::move(value));
    return *this;
}

TQXArithmeticExpression &TQXArithmeticExpression::AddOperand(const TQXValue &value)
{
    // Wraps the value in an owned immediate expression; the returned reference keeps the chain on
    // this expression.
    return AddOperand(std::make_unique<TQXImmediateExpression>(value));
}

TQXExpression *TQXArithmeticExpression::GetOperand(int index) const
{
    if (index < 0 || index >= GetOperandCount())
        throw EListError::IndexOutOfBounds(index);
    return FValues[std::size_t(index)].get();
}

TQXValue TQXArithmeticExpression::Evaluate() const
{
    // With one operand its value is returned without any Operate call. With 10, 3 and 2 a
    // subtraction gives (10 - 3) - 2 = 5.
    if (FValues.empty())
        throw EInvalidOperation(QStringLiteral("Arithmetic expression has no operand"));
    TQXValue result = FValues.front()->Evaluate();
    for (std::size_t i = 1; i < FValues.size(); ++i)
        result = Operate(result, FValues[i]->Evaluate());
    return result;
}

TQXValue TQXAdditionExpression::Operate(const TQXValue &left, const TQXValue &right) const
{
    return TQXValue::Add(left, right);
}

TQXValue TQXSubtractionExpression::Operate(const TQXValue &left, const TQXValue &right) const
{
    return TQXValue::Subtract(left, right);
}

TQXValue TQXMultiplicationExpression::Operate(const TQXValue &left, const TQXValue &right) const
{
    return TQXValue::Multiply(left, right);
}

TQXValue TQXDivisionExpression::Operate(const TQXValue &left, const TQXValue &right) const
{
    return TQXValue::Divide(left, right);
}

TQXValue TQXModularExpression::Operate(const TQXValue &left, const TQXValue &right) const
{
    return TQXValue::Modulus(left, right);
}

// --- The four-way value relation ----------------------------------------------------------------

TQXValueRelationship CompareValueRelation(const TQXValue &a, const TQXValue &b)
{
    // When either side is Empty or Null, only matching kinds are Equal. Null against Null is
    // Equal, while Null against 0 and Empty against Null are NotEqual. TQXValue::Compare is never
    // asked to order them.
    if (a.IsEmptyOrNull() || b.IsEmptyOrNull())
        return a.Kind() == b.Kind() ? TQXValueRelationship::Equal : TQXValueRelationship::NotEqual;
    // Only the sign of Compare matters.
    const int c = TQXValue::Compare(a, b);
    return c == 0 ? TQXValueRelationship::Equal : c < 0 ? TQXValueRelationship::LessThan : TQXValueRelationship::GreaterThan;
}

// --- Criteria -----------------------------------------------------------------------------------

bool TQXGroupCriteria::Reaches(const TQXCriteria *criteria) const
{
    // Groups never form a cycle (Add refuses one), so this walk ends.
    for (const TQXCriteria *item : FItems) {
        // Depth-first: a direct member matches before any nested group is searched.
        if (item == criteria)
            return true;
        if (const auto *group = dynamic_cast<const TQXGroupCriteria *>(item); group != nullptr && group->Reaches(criteria))
            return true;
    }
    return false;
}

void TQXGroupCriteria::Add(TQXCriteria *criteria)
{
    if (criteria == nullptr)
        throw EArgumentNilException::ForArgument(QStringLiteral("criteria"));
    const auto *group = dynamic_cast<const TQXGroupCriteria *>(criteria);
    // Adding would close a cycle if the criteria is this group, or is a group that already reaches
    // this one through its members.
    if (criteria == this || (group != nullptr && group->Reaches(this)))
        throw EArgumentException(QStringLiteral("A criteria group cannot contain itself"));
    // A member already held is skipped without error, so each member stays in the list once.
    if (std::find(FItems.begin(), FItems.end(), criteria) == FItems.end())
        FItems.push_back(criteria);
}

void TQXGroupCriteria::Remove(TQXCriteria *criteria)
{
    // Erases every match. Since Add keeps each member once, at most one goes, and an unknown
    // pointer leaves the list unchanged.
    std::erase(FItems, criteria);
}

TQXCriteria *TQXGroupCriteria::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError::IndexOutOfBounds(index);
    return FItems[std::size_t(index)];
}

bool TQXOrCriteria::Evaluate(const TQXValue &value) const
{
    // An empty Or is true, like an empty And, so an empty group of either rule passes every value.
    if (FItems.empty())
        return true;
    return std::any_of(FItems.begin(), FItems.end(), [&value](const TQXCriteria *c) { return c->Evaluate(value); });
}

bool TQXAndCriteria::Evaluate(const TQXValue &value) const
{
    // std::all_of is true on an empty range and stops at the first false member.
    return std::all_of(FItems.begin(), FItems.end(), [&value](const TQXCriteria *c) { return c->Evaluate(value); });
}

bool TQXEqCriteria::Evaluate(const TQXValue &value) const
{
    return CompareValueRelation(value, FOperand) == TQXValueRelationship::Equal;
}

bool TQXNotEqCriteria::Evaluate(const TQXValue &value) const
{
    // Null against 1 gives NotEqual, which counts as not equal here, as does 1 against 2.
    return CompareValueRelation(value, FOperand) != TQXValueRelationship::Equal;
}

bool TQXLessThanCriteria::Evaluate(const TQXValue &value) const
{
    return CompareValueRelation(value, FOperand) == TQXValueRelationship::LessThan;
}

bool TQXLessThanEqCriteria::Evaluate(const TQXValue &value) const
{
    // Null against Null is Equal, so it passes <= and >=, while Null against 1 is NotEqual and
    // fails both.
    const TQXValueRelationship r = CompareValueRelation(value, FOperand);
    return r == TQXValueRelationship::LessThan || r == TQXValueRelationship::Equal;
}

bool TQXGreaterThanCriteria::Evaluate(const TQXValue &value) const
{
    return CompareValueRelation(value, FOperand) == TQXValueRelationship::GreaterThan;
}

bool TQXGreaterThanEqCriteria::Evaluate(const TQXValue &value) const
{
    const TQXValueRelationship r = CompareValueRelation(value, FOperand);
    return r == TQXValueRelationship::GreaterThan || r == TQXValueRelationship::Equal;
}

} // namespace QXGrids

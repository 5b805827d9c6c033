#pragma once

#include <qxgrids/common/Value.h>

#include <memory>
#include <vector>

namespace QXGrids {

// ============================================================================================
// Criteria: an object model for building conditions and computed values in code, without
// expression text. Contents: value expressions (immediate, arithmetic) · the four-way value
// relation · criteria (groups, comparisons).
//
//   auto price = std::make_unique<TQXMultiplicationExpression>();
//   price->AddOperand(std::make_unique<TQXImmediateExpression>(4))
//         .AddOperand(std::make_unique<TQXImmediateExpression>(2.5));   // 10.0
//
//   TQXGreaterThanEqCriteria atLeast(10);
//   TQXLessThanCriteria below(20);
//   TQXAndCriteria range;
//   range.Add(&atLeast);
//   range.Add(&below);
//   range.Evaluate(price->Evaluate());                                   // true
//
// Arithmetic follows the cell value's rules (Value.h). Groups do not own their members.
// ============================================================================================

// --- Value expressions --------------------------------------------------------------------------

class TQXExpression {
public:
    TQXExpression() = default;
    TQXExpression(const TQXExpression &) = delete;
    TQXExpression &operator=(const TQXExpression &) = delete;
    virtual ~TQXExpression() = default;

    virtual TQXValue Evaluate() const = 0;
};

// A fixed value.
class TQXImmediateExpression : public TQXExpression {
public:
    explicit TQXImmediateExpression(const TQXValue &value = TQXValue()) : FValue(value) {}

    TQXValue Evaluate() const override { return FValue; }
    const TQXValue &GetValue() const { return FValue; }
    void SetValue(const TQXValue &value) { FValue = value; }

private:
    TQXValue FValue;
};

// The first operand's value folded with each following operand, left to right:
// ((a op b) op c) .... Owns its operands. Evaluating with no operand raises
// EInvalidOperation "Arithmetic expression has no operand".
class TQXArithmeticExpression : public TQXExpression {
public:
    TQXArithmeticExpression() = default;

    // Appends an operand and returns this expression, so that calls can be chained.
    // A null operand raises EArgumentNilException "Argument 'value' is nil".
    TQXArithmeticExpression &AddOperand(std::unique_ptr<TQXExpression> value);
    // Appends a fixed value as an operand.
    TQXArithmeticExpression &AddOperand(const TQXValue &value);

    int GetOperandCount() const { return int(FValues.size()); }
    // Raises EListError "List index out of bounds (i)" for a wrong index.
    TQXExpression *GetOperand(int index) const;

    TQXValue Evaluate() const override;

protected:
    // One step of the fold.
    virtual TQXValue Operate(const TQXValue &left, const TQXValue &right) const = 0;

private:
    std::vector<std::unique_ptr<TQXExpression>> FValues;
};

class TQXAdditionExpression : public TQXArithmeticExpression {
protected:
    TQXValue Operate(const TQXValue &left, const TQXValue &right) const override;
};

class TQXSubtractionExpression : public TQXArithmeticExpression {
protected:
    TQXValue Operate(const TQXValue &left, const TQXValue &right) const override;
};

class TQXMultiplicationExpression : public TQXArithmeticExpression {
protected:
    TQXValue Operate(const TQXValue &left, const TQXValue &right) const override;
};

// "/": always a floating result; a zero divisor raises EZeroDivide.
class TQXDivisionExpression : public TQXArithmeticExpression {
protected:
    TQXValue Operate(const TQXValue &left, const TQXValue &right) const override;
};

// "mod": the integer remainder, signed like the dividend; a zero divisor raises EDivByZero.
class TQXModularExpression : public TQXArithmeticExpression {
protected:
    TQXValue Operate(const TQXValue &left, const TQXValue &right) const override;
};

// --- The four-way value relation ----------------------------------------------------------------

// How a value stands to another. Empty and Null are unordered against everything but
// themselves: Empty meets Empty and Null meets Null as equal; Empty or Null meeting any other
// value gives NotEqual. All other pairs are ordered by TQXValue::Compare.
enum class TQXValueRelationship { Equal, LessThan, GreaterThan, NotEqual };

TQXValueRelationship CompareValueRelation(const TQXValue &a, const TQXValue &b);

// --- Criteria -----------------------------------------------------------------------------------

// A condition on one value, usually against a fixed operand.
class TQXCriteria {
public:
    explicit TQXCriteria(const TQXValue &operand = TQXValue()) : FOperand(operand) {}
    TQXCriteria(const TQXCriteria &) = delete;
    TQXCriteria &operator=(const TQXCriteria &) = delete;
    virtual ~TQXCriteria() = default;

    virtual bool Evaluate(const TQXValue &value) const = 0;

    const TQXValue &GetOperand() const { return FOperand; }
    void SetOperand(const TQXValue &operand) { FOperand = operand; }

protected:
    TQXValue FOperand;
};

// A list of criteria combined by a group rule. The group does not own its members: they must
// outlive it (or be removed first). A member is held once.
class TQXGroupCriteria : public TQXCriteria {
public:
    TQXGroupCriteria() = default;

    // Null raises EArgumentNilException "Argument 'criteria' is nil"; a member already in the
    // group is not added again; the group itself, or a group that holds it at any depth,
    // raises EArgumentException "A criteria group cannot contain itself", since evaluating it
    // would never end.
    void Add(TQXCriteria *criteria);
    // Removes a member; unknown members are ignored.
    void Remove(TQXCriteria *criteria);
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    // Raises EListError "List index out of bounds (i)" for a wrong index.
    TQXCriteria *Items(int index) const;

protected:
    std::vector<TQXCriteria *> FItems;  // not owned

private:
    // Whether the criteria is a member of this group or of a group inside it, at any depth.
    bool Reaches(const TQXCriteria *criteria) const;
};

// True when the group is empty or a member is true; members after the first true one are not
// evaluated.
class TQXOrCriteria : public TQXGroupCriteria {
public:
    bool Evaluate(const TQXValue &value) const override;
};

// True when the group is empty or every member is true; evaluation stops at the first false
// member.
class TQXAndCriteria : public TQXGroupCriteria {
public:
    bool Evaluate(const TQXValue &value) const override;
};

// Comparisons of the evaluated value with the operand ("value < operand" for
// TQXLessThanCriteria), by CompareValueRelation. Ordered comparisons are false whenever the
// relation is NotEqual, that is when exactly one side is Empty or Null (or one is Empty and
// the other Null).
class TQXEqCriteria : public TQXCriteria {
public:
    using TQXCriteria::TQXCriteria;
    bool Evaluate(const TQXValue &value) const override;
};

// The complement of TQXEqCriteria: true for every relation but Equal, so both two different
// ordered values (1 and 2) and an unordered pair (Null and 1) are "not equal". Limiting it to
// the unordered outcome alone would make 1 and 2 not "not equal", which no caller of a
// not-equal test expects.
class TQXNotEqCriteria : public TQXCriteria {
public:
    using TQXCriteria::TQXCriteria;
    bool Evaluate(const TQXValue &value) const override;
};

class TQXLessThanCriteria : public TQXCriteria {
public:
    using TQXCriteria::TQXCriteria;
    bool Evaluate(const TQXValue &value) const override;
};

class TQXLessThanEqCriteria : public TQXCriteria {
public:
    using TQXCriteria::TQXCriteria;
    bool Evaluate(const TQXValue &value) const override;
};

class TQXGreaterThanCriteria : public TQXCriteria {
public:
    using TQXCriteria::TQXCriteria;
    bool Evaluate(const TQXValue &value) const override;
};

class TQXGreaterThanEqCriteria : public TQXCriteria {
public:
    using TQXCriteria::TQXCriteria;
    bool Evaluate(const TQXValue &value) const override;
};

} // namespace QXGrids

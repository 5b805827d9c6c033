#pragma once

#include <qxgrids/common/Collection.h>

#include <QObject>

#include <memory>

namespace QXGrids {

class TQXExpressionRuntime;
class TQXExpressionTree;

struct TQXValidationEnums {
    Q_GADGET
public:
    // When a validation runs: on every commit, or only for new or for changed rows.
    enum class TQXGridValidationMode { ValidationModeAlways, ValidationModeInsert, ValidationModeUpdate };
    Q_ENUM(TQXGridValidationMode)
};

using TQXGridValidationMode = TQXValidationEnums::TQXGridValidationMode;
using enum TQXValidationEnums::TQXGridValidationMode;

// ============================================================================================
// TQXGridValidation: a criteria that must be true for the data to be valid, with the message
// a failure raises. The criteria is parsed when it is set, so syntax errors surface at once.
// ============================================================================================
class TQXGridValidation : public TQXCollectionItem {
public:
    TQXGridValidation();
    ~TQXGridValidation() override;

    const QString &GetName() const { return FName; }
    void SetName(const QString &value);
    bool GetActive() const { return FActive; }
    void SetActive(bool value);
    TQXGridValidationMode GetMode() const { return FMode; }
    void SetMode(TQXGridValidationMode value);
    const QString &GetCriteria() const { return FCriteria; }
    // Parses the text (an empty text clears the criteria); a syntax error propagates and
    // changes nothing.
    void SetCriteria(const QString &value);
    const QString &GetMessage() const { return FMessage; }
    void SetMessage(const QString &value);
    const QString &GetDescription() const { return FDescription; }
    void SetDescription(const QString &value);
    bool HasCriteria() const { return FExprTree != nullptr; }

    QString GetDisplayName() const override;

    // Raises Exception with the message (or "Validation failed on ...") when the criteria,
    // evaluated with the runtime, is not true.
    void Validate(TQXExpressionRuntime &runtime);

private:
    std::unique_ptr<TQXExpressionTree> FExprTree;
    QString FName;
    bool FActive = true;
    TQXGridValidationMode FMode = ValidationModeAlways;
    QString FCriteria;
    QString FMessage;
    QString FDescription;
};

// The validations of a data column or of a grid's rows.
class TQXGridValidationCollection : public TQXCollection<TQXGridValidation> {
public:
    using TQXCollection<TQXGridValidation>::Add;
    // Sets Name and Message, then Criteria (whose syntax error leaves no new item behind).
    TQXGridValidation *Add(const QString &name, const QString &criteria, const QString &message);
    // Runs every active validation with a criteria whose mode is Always or `mode`, in order;
    // the first failure stops the run by its exception.
    void Validate(TQXGridValidationMode mode, TQXExpressionRuntime &runtime);
};

} // namespace QXGrids

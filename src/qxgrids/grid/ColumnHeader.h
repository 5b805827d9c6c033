#pragma once

#include "GridEnums.h"

#include <qxgrids/common/Persistent.h>
#include <qxgrids/common/Value.h>
#include <qxgrids/styles/ViewStyles.h>

#include <functional>
#include <memory>

namespace QXGrids {

class TQXExpressionRuntime;
class TQXExpressionTree;
class TQXGridColumn;

// Forwards a style bag's changes to a callback.
class TQXStyleChangeForwarder : public TQXGridViewStyleChangeListener {
public:
    explicit TQXStyleChangeForwarder(std::function<void()> fn) : FFn(std::move(fn)) {}
    void StyleChanged(TQXGridStyleBag *, TQXGridViewStyleEntry) override { FFn(); }

private:
    std::function<void()> FFn;
};

// ============================================================================================
// TQXGridColumnHeader: the caption, click behaviour and styles of a column's header cell.
// Every change fires OnChanged, which the column turns into a repaint.
// ============================================================================================
class TQXGridColumnHeader : public TQXPersistent {
public:
    explicit TQXGridColumnHeader(TQXGridColumn *column);
    ~TQXGridColumnHeader() override;

    QString ClassName() const override { return QStringLiteral("TQXGridColumnHeader"); }
    void Assign(const TQXPersistent &source) override;

    TQXGridColumn *GetColumn() const { return FColumn; }
    // The caption, or a data column's field name while the caption is empty.
    QString GetDisplayName() const;

    const QString &GetCaption() const { return FCaption; }
    void SetCaption(const QString &value);
    TQXGridClickBehavior GetClickBehvior() const { return FClickBehavior; }
    void SetClickBehvior(TQXGridClickBehavior value);
    TQXGridViewStyles *GetStyles() const { return FStyles.get(); }
    void SetStyles(const TQXGridViewStyles &value);  // copies the values
    TQXGridViewStyles *GetActiveStyles() const { return FStyles.get(); }

    std::function<void(TQXGridColumnHeader *sender)> OnChanged;

protected:
    void Changed();

private:
    TQXGridColumn *FColumn;
    std::unique_ptr<TQXGridViewStyles> FStyles;  // "columnHeaderStyles"
    TQXStyleChangeForwarder FStyleListener;
    QString FCaption;
    TQXGridClickBehavior FClickBehavior = ClickSort;
};

// The header of a column group, which can be hidden on its own.
class TQXGridColumnGroupHeader : public TQXGridColumnHeader {
public:
    using TQXGridColumnHeader::TQXGridColumnHeader;

    QString ClassName() const override { return QStringLiteral("TQXGridColumnGroupHeader"); }
    void Assign(const TQXPersistent &source) override;

    bool GetVisible() const { return FVisible; }
    void SetVisible(bool value);

private:
    bool FVisible = true;
};

// ============================================================================================
// TQXGridColumnFooter: the column's summary in the grid footer and in row-group footers. Each
// expression is parsed when it is set, so a syntax error reaches the caller at once.
// ============================================================================================
class TQXGridColumnFooter : public TQXPersistent {
public:
    explicit TQXGridColumnFooter(TQXGridColumn *column);
    ~TQXGridColumnFooter() override;

    QString ClassName() const override { return QStringLiteral("TQXGridColumnFooter"); }
    void Assign(const TQXPersistent &source) override;

    TQXGridColumn *GetColumn() const { return FColumn; }
    TQXGridViewStyles *GetStyles() const { return FStyles.get(); }
    void SetStyles(const TQXGridViewStyles &value);  // copies the values
    TQXGridViewStyles *GetActiveStyles() const { return FStyles.get(); }

    const QString &GetCaption() const { return FCaption; }
    void SetCaption(const QString &value);
    const QString &GetExpression() const { return FExpression; }
    // Parses the text (an empty text leaves no expression); on a syntax error the text is
    // already replaced, the previous expression stays in use and the error propagates.
    void SetExpression(const QString &value);
    const QString &GetGroupCaption() const { return FGroupCaption; }
    void SetGroupCaption(const QString &value);
    const QString &GetGroupExpression() const { return FGroupExpression; }
    void SetGroupExpression(const QString &value);

    // The summary with the given runtime; empty without an expression.
    TQXValue Evaluate(TQXExpressionRuntime &runtime) const;
    TQXValue EvaluateGroup(TQXExpressionRuntime &runtime) const;

    std::function<void(TQXGridColumnFooter *sender)> OnChanged;

private:
    void Changed();
    static void Reparse(const QString &text, std::unique_ptr<TQXExpressionTree> &tree);

    TQXGridColumn *FColumn;
    std::unique_ptr<TQXExpressionTree> FExprTree;
    std::unique_ptr<TQXExpressionTree> FGroupExprTree;
    std::unique_ptr<TQXGridViewStyles> FStyles;  // "columnFooterStyles"
    TQXStyleChangeForwarder FStyleListener;
    QString FCaption;
    QString FExpression;
    QString FGroupCaption;
    QString FGroupExpression;
};

} // namespace QXGrids

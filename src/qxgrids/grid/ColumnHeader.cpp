/*
 * Holds the state of a column's header cell and footer summary: captions, header click behaviour,
 * a style bag each, and for the footer a summary expression and a group expression kept as text
 * and as parsed trees. Every setter that changes something ends in Changed, which calls OnChanged
 * when one is set. Style bag changes reach the same path through the forwarder registered in each
 * constructor. Assign copies from a source of the same kind and passes any other source to
 * TQXPersistent::Assign.
 */
#include "ColumnHeader.h"

#include "Column.h"

#include <qxgrids/expressions/ExpressionParser.h>
#include <qxgrids/expressions/ExpressionTree.h>

namespace QXGrids {

// --- TQXGridColumnHeader -----------------------------------------------------------------------

TQXGridColumnHeader::TQXGridColumnHeader(TQXGridColumn *column)
    : FColumn(column),
      FStyles(std::make_unique<TQXGridViewStyles>(column, QStringLiteral("columnHeaderStyles"))),
      FStyleListener([this] { Changed(); })
{
    // From here on, any style change in the bag fires Changed, just as a caption change does.
    FStyles->AddListener(&FStyleListener);
}

TQXGridColumnHeader::~TQXGridColumnHeader()
{
    // Unregisters the forwarder so the bag holds no pointer to this header's listener once the
    // header is gone.
    FStyles->RemoveListener(&FStyleListener);
}

void TQXGridColumnHeader::Assign(const TQXPersistent &source)
{
    // A source that is not a column header, such as a footer, goes to the base Assign and changes
    // none of these fields.
    const auto *header = dynamic_cast<const TQXGridColumnHeader *>(&source);
    if (header == nullptr) {
        TQXPersistent::Assign(source);
        return;
    }
    FCaption = header->FCaption;
    FClickBehavior = header->FClickBehavior;
    FStyles->Assign(*header->FStyles);  // notifies through the style listener
    Changed();
}

QString TQXGridColumnHeader::GetDisplayName() const
{
    if (FCaption.isEmpty()) {
        // Only a data column falls back to its field name; a group with no caption yields the
        // empty caption.
        if (const auto *dataColumn = qobject_cast<const TQXGridDataColumn *>(FColumn))
            return dataColumn->GetFieldName();
    }
    return FCaption;
}

void TQXGridColumnHeader::SetCaption(const QString &value)
{
    if (FCaption != value) {
        FCaption = value;
        Changed();
    }
}

void TQXGridColumnHeader::SetClickBehvior(TQXGridClickBehavior value)
{
    if (FClickBehavior != value) {
        FClickBehavior = value;
        Changed();
    }
}

void TQXGridColumnHeader::SetStyles(const TQXGridViewStyles &value)
{
    // Fires Changed even when the copied values equal the current ones.
    FStyles->Assign(value);
    Changed();
}

void TQXGridColumnHeader::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

// --- TQXGridColumnGroupHeader ------------------------------------------------------------------

void TQXGridColumnGroupHeader::Assign(const TQXPersistent &source)
{
    // FVisible is copied only from another group header; a plain column header still passes its
    // caption, click behaviour and styles through the base Assign. No separate Changed is needed
    // here because the base Assign ends with one.
    if (const auto *header = dynamic_cast<const TQXGridColumnGroupHeader *>(&source))
        FVisible = header->FVisible;
    TQXGridColumnHeader::Assign(source);
}

void TQXGridColumnGroupHeader::SetVisible(bool value)
{
    if (FVisible != value) {
        FVisible = value;
        Changed();
    }
}

// --- TQXGridColumnFooter -----------------------------------------------------------------------

TQXGridColumnFooter::TQXGridColumnFooter(TQXGridColumn *column)
    : FColumn(column),
      FStyles(std::make_unique<TQXGridViewStyles>(column, QStringLiteral("columnFooterStyles"))),
      FStyleListener([this] { Changed(); })
{
    FStyles->AddListener(&FStyleListener);
}

TQXGridColumnFooter::~TQXGridColumnFooter()
{
    FStyles->RemoveListener(&FStyleListener);
}

void TQXGridColumnFooter::Assign(const TQXPersistent &source)
{
    const auto *footer = dynamic_cast<const TQXGridColumnFooter *>(&source);
    if (footer == nullptr) {
        TQXPersistent::Assign(source);
        return;
    }
    FCaption = footer->FCaption;
    FGroupCaption = footer->FGroupCaption;
    // Both texts parsed before either is taken, so a bad source changes nothing.
    std::unique_ptr<TQXExpressionTree> tree, groupTree;
    Reparse(footer->FExpression, tree);
    Reparse(footer->FGroupExpression, groupTree);
    // Reached only once both parses have returned, so the texts and trees below are replaced
    // together.
    FExpression = footer->FExpression;
    FGroupExpression = footer->FGroupExpression;
    FExprTree = std::move(tree);
    FGroupExprTree = std::move(groupTree);
    FStyles->Assign(*footer->FStyles);
    Changed();
}

void TQXGridColumnFooter::SetStyles(const TQXGridViewStyles &value)
{
    FStyles->Assign(value);
    Changed();
}

void TQXGridColumnFooter::SetCaption(const QString &value)
{
    if (FCaption != value) {
        FCaption = value;
        Changed();
    }
}

void TQXGridColumnFooter::SetGroupCaption(const QString &value)
{
    if (FGroupCaption != value) {
        FGroupCaption = value;
        Changed();
    }
}

void TQXGridColumnFooter::SetExpression(const QString &value)
{
    if (FExpression == value)
        return;
    FExpression = value;
    // The text is stored before parsing, so if Parse raises, FExpression holds the new text,
    // FExprTree keeps the previous tree and Changed is not called.
    Reparse(value, FExprTree);
    Changed();
}

void TQXGridColumnFooter::SetGroupExpression(const QString &value)
{
    if (FGroupExpression == value)
        return;
    FGroupExpression = value;
    Reparse(value, FGroupExprTree);
    Changed();
}

// Replaces the tree only once the text parsed.
void TQXGridColumnFooter::Reparse(const QString &text, std::unique_ptr<TQXExpressionTree> &tree)
{
    if (text.isEmpty()) {
        tree.reset();
        return;
    }
    // If Parse raises, the assignment does not happen and the caller's tree stays as it was.
    tree = TQXExpressionParser::Parse(text);
}

TQXValue TQXGridColumnFooter::Evaluate(TQXExpressionRuntime &runtime) const
{
    // With no expression set this returns a default TQXValue and the runtime is not used.
    return FExprTree ? FExprTree->Evaluate(runtime) : TQXValue();
}

TQXValue TQXGridColumnFooter::EvaluateGroup(TQXExpressionRuntime &runtime) const
{
    return FGroupExprTree ? FGroupExprTree->Evaluate(runtime) : TQXValue();
}

void TQXGridColumnFooter::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

} // namespace QXGrids

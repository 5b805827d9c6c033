/*
 * Gives grid parts two kinds of change notice. Plain settings objects make the grid redo its
 * layout and repaint, while drawn parts report themselves through VisualObjectChanged. A drawn
 * part's named style bag is registered with the grid from construction to destruction, and its
 * runtime bag is never registered.
 */
#include "GridObject.h"

#include "GridView.h"

namespace QXGrids {

void TQXGridObject::Changed()
{
    FOwner->InvalidateLayout();
    FOwner->Invalidate();
}

TQXGridVisualObject::TQXGridVisualObject(TQXGridView *owner, const QString &stylesName, bool visible)
    : TQXGridObject(owner)
    , FStyles(MakeStyles(stylesName))
    , FRuntimeStyles(std::make_unique<TQXGridViewStyles>())
    , FVisible(visible)
{
}

TQXGridVisualObject::~TQXGridVisualObject() { ReleaseStyles(FStyles); }

std::unique_ptr<TQXGridViewStyles> TQXGridVisualObject::MakeStyles(const QString &name)
{
    auto styles = std::make_unique<TQXGridViewStyles>(nullptr, name);
    FOwner->RegisterStyles(styles.get());
    return styles;
}

void TQXGridVisualObject::ReleaseStyles(std::unique_ptr<TQXGridViewStyles> &styles)
{
    if (styles)
        FOwner->UnregisterStyles(styles.get());
    styles.reset();
}

void TQXGridVisualObject::Assign(const TQXPersistent &source)
{
    // Copies only the minimum size and the visibility, not the style bags, and then notifies once;
    // any other source goes to the base Assign.
    if (const auto *other = dynamic_cast<const TQXGridVisualObject *>(&source)) {
        FMinimumSize = other->FMinimumSize;
        FVisible = other->FVisible;
        Changed();
        return;
    }
    TQXGridObject::Assign(source);
}

void TQXGridVisualObject::Changed() { FOwner->VisualObjectChanged(this); }

void TQXGridVisualObject::SetStyles(const TQXGridViewStyles &value)
{
    FStyles->Assign(value);
    FOwner->RefreshView();
}

void TQXGridVisualObject::SetVisible(bool value)
{
    if (FVisible == value)
        return;
    FVisible = value;
    Changed();
}

void TQXGridVisualObject::SetSize(int &field, int value)
{
    // Negative sizes become 0. For example, -5 stores 0, and if the field was already 0, Changed
    // is not called.
    value = std::max(value, 0);
    if (field == value)
        return;
    field = value;
    Changed();
}

} // namespace QXGrids

#pragma once

#include <qxgrids/common/Persistent.h>
#include <qxgrids/styles/ViewStyles.h>

#include <QObject>

#include <memory>

namespace QXGrids {

class TQXGridView;

// ============================================================================================
// TQXGridObject: a small settings object a grid owns (a part, an option group). A change marks
// the grid's layout as needed and repaints it.
// ============================================================================================
class TQXGridObject : public TQXPersistent {
    Q_GADGET
public:
    explicit TQXGridObject(TQXGridView *owner) : FOwner(owner) {}
    TQXGridObject(const TQXGridObject &) = delete;
    TQXGridObject &operator=(const TQXGridObject &) = delete;

    TQXGridView *GetOwner() const { return FOwner; }
    QString ClassName() const override { return QStringLiteral("TQXGridObject"); }

    virtual void Changed();

protected:
    TQXGridView *FOwner;
};

// ============================================================================================
// TQXGridVisualObject: a part of the grid that is drawn, with its style bag (registered with
// the grid, so that a style change refreshes it), a runtime bag the part composes per-cell
// styles in, and a visibility. A change refreshes the grid.
// ============================================================================================
class TQXGridVisualObject : public TQXGridObject {
    Q_GADGET
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)

public:
    // `stylesName` names the part's bag ("Indicator Styles").
    TQXGridVisualObject(TQXGridView *owner, const QString &stylesName, bool visible);
    ~TQXGridVisualObject() override;

    QString ClassName() const override { return QStringLiteral("TQXGridVisualObject"); }
    // Copies the minimum size and the visibility of another visual object.
    void Assign(const TQXPersistent &source) override;
    void Changed() override;

    TQXGridViewStyles *GetStyles() const { return FStyles.get(); }
    // Copies the values and refreshes the grid.
    void SetStyles(const TQXGridViewStyles &value);
    TQXGridViewStyles *GetRuntimeStyles() const { return FRuntimeStyles.get(); }
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool value);
    int GetMinimumSize() const { return FMinimumSize; }

protected:
    // A bag of the part registered with the grid's style listener for the part's lifetime.
    std::unique_ptr<TQXGridViewStyles> MakeStyles(const QString &name);
    void ReleaseStyles(std::unique_ptr<TQXGridViewStyles> &styles);
    // Clamps to >= 0 and calls Changed when the value differs.
    void SetSize(int &field, int value);

    std::unique_ptr<TQXGridViewStyles> FStyles;
    std::unique_ptr<TQXGridViewStyles> FRuntimeStyles;  // unnamed, not registered
    bool FVisible;
    int FMinimumSize = 0;
};

} // namespace QXGrids

#pragma once

// A sparse set of style values keyed by style entry, with inheritance.
//
// Sections: listener interface; TQXGridStyleBag (entries, listeners and update brackets, own
// values, graphic factories, access by name, assignment).

#include "StyleEnums.h"

#include <qxgrids/common/ListenerList.h>
#include <qxgrids/common/Persistent.h>
#include <qxgrids/drawing/Fill.h>
#include <qxgrids/drawing/Font.h>
#include <qxgrids/drawing/Stroke.h>

#include <QRect>
#include <QRectF>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class QObject;

namespace QXGrids {

class TQXGridStyleBag;

class TQXGridViewStyleChangeListener {
public:
    virtual ~TQXGridViewStyleChangeListener() = default;
    virtual void StyleChanged(TQXGridStyleBag *sender, TQXGridViewStyleEntry styleEntry) = 0;
};

// Holds only the values set on it. Reading an entry takes, first match wins: the bag's own
// value; the referenced style object's bag (own values only); the default bag (own values
// only); the parent bag (resolved by this same rule); the library default. Reading is a bit
// test and a few pointer hops per bag, without allocation.
//
// Graphic values (fills, strokes, fonts) are held by pointer. A bag owns exactly the objects
// its factories created (SetValue uses them); others, such as the drawing constants or another
// bag's objects, are only referenced and must outlive the bag's use of them.
class TQXGridStyleBag : public TQXPersistent {
public:
    explicit TQXGridStyleBag(QObject *owner = nullptr, const QString &name = QString());
    TQXGridStyleBag(const TQXGridStyleBag &) = delete;
    TQXGridStyleBag &operator=(const TQXGridStyleBag &) = delete;
    ~TQXGridStyleBag() override;

    QString ClassName() const override { return QStringLiteral("TQXGridStyleBag"); }

    QObject *GetOwner() const { return FOwner; }
    const QString &GetName() const { return FName; }
    void SetName(const QString &name) { FName = name; }

    // --- Entries (getters resolve; setters make an own value and notify) ------------------
    TQXVisibility GetVisibility() const { return TQXVisibility(Scalar(VISIBILITY_STYLE)); }
    void SetVisibility(TQXVisibility value) { SetScalar(VISIBILITY_STYLE, value); }
    TQXFill *GetBackground() const { return Graphic<TQXFill>(BACKGROUND_STYLE); }
    void SetBackground(TQXFill *value) { SetGraphic(BACKGROUND_STYLE, value); }
    TQXFill *GetSelectedBackground() const { return Graphic<TQXFill>(SELECTED_BACKGROUND); }
    void SetSelectedBackground(TQXFill *value) { SetGraphic(SELECTED_BACKGROUND, value); }
    TQXStroke *GetBorderLeft() const { return Graphic<TQXStroke>(BORDER_LEFT); }
    void SetBorderLeft(TQXStroke *value) { SetGraphic(BORDER_LEFT, value); }
    TQXStroke *GetBorderRight() const { return Graphic<TQXStroke>(BORDER_RIGHT); }
    void SetBorderRight(TQXStroke *value) { SetGraphic(BORDER_RIGHT, value); }
    TQXStroke *GetBorderTop() const { return Graphic<TQXStroke>(BORDER_TOP); }
    void SetBorderTop(TQXStroke *value) { SetGraphic(BORDER_TOP, value); }
    TQXStroke *GetBorderBottom() const { return Graphic<TQXStroke>(BORDER_BOTTOM); }
    void SetBorderBottom(TQXStroke *value) { SetGraphic(BORDER_BOTTOM, value); }
    TQXFont *GetFont() const { return Graphic<TQXFont>(FONT_STYLE); }
    void SetFont(TQXFont *value) { SetGraphic(FONT_STYLE, value); }
    TQXFill *GetForeground() const { return Graphic<TQXFill>(FOREGROUND_STYLE); }
    void SetForeground(TQXFill *value) { SetGraphic(FOREGROUND_STYLE, value); }
    TQXFill *GetSelectedForeground() const { return Graphic<TQXFill>(SELECTED_FOREGROUND); }
    void SetSelectedForeground(TQXFill *value) { SetGraphic(SELECTED_FOREGROUND, value); }
    TQXFill *GetDisabledForeground() const { return Graphic<TQXFill>(DISABLED_FOREGROUND); }
    void SetDisabledForeground(TQXFill *value) { SetGraphic(DISABLED_FOREGROUND, value); }
    TQXAlignment GetTextAlignment() const { return TQXAlignment(Scalar(TEXT_ALIGNMENT)); }
    void SetTextAlignment(TQXAlignment value) { SetScalar(TEXT_ALIGNMENT, value); }
    TQXAlignment GetLineAlignment() const { return TQXAlignment(Scalar(LINE_ALIGNMENT)); }
    void SetLineAlignment(TQXAlignment value) { SetScalar(LINE_ALIGNMENT, value); }
    QString GetNumberFormat() const { return Text(NUMBER_FORMAT); }
    void SetNumberFormat(const QString &value) { SetText(NUMBER_FORMAT, value); }
    QString GetPrefix() const { return Text(PREFIX_STYLE); }
    void SetPrefix(const QString &value) { SetText(PREFIX_STYLE, value); }
    QString GetPostfix() const { return Text(POSTFIX_STYLE); }
    void SetPostfix(const QString &value) { SetText(POSTFIX_STYLE, value); }
    int GetPaddingLeft() const { return Scalar(PADDING_LEFT); }
    void SetPaddingLeft(int value) { SetScalar(PADDING_LEFT, value); }
    int GetPaddingRight() const { return Scalar(PADDING_RIGHT); }
    void SetPaddingRight(int value) { SetScalar(PADDING_RIGHT, value); }
    int GetPaddingTop() const { return Scalar(PADDING_TOP); }
    void SetPaddingTop(int value) { SetScalar(PADDING_TOP, value); }
    int GetPaddingBottom() const { return Scalar(PADDING_BOTTOM); }
    void SetPaddingBottom(int value) { SetScalar(PADDING_BOTTOM, value); }
    int GetIconIndex() const { return Scalar(ICON_INDEX); }
    void SetIconIndex(int value) { SetScalar(ICON_INDEX, value); }
    TQXIconLocation GetIconLocation() const { return TQXIconLocation(Scalar(ICON_LOCATION)); }
    void SetIconLocation(TQXIconLocation value) { SetScalar(ICON_LOCATION, value); }
    int GetIconOffset() const { return Scalar(ICON_OFFSET); }
    void SetIconOffset(int value) { SetScalar(ICON_OFFSET, value); }
    int GetIconPadding() const { return Scalar(ICON_PADDING); }
    void SetIconPadding(int value) { SetScalar(ICON_PADDING, value); }
    TQXContentFit GetContentFit() const { return TQXContentFit(Scalar(CONTENT_FIT)); }
    void SetContentFit(TQXContentFit value) { SetScalar(CONTENT_FIT, value); }
    int GetButtonWidth() const { return Scalar(BUTTON_WIDTH); }
    void SetButtonWidth(int value) { SetScalar(BUTTON_WIDTH, value); }
    TQXSelectionDisplay GetSelectionDisplay() const { return TQXSelectionDisplay(Scalar(SELECTION_DISPLAY)); }
    void SetSelectionDisplay(TQXSelectionDisplay value) { SetScalar(SELECTION_DISPLAY, value); }
    TQXFill *GetSelectionMaskBackground() const { return Graphic<TQXFill>(SELECTION_MASK_BACKGROUND); }
    void SetSelectionMaskBackground(TQXFill *value) { SetGraphic(SELECTION_MASK_BACKGROUND, value); }
    TQXStroke *GetSelectionMaskBorder() const { return Graphic<TQXStroke>(SELECTION_MASK_BORDER); }
    void SetSelectionMaskBorder(TQXStroke *value) { SetGraphic(SELECTION_MASK_BORDER, value); }
    TQXFill *GetHoveredMaskBackground() const { return Graphic<TQXFill>(HOVERED_MASK_BACKGROUND); }
    void SetHoveredMaskBackground(TQXFill *value) { SetGraphic(HOVERED_MASK_BACKGROUND, value); }
    TQXStroke *GetHoveredMaskBorder() const { return Graphic<TQXStroke>(HOVERED_MASK_BORDER); }
    void SetHoveredMaskBorder(TQXStroke *value) { SetGraphic(HOVERED_MASK_BORDER, value); }
    TQXFill *GetFigureBackground() const { return Graphic<TQXFill>(FIGURE_BACKGROUND); }
    void SetFigureBackground(TQXFill *value) { SetGraphic(FIGURE_BACKGROUND, value); }
    TQXStroke *GetFigureBorder() const { return Graphic<TQXStroke>(FIGURE_BORDER); }
    void SetFigureBorder(TQXStroke *value) { SetGraphic(FIGURE_BORDER, value); }
    TQXFill *GetFigureDisabledBackground() const { return Graphic<TQXFill>(FIGURE_DISABLED_BACKGROUND); }
    void SetFigureDisabledBackground(TQXFill *value) { SetGraphic(FIGURE_DISABLED_BACKGROUND, value); }

    // The resolved border's width rounded to an integer; 0 without a border.
    int GetBorderLeftWidth() const { return StrokeWidth(BORDER_LEFT); }
    int GetBorderTopWidth() const { return StrokeWidth(BORDER_TOP); }
    int GetBorderRightWidth() const { return StrokeWidth(BORDER_RIGHT); }
    int GetBorderBottomWidth() const { return StrokeWidth(BORDER_BOTTOM); }

    // --- Listeners and update brackets -----------------------------------------------------
    // Adding or removing a listener outside an update tells that listener STYLE_ALL at once.
    void AddListener(TQXGridViewStyleChangeListener *listener);
    void RemoveListener(TQXGridViewStyleChangeListener *listener);
    // Updates do not nest: the first EndUpdate ends the update and, if anything changed,
    // notifies STYLE_ALL once.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return FUpdateLock > 0; }

    // --- Own values ------------------------------------------------------------------------
    // Own bit; with checkAncestor, the parent chain is asked too (not reference or default).
    bool HasValue(TQXGridViewStyleEntry styleEntry, bool checkAncestor = false) const;
    TQXGridViewStyleSet GetValues() const { return FValues; }
    // Drops the own value (notifies STYLE_ALL when there was one).
    void ClearValue(TQXGridViewStyleEntry styleEntry);
    // Makes the library default (none for graphic entries) an own value, notifying STYLE_ALL,
    // unless the entry already has one.
    void ResetValue(TQXGridViewStyleEntry styleEntry);
    // Drops every own value (one STYLE_ALL when there were any), then the graphic values.
    void Clear();
    // Drops every own value and the graphic values without notifying.
    void ClearValues();
    // Sets every graphic field to none and frees the objects the bag owns.
    void ClearGraphicValues();
    // Frees the owned objects no graphic field refers to any more. bClear first drops graphic
    // fields that are not own values (they are always none in this implementation).
    void RepackGraphicEntities(bool bClear = false);
    int GetGraphicItemCount() const { return int(FGraphicItems.size()); }

    // --- Graphic factories: the bag owns the result; no entry is set. Parsers raise
    // EConvertError (nothing is created then); an empty text gives null. ------------------
    TQXStroke *CreateStroke(const QString &text);
    TQXStroke *CreatePen(TQXColor color, float width = 1, TQXDashStyle dashStyle = DashStyleSolid);
    TQXFill *CreateFill(const QString &text);
    TQXFill *CreateBrush(TQXColor color);
    TQXFill *CreateLinearBrush(TQXColor color1, TQXColor color2, float angle);
    TQXFont *CreateFont(const QString &text);
    TQXFont *CreateFont(const QString &family, float size, TQXFontStyles style = {});

    // The rectangle shrunk by the resolved paddings.
    QRect ApplyPaddings(const QRect &rect) const;
    QRectF ApplyPaddings(const QRectF &rect) const;

    // --- Access by property name and text form ----------------------------------------------
    // Names match without regard to case. Graphic values use their text forms (empty for
    // none), enumerations their value names, integers decimal, strings as they stand.
    // Writing: an enumeration name that matches nothing leaves the value alone; an integer
    // text that is no integer writes 0; graphic text that does not parse raises EConvertError
    // and leaves the bag unchanged. Unknown names raise "Property is not exists: <name>".
    QString GetValue(const QString &name) const;
    void SetValue(const QString &name, const QString &text);
    // Every property of the bag: the style entries and the public read-only ones.
    virtual QStringList GetNames() const;

    // Assign(bag) copies the bag's own values into this one, which first loses its own;
    // graphic objects are shared, not copied, and this bag hears one STYLE_ALL when anything
    // changed. Other sources raise the persistent-object assignment error.
    using TQXPersistent::Assign;

protected:
    void AssignTo(TQXPersistent &dest) const override;

    // The change step of every setter and clearing operation.
    void Changed(TQXGridViewStyleEntry styleEntry);

    TQXGridStyleBag *GetDefaultBag() const { return FDefault; }
    TQXGridStyleBag *GetParentBag() const { return FParent; }
    void SetDefaultBag(TQXGridStyleBag *bag)
    {
        FDefault = bag;
        LinksChanged();
    }
    // Raises EArgumentException when the bag would become its own ancestor.
    void SetParentBag(TQXGridStyleBag *bag);
    void SetReferenceBag(TQXGridStyleBag *bag)
    {
        FReferenceBag = bag;
        LinksChanged();
    }

    // Properties beyond the style entries, for GetValue/SetValue/GetNames. Return false for
    // names they do not know.
    virtual bool ReadProperty(const QString &name, QString &text) const;
    virtual bool WriteProperty(const QString &name, const QString &text);
    // Raises "Unknown style value type [<name>]: <type>".
    [[noreturn]] static void UnknownValueType(const QString &name, const QString &typeName);

private:
    // Which bag holds an entry's value depends only on which entries bags hold and how bags
    // link; every change of either (and every bag destroyed) moves this process-wide counter,
    // which voids the holders each bag remembers. Reads then cost a few loads, however long
    // the chain.
    inline static quint64 sLinkGeneration = 1;
    static void LinksChanged() { ++sLinkGeneration; }
    void IncludeEntry(TQXGridViewStyleEntry entry)
    {
        if (!FValues.Contains(entry)) {
            FValues.Include(entry);
            LinksChanged();
        }
    }

    // The bag whose own value an entry resolves to; null for the library default.
    const TQXGridStyleBag *Holder(TQXGridViewStyleEntry entry) const
    {
        if (FHolderGeneration != sLinkGeneration) {
            FHolderKnown = 0;
            FHolderGeneration = sLinkGeneration;
        }
        const quint64 bit = quint64(1) << entry;
        if (FHolderKnown & bit)
            return FHolders[entry];
        const TQXGridStyleBag *holder = FindHolder(entry);
        FHolders[entry] = holder;
        FHolderKnown |= bit;
        return holder;
    }
    const TQXGridStyleBag *FindHolder(TQXGridViewStyleEntry entry) const
    {
        for (const TQXGridStyleBag *bag = this; bag != nullptr; bag = bag->FParent) {
            if (bag->FValues.Contains(entry))
                return bag;
            if (bag->FReferenceBag != nullptr && bag->FReferenceBag->FValues.Contains(entry))
                return bag->FReferenceBag;
            if (bag->FDefault != nullptr && bag->FDefault->FValues.Contains(entry))
                return bag->FDefault;
        }
        return nullptr;
    }
    int Scalar(TQXGridViewStyleEntry entry) const
    {
        const TQXGridStyleBag *holder = Holder(entry);
        return holder != nullptr ? holder->FScalars[entry] : DefaultScalar(entry);
    }
    QString Text(TQXGridViewStyleEntry entry) const
    {
        const TQXGridStyleBag *holder = Holder(entry);
        return holder != nullptr ? holder->FTexts[TextSlot(entry)] : QString();
    }
    template <class T>
    T *Graphic(TQXGridViewStyleEntry entry) const
    {
        const TQXGridStyleBag *holder = Holder(entry);
        return static_cast<T *>(holder != nullptr ? holder->FGraphics[entry] : DefaultGraphic(entry));
    }
    static int TextSlot(TQXGridViewStyleEntry entry) { return entry - NUMBER_FORMAT; }
    static int DefaultScalar(TQXGridViewStyleEntry entry);
    static TQXGraphicsObject *DefaultGraphic(TQXGridViewStyleEntry entry);
    int StrokeWidth(TQXGridViewStyleEntry entry) const;

    void SetScalar(TQXGridViewStyleEntry entry, int value);
    void SetText(TQXGridViewStyleEntry entry, const QString &value);
    void SetGraphic(TQXGridViewStyleEntry entry, TQXGraphicsObject *value);
    // Puts an entry's field back to the library default (none for graphic entries).
    void ResetField(TQXGridViewStyleEntry entry);
    // Copies one own value of the source as an own value of this bag.
    void CopyValue(const TQXGridStyleBag &source, TQXGridViewStyleEntry entry);
    template <class T>
    T *Own(std::unique_ptr<T> object);

    QObject *FOwner;
    QString FName;
    TQXGridStyleBag *FDefault = nullptr;       // not owned
    TQXGridStyleBag *FParent = nullptr;        // not owned
    TQXGridStyleBag *FReferenceBag = nullptr;  // the referenced style object's bag, not owned
    TQXListenerList<TQXGridViewStyleChangeListener> FListeners;
    TQXGridViewStyleSet FValues;
    std::vector<std::unique_ptr<TQXGraphicsObject>> FGraphicItems;
    int FUpdateLock = 0;  // 0 outside an update; inside, 1 + the changes made
    // Value fields by entry ordinal; meaningful only while the entry's bit is set.
    std::array<int, kStyleEntryCount> FScalars;
    std::array<TQXGraphicsObject *, kStyleEntryCount> FGraphics{};
    // NumberFormat, Prefix, Postfix (qualified names: clang 14 trips over using-enum names here)
    std::array<QString, TQXStyleEnums::POSTFIX_STYLE - TQXStyleEnums::NUMBER_FORMAT + 1> FTexts;
    // Remembered holders, valid while FHolderGeneration is the current link generation.
    mutable quint64 FHolderGeneration = 0;
    mutable quint64 FHolderKnown = 0;  // one bit per entry whose holder is remembered
    mutable std::array<const TQXGridStyleBag *, kStyleEntryCount> FHolders{};
};

} // namespace QXGrids

// The style bag. Sections: resolution (library defaults, widths, HasValue, links); setters and
// notification; own values (clearing and resetting); factories; access by name; assignment.
#include "StyleBag.h"

#include "StyleEntryTable_p.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/common/Value.h>

#include <QObject>

#include <algorithm>
#include <cmath>

namespace QXGrids {

namespace {

bool IsGraphic(TQXStyleValueKind kind)
{
    return kind == TQXStyleValueKind::Fill || kind == TQXStyleValueKind::Stroke || kind == TQXStyleValueKind::Font;
}

// Enumeration value names as published: a leading run of lower-case letters is dropped.
QString EnumName(const QMetaEnum &metaEnum, int value)
{
    // A value with no key is returned as its number in text.
    const char *key = metaEnum.valueToKey(value);
    if (key == nullptr)
        return QString::number(value);
    // A hypothetical key "taLeft" is published as "Left"; a key made only of lower-case letters
    // becomes empty.
    while (*key >= 'a' && *key <= 'z')
        ++key;
    return QString::fromLatin1(key);
}

// Compares against the key exactly as declared, letter case ignored; without a match, value is
// untouched and false is returned.
bool EnumValue(const QMetaEnum &metaEnum, const QString &text, int &value)
{
    for (int i = 0; i < metaEnum.keyCount(); ++i) {
        if (text.compare(QLatin1String(metaEnum.key(i)), Qt::CaseInsensitive) == 0) {
            value = metaEnum.value(i);
            return true;
        }
    }
    return false;
}

// The two arrays are parallel: the name at index i is read through the border entry at index i.
const char *const kBorderWidthNames[] = {"BorderLeftWidth", "BorderTopWidth", "BorderRightWidth", "BorderBottomWidth"};
const TQXGridViewStyleEntry kBorderWidthEntries[] = {BORDER_LEFT, BORDER_TOP, BORDER_RIGHT, BORDER_BOTTOM};

} // namespace

TQXGridStyleBag::TQXGridStyleBag(QObject *owner, const QString &name) : FOwner(owner), FName(name)
{
    // Every scalar starts at its table default, while FValues starts empty, so no entry counts as
    // own.
    for (int e = 0; e < kStyleEntryCount; ++e)
        FScalars[e] = DefaultScalar(TQXGridViewStyleEntry(e));
}

TQXGridStyleBag::~TQXGridStyleBag() { LinksChanged(); }

// --- Resolution -------------------------------------------------------------------------------

int TQXGridStyleBag::DefaultScalar(TQXGridViewStyleEntry entry)
{
    const TQXStyleEntryInfo *info = TQXStyleEntryTable::Of(entry);
    // Entries missing from the entry table default to 0.
    return info != nullptr ? info->Default : 0;
}

TQXGraphicsObject *TQXGridStyleBag::DefaultGraphic(TQXGridViewStyleEntry entry)
{
    switch (entry) {
    // These objects come from the graphics classes' factories and are never placed in
    // FGraphicItems.
    case BACKGROUND_STYLE: return TQXFill::White();
    case SELECTED_BACKGROUND: return TQXFill::DimGray();
    case FONT_STYLE: return TQXFont::Default10();
    case FOREGROUND_STYLE: return TQXFill::Black();
    case SELECTED_FOREGROUND: return TQXFill::White();
    case DISABLED_FOREGROUND: return TQXFill::Gray();
    case SELECTION_MASK_BACKGROUND: return TQXFill::Blue();
    case SELECTION_MASK_BORDER: return TQXStroke::Blue();
    case HOVERED_MASK_BACKGROUND: return TQXFill::Blue();
    case HOVERED_MASK_BORDER: return TQXStroke::Blue();
    case FIGURE_BACKGROUND: return TQXFill::Black();
    case FIGURE_DISABLED_BACKGROUND: return TQXFill::LightGray();
    default: return nullptr;  // borders and the figure border: none
    }
}

int TQXGridStyleBag::StrokeWidth(TQXGridViewStyleEntry entry) const
{
    const TQXStroke *stroke = Graphic<TQXStroke>(entry);
    if (stroke == nullptr)
        return 0;
    const float width = stroke->GetWidth();
    // Widths come from integers in practice; clamp what cannot be an int.
    if (!(std::abs(width) < 2.0e9f))
        return 0;
    // Halves round to even: 1.5 gives 2, 2.5 gives 2.
    return int(RoundHalfEven(double(width)));
}

bool TQXGridStyleBag::HasValue(TQXGridViewStyleEntry styleEntry, bool checkAncestor) const
{
    // Out-of-range entries never report a value.
    if (styleEntry < 0 || styleEntry >= kStyleEntryCount)
        return false;
    // With checkAncestor the walk climbs FParent; without it only this bag is asked. The walk ends
    // because SetParentBag rejects cycles.
    for (const TQXGridStyleBag *bag = this; bag != nullptr; bag = checkAncestor ? bag->FParent : nullptr) {
        if (bag->FValues.Contains(styleEntry))
            return true;
    }
    return false;
}

void TQXGridStyleBag::SetParentBag(TQXGridStyleBag *bag)
{
    // If this bag is the proposed parent or one of its ancestors, the link would form a cycle; a
    // null parent always passes.
    for (const TQXGridStyleBag *b = bag; b != nullptr; b = b->FParent) {
        if (b == this)
            throw EArgumentException(QStringLiteral("A style bag cannot inherit from itself"));
    }
    FParent = bag;
    LinksChanged();
}

// --- Setters and notification ----------------------------------------------------------------

void TQXGridStyleBag::SetScalar(TQXGridViewStyleEntry entry, int value)
{
    FScalars[entry] = value;
    // IncludeEntry marks the entry as own before listeners are told.
    IncludeEntry(entry);
    Changed(entry);
}

void TQXGridStyleBag::SetText(TQXGridViewStyleEntry entry, const QString &value)
{
    FTexts[TextSlot(entry)] = value;
    IncludeEntry(entry);
    Changed(entry);
}

void TQXGridStyleBag::SetGraphic(TQXGridViewStyleEntry entry, TQXGraphicsObject *value)
{
    // Only the pointer is stored; the object stays owned by whoever made it, FGraphicItems when it
    // came from a factory here.
    FGraphics[entry] = value;
    IncludeEntry(entry);
    Changed(entry);
}

void TQXGridStyleBag::Changed(TQXGridViewStyleEntry styleEntry)
{
    // While locked nothing is sent; the counter climbs past 1, which EndUpdate reads as a pending
    // change.
    if (FUpdateLock == 0)
        FListeners.Notify([&](TQXGridViewStyleChangeListener &l) { l.StyleChanged(this, styleEntry); });
    else
        ++FUpdateLock;
}

void TQXGridStyleBag::AddListener(TQXGridViewStyleChangeListener *listener)
{
    // Only when Add reports true, the new listener gets STYLE_ALL at once so it can read the full
    // state; RemoveListener does the same on removal.
    if (FListeners.Add(listener) && FUpdateLock == 0)
        listener->StyleChanged(this, STYLE_ALL);
}

void TQXGridStyleBag::RemoveListener(TQXGridViewStyleChangeListener *listener)
{
    if (FListeners.Remove(listener) && FUpdateLock == 0)
        listener->StyleChanged(this, STYLE_ALL);
}

void TQXGridStyleBag::BeginUpdate()
{
    // There is no nesting: a second BeginUpdate keeps the count, and the first EndUpdate releases
    // the lock.
    if (FUpdateLock == 0)
        FUpdateLock = 1;
}

void TQXGridStyleBag::EndUpdate()
{
    // Begin sets 1, three setters raise it to 4, and EndUpdate sends one STYLE_ALL notification.
    const bool changed = FUpdateLock > 1;
    FUpdateLock = 0;
    if (changed)
        Changed(STYLE_ALL);
}

// --- Own values ---------------------------------------------------------------------------------

void TQXGridStyleBag::ResetField(TQXGridViewStyleEntry entry)
{
    // Returns the field to its fresh state without touching FValues or notifying.
    FScalars[entry] = DefaultScalar(entry);
    FGraphics[entry] = nullptr;
    // Only entries from NUMBER_FORMAT to POSTFIX_STYLE have a slot in FTexts.
    if (entry >= NUMBER_FORMAT && entry <= POSTFIX_STYLE)
        FTexts[TextSlot(entry)].clear();
}

void TQXGridStyleBag::ClearValue(TQXGridViewStyleEntry styleEntry)
{
    if (!HasValue(styleEntry))
        return;
    // The entry leaves FValues before the reset, so listeners told afterwards see it as not own.
    FValues.Exclude(styleEntry);
    LinksChanged();
    ResetField(styleEntry);
    Changed(STYLE_ALL);
}

void TQXGridStyleBag::ResetValue(TQXGridViewStyleEntry styleEntry)
{
    // The reverse of ClearValue: an entry that is not yet own becomes own with its default value,
    // so HasValue then reports it.
    if (styleEntry < 0 || styleEntry >= kStyleEntryCount || HasValue(styleEntry))
        return;
    ResetField(styleEntry);
    IncludeEntry(styleEntry);
    Changed(STYLE_ALL);
}

void TQXGridStyleBag::Clear()
{
    TQXGridViewStyleSet entries = FValues;
    // STYLE_INVALID and STYLE_ALL are not real entries and must not make Clear notify.
    entries.Exclude(STYLE_INVALID);
    entries.Exclude(STYLE_ALL);
    if (!entries.IsEmpty()) {
        ClearValues();
        Changed(STYLE_ALL);
    }
    // Graphic pointers and owned objects go even when there is nothing to notify.
    ClearGraphicValues();
}

void TQXGridStyleBag::ClearValues()
{
    FValues.Clear();
    LinksChanged();
    for (int e = 0; e < kStyleEntryCount; ++e)
        ResetField(TQXGridViewStyleEntry(e));
    ClearGraphicValues();
}

void TQXGridStyleBag::ClearGraphicValues()
{
    // Pointers are cleared before FGraphicItems destroys the objects they pointed to.
    FGraphics.fill(nullptr);
    FGraphicItems.clear();
}

void TQXGridStyleBag::RepackGraphicEntities(bool bClear)
{
    if (bClear) {
        for (int e = 0; e < kStyleEntryCount; ++e) {
            // With bClear, pointers of entries that are not own are dropped first.
            if (!FValues.Contains(TQXGridViewStyleEntry(e)))
                FGraphics[e] = nullptr;
        }
    }
    // Then every owned object that no slot points to is freed, such as an earlier fill replaced by
    // a later SetValue.
    std::erase_if(FGraphicItems, [this](const std::unique_ptr<TQXGraphicsObject> &item) {
        return std::find(FGraphics.begin(), FGraphics.end(), item.get()) == FGraphics.end();
    });
}

// --- Factories ----------------------------------------------------------------------------------

template <class T>
T *TQXGridStyleBag::Own(std::unique_ptr<T> object)
{
    T *raw = object.get();
    // A null object is not stored and null is returned, so SetGraphic records the entry with no
    // object.
    if (raw != nullptr)
        FGraphicItems.push_back(std::move(object));
    return raw;
}

// Each call adds a new owned object; replaced ones stay in FGraphicItems until a repack or a
// clear.
TQXStroke *TQXGridStyleBag::CreateStroke(const QString &text) { return Own(TQXStroke::CreateFrom(text)); }

TQXStroke *TQXGridStyleBag::CreatePen(TQXColor color, float width, TQXDashStyle dashStyle)
{
    return Own(TQXStroke::CreateSolid(color, width, dashStyle));
}

TQXFill *TQXGridStyleBag::CreateFill(const QString &text) { return Own(TQXFill::CreateFrom(text)); }

TQXFill *TQXGridStyleBag::CreateBrush(TQXColor color) { return Own(TQXFill::CreateSolid(color)); }

TQXFill *TQXGridStyleBag::CreateLinearBrush(TQXColor color1, TQXColor color2, float angle)
{
    return Own(TQXFill::CreateLinear(color1, color2, angle));
}

TQXFont *TQXGridStyleBag::CreateFont(const QString &text) { return Own(TQXFont::CreateFrom(text)); }

TQXFont *TQXGridStyleBag::CreateFont(const QString &family, float size, TQXFontStyles style)
{
    return Own(std::make_unique<TQXFont>(family, size, style));
}

QRect TQXGridStyleBag::ApplyPaddings(const QRect &rect) const
{
    // Right and bottom are negated so the rect shrinks on every side: (0,0,100,20) with paddings
    // 2,1,3,1 gives x 2, y 1, width 95, height 18.
    return rect.adjusted(GetPaddingLeft(), GetPaddingTop(), -GetPaddingRight(), -GetPaddingBottom());
}

QRectF TQXGridStyleBag::ApplyPaddings(const QRectF &rect) const
{
    return rect.adjusted(GetPaddingLeft(), GetPaddingTop(), -GetPaddingRight(), -GetPaddingBottom());
}

// --- Access by name -------------------------------------------------------------------------

QString TQXGridStyleBag::GetValue(const QString &name) const
{
    // Table names come first, letter case ignored; other names go to ReadProperty, and a name
    // neither knows throws.
    const TQXStyleEntryInfo *info = TQXStyleEntryTable::Find(name, Qt::CaseInsensitive);
    if (info == nullptr) {
        QString text;
        if (ReadProperty(name, text))
            return text;
        throw Exception(QStringLiteral("Property is not exists: ") + name);
    }
    switch (info->Kind) {
    case TQXStyleValueKind::Fill:
    case TQXStyleValueKind::Stroke:
    case TQXStyleValueKind::Font: {
        const TQXGraphicsObject *object = Graphic<TQXGraphicsObject>(info->Entry);
        return object != nullptr ? object->ToString() : QString();
    }
    case TQXStyleValueKind::Enumeration: return EnumName(info->Enum, Scalar(info->Entry));
    case TQXStyleValueKind::Integer: return QString::number(Scalar(info->Entry));
    case TQXStyleValueKind::String: return Text(info->Entry);
    }
    // Reached only when Kind holds a value outside the enumerators.
    return QString();
}

void TQXGridStyleBag::SetValue(const QString &name, const QString &text)
{
    const TQXStyleEntryInfo *info = TQXStyleEntryTable::Find(name, Qt::CaseInsensitive);
    if (info == nullptr) {
        if (WriteProperty(name, text))
            return;
        throw Exception(QStringLiteral("Property is not exists: ") + name);
    }
    switch (info->Kind) {
    // Each graphic write creates a new owned object from the text and points the entry at it.
    case TQXStyleValueKind::Fill: SetGraphic(info->Entry, CreateFill(text)); break;
    case TQXStyleValueKind::Stroke: SetGraphic(info->Entry, CreateStroke(text)); break;
    case TQXStyleValueKind::Font: SetGraphic(info->Entry, CreateFont(text)); break;
    case TQXStyleValueKind::Enumeration: {
        int value = 0;
        // Text matching no key leaves the entry as it was, not own if it was not, and sends
        // nothing.
        if (EnumValue(info->Enum, text, value))
            SetScalar(info->Entry, value);
        break;
    }
    case TQXStyleValueKind::Integer: {
        int value = 0;
        // Unreadable text stores 0 and still makes the entry own: "abc" gives 0.
        if (!TryStrToInt(text, value))
            value = 0;
        SetScalar(info->Entry, value);
        break;
    }
    case TQXStyleValueKind::String: SetText(info->Entry, text); break;
    }
}

QStringList TQXGridStyleBag::GetNames() const
{
    // The "<Entry>Property" forms that ReadProperty and WriteProperty accept are not listed here.
    QStringList names = TQXStyleEntryTable::Names();
    names << QStringLiteral("Owner") << QStringLiteral("Name");
    for (const char *name : kBorderWidthNames)
        names << QLatin1String(name);
    return names;
}

namespace {

// The graphic entry a stored "<Entry>Property" name stands for ("BackgroundProperty"), or null.
const TQXStyleEntryInfo *StoredGraphic(const QString &name)
{
    static const QLatin1String suffix("Property");
    if (!name.endsWith(suffix, Qt::CaseInsensitive))
        return nullptr;
    // "BackgroundProperty" looks up "Background"; only Fill, Stroke and Font entries qualify.
    const TQXStyleEntryInfo *info = TQXStyleEntryTable::Find(name.chopped(suffix.size()), Qt::CaseInsensitive);
    return info != nullptr && IsGraphic(info->Kind) ? info : nullptr;
}

} // namespace

bool TQXGridStyleBag::ReadProperty(const QString &name, QString &text) const
{
    // Stored forms of graphic entries: the own value's text, "" when there is none.
    if (const TQXStyleEntryInfo *info = StoredGraphic(name)) {
        // Only an own value is read, so inherited or default graphics read as the empty string.
        const TQXGraphicsObject *own = HasValue(info->Entry) ? FGraphics[info->Entry] : nullptr;
        text = own != nullptr ? own->ToString() : QString();
        return true;
    }
    if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) {
        text = FName;
        return true;
    }
    if (name.compare(QLatin1String("Owner"), Qt::CaseInsensitive) == 0) {
        text = FOwner != nullptr ? FOwner->objectName() : QString();
        return true;
    }
    for (int i = 0; i < 4; ++i) {
        if (name.compare(QLatin1String(kBorderWidthNames[i]), Qt::CaseInsensitive) == 0) {
            // Derived from the border's stroke width through StrokeWidth; WriteProperty rejects
            // these names.
            text = QString::number(StrokeWidth(kBorderWidthEntries[i]));
            return true;
        }
    }
    return false;
}

bool TQXGridStyleBag::WriteProperty(const QString &name, const QString &text)
{
    // "" makes the entry explicitly none; any other text is read as the entry's value.
    if (const TQXStyleEntryInfo *info = StoredGraphic(name)) {
        // Empty text records the entry as own with no object.
        if (text.isEmpty())
            SetGraphic(info->Entry, nullptr);
        else
            SetValue(QString(name).chopped(8), text);
        return true;
    }
    if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) {
        // Renaming sends no notification.
        FName = text;
        return true;
    }
    if (name.compare(QLatin1String("Owner"), Qt::CaseInsensitive) == 0)
        UnknownValueType(QStringLiteral("Owner"), QStringLiteral("QObject"));
    for (const char *widthName : kBorderWidthNames) {
        if (name.compare(QLatin1String(widthName), Qt::CaseInsensitive) == 0)
            throw Exception(QStringLiteral("Property is read only: ") + QLatin1String(widthName));
    }
    // False lets SetValue raise "Property is not exists".
    return false;
}

void TQXGridStyleBag::UnknownValueType(const QString &name, const QString &typeName)
{
    throw Exception(QStringLiteral("Unknown style value type [") + name + QStringLiteral("]: ") + typeName);
}

// --- Assignment ---------------------------------------------------------------------------------

void TQXGridStyleBag::CopyValue(const TQXGridStyleBag &source, TQXGridViewStyleEntry entry)
{
    const TQXStyleEntryInfo *info = TQXStyleEntryTable::Of(entry);
    if (info == nullptr)
        return;
    // Graphics are copied as pointers: the target points at the source's object without owning it.
    if (IsGraphic(info->Kind))
        SetGraphic(entry, source.FGraphics[entry]);
    else if (info->Kind == TQXStyleValueKind::String)
        SetText(entry, source.FTexts[TextSlot(entry)]);
    else
        SetScalar(entry, source.FScalars[entry]);
}

void TQXGridStyleBag::AssignTo(TQXPersistent &dest) const
{
    auto *bag = dynamic_cast<TQXGridStyleBag *>(&dest);
    if (bag == nullptr) {
        // Destinations that are not style bags fall back to the base assignment.
        TQXPersistent::AssignTo(dest);
        return;
    }
    TQXGridStyleBag &target = *bag;
    if (&target == this)
        return;
    // The lock folds Clear and every CopyValue into one STYLE_ALL notification at EndUpdate.
    target.BeginUpdate();
    // The target's own objects are freed only after the copy: the source may share some of
    // them (a bag assigned from the target earlier), and those stay owned by the target.
    std::vector<std::unique_ptr<TQXGraphicsObject>> previous = std::move(target.FGraphicItems);
    // A moved-from vector is only valid, not guaranteed empty, so it is cleared before Clear and
    // CopyValue use it.
    target.FGraphicItems.clear();
    target.Clear();  // counts as a change when the target had own values
    // Only the source's own values are copied; inherited values and defaults are not.
    for (const TQXStyleEntryInfo &info : TQXStyleEntryTable::All()) {
        if (FValues.Contains(info.Entry))
            target.CopyValue(*this, info.Entry);
    }
    // Earlier objects the copied pointers still use stay owned; the rest are destroyed when
    // previous goes out of scope.
    for (auto &item : previous) {
        if (std::find(target.FGraphics.begin(), target.FGraphics.end(), item.get()) != target.FGraphics.end())
            target.FGraphicItems.push_back(std::move(item));
    }
    target.EndUpdate();
}

} // namespace QXGrids

/*
 * Links a grid part's styles to a shared style object. SetReference points the reference bag at
 * the object's grid-wide bag and subscribes a member listener to the object. The listener passes
 * that bag's changes on as changes of these styles, and when the object is disposed it drops the
 * link and reports STYLE_ALL. The link names Default, Parent and Reference are added to the text
 * properties: they can be read by name, but writing them goes to UnknownValueType.
 */
#include "ViewStyles.h"

namespace QXGrids {

TQXGridViewStyles::TQXGridViewStyles(QObject *owner, const QString &name) : TQXGridStyleBag(owner, name) {}

TQXGridViewStyles::~TQXGridViewStyles()
{
    // Unlink first, so that the removal's STYLE_ALL is not passed on from a dying bag.
    if (TQXGridStyleObject *reference = FReference) {
        FReference = nullptr;
        SetReferenceBag(nullptr);
        reference->RemoveListener(&FRefListener);
    }
}

void TQXGridViewStyles::SetReference(TQXGridStyleObject *value)
{
    // Returning early on the same object keeps the listener from being added twice.
    if (value == FReference)
        return;
    // The old object is unsubscribed before the new link is set, so its notifications no longer
    // reach these styles.
    if (FReference != nullptr)
        FReference->RemoveListener(&FRefListener);
    FReference = value;
    SetReferenceBag(value != nullptr ? &value->GetStyles() : nullptr);
    if (value != nullptr)
        value->AddListener(&FRefListener);
}

void TQXGridViewStyles::TRefListener::StyleChanged(TQXGridStyleBag *sender, TQXGridViewStyleEntry styleEntry)
{
    // Only changes of the reference's grid-wide bag are passed on. A sheet also reports its region
    // bags' changes to the same listener, and those are ignored here.
    if (FStyles.FReference != nullptr && sender == &FStyles.FReference->GetStyles())
        FStyles.Changed(styleEntry);
}

void TQXGridViewStyles::TRefListener::Dispose(TQXGridStyleContainer *sender)
{
    // Disposal of any container other than the current reference is ignored.
    if (sender != FStyles.FReference)
        return;
    // The object is going away: drop the link without calling back into it.
    FStyles.FReference = nullptr;
    FStyles.SetReferenceBag(nullptr);
    FStyles.Changed(STYLE_ALL);
}

QStringList TQXGridViewStyles::GetNames() const
{
    return TQXGridStyleBag::GetNames() << QStringLiteral("Default") << QStringLiteral("Parent")
                                       << QStringLiteral("Reference");
}

bool TQXGridViewStyles::ReadProperty(const QString &name, QString &text) const
{
    // Link names match case-insensitively and read as the linked bag's or object's name, or as
    // empty text when there is no link.
    if (name.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0) {
        text = GetDefault() != nullptr ? GetDefault()->GetName() : QString();
        return true;
    }
    if (name.compare(QLatin1String("Parent"), Qt::CaseInsensitive) == 0) {
        text = GetParent() != nullptr ? GetParent()->GetName() : QString();
        return true;
    }
    if (name.compare(QLatin1String("Reference"), Qt::CaseInsensitive) == 0) {
        text = FReference != nullptr ? FReference->objectName() : QString();
        return true;
    }
    return TQXGridStyleBag::ReadProperty(name, text);
}

bool TQXGridViewStyles::WriteProperty(const QString &name, const QString &text)
{
    // Links are objects, which have no text form.
    if (name.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0)
        UnknownValueType(QStringLiteral("Default"), QStringLiteral("TQXGridStyleBag"));
    if (name.compare(QLatin1String("Parent"), Qt::CaseInsensitive) == 0)
        UnknownValueType(QStringLiteral("Parent"), QStringLiteral("TQXGridStyleBag"));
    if (name.compare(QLatin1String("Reference"), Qt::CaseInsensitive) == 0)
        UnknownValueType(QStringLiteral("Reference"), QStringLiteral("TQXGridStyleObject"));
    return TQXGridStyleBag::WriteProperty(name, text);
}

} // namespace QXGrids

/*
 * Turns a list-like QVariant into the rows of a single field. SetSource converts every element
 * once with TQXValue::FromVariant into FValues, and GetData and GetRow then index FValues after a
 * range check. A value that is not a list leaves no rows, and each accepted change of source ends
 * with one reset so that listeners drop every row index they held.
 */
#include "DynArrayDataProvider.h"
#include "FieldNames_p.h"

#include <qxgrids/common/Exceptions.h>

#include <QSequentialIterable>

namespace QXGrids {

namespace {

const QString &FieldName()
{
    static const QString name = QStringLiteral("Value");
    return name;
}

// Strings and byte arrays are refused explicitly; any other type counts as a list only if Qt can
// iterate it as a sequence.
bool IsList(const QVariant &value)
{
    // A string converts to a list of one element; it is a value, not a list.
    switch (value.typeId()) {
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
    case QMetaType::QByteArrayList: return true;
    case QMetaType::QString:
    case QMetaType::QByteArray: return false;
    default: return value.canConvert<QSequentialIterable>();
    }
}

} // namespace

TQXDynArrayDataProvider::TQXDynArrayDataProvider(QObject *owner) : TQXGridDataProvider(owner) {}

TQXDynArrayDataProvider::~TQXDynArrayDataProvider() { Dispose(); }

void TQXDynArrayDataProvider::SetSource(const QVariant &value)
{
    // Comparing the type first means values of different types that QVariant calls equal still
    // count as a new source; an identical source sends no reset.
    if (value.metaType() == FSource.metaType() && value == FSource)
        return;
    FValues.clear();
    if (IsList(value)) {
        FSource = value;
        // A QVariantList is copied out directly so its size can be reserved; every other container
        // goes through the generic iterable.
        if (value.typeId() == QMetaType::QVariantList) {
            const QVariantList list = value.toList();
            FValues.reserve(list.size());
            for (const QVariant &element : list)
                FValues.append(TQXValue::FromVariant(element));
        } else {
            const QSequentialIterable list = value.value<QSequentialIterable>();
            for (const QVariant &element : list)
                FValues.append(TQXValue::FromVariant(element));
        }
    } else {
        // A non-list is not kept, so GetSource reports none and there are no rows.
        FSource = QVariant();
    }
    // Sent on every accepted change, including one that leaves the provider empty, because all
    // earlier row indices are void.
    DoReset();
}

QStringList TQXDynArrayDataProvider::GetFieldNames() const { return {FieldName()}; }

QString TQXDynArrayDataProvider::GetFieldName(int field) const
{
    if (field != 0)
        throw EArgumentOutOfRangeException(QStringLiteral("Column %1 is invalid index.").arg(field));
    return FieldName();
}

int TQXDynArrayDataProvider::GetFieldIndex(const QString &fieldName) const
{
    return EqualsIgnoringAsciiCase(fieldName, FieldName()) ? 0 : -1;
}

// Shared by GetData and GetRow; a row equal to the count is past the end and raises too.
inline void TQXDynArrayDataProvider::CheckRow(int row) const
{
    if (row < 0 || row >= FValues.size())
        throw EArgumentOutOfRangeException(QStringLiteral("Row %1 is invalid index.").arg(row));
}

TQXValue TQXDynArrayDataProvider::GetData(int row, int field) const
{
    CheckRow(row);
    if (field != 0)
        throw EArgumentOutOfRangeException(QStringLiteral("Column %1 is invalid index.").arg(field));
    return FValues[row];
}

TQXValueList TQXDynArrayDataProvider::GetRow(int row) const
{
    CheckRow(row);
    return {FValues[row]};
}

} // namespace QXGrids

/*
 * Shows Qt objects, gadgets and lists of them as grid data through the meta-object system. A
 * source says what is shown; the provider builds an adapter for the source's kind, and that
 * adapter turns the readable properties of one class into fields and the elements of a list, if
 * any, into rows. Every cell looks its property up again by name on the element's own class and
 * turns a failed read into an error text cell rather than an exception. Setting a source that is a
 * QObject also watches it, and its destruction clears the source so no adapter reads a dead
 * object.
 */
#include "ObjectDataProvider.h"
#include "FieldNames_p.h"

#include <qxgrids/common/Exceptions.h>

#include <QMetaProperty>
#include <QSequentialIterable>

namespace QXGrids {

namespace {

// Returned instead of raising wherever a cell cannot be read, so one bad property or element still
// leaves the rest of a row readable.
TQXValue ErrorCell() { return TQXValue(QStringLiteral("<ERROR>")); }

qsizetype SizeOf(const QMetaSequence &sequence, const void *container)
{
    // A container that cannot tell its size shows no rows rather than a negative count.
    return sequence.hasSize() ? sequence.size(container) : 0;
}

// Copies element `index` (known to exist) into `result`, an object of the value type.
bool CopyElement(const QMetaSequence &sequence, const void *container, qsizetype index, void *result)
{
    // Random access when the container offers it; otherwise the element is reached by walking a
    // const iterator from the start, which costs `index` steps for each cell.
    if (sequence.canGetValueAtIndex()) {
        sequence.valueAtIndex(container, index, result);
        return true;
    }
    if (!sequence.hasConstIterator() || !sequence.canGetValueAtConstIterator())
        return false;
    // The iterator is created by the sequence and must be released by it, which the last step
    // does.
    void *it = sequence.constBegin(container);
    sequence.advanceConstIterator(it, index);
    sequence.valueAtConstIterator(it, result);
    sequence.destroyConstIterator(it);
    return true;
}

// Only elements whose type carries a meta-object and is a QObject pointer, a gadget or a gadget
// pointer have properties to show as fields; a list of ints, for example, does not qualify.
bool HasPropertiesPerElement(QMetaType type)
{
    return type.metaObject()
           && (type.flags() & (QMetaType::PointerToQObject | QMetaType::IsGadget | QMetaType::PointerToGadget));
}

// The list held by a QObject's property as a sequence: `holder` keeps the value alive while
// `items` is used. False when the property cannot be read as a sequential container.
bool ReadItems(QObject *object, const QByteArray &property, QVariant &holder, QSequentialIterable &items)
{
    const QMetaObject *mo = object->metaObject();
    const int index = mo->indexOfProperty(property.constData());
    if (index < 0)
        return false;
    const QMetaProperty prop = mo->property(index);
    if (!prop.isReadable())
        return false;
    // A property getter may throw; any exception counts as an unreadable property.
    try {
        holder = prop.read(object);
    } catch (...) {
        return false;
    }
    if (!holder.canConvert<QSequentialIterable>())
        return false;
    items = holder.value<QSequentialIterable>();
    return true;
}

// Maps a property's declared type to a grid value type; every type not listed here, strings
// included, becomes text.
TQXGridValueType ValueTypeOf(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Bool: return ValueTypeBool;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double: return ValueTypeNumeric;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: return ValueTypeDateTime;
    default: return ValueTypeText;
    }
}

} // namespace

// --- Source --------------------------------------------------------------------------------

TQXObjectSource::TQXObjectSource(QObject *object)
{
    if (object) {
        FKind = TQXKind::Object;
        FData = object;
    }
}

TQXObjectSource TQXObjectSource::List(const QList<QObject *> &list)
{
    // The list adapter reads the list back through the stored address, so the list must outlive
    // the source and every provider showing it.
    return TQXObjectSource(TQXKind::ObjectList, &list, QMetaType::fromType<QList<QObject *>>(), nullptr,
                           QMetaSequence::fromContainer<QList<QObject *>>());
}

QObject *TQXObjectSource::Object() const
{
    return FKind == TQXKind::Object ? static_cast<QObject *>(const_cast<void *>(FData)) : nullptr;
}

// --- Adapter base --------------------------------------------------------------------------

void TQXObjectDataProvider::TQXObjectDataAdapter::SetSource(const TQXObjectSource &source)
{
    // An equal source changes nothing, so the fields are not read again.
    if (source == FSource)
        return;
    FSource = source;
    DoSourceChanged();
}

int TQXObjectDataProvider::TQXObjectDataAdapter::FieldToColumn(const QString &fieldName) const
{
    return IndexOfFieldName(FProps, fieldName);
}

TQXGridValueType TQXObjectDataProvider::TQXObjectDataAdapter::GetValueType(int column) const
{
    // A column outside the fields answers text rather than raising.
    return column >= 0 && column < FPropTypes.size() ? ValueTypeOf(FPropTypes[column]) : ValueTypeText;
}

// Fields are the readable properties in property-index order, inherited ones included; FProps,
// FPropKeys and FPropTypes stay parallel, entry i of each describing column i.
void TQXObjectDataProvider::TQXObjectDataAdapter::ReadProperties(const QMetaObject *metaObject)
{
    FProps.clear();
    FPropKeys.clear();
    FPropTypes.clear();
    // A null class gives no fields, so every column is out of range and reads as an error cell.
    if (!metaObject)
        return;
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        const QMetaProperty prop = metaObject->property(i);
        if (!prop.isReadable())
            continue;
        FPropKeys << QByteArray(prop.name());
        FProps << QString::fromLatin1(prop.name());
        FPropTypes << prop.metaType();
    }
}

TQXValue TQXObjectDataProvider::TQXObjectDataAdapter::ReadCell(QObject *object, const void *gadget,
                                                                const QMetaObject *gadgetClass, int column) const
{
    if (column < 0 || column >= FPropKeys.size())
        return ErrorCell();
    // By name on the element's own class: a list may hold elements of other classes than the
    // one the fields came from.
    const QMetaObject *mo = object ? object->metaObject() : gadgetClass;
    const int index = mo ? mo->indexOfProperty(FPropKeys[column].constData()) : -1;
    if (index < 0)
        return ErrorCell();
    const QMetaProperty prop = mo->property(index);
    if (!prop.isReadable())
        return ErrorCell();
    try {
        const QVariant value = object ? prop.read(object) : prop.readOnGadget(gadget);
        // Only a property holding a QVariant may give no value; otherwise the read failed.
        if (!value.isValid() && prop.metaType() != QMetaType::fromType<QVariant>())
            return ErrorCell();
        return TQXValue::FromVariant(value);
    } catch (...) {
        return ErrorCell();
    }
}

TQXValue TQXObjectDataProvider::TQXObjectDataAdapter::ReadElement(const QMetaSequence &sequence,
                                                                   const void *container, int row, int column) const
{
    // A row outside the container raises, while a bad column only yields the error cell.
    if (row < 0 || row >= SizeOf(sequence, container))
        RowOutOfRange(row);
    const QMetaType type = sequence.valueMetaType();
    // A default-constructed value of the element type receives the copy; a type that cannot be
    // constructed gives an invalid variant and so an error cell.
    QVariant element(type);
    if (!element.isValid() || !CopyElement(sequence, container, row, element.data()))
        return ErrorCell();
    const void *data = element.constData();
    // For pointer elements the variant holds the pointer, which is dereferenced once; a null
    // pointer is an empty cell, not an error.
    if (type.flags() & QMetaType::PointerToQObject) {
        QObject *object = *static_cast<QObject *const *>(data);
        return object ? ReadCell(object, nullptr, nullptr, column) : TQXValue::Null();
    }
    if (type.flags() & QMetaType::PointerToGadget) {
        const void *gadget = *static_cast<const void *const *>(data);
        return gadget ? ReadCell(nullptr, gadget, type.metaObject(), column) : TQXValue::Null();
    }
    // A gadget held by value is read in place from the copy.
    if (type.flags() & QMetaType::IsGadget)
        return ReadCell(nullptr, data, type.metaObject(), column);
    // Elements without properties, such as plain numbers, show the error text in every column.
    return ErrorCell();
}

void TQXObjectDataProvider::TQXObjectDataAdapter::RowOutOfRange(int row)
{
    throw EArgumentOutOfRangeException(QStringLiteral("Row %1 is invalid index.").arg(row));
}

// --- Object adapter ------------------------------------------------------------------------

void TQXGridObjectDataAdapter::DoSourceChanged()
{
    // A gadget source has no QObject, so its fields come from the source's own meta-object.
    FObject = FSource.Object();
    ReadProperties(FObject ? FObject->metaObject() : FSource.MetaObject());
}

TQXValue TQXGridObjectDataAdapter::GetData(int, int column) const
{
    // The row is ignored: the same object or gadget answers for every row.
    if (FSource.Kind() == TQXObjectSource::TQXKind::Gadget)
        return ReadCell(nullptr, FSource.Data(), FSource.MetaObject(), column);
    return FObject ? ReadCell(FObject, nullptr, nullptr, column) : TQXValue::Null();
}

// --- Collection adapter --------------------------------------------------------------------

QByteArray TQXGridCollectionDataAdapter::ItemsProperty(const QObject *object)
{
    // Decides whether an object is a collection: its class must name a DefaultProperty in its
    // class info, and that property must read as a sequence of elements with properties. An empty
    // result means it is not one.
    if (!object)
        return QByteArray();
    const QMetaObject *mo = object->metaObject();
    const int info = mo->indexOfClassInfo("DefaultProperty");
    if (info < 0)
        return QByteArray();
    const QByteArray name(mo->classInfo(info).value());
    QVariant holder;
    QSequentialIterable items;
    if (!ReadItems(const_cast<QObject *>(object), name, holder, items)
        || !HasPropertiesPerElement(items.metaContainer().valueMetaType()))
        return QByteArray();
    return name;
}

void TQXGridCollectionDataAdapter::DoSourceChanged()
{
    FCollection = FSource.Object();
    FItems.clear();
    // A Collection source holds no QObject; its fields come from the meta-object the source
    // carries.
    if (!FCollection) {
        ReadProperties(FSource.MetaObject());
        return;
    }
    FItems = ItemsProperty(FCollection);
    QVariant holder;
    QSequentialIterable items;
    // Fields come from the declared element type, not from an element, so an empty collection
    // still has columns.
    if (!FItems.isEmpty() && ReadItems(FCollection, FItems, holder, items))
        ReadProperties(items.metaContainer().valueMetaType().metaObject());
    else
        ReadProperties(nullptr);
}

int TQXGridCollectionDataAdapter::GetRowCount() const
{
    if (FSource.Kind() == TQXObjectSource::TQXKind::Collection)
        return int(SizeOf(FSource.Sequence(), FSource.Data()));
    // The items property is read again on each call so the count follows the current list; a
    // failed read shows no rows.
    QVariant holder;
    QSequentialIterable items;
    if (!FCollection || !ReadItems(FCollection, FItems, holder, items))
        return 0;
    return int(SizeOf(items.metaContainer(), items.constIterable()));
}

TQXValue TQXGridCollectionDataAdapter::GetData(int row, int column) const
{
    if (FSource.Kind() == TQXObjectSource::TQXKind::Collection)
        return ReadElement(FSource.Sequence(), FSource.Data(), row, column);
    QVariant holder;
    QSequentialIterable items;
    // With no readable list every row is out of range, matching the zero rows GetRowCount reports.
    if (!FCollection || !ReadItems(FCollection, FItems, holder, items))
        RowOutOfRange(row);
    return ReadElement(items.metaContainer(), items.constIterable(), row, column);
}

// --- List adapter --------------------------------------------------------------------------

void TQXGridListDataAdapter::DoSourceChanged()
{
    // Fields come from the first element's actual class; an empty list or a null first element
    // gives no fields until the source is set again or Refresh runs.
    FList = static_cast<const QList<QObject *> *>(FSource.Data());
    const QObject *first = FList && !FList->isEmpty() ? FList->first() : nullptr;
    ReadProperties(first ? first->metaObject() : nullptr);
}

int TQXGridListDataAdapter::GetRowCount() const { return FList ? int(FList->size()) : 0; }

TQXValue TQXGridListDataAdapter::GetData(int row, int column) const
{
    if (row < 0 || row >= GetRowCount())
        RowOutOfRange(row);
    QObject *element = FList->at(row);
    return element ? ReadCell(element, nullptr, nullptr, column) : TQXValue::Null();
}

// --- Generic list adapter ------------------------------------------------------------------

QByteArray TQXGenericListDataAdapter::ElementTypeName(const QByteArray &containerTypeName)
{
    // Takes the text between the first '<' and the final '>': for "QList<Foo*>", open is 5 and the
    // size 11, so mid(6, 4) gives "Foo*". No '<', a leading '<' or a missing closing '>' gives an
    // empty name.
    const qsizetype open = containerTypeName.indexOf('<');
    if (open <= 0 || !containerTypeName.endsWith('>'))
        return QByteArray();
    return containerTypeName.mid(open + 1, containerTypeName.size() - open - 2).trimmed();
}

QMetaType TQXGenericListDataAdapter::FindType(const QByteArray &name)
{
    if (name.isEmpty())
        return QMetaType();
    // An exact registered name is tried first; the scan below is the fallback that ignores letter
    // case.
    const QMetaType exact = QMetaType::fromName(name);
    if (exact.isValid())
        return exact;
    // Qt cannot list its types, but it gives registered ones consecutive ids after User.
    for (int id = QMetaType::User;; ++id) {
        // An unregistered User id is skipped, but the first gap after it ends the scan, so a name
        // found by neither step gives an invalid type.
        if (!QMetaType::isRegistered(id)) {
            if (id == QMetaType::User)
                continue;
            return QMetaType();
        }
        const QMetaType type(id);
        if (qstricmp(type.name(), name.constData()) == 0)
            return type;
    }
}

void TQXGenericListDataAdapter::DoSourceChanged()
{
    const QMetaType element = FindType(ElementTypeName(QByteArray(FSource.Type().name())));
    // An element type that cannot be found leaves FInstanceClass empty, which makes every cell an
    // error cell in GetData.
    FInstanceClass = element.isValid() ? QString::fromLatin1(element.name()) : QString();
    ReadProperties(element.metaObject());
}

int TQXGenericListDataAdapter::GetRowCount() const
{
    return int(SizeOf(FSource.Sequence(), FSource.Data()));
}

TQXValue TQXGenericListDataAdapter::GetData(int row, int column) const
{
    if (FInstanceClass.isEmpty() || column < 0 || column >= GetColumnCount())
        return ErrorCell();
    return ReadElement(FSource.Sequence(), FSource.Data(), row, column);
}

// --- Provider ------------------------------------------------------------------------------

TQXObjectDataProvider::TQXObjectDataProvider(QObject *owner) : TQXGridDataProvider(owner) {}

TQXObjectDataProvider::~TQXObjectDataProvider() { Dispose(); }

void TQXObjectDataProvider::SetSource(const TQXObjectSource &source)
{
    if (source == FSource)
        return;
    // The old object's connection is dropped first so that only the current object's destruction
    // can clear the source.
    QObject::disconnect(FWatch);
    FSource = source;
    // The adapter is rebuilt for every new source because its class depends on the source's kind
    // and, for objects, on their default property.
    CreateAdapter();
    if (QObject *object = source.Object())
        FWatch = connect(object, &QObject::destroyed, this, &TQXObjectDataProvider::SourceDestroyed);
    // Listeners hear the reset only after the adapter has read the new fields, so anything they
    // query answers for the new source.
    DoReset();
}

void TQXObjectDataProvider::Refresh()
{
    // Reads the fields again, for example for a list that was empty when it was set or whose first
    // element has since changed class.
    CreateAdapter();
    DoReset();
}

void TQXObjectDataProvider::CreateAdapter()
{
    FAdapter.reset();
    const TQXObjectSource &source = FSource;
    using enum TQXObjectSource::TQXKind;
    switch (source.Kind()) {
    case None: break;
    case Collection: FAdapter = std::make_unique<TQXGridCollectionDataAdapter>(); break;
    case Object:
        // An object with a qualifying default property is shown as rows of its elements; any other
        // object is one row of its own properties.
        if (!TQXGridCollectionDataAdapter::ItemsProperty(source.Object()).isEmpty())
            FAdapter = std::make_unique<TQXGridCollectionDataAdapter>();
        else
            FAdapter = std::make_unique<TQXGridObjectDataAdapter>();
        break;
    case ObjectList: FAdapter = std::make_unique<TQXGridListDataAdapter>(); break;
    case Container: FAdapter = std::make_unique<TQXGenericListDataAdapter>(); break;
    case Gadget: FAdapter = std::make_unique<TQXGridObjectDataAdapter>(); break;
    }
    if (FAdapter)
        FAdapter->SetSource(source);
}

void TQXObjectDataProvider::SourceDestroyed()
{
    // Reading through the adapter now would touch a dead object.
    SetSource(TQXObjectSource());
}

const TQXObjectDataProvider::TQXObjectDataAdapter &TQXObjectDataProvider::Adapter() const
{
    // Reads that need field names or cells raise without an adapter, whereas counts, field index
    // and value type answer empty defaults instead.
    if (!FAdapter)
        throw EInvalidOperation(QStringLiteral("Adapter is not created."));
    return *FAdapter;
}

int TQXObjectDataProvider::GetRowCount() const { return FAdapter ? FAdapter->GetRowCount() : 0; }

int TQXObjectDataProvider::GetFieldCount() const { return FAdapter ? FAdapter->GetColumnCount() : 0; }

QStringList TQXObjectDataProvider::GetFieldNames() const { return Adapter().GetFieldNames(); }

QString TQXObjectDataProvider::GetFieldName(int field) const { return Adapter().GetFieldName(field); }

int TQXObjectDataProvider::GetFieldIndex(const QString &fieldName) const
{
    return FAdapter ? FAdapter->FieldToColumn(fieldName) : -1;
}

TQXGridValueType TQXObjectDataProvider::GetValueType(int field) const
{
    return FAdapter ? FAdapter->GetValueType(field) : ValueTypeText;
}

TQXValue TQXObjectDataProvider::GetData(int row, int field) const { return Adapter().GetData(row, field); }

void TQXObjectDataProvider::SetData(int row, int field, const TQXValue &value)
{
    // Raises before forwarding when no source has produced an adapter.
    Adapter();
    FAdapter->SetData(row, field, value);
}

TQXValueList TQXObjectDataProvider::GetRow(int row) const
{
    // GetData is called once per field, so each cell repeats the element lookup and the property
    // lookup by name.
    const TQXObjectDataAdapter &adapter = Adapter();
    TQXValueList values;
    const int count = adapter.GetColumnCount();
    values.reserve(count);
    for (int field = 0; field < count; ++field)
        values.append(adapter.GetData(row, field));
    return values;
}

void TQXObjectDataProvider::InsertRow(int, const TQXValueList &) { Adapter(); }

void TQXObjectDataProvider::RemoveRow(int) { Adapter(); }

void TQXObjectDataProvider::RemoveRows(const QList<int> &) { Adapter(); }

void TQXObjectDataProvider::UpdateRow(int, const TQXValueList &) { Adapter(); }

} // namespace QXGrids

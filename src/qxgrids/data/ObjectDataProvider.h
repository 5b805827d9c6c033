#pragma once

#include "DataProvider.h"

#include <QByteArrayList>
#include <QMetaSequence>
#include <QMetaType>
#include <QPointer>

#include <concepts>
#include <memory>
#include <type_traits>

namespace QXGrids {

// ============================================================================================
// TQXObjectSource: what TQXObjectDataProvider shows, as a reference to data the application
// keeps. Nothing is copied or owned: the application keeps a gadget, list or container, and the
// objects its elements point to, alive while it is shown. A QObject source is watched; when it
// is destroyed, the provider drops it.
//
//   TQXObjectSource(object)            one QObject; when its class names a list property with
//                                      Q_CLASSINFO("DefaultProperty", "items") whose elements
//                                      have a meta-object, the elements of that list instead
//   Gadget(value)                      one Q_GADGET value
//   List(list)                         a QList<QObject *>; fields from its first element
//   Container(container)               a sequential container (QList<Point>, std::vector<Item *>,
//                                      ...); the element type is found by the name inside the
//                                      container type's name, so it must be registered
//                                      (qRegisterMetaType<Point>())
//   Collection(container, itemClass)   a sequential container whose elements are of itemClass,
//                                      so it has fields even while empty
//
// Elements of containers may be gadget values, pointers to gadgets or pointers to QObjects.
// ============================================================================================
class TQXObjectSource {
public:
    enum class TQXKind { None, Object, Gadget, ObjectList, Container, Collection };

    TQXObjectSource() = default;
    TQXObjectSource(QObject *object);  // nullptr is no source

    template <class T>
        requires(!std::derived_from<T, QObject> && requires { T::staticMetaObject; })
    static TQXObjectSource Gadget(const T &value)
    {
        // A class that only inherits a gadget's meta-object would be read at the wrong address:
        // Q_GADGET's marker member must be the class's own.
        static_assert(std::is_same_v<decltype(&T::qt_check_for_QGADGET_macro), void (T::*)()>,
                      "the type must declare Q_GADGET itself");
        return TQXObjectSource(TQXKind::Gadget, &value, QMetaType::fromType<T>(), &T::staticMetaObject, {});
    }
    static TQXObjectSource List(const QList<QObject *> &list);
    template <class C>
    static TQXObjectSource Container(const C &container)
    {
        return TQXObjectSource(TQXKind::Container, &container, QMetaType::fromType<C>(), nullptr,
                               QMetaSequence::fromContainer<C>());
    }
    template <class C>
    static TQXObjectSource Collection(const C &container, const QMetaObject *itemClass)
    {
        return TQXObjectSource(TQXKind::Collection, &container, QMetaType::fromType<C>(), itemClass,
                               QMetaSequence::fromContainer<C>());
    }

    // The source is a reference: a temporary would be gone before it is read.
    template <class T>
    static TQXObjectSource Gadget(const T &&) = delete;
    static TQXObjectSource List(const QList<QObject *> &&) = delete;
    template <class C>
    static TQXObjectSource Container(const C &&) = delete;
    template <class C>
    static TQXObjectSource Collection(const C &&, const QMetaObject *) = delete;

    TQXKind Kind() const { return FKind; }
    bool IsNil() const { return FKind == TQXKind::None; }
    QObject *Object() const;               // the QObject of an Object source
    const void *Data() const { return FData; }
    QMetaType Type() const { return FType; }  // of the gadget or container
    const QMetaObject *MetaObject() const { return FMetaObject; }  // gadget or item class
    QMetaSequence Sequence() const { return FSequence; }           // of a container

    // The same data seen the same way.
    friend bool operator==(const TQXObjectSource &a, const TQXObjectSource &b)
    {
        return a.FKind == b.FKind && a.FData == b.FData && a.FType == b.FType && a.FMetaObject == b.FMetaObject;
    }

private:
    TQXObjectSource(TQXKind kind, const void *data, QMetaType type, const QMetaObject *metaObject,
                    QMetaSequence sequence)
        : FKind(kind), FData(data), FType(type), FMetaObject(metaObject), FSequence(sequence)
    {
    }

    TQXKind FKind = TQXKind::None;
    const void *FData = nullptr;
    QMetaType FType;
    const QMetaObject *FMetaObject = nullptr;
    QMetaSequence FSequence;
};

// ============================================================================================
// TQXObjectDataProvider: application objects as read-only rows, one field per readable
// property (Q_PROPERTY of a QObject or a Q_GADGET), in the order the meta-object lists them,
// inherited ones first. A cell is the value of one property of one element: a Boolean for a
// bool property, otherwise the value converted with TQXValue::FromVariant; null for a null
// element; "<ERROR>" when that element has no such property or its getter throws (the other
// cells read normally).
//
// The adapter chosen for a source (see TQXObjectSource), in this order:
//   collection  a collection, or a QObject naming its items property   rows: the elements
//   list        a QList<QObject *>                                     rows: the elements
//   generic     any other container                                    rows: the elements
//   object      a QObject or gadget                                    one row, any index
//
// The provider does not watch the data: after changing it (filling a list assigned while empty,
// adding or removing elements, changing values), call Refresh(). Rows out of range raise
// "Row <n> is invalid index." (except for a single object); a column outside the fields reads
// "<ERROR>". Field and cell access without a source raises EInvalidOperation "Adapter is not
// created.". Read-only: the permissions answer false and writes are ignored.
// ============================================================================================
class TQXObjectDataProvider : public TQXGridDataProvider {
    Q_OBJECT
public:
    // Reads one kind of source. Fields are the readable properties of the element class, read
    // once when the source is set (DoSourceChanged).
    class TQXObjectDataAdapter {
    public:
        virtual ~TQXObjectDataAdapter() = default;
        // A different source is stored and its fields read.
        virtual void SetSource(const TQXObjectSource &source);
        const TQXObjectSource &GetSource() const { return FSource; }
        virtual QStringList GetFieldNames() const { return FProps; }
        virtual QString GetFieldName(int column) const { return FProps.value(column); }  // "" outside
        virtual int FieldToColumn(const QString &fieldName) const;  // ASCII case ignored; -1
        virtual int GetRowCount() const = 0;
        virtual int GetColumnCount() const { return int(FProps.size()); }
        virtual TQXValue GetData(int row, int column) const = 0;
        virtual void SetData(int, int, const TQXValue &) {}
        // The value type a property's type suggests; text outside the fields.
        TQXGridValueType GetValueType(int column) const;

    protected:
        virtual void DoSourceChanged() {}
        // Replaces the fields with the readable properties of `metaObject` (none for nullptr).
        void ReadProperties(const QMetaObject *metaObject);
        // Reads field `column` of one element: a QObject, or a gadget at `gadget` of class
        // `gadgetClass`; neither is a null element.
        TQXValue ReadCell(QObject *object, const void *gadget, const QMetaObject *gadgetClass, int column) const;
        // Reads field `column` of element `row` of a sequential container.
        TQXValue ReadElement(const QMetaSequence &sequence, const void *container, int row, int column) const;
        [[noreturn]] static void RowOutOfRange(int row);

        TQXObjectSource FSource;
        QStringList FProps;
        QByteArrayList FPropKeys;         // FProps as the meta-object looks them up
        QList<QMetaType> FPropTypes;
    };

    explicit TQXObjectDataProvider(QObject *owner = nullptr);
    ~TQXObjectDataProvider() override;

    const TQXObjectSource &GetSource() const { return FSource; }
    // A different source gets a new adapter; listeners hear one reset, also for no source.
    void SetSource(const TQXObjectSource &source);
    // Reads the source's fields and rows again; listeners hear one reset.
    void Refresh();
    const TQXObjectDataAdapter *GetAdapter() const { return FAdapter.get(); }

    int GetRowCount() const override;
    int GetFieldCount() const override;
    QStringList GetFieldNames() const override;
    QString GetFieldName(int field) const override;
    int GetFieldIndex(const QString &fieldName) const override;
    TQXGridValueType GetValueType(int field) const override;
    TQXValue GetData(int row, int field) const override;
    void SetData(int row, int field, const TQXValue &value) override;
    TQXValueList GetRow(int row) const override;  // the row's cells, one per field
    TQXGridDataRowState GetRowState(int) const override { return RowStateNone; }
    void InsertRow(int row, const TQXValueList &values) override;
    void RemoveRow(int row) override;
    void RemoveRows(const QList<int> &rows) override;
    void UpdateRow(int row, const TQXValueList &values) override;
    bool IsLocal() const override { return true; }
    bool CanUpdateRow(int) const override { return false; }
    bool CanUpdateField(int) const override { return false; }

private:
    const TQXObjectDataAdapter &Adapter() const;  // raises without one
    void CreateAdapter();                         // for FSource, which it reads
    void SourceDestroyed();

    TQXObjectSource FSource;
    std::unique_ptr<TQXObjectDataAdapter> FAdapter;
    QMetaObject::Connection FWatch;  // the QObject source's destroyed signal
};

// One object or gadget as a single row; every row index reads it.
class TQXGridObjectDataAdapter : public TQXObjectDataProvider::TQXObjectDataAdapter {
public:
    int GetRowCount() const override { return 1; }
    TQXValue GetData(int row, int column) const override;

protected:
    void DoSourceChanged() override;

private:
    QPointer<QObject> FObject;
};

// The elements of a container whose element class is known: given with the container, or the
// element type of a QObject's items list property (read anew for every access).
class TQXGridCollectionDataAdapter : public TQXObjectDataProvider::TQXObjectDataAdapter {
public:
    int GetRowCount() const override;
    TQXValue GetData(int row, int column) const override;
    // The name of a QObject's items property, or an empty array when it has none usable.
    static QByteArray ItemsProperty(const QObject *object);

protected:
    void DoSourceChanged() override;

private:
    QPointer<QObject> FCollection;  // the QObject holding the items property
    QByteArray FItems;              // that property's name
};

// A QList<QObject *>; the fields are those of the class of its first element (none when the
// list is empty or starts with nullptr), so later elements of other classes may read "<ERROR>".
class TQXGridListDataAdapter : public TQXObjectDataProvider::TQXObjectDataAdapter {
public:
    int GetRowCount() const override;
    TQXValue GetData(int row, int column) const override;

protected:
    void DoSourceChanged() override;

private:
    const QList<QObject *> *FList = nullptr;
};

// A sequential container whose element type is found by name: the text between the first "<"
// and the last ">" of the container's type name ("QList<Point>" gives "Point"), looked up
// exactly, then among the registered types with letter case ignored. Without such a type (or
// one without properties) there are no fields and every cell reads "<ERROR>". The row count
// is the container's size, 0 when the container cannot tell it.
class TQXGenericListDataAdapter : public TQXObjectDataProvider::TQXObjectDataAdapter {
public:
    int GetRowCount() const override;
    TQXValue GetData(int row, int column) const override;
    QString GetInstanceClass() const { return FInstanceClass; }  // the type found, or ""
    // The element type name of a container type name, or "" when it has none.
    static QByteArray ElementTypeName(const QByteArray &containerTypeName);
    // A registered type by name: exactly, then with letter case ignored.
    static QMetaType FindType(const QByteArray &name);

protected:
    void DoSourceChanged() override;

private:
    QString FInstanceClass;
};

} // namespace QXGrids

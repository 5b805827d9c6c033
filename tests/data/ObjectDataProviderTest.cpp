/*
 * Tests how TQXObjectDataProvider turns Qt meta-objects into grid rows and fields. A single
 * QObject or gadget becomes one row. A collection, or an object whose default property lists
 * objects, becomes one row per item. A list of QObject pointers takes its fields from its first
 * element, and a generic container finds its element type from its registered type name. SetUp
 * attaches a DataRecorder to each fixture's provider, so the resets from SetSource, Refresh or a
 * deleted source can be read and drained with Take. The concept checks at the end confirm that
 * sources bind only to lvalues.
 */
#include "support/Errors.h"
#include "support/Printing.h"
#include "support/Recorders.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/ObjectDataProvider.h>

#include <QDate>
#include <QObject>

#include <gtest/gtest.h>

#include <forward_list>
#include <list>
#include <stdexcept>
#include <vector>

// Fixtures live in a named namespace: the generic list finds element types by the names Qt
// gives them, which an anonymous namespace would spell oddly.
namespace ObjectFixtures {

// Gadget with two int MEMBER properties. The gadget test passes it directly, and the generic-list
// tests register it with qRegisterMetaType so its name can be found.
struct Point {
    Q_GADGET
    Q_PROPERTY(int X MEMBER X)
    Q_PROPERTY(int Y MEMBER Y)
public:
    int X = 0;
    int Y = 0;
};

// Never registered by name.
struct Hidden {
    Q_GADGET
    Q_PROPERTY(int H MEMBER H)
public:
    int H = 0;
};

// Gadget item for the Collection tests. Because Value is a QVariant, one column can hold an int, a
// string or no value at all, and the collection test checks each of these.
struct Entry {
    Q_GADGET
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QVariant Value MEMBER Value)
public:
    QString Name;
    QVariant Value;
};

// QObject whose five READ properties follow the inherited objectName, which gives the six fields
// the tests expect. Active and Born are derived from the age, and Secret throws when the object is
// built with failing set.
class Person : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(int Age READ Age)
    Q_PROPERTY(bool Active READ Active)
    Q_PROPERTY(QDate Born READ Born)
    Q_PROPERTY(QString Secret READ Secret)
public:
    Person(const QString &name, int age, bool failing = false) : FName(name), FAge(age), FFailing(failing) {}
    QString Name() const { return FName; }
    int Age() const { return FAge; }
    // True below 65, so Bo at 70 reads false in the Team test.
    bool Active() const { return FAge < 65; }
    // Depends only on the age. For example, age 30 gives year 2026 - 30 = 1996, so the date is
    // January 1, 1996, which the single-object test expects.
    QDate Born() const { return QDate(2026 - FAge, 1, 1); }
    QString Secret() const
    {
        // This throw lets the tests check that an exception from one getter becomes the error
        // value for that one cell, while the other cells still read.
        if (FFailing)
            throw std::runtime_error("locked");
        return QStringLiteral("s-") + FName;
    }

private:
    QString FName;
    int FAge;
    bool FFailing;
};

// Has only Name, so in a mixed list whose first element is a Person, its row lacks Age, Active,
// Born and Secret.
class Pet : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name)
public:
    QString Name() const { return QStringLiteral("Rex"); }
};

// A QObject whose items are its members list, so it has fields even while empty.
class Team : public QObject {
    Q_OBJECT
    Q_CLASSINFO("DefaultProperty", "members")
    Q_PROPERTY(QList<ObjectFixtures::Person *> members READ Members)
    Q_PROPERTY(QString Title READ Title)
public:
    // Public so a test can fill it after SetSource. Members returns the list by value on each
    // call, so a later assignment shows up when the provider reads the members again.
    QList<Person *> FMembers;
    QList<Person *> Members() const { return FMembers; }
    QString Title() const { return QStringLiteral("Team"); }
};

// Names a default property that is not a list of objects: an ordinary object.
class Label : public QObject {
    Q_OBJECT
    Q_CLASSINFO("DefaultProperty", "Text")
    Q_PROPERTY(QString Text READ Text)
public:
    QString Text() const { return QStringLiteral("hello"); }
};

} // namespace ObjectFixtures

using namespace QXGrids;
using namespace ObjectFixtures;
using QXTest::DataRecorder;
using QXTest::ErrorOf;

namespace {

// Reported for any cell the provider cannot read: a throwing getter, a column outside the fields,
// or a field the row's object lacks.
const TQXValue kError = TQXValue(QStringLiteral("<ERROR>"));

class ObjectProvider : public testing::Test {
protected:
    DataRecorder rec;  // outlives the provider
    TQXObjectDataProvider p;

    void SetUp() override { p.AddListener(&rec); }

    // Finds which adapter SetSource chose by a dynamic_cast on the adapter pointer. A null
    // adapter, as after clearing the source, gives false.
    template <class Adapter>
    bool Uses() const
    {
        return dynamic_cast<const Adapter *>(p.GetAdapter()) != nullptr;
    }

    // Collects one field's cells over every row as DebugString text, so a whole column, nulls
    // included, can be compared as one QStringList.
    QStringList Column(int field) const
    {
        QStringList cells;
        for (int r = 0; r < p.GetRowCount(); ++r)
            cells << p.GetData(r, field).DebugString();
        return cells;
    }
};

TEST_F(ObjectProvider, SingleObjectIsOneRowOfItsReadableProperties)
{
    Person ann(QStringLiteral("Ann"), 30);
    ann.setObjectName(QStringLiteral("ann"));
    p.SetSource(&ann);
    EXPECT_TRUE(Uses<TQXGridObjectDataAdapter>());
    // Setting a source sends exactly one Reset to listeners.
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    // Inherited properties come first.
    EXPECT_EQ(p.GetFieldNames(), QStringList({"objectName", "Name", "Age", "Active", "Born", "Secret"}));
    EXPECT_EQ(p.GetRowCount(), 1);
    EXPECT_EQ(p.GetFieldCount(), 6);
    EXPECT_EQ(p.GetData(0, 0), TQXValue("ann"));
    EXPECT_EQ(p.GetData(0, 2), TQXValue(30));
    EXPECT_EQ(p.GetData(0, 3).Kind(), TQXValueKind::Boolean);
    // Born for age 30 is 1996-01-01, per the Person getter.
    EXPECT_EQ(p.GetData(0, 4), TQXValue(TQXDateTime::FromDate(1996, 1, 1)));
    // Every row index reads the one object.
    EXPECT_EQ(p.GetData(7, 1), TQXValue("Ann"));
    EXPECT_EQ(p.GetData(-1, 1), TQXValue("Ann"));
    // GetRow returns all six fields in field order, inherited objectName first.
    EXPECT_EQ(p.GetRow(0), TQXValueList({"ann", "Ann", 30, true, TQXDateTime::FromDate(1996, 1, 1), "s-Ann"}));
}

TEST_F(ObjectProvider, FieldsAreFoundByNameIgnoringAsciiCase)
{
    Person ann(QStringLiteral("Ann"), 30);
    p.SetSource(&ann);
    // AGE matches Age because lookup ignores case. The index 2 counts objectName as field 0.
    EXPECT_EQ(p.GetFieldIndex("AGE"), 2);
    EXPECT_EQ(p.GetFieldIndex("nope"), -1);
    EXPECT_EQ(p.GetValue(0, "name"), TQXValue("Ann"));
    // Six fields make 6 one past the end. Out-of-range indexes give an empty name and do not
    // throw.
    EXPECT_EQ(p.GetFieldName(6), "");
    EXPECT_EQ(p.GetFieldName(-1), "");
    // Value types follow the property types: int is numeric, bool is boolean, QDate is date-time
    // and QString is text.
    EXPECT_EQ(p.GetValueType(2), ValueTypeNumeric);
    EXPECT_EQ(p.GetValueType(3), ValueTypeBool);
    EXPECT_EQ(p.GetValueType(4), ValueTypeDateTime);
    EXPECT_EQ(p.GetValueType(1), ValueTypeText);
}

TEST_F(ObjectProvider, AFailingGetterSpoilsOnlyItsCell)
{
    Person locked(QStringLiteral("Bo"), 40, true);
    p.SetSource(&locked);
    // Field 5 is Secret, whose getter throws for this Person, so only that cell becomes kError.
    EXPECT_EQ(p.GetData(0, 5), kError);
    EXPECT_EQ(p.GetData(0, 1), TQXValue("Bo"));
    EXPECT_EQ(p.GetData(0, 2), TQXValue(40));
}

TEST_F(ObjectProvider, ColumnsOutsideTheFieldsReadAsErrors)
{
    Person ann(QStringLiteral("Ann"), 30);
    p.SetSource(&ann);
    EXPECT_EQ(p.GetData(0, 6), kError);
    EXPECT_EQ(p.GetData(0, -1), kError);
}

TEST_F(ObjectProvider, GadgetValueIsOneRow)
{
    // The concepts at the end of the file show that a gadget source binds to a const reference, so
    // point has to live while the provider reads it.
    const Point point{3, 4};
    p.SetSource(TQXObjectSource::Gadget(point));
    EXPECT_TRUE(Uses<TQXGridObjectDataAdapter>());
    EXPECT_EQ(p.GetFieldNames(), QStringList({"X", "Y"}));
    EXPECT_EQ(p.GetRowCount(), 1);
    EXPECT_EQ(p.GetData(0, 1), TQXValue(4));
    // Row 9 still reads the single gadget, as with a single QObject.
    EXPECT_EQ(p.GetData(9, 0), TQXValue(3));
}

TEST_F(ObjectProvider, NoSourceHasNoRowsNoFieldsAndRefusesCellAccess)
{
    EXPECT_EQ(p.GetRowCount(), 0);
    EXPECT_EQ(p.GetFieldCount(), 0);
    EXPECT_EQ(p.GetFieldIndex("Name"), -1);
    Person ann(QStringLiteral("Ann"), 30);
    p.SetSource(&ann);
    rec.Take();
    p.SetSource(TQXObjectSource());
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    // Once the source is cleared there is no adapter. Only the row and field counts still answer,
    // with 0.
    EXPECT_EQ(p.GetAdapter(), nullptr);
    EXPECT_EQ(p.GetRowCount(), 0);
    EXPECT_EQ(p.GetFieldCount(), 0);
    // Each cell, field-name and row operation below fails with this message instead of returning a
    // value.
    const QString refused = QStringLiteral("Adapter is not created.");
    EXPECT_EQ(ErrorOf([&] { p.GetData(0, 0); }), refused);
    EXPECT_EQ(ErrorOf([&] { p.GetFieldNames(); }), refused);
    EXPECT_EQ(ErrorOf([&] { p.GetFieldName(0); }), refused);
    EXPECT_EQ(ErrorOf([&] { p.SetData(0, 0, 1); }), refused);
    EXPECT_EQ(ErrorOf([&] { p.GetRow(0); }), refused);
    EXPECT_EQ(ErrorOf([&] { p.UpdateRow(0, {}); }), refused);
    EXPECT_EQ(ErrorOf([&] { p.InsertRow(0, {}); }), refused);
    EXPECT_EQ(ErrorOf([&] { p.RemoveRow(0); }), refused);
    EXPECT_EQ(ErrorOf([&] { p.RemoveRows({0}); }), refused);
    // Makes sure the exception is an EInvalidOperation. Any other type would escape the test and
    // fail it.
    try {
        p.GetData(0, 0);
    } catch (const EInvalidOperation &) {
        SUCCEED();
    }
}

TEST_F(ObjectProvider, SettingTheSameSourceAgainChangesNothing)
{
    Person ann(QStringLiteral("Ann"), 30);
    p.SetSource(&ann);
    const auto *adapter = p.GetAdapter();
    rec.Take();
    // Passing the same object again sends nothing and keeps the same adapter pointer, so no new
    // adapter is built.
    p.SetSource(&ann);
    EXPECT_EQ(rec.Take(), QStringList());
    EXPECT_EQ(p.GetAdapter(), adapter);
    // Two nil sources in a row send one Reset, because the second is equal to the first.
    p.SetSource(TQXObjectSource());
    p.SetSource(TQXObjectSource());
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
}

TEST_F(ObjectProvider, ADestroyedSourceIsDropped)
{
    auto *ann = new Person(QStringLiteral("Ann"), 30);
    p.SetSource(ann);
    rec.Take();
    // Deleting the object is enough for the provider to drop it and reset, with no call from the
    // test.
    delete ann;
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_TRUE(p.GetSource().IsNil());
    EXPECT_EQ(p.GetRowCount(), 0);
    // A later source is not disturbed by the old one.
    Person bo(QStringLiteral("Bo"), 40);
    p.SetSource(&bo);
    EXPECT_EQ(p.GetData(0, 1), TQXValue("Bo"));
}

TEST_F(ObjectProvider, ReadOnlyAndLocal)
{
    Person ann(QStringLiteral("Ann"), 30);
    p.SetSource(&ann);
    rec.Take();
    EXPECT_TRUE(p.IsLocal());
    EXPECT_FALSE(p.CanUpdateRow(0));
    EXPECT_FALSE(p.CanUpdateField(0));
    EXPECT_FALSE(p.CanAppendRow());
    EXPECT_FALSE(p.CanInsertRow(0));
    EXPECT_FALSE(p.CanDeleteRow(0));
    EXPECT_EQ(p.GetRowState(0), RowStateNone);
    // All four writes are ignored without an exception. The cell still reads Ann and no
    // notification goes out.
    p.SetData(0, 1, "Zed");
    p.UpdateRow(0, {"x"});
    p.InsertRow(0, {});
    p.RemoveRow(0);
    EXPECT_EQ(p.GetData(0, 1), TQXValue("Ann"));
    EXPECT_EQ(rec.Take(), QStringList());
}

// --- Collections -----------------------------------------------------------------------------

TEST_F(ObjectProvider, CollectionOfGadgetsHasItsItemFieldsAndOneRowPerItem)
{
    const QList<Entry> entries = {{"a", 1}, {"b", QStringLiteral("two")}, {"c", QVariant()}};
    // Fields come from the staticMetaObject passed alongside the items, and the adapter chosen is
    // the collection one.
    p.SetSource(TQXObjectSource::Collection(entries, &Entry::staticMetaObject));
    EXPECT_TRUE(Uses<TQXGridCollectionDataAdapter>());
    EXPECT_EQ(p.GetFieldNames(), QStringList({"Name", "Value"}));
    EXPECT_EQ(p.GetRowCount(), 3);
    EXPECT_EQ(Column(0), QStringList({"String(\"a\")", "String(\"b\")", "String(\"c\")"}));
    EXPECT_EQ(p.GetData(0, 1), TQXValue(1));
    EXPECT_EQ(p.GetData(1, 1), TQXValue("two"));
    // A QVariant property may hold no value.
    EXPECT_TRUE(p.GetData(2, 1).IsEmpty());
    // Unlike a single object, a collection checks the row and throws for anything outside 0 to
    // count minus 1.
    EXPECT_EQ(ErrorOf([&] { p.GetData(3, 0); }), "Row 3 is invalid index.");
    EXPECT_EQ(ErrorOf([&] { p.GetData(-1, 0); }), "Row -1 is invalid index.");
}

TEST_F(ObjectProvider, EmptyCollectionStillHasFields)
{
    const std::vector<Entry> none;
    // The fields come from the meta-object given, not from an item, so an empty vector still has
    // both.
    p.SetSource(TQXObjectSource::Collection(none, &Entry::staticMetaObject));
    EXPECT_EQ(p.GetFieldNames(), QStringList({"Name", "Value"}));
    EXPECT_EQ(p.GetRowCount(), 0);
}

TEST_F(ObjectProvider, CollectionWithoutIndexedAccessIsWalked)
{
    // std::list has no indexed access, yet row 2 still reads the third item and the count is
    // right.
    const std::list<Entry> entries = {{"a", 1}, {"b", 2}, {"c", 3}};
    p.SetSource(TQXObjectSource::Collection(entries, &Entry::staticMetaObject));
    EXPECT_EQ(p.GetRowCount(), 3);
    EXPECT_EQ(p.GetData(2, 0), TQXValue("c"));
}

TEST_F(ObjectProvider, ObjectWithAnItemsListIsACollection)
{
    Team team;
    // Team's default property is a list of Person pointers, so Team becomes a collection with
    // Person's fields even while the list is empty.
    p.SetSource(&team);
    EXPECT_TRUE(Uses<TQXGridCollectionDataAdapter>());
    EXPECT_EQ(p.GetFieldNames(), QStringList({"objectName", "Name", "Age", "Active", "Born", "Secret"}));
    EXPECT_EQ(p.GetRowCount(), 0);
    Person ann(QStringLiteral("Ann"), 30), bo(QStringLiteral("Bo"), 70, true);
    // Three items, one of them null. Bo was built failing, and at 70 Bo is inactive.
    team.FMembers = {&ann, &bo, nullptr};
    // Not observed, but the items are read anew on every access.
    EXPECT_EQ(p.GetRowCount(), 3);
    EXPECT_EQ(p.GetData(1, 1), TQXValue("Bo"));
    EXPECT_EQ(p.GetData(1, 3), TQXValue(false));
    // Only Bo's Secret fails. Ann's row in the same column still reads.
    EXPECT_EQ(p.GetData(1, 5), kError);
    EXPECT_EQ(p.GetData(0, 5), TQXValue("s-Ann"));
    // A null item reads as Null, not as an error.
    EXPECT_TRUE(p.GetData(2, 1).IsNull());
}

TEST_F(ObjectProvider, DefaultPropertyThatIsNoListLeavesAnOrdinaryObject)
{
    Label label;
    // Label's default property is a QString, not a list, so the single-object adapter is used and
    // Text is an ordinary field.
    p.SetSource(&label);
    EXPECT_TRUE(Uses<TQXGridObjectDataAdapter>());
    EXPECT_EQ(p.GetData(0, p.GetFieldIndex("Text")), TQXValue("hello"));
}

// --- Lists of objects ------------------------------------------------------------------------

TEST_F(ObjectProvider, ObjectListTakesItsFieldsFromTheFirstElement)
{
    Person ann(QStringLiteral("Ann"), 30);
    Pet rex;
    const QList<QObject *> list = {&ann, &rex, nullptr};
    // The fields come from ann, the first element, so there are six of them. All three entries,
    // the null one included, count as rows.
    p.SetSource(TQXObjectSource::List(list));
    EXPECT_TRUE(Uses<TQXGridListDataAdapter>());
    EXPECT_EQ(p.GetFieldCount(), 6);
    EXPECT_EQ(p.GetRowCount(), 3);
    // Rex reads in column 1 because Pet's field order also puts Name second. The null element
    // reads as Null.
    EXPECT_EQ(Column(1), QStringList({"String(\"Ann\")", "String(\"Rex\")", "Null"}));
    // A later element of another class lacks some of the fields.
    EXPECT_EQ(p.GetData(1, 2), kError);
    // A list checks rows as a collection does and throws past its last element.
    EXPECT_EQ(ErrorOf([&] { p.GetData(3, 0); }), "Row 3 is invalid index.");
}

TEST_F(ObjectProvider, ObjectListOfOneAndOfNone)
{
    Pet rex;
    const QList<QObject *> one = {&rex};
    p.SetSource(TQXObjectSource::List(one));
    EXPECT_EQ(p.GetFieldNames(), QStringList({"objectName", "Name"}));
    EXPECT_EQ(p.GetRowCount(), 1);
    const QList<QObject *> none;
    p.SetSource(TQXObjectSource::List(none));
    // An empty list has no first element to take fields from.
    EXPECT_EQ(p.GetFieldNames(), QStringList());
    EXPECT_EQ(p.GetRowCount(), 0);
    // The first element is null, so there are no fields, although both entries count as rows.
    const QList<QObject *> startsEmpty = {nullptr, &rex};
    p.SetSource(TQXObjectSource::List(startsEmpty));
    EXPECT_EQ(p.GetFieldCount(), 0);
    EXPECT_EQ(p.GetRowCount(), 2);
}

TEST_F(ObjectProvider, RefreshReadsTheFieldsAndRowsOfAListFilledAfterwards)
{
    // The list is filled only after SetSource, so the provider starts with no fields.
    QList<QObject *> list;
    p.SetSource(TQXObjectSource::List(list));
    EXPECT_EQ(p.GetFieldCount(), 0);
    rec.Take();
    Person ann(QStringLiteral("Ann"), 30);
    Pet rex;
    list << &ann << &rex;
    // Refresh reads the list again, takes fields from the new first element, and sends one Reset.
    p.Refresh();
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_EQ(p.GetFieldNames(), QStringList({"objectName", "Name", "Age", "Active", "Born", "Secret"}));
    EXPECT_EQ(p.GetRowCount(), 2);
    EXPECT_EQ(Column(1), QStringList({"String(\"Ann\")", "String(\"Rex\")"}));

    // Emptied again: no rows, and no fields to read them by.
    list.clear();
    // After the list is emptied, Refresh leaves no rows and no fields.
    p.Refresh();
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_EQ(p.GetRowCount(), 0);
    EXPECT_EQ(p.GetFieldCount(), 0);

    // Every kind of source is read anew; without one, listeners still hear the reset.
    Team team;
    // A member added after SetSource appears after Refresh.
    p.SetSource(&team);
    team.FMembers << &ann;
    p.Refresh();
    EXPECT_EQ(p.GetRowCount(), 1);
    EXPECT_EQ(p.GetData(0, 1), TQXValue("Ann"));
    p.SetSource(TQXObjectSource());
    rec.Take();
    // With no source, Refresh still sends Reset, but cell access keeps refusing.
    p.Refresh();
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_EQ(ErrorOf([&] { p.GetData(0, 0); }), "Adapter is not created.");
}

// --- Generic containers ----------------------------------------------------------------------

TEST_F(ObjectProvider, GenericListFindsItsElementTypeByName)
{
    // Registration puts Point in Qt's type registry, where the adapter looks up the element name
    // taken from the container's type name.
    qRegisterMetaType<Point>();
    const QList<Point> points = {{1, 2}, {3, 4}};
    p.SetSource(TQXObjectSource::Container(points));
    ASSERT_TRUE(Uses<TQXGenericListDataAdapter>());
    // The instance class is written with its namespace, exactly as the type was registered.
    EXPECT_EQ(static_cast<const TQXGenericListDataAdapter *>(p.GetAdapter())->GetInstanceClass(),
              "ObjectFixtures::Point");
    EXPECT_EQ(p.GetFieldNames(), QStringList({"X", "Y"}));
    EXPECT_EQ(p.GetRowCount(), 2);
    EXPECT_EQ(p.GetData(1, 0), TQXValue(3));
    // Only X and Y exist, so field 2 is an error.
    EXPECT_EQ(p.GetData(1, 2), kError);
    EXPECT_EQ(ErrorOf([&] { p.GetData(2, 0); }), "Row 2 is invalid index.");
}

TEST_F(ObjectProvider, GenericListOfPointers)
{
    // The element here is Point*, so that pointer type is the one registered. Null elements read
    // as Null.
    qRegisterMetaType<Point *>();
    Point a{1, 2}, b{5, 6};
    const std::vector<Point *> points = {&a, nullptr, &b};
    p.SetSource(TQXObjectSource::Container(points));
    EXPECT_EQ(p.GetFieldNames(), QStringList({"X", "Y"}));
    EXPECT_EQ(Column(1), QStringList({"Integer(2)", "Null", "Integer(6)"}));
}

TEST_F(ObjectProvider, GenericListWithoutAKnownElementTypeHasNoFields)
{
    // Hidden is never registered, so no element type is found and there are no fields. Rows are
    // still counted and every cell is an error.
    const QList<Hidden> hidden = {{}, {}};
    p.SetSource(TQXObjectSource::Container(hidden));
    EXPECT_EQ(static_cast<const TQXGenericListDataAdapter *>(p.GetAdapter())->GetInstanceClass(), "");
    EXPECT_EQ(p.GetFieldCount(), 0);
    EXPECT_EQ(p.GetRowCount(), 2);
    EXPECT_EQ(p.GetData(0, 0), kError);
}

TEST_F(ObjectProvider, GenericListThatCannotCountHasNoRows)
{
    qRegisterMetaType<Point>();
    // std::forward_list has no size member, so the row count is 0 even though the element type and
    // its fields are found.
    const std::forward_list<Point> points = {{1, 2}};
    p.SetSource(TQXObjectSource::Container(points));
    EXPECT_EQ(p.GetFieldNames(), QStringList({"X", "Y"}));
    EXPECT_EQ(p.GetRowCount(), 0);
}

// One parser case: a test name, a container type name, and the element name expected back, or an
// empty name where there is none.
struct ElementName {
    const char *name;
    const char *container;
    const char *element;
};

class ElementTypeNames : public testing::TestWithParam<ElementName> {};

TEST_P(ElementTypeNames, AreTheTextInsideTheAngleBrackets)
{
    // Nested brackets stay inside the element, as in QPair<int,int>. A missing closing bracket, no
    // name before the bracket, or no bracket at all gives an empty name.
    EXPECT_EQ(TQXGenericListDataAdapter::ElementTypeName(GetParam().container), QByteArray(GetParam().element));
}

INSTANTIATE_TEST_SUITE_P(Cases, ElementTypeNames,
                         testing::Values(ElementName{"qlist", "QList<Point>", "Point"},
                                         ElementName{"pointer", "std::vector<Item*>", "Item*"},
                                         ElementName{"nested", "QList<QPair<int,int>>", "QPair<int,int>"},
                                         ElementName{"plain", "QStringList", ""},
                                         ElementName{"unclosed", "QList<Point", ""},
                                         ElementName{"no_prefix", "<Point>", ""}),
                         QXTest::ByCaseName());

TEST(GenericListTypes, AreFoundExactlyThenIgnoringCase)
{
    qRegisterMetaType<Point>();
    // An exact name is tried first, then the same name ignoring case. An unknown name gives an
    // invalid QMetaType.
    EXPECT_EQ(TQXGenericListDataAdapter::FindType("ObjectFixtures::Point"), QMetaType::fromType<Point>());
    EXPECT_EQ(TQXGenericListDataAdapter::FindType("objectfixtures::POINT"), QMetaType::fromType<Point>());
    EXPECT_FALSE(TQXGenericListDataAdapter::FindType("NoSuchType").isValid());
    EXPECT_FALSE(TQXGenericListDataAdapter::FindType("").isValid());
}

// Sources are references, so temporaries are refused at compile time.
template <class T>
concept GadgetSourceOf = requires(T &&value) { TQXObjectSource::Gadget(std::forward<T>(value)); };
template <class T>
concept ContainerSourceOf = requires(T &&value) { TQXObjectSource::Container(std::forward<T>(value)); };
// Each concept holds only if the factory accepts that argument. The asserts show const lvalue
// references accepted and plain values refused, so a temporary cannot become a source.
static_assert(GadgetSourceOf<const Point &>);
static_assert(!GadgetSourceOf<Point>);
static_assert(ContainerSourceOf<const QList<Point> &>);
static_assert(!ContainerSourceOf<QList<Point>>);

} // namespace

#include "ObjectDataProviderTest.moc"

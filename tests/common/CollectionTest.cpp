/*
 * Tests a collection of Column items: adding, inserting, deleting and moving items, and the
 * notices it sends through OnUpdate and OnNotify. The fixture logs every notice as text so each
 * test can compare the whole sequence, and Captions reads the items back in collection order. A
 * BeginUpdate/EndUpdate bracket is shown holding back update notices but not add or delete
 * notices.
 */
#include "support/Printing.h"

#include <qxgrids/common/Collection.h>
#include <qxgrids/common/Exceptions.h>

#include <QStringList>

#include <gtest/gtest.h>

using namespace QXGrids;

namespace {

class Column : public TQXCollectionItem {
public:
    QString caption;
    // Changed(false) sends an update naming this item, logged as "Update(<caption>)"; assigning
    // caption directly sends no notice at all.
    void SetCaption(const QString &value)
    {
        caption = value;
        Changed(false);
    }
};

class CollectionTest : public testing::Test {
protected:
    TQXCollection<Column> columns;
    QStringList notices;

    void SetUp() override
    {
        // A null item means the whole collection changed and is logged as "Update(all)"; otherwise
        // the item's caption names it.
        columns.OnUpdate = [this](TQXCollectionItem *item) {
            notices << (item ? QStringLiteral("Update(%1)").arg(static_cast<Column *>(item)->caption)
                             : QStringLiteral("Update(all)"));
        };
        // The index is read when the notice arrives, so a deletion reports the place the item
        // still holds, e.g. "Deleting(0)".
        columns.OnNotify = [this](TQXCollectionItem *item, TQXCollectionNotification action) {
            notices << QStringLiteral("%1(%2)")
                           .arg(action == TQXCollectionNotification::Added ? "Added" : "Deleting")
                           .arg(item->GetIndex());
        };
    }

    QStringList Captions() const
    {
        QStringList out;
        for (Column *c : columns)
            out << c->caption;
        return out;
    }
};

TEST_F(CollectionTest, AddInsertDeleteAndNotices)
{
    columns.Add()->caption = "a";
    columns.Add()->caption = "c";
    columns.Insert(1)->caption = "b";
    EXPECT_EQ(Captions(), QStringList({"a", "b", "c"}));
    // Each Add and Insert gives "Added(<index>)" followed by "Update(all)"; Insert(1) reports
    // index 1, the place "b" takes between "a" and "c".
    EXPECT_EQ(notices, QStringList({"Added(0)", "Update(all)", "Added(1)", "Update(all)", "Added(1)", "Update(all)"}));
    notices.clear();

    columns.Items(1)->SetCaption("B");
    EXPECT_EQ(notices, QStringList({"Update(B)"}));
    notices.clear();

    columns.Delete(0);
    EXPECT_EQ(notices, QStringList({"Deleting(0)", "Update(all)"}));
    EXPECT_EQ(Captions(), QStringList({"B", "c"}));
    // After the delete two items are left, so index 2 is out of range, as is -1 below.
    EXPECT_THROW(columns.Delete(2), EListError);
    EXPECT_THROW(columns.Items(-1), EListError);
}

TEST_F(CollectionTest, IndexMovesAndIdsStay)
{
    Column *a = columns.Add();
    Column *b = columns.Add();
    Column *c = columns.Add();
    a->caption = "a";
    b->caption = "b";
    c->caption = "c";
    // The ID is kept to show it survives the move, while the index changes.
    const int id = c->GetID();
    // Moving c to the front shifts a and b up one place, so b goes from index 1 to 2.
    c->SetIndex(0);
    EXPECT_EQ(Captions(), QStringList({"c", "a", "b"}));
    EXPECT_EQ(c->GetIndex(), 0);
    EXPECT_EQ(columns.FindItemID(id), c);
    EXPECT_EQ(columns.IndexOf(b), 2);
    EXPECT_EQ(c->GetCollection(), &columns);
}

TEST_F(CollectionTest, UpdateBracketSendsOneNotice)
{
    columns.BeginUpdate();
    columns.Add();
    // Inside the bracket even the item's own update from SetCaption is held back, so no
    // "Update(x)" appears.
    columns.Add()->SetCaption("x");
    columns.Clear();
    // Added and Deleting notices still come at once, and Clear deletes from the last item to the
    // first.
    EXPECT_EQ(notices, QStringList({"Added(0)", "Added(1)", "Deleting(1)", "Deleting(0)"}));
    notices.clear();
    // EndUpdate sends one "Update(all)" for every change made inside the bracket.
    columns.EndUpdate();
    EXPECT_EQ(notices, QStringList({"Update(all)"}));
    EXPECT_EQ(columns.Count(), 0);
}

} // namespace

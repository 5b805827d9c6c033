#pragma once

#include <qxgrids/data/DataProvider.h>
#include "DataSet.h"

#include <qxgrids/common/Collection.h>

#include <memory>
#include <vector>

namespace QXGrids {

class TQXBDEDataProvider;

struct TQXBDEDataEnums {
    Q_GADGET
public:
    // Which aggregates a summary definition keeps for its field.
    enum class TQXBDEDataSummaryType {
        SummaryNone,   // none
        SummaryTotal,  // sum, maximum, minimum, mean
        SummaryAll     // those, plus variance and standard deviation
    };
    Q_ENUM(TQXBDEDataSummaryType)
};

using TQXBDEDataSummaryType = TQXBDEDataEnums::TQXBDEDataSummaryType;
using enum TQXBDEDataEnums::TQXBDEDataSummaryType;

// One summary definition: the dataset field named FieldName and the aggregates kept for it.
class TQXBDEDataField : public TQXCollectionItem {
    Q_GADGET
    Q_PROPERTY(QString FieldName READ GetFieldName WRITE SetFieldName)
    Q_PROPERTY(QXGrids::TQXBDEDataEnums::TQXBDEDataSummaryType SummaryType READ GetSummaryType WRITE SetSummaryType)
public:
    TQXBDEDataField() = default;
    explicit TQXBDEDataField(const QString &fieldName) : FFieldName(fieldName) {}

    QString GetFieldName() const { return FFieldName; }
    void SetFieldName(const QString &value);
    TQXBDEDataSummaryType GetSummaryType() const { return FSummaryType; }
    void SetSummaryType(TQXBDEDataSummaryType value);
    // The dataset field bound by name; nullptr when unbound or once that field is gone.
    TQXField *GetField() const { return FField.lock().get(); }
    TQXBDEDataProvider *GetProvider() const;
    QString GetDisplayName() const override { return FFieldName.isEmpty() ? TQXCollectionItem::GetDisplayName() : FFieldName; }

private:
    friend class TQXBDEDataProvider;
    std::weak_ptr<TQXField> FField;
    TQXValue FSum;
    long double FMax = 0;
    long double FMin = 0;
    long double FMean = 0;
    long double FVar = 0;  // sum of the squared deviations from the mean
    QString FFieldName;
    TQXBDEDataSummaryType FSummaryType = SummaryNone;
    // What the last summary run kept: the type it ran with (SummaryNone: nothing) and how many
    // values counted.
    TQXBDEDataSummaryType FSummarized = SummaryNone;
    int FSummarizedCount = 0;
};

// The provider's summary definitions; every change of one reaches the provider's FieldChanged.
class TQXBDEDataFieldCollection : public TQXCollection<TQXBDEDataField> {
public:
    explicit TQXBDEDataFieldCollection(TQXBDEDataProvider *owner) : FOwner(owner) {}
    using TQXCollection<TQXBDEDataField>::Add;
    TQXBDEDataField *Add(const QString &fieldName);
    int IndexOf(const TQXBDEDataField *field) const;          // searched from the end; -1 when absent
    TQXBDEDataField *Find(const QString &fieldName) const;     // the last with that name, ASCII case ignored
    TQXBDEDataField *Find(int fieldIndex) const;               // the last bound to that dataset field
    TQXBDEDataProvider *GetProvider() const { return FOwner; }

protected:
    void Update(TQXCollectionItem *item) override;

private:
    TQXBDEDataProvider *FOwner;
};

// ============================================================================================
// TQXBDEDataProvider: the records of a dataset, followed through a data link.
//
// Each time the dataset opens or changes, the link's buffer is made to hold every record, so
// data row i is record i of the link's window; a cell reads what the field shows while that
// record is the link's active record (the edit buffer for the record being edited), without
// moving the current record. Every field is text-typed for the grid and reads as the value the
// dataset holds.
//
// Edits run between the dataset's DisableControls and EnableControls (also on failure):
//   UpdateRow   active record = row; Edit; the first min(values, fields) fields; Post
//   InsertRow   active record = row; Insert (Append at RowCount); the values; Post
//   SetData     UpdateRow of one field
//   RemoveRow   active record = row; Delete
//   RemoveRows  bookmarks of the listed rows that exist (each once), then GotoBookmark + Delete
// The provider sends nothing of its own for them: the dataset's change comes back through the
// link. A failing Post gives up the pending edit (Cancel), so the dataset never stays in an
// edit state that the next edit would write to the wrong record, and the error propagates.
//
// Link events:
//   ActiveChanged   buffer = record count (when active); ResetFields; Summarize; OnDataReset
//   DataSetChanged  buffer = record count (when active); Summarize; OnDataRefresh
//   LayoutChanged   buffer = record count (when active); ResetFields; Summarize; OnDataReset
//   the others      a trace line only
//
// Aggregates (GetSum ... GetStdev) come from the summary definitions in Fields, recomputed when
// the dataset opens, changes or changes layout. A field without a definition that keeps the
// aggregate asked for (unbound, SummaryNone, not numeric, or SummaryTotal asked for variance)
// gives the integer 0. Cells count by AggregateNumber: a null counts nothing (it neither adds
// to the sum nor takes part in the maximum, minimum, mean and variance), text counts the
// number it reads as, or 0. The sum is a Double, or an Int64 for a whole-number sum beyond
// 2^53; with no value that counts, the mean, variance, standard deviation, maximum and minimum
// are empty. Variance is the population variance over the values that count.
// ============================================================================================
class TQXBDEDataProvider : public TQXGridDataProvider {
    Q_OBJECT
    Q_PROPERTY(QXGrids::TQXDataSource *DataSource READ GetDataSource WRITE SetDataSource)
    Q_PROPERTY(QXGrids::TQXBDEDataFieldCollection *Fields READ GetFields WRITE SetFields)
public:
    // The provider's link to its data source; every event calls the provider's Link... handler.
    class TQXDataLink : public QXGrids::TQXDataLink {
    public:
        explicit TQXDataLink(TQXBDEDataProvider *provider) : FProvider(provider) {}
        // Marks the buffer as changed by the control.
        void Modified() { FModified = true; }
        // Changed by the control: RecordChanged(nullptr); otherwise the dataset's Cancel.
        void Reset();

    protected:
        void ActiveChanged() override;
        void DataSetChanged() override;
        void DataSetScrolled(int distance) override;
        void EditingChanged() override;
        void FocusControl(TQXField *field) override;
        void LayoutChanged() override;
        void RecordChanged(TQXField *field) override;
        void UpdateData() override;

    private:
        TQXBDEDataProvider *FProvider;
        bool FModified = false;
    };

    explicit TQXBDEDataProvider(QObject *owner = nullptr);
    ~TQXBDEDataProvider() override;

    TQXDataSource *GetDataSource() const { return FDataLink->GetDataSource(); }
    void SetDataSource(TQXDataSource *value) { FDataLink->SetDataSource(value); }
    TQXBDEDataFieldCollection *GetFields() const { return FFields.get(); }
    void SetFields(TQXBDEDataFieldCollection *) {}  // edited in place; assigning has no effect
    TQXBDEDataFieldCollection &Fields() { return *FFields; }
    TQXDataLink &DataLink() { return *FDataLink; }
    TQXDataSet *GetDataSet() const { return FDataLink->GetDataSet(); }

    int GetRowCount() const override;
    int GetFieldCount() const override;
    QStringList GetFieldNames() const override;
    QString GetFieldName(int field) const override;
    int GetFieldIndex(const QString &fieldName) const override;
    TQXGridValueType GetValueType(int) const override { return ValueTypeText; }
    TQXValue GetData(int row, int field) const override;
    void SetData(int row, int field, const TQXValue &value) override;
    TQXValueList GetRow(int row) const override;
    TQXGridDataRowState GetRowState(int) const override { return RowStateNone; }
    void InsertRow(int row, const TQXValueList &values) override;
    void RemoveRow(int row) override;
    void RemoveRows(const QList<int> &rows) override;
    void UpdateRow(int row, const TQXValueList &values) override;
    bool IsLocal() const override { return false; }
    // Edits are allowed exactly while the link is active over a dataset that can be modified
    // (not read-only, and able to write back: a SELECT without an update table cannot).
    bool CanUpdateRow(int) const override { return CanModify(); }
    bool CanAppendRow() const override { return CanModify(); }
    bool CanInsertRow(int) const override { return CanModify(); }
    bool CanDeleteRow(int) const override { return CanModify(); }
    bool CanUpdateField(int) const override { return CanModify(); }
    TQXValue GetSum(int field) const override;
    TQXValue GetMax(int field) const override;
    TQXValue GetMin(int field) const override;
    TQXValue GetMean(int field) const override;
    TQXValue GetVar(int field) const override;
    TQXValue GetStdev(int field) const override;

    // Design time: summaries are not computed.
    bool GetDesigning() const { return FDesigning; }
    void SetDesigning(bool value) { FDesigning = value; }
    bool IsDestroying() const { return FDestroying; }

protected:
    void LinkActiveChanged();
    void LinkDataSetChanged();
    void LinkDataSetScrolled(int distance);
    void LinkEditingChanged();
    void LinkFocusControl(TQXField *field);
    void LinkLayoutChanged();
    void LinkRecordChanged(TQXField *field);
    void LinkUpdateData();
    void FieldChanged(TQXBDEDataField *field);
    void ResetFields();
    void Summarize();

private:
    friend class TQXBDEDataFieldCollection;

    bool CanModify() const;
    void CheckCell(int row, int field) const;
    void CheckRow(int row) const;
    TQXValue CheckedData(int row, int field) const;
    void FitBuffer();
    // The definition bound to that field whose last summary run kept `type`'s aggregates.
    const TQXBDEDataField *Summarized(int field, TQXBDEDataSummaryType type) const;
    // An aggregate that needs records (maximum, minimum, mean): empty without any.
    TQXValue Average(int field, long double TQXBDEDataField::*aggregate) const;
    TQXValue Variance(int field, bool root) const;  // the variance, or its root
    template <class Fn>
    void Editing(Fn &&fn);

    std::unique_ptr<TQXDataLink> FDataLink;
    std::vector<TQXBDEDataField *> FSumFlds;
    bool FCalculating = false;
    std::unique_ptr<TQXBDEDataFieldCollection> FFields;
    bool FDesigning = false;
    bool FDestroying = false;
};

} // namespace QXGrids

Q_DECLARE_METATYPE(QXGrids::TQXBDEDataFieldCollection *)

/*
 * Serves a grid from a dataset through one data link whose window of records is kept as large as
 * the record count, so grid row r is the window's first record plus r. Reads use the dataset's
 * shown values without moving the current record. Edits run inside Editing, which holds back link
 * events and cancels a failed edit. Link events come back as the Link* methods, which refit the
 * window, rebind field definitions to the dataset's fields by name, recompute summaries and reset
 * or refresh the grid. Summaries take one pass over the records for sum, count, minimum, maximum
 * and mean, and a second pass for variance only when a definition asks for SummaryAll.
 */
#include "DataSetDataProvider.h"

#include <qxgrids/common/Trace.h>
#include <qxgrids/data/RunningSum.h>

#include <cfloat>
#include <cmath>
#include <unordered_set>

namespace QXGrids {

namespace {

// Kept cold and out of line so the throw does not weigh on the inlined range checks that call it;
// the message carries the rejected row.
[[noreturn, gnu::noinline, gnu::cold]] void RowError(int row)
{
    throw EArgumentOutOfRangeException(QStringLiteral("Row %1 is invalid index.").arg(row));
}

[[noreturn, gnu::noinline, gnu::cold]] void ColumnError(int column)
{
    throw EArgumentOutOfRangeException(QStringLiteral("Column %1 is invalid index.").arg(column));
}

// Folds only 'A' to 'Z' (adding 32 turns 'A', 65, into 'a', 97), so "Name" matches "NAME", while
// any other character, including accented letters, must match exactly.
bool SameAsciiCase(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'A' && x <= u'Z')
            x = char16_t(x + 32);
        if (y >= u'A' && y <= u'Z')
            y = char16_t(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

// Puts the link's active record back on leaving the scope, also when the read in between fails.
class ActiveRecordKeeper {
public:
    // Saves the active record at construction; it is -1 when the link is inactive, and the
    // destructor then restores nothing.
    explicit ActiveRecordKeeper(TQXDataLink &link) : FLink(link), FSaved(link.GetActiveRecord()) {}
    ~ActiveRecordKeeper()
    {
        try {
            // SetActiveRecord throws when the saved slot is no longer in the window, and a
            // destructor must not throw, so the error is swallowed.
            if (FLink.GetActive() && FSaved >= 0)
                FLink.SetActiveRecord(FSaved);
        } catch (...) {
            // The saved record is gone (deleted meanwhile): there is nothing to go back to.
        }
    }
    ActiveRecordKeeper(const ActiveRecordKeeper &) = delete;
    ActiveRecordKeeper &operator=(const ActiveRecordKeeper &) = delete;

private:
    TQXDataLink &FLink;
    int FSaved;
};

} // namespace

// ---- TQXBDEDataField -----------------------------------------------------------------------

void TQXBDEDataField::SetFieldName(const QString &value)
{
    // Assigning an equal name sends no change notice.
    if (value == FFieldName)
        return;
    FFieldName = value;
    Changed(false);
}

void TQXBDEDataField::SetSummaryType(TQXBDEDataSummaryType value)
{
    if (value == FSummaryType)
        return;
    FSummaryType = value;
    Changed(false);
}

TQXBDEDataProvider *TQXBDEDataField::GetProvider() const
{
    // nullptr when the field is in no collection or in one that is not a field collection.
    auto *fields = dynamic_cast<TQXBDEDataFieldCollection *>(GetCollection());
    return fields ? fields->GetProvider() : nullptr;
}

// ---- TQXBDEDataFieldCollection -------------------------------------------------------------

TQXBDEDataField *TQXBDEDataFieldCollection::Add(const QString &fieldName)
{
    return Add(std::make_unique<TQXBDEDataField>(fieldName));
}

int TQXBDEDataFieldCollection::IndexOf(const TQXBDEDataField *field) const
{
    // Searches from last to first, so among duplicate entries the last added wins; the same holds
    // for both Find overloads.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i) == field)
            return i;
    return -1;
}

TQXBDEDataField *TQXBDEDataFieldCollection::Find(const QString &fieldName) const
{
    // Matches names with SameAsciiCase, so letter case of A to Z is ignored.
    for (int i = Count() - 1; i >= 0; --i)
        if (SameAsciiCase(Items(i)->GetFieldName(), fieldName))
            return Items(i);
    return nullptr;
}

TQXBDEDataField *TQXBDEDataFieldCollection::Find(int fieldIndex) const
{
    // Matches on the index of the bound dataset field; definitions with no bound field are passed
    // over.
    for (int i = Count() - 1; i >= 0; --i) {
        const TQXField *field = Items(i)->GetField();
        if (field && field->GetIndex() == fieldIndex)
            return Items(i);
    }
    return nullptr;
}

void TQXBDEDataFieldCollection::Update(TQXCollectionItem *item)
{
    // The base update runs first, then the owning provider, if there is one, hears which item
    // changed.
    TQXCollectionBase::Update(item);
    if (FOwner)
        FOwner->FieldChanged(static_cast<TQXBDEDataField *>(item));
}

// ---- the link --------------------------------------------------------------------------------

void TQXBDEDataProvider::TQXDataLink::Reset()
{
    // With FModified set, the link reports a record change for no particular field and clears the
    // flag; without it, the dataset's edit is cancelled instead.
    if (FModified) {
        RecordChanged(nullptr);
        FModified = false;
    } else if (TQXDataSet *ds = GetDataSet()) {
        ds->Cancel();
    }
}

// Each handler only forwards to the provider's matching Link method, where the reaction lives.
void TQXBDEDataProvider::TQXDataLink::ActiveChanged() { FProvider->LinkActiveChanged(); }
void TQXBDEDataProvider::TQXDataLink::DataSetChanged() { FProvider->LinkDataSetChanged(); }
void TQXBDEDataProvider::TQXDataLink::DataSetScrolled(int distance) { FProvider->LinkDataSetScrolled(distance); }
void TQXBDEDataProvider::TQXDataLink::EditingChanged() { FProvider->LinkEditingChanged(); }
void TQXBDEDataProvider::TQXDataLink::FocusControl(TQXField *field) { FProvider->LinkFocusControl(field); }
void TQXBDEDataProvider::TQXDataLink::LayoutChanged() { FProvider->LinkLayoutChanged(); }
void TQXBDEDataProvider::TQXDataLink::RecordChanged(TQXField *field) { FProvider->LinkRecordChanged(field); }
void TQXBDEDataProvider::TQXDataLink::UpdateData() { FProvider->LinkUpdateData(); }

// ---- the provider ----------------------------------------------------------------------------

TQXBDEDataProvider::TQXBDEDataProvider(QObject *owner)
    : TQXGridDataProvider(owner),
      FDataLink(std::make_unique<TQXDataLink>(this)),
      FFields(std::make_unique<TQXBDEDataFieldCollection>(this))
{
}

TQXBDEDataProvider::~TQXBDEDataProvider()
{
    // Set before Dispose so that FieldChanged and Summarize do nothing while the provider is torn
    // down.
    FDestroying = true;
    Dispose();
    FDataLink.reset();  // detaches without calling back
}

void TQXBDEDataProvider::FitBuffer()
{
    // Sizes the window to the record count so every record is a row; with 250 records the buffer
    // becomes 250. An empty dataset still gets a buffer of 1, the link's minimum.
    if (FDataLink->GetActive())
        FDataLink->SetBufferCount(GetDataSet()->GetRecordCount());
}

int TQXBDEDataProvider::GetRowCount() const
{
    // Rows exist only while the link is active, even if a dataset is assigned.
    return FDataLink->GetActive() ? GetDataSet()->GetRecordCount() : 0;
}

int TQXBDEDataProvider::GetFieldCount() const
{
    const TQXDataSet *ds = GetDataSet();
    return ds ? ds->GetFieldCount() : 0;
}

QStringList TQXBDEDataProvider::GetFieldNames() const
{
    const TQXDataSet *ds = GetDataSet();
    return ds ? ds->GetFieldNames() : QStringList();
}

QString TQXBDEDataProvider::GetFieldName(int field) const
{
    const TQXDataSet *ds = GetDataSet();
    // An out-of-range field gives an empty name here, where GetField would raise EListError.
    if (!ds || field < 0 || field >= ds->GetFieldCount())
        return QString();
    return ds->GetField(field)->GetFieldName();
}

int TQXBDEDataProvider::GetFieldIndex(const QString &fieldName) const
{
    const TQXDataSet *ds = GetDataSet();
    const TQXField *field = ds ? ds->FindField(fieldName) : nullptr;
    return field ? field->GetIndex() : -1;
}

void TQXBDEDataProvider::CheckRow(int row) const
{
    // Although const, this can grow the link's window. Example: the window is 10 records, 11 now
    // exist, row 10 passes this test (10 < 11), and the window is refit to 11.
    if (row < 0 || row >= GetRowCount())
        RowError(row);
    // Records posted while the dataset's controls were disabled are not in the window yet.
    if (row >= FDataLink->GetRecordCount())
        FDataLink->SetBufferCount(GetDataSet()->GetRecordCount());
}

void TQXBDEDataProvider::CheckCell(int row, int field) const
{
    // The row is checked first, so a bad row is reported before a bad column.
    CheckRow(row);
    if (field < 0 || field >= GetFieldCount())
        ColumnError(field);
}

bool TQXBDEDataProvider::CanModify() const
{
    const TQXDataSet *ds = GetDataSet();
    // Also requires the link to be active, not only the dataset's own CanModify.
    return FDataLink->GetActive() && ds && ds->CanModify();
}

// GetData outside the window or the fields: the row's errors, or the window grown to the row.
[[gnu::noinline]] TQXValue TQXBDEDataProvider::CheckedData(int row, int field) const
{
    // Either throws the row or column error or, after CheckRow has grown the window, reads the
    // cell as GetData would.
    CheckCell(row, field);
    return GetDataSet()->ShownValue(FDataLink->GetFirstRecord() + row, field);
}

TQXValue TQXBDEDataProvider::GetData(int row, int field) const
{
    const TQXDataSet *ds = GetDataSet();
    // Inactive or without a dataset, every cell reads as empty instead of raising.
    if (!FDataLink->GetActive() || !ds)
        return TQXValue();
    // A row inside the window is inside the records too.
    if (unsigned(row) >= unsigned(FDataLink->GetRecordCount())
        || unsigned(field) >= unsigned(ds->GetFieldCount())) [[unlikely]]
        return CheckedData(row, field);
    // What the field shows with the row's record active, read without moving the current record.
    return ds->ShownValue(FDataLink->GetFirstRecord() + row, field);
}

TQXValueList TQXBDEDataProvider::GetRow(int row) const
{
    if (!FDataLink->GetActive())
        return {};
    CheckRow(row);
    const TQXDataSet *ds = GetDataSet();
    // The keeper is made before the move so the active record is put back even if a field read
    // throws.
    ActiveRecordKeeper keeper(*FDataLink);
    // Moves the current record quietly so that each field's GetValue shows this row, including the
    // edit buffer when the row is being edited.
    FDataLink->SetActiveRecord(row);
    TQXValueList values;
    values.reserve(ds->GetFieldCount());
    for (int f = 0; f < ds->GetFieldCount(); ++f)
        values << ds->GetField(f)->GetValue();
    return values;
}

namespace {

// The first min(values, fields) fields in order, then Post.
void AssignAndPost(TQXDataSet &ds, const TQXValueList &values)
{
    // Extra values are ignored; fields past the end of the list keep what the edit buffer already
    // holds.
    const int n = std::min(int(values.size()), ds.GetFieldCount());
    for (int i = 0; i < n; ++i)
        ds.GetField(i)->SetValue(values[i]);
    ds.Post();
}

} // namespace

template <class Fn>
void TQXBDEDataProvider::Editing(Fn &&fn)
{
    TQXDataSet *ds = GetDataSet();
    // Between disable and enable, links hear nothing; the final EnableControls delivers one
    // combined change, which reaches LinkDataSetChanged.
    ds->DisableControls();
    try {
        fn(*ds);
    } catch (...) {
        // A failed Post leaves the dataset editing; the next edit would start from that buffer.
        try {
            // A failure inside Cancel is swallowed so the original error is the one rethrown, and
            // EnableControls still runs on this path.
            if (ds->GetState() == TQXDataSetState::Edit || ds->GetState() == TQXDataSetState::Insert)
                ds->Cancel();
        } catch (...) {
        }
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
}

void TQXBDEDataProvider::UpdateRow(int row, const TQXValueList &values)
{
    if (!FDataLink->GetActive())
        return;
    // The row is checked before Editing, so a bad row raises without disabling controls or
    // touching the dataset; the current record stays on the edited row afterwards.
    CheckRow(row);
    Editing([&](TQXDataSet &ds) {
        FDataLink->SetActiveRecord(row);
        ds.Edit();
        AssignAndPost(ds, values);
    });
}

void TQXBDEDataProvider::SetData(int row, int field, const TQXValue &value)
{
    if (!FDataLink->GetActive())
        return;
    CheckCell(row, field);
    Editing([&](TQXDataSet &ds) {
        FDataLink->SetActiveRecord(row);
        ds.Edit();
        ds.GetField(field)->SetValue(value);
        ds.Post();
    });
}

void TQXBDEDataProvider::InsertRow(int row, const TQXValueList &values)
{
    if (!FDataLink->GetActive())
        return;
    // Unlike the other edits, row may equal the row count, which means append; with 5 rows, row 5
    // appends and row 2 inserts before record 2.
    if (row < 0 || row > GetRowCount())
        RowError(row);
    // CheckRow would reject row == count, so it runs only for rows that exist, to make sure the
    // window covers them.
    if (row < GetRowCount())
        CheckRow(row);
    Editing([&](TQXDataSet &ds) {
        if (row == ds.GetRecordCount()) {
            ds.Append();
        } else {
            FDataLink->SetActiveRecord(row);
            ds.Insert();
        }
        AssignAndPost(ds, values);
    });
}

void TQXBDEDataProvider::RemoveRow(int row)
{
    if (!FDataLink->GetActive())
        return;
    CheckRow(row);
    Editing([&](TQXDataSet &ds) {
        FDataLink->SetActiveRecord(row);
        ds.Delete();
    });
}

void TQXBDEDataProvider::RemoveRows(const QList<int> &rows)
{
    if (!FDataLink->GetActive())
        return;
    Editing([&](TQXDataSet &ds) {
        // Bookmarks first: deleting moves the rows after each deleted one.
        std::vector<TQXBookmark> marks;
        std::unordered_set<int> seen;
        const int count = ds.GetRecordCount();
        for (int row : rows) {
            if (row < 0 || row >= count || !seen.insert(row).second)
                continue;  // rows that do not exist, and repeats, are ignored
            // Grows the window when needed so SetActiveRecord accepts the row.
            CheckRow(row);
            FDataLink->SetActiveRecord(row);
            marks.push_back(ds.GetBookmark());
        }
        for (const TQXBookmark &mark : marks) {
            // If a Delete fails, Editing rethrows and the remaining rows stay, while the deletions
            // already done remain.
            ds.GotoBookmark(mark);
            ds.Delete();
        }
    });
}

// ---- link events -----------------------------------------------------------------------------

void TQXBDEDataProvider::LinkActiveChanged()
{
    QX_TRACE(this, QStringLiteral("DataLink.ActiveChanged"));
    // The window is refit before rebinding and summarizing, because Summarize walks records
    // through the window.
    FitBuffer();
    ResetFields();
    Summarize();
    DoReset();
}

void TQXBDEDataProvider::LinkDataSetChanged()
{
    QX_TRACE(this, QStringLiteral("DataLink.DataSetChanged"));
    // The fields themselves are unchanged here, so only the window and the summaries need
    // renewing.
    FitBuffer();
    Summarize();
    DoRefresh();
}

void TQXBDEDataProvider::LinkDataSetScrolled(int) { QX_TRACE(this, QStringLiteral("DataLink.DataSetScrolled")); }

void TQXBDEDataProvider::LinkEditingChanged() { QX_TRACE(this, QStringLiteral("DataLink.EditingChanged")); }

void TQXBDEDataProvider::LinkFocusControl(TQXField *) {}

void TQXBDEDataProvider::LinkLayoutChanged()
{
    QX_TRACE(this, QStringLiteral("DataLink.LayoutChanged"));
    // The record count may have changed with the layout: the window must cover every row again.
    FitBuffer();
    // The fields were rebuilt, so each definition must be rebound before Summarize reads through
    // it.
    ResetFields();
    Summarize();
    DoReset();
}

void TQXBDEDataProvider::LinkRecordChanged(TQXField *) { QX_TRACE(this, QStringLiteral("DataLink.RecordChanged")); }

void TQXBDEDataProvider::LinkUpdateData() { QX_TRACE(this, QStringLiteral("DataLink.UpdateData")); }

void TQXBDEDataProvider::FieldChanged(TQXBDEDataField *)
{
    // A definition's name or summary type changed; this does nothing while loading or while the
    // provider is being destroyed.
    if (!IsLoading() && !FDestroying)
        DoReset();
}

void TQXBDEDataProvider::ResetFields()
{
    const TQXDataSet *ds = FDataLink->GetActive() ? GetDataSet() : nullptr;
    for (TQXBDEDataField *def : *FFields) {
        // Every binding is cleared first, so definitions whose name the dataset lacks, or all of
        // them while inactive, are left unbound.
        def->FField.reset();
        if (ds)
            if (TQXField *field = ds->FindField(def->GetFieldName()))
                def->FField = field->WeakRef();
    }
}

// ---- summaries -------------------------------------------------------------------------------

void TQXBDEDataProvider::Summarize()
{
    // FCalculating keeps a second run from starting while one is walking the records.
    if (FCalculating || FDestroying || FDesigning || !FDataLink->GetActive() || FFields->Count() == 0)
        return;
    FSumFlds.clear();
    for (TQXBDEDataField *def : *FFields) {
        // Cleared on every definition, so those dropped here (unbound, non-numeric or asking for
        // none) report no summary afterwards.
        def->FSummarized = SummaryNone;  // what an earlier run kept no longer holds
        const TQXField *field = def->GetField();
        if (field && field->IsNumeric() && def->GetSummaryType() != SummaryNone)
            FSumFlds.push_back(def);
    }
    if (FSumFlds.empty())
        return;

    TQXDataSet *ds = GetDataSet();
    FCalculating = true;
    ds->DisableControls();
    // Declared before the keeper, so it is destroyed after it: the active record is restored while
    // controls are still disabled, then they are enabled and the flag cleared, also when a read
    // throws.
    struct Done {
        TQXBDEDataProvider *p;
        TQXDataSet *ds;
        ~Done()
        {
            ds->EnableControls();
            p->FCalculating = false;
        }
    } done{this, ds};
    // Makes every record index 0 to count-1 a valid window slot for SetActiveRecord.
    FitBuffer();
    ActiveRecordKeeper keeper(*FDataLink);

    std::vector<TQXField *> fields;
    std::vector<TQXRunningSum> sums(FSumFlds.size());
    for (TQXBDEDataField *def : FSumFlds) {
        // Starting at the opposite extremes lets the first counted value replace both.
        def->FMax = -LDBL_MAX;
        def->FMin = LDBL_MAX;
        def->FVar = 0;
        def->FSummarizedCount = 0;
        fields.push_back(def->GetField());
    }
    const int count = ds->GetRecordCount();
    for (int i = 0; i < count; ++i) {
        FDataLink->SetActiveRecord(i);
        for (std::size_t k = 0; k < FSumFlds.size(); ++k) {
            TQXBDEDataField *def = FSumFlds[k];
            const TQXValue value = fields[k]->GetValue();
            double v;
            // Values AggregateNumber rejects add nothing to the count, sum, minimum or maximum.
            if (!AggregateNumber(value, v))
                continue;  // a null takes no part
            sums[k].Add(value);
            def->FMax = std::max<long double>(def->FMax, v);
            def->FMin = std::min<long double>(def->FMin, v);
            ++def->FSummarizedCount;
        }
    }
    bool full = false;
    for (std::size_t k = 0; k < FSumFlds.size(); ++k) {
        TQXBDEDataField *def = FSumFlds[k];
        def->FSum = sums[k].Value();
        // Example: values 2, 4 and 9 give sum 15, count 3 and mean 5; with no counted values the
        // mean is 0.
        def->FMean = def->FSummarizedCount > 0 ? def->FSum.AsDouble() / def->FSummarizedCount : 0;
        def->FSummarized = def->GetSummaryType();
        full = full || def->GetSummaryType() == SummaryAll;
    }
    // The variance pass runs only when some definition asks for SummaryAll, because it needs the
    // mean from the first pass.
    if (!full)
        return;
    for (int i = 0; i < count; ++i) {
        FDataLink->SetActiveRecord(i);
        for (std::size_t k = 0; k < FSumFlds.size(); ++k) {
            TQXBDEDataField *def = FSumFlds[k];
            double v;
            if (def->GetSummaryType() != SummaryAll || !AggregateNumber(fields[k]->GetValue(), v))
                continue;
            // With the values 2, 4 and 9 and mean 5, the deviations -3, -1 and 4 add 9, 1 and 16,
            // leaving FVar at 26.
            const long double d = v - def->FMean;
            def->FVar += d * d;
        }
    }
}

const TQXBDEDataField *TQXBDEDataProvider::Summarized(int field, TQXBDEDataSummaryType type) const
{
    if (!FDataLink->GetActive())
        return nullptr;
    const TQXBDEDataField *def = FFields->Find(field);
    // A definition answers only when the summary type it kept compares at least equal to the
    // requested one.
    return def && def->FSummarized >= type ? def : nullptr;
}

TQXValue TQXBDEDataProvider::GetSum(int field) const
{
    const TQXBDEDataField *def = Summarized(field, SummaryTotal);
    // 0 while inactive, for an unknown field, or for a field that was not summarized.
    return def ? def->FSum : TQXValue(0);
}

TQXValue TQXBDEDataProvider::Average(int field, long double TQXBDEDataField::*aggregate) const
{
    const TQXBDEDataField *def = Summarized(field, SummaryTotal);
    if (!def)
        return TQXValue(0);
    // The member pointer chooses the maximum, minimum or mean; a summarized field with no counted
    // values reads as empty rather than 0.
    return def->FSummarizedCount > 0 ? TQXValue(double(def->*aggregate)) : TQXValue();
}

TQXValue TQXBDEDataProvider::GetMax(int field) const { return Average(field, &TQXBDEDataField::FMax); }
TQXValue TQXBDEDataProvider::GetMin(int field) const { return Average(field, &TQXBDEDataField::FMin); }
TQXValue TQXBDEDataProvider::GetMean(int field) const { return Average(field, &TQXBDEDataField::FMean); }

TQXValue TQXBDEDataProvider::Variance(int field, bool root) const
{
    const TQXBDEDataField *def = Summarized(field, SummaryAll);
    if (!def)
        return TQXValue(0);
    if (def->FSummarizedCount == 0)
        return TQXValue();
    // Divides by the count, not the count minus one: 26 over 3 values gives about 8.667, and the
    // standard deviation is about 2.944.
    const long double var = def->FVar / def->FSummarizedCount;
    return TQXValue(double(root ? std::sqrt(var) : var));
}

TQXValue TQXBDEDataProvider::GetVar(int field) const { return Variance(field, false); }
TQXValue TQXBDEDataProvider::GetStdev(int field) const { return Variance(field, true); }

} // namespace QXGrids

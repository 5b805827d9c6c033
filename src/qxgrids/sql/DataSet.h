#pragma once

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/common/Value.h>

#include <QObject>
#include <QString>
#include <QStringList>

#include <bit>
#include <memory>
#include <span>
#include <vector>

// ============================================================================================
// A small dataset layer: a dataset of cached records, data sources that show it to controls,
// and data links through which controls follow it.
//
//   TQXDataSet      records and fields, a current record, an edit buffer, bookmarks; Open,
//                   Close, Edit, Insert, Append, Post, Cancel, Delete; DisableControls. The
//                   records are read whole when the dataset opens; a concrete dataset supplies
//                   them (InternalOpen) and writes edits back (InternalPost, InternalDelete).
//   TQXDataSource   the bridge: one dataset, any number of links; passes the dataset's events on.
//   TQXDataLink     what a control holds: active or not, a window of BufferCount records
//                   starting at the first record it shows, the active record within it, and
//                   virtual event handlers.
//
// Events, from the dataset through every data source to every link (each link answers with the
// handler named):
//   UpdateState      the state changed: ActiveChanged when the link became active or inactive,
//                    EditingChanged when editing started or ended
//   DataSetChange    records changed (posted, deleted, refreshed)        DataSetChanged
//   DataSetScroll    the current record moved by a distance              DataSetScrolled
//   LayoutChange     the fields changed                                  LayoutChanged
//   RecordChange     the edit buffer was filled or a field of it set     RecordChanged
//   UpdateRecord     a Post is about to write: controls push their edits UpdateData
//   FocusControl     a field asks for the control that shows it          FocusControl
// Between DisableControls and the matching EnableControls links hear nothing. The last
// EnableControls then sends UpdateState when the state differs from the one at the first
// DisableControls, and, when the dataset was open throughout and anything happened, one
// LayoutChange (if the fields changed) or else one DataSetChange.
//
// Reading: a field reads the current record, or the edit buffer while the current record is
// the one being edited or inserted. A link moves the current record quietly (no event) when
// its active record is set; callers that do so for a read set it back.
// ============================================================================================

namespace QXGrids {

class TQXDataSet;
class TQXDataSource;
class TQXDataLink;

// An error of a dataset or of the database behind it; the message is the database's own text
// where there is one.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

enum class TQXDataSetState { Inactive, Browse, Edit, Insert };

enum class TQXFieldType { Unknown, String, Boolean, Integer, LargeInt, Float, Date, Time, DateTime, Blob };

enum class TQXDataEvent { FieldChange, RecordChange, DataSetChange, DataSetScroll, LayoutChange, UpdateRecord,
                          UpdateState, FocusControl };

// Marks one record; stays valid while the record exists, whatever is inserted or deleted
// around it, and names no record after the dataset is closed or refreshed.
struct TQXBookmark {
    qint64 Id = -1;
    bool IsValid() const { return Id >= 0; }
    friend bool operator==(const TQXBookmark &, const TQXBookmark &) = default;
};

// One field of an open dataset. Owned by the dataset until it closes or rebuilds its fields
// (after the links have heard of it); hold a std::weak_ptr (WeakRef) to outlive that safely.
class TQXField : public std::enable_shared_from_this<TQXField> {
public:
    TQXField(TQXDataSet *dataSet, int index, const QString &fieldName, TQXFieldType dataType);

    TQXDataSet *GetDataSet() const { return FDataSet; }
    QString GetFieldName() const { return FFieldName; }
    int GetIndex() const { return FIndex; }
    TQXFieldType GetDataType() const { return FDataType; }
    // Integer, large integer or floating point: the fields that summaries add up.
    bool IsNumeric() const;

    // The value in the current record (or the edit buffer); empty when there is no record.
    inline TQXValue GetValue() const;
    // Writes the edit buffer; raises EDatabaseError unless the dataset is editing or inserting
    // the current record.
    void SetValue(const TQXValue &value);
    bool IsNull() const { return GetValue().IsEmptyOrNull(); }
    // The value as a number; a null reads as 0. Raises EVariantError for text that is no number.
    long double GetAsExtended() const;
    QString GetAsString() const { return GetValue().AsString(); }
    void FocusControl();
    std::weak_ptr<TQXField> WeakRef() { return weak_from_this(); }

private:
    TQXDataSet *FDataSet;
    int FIndex;
    QString FFieldName;
    TQXFieldType FDataType;
};

// A field as a concrete dataset describes it when it opens.
struct TQXFieldDef {
    QString Name;
    TQXFieldType DataType = TQXFieldType::Unknown;
    friend bool operator==(const TQXFieldDef &, const TQXFieldDef &) = default;
};

// The values of one field over all records of a dataset, stored by what they hold: a kind per
// record and an 8-byte word, the payload of a number, Boolean or date-time or the place of a
// text in the field's list of texts. Repeats of a text share one entry there (a field of few
// distinct texts, such as names, codes or states, holds each once), so a record takes 9 bytes
// where a general value takes 32, and reading one touches no other field. The words are made
// once the field first holds a value that needs one.
class TQXFieldValues {
public:
    TQXFieldValues();
    TQXFieldValues(TQXFieldValues &&) noexcept;
    TQXFieldValues &operator=(TQXFieldValues &&) noexcept;
    ~TQXFieldValues();

    int Count() const { return int(FKinds.size()); }
    TQXValueKind Kind(int record) const { return FKinds[std::size_t(record)]; }
    // The value of one record, as it was stored. The record must exist.
    TQXValue Value(int record) const
    {
        const std::size_t r = std::size_t(record);
        switch (FKinds[r]) {
        case TQXValueKind::Empty: return TQXValue();
        case TQXValueKind::Null: return TQXValue::Null();
        case TQXValueKind::Boolean: return TQXValue(FWords[r] != 0);
        case TQXValueKind::Integer: return TQXValue(int(qint64(FWords[r])));
        case TQXValueKind::Int64: return TQXValue(qint64(FWords[r]));
        case TQXValueKind::Double: return TQXValue(std::bit_cast<double>(FWords[r]));
        case TQXValueKind::Currency: return TQXValue(TQXCurrency::FromScaled(qint64(FWords[r])));
        case TQXValueKind::DateTime: return TQXValue(TQXDateTime(std::bit_cast<double>(FWords[r])));
        case TQXValueKind::String: return TQXValue(FTexts[std::size_t(FWords[r])]);
        }
        return TQXValue();
    }
    // The same as a cell value that stays in place until this field's records change: the
    // field is copied out whole at the first call (as general values) and kept until then.
    const TQXValue &Cell(int record) const;

    // Room for `records` records, made ahead of appending them.
    void Reserve(int records) { FKinds.reserve(std::size_t(records)); }
    // Adds a record's value at the end; the typed forms are what a reader hands over most.
    void Append(const TQXValue &value);
    void AppendNull()
    {
        FKinds.push_back(TQXValueKind::Null);
        if (!FWords.empty())
            FWords.push_back(0);
    }
    void Append(qint64 value) { AppendWord(TQXValueKind::Int64, quint64(value)); }
    void Append(double value) { AppendWord(TQXValueKind::Double, std::bit_cast<quint64>(value)); }
    void Append(QString &&text) { AppendWord(TQXValueKind::String, TextPlace(std::move(text))); }
    // The value of an existing record; a record inserted before `record` (at Count(): appended).
    void Set(int record, const TQXValue &value);
    void Insert(int record, const TQXValue &value);
    void Erase(int record);

private:
    struct TextIndex;

    void AppendWord(TQXValueKind kind, quint64 word)
    {
        if (FWords.size() != FKinds.size()) [[unlikely]]
            MakeWords();
        FKinds.push_back(kind);
        FWords.push_back(word);
    }
    void MakeWords();
    // The payload of a value; for a text, its place in FTexts (added there unless a repeat).
    quint64 WordOf(const TQXValue &value);
    quint64 TextPlace(QString &&text);
    void DropUnusedTexts();

    std::vector<TQXValueKind> FKinds;
    std::vector<quint64> FWords;  // empty, or one a record (0 where the kind has no payload)
    // The texts records name; one that no record names any more stays until edits pile them up.
    std::vector<QString> FTexts;
    std::unique_ptr<TextIndex> FIndex;     // the latest places of texts, for finding repeats
    std::size_t FTextRecords = 0;          // records holding a text
    mutable std::vector<TQXValue> FCells;  // what Cell answers from: empty until asked and after a change
};

class TQXDataSet : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Active READ GetActive WRITE SetActive)
    Q_PROPERTY(bool ReadOnly READ GetReadOnly WRITE SetReadOnly)
public:
    explicit TQXDataSet(QObject *owner = nullptr);
    ~TQXDataSet() override;

    // Closes the dataset and detaches its data sources while the concrete dataset is intact;
    // the most-derived destructor calls it first. Runs once.
    void Dispose();

    // ---- open and close
    void Open();   // reads every record; on failure the dataset stays closed and the error propagates
    void Close();  // an unposted edit is discarded
    bool GetActive() const { return FState != TQXDataSetState::Inactive; }
    void SetActive(bool value);
    // Reads every record again; links hear LayoutChange when the fields differ, else
    // DataSetChange. An edit in progress is posted first. On failure the records stay as they were.
    void Refresh();
    TQXDataSetState GetState() const { return FState; }
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    // Whether edits may be written: open, not read-only, and the concrete dataset can.
    bool CanModify() const;

    // ---- records and fields
    int GetRecordCount() const { return FRecordCount; }
    bool IsEmpty() const { return FRecordCount == 0; }
    int GetFieldCount() const { return int(FFields.size()); }
    TQXField *GetField(int index) const  // EListError when out of range
    {
        if (index < 0 || index >= int(FFields.size())) [[unlikely]]
            FieldIndexError(index);
        return FFields[std::size_t(index)].get();
    }
    TQXField *FindField(const QString &fieldName) const;    // any letter case; nullptr when absent
    TQXField *FieldByName(const QString &fieldName) const;  // raises "Field 'x' not found"
    QStringList GetFieldNames() const;
    // The value of one field of one record as stored (not the edit buffer); the reference holds
    // until that field's records change.
    const TQXValue &RecordValue(int record, int field) const;
    // What field `field` shows while record `record` is current (TQXField::GetValue): the edit
    // buffer when that record is the one being edited or inserted, else the stored value, or
    // empty outside the records. Reads without making the record current. The field must exist.
    TQXValue ShownValue(int record, int field) const
    {
        if ((FState == TQXDataSetState::Edit || FState == TQXDataSetState::Insert) && record == FEditRecNo)
            return FBuffer[std::size_t(field)];
        if (unsigned(record) >= unsigned(FRecordCount))
            return TQXValue();
        return FColumns[std::size_t(field)].Value(record);
    }

    // ---- the current record
    int GetRecNo() const { return FRecNo; }  // -1 when there are no records
    void SetRecNo(int record);               // moves and tells links (DataSetScroll)
    int MoveBy(int distance);                // returns the distance moved
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    bool GetBof() const { return FBof; }
    bool GetEof() const { return FEof; }

    // ---- editing
    void Edit();    // starts editing the current record (on an empty dataset: Insert)
    void Insert();  // a new record before the current one
    void Append();  // a new record after the last one
    // Writes the edit buffer. On failure the error propagates and the dataset stays in its
    // edit state with the buffer intact, the records untouched; Cancel gives up the edit.
    void Post();
    void Cancel();
    // Deletes the current record (while inserting: cancels the insertion). On failure the
    // record stays.
    void Delete();
    // Posts an edit in progress.
    void CheckBrowseMode();
    bool IsModified() const;

    // ---- bookmarks
    TQXBookmark GetBookmark() const;  // of the current record; invalid when there is none
    void GotoBookmark(const TQXBookmark &bookmark);  // raises "Record not found"
    bool BookmarkValid(const TQXBookmark &bookmark) const;

    // ---- notification
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

protected:
    // Reads the whole content: the fields, and their values, one TQXFieldValues a field, each
    // with a value for every record. Raises on failure.
    virtual void InternalOpen(std::vector<TQXFieldDef> &fields, std::vector<TQXFieldValues> &columns) = 0;
    virtual void InternalClose() {}
    // Writes one record. `original` holds the record as read (empty when inserting), `values`
    // the buffer, `modified` which fields were assigned. The dataset may replace `values` with
    // what the store now holds (generated keys, defaults, conversions). Raises on failure.
    virtual void InternalPost(std::span<const TQXValue> original, std::span<TQXValue> values,
                              const std::vector<bool> &modified) = 0;
    // Deletes one record, given as read. Raises on failure.
    virtual void InternalDelete(std::span<const TQXValue> record) = 0;
    virtual bool InternalCanModify() const { return true; }

    // Sends an event to every data source (held back while controls are disabled).
    void DataEvent(TQXDataEvent event, qintptr info = 0);
    void CheckActive() const;
    void CheckInactive() const;

private:
    friend class TQXField;
    friend class TQXDataSource;
    friend class TQXDataLink;

    [[noreturn]] static void FieldIndexError(int index);
    void SetState(TQXDataSetState state);
    void CheckEditing() const;
    void CheckCanModify() const;
    bool EditingCurrent() const
    {
        return (FState == TQXDataSetState::Edit || FState == TQXDataSetState::Insert) && FRecNo == FEditRecNo;
    }
    void SetCurrentQuietly(int record) { FRecNo = record; }
    void BuildFields(const std::vector<TQXFieldDef> &defs);
    void TakeRecords(std::vector<TQXFieldValues> &&columns);
    std::vector<TQXValue> StoredRecord(int record) const;
    void DiscardEdit();
    int PostKeeping(int record);
    // Back to browsing at `current`; links hear the state and the change.
    void EndEdit(int current);
    void StartNew(int position);
    int FindRecord(qint64 id) const;
    void AddDataSource(TQXDataSource *source);
    void RemoveDataSource(TQXDataSource *source);

    TQXDataSetState FState = TQXDataSetState::Inactive;
    bool FReadOnly = false;
    bool FDisposed = false;
    std::vector<std::shared_ptr<TQXField>> FFields;
    std::vector<TQXFieldDef> FFieldDefs;
    // The records by field: record r's field f is FColumns[f].Value(r).
    std::vector<TQXFieldValues> FColumns;
    std::vector<qint64> FRecordIds;  // a bookmark id per record
    int FRecordCount = 0;
    qint64 FNextId = 0;
    int FRecNo = -1;
    bool FBof = true;
    bool FEof = true;
    // The edit buffer: the record being edited (FEditRecNo) or inserted at FEditRecNo.
    std::vector<TQXValue> FBuffer;
    std::vector<bool> FModified;
    int FEditRecNo = -1;
    // Held-back notification while controls are disabled.
    int FDisableCount = 0;
    TQXDataSetState FDisableState = TQXDataSetState::Inactive;
    enum class Pending { None, DataSetChange, LayoutChange } FPending = Pending::None;
    std::vector<TQXDataSource *> FDataSources;
};

// Shows one dataset (or none) to its links.
class TQXDataSource : public QObject {
    Q_OBJECT
    Q_PROPERTY(QXGrids::TQXDataSet *DataSet READ GetDataSet WRITE SetDataSet)
public:
    explicit TQXDataSource(QObject *owner = nullptr);
    ~TQXDataSource() override;

    TQXDataSet *GetDataSet() const { return FDataSet; }
    // Links hear ActiveChanged when whether they are active changes.
    void SetDataSet(TQXDataSet *dataSet);
    TQXDataSetState GetState() const { return FDataSet ? FDataSet->GetState() : TQXDataSetState::Inactive; }
    int LinkCount() const { return int(FLinks.size()); }

private:
    friend class TQXDataSet;
    friend class TQXDataLink;
    void DataEvent(TQXDataEvent event, qintptr info);
    void DataSetGone();
    void UpdateLinks();

    TQXDataSet *FDataSet = nullptr;  // cleared by the dataset's Dispose
    std::vector<TQXDataLink *> FLinks;
};

// Connects a control to a data source. Handlers run synchronously inside the dataset's
// operations; a link may be destroyed at any time (it detaches quietly).
class TQXDataLink {
public:
    TQXDataLink() = default;
    TQXDataLink(const TQXDataLink &) = delete;
    TQXDataLink &operator=(const TQXDataLink &) = delete;
    virtual ~TQXDataLink();

    TQXDataSource *GetDataSource() const { return FDataSource; }
    // Attaches to a data source (or none); ActiveChanged follows when that changes Active.
    void SetDataSource(TQXDataSource *source);
    TQXDataSet *GetDataSet() const { return FDataSource ? FDataSource->FDataSet : nullptr; }
    bool GetActive() const { return FActive; }
    bool GetEditing() const { return FEditing; }

    // The window of records the link shows: BufferCount records from its first record, which
    // follows the current record when the dataset changes or scrolls.
    int GetBufferCount() const { return FBufferCount; }
    void SetBufferCount(int value);  // at least 1
    int GetRecordCount() const  // records in the window: 0 while inactive
    {
        const TQXDataSet *ds = GetDataSet();
        if (!FActive || !ds)
            return 0;
        const int n = ds->FRecordCount - FFirstRecord;
        return n < 0 ? 0 : n < FBufferCount ? n : FBufferCount;
    }
    // The current record's place in the window; setting it moves the current record quietly
    // to that record of the window (EArgumentOutOfRangeException outside it).
    int GetFirstRecord() const { return FFirstRecord; }  // the record in the window's first slot
    int GetActiveRecord() const
    {
        const TQXDataSet *ds = GetDataSet();
        return FActive && ds ? ds->FRecNo - FFirstRecord : -1;
    }
    void SetActiveRecord(int value)
    {
        TQXDataSet *ds = GetDataSet();
        if (FActive && ds && value >= 0 && value < FBufferCount && FFirstRecord + value < ds->FRecordCount) [[likely]]
            ds->FRecNo = FFirstRecord + value;
        else
            SetActiveRecordChecked(value);
    }

protected:
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int) { DataSetChanged(); }
    virtual void EditingChanged() {}
    virtual void FocusControl(TQXField *) {}
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void RecordChanged(TQXField *) {}
    virtual void UpdateData() {}

private:
    friend class TQXDataSource;
    void DataEvent(TQXDataEvent event, qintptr info);
    void UpdateActive();
    void FollowCurrent();
    void SetActiveRecordChecked(int value);

    TQXDataSource *FDataSource = nullptr;
    bool FActive = false;
    bool FEditing = false;
    int FBufferCount = 1;
    int FFirstRecord = 0;  // the record shown in the window's first slot
};

inline TQXValue TQXField::GetValue() const { return FDataSet->ShownValue(FDataSet->FRecNo, FIndex); }

} // namespace QXGrids

/*
 * Implements an in-memory dataset kept as one value column per field, with navigation, editing,
 * bookmarks and change notification. Open and Refresh take field definitions and per-field value
 * columns from InternalOpen, and each record gets a fresh identity number that bookmarks and
 * PostKeeping use. Edits go into a per-field buffer through TQXField::SetValue. Post hands the
 * buffer to InternalPost and then writes the result into the columns. Each change raises
 * DataEvent, which the dataset passes to its data sources and they pass to their links; each link
 * keeps a window of FBufferCount records around the current one.
 */
#include "DataSet.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace QXGrids {

namespace {

// Marked noreturn, so the Check* callers can treat a failed check as the end of the call.
[[noreturn, gnu::cold]] void DatabaseError(const QString &message) { throw EDatabaseError(message); }

// Edit and Insert are the two states in which a record buffer exists.
bool IsEditState(TQXDataSetState state) { return state == TQXDataSetState::Edit || state == TQXDataSetState::Insert; }

} // namespace

// ---- TQXField ------------------------------------------------------------------------------

TQXField::TQXField(TQXDataSet *dataSet, int index, const QString &fieldName, TQXFieldType dataType)
    : FDataSet(dataSet), FIndex(index), FFieldName(fieldName), FDataType(dataType)
{
}

// Only Integer, LargeInt and Float count as numeric; any other type gives false.
bool TQXField::IsNumeric() const
{
    return FDataType == TQXFieldType::Integer || FDataType == TQXFieldType::LargeInt
           || FDataType == TQXFieldType::Float;
}

// Stores into the dataset's edit buffer, not the cached record. Post later writes the buffer
// through InternalPost, which is why the modified flag is set here.
void TQXField::SetValue(const TQXValue &value)
{
    TQXDataSet *ds = FDataSet;
    // Throws unless the dataset is editing, so an error leaves the buffer untouched.
    ds->CheckEditing();
    ds->FBuffer[std::size_t(FIndex)] = value;
    ds->FModified[std::size_t(FIndex)] = true;
    // The field's own address travels as the event info; TQXDataLink::DataEvent turns it back into
    // the TQXField that changed.
    ds->DataEvent(TQXDataEvent::FieldChange, reinterpret_cast<qintptr>(this));
}

// Empty and Null read as 0. Ordinal values are converted from their int64 form, and every other
// kind goes through AsDouble.
long double TQXField::GetAsExtended() const
{
    const TQXValue v = GetValue();
    if (v.IsEmptyOrNull())
        return 0;
    if (v.IsOrdinal())
        return static_cast<long double>(v.AsInt64());
    return static_cast<long double>(v.AsDouble());
}

// Like SetValue, passes this field's address as the info that links turn back into a TQXField.
void TQXField::FocusControl() { FDataSet->DataEvent(TQXDataEvent::FocusControl, reinterpret_cast<qintptr>(this)); }

// ---- TQXFieldValues --------------------------------------------------------------------------

// Where recent texts were put, for spotting a repeat: a direct-mapped table of places (plus
// one, 0 for none) by a hash of the text. A lookup is one hash and one compare, and a miss just
// takes the slot over. A field whose texts seldom repeat (fewer than one in four over a window
// of misses) stops looking, as there a lookup would only cost.
struct TQXFieldValues::TextIndex {
    // 12 bits gives 4096 slots. SlotOf returns the top 12 bits of the hash, which is always an
    // index inside Slots.
    static constexpr int SlotBits = 12;
    static constexpr int Window = 4096;  // misses between looks at the share of repeats
    // Each slot holds a place in the text list plus one, so 0 can mean empty. For example, the
    // text at place 5 is stored as 6.
    std::vector<quint32> Slots = std::vector<quint32>(std::size_t(1) << SlotBits);
    int Hits = 0;
    int Misses = 0;
    // Once set, only a rebuilt index looks again. DropUnusedTexts resets FIndex, and TextPlace
    // then makes a new one.
    bool Off = false;

    // A quick hash of the text's size and its first and last eight bytes (four for a text of
    // one to three characters); the slot is its top bits. It only spreads texts over slots, so
    // it need not resist chosen input or tell texts apart: a clash only costs a miss.
    static std::size_t SlotOf(const QString &text)
    {
        constexpr quint64 Mix = 0x9E3779B97F4A7C15ull;
        // Hashes the raw UTF-16 bytes, two per character, so size counts bytes and not characters.
        const char *bytes = reinterpret_cast<const char *>(text.constData());
        const std::size_t size = std::size_t(text.size()) * sizeof(QChar);
        quint64 first = 0, last = 0;
        // From 8 bytes up, the first and last eight may overlap. For example, a six-character text
        // (12 bytes) takes bytes 0–7 and bytes 4–11.
        if (size >= 8) {
            std::memcpy(&first, bytes, 8);
            std::memcpy(&last, bytes + size - 8, 8);
        } else if (size >= 4) {
            std::memcpy(&first, bytes, 4);
            std::memcpy(&last, bytes + size - 4, 4);
        } else {
            std::memcpy(&first, bytes, 2);
        }
        // The byte size is mixed in first, so texts that share their head and tail bytes but
        // differ in length usually land in different slots.
        const quint64 hash = (((size * Mix) ^ first) * Mix ^ last) * Mix;
        return std::size_t(hash >> (64 - SlotBits));
    }

    // Compared inline eight bytes at a time: the texts are mostly short, where a call to memcmp
    // would cost more than the compare.
    static bool Same(const QString &a, const QString &b)
    {
        // Equal lengths are checked first, so the loops below read the same number of bytes from
        // each text.
        if (a.size() != b.size())
            return false;
        const char *x = reinterpret_cast<const char *>(a.constData());
        const char *y = reinterpret_cast<const char *>(b.constData());
        std::size_t size = std::size_t(a.size()) * sizeof(QChar);
        for (; size >= 8; size -= 8, x += 8, y += 8) {
            quint64 u, v;
            std::memcpy(&u, x, 8);
            std::memcpy(&v, y, 8);
            if (u != v)
                return false;
        }
        // UTF-16 sizes are even, so at most three two-byte steps remain after the eight-byte loop.
        // For example, a five-character text (10 bytes) takes one eight-byte compare and one
        // two-byte compare.
        for (; size > 0; size -= 2, x += 2, y += 2) {
            quint16 u, v;
            std::memcpy(&u, x, 2);
            std::memcpy(&v, y, 2);
            if (u != v)
                return false;
        }
        return true;
    }

    // The slot a text would take; nullptr once the field stopped looking.
    quint32 *Find(const std::vector<QString> &texts, const QString &text)
    {
        // Off stays set for the rest of this index's life, so every later text is stored anew.
        if (Off)
            return nullptr;
        quint32 &slot = Slots[SlotOf(text)];
        if (slot != 0) {
            // A nonzero slot means a text was put there, and its place is slot − 1. Hits are only
            // counted when the stored text really is the same one.
            if (Same(texts[slot - 1], text)) {
                ++Hits;
                return &slot;
            }
        }
        // Every Window misses, the hits counted since the last check decide whether to go on. For
        // example, 1365 hits against 4096 misses is a 25% repeat share, which is still below
        // 4096/3 and turns the index off.
        if (++Misses == Window) {
            Off = Hits < Window / 3;  // under one text in four a repeat
            Hits = Misses = 0;
            if (Off) {
                // Frees the 4096-slot table, since a field that is off never looks it up again.
                Slots = {};
                return nullptr;
            }
        }
        // A miss, including a different text that hashed to the same slot, hands back an empty
        // slot. The caller then writes the new text's place into it, replacing any older text.
        slot = 0;
        return &slot;
    }
};

TQXFieldValues::TQXFieldValues() = default;
TQXFieldValues::TQXFieldValues(TQXFieldValues &&) noexcept = default;
TQXFieldValues &TQXFieldValues::operator=(TQXFieldValues &&) noexcept = default;
TQXFieldValues::~TQXFieldValues() = default;

const TQXValue &TQXFieldValues::Cell(int record) const
{
    // Rebuilds the whole cache of whole values whenever its length differs from the record count.
    // Set and Erase clear it; Append only makes it shorter than the record count. A reference
    // returned here lasts until the next rebuild.
    if (FCells.size() != FKinds.size()) {  // grown by appends since, or not made yet
        FCells.clear();
        FCells.reserve(FKinds.size());
        for (int r = 0; r < Count(); ++r)
            FCells.push_back(Value(r));
    }
    return FCells[std::size_t(record)];
}

void TQXFieldValues::MakeWords()
{
    // Words stay absent while every appended value was Empty or Null. When they are first needed,
    // they are filled with zeros up to the record count. Reserving to FKinds' capacity means the
    // next appends need not reallocate at once.
    FWords.reserve(FKinds.capacity());
    FWords.resize(FKinds.size());
}

quint64 TQXFieldValues::TextPlace(QString &&text)
{
    // Counts records that hold a string. Set and Erase subtract when a string record goes, and
    // DropUnusedTexts compares the list size against this count.
    ++FTextRecords;
    // Empty texts allocate nothing; a null and an empty QString also compare equal.
    quint32 *slot = nullptr;
    if (!text.isEmpty()) {
        // The index is made lazily, at the first non-empty text, and again after DropUnusedTexts
        // has thrown it away.
        if (!FIndex)
            FIndex = std::make_unique<TextIndex>();
        slot = FIndex->Find(FTexts, text);
        // A non-null slot with a nonzero value is a hit in Find, so the earlier place is reused
        // and no text is added.
        if (slot && *slot != 0)
            return *slot - 1;  // a repeat: the text handed over goes
    }
    FTexts.push_back(std::move(text));
    // Records the new place plus one. For example, the first text pushed leaves a size of 1, so
    // its slot holds 1 and a later repeat returns place 0.
    if (slot)
        *slot = quint32(FTexts.size());
    return FTexts.size() - 1;
}

// Packs a value's payload into 64 bits, with its kind kept apart in FKinds. Booleans become 0 or
// 1, doubles and date-times keep their bit pattern, and strings become a place in the text list.
quint64 TQXFieldValues::WordOf(const TQXValue &value)
{
    switch (value.Kind()) {
    case TQXValueKind::Boolean: return value.AsBoolean();
    case TQXValueKind::Integer:
    case TQXValueKind::Int64: return quint64(value.AsInt64());
    case TQXValueKind::Double: return std::bit_cast<quint64>(value.AsDouble());
    case TQXValueKind::Currency: return quint64(value.AsCurrency().Scaled);
    case TQXValueKind::DateTime: return std::bit_cast<quint64>(value.AsDateTime().Days);
    // Copies the string before handing it to TextPlace, which may keep it or drop it on a repeat.
    case TQXValueKind::String: return TextPlace(QString(value.StringRef()));
    default: return 0;  // Empty and Null have no payload
    }
}

void TQXFieldValues::Append(const TQXValue &value)
{
    // Empty and Null need no word. While no word column exists, none is added, so a column of only
    // Empty and Null values stays kinds-only.
    if (value.IsEmptyOrNull()) {
        FKinds.push_back(value.Kind());
        if (!FWords.empty())
            FWords.push_back(0);
    } else {
        AppendWord(value.Kind(), WordOf(value));
    }
}

// The old kind is read before it is overwritten: a string record being replaced gives up its text
// count here. If the new value is a string, WordOf adds the count back through TextPlace.
void TQXFieldValues::Set(int record, const TQXValue &value)
{
    const std::size_t r = std::size_t(record);
    QX_ASSERT(r < FKinds.size(), "No such record");
    if (FKinds[r] == TQXValueKind::String)
        --FTextRecords;
    // The word column is made before any non-empty value is written, because a non-empty value
    // needs somewhere to keep its payload.
    if (!value.IsEmptyOrNull() && FWords.size() != FKinds.size())
        MakeWords();
    if (!FWords.empty())
        FWords[r] = WordOf(value);
    FKinds[r] = value.Kind();
    FCells.clear();
    // Called after the kind changes, so the text count it compares against is already up to date.
    DropUnusedTexts();
}

void TQXFieldValues::Insert(int record, const TQXValue &value)
{
    const std::size_t r = std::size_t(record);
    QX_ASSERT(r <= FKinds.size(), "No such record");
    // The placeholder is Empty, so the Set call below decrements no text count before storing the
    // real value.
    FKinds.insert(FKinds.begin() + std::ptrdiff_t(r), TQXValueKind::Empty);
    if (!FWords.empty())
        FWords.insert(FWords.begin() + std::ptrdiff_t(r), 0);
    Set(record, value);
}

void TQXFieldValues::Erase(int record)
{
    const std::size_t r = std::size_t(record);
    QX_ASSERT(r < FKinds.size(), "No such record");
    if (FKinds[r] == TQXValueKind::String)
        --FTextRecords;
    FKinds.erase(FKinds.begin() + std::ptrdiff_t(r));
    if (!FWords.empty())
        FWords.erase(FWords.begin() + std::ptrdiff_t(r));
    FCells.clear();
    // Erasing shifts every later record down by one and clears the value cache, because Cell
    // indexes by record.
    DropUnusedTexts();
}

// Edits leave texts behind that no record names any more; once they outnumber the text records
// (and a few), the list keeps only the texts in use, each once per record that had it.
void TQXFieldValues::DropUnusedTexts()
{
    // Compacts only when the list holds more than twice the string records plus 64. For example,
    // 10 string records allow 84 texts before a rebuild.
    if (FTexts.size() <= 2 * FTextRecords + 64)
        return;
    std::vector<QString> kept;
    kept.reserve(FTextRecords);
    constexpr quint64 None = ~quint64(0);
    // Maps each old place to its new one, so records that shared a text still share it after the
    // rebuild.
    std::vector<quint64> moved(FTexts.size(), None);
    for (std::size_t r = 0; r < FKinds.size(); ++r) {
        if (FKinds[r] != TQXValueKind::String)
            continue;
        // Only String records are followed here, because only their words are places in the text
        // list.
        quint64 &place = moved[std::size_t(FWords[r])];
        if (place == None) {
            place = kept.size();
            kept.push_back(std::move(FTexts[std::size_t(FWords[r])]));
        }
        FWords[r] = place;
    }
    FTexts = std::move(kept);
    FIndex.reset();  // its places named the old list
}

// ---- TQXDataSet: open and close --------------------------------------------------------------

TQXDataSet::TQXDataSet(QObject *owner) : QObject(owner) {}

// Dispose is guarded by FDisposed, so a call made before destruction makes this one do nothing.
TQXDataSet::~TQXDataSet() { Dispose(); }

void TQXDataSet::Dispose()
{
    if (FDisposed)
        return;
    FDisposed = true;
    // Closes before telling the sources, so links see the dataset go inactive while it still has
    // its fields.
    Close();
    // Iterates over a copy, because a source's DataSetGone updates its links, and links may change
    // the source list during the loop.
    const std::vector<TQXDataSource *> sources = FDataSources;
    for (TQXDataSource *source : sources)
        source->DataSetGone();
    FDataSources.clear();
}

void TQXDataSet::CheckActive() const
{
    if (!GetActive())
        DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TQXDataSet::CheckInactive() const
{
    if (GetActive())
        DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

void TQXDataSet::SetActive(bool value)
{
    if (value)
        Open();
    else
        Close();
}

void TQXDataSet::BuildFields(const std::vector<TQXFieldDef> &defs)
{
    // Field i, column i of FColumns and slot i of the edit buffer all describe the same
    // definition, in definition order.
    FFieldDefs = defs;
    FFields.clear();
    FFields.reserve(defs.size());
    for (std::size_t i = 0; i < defs.size(); ++i)
        FFields.push_back(std::make_shared<TQXField>(this, int(i), defs[i].Name, defs[i].DataType));
}

// Takes the records InternalOpen read for the fields now built; every record gets a new bookmark.
void TQXDataSet::TakeRecords(std::vector<TQXFieldValues> &&columns)
{
    // FFields must already be built for the new definitions, so BuildFields has to run before
    // this.
    QX_ASSERT(columns.size() == FFields.size(), "Record values for other fields");
    FRecordCount = columns.empty() ? 0 : columns.front().Count();
    for ([[maybe_unused]] const TQXFieldValues &column : columns)
        QX_ASSERT(column.Count() == FRecordCount, "Record values do not fill whole records");
    FColumns = std::move(columns);
    FRecordIds.resize(std::size_t(FRecordCount));
    // Identities are numbered on from FNextId. For example, FNextId 10 and three records give ids
    // 10, 11 and 12, and leave FNextId at 13. A refresh therefore invalidates every earlier
    // bookmark.
    std::iota(FRecordIds.begin(), FRecordIds.end(), FNextId);
    FNextId += FRecordCount;
}

void TQXDataSet::Open()
{
    if (GetActive())
        return;
    if (FDisposed)
        DatabaseError(QStringLiteral("Cannot open a dataset that is being destroyed"));
    std::vector<TQXFieldDef> defs;
    std::vector<TQXFieldValues> columns;
    // InternalOpen may throw. Nothing of the dataset has changed yet at that point, and it stays
    // inactive.
    InternalOpen(defs, columns);
    BuildFields(defs);
    TakeRecords(std::move(columns));
    FRecNo = FRecordCount > 0 ? 0 : -1;
    FBof = true;
    FEof = FRecordCount == 0;
    // The state changes last, so links that react to activation find the fields and records
    // already in place.
    SetState(TQXDataSetState::Browse);
}

void TQXDataSet::Close()
{
    if (!GetActive())
        return;
    // A pending edit is dropped, not posted.
    DiscardEdit();
    InternalClose();
    // Links hear of it while the fields still exist; then the content goes.
    SetState(TQXDataSetState::Inactive);
    // Links heard UpdateState and may have called Open. In that case the newly opened content must
    // not be cleared.
    if (GetActive())
        return;  // a link opened it again
    FFields.clear();
    FFieldDefs.clear();
    FColumns.clear();
    FRecordIds.clear();
    FRecordCount = 0;
    FRecNo = -1;
    FBof = FEof = true;
}

void TQXDataSet::Refresh()
{
    CheckActive();
    // Posts any pending edit before the records are replaced.
    CheckBrowseMode();
    std::vector<TQXFieldDef> defs;
    std::vector<TQXFieldValues> columns;
    InternalOpen(defs, columns);
    // Fields are only rebuilt when the definitions differ. Otherwise the existing TQXField
    // objects, and any pointers links hold to them, stay valid.
    const bool layout = defs != FFieldDefs;
    // The old fields live until the links have rebound to the new ones.
    std::vector<std::shared_ptr<TQXField>> oldFields;
    if (layout) {
        oldFields = std::move(FFields);
        BuildFields(defs);
    }
    TakeRecords(std::move(columns));
    // Keeps the current position where it can. For example, a current record at 7 after a refresh
    // to five records becomes 4.
    FRecNo = FRecordCount == 0 ? -1 : std::clamp(FRecNo, 0, FRecordCount - 1);
    FBof = FRecNo <= 0;
    FEof = FRecordCount == 0;
    DataEvent(layout ? TQXDataEvent::LayoutChange : TQXDataEvent::DataSetChange);
}

bool TQXDataSet::CanModify() const { return GetActive() && !FReadOnly && InternalCanModify(); }

void TQXDataSet::CheckCanModify() const
{
    if (!CanModify())
        DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

void TQXDataSet::SetState(TQXDataSetState state)
{
    if (state == FState)
        return;
    // True only when the state crosses between Inactive and any other state.
    const bool activity = (state == TQXDataSetState::Inactive) != (FState == TQXDataSetState::Inactive);
    FState = state;
    // Closed and opened again while controls are disabled: links must start over.
    if (activity && FDisableCount > 0)
        FPending = Pending::LayoutChange;
    DataEvent(TQXDataEvent::UpdateState);
}

// ---- records and fields ----------------------------------------------------------------------

void TQXDataSet::FieldIndexError(int index) { throw EListError::IndexOutOfBounds(index); }

TQXField *TQXDataSet::FindField(const QString &fieldName) const
{
    // The first field whose name matches, ignoring case, wins. The search is linear in the field
    // count.
    for (const auto &field : FFields)
        if (field->GetFieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

TQXField *TQXDataSet::FieldByName(const QString &fieldName) const
{
    TQXField *field = FindField(fieldName);
    if (!field)
        DatabaseError(QStringLiteral("Field '%1' not found").arg(fieldName));
    return field;
}

QStringList TQXDataSet::GetFieldNames() const
{
    QStringList names;
    names.reserve(GetFieldCount());
    for (const auto &field : FFields)
        names << field->GetFieldName();
    return names;
}

const TQXValue &TQXDataSet::RecordValue(int record, int field) const
{
    // Both indexes are checked here, because Cell itself does no bounds check.
    if (record < 0 || record >= FRecordCount)
        throw EListError::IndexOutOfBounds(record);
    if (field < 0 || field >= GetFieldCount())
        throw EListError::IndexOutOfBounds(field);
    return FColumns[std::size_t(field)].Cell(record);
}

std::vector<TQXValue> TQXDataSet::StoredRecord(int record) const
{
    // One value per field, read straight from the columns without bounds checks. Post and Delete
    // hand the result to InternalPost and InternalDelete as the stored record.
    std::vector<TQXValue> values;
    values.reserve(FColumns.size());
    for (const TQXFieldValues &column : FColumns)
        values.push_back(column.Value(record));
    return values;
}

// ---- the current record ----------------------------------------------------------------------

int TQXDataSet::MoveBy(int distance)
{
    CheckActive();
    CheckBrowseMode();
    const int from = FRecNo;
    // Added in 64 bits, so an extreme distance cannot overflow int before the clamp.
    const qint64 wanted = qint64(from) + distance;
    // Clamps into the records. For example, current 3, five records and a distance of 10 give
    // wanted 13 and a target of 4: MoveBy returns 1 and sets Eof.
    const int to = FRecordCount == 0 ? -1 : int(std::clamp<qint64>(wanted, 0, FRecordCount - 1));
    // Bof and Eof are set even when the position does not change, so moving past an end that the
    // record is already at still reports it.
    FBof = FRecordCount == 0 || (distance < 0 && wanted < 0);
    FEof = FRecordCount == 0 || (distance > 0 && wanted >= FRecordCount);
    if (to == from)
        return 0;
    FRecNo = to;
    DataEvent(TQXDataEvent::DataSetScroll, to - from);
    return to - from;
}

void TQXDataSet::SetRecNo(int record)
{
    CheckActive();
    // Relative to position 0 when there is no current record (FRecNo −1).
    MoveBy(record - std::max(FRecNo, 0));
}

void TQXDataSet::First()
{
    CheckActive();
    MoveBy(-FRecNo);
    // Overrides whatever MoveBy set: after First, Bof always holds, and Eof holds only for an
    // empty dataset.
    FBof = true;
    FEof = FRecordCount == 0;
}

void TQXDataSet::Last()
{
    CheckActive();
    MoveBy(FRecordCount - 1 - FRecNo);
    FEof = true;
    FBof = FRecordCount == 0;
}

// ---- editing ---------------------------------------------------------------------------------

void TQXDataSet::CheckEditing() const
{
    if (!EditingCurrent())
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
}

bool TQXDataSet::IsModified() const
{
    // Modified means some field flag is set. It is false outside Edit and Insert, where the flags
    // from the last edit are not cleared yet.
    return IsEditState(FState) && std::find(FModified.begin(), FModified.end(), true) != FModified.end();
}

void TQXDataSet::CheckBrowseMode()
{
    CheckActive();
    if (IsEditState(FState)) {
        // The record being edited is the one to post, wherever a link left the current record.
        FRecNo = FEditRecNo;
        Post();
    }
}

// Posts the record being edited and returns where `record` (an index taken before) is now: a
// posted insert shifts the records after it, so the record is found again by its identity.
int TQXDataSet::PostKeeping(int record)
{
    // The record being inserted has no identity yet. Out-of-range indexes also skip the lookup and
    // come back unchanged.
    const bool known = record >= 0 && record < FRecordCount && !(FState == TQXDataSetState::Insert && EditingCurrent());
    const qint64 id = known ? FRecordIds[std::size_t(record)] : -1;
    CheckBrowseMode();
    if (known) {
        // Finds the record by identity after the post. For example, ids [10, 11, 12] with the
        // current record at index 2, and an insert at 1 posted as id 13, become [10, 13, 11, 12],
        // so index 3 is returned.
        const int found = FindRecord(id);
        if (found >= 0)
            return found;
    }
    return record;
}

void TQXDataSet::DiscardEdit()
{
    FBuffer.clear();
    FModified.clear();
    FEditRecNo = -1;
}

void TQXDataSet::Edit()
{
    CheckActive();
    // Editing another record means posting it first. The min keeps the target inside the records
    // after the post changes the count.
    if (IsEditState(FState)) {
        if (EditingCurrent())
            return;
        const int target = PostKeeping(FRecNo);  // before the count is read: the post changes it
        FRecNo = std::min(target, FRecordCount - 1);
    }
    // An empty dataset has nothing to edit, so Edit starts an insert instead.
    if (FRecordCount == 0) {
        Insert();
        return;
    }
    CheckCanModify();
    // The buffer starts as a copy of the stored values, with no field marked as changed.
    FBuffer = StoredRecord(FRecNo);
    FModified.assign(FFields.size(), false);
    FEditRecNo = FRecNo;
    SetState(TQXDataSetState::Edit);
    DataEvent(TQXDataEvent::RecordChange);
}

void TQXDataSet::StartNew(int position)
{
    // Every field starts as Null. Position may equal the record count, which means appending after
    // the last record.
    FBuffer.assign(FFields.size(), TQXValue::Null());
    FModified.assign(FFields.size(), false);
    FEditRecNo = position;
    FRecNo = position;
    SetState(TQXDataSetState::Insert);
    DataEvent(TQXDataEvent::DataSetChange);
}

void TQXDataSet::Insert()
{
    CheckActive();
    const int target = PostKeeping(FRecNo);
    CheckCanModify();
    // The clamp keeps the target in 0..count, which also turns a current position of −1 into 0.
    StartNew(std::clamp(target, 0, FRecordCount));
}

void TQXDataSet::Append()
{
    CheckActive();
    CheckBrowseMode();
    CheckCanModify();
    StartNew(FRecordCount);
}

void TQXDataSet::Post()
{
    CheckActive();
    if (!IsEditState(FState))
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    const int saved = FRecNo;
    FRecNo = FEditRecNo;
    // Links write their pending values into the buffer through TQXField::SetValue while handling
    // UpdateRecord.
    DataEvent(TQXDataEvent::UpdateRecord);  // controls hand over what they hold
    if (!IsEditState(FState))
        return;  // a control cancelled
    const bool inserting = FState == TQXDataSetState::Insert;
    // Clamped because the record count may have changed since the insert began; an insert may land
    // at position count, the end.
    const int record = inserting ? std::clamp(FEditRecNo, 0, FRecordCount) : FEditRecNo;
    // Passed as a copy that InternalPost may change, so the cache below takes what the store
    // actually holds and the buffer survives a failure.
    std::vector<TQXValue> written = FBuffer;
    try {
        if (inserting) {
            InternalPost({}, written, FModified);
        } else if (IsModified()) {
            InternalPost(StoredRecord(record), written, FModified);
        }
    } catch (...) {
        // After a failure the state is still Edit or Insert, with the buffer intact, so the caller
        // can correct and post again or cancel.
        FRecNo = saved;
        throw;
    }
    // Written: the cache takes what the store holds now.
    for (std::size_t f = 0; f < FColumns.size(); ++f) {
        if (inserting)
            FColumns[f].Insert(record, written[f]);
        else
            FColumns[f].Set(record, written[f]);
    }
    if (inserting) {
        // A posted insert takes the next identity, so bookmarks taken before it stay valid.
        FRecordIds.insert(FRecordIds.begin() + record, FNextId++);
        ++FRecordCount;
    }
    EndEdit(record);
}

void TQXDataSet::EndEdit(int current)
{
    // The position is set before the state change, so links reacting to UpdateState and
    // DataSetChange see the final current record.
    FRecNo = current;
    DiscardEdit();
    SetState(TQXDataSetState::Browse);
    DataEvent(TQXDataEvent::DataSetChange);
}

void TQXDataSet::Cancel()
{
    CheckActive();
    if (!IsEditState(FState))
        return;
    if (FState == TQXDataSetState::Insert)
        EndEdit(FRecordCount == 0 ? -1 : std::min(FEditRecNo, FRecordCount - 1));
    else
        EndEdit(FEditRecNo);
}

void TQXDataSet::Delete()
{
    CheckActive();
    // Deleting an insert that is not yet posted just cancels it; nothing reaches InternalDelete.
    if (FState == TQXDataSetState::Insert && EditingCurrent()) {
        Cancel();
        return;
    }
    // When the current record itself is in Edit, neither branch runs, and EndEdit below discards
    // its buffer without posting.
    if (IsEditState(FState) && !EditingCurrent()) {
        const int target = PostKeeping(FRecNo);  // before the count is read: the post changes it
        FRecNo = std::min(target, FRecordCount - 1);
    }
    if (FRecordCount == 0 || FRecNo < 0)
        DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    CheckCanModify();
    const int record = FRecNo;
    // The store deletes first. If InternalDelete throws, the cached columns and ids are left
    // unchanged.
    InternalDelete(StoredRecord(record));
    for (TQXFieldValues &column : FColumns)
        column.Erase(record);
    FRecordIds.erase(FRecordIds.begin() + record);
    --FRecordCount;
    FEof = FRecordCount == 0;
    // The cursor stays at the same index, now the next record, or moves to the new last record.
    // For example, deleting index 4 of five records leaves the cursor at 3.
    EndEdit(FRecordCount == 0 ? -1 : std::min(record, FRecordCount - 1));
}

// ---- bookmarks -------------------------------------------------------------------------------

int TQXDataSet::FindRecord(qint64 id) const
{
    // A linear search over the ids, so each bookmark lookup costs up to one pass over the records.
    const auto it = std::find(FRecordIds.begin(), FRecordIds.end(), id);
    return it == FRecordIds.end() ? -1 : int(it - FRecordIds.begin());
}

TQXBookmark TQXDataSet::GetBookmark() const
{
    // An empty bookmark when there is no current record, or when the current position belongs to
    // an insert that has no identity yet.
    if (FRecNo < 0 || FRecNo >= FRecordCount || (FState == TQXDataSetState::Insert && EditingCurrent()))
        return TQXBookmark();
    return TQXBookmark{FRecordIds[std::size_t(FRecNo)]};
}

bool TQXDataSet::BookmarkValid(const TQXBookmark &bookmark) const
{
    // Ids from before a Refresh or reopen are never found, so those bookmarks report invalid.
    return GetActive() && bookmark.IsValid() && FindRecord(bookmark.Id) >= 0;
}

void TQXDataSet::GotoBookmark(const TQXBookmark &bookmark)
{
    CheckActive();
    // Posts any pending edit first, since the post can shift the records and change where the
    // bookmarked id lies.
    CheckBrowseMode();
    const int record = bookmark.IsValid() ? FindRecord(bookmark.Id) : -1;
    if (record < 0)
        DatabaseError(QStringLiteral("Record not found"));
    const int from = FRecNo;
    FRecNo = record;
    FBof = FEof = false;
    // The scroll distance is passed as the event info, which links receive in DataSetScrolled.
    if (record != from)
        DataEvent(TQXDataEvent::DataSetScroll, record - from);
}

// ---- notification ----------------------------------------------------------------------------

void TQXDataSet::DisableControls()
{
    // Calls nest. Only the first call records the state and starts collecting pending events.
    if (FDisableCount++ == 0) {
        FDisableState = FState;
        FPending = Pending::None;
    }
}

void TQXDataSet::EnableControls()
{
    // An extra call with no matching DisableControls is ignored. Only the call that brings the
    // count to zero replays anything.
    if (FDisableCount == 0 || --FDisableCount > 0)
        return;
    const Pending pending = FPending;
    FPending = Pending::None;
    if (FState != FDisableState)
        DataEvent(TQXDataEvent::UpdateState);
    // At most one catch-up event is sent, and none when the dataset was closed at the time of the
    // first DisableControls or is closed now.
    if (FDisableState != TQXDataSetState::Inactive && GetActive() && pending != Pending::None)
        DataEvent(pending == Pending::LayoutChange ? TQXDataEvent::LayoutChange : TQXDataEvent::DataSetChange);
}

void TQXDataSet::DataEvent(TQXDataEvent event, qintptr info)
{
    if (FDisableCount > 0) {
        // While disabled, events fold into the single strongest pending one: a layout change
        // outranks a data set change, which is never allowed to downgrade it.
        switch (event) {
        case TQXDataEvent::LayoutChange:
            FPending = Pending::LayoutChange;
            break;
        case TQXDataEvent::DataSetChange:
        case TQXDataEvent::DataSetScroll:
        case TQXDataEvent::RecordChange:
        case TQXDataEvent::FieldChange:
            if (FPending == Pending::None)
                FPending = Pending::DataSetChange;
            break;
        default:
            break;  // the state is compared when controls come back; the rest is for controls only
        }
        return;
    }
    // Dispatches over a copy, and calls only the sources still registered, so a source removed by
    // an earlier handler is not called.
    const std::vector<TQXDataSource *> sources = FDataSources;
    for (TQXDataSource *source : sources)
        if (std::find(FDataSources.begin(), FDataSources.end(), source) != FDataSources.end())
            source->DataEvent(event, info);
}

void TQXDataSet::AddDataSource(TQXDataSource *source)
{
    // A source is registered at most once, so it gets each event once.
    if (std::find(FDataSources.begin(), FDataSources.end(), source) == FDataSources.end())
        FDataSources.push_back(source);
}

void TQXDataSet::RemoveDataSource(TQXDataSource *source) { std::erase(FDataSources, source); }

// ---- TQXDataSource ---------------------------------------------------------------------------

TQXDataSource::TQXDataSource(QObject *owner) : QObject(owner) {}

TQXDataSource::~TQXDataSource()
{
    // Unregisters first, so the dataset stops sending events to this source while it is being
    // destroyed.
    if (FDataSet)
        FDataSet->RemoveDataSource(this);
    FDataSet = nullptr;
    const std::vector<TQXDataLink *> links = FLinks;
    // The list is cleared before the links are told. Each link's source pointer is nulled, so its
    // own destructor will not touch this list.
    FLinks.clear();
    for (TQXDataLink *link : links) {
        link->FDataSource = nullptr;
        // With no source the link is inactive, so it gets ActiveChanged and, if it was editing,
        // EditingChanged.
        link->UpdateActive();
    }
}

void TQXDataSource::SetDataSet(TQXDataSet *dataSet)
{
    if (dataSet == FDataSet)
        return;
    if (FDataSet)
        FDataSet->RemoveDataSource(this);
    FDataSet = dataSet;
    if (dataSet)
        dataSet->AddDataSource(this);
    // Links re-evaluate against the new dataset and may become active or inactive.
    UpdateLinks();
}

void TQXDataSource::DataSetGone()
{
    // Called by the dataset's Dispose, which clears its own source list, so there is nothing to
    // unregister here.
    FDataSet = nullptr;
    UpdateLinks();
}

void TQXDataSource::UpdateLinks()
{
    // Same copy-and-recheck as DataEvent: UpdateActive may add or remove links while the loop
    // runs.
    const std::vector<TQXDataLink *> links = FLinks;
    for (TQXDataLink *link : links)
        if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end())
            link->UpdateActive();
}

void TQXDataSource::DataEvent(TQXDataEvent event, qintptr info)
{
    const std::vector<TQXDataLink *> links = FLinks;
    for (TQXDataLink *link : links)
        if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end())
            link->DataEvent(event, info);
}

// ---- TQXDataLink -----------------------------------------------------------------------------

TQXDataLink::~TQXDataLink()
{
    // Unregisters so the source never calls a destroyed link.
    if (FDataSource)
        std::erase(FDataSource->FLinks, this);
}

void TQXDataLink::SetDataSource(TQXDataSource *source)
{
    if (source == FDataSource)
        return;
    if (FDataSource)
        std::erase(FDataSource->FLinks, this);
    FDataSource = source;
    if (source)
        source->FLinks.push_back(this);
    // The link re-evaluates at once, so it learns whether the new source's dataset is open.
    UpdateActive();
}

void TQXDataLink::UpdateActive()
{
    const TQXDataSet *ds = GetDataSet();
    const bool active = ds && ds->GetActive();
    // Activity changes restart the window at the top and then move it to the current record before
    // ActiveChanged runs.
    if (active != FActive) {
        FActive = active;
        FFirstRecord = 0;
        FollowCurrent();
        ActiveChanged();
    }
    const TQXDataSet *now = GetDataSet();  // ActiveChanged may have changed anything
    // The dataset is read again because the ActiveChanged handler may have changed the source or
    // the dataset.
    const bool editing = FActive && now && IsEditState(now->GetState());
    if (editing != FEditing) {
        FEditing = editing;
        EditingChanged();
    }
}

void TQXDataLink::SetBufferCount(int value)
{
    // A buffer has at least one record, so the window is never empty.
    FBufferCount = std::max(1, value);
    FollowCurrent();
}

void TQXDataLink::FollowCurrent()
{
    const TQXDataSet *ds = GetDataSet();
    if (!FActive || !ds) {
        FFirstRecord = 0;
        return;
    }
    // The window scrolls only as far as needed to show the current record. For example, first 0,
    // buffer 10 and current 12 give a new first of 3.
    const int current = std::max(ds->FRecNo, 0);
    if (current < FFirstRecord)
        FFirstRecord = current;
    else if (current >= FFirstRecord + FBufferCount)
        FFirstRecord = current - FBufferCount + 1;
    // Keeps the window from running past the end. For example, eight records and a buffer of 10
    // force the first record to 0.
    FFirstRecord = std::clamp(FFirstRecord, 0, std::max(0, ds->FRecordCount - FBufferCount));
}

void TQXDataLink::SetActiveRecordChecked(int value)
{
    TQXDataSet *ds = GetDataSet();
    if (!FActive || !ds)
        DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    // The value is relative to the window's first record. For example, first 3 and value 2 name
    // record 5.
    const int record = FFirstRecord + value;
    // The record being inserted counts too: it has a place before it has a record.
    const bool inserted = ds->FState == TQXDataSetState::Insert && record == ds->FEditRecNo;
    // Out-of-window values throw, unless they name the place of the record being inserted.
    if ((value < 0 || value >= GetRecordCount()) && !inserted)
        throw EArgumentOutOfRangeException(
            QStringLiteral("Active record %1 is outside the %2 records of the link").arg(value).arg(GetRecordCount()));
    ds->SetCurrentQuietly(record);
}

void TQXDataLink::DataEvent(TQXDataEvent event, qintptr info)
{
    // Handled even while inactive, because UpdateState is how an inactive link learns that the
    // dataset opened.
    if (event == TQXDataEvent::UpdateState) {
        UpdateActive();
        return;
    }
    // Every other event is ignored while the link is inactive.
    if (!FActive)
        return;
    switch (event) {
    case TQXDataEvent::DataSetChange:
        FollowCurrent();
        DataSetChanged();
        break;
    case TQXDataEvent::DataSetScroll:
        FollowCurrent();
        DataSetScrolled(int(info));
        break;
    case TQXDataEvent::LayoutChange:
        FollowCurrent();
        LayoutChanged();
        break;
    case TQXDataEvent::FieldChange:
        // The info is the field address that TQXField::SetValue packed. RecordChange has no field
        // and passes nullptr.
        RecordChanged(reinterpret_cast<TQXField *>(info));
        break;
    case TQXDataEvent::RecordChange:
        RecordChanged(nullptr);
        break;
    case TQXDataEvent::UpdateRecord:
        UpdateData();
        break;
    case TQXDataEvent::FocusControl:
        FocusControl(reinterpret_cast<TQXField *>(info));
        break;
    case TQXDataEvent::UpdateState:
        break;
    }
}

} // namespace QXGrids

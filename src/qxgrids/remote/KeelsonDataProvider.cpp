/*
 * Keeps a remote table as handles into its XML answer document: Request sends a read service,
 * keeps the answer and collects its column and row elements, and every read or edit then works on
 * those elements directly. Edits are tracked in three structures keyed by row number, FRowStates,
 * FUpdateBuffer and FCreatedThenDeleted, so inserting or removing a row element must renumber
 * them. Commit turns the dirty rows into one exec batch, sends it, writes returned keys, drops
 * deleted row elements and forgets the states. Rollback undoes the same changes locally. With
 * AutoCommit, each changing call ends in AutoCommitStep.
 */
#include "KeelsonDataProvider.h"
#include <qxgrids/data/FieldNames_p.h>
#include "KeelsonXml_p.h"

#include <qxgrids/common/Exceptions.h>

#include <algorithm>
#include <optional>

namespace QXGrids {

using KeelsonXml::FromUtf8;

namespace {

[[noreturn]] void RowOutOfRange(int row)
{
    throw EArgumentOutOfRangeException(QStringLiteral("row: %1").arg(row));
}

// The parts of a table answer: <root><results><result><columns/><values/></result></results>.
struct TableParts {
    pugi::xml_node Columns;
    pugi::xml_node Values;
};

// Checks each level in turn and names the first node that is missing; the returned handles point
// into `answer` and stay valid only while that document lives.
TableParts FindTable(const pugi::xml_document &answer)
{
    const pugi::xml_node results = answer.document_element().child("results");
    if (!results)
        throw Exception(QStringLiteral("Results node is not exists"));
    const pugi::xml_node result = results.child("result");
    if (!result)
        throw Exception(QStringLiteral("Result node is not exists"));
    TableParts parts{result.child("columns"), result.child("values")};
    if (!parts.Columns)
        throw Exception(QStringLiteral("Columns node is not exists"));
    if (!parts.Values)
        throw Exception(QStringLiteral("Values node is not exists"));
    return parts;
}

std::vector<pugi::xml_node> ElementsOf(const pugi::xml_node &parent)
{
    // Only element children count, so text, comment or whitespace nodes between them never shift
    // the index that field i or row i maps to.
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            elements.push_back(child);
    return elements;
}

// The texts the first n values are stored as; converted before anything changes, since a
// conversion may raise.
QStringList TextsOf(const TQXValueList &values, int n)
{
    // n must not exceed values.size(); every caller passes the smaller of the value count and the
    // field count.
    QStringList texts;
    texts.reserve(n);
    for (int i = 0; i < n; ++i)
        texts << values[i].AsString();
    return texts;
}

// Moves every entry at or after `row` one index up, the highest first.
template <class Map>
void ShiftUp(Map &map, int row)
{
    // Builds a new map rather than renumbering in place, where a raised key could collide with one
    // still waiting to move; keys {1, 2, 3} shifted at row 2 become {1, 3, 4}.
    Map moved;
    for (auto it = map.begin(); it != map.end(); ++it)
        moved.emplace(it->first >= row ? it->first + 1 : it->first, std::move(it->second));
    map = std::move(moved);
}

} // namespace

// The key field defaults to "ID"; Commit writes created rows' returned keys into it.
TQXKeelsonDataProvider::TQXKeelsonDataProvider(QObject *owner)
    : TQXGridDataProvider(owner), FKeyField(QStringLiteral("ID"))
{
}

TQXKeelsonDataProvider::~TQXKeelsonDataProvider() { Dispose(); }

// --- Reading -----------------------------------------------------------------------------------

QStringList TQXKeelsonDataProvider::GetFieldNames() const
{
    QStringList names;
    // A column without a name attribute yields an empty name, since pugixml gives "" for a missing
    // attribute.
    names.reserve(qsizetype(FColumns.size()));
    for (const pugi::xml_node &column : FColumns)
        names << FromUtf8(column.attribute("name").value());
    return names;
}

QString TQXKeelsonDataProvider::GetFieldName(int field) const
{
    if (field < 0 || field >= GetFieldCount())
        return QString();
    return FromUtf8(FColumns[std::size_t(field)].attribute("name").value());
}

int TQXKeelsonDataProvider::GetFieldIndex(const QString &name) const
{
    // A linear scan in column order, so of two names differing only in ASCII case the earlier
    // column wins.
    for (int i = 0; i < GetFieldCount(); ++i)
        if (EqualsIgnoringAsciiCase(GetFieldName(i), name))
            return i;
    return -1;
}

TQXGridDataRowState TQXKeelsonDataProvider::GetRowState(int row) const
{
    // Rows absent from the map are untouched, which is why the map holds dirty rows only.
    const auto found = FRowStates.find(row);
    return found == FRowStates.end() ? RowStateNone : found->second;
}

pugi::xml_node TQXKeelsonDataProvider::Cell(int row, int field) const
{
    // A missing row yields a null node, which GetData and SetData treat as an absent cell.
    if (!HasRow(row))
        return {};
    return KeelsonXml::ElementAt(FValues[std::size_t(row)], field);
}

TQXValue TQXKeelsonDataProvider::GetData(int row, int field) const
{
    const pugi::xml_node cell = Cell(row, field);
    return cell ? TQXValue(KeelsonXml::Text(cell)) : TQXValue();
}

TQXValueList TQXKeelsonDataProvider::GetRow(int row) const
{
    TQXValueList values;
    const int count = GetFieldCount();
    values.reserve(count);
    // One walk along the row's cells rather than one per field.
    pugi::xml_node cell = HasRow(row) ? KeelsonXml::ElementAt(FValues[std::size_t(row)], 0) : pugi::xml_node();
    // A row with fewer elements than columns is padded: once the walk runs out, each remaining
    // field gets an empty value.
    for (int field = 0; field < count; ++field) {
        values << (cell ? TQXValue(KeelsonXml::Text(cell)) : TQXValue());
        if (cell)
            cell = KeelsonXml::NextElement(cell);
    }
    return values;
}

QList<int> TQXKeelsonDataProvider::GetDirtyRows() const
{
    QList<int> rows;
    // std::map iterates in key order, so the list comes out ascending.
    for (const auto &entry : FRowStates)
        rows << entry.first;
    return rows;
}

// --- Editing -----------------------------------------------------------------------------------

void TQXKeelsonDataProvider::RememberValues(int row)
{
    // Only an untouched row is saved, so the buffer keeps the values from before the first change,
    // not the latest ones.
    if (GetRowState(row) == RowStateNone)
        FUpdateBuffer[row] = GetRow(row);
}

bool TQXKeelsonDataProvider::MarkUpdated(int row)
{
    // A Created or Deleted row keeps its state, so a later edit never turns it into Updated.
    if (GetRowState(row) != RowStateNone)
        return false;
    FRowStates[row] = RowStateUpdated;
    return true;
}

void TQXKeelsonDataProvider::SetData(int row, int field, const TQXValue &value)
{
    // Not updatable, or no such cell: the call does nothing and tells no one.
    if (!FEditOptions.GetUpadtable())
        return;
    const pugi::xml_node cell = Cell(row, field);
    if (!cell)
        return;
    const QString text = value.AsString();  // may raise: before anything changes
    // The old values must be saved before the cell is overwritten, or Rollback would restore the
    // new text.
    RememberValues(row);
    KeelsonXml::SetText(cell, text);
    if (MarkUpdated(row))
        DoRowStateChanged(row);
    DoValueChanged(row, field);
}

void TQXKeelsonDataProvider::UpdateRow(int row, const TQXValueList &values)
{
    if (!HasRow(row))
        return;
    // Values past the field count are ignored; when fewer values than cells are given, the
    // remaining cells keep their text.
    const QStringList texts = TextsOf(values, std::min(int(values.size()), GetFieldCount()));
    RememberValues(row);
    pugi::xml_node cell = KeelsonXml::ElementAt(FValues[std::size_t(row)], 0);
    for (qsizetype i = 0; i < texts.size() && cell; ++i, cell = KeelsonXml::NextElement(cell))
        KeelsonXml::SetText(cell, texts[i]);
    if (MarkUpdated(row))
        DoRowStateChanged(row);
    DoRowUpdated(row);
    AutoCommitStep();
}

void TQXKeelsonDataProvider::InsertRow(int row, const TQXValueList &values)
{
    // row == GetRowCount() is allowed and appends.
    if (row < 0 || row > GetRowCount())
        RowOutOfRange(row);
    if (!FValueRoot)
        throw EInvalidOperation(QStringLiteral("No table has been requested"));
    QStringList texts = TextsOf(values, std::min(int(values.size()), GetFieldCount()));
    while (texts.size() < GetFieldCount())
        texts << QString();
    // Inserting before the element now at `row` keeps the document's order the same as FValues.
    pugi::xml_node element = row < GetRowCount() ? FValueRoot.insert_child_before("v", FValues[std::size_t(row)])
                                                 : FValueRoot.append_child("v");
    for (const QString &text : std::as_const(texts))
        KeelsonXml::SetText(element.append_child("i"), text);
    FValues.insert(FValues.begin() + row, element);
    // Every tracked row at or after the insert point moves up one before the new row is marked; a
    // dirty row 3 becomes 4 after an insert at 2.
    ShiftUp(FRowStates, row);
    ShiftUp(FUpdateBuffer, row);
    QSet<int> shifted;
    for (int r : std::as_const(FCreatedThenDeleted))
        shifted.insert(r >= row ? r + 1 : r);
    FCreatedThenDeleted = std::move(shifted);
    FRowStates[row] = RowStateCreated;
    DoRowInserted(row);
    AutoCommitStep();
}

void TQXKeelsonDataProvider::RemoveRow(int row)
{
    if (row < 0 || row >= GetRowCount())
        RowOutOfRange(row);
    const TQXGridDataRowState state = GetRowState(row);
    // Deleted rows stay in FValues and the document until Commit removes them.
    if (state == RowStateDeleted)
        return;  // already marked: nothing changes, nothing is told
    // Remembered so Commit drops the row without calling DeleteService and Rollback removes it.
    if (state == RowStateCreated)
        FCreatedThenDeleted.insert(row);
    FRowStates[row] = RowStateDeleted;
    DoRowStateChanged(row);
    AutoCommitStep();
}

void TQXKeelsonDataProvider::RemoveRows(const QList<int> &rows)
{
    bool any = false;
    for (int row : rows) {
        // Unlike RemoveRow, rows that do not exist are skipped instead of raising.
        if (!HasRow(row) || GetRowState(row) == RowStateDeleted)
            continue;
        if (GetRowState(row) == RowStateCreated)
            FCreatedThenDeleted.insert(row);
        FRowStates[row] = RowStateDeleted;
        DoRowStateChanged(row);
        any = true;
    }
    // Only one auto-commit for the whole list, and none when nothing changed.
    if (any)
        AutoCommitStep();
}

void TQXKeelsonDataProvider::AutoCommitStep()
{
    // Auto-commit needs both the flag and an UpdateService name; otherwise changes stay pending.
    if (!FAutoCommit || FUpdateService.isEmpty())
        return;
    try {
        Commit();
    } catch (...) {
        // Rollback reverts every pending change, not only the one that triggered this commit,
        // before the error goes on.
        Rollback();
        throw;
    }
}

void TQXKeelsonDataProvider::SetAutoCommit(bool value)
{
    if (value && !FAutoCommit && !IsLoading() && !FUpdateService.isEmpty())
        Commit();  // raises before the flag changes, leaving the changes pending
    FAutoCommit = value;
}

// --- Request, commit, rollback -----------------------------------------------------------------

void TQXKeelsonDataProvider::Request(const QStringList &names, const TQXValueList &values)
{
    const auto service = TQXKeelsonReadService::CreateServiceFor(*this, GetService());
    const TQXKeelsonParams params = TQXKeelsonParams::FromLists(names, values);
    for (const auto &param : params.Items())
        service->AddParam(param.first, param.second);
    // Sending and FindTable may raise; both happen before any member changes.
    std::unique_ptr<pugi::xml_document> answer = service->Send();
    const TableParts table = FindTable(*answer);

    // Nothing has changed so far; from here on nothing can fail.
    FColumns = ElementsOf(table.Columns);
    FValueRoot = table.Values;
    FValues = ElementsOf(table.Values);
    // Moving the unique_ptr keeps the document object in place, so the node handles taken from it
    // above stay valid; the previous document is freed here.
    FDocument = std::move(answer);
    ForgetChanges();
    DoReset();
}

TQXKeelsonDataProvider::ParamMap TQXKeelsonDataProvider::BuildParamMap(const QStringList &lines)
{
    ParamMap map;
    QSet<QString> seen;
    // Lines are trimmed and blank ones skipped; {"A = B", "C", "A=D", "E="} gives (A, B), (C, C),
    // (E, E), the repeated A being dropped. Repeats are compared case-sensitively.
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? line : line.left(eq).trimmed();
        QString field = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
        if (field.isEmpty())
            field = name;
        if (seen.contains(name))
            continue;
        seen.insert(name);
        map.append({name, field});
    }
    return map;
}

void TQXKeelsonDataProvider::Commit()
{
    // No dirty rows: no batch, no reset.
    if (FRowStates.empty())
        return;
    const auto exec = TQXKeelsonExecService::CreateServiceFor(*this);
    std::optional<ParamMap> createMap, updateMap, deleteMap;
    QList<int> created;  // rows whose key the answer brings
    QList<int> removals;

    // A snapshot: an event handler may touch the provider.
    const std::map<int, TQXGridDataRowState> states = FRowStates;
    for (const auto &entry : states) {
        const int row = entry.first;
        const TQXGridDataRowState state = entry.second;
        // A row created and deleted since the last commit gets neither an event nor a procedure;
        // it only leaves the table.
        if (state == RowStateDeleted && FCreatedThenDeleted.contains(row)) {
            removals << row;
            continue;
        }
        const TQXKeelsonRequestEvent &event = state == RowStateCreated   ? OnRequestCreate
                                              : state == RowStateUpdated ? OnRequestUpdate
                                                                         : OnRequestDelete;
        bool handled = false;
        if (event)
            event(this, row, GetRow(row), handled);
        // A deleted row leaves the table whether or not the handler took care of it.
        if (state == RowStateDeleted)
            removals << row;
        // A handled created row is not added to `created`, so it receives no key.
        if (handled)
            continue;

        const QString *proc = nullptr;
        std::optional<ParamMap> *map = nullptr;
        const QStringList *lines = nullptr;
        switch (state) {
        case RowStateCreated:
            // Raising here happens before anything is sent, so all states and the update buffer
            // stay as they were.
            if (FCreateService.isEmpty())
                throw Exception(QStringLiteral("CreateService가 지정되지 않았습니다."));
            proc = &FCreateService, map = &createMap, lines = &FCreateParams;
            created << row;
            break;
        case RowStateUpdated:
            if (FUpdateService.isEmpty())
                throw Exception(QStringLiteral("UpdateService가 지정되지 않았습니다."));
            proc = &FUpdateService, map = &updateMap, lines = &FUpdateParams;
            break;
        default:
            if (FDeleteService.isEmpty())
                throw Exception(QStringLiteral("DeleteService가 지정되지 않았습니다."));
            proc = &FDeleteService, map = &deleteMap, lines = &FDeleteParams;
            break;
        }
        // Each map is parsed at most once per commit, and only for the kinds of change present.
        if (!*map)
            *map = BuildParamMap(*lines);
        // The row number is the procedure's id in the batch; the answer's results come back under
        // it.
        exec->AddProc(row, *proc);
        for (const auto &param : **map)
            exec->AddParam(row, param.first, GetValue(row, param.second));
    }

    // Checked before anything is sent: a batch the service has run must be recordable here.
    const int keyField = created.isEmpty() ? -1 : GetFieldIndex(FKeyField);
    if (!created.isEmpty())
        QX_ASSERT(keyField >= 0, "KeyField is not exists");

    // A batch may be empty when every row was handled or never reached the service; the rows are
    // still recorded below.
    if (exec->HasProcs())
        exec->Send();
    // From here on the service keeps the batch, so it is recorded as committed even when the
    // answer lacks a created row's key: failing with the changes still pending would send the
    // same batch again on the next commit. The missing key is reported once all is recorded.
    int missingKey = -1;
    for (int row : std::as_const(created)) {
        if (!exec->Results().contains(row)) {
            if (missingKey < 0)
                missingKey = row;
            continue;
        }
        if (const pugi::xml_node cell = Cell(row, keyField))
            KeelsonXml::SetText(cell, exec->Results().value(row).AsString());
    }
    // Highest rows first, so erasing one never shifts the index of a row still waiting; removals
    // {2, 5} erase 5, then 2.
    std::sort(removals.begin(), removals.end(), std::greater<int>());
    for (int row : std::as_const(removals))
        RemoveRowElement(row);
    ForgetChanges();
    DoReset();
    // Raised only after the table is consistent and the reset has gone out.
    if (missingKey >= 0)
        throw Exception(QStringLiteral("Result is not exists for row: %1").arg(missingKey));
}

void TQXKeelsonDataProvider::Rollback()
{
    if (FRowStates.empty())
        return;
    // Walking from the highest row down keeps removals of created rows from shifting rows not yet
    // visited.
    for (auto it = FRowStates.rbegin(); it != FRowStates.rend(); ++it) {
        const int row = it->first;
        if (it->second == RowStateCreated || FCreatedThenDeleted.contains(row)) {
            RemoveRowElement(row);
            continue;
        }
        // An updated row, or one updated and then deleted, gets its earlier values back.
        const auto saved = FUpdateBuffer.find(row);
        // A row only deleted, never updated, has no saved values: dropping its state is enough.
        if (saved == FUpdateBuffer.end() || !HasRow(row))
            continue;
        pugi::xml_node cell = KeelsonXml::ElementAt(FValues[std::size_t(row)], 0);
        for (qsizetype i = 0; i < saved->second.size() && cell; ++i, cell = KeelsonXml::NextElement(cell))
            KeelsonXml::SetText(cell, saved->second[i].AsString());
    }
    ForgetChanges();
    DoReset();
}

void TQXKeelsonDataProvider::RemoveRowElement(int row)
{
    if (!HasRow(row))
        return;
    // The document and FValues lose the element together so they stay parallel; row states are not
    // renumbered here, as each caller forgets them right afterwards.
    FValueRoot.remove_child(FValues[std::size_t(row)]);
    FValues.erase(FValues.begin() + row);
}

void TQXKeelsonDataProvider::ForgetChanges()
{
    FUpdateBuffer.clear();
    FRowStates.clear();
    FCreatedThenDeleted.clear();
}

void TQXKeelsonDataProvider::CallService(const QString &proc, const QStringList &names, const TQXValueList &values)
{
    const auto exec = TQXKeelsonExecService::CreateServiceFor(*this);
    // The id -1 marks the one procedure of this batch.
    exec->AddProc(-1, proc);
    const TQXKeelsonParams params = TQXKeelsonParams::FromLists(names, values);
    for (const auto &param : params.Items())
        exec->AddParam(-1, param.first, param.second);
    exec->Send();
}

QMap<int, TQXValue> TQXKeelsonDataProvider::CallServices(const QStringList &procs, const QList<QStringList> &names,
                                                         const QList<TQXValueList> &values)
{
    const auto exec = TQXKeelsonExecService::CreateServiceFor(*this);
    for (int i = 0; i < procs.size(); ++i) {
        exec->AddProc(i, procs[i]);
        // Missing entries in names or values give that procedure no parameters.
        const TQXKeelsonParams params =
            TQXKeelsonParams::FromLists(i < names.size() ? names[i] : QStringList(), i < values.size() ? values[i] : TQXValueList());
        for (const auto &param : params.Items())
            exec->AddParam(i, param.first, param.second);
    }
    // With no procedures nothing is sent and the result is empty.
    if (!exec->HasProcs())
        return {};
    exec->Send();
    return exec->Results();
}

} // namespace QXGrids

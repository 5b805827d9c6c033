#pragma once

#include <qxgrids/data/DataProvider.h>
#include "KeelsonService.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace QXGrids {

class TQXKeelsonDataProvider;

// Raised by Commit for each created, updated or deleted row before it is sent; setting
// `handled` means the application has taken care of the row itself, so no procedure is called
// for it (a created row then gets no key; a deleted row still leaves the table).
using TQXKeelsonRequestEvent =
    std::function<void(TQXKeelsonDataProvider *sender, int row, const TQXValueList &values, bool &handled)>;

// ============================================================================================
// TQXKeelsonDataProvider: a table read from a remote data service, edited in place, written
// back in batches (see KeelsonService.h for the wire format).
//
//   Request(names, values)  reads the table that procedure Service answers; replaces everything
//   GetData                 every field is text; every value is an element's text as a string
//   SetData/UpdateRow       change cells in the answer document; the row becomes Updated and its
//                           values before the first change go to the update buffer
//   InsertRow               a new "v" row element with one "i" per field; the row is Created
//   RemoveRow(s)            marks the row Deleted; it stays in the table until Commit
//   Commit                  one batch: CreateService/UpdateService/DeleteService per dirty row,
//                           parameters mapped from fields by CreateParams/...; created rows take
//                           the key the service returns into KeyField; deleted rows leave
//   Rollback                created rows leave, updated rows get their values back
//
// Each row holds at most one state: Created stays through later updates; a deletion replaces
// any other. A row created and then deleted before a commit never existed on the service: a
// commit drops it without calling DeleteService and a rollback removes it.
//
// Failures keep what the user typed: a failed Request leaves table and states as they were; a
// failed Commit keeps the states and the update buffer (with AutoCommit, the failed change is
// rolled back, as that mode promises a table in step with the service).
// ============================================================================================
class TQXKeelsonDataProvider : public TQXGridDataProvider, public TQXKeelsonConnection {
    Q_OBJECT
    Q_PROPERTY(QString Host READ GetHost WRITE SetHost)
    Q_PROPERTY(ushort Port READ GetPort WRITE SetPort)
    Q_PROPERTY(QString Context READ GetContext WRITE SetContext)
    Q_PROPERTY(QString Mode READ GetMode WRITE SetMode)
    Q_PROPERTY(QString User READ GetUser WRITE SetUser)
    Q_PROPERTY(QString Password READ GetPassword WRITE SetPassword)
    Q_PROPERTY(int Timeout READ GetTimeout WRITE SetTimeout)
    Q_PROPERTY(QString Service READ GetService WRITE SetService)
    Q_PROPERTY(QString Scheme READ GetScheme WRITE SetScheme)
    Q_PROPERTY(QString CreateService READ GetCreateService WRITE SetCreateService)
    Q_PROPERTY(QString UpdateService READ GetUpdateService WRITE SetUpdateService)
    Q_PROPERTY(QString DeleteService READ GetDeleteService WRITE SetDeleteService)
    Q_PROPERTY(QStringList CreateParams READ GetCreateParams WRITE SetCreateParams)
    Q_PROPERTY(QStringList UpdateParams READ GetUpdateParams WRITE SetUpdateParams)
    Q_PROPERTY(QStringList DeleteParams READ GetDeleteParams WRITE SetDeleteParams)
    Q_PROPERTY(QString KeyField READ GetKeyField WRITE SetKeyField)
    Q_PROPERTY(QXGrids::TQXGridDataEditOptions EditOptions READ GetEditOptions WRITE SetEditOptions)
    Q_PROPERTY(bool AutoCommit READ GetAutoCommit WRITE SetAutoCommit)
    Q_PROPERTY(int DirtyRowCount READ DirtyRowCount)
public:
    explicit TQXKeelsonDataProvider(QObject *owner = nullptr);
    ~TQXKeelsonDataProvider() override;

    int GetRowCount() const override { return int(FValues.size()); }
    int GetFieldCount() const override { return int(FColumns.size()); }
    QStringList GetFieldNames() const override;
    QString GetFieldName(int field) const override;  // "" for a field that does not exist
    int GetFieldIndex(const QString &name) const override;  // the first match, ASCII case ignored
    TQXGridDataRowState GetRowState(int row) const override;
    TQXValue GetData(int row, int field) const override;  // empty when the row or cell is missing
    void SetData(int row, int field, const TQXValue &value) override;
    TQXValueList GetRow(int row) const override;
    void InsertRow(int row, const TQXValueList &values) override;
    void RemoveRow(int row) override;
    // Marks every listed row that exists deleted, as RemoveRow does, then auto-commits once.
    void RemoveRows(const QList<int> &rows) override;
    void UpdateRow(int row, const TQXValueList &values) override;
    bool IsLocal() const override { return true; }
    bool CanUpdateRow(int) const override { return FEditOptions.GetUpadtable(); }
    bool CanAppendRow() const override { return FEditOptions.GetAppendable(); }
    bool CanInsertRow(int) const override { return FEditOptions.GetInsertable(); }
    bool CanDeleteRow(int) const override { return FEditOptions.GetDeletable(); }
    bool CanUpdateField(int) const override { return true; }

    // Reads the table: procedure Service with the pairs of names and values (the first
    // min(names, values); of a repeated name its first value). Replaces the table, forgets every
    // row state, then one OnDataReset. On failure nothing changes.
    void Request(const QStringList &names = {}, const TQXValueList &values = {});
    void Commit();
    void Rollback();
    // Calls one procedure with parameters in a batch of its own (named "<proc>:-1"); the
    // answer is not used, but an error answer raises.
    void CallService(const QString &proc, const QStringList &names = {}, const TQXValueList &values = {});
    // Calls several procedures in one batch, so the service runs them in one transaction:
    // procedure i with the pairs of names[i] and values[i] (none where the lists are shorter),
    // named "<proc>:<i>". Gives the results by i.
    QMap<int, TQXValue> CallServices(const QStringList &procs, const QList<QStringList> &names = {},
                                     const QList<TQXValueList> &values = {});

    int DirtyRowCount() const { return int(FRowStates.size()); }
    QList<int> GetDirtyRows() const;  // ascending

    QString GetCreateService() const { return FCreateService; }
    void SetCreateService(const QString &value) { FCreateService = value; }
    QString GetUpdateService() const { return FUpdateService; }
    void SetUpdateService(const QString &value) { FUpdateService = value; }
    QString GetDeleteService() const { return FDeleteService; }
    void SetDeleteService(const QString &value) { FDeleteService = value; }
    // Parameter maps, one "param=field" (or "param" for a field of the same name) per line.
    QStringList GetCreateParams() const { return FCreateParams; }
    void SetCreateParams(const QStringList &value) { FCreateParams = value; }
    QStringList GetUpdateParams() const { return FUpdateParams; }
    void SetUpdateParams(const QStringList &value) { FUpdateParams = value; }
    QStringList GetDeleteParams() const { return FDeleteParams; }
    void SetDeleteParams(const QStringList &value) { FDeleteParams = value; }
    QString GetKeyField() const { return FKeyField; }
    void SetKeyField(const QString &value) { FKeyField = value; }
    const TQXGridDataEditOptions &GetEditOptions() const { return FEditOptions; }
    TQXGridDataEditOptions &EditOptions() { return FEditOptions; }
    void SetEditOptions(const TQXGridDataEditOptions &value) { FEditOptions.Assign(value); }
    bool GetAutoCommit() const { return FAutoCommit; }
    // Switching it on commits the pending changes at once (when UpdateService is set); should
    // that fail, it stays off and the changes stay pending.
    void SetAutoCommit(bool value);

    TQXKeelsonRequestEvent OnRequestCreate;
    TQXKeelsonRequestEvent OnRequestUpdate;
    TQXKeelsonRequestEvent OnRequestDelete;

private:
    using ParamMap = QList<QPair<QString, QString>>;  // parameter -> field, first line wins
    static ParamMap BuildParamMap(const QStringList &lines);

    pugi::xml_node Cell(int row, int field) const;
    bool HasRow(int row) const { return row >= 0 && row < GetRowCount(); }
    void RememberValues(int row);
    // Marks an untouched row updated; true when its state changed.
    bool MarkUpdated(int row);
    void AutoCommitStep();
    void RemoveRowElement(int row);
    void ForgetChanges();

    std::unique_ptr<pugi::xml_document> FDocument;  // the last table answer
    std::vector<pugi::xml_node> FColumns;           // field i is FColumns[i]
    pugi::xml_node FValueRoot;                      // holds the row elements
    std::vector<pugi::xml_node> FValues;            // row i is FValues[i]
    std::map<int, TQXGridDataRowState> FRowStates;  // dirty rows only
    std::map<int, TQXValueList> FUpdateBuffer;      // row -> values before its first change
    QSet<int> FCreatedThenDeleted;                  // deleted rows the service never saw
    std::vector<std::unique_ptr<pugi::xml_document>> FAttachDocs;  // kept with the provider
    QString FCreateService;
    QStringList FCreateParams;
    QString FUpdateService;
    QStringList FUpdateParams;
    QString FDeleteService;
    QStringList FDeleteParams;
    QString FKeyField;
    TQXGridDataEditOptions FEditOptions;
    bool FAutoCommit = false;
};

} // namespace QXGrids

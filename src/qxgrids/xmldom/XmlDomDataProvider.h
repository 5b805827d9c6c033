#pragma once

#include <qxgrids/data/DataProvider.h>

#include <pugixml.hpp>

#include <memory>

namespace QXGrids {

// ============================================================================================
// TQXXmlDomDataProvider: elements of an XML document as read-only rows of text cells.
//
// The nodes a node path (XPath) selects are the rows, in document order. The child nodes of the
// first row are the fields, named after them ("#text" and "#cdata-section" for text); the cells
// of a row are its child nodes by position, whatever their names. A cell is the value of the
// child's first child node (for <a>text</a>, "text"); a missing child, or one without children,
// reads "".
//
// The document is shared, never changed; the application must not change it while it is shown
// (nodes would be left dangling) but set it again after changing it. Each new document or path
// tells listeners with one reset.
//
// FileName loads a document from a file (after loading ends, when set inside a loading bracket),
// see ParseDocument; a file that cannot be read or parsed leaves no rows, tells listeners with a
// reset and raises the error. An invalid node path raises EArgumentException
// "Invalid node path "<path>": <reason>" and changes nothing.
// ============================================================================================
class TQXXmlDomDataProvider : public TQXGridDataProvider {
    Q_OBJECT
    Q_PROPERTY(QString FileName READ GetFileName WRITE SetFileName)
    Q_PROPERTY(QString DataPath READ GetDataPath WRITE SetDataPath)
public:
    using TQXXmlDocument = std::shared_ptr<const pugi::xml_document>;

    explicit TQXXmlDomDataProvider(QObject *owner = nullptr);
    ~TQXXmlDomDataProvider() override;

    void SetDocument(TQXXmlDocument document, const QString &dataPath);
    const TQXXmlDocument &GetDocument() const { return FDocument; }

    // Parses the bytes of an XML document. The encoding comes from a byte-order mark, from the
    // first bytes of UTF-16 or UTF-32 text, or from the XML declaration (UTF-8 without one);
    // other encodings, such as EUC-KR, are converted to UTF-8 first, and bytes invalid in the
    // encoding are an error. No DTD is processed and no entity other than the predefined ones
    // and character references is expanded, so nothing outside the document is read. A
    // malformed document raises "XML parse error in <sourceName> at offset <n> (line <l>,
    // column <c>): <reason>", counting characters of the decoded text from 0, lines and
    // columns from 1.
    static std::shared_ptr<pugi::xml_document> ParseDocument(const QByteArray &bytes,
                                                             const QString &sourceName = QString());
    // Reads FileName again; nothing without one.
    void Load();

    QString GetFileName() const { return FFileName; }
    void SetFileName(const QString &value);
    QString GetDataPath() const { return FDataPath; }
    void SetDataPath(const QString &value);  // selects the rows anew in the current document

    int GetRowCount() const override { return int(FNodes.size()); }
    int GetFieldCount() const override { return int(FProps.size()); }
    QStringList GetFieldNames() const override { return FProps; }
    QString GetFieldName(int field) const override;
    int GetFieldIndex(const QString &fieldName) const override;  // ASCII case ignored, first match
    TQXValue GetData(int row, int field) const override;
    void SetData(int, int, const TQXValue &) override {}
    TQXValueList GetRow(int row) const override;  // the row's cells, one per field
    TQXGridDataRowState GetRowState(int) const override { return RowStateNone; }
    void InsertRow(int, const TQXValueList &) override {}
    void RemoveRow(int) override {}
    void RemoveRows(const QList<int> &) override {}
    void UpdateRow(int, const TQXValueList &) override {}
    bool IsLocal() const override { return true; }
    bool CanUpdateRow(int) const override { return false; }
    bool CanUpdateField(int) const override { return false; }

protected:
    void Loaded() override;

private:
    void CheckRow(int row) const;
    void CheckField(int field) const;

    TQXXmlDocument FDocument;
    pugi::xpath_node_set FNodes;  // the rows
    QStringList FProps;
    QString FFileName;
    QString FDataPath;
};

} // namespace QXGrids

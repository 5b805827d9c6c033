#pragma once

#include "StyleContainer.h"

#include <QPointer>

namespace QXGrids {

// The style bag of a grid part: a bag with its inheritance links. Default and Parent are set
// by the grid before painting (setting them does not notify) and must outlive every read. The
// reference is a shared style object whose bag is consulted before them; its changes are
// passed on as changes of these styles, and its destruction drops the link (STYLE_ALL).
class TQXGridViewStyles : public TQXGridStyleBag {
public:
    explicit TQXGridViewStyles(QObject *owner = nullptr, const QString &name = QString());
    ~TQXGridViewStyles() override;

    TQXGridStyleBag *GetDefault() const { return GetDefaultBag(); }
    void SetDefault(TQXGridStyleBag *value) { SetDefaultBag(value); }
    TQXGridStyleBag *GetParent() const { return GetParentBag(); }
    // Raises EArgumentException when the styles would become their own ancestor.
    void SetParent(TQXGridStyleBag *value) { SetParentBag(value); }
    TQXGridStyleObject *GetReference() const { return FReference; }
    void SetReference(TQXGridStyleObject *value);

    QString ClassName() const override { return QStringLiteral("TQXGridViewStyles"); }
    QStringList GetNames() const override;

protected:
    bool ReadProperty(const QString &name, QString &text) const override;
    bool WriteProperty(const QString &name, const QString &text) override;

private:
    // Forwards the reference's notifications; a member so that the styles' own listener
    // interface stays free for their owner.
    class TRefListener : public TQXGridStyleContainerListener {
    public:
        explicit TRefListener(TQXGridViewStyles &styles) : FStyles(styles) {}
        void StyleChanged(TQXGridStyleBag *sender, TQXGridViewStyleEntry styleEntry) override;
        void Dispose(TQXGridStyleContainer *sender) override;

    private:
        TQXGridViewStyles &FStyles;
    };

    TQXGridStyleObject *FReference = nullptr;  // not owned
    TRefListener FRefListener{*this};
};

} // namespace QXGrids

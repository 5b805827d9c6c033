// Arbitrary dynamic styles: the first line is the criteria, the rest the styles text. Setting
// either may be refused only with the library's exceptions and must then leave the item as it
// was; an accepted styles text has distinct keys; applying to cells of several kinds of value
// may raise only the library's exceptions. Nothing may crash, leak or hit undefined behaviour.
#include <qxgrids/common/Exceptions.h>
#include <qxgrids/expressions/ExpressionRuntime.h>
#include <qxgrids/styles/DynamicStyle.h>
#include <qxgrids/styles/StyleBag.h>

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

using namespace QXGrids;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

class CellRuntime : public TQXExpressionRuntime {
public:
    CellRuntime()
    {
        AddIdent(0, QStringLiteral("value"));
        AddIdent(1, QStringLiteral("row"));
    }
    TQXValue EvaluateIdent(int ident) override { return ident == 0 ? value : TQXValue(row); }
    TQXValue EvaluateIndexer(int ident, const TQXValue &indexer) override
    {
        return ident == 0 ? TQXValue::Add(value, indexer) : TQXExpressionRuntime::EvaluateIndexer(ident, indexer);
    }
    TQXValue value;
    int row = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *app = new QGuiApplication(*argc, *argv);  // kept for the process
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const QString criteria = lineEnd < 0 ? text : text.left(lineEnd);
    const QString styles = lineEnd < 0 ? QString() : text.mid(lineEnd + 1);

    TQXGridDynamicStyleCollection collection;
    collection.Add(QStringLiteral("row mod 2 = 0"), QStringLiteral("PaddingLeft=1"));
    TQXGridDynamicStyle *item = collection.Add();
    item->SetCriteria(QStringLiteral("value > 0"));
    item->SetStyles(QStringLiteral("PaddingTop=2"));
    try {
        item->SetCriteria(criteria);
        Check(item->GetCriteria() == criteria);
        Check(item->HasExpression() == !criteria.isEmpty());
    } catch (const Exception &) {
        Check(item->GetCriteria() == QStringLiteral("value > 0"));
        Check(item->HasExpression());
    }
    try {
        item->SetStyles(styles);
        Check(item->GetStyles() == styles);
        const auto &map = item->GetStyleMap();
        for (std::size_t i = 0; i < map.size(); ++i) {
            for (std::size_t j = i + 1; j < map.size(); ++j)
                Check(map[i].first.compare(map[j].first, Qt::CaseInsensitive) != 0);
        }
    } catch (const Exception &) {
        Check(item->GetStyles() == QStringLiteral("PaddingTop=2"));
        Check(item->GetStyleMap().size() == 1);
    }

    CellRuntime runtime;
    TQXGridStyleBag target;
    const TQXValue values[] = {TQXValue(), TQXValue::Null(), TQXValue(-3), TQXValue(2.5), TQXValue(true),
                               TQXValue(QStringLiteral("10")), TQXValue(QStringLiteral("abc"))};
    for (const TQXValue &value : values) {
        runtime.value = value;
        ++runtime.row;
        target.ClearValues();
        try {
            collection.ApplyTo(runtime, target);
        } catch (const Exception &) {
        }
    }
    collection.ResetStyles();
    return 0;
}

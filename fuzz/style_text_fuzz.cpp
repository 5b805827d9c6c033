// Arbitrary text read as a colour, stroke, fill and font, and written by name into every
// property of a style bag. Errors must be the library's exceptions; nothing may crash, leak or
// hit undefined behaviour; a refused text must leave the bag unchanged, and whatever a bag
// accepted must print a text that reads back to the same print.
#include <qxgrids/common/Exceptions.h>
#include <qxgrids/drawing/Color.h>
#include <qxgrids/drawing/Fill.h>
#include <qxgrids/drawing/Font.h>
#include <qxgrids/drawing/Stroke.h>
#include <qxgrids/styles/StyleEntryTable_p.h>
#include <qxgrids/styles/StylesAgent.h>
#include <qxgrids/styles/ViewStyles.h>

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

template <class Fn>
void Try(Fn &&fn)
{
    try {
        fn();
    } catch (const Exception &) {
    }
}

// A printed text form must read back to the same print.
template <class Parse>
void CheckRoundTrip(const QString &printed, Parse parse)
{
    const auto again = parse(printed);
    Check(again != nullptr && again->ToString() == printed);
}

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

    Try([&] {
        const TQXColor color = TQXColor::Parse(text);
        Check(TQXColor::Parse(color.ToString()) == color);
    });
    Try([&] {
        if (const auto stroke = TQXStroke::CreateFrom(text))
            CheckRoundTrip(stroke->ToString(), [](const QString &t) { return TQXStroke::CreateFrom(t); });
    });
    Try([&] {
        if (const auto fill = TQXFill::CreateFrom(text)) {
            CheckRoundTrip(fill->ToString(), [](const QString &t) { return TQXFill::CreateFrom(t); });
            if (auto *gradient = dynamic_cast<TQXLinearGradientBrush *>(fill.get()))
                gradient->Recreate(qreal(size) - 7.5, -qreal(size), qreal(size) / 3, 0.5);
        }
    });
    Try([&] {
        if (const auto font = TQXFont::CreateFrom(text)) {
            CheckRoundTrip(font->ToString(), [](const QString &t) { return TQXFont::CreateFrom(t); });
            (void)font->GetHeight();
        }
    });

    // Every property by name, and the text itself as a name.
    TQXGridViewStyles parent;
    TQXGridViewStyles bag;
    bag.SetParent(&parent);
    TQXGridStylesAgent agent(&bag);
    for (const QString &name : bag.GetNames()) {
        const QString before = bag.GetValue(name);
        const TQXGridViewStyleSet ownBefore = bag.GetValues();
        try {
            agent.SetValue(name, text);
            // Accepted: the print reads back the same in another bag.
            if (TQXStyleEntryTable::Find(name) != nullptr) {
                const QString printed = bag.GetValue(name);
                parent.SetValue(name, printed);
                Check(parent.GetValue(name) == printed);
            }
        } catch (const Exception &) {
            Check(bag.GetValue(name) == before);
            Check(bag.GetValues() == ownBefore);
        }
    }
    Try([&] { agent.SetValue(text, text); });
    Try([&] { (void)bag.GetValue(text); });
    (void)TQXGridStylesAgent::GetEntry(text);
    (void)TQXGridStylesAgent::GetDescription(text);

    TQXGridStyleBag copy;
    copy.Assign(bag);
    Check(copy.GetValues() == bag.GetValues());
    bag.RepackGraphicEntities(true);
    return 0;
}

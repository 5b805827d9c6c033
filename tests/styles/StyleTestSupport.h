/*
 * Test helpers for style bags. RecordingListener keeps every StyleChanged call in two parallel
 * vectors, one for senders and one for entries, so a test can compare exactly what was sent.
 * OwnValues lists a bag's own values by property name.
 */
#pragma once

#include <qxgrids/styles/StyleBag.h>
#include <qxgrids/styles/StylesAgent.h>

#include <QStringList>

#include <vector>

namespace QXTest {

// Records every notification a bag sends.
class RecordingListener : public QXGrids::TQXGridViewStyleChangeListener {
public:
    // Pushes the sender and the entry at the same time, so index i of Senders and index i of
    // Entries always describe the same notification.
    void StyleChanged(QXGrids::TQXGridStyleBag *sender, QXGrids::TQXGridViewStyleEntry styleEntry) override
    {
        Senders.push_back(sender);
        Entries.push_back(styleEntry);
    }
    // Tests call this right after AddListener, so that later checks see only the notifications
    // caused by the step under test.
    void Reset()
    {
        Senders.clear();
        Entries.clear();
    }

    std::vector<QXGrids::TQXGridStyleBag *> Senders;
    std::vector<QXGrids::TQXGridViewStyleEntry> Entries;
};

// "Name=text" for every own value of a bag, in entry order; none prints as "Name=".
inline QStringList OwnValues(const QXGrids::TQXGridStyleBag &bag)
{
    using namespace QXGrids;
    QStringList values;
    // Walks entries by their integer values from VISIBILITY_STYLE to FIGURE_DISABLED_BACKGROUND.
    // The output is therefore in enum order, whatever order GetNames returns.
    for (int e = VISIBILITY_STYLE; e <= FIGURE_DISABLED_BACKGROUND; ++e) {
        const auto entry = TQXGridViewStyleEntry(e);
        if (!bag.HasValue(entry))
            continue;
        // Looks up the name of each entry by scanning every registered name. An entry with no name
        // is skipped even when it has a value.
        for (const QString &name : TQXGridStylesAgent::GetNames()) {
            if (TQXGridStylesAgent::GetEntry(name) == entry)
                values << name + QLatin1Char('=') + bag.GetValue(name);
        }
    }
    return values;
}

} // namespace QXTest

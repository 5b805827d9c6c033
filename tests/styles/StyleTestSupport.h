#pragma once

#include <qxgrids/styles/StyleBag.h>

#include <vector>

namespace QXTest {

// Records every notification a bag sends.
class RecordingListener : public QXGrids::TQXGridViewStyleChangeListener {
public:
    void StyleChanged(QXGrids::TQXGridStyleBag *sender, QXGrids::TQXGridViewStyleEntry styleEntry) override
    {
        Senders.push_back(sender);
        Entries.push_back(styleEntry);
    }
    void Reset()
    {
        Senders.clear();
        Entries.clear();
    }

    std::vector<QXGrids::TQXGridStyleBag *> Senders;
    std::vector<QXGrids::TQXGridViewStyleEntry> Entries;
};

} // namespace QXTest

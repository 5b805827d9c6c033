#pragma once

#include <QPoint>
#include <QString>

namespace QXGrids {

class TQXGridView;

// ============================================================================================
// TQXGridHintManager: the grid's hint window (through the host dialogs, so tests can answer
// it). One hint at a time, remembered by the object it is about, so hovering over the same
// object does not show it again.
// ============================================================================================
class TQXGridHintManager {
public:
    static constexpr int MaxWidth = 300;

    explicit TQXGridHintManager(TQXGridView *owner) : FOwner(owner) {}
    ~TQXGridHintManager();

    TQXGridView *GetOwner() const { return FOwner; }
    // The object the shown hint is about; null while none shows.
    const void *GetData() const { return FData; }

    // Shows the hint with its top-left corner at the grid's client point (x, y), its text
    // wrapped to MaxWidth pixels; nothing when a hint about the same object shows.
    void Show(int x, int y, const void *data, const QString &hint);
    void Hide();

    // The text broken into lines no wider than `width` pixels in the hint font.
    static QString WrapText(const QString &text, int width);

private:
    TQXGridView *FOwner;
    const void *FData = nullptr;
    bool FShowing = false;
};

} // namespace QXGrids

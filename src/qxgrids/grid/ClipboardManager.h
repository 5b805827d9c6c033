#pragma once

namespace QXGrids {

class TQXGridView;

// ============================================================================================
// TQXGridClipboardManager: what the grid's Copy, Cut and Paste call; the clipboard formats are
// the concrete manager's.
// ============================================================================================
class TQXGridClipboardManager {
public:
    explicit TQXGridClipboardManager(TQXGridView *owner) : FOwner(owner) {}
    virtual ~TQXGridClipboardManager() = default;
    TQXGridClipboardManager(const TQXGridClipboardManager &) = delete;
    TQXGridClipboardManager &operator=(const TQXGridClipboardManager &) = delete;

    TQXGridView *GetOwner() const { return FOwner; }
    virtual void Copy() = 0;
    virtual void Cut() = 0;
    virtual void Paste() = 0;

private:
    TQXGridView *FOwner;
};

} // namespace QXGrids

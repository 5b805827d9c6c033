#pragma once

namespace QXGrids {

// The loading bracket: properties set between BeginLoading() and EndLoading() are taken as
// stored settings, and Loaded() runs once when the outermost bracket closes, so a component
// can defer work that depends on several properties until all of them are in place.
class TQXLoadable {
public:
    virtual ~TQXLoadable() = default;

    void BeginLoading() { ++FLoadingCount; }
    // Closes one bracket; the outermost one calls Loaded(). An unbalanced call is ignored.
    void EndLoading();
    bool IsLoading() const { return FLoadingCount > 0; }

protected:
    virtual void Loaded() {}

private:
    int FLoadingCount = 0;
};

} // namespace QXGrids

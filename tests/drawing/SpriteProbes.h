#pragma once

#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/drawing/Fill.h>
#include <qxgrids/drawing/Font.h>
#include <qxgrids/drawing/Sprite.h>
#include <qxgrids/drawing/SpriteControl.h>
#include <qxgrids/drawing/Stroke.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <utility>

// Sprites and a control that write what happens to them into a shared log.
namespace QXTest {

using namespace QXGrids;

// Writes "draw", "hover" (on/off), "activate" and "deactivate" lines with its name into a
// shared log.
template <class Base> class Logged : public Base {
public:
    explicit Logged(const QString &name, QStringList *log = nullptr) : Base(name), Log(log) {}
    QStringList *Log;

protected:
    void Note(const QString &what)
    {
        if (Log)
            Log->append(what + QLatin1Char(' ') + this->GetName());
    }
    void DoDraw(TQXDrawingContext &) override { Note(QStringLiteral("draw")); }
    void HoveredChanged() override
    {
        if (Log)
            Log->append(QStringLiteral("hover ") + this->GetName() + (this->GetHovered() ? " on" : " off"));
    }
    void DoActivated() override { Note(QStringLiteral("activate")); }
    void DoDeactivated() override { Note(QStringLiteral("deactivate")); }
};

using ProbeElement = Logged<TQXSpriteElement>;

// Also fills its rectangle with its own colour, outlines it and writes its name.
class ProbeSprite : public Logged<TQXSprite> {
public:
    explicit ProbeSprite(const QString &name, QStringList *log = nullptr, QRgb colour = 0xFF336699u)
        : Logged<TQXSprite>(name, log), Fill(colour)
    {
    }

    TQXSolidBrush Fill;
    bool Throw = false;
    bool DrawName = true;
    bool LastSmoothing = false;

protected:
    void DoDraw(TQXDrawingContext &context) override
    {
        Logged<TQXSprite>::DoDraw(context);
        LastSmoothing = context.GetSmoothing();
        if (Throw)
            throw std::runtime_error("sprite failed to draw");
        context.DrawRect(&Fill, TQXStroke::Black(), 0.0f, 0.0f, GetWidth() - 1, GetHeight() - 1);
        if (DrawName)
            context.DrawText(GetName(), TQXFont::Default9(), TQXFill::Black(), 2.0f, 2.0f);
    }
};

// Logs invalidations, hover changes, keys and the drag callbacks into Out (its own Log unless
// pointed elsewhere, e.g. at a list that outlives it).
class RecordingControl : public TQXSpriteControl {
public:
    using TQXSpriteControl::TQXSpriteControl;
    ~RecordingControl() override { Dispose(); }
    QStringList Log;
    QStringList *Out = &Log;
    bool LogInvalidations = false;
    // Run after the drag callbacks have logged.
    std::function<void(TQXSprite *)> OnDragging, OnCanceled;
    // Run at the start of each paint, where changes to the scene invalidate nothing.
    std::function<void()> OnPrepare;

    void InvalidateElement(TQXSprite *sprite) override
    {
        if (LogInvalidations && sprite)
            Out->append(QStringLiteral("invalidate ") + sprite->GetName());
        TQXSpriteControl::InvalidateElement(sprite);
    }

protected:
    bool PrepareScene() override
    {
        if (OnPrepare)
            OnPrepare();
        return false;
    }
    void DoHoveredChanged() override
    {
        Out->append(QStringLiteral("hovered ") + (GetHovered() ? GetHovered()->GetName() : QStringLiteral("-")));
    }
    void DoKeyDown(int &key, TShiftState) override { Out->append(QStringLiteral("keydown %1").arg(key)); }
    void DoKeyPress(QChar &key) override { Out->append(QStringLiteral("keypress ") + key); }
    void DoKeyUp(int &key, TShiftState) override { Out->append(QStringLiteral("keyup %1").arg(key)); }
    void ElementDragCompleted(TQXSprite *sprite, float x, float y) override
    {
        Out->append(QStringLiteral("completed %1 %2,%3").arg(sprite->GetName()).arg(x).arg(y));
    }
    void ElementDragging(TQXSprite *sprite, float x, float y) override
    {
        TQXSpriteControl::ElementDragging(sprite, x, y);
        if (OnDragging)
            OnDragging(sprite);
    }
    void ElementDragCanceled(TQXSprite *sprite) override
    {
        Out->append(QStringLiteral("canceled ") + sprite->GetName());
        if (OnCanceled)
            OnCanceled(sprite);
    }
};

// A T (a probe sprite by default) owned by the control, logging into its Log, placed and added.
template <class T = ProbeSprite, class... Args>
T *AddProbe(RecordingControl &control, const QString &name, const QRectF &bounds, Args &&...args)
{
    auto *sprite = TQXSprite::Create<T>(control, name, &control.Log, std::forward<Args>(args)...);
    sprite->SetBounds(bounds);
    control.AddElement(sprite);
    return sprite;
}

} // namespace QXTest

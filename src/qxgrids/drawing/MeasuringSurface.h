#pragma once

class QPaintDevice;

namespace QXGrids {

// The shared surface that text is measured on: a small 96-dpi image, so that point sizes give
// the pixel sizes of the original platform whatever the screen says. Created on first use
// (needs a QGuiApplication) and kept for the process.
class TQXMeasuringSurface {
public:
    static QPaintDevice *Device();
};

} // namespace QXGrids

#pragma once

// The pictures of the row indicator, used only inside the library.

namespace QXGrids {

class TQXImageList;

// Three 11 x 11 pictures, in this order: a black triangle pointing right (the focused row), a
// page with a folded corner and lines of text (a row being edited), a blank page with a folded
// corner (a new row). Painted once, at the first call, and kept for the process.
const TQXImageList &IndicatorImages();

} // namespace QXGrids

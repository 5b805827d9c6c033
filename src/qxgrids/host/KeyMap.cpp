/*
 * Translates Qt key codes, modifiers and mouse buttons into the virtual keys, shift states and
 * mouse buttons the rest of the library works with. VirtualKey tries the numeric-pad codes first
 * when the keypad modifier is set, then the computed ranges for digits, letters and function keys,
 * then the table of keys whose codes differ. ShiftState and MouseButton are stateless mappings of
 * flags and enums.
 */
#include "KeyMap.h"

namespace QXGrids {

namespace {

// One Qt key and its virtual key; several Qt keys may share a virtual key, such as Return and
// Enter, or a shifted symbol and its unshifted key.
struct KeyPair {
    int QtKey;
    int Virtual;
};

// Keys whose codes differ in the two numberings; letters, digits and F-keys are computed.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB}, {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU}, {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END}, {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT}, {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP}, {Qt::Key_Meta, VK_LWIN}, {Qt::Key_Menu, VK_APPS}, {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL}, {Qt::Key_Semicolon, VK_OEM_1}, {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Plus, VK_OEM_PLUS}, {Qt::Key_Equal, VK_OEM_PLUS}, {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA}, {Qt::Key_Minus, VK_OEM_MINUS}, {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Greater, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2}, {Qt::Key_QuoteLeft, VK_OEM_3}, {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_BraceLeft, VK_OEM_4}, {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5}, {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7}, {Qt::Key_QuoteDbl, VK_OEM_7},
};

// Keypad keys that have numeric-pad codes of their own.
constexpr KeyPair kKeypad[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD}, {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Comma, VK_SEPARATOR}, {Qt::Key_Slash, VK_DIVIDE},
};

} // namespace

int TQXKeyMap::VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // A keypad key found in neither keypad rule falls through to the ordinary mapping, so a keypad
    // arrow still gives VK_LEFT and the like.
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        // Qt's digit codes run consecutively, so an offset carries over: keypad Key_7 is Key_0 + 7
        // and becomes VK_NUMPAD0 + 7 = 0x67.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return VK_NUMPAD0 + (qtKey - Qt::Key_0);
        for (const KeyPair &k : kKeypad)
            if (k.QtKey == qtKey)
                return k.Virtual;
    }
    // Same offset rule for the main row: Key_C is Key_A + 2 and becomes VK_A + 2 = 0x43; Key_F24
    // becomes VK_F1 + 23 = 0x87.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return VK_0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return VK_A + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + (qtKey - Qt::Key_F1);
    // Linear search; the first matching pair wins, so outside the keypad Key_Plus maps to
    // VK_OEM_PLUS.
    for (const KeyPair &k : kKeys)
        if (k.QtKey == qtKey)
            return k.Virtual;
    // Any Qt key in none of the rules above.
    return VK_NONE;
}

// Only Shift, Alt and Control and the left, right and middle buttons are carried over; other
// modifiers and buttons are dropped, and ssDouble comes solely from the caller.
TShiftState TQXKeyMap::ShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool doubleClick)
{
    TShiftState state;
    state.setFlag(ssShift, modifiers.testFlag(Qt::ShiftModifier));
    state.setFlag(ssAlt, modifiers.testFlag(Qt::AltModifier));
    state.setFlag(ssCtrl, modifiers.testFlag(Qt::ControlModifier));
    state.setFlag(ssLeft, buttons.testFlag(Qt::LeftButton));
    state.setFlag(ssRight, buttons.testFlag(Qt::RightButton));
    state.setFlag(ssMiddle, buttons.testFlag(Qt::MiddleButton));
    state.setFlag(ssDouble, doubleClick);
    return state;
}

// Any button other than right or middle, including no button, maps to mbLeft.
TMouseButton TQXKeyMap::MouseButton(Qt::MouseButton button)
{
    return button == Qt::RightButton ? mbRight : button == Qt::MiddleButton ? mbMiddle : mbLeft;
}

} // namespace QXGrids

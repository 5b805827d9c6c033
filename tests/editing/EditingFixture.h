#pragma once

// A shown, active grid over rows ("abc", "one"), ("def", "two") under columns A and B, over an
// editable item source; A edits with a line editor, B with a multi-line one. Keys go to the
// focused widget as a keyboard would send them; the grid's edit events and the keys it hears
// from its editors are written down.

#include "grid/TestEditor.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/editing/CellEditors.h>
#include <qxgrids/grid/Column.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/model/EditableItemProvider.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include <memory>

namespace QXTest {

using namespace QXGrids;

struct EditingFixture {
    EditingFixture()
    {
        data.InsertColumns(0, 2, QStringLiteral("A,B"), QStringLiteral("s,s"));
        data.InsertRow(0, {TQXValue(QStringLiteral("abc")), TQXValue(QStringLiteral("one"))});
        data.InsertRow(1, {TQXValue(QStringLiteral("def")), TQXValue(QStringLiteral("two"))});
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        source = TQXGridEditableItemProvider::Create(grid->GetOwnedItemProvider());
        grid->SetItemSource(source.get());
        a = grid->AddDataColumn();
        a->SetFieldName(QStringLiteral("A"));
        b = grid->AddDataColumn();
        b->SetFieldName(QStringLiteral("B"));
        a->SetEditor(&line);
        b->SetEditor(&memo);
        grid->resize(400, 300);
        grid->show();
        grid->activateWindow();
        active = QTest::qWaitForWindowActive(grid);
        QXTest::RecordEdits(grid, log);
        grid->OnKeyDown = [this](int &key, TShiftState) { heard << key; };
    }
    ~EditingFixture()
    {
        delete grid;
        source.reset();
    }


    void Focus(int row, TQXGridColumn *column) { grid->SetFocusedIndex(TQXGridCellIndex(grid, row, column), true); }
    static QWidget *Focused() { return QApplication::focusWidget(); }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Focused(), key, modifiers);
    }
    // Letters and digits as typed on a plain layout.
    static void Type(const char *text) { QTest::keyClicks(Focused(), QString::fromLatin1(text)); }
    // A character a layout types directly, without an input method.
    static void TypeChar(QChar c)
    {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(Focused(), &press);
    }
    // An input method composing `preedit`, then committing `commit`.
    static void Compose(const QString &preedit, const QString &commit)
    {
        QInputMethodEvent composing(preedit, {});
        QApplication::sendEvent(Focused(), &composing);
        QInputMethodEvent done;
        done.setCommitString(commit);
        QApplication::sendEvent(Focused(), &done);
    }
    QString Stored(int row, int field) const { return data.GetData(row, field).ToString(); }

    TQXSimpleDataProvider data;
    TQXGridView *grid = new TQXGridView();
    std::unique_ptr<TQXGridEditableItemProvider> source;
    TQXGridDataColumn *a = nullptr, *b = nullptr;
    TQXLineCellEditor line;
    TQXMultiLineCellEditor memo;
    QStringList log;
    QList<int> heard;  // virtual keys the grid heard from its editors
    bool active = false;
};

} // namespace QXTest

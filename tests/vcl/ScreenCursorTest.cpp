// Screen->Cursor over Qt's override cursor: the hourglass is pushed once, and
// the default pops only the cursor this screen pushed.

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <optional>
#include <vector>
#include "vcl/Forms.h"

namespace {

std::optional<Qt::CursorShape> TopCursor()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (!cursor) return std::nullopt;
    return cursor->shape();
}

void PopAll()
{
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

struct CursorRow {
    const char* Name;
    bool OtherPushedFirst;             // someone else's cross cursor below ours
    std::vector<TCursor> Assignments;  // to Screen->Cursor, in order
    std::optional<Qt::CursorShape> Top;
    int Depth;                         // override cursors left on the stack
};

TEST(ScreenCursorTest, TheDefaultPopsOnlyTheHourglassItPushed)
{
    const std::vector<CursorRow> rows = {
        {"hourglass", false, {crHourGlass}, Qt::WaitCursor, 1},
        {"hourglass then default", false, {crHourGlass, crDefault}, std::nullopt, 0},
        {"hourglass twice then default", false, {crHourGlass, crHourGlass, crDefault}, std::nullopt, 0},
        {"default twice over another's cursor", true, {crDefault, crDefault}, Qt::CrossCursor, 1},
        {"hourglass, default, default over another's cursor", true, {crHourGlass, crDefault, crDefault}, Qt::CrossCursor, 1},
        {"hourglass over another's cursor", true, {crHourGlass}, Qt::WaitCursor, 2},
    };
    for (const CursorRow& row : rows) {
        SCOPED_TRACE(row.Name);
        PopAll();
        Screen->Cursor = crDefault;
        if (row.OtherPushedFirst) QGuiApplication::setOverrideCursor(Qt::CrossCursor);
        for (TCursor cursor : row.Assignments) Screen->Cursor = cursor;
        EXPECT_EQ(Screen->Cursor, row.Assignments.back());
        EXPECT_EQ(TopCursor(), row.Top);
        int depth = 0;
        while (QGuiApplication::overrideCursor()) {
            QGuiApplication::restoreOverrideCursor();
            ++depth;
        }
        EXPECT_EQ(depth, row.Depth);
        Screen->Cursor = crDefault;  // forget the push just undone by hand
    }
    PopAll();
}

}  // namespace

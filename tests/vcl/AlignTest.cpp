// Align: alTop and alBottom controls keep their height at their edge over the
// full width of the parent's client area, alClient fills what is left, and
// every other control keeps its place and size, on every resize.

#include <QWidget>
#include <gtest/gtest.h>
#include <vector>
#include "vcl/Align.h"

namespace {

QWidget* Child(QWidget& Parent, const char* Align, QRect Geometry)
{
    auto* child = new QWidget(&Parent);
    if (Align) child->setProperty("Align", QString::fromLatin1(Align));
    child->setGeometry(Geometry);
    return child;
}

struct SizeRow {
    const char* Name;
    QSize Size;
};

TEST(AlignTest, AlignedControlsFollowTheParentsClientArea)
{
    const int border = 4;
    QWidget parent;
    parent.setContentsMargins(border, border, border, border);
    parent.resize(400, 300);
    QWidget* top = Child(parent, "alTop", {0, 0, 50, 30});
    QWidget* secondTop = Child(parent, "alTop", {0, 100, 50, 10});
    QWidget* bottom = Child(parent, "alBottom", {0, 250, 50, 20});
    QWidget* client = Child(parent, "alClient", {0, 0, 10, 10});
    QWidget* fixed = Child(parent, nullptr, {70, 80, 90, 25});
    InstallAlignment(parent);
    parent.show();  // a hidden widget gets its resize events when it is shown

    const std::vector<SizeRow> rows = {
        {"as designed", {400, 300}},
        {"wider and taller", {900, 700}},
        {"smaller", {200, 120}},
    };
    for (const SizeRow& row : rows) {
        SCOPED_TRACE(row.Name);
        parent.resize(row.Size);
        const int width = row.Size.width() - 2 * border;
        const int height = row.Size.height() - 2 * border;
        EXPECT_EQ(top->geometry(), QRect(border, border, width, 30));
        EXPECT_EQ(secondTop->geometry(), QRect(border, border + 30, width, 10)) << "alTop controls stack in the order of their tops";
        EXPECT_EQ(bottom->geometry(), QRect(border, border + height - 20, width, 20));
        EXPECT_EQ(client->geometry(), QRect(border, border + 40, width, height - 60));
        EXPECT_EQ(fixed->geometry(), QRect(70, 80, 90, 25));
    }
}

}  // namespace

// The main window as it comes up: its components with their kinds, parents,
// texts, places and states; the bindings of their events; the caption, the
// first page and the help page; resizing and the Tab order.

#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QWebEnginePage>
#include <optional>
#include "KestraneVersion.h"
#include "MainWindowFixture.h"

namespace {

// Compares the running main window with tables of expected values, finding most components by
// object name under Form1 and reading the rest through its members. The fixture starts the program
// and shows the window before each test and destroys the forms afterwards, so a test may cut event
// bindings, resize the window or fill lists without touching the next one. FirstPage holds design
// coordinates, and the tests shift direct children of the first page by Sheet before comparing.
// Kinds that are neither button, group box nor label yield an empty text, which is what the rows
// for list boxes, the panel and the progress bar expect.
QString TextOf(QObject* Component)
{
    if (auto* button = qobject_cast<QAbstractButton*>(Component)) return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(Component)) return group->title();
    if (auto* label = qobject_cast<QLabel*>(Component)) return label->text();
    return QString();
}

// Name, Kind and Parent are read as Latin-1 and Text as UTF-8, so only Text may hold Chinese. The
// defaults let a row stop after Place when the component is shown and has no checked state to
// test.
struct ComponentRow {
    const char* Name;
    const char* Kind;
    const char* Parent;
    const char* Text;
    QRect Place;  // as the window's design gives it, in its parent's client area
    bool Visible = true;
    // Empty means the state is not looked at. A row that sets it must name a QAbstractButton,
    // because the result of the cast is used without a null check.
    std::optional<bool> Checked = std::nullopt;
};

// The inner border of the first page: its controls stand that far in.
constexpr int Sheet = 2;

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Each row is looked up by name, so the order of rows does not affect the result.
const std::vector<ComponentRow>& FirstPage()
{
    static const std::vector<ComponentRow> rows = {
        {"GroupBox2", "TGroupBox", "TabSheet1", "复制到的文件夹(目录)", {0, 202, 740, 177}},
        {"ListBox2", "TListBox", "GroupBox2", "", {8, 15, 633, 154}},
        {"Button3", "TButton", "GroupBox2", "添加文件夹", {645, 16, 90, 25}},
        {"Button4", "TButton", "GroupBox2", "移除文件夹", {645, 46, 90, 25}},
        {"Button7", "TButton", "GroupBox2", "清空列表", {645, 75, 90, 25}},
        {"BtnSaveDirLst", "TButton", "GroupBox2", "导出列表", {645, 104, 90, 25}},
        {"BtnImpDirLst", "TButton", "GroupBox2", "导入列表", {645, 133, 90, 25}},
        {"ListBox3", "TListBox", "GroupBox2", "", {-8, 32, 121, 97}, false},
        {"GroupBox1", "TGroupBox", "TabSheet1", "要复制的文件或文件夹", {0, 0, 740, 196}},
        {"ListBox1", "TListBox", "GroupBox1", "", {10, 16, 631, 169}},
        {"Button1", "TButton", "GroupBox1", "添加文件", {645, 14, 90, 25}},
        {"Button2", "TButton", "GroupBox1", "移除文件(夹)", {645, 74, 90, 25}},
        {"Button6", "TButton", "GroupBox1", "清空列表", {645, 103, 90, 25}},
        {"BtnSaveFileList", "TButton", "GroupBox1", "导出列表", {645, 132, 90, 25}},
        {"BtnImpFileList", "TButton", "GroupBox1", "导入列表", {645, 161, 90, 25}},
        {"Button5", "TButton", "GroupBox1", "添加文件夹", {645, 44, 90, 25}},
        {"GroupBox3", "TGroupBox", "TabSheet1", "复制选项", {0, 388, 362, 77}},
        {"Label1", "TLabel", "GroupBox3", " 目标目录下已有同名文件存在时：", {5, 21, 218, 13}},
        {"BtnEmptyDestFolder", "TSpeedButton", "GroupBox3", "...", {326, 44, 23, 22}, false},
        {"CheckBox1", "TCheckBox", "GroupBox3", "复制时先清空（删除）目标文件夹中的原有内容", {9, 47, 320, 17}, true, false},
        {"Rb1", "TRadioButton", "GroupBox3", "覆盖", {213, 20, 46, 17}, true, true},
        {"Rb2", "TRadioButton", "GroupBox3", "跳过", {262, 20, 50, 17}, true, false},
        {"Rb3", "TRadioButton", "GroupBox3", "询问", {310, 20, 49, 17}, true, false},
        {"Panel1", "TPanel", "TabSheet1", "", {0, 470, 740, 38}},
        {"BtnCopy", "TButton", "Panel1", "开始复制", {320, 5, 100, 25}},
        {"GroupBox4", "TGroupBox", "TabSheet1", "进度", {378, 388, 362, 77}},
        {"ProgressBar1", "TProgressBar", "GroupBox4", "", {45, 31, 297, 22}},
    };
    return rows;
}

TEST_F(MainWindowTest, TheWindowComesUpAsDesigned)
{
    EXPECT_EQ(Form1->Caption, "Kestrane") << "the description's own caption never shows";
    EXPECT_EQ(Form1->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(Form1->ClientWidth, 752);
    EXPECT_EQ(Form1->ClientHeight, 543);
    const Qt::WindowFlags flags = Form1->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(Application->MainForm, static_cast<TForm*>(Form1));

    EXPECT_EQ(Form1->PageControl1->ActivePageIndex, 0);
    ASSERT_EQ(Form1->PageControl1->count(), 2);
    EXPECT_EQ(Form1->PageControl1->widget(0), Form1->TabSheet1);
    EXPECT_EQ(Form1->PageControl1->widget(1), Form1->TabSheet2);
    EXPECT_EQ(Form1->PageControl1->tabText(0), QStringLiteral("开始使用"));
    EXPECT_EQ(Form1->PageControl1->tabText(1), QStringLiteral("帮助及使用技巧"));
    EXPECT_EQ(Form1->PageControl1->geometry(), Form1->rect()) << "the pages fill the window";
    EXPECT_EQ(Form1->WebBrowser1->parentWidget(), Form1->TabSheet2);

    // The tabs leave each page its designed client: the controls' fixed
    // places and the bottom-aligned panel meet at the page's bottom edge.
    EXPECT_EQ(Form1->TabSheet1->contentsRect(), QRect(Sheet, Sheet, 740, 508));
    Form1->PageControl1->ActivePageIndex = 1;
    QApplication::processEvents();
    EXPECT_EQ(Form1->TabSheet2->contentsRect(), QRect(4, 4, 736, 504));
    EXPECT_EQ(Form1->WebBrowser1->geometry(), QRect(4, 4, 736, 504));
}

TEST_F(MainWindowTest, EveryComponentHasItsKindParentTextPlaceAndState)
{
    for (const ComponentRow& row : FirstPage()) {
        SCOPED_TRACE(row.Name);
        auto* widget = Form1->findChild<QWidget*>(QString::fromLatin1(row.Name));
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->metaObject()->className(), row.Kind);
        ASSERT_NE(widget->parentWidget(), nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(row.Parent));
        EXPECT_EQ(TextOf(widget), QString::fromUtf8(row.Text));
        const int border = QString::fromLatin1(row.Parent) == QLatin1String("TabSheet1") ? Sheet : 0;
        EXPECT_EQ(widget->geometry(), row.Place.translated(border, border));
        EXPECT_EQ(!widget->isHidden(), row.Visible);
        EXPECT_TRUE(widget->isEnabled());
        if (row.Checked) {
            EXPECT_EQ(qobject_cast<QAbstractButton*>(widget)->isChecked(), *row.Checked);
        }
    }
    EXPECT_EQ(Form1->ListBox1->Items->Count(), 0);
    EXPECT_EQ(Form1->ListBox2->Items->Count(), 0);
    EXPECT_EQ(Form1->ListBox3->Items->Count(), 0);
    EXPECT_EQ(Form1->ProgressBar1->Position, 0);
    EXPECT_EQ(Form1->ProgressBar1->minimum(), 0);
    EXPECT_EQ(Form1->ProgressBar1->maximum(), 100);
    EXPECT_EQ(Form1->BtnEmptyDestFolder->toolTip(), QStringLiteral("立即清空（删除）目标文件夹中的原有内容"));
    EXPECT_EQ(Form1->BtnEmptyDestFolder->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(Form1->Label1->focusPolicy(), Qt::NoFocus);
}

TEST_F(MainWindowTest, TheComponentsWithoutAWindowAreSetUp)
{
    EXPECT_TRUE(Form1->OpenDialog1->Options == TOpenOptions({ofHideReadOnly, ofAllowMultiSelect, ofEnableSizing}));
    EXPECT_EQ(Form1->OpenDialog1->Filter, "");
    // Component strings are kept in the system code page, so a literal with Chinese text goes
    // through Ansi before comparison; the pure ASCII filters need no conversion.
    EXPECT_EQ(Form1->SaveDialog1->Filter, Ansi("列表文件(*.lst)|*.lst"));
    EXPECT_TRUE(Form1->SaveDialog1->Options == TOpenOptions({ofHideReadOnly, ofEnableSizing}));
    EXPECT_EQ(Form1->SaveDialog1->DefaultExt, "");
    EXPECT_EQ(Form1->OpenDialog2->Filter, "*.lst|*.lst");
    EXPECT_TRUE(Form1->OpenDialog2->Options == TOpenOptions({ofHideReadOnly, ofFileMustExist, ofEnableSizing}));
    EXPECT_EQ(Form1->OpenDialog2->FileName, "");

    // Stops the test on any other count, since the next line indexes the first action.
    ASSERT_EQ(Form1->PopupMenu1->actions().size(), 1);
    EXPECT_EQ(Form1->PopupMenu1->actions()[0], Form1->N1);
    EXPECT_EQ(Form1->N1->Caption, Ansi("立即清空（删除）目标文件夹中的原有内容"));
}

// Signal and Slot hold the signature strings that SIGNAL and SLOT produce. They are matched at run
// time, so a misspelt one still compiles and shows up only as a failed disconnect.
struct BindingRow {
    const char* Sender;
    const char* Signal;
    const char* Slot;
};

TEST_F(MainWindowTest, EveryEventIsBoundByNameToItsHandler)
{
// H is replaced before SLOT turns its argument into text, so the string carries the handler's real
// name and not the letter H.
#define CLICK(S, H) {S, SIGNAL(OnClick(TObject*)), SLOT(H(TObject*))}
    const std::vector<BindingRow> rows = {
        {"Form1", SIGNAL(OnCreate(TObject*)), SLOT(FormCreate(TObject*))},
        {"ListBox2", SIGNAL(OnKeyDown(TObject*,WORD&,TShiftState)), SLOT(ListBox2KeyDown(TObject*,WORD&,TShiftState))},
        CLICK("Button3", Button3Click), CLICK("Button4", Button4Click), CLICK("Button7", Button7Click),
        CLICK("BtnSaveDirLst", BtnSaveDirLstClick), CLICK("BtnImpDirLst", BtnImpDirLstClick),
        {"ListBox1", SIGNAL(OnKeyDown(TObject*,WORD&,TShiftState)), SLOT(ListBox1KeyDown(TObject*,WORD&,TShiftState))},
        CLICK("Button1", Button1Click), CLICK("Button2", Button2Click), CLICK("Button6", Button6Click),
        CLICK("BtnSaveFileList", BtnSaveFileListClick), CLICK("BtnImpFileList", BtnImpFileListClick),
        CLICK("Button5", Button5Click),
        {"BtnEmptyDestFolder", SIGNAL(OnMouseDown(TObject*,TMouseButton,TShiftState,int,int)),
         SLOT(BtnEmptyDestFolderMouseDown(TObject*,TMouseButton,TShiftState,int,int))},
        CLICK("CheckBox1", CheckBox1Click), CLICK("BtnCopy", BtnCopyClick), CLICK("N1", N1Click),
    };
#undef CLICK
    for (const BindingRow& row : rows) {
        SCOPED_TRACE(row.Sender);
        // findChild looks at descendants only and would never return the form itself, hence the
        // separate branch for Form1. The cast gives both branches the same pointer type.
        QObject* sender = QString::fromLatin1(row.Sender) == QLatin1String("Form1")
                              ? static_cast<QObject*>(Form1)
                              : Form1->findChild<QObject*>(QString::fromLatin1(row.Sender));
        ASSERT_NE(sender, nullptr);
        // Disconnecting succeeds exactly when the binding was made.
        EXPECT_TRUE(QObject::disconnect(sender, row.Signal, Form1, row.Slot));
    }
    // IndexDisk is a method of the form, bound to nothing.
    EXPECT_EQ(Form1->metaObject()->indexOfSlot("IndexDisk(AnsiString)"), -1);
}

// The form owns a popup menu with one item, yet right clicks on the page, a list and a group box
// must leave no popup active.
TEST_F(MainWindowTest, TheMenuOpensFromNoRightClick)
{
    for (QWidget* widget : {static_cast<QWidget*>(Form1->TabSheet1), static_cast<QWidget*>(Form1->ListBox1),
                            static_cast<QWidget*>(Form1->GroupBox3)}) {
        QTest::mouseClick(widget, Qt::RightButton);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << widget->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, StartUpSetsTheVersionAndTheHelpPage)
{
    EXPECT_EQ(Application->Title, "Kestrane");
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Kestrane"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("2.6.0.0"));
    // The file version is a constant separate from the application version above, and the two are
    // expected to differ.
    EXPECT_STREQ(KESTRANE_FILE_VERSION, "1.0.6.4");
    EXPECT_FALSE(QApplication::windowIcon().isNull());

    // Adjacent literals are joined at compile time, so KESTRANE_HELP_HOST has to be a string
    // literal. The host check below fails if the macro also carries a port or a path.
    const QUrl expected(QStringLiteral("http://" KESTRANE_HELP_HOST "/soft/Parvanel.asp?ver=2.6"));
    EXPECT_EQ(expected.host(), QStringLiteral(KESTRANE_HELP_HOST));
    // requestedUrl() is the address asked for, so the comparison does not wait for the page to
    // load or depend on where a redirect leads.
    EXPECT_EQ(Form1->WebBrowser1->page()->requestedUrl(), expected);
}

// Each state is first moved away from its starting value, so the checks after the second start in
// the same process cannot pass merely because nothing was changed. TearDown then destroys the
// second set of forms.
TEST_F(MainWindowTest, EveryStartBeginsWithEmptyListsAndTheFirstOptions)
{
    AddSources({"/a"});
    AddDestinations({"/b"});
    Form1->Rb3->Checked = true;
    Form1->PageControl1->ActivePageIndex = 1;
    Application->DestroyForms();

    StartKestrane();
    EXPECT_EQ(Form1->ListBox1->Items->Count(), 0);
    EXPECT_EQ(Form1->ListBox2->Items->Count(), 0);
    EXPECT_TRUE(Form1->Rb1->Checked);
    EXPECT_FALSE(Form1->Rb3->Checked);
    EXPECT_EQ(Form1->PageControl1->ActivePageIndex, 0);
}

struct SizeRow {
    const char* Name;
    QSize Size;
};

// The sizes grow, shrink and return to the design size on one window, so an error that accumulates
// over resizes would show in the last row.
TEST_F(MainWindowTest, ResizingKeepsTheEdgesAlignedAndEverythingElseInPlace)
{
    const std::vector<SizeRow> rows = {{"larger", {1000, 760}}, {"narrower and shorter", {700, 500}}, {"as designed", {752, 543}}};
    for (const SizeRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // The previous round left the help page in front, so the first page is brought back before
        // its layout is measured.
        Form1->PageControl1->ActivePageIndex = 0;
        Form1->resize(row.Size);
        QApplication::processEvents();
        EXPECT_EQ(Form1->PageControl1->geometry(), QRect(QPoint(0, 0), row.Size));

        const QRect client = Form1->TabSheet1->contentsRect();
        EXPECT_EQ(client, Form1->TabSheet1->rect().adjusted(Sheet, Sheet, -Sheet, -Sheet));
        EXPECT_EQ(Form1->GroupBox1->geometry(), QRect(client.left(), client.top(), client.width(), 196));
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. With a bottom of
        // 509 the panel's top is 509 + 1 - 38 = 472, which is the designed 470 plus Sheet.
        EXPECT_EQ(Form1->Panel1->geometry(), QRect(client.left(), client.bottom() + 1 - 38, client.width(), 38));
        EXPECT_EQ(Form1->BtnCopy->geometry(), QRect(320, 5, 100, 25));
        // Unlike GroupBox1, this group keeps its width of 740, so in the 700-wide window it
        // reaches past the page's right edge.
        EXPECT_EQ(Form1->GroupBox2->geometry(), QRect(Sheet + 0, Sheet + 202, 740, 177));
        EXPECT_EQ(Form1->GroupBox3->geometry(), QRect(Sheet + 0, Sheet + 388, 362, 77));
        EXPECT_EQ(Form1->GroupBox4->geometry(), QRect(Sheet + 378, Sheet + 388, 362, 77));
        EXPECT_EQ(Form1->ListBox1->geometry(), QRect(10, 16, 631, 169));

        Form1->PageControl1->ActivePageIndex = 1;
        QApplication::processEvents();
        EXPECT_EQ(Form1->WebBrowser1->geometry(), Form1->TabSheet2->contentsRect());
        EXPECT_EQ(Form1->TabSheet2->contentsRect(), Form1->TabSheet2->rect().adjusted(4, 4, -4, -4));
    }
}

TEST_F(MainWindowTest, TheTabKeyGoesThroughTheDestinationsFirstAndEndsTheSourcesWithButton5)
{
    // Keyboard focus is only reported for the active window, so activation has to complete before
    // ListBox2 can be confirmed as the starting point.
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Form1->ListBox2->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Form1->ListBox2);
    std::vector<std::string> order;
    // The expected round has 16 stops and the 17th Tab returns to ListBox2, which breaks the loop.
    // The limit of 20 ends the test if focus never comes back.
    for (int step = 0; step < 20; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (focus == Form1->ListBox2) break;
        // The page control takes focus through its inner tab bar, so that widget is recorded under
        // the page control's name.
        order.push_back(qobject_cast<QTabBar*>(focus) ? "PageControl1" : focus->objectName().toStdString());
    }
    // Rb1 alone stands for the three radio buttons, as Tab stops at the checked one of the group.
    // Button5 comes last among the sources although it is placed second in its column.
    const std::vector<std::string> expected = {
        "Button3", "Button4", "Button7", "BtnSaveDirLst", "BtnImpDirLst",
        "ListBox1", "Button1", "Button2", "Button6", "BtnSaveFileList", "BtnImpFileList", "Button5",
        "Rb1", "CheckBox1", "BtnCopy", "PageControl1"};
    EXPECT_EQ(order, expected);
}

}  // namespace

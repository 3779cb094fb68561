#pragma once
// Helpers of the folder-tree and dialog tests: a home folder of the test's own,
// and scripting of modal dialogs from the event loop.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "rtl/CodePage.h"
#include "support/LocaleGuard.h"
#include "support/TempTree.h"

// HOME and the XDG folders inside the test's tree, so the shell namespace comes
// from there; the previous environment comes back when it goes.
class ShellHome {
public:
    explicit ShellHome(TempTree& Tree) : Home(Tree.Folder("home"))
    {
        Set("HOME", Home);
        Set("XDG_CONFIG_HOME", Tree.Folder("config"));
        Set("XDG_DATA_HOME", Tree.Folder("data"));
        Set("XDG_CACHE_HOME", Tree.Folder("cache"));
    }
    ~ShellHome()
    {
        for (auto it = Saved.rbegin(); it != Saved.rend(); ++it) {
            if (it->Had) qputenv(it->Name.c_str(), it->Value);
            else qunsetenv(it->Name.c_str());
        }
    }
    ShellHome(const ShellHome&) = delete;
    ShellHome& operator=(const ShellHome&) = delete;

    std::string Home;

private:
    struct Variable {
        std::string Name;
        bool Had;
        QByteArray Value;
    };
    void Set(const char* Name, const std::string& Value)
    {
        Saved.push_back({Name, qEnvironmentVariableIsSet(Name), qgetenv(Name)});
        qputenv(Name, QByteArray::fromStdString(Value));
    }
    std::vector<Variable> Saved;
};

// The program's texts are Chinese: a test that shows or types them needs a
// system code page that holds them (the C locale's does not).
#define REQUIRE_CHINESE_CODE_PAGE()                                                   \
    std::optional<LocaleGuard> chineseLocale;                                         \
    if (AnsiToUtf8(Utf8ToAnsi("中文")) != "中文") {                                   \
        chineseLocale.emplace("C.UTF-8");                                             \
        if (!chineseLocale->Ok) GTEST_SKIP() << "no locale whose code page holds Chinese"; \
    }

// The child of Node (or the top level for nullptr) showing Text; nullptr when none.
inline QTreeWidgetItem* ChildNamed(QTreeWidget* Tree, QTreeWidgetItem* Node, const QString& Text)
{
    const int count = Node ? Node->childCount() : Tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* child = Node ? Node->child(i) : Tree->topLevelItem(i);
        if (child->text(0) == Text) return child;
    }
    return nullptr;
}

// Clicks Node's expand button, as the user opens or closes a folder.
inline void ClickExpander(QTreeWidget& Tree, QTreeWidgetItem* Node)
{
    const QRect row = Tree.visualItemRect(Node);
    QTest::mouseClick(Tree.viewport(), Qt::LeftButton, {}, QPoint(row.left() - Tree.indentation() / 2, row.center().y()));
}

inline QStringList ChildTexts(const QTreeWidgetItem* Node)
{
    QStringList texts;
    for (int i = 0; i < Node->childCount(); ++i) texts << Node->child(i)->text(0);
    return texts;
}

// Runs Script with the first visible modal widget of type T, from the event
// loop of whatever modal loop is running by then. Deleting the timer it gives
// calls the script off.
template <class T>
QPointer<QTimer> WhenModal(std::function<void(T*)> Script)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, Script] {
        T* widget = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!widget || !widget->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        Script(widget);
    });
    poll->start(10);
    return poll;
}

// Rejects every modal dialog still open after a while, so that a test whose
// script went wrong fails instead of hanging.
class ModalWatchdog {
public:
    explicit ModalWatchdog(int Milliseconds = 20000)
    {
        QObject::connect(&Timer, &QTimer::timeout, [] {
            ADD_FAILURE() << "a modal dialog was still open; closed by the watchdog";
            for (int i = 0; i < 10; ++i) {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!dialog) break;
                dialog->reject();
            }
        });
        Timer.start(Milliseconds);
    }

private:
    QTimer Timer;
};

// The button of Dialog that accepts it (OK, Open, Save).
inline QAbstractButton* AcceptButton(QWidget* Dialog)
{
    for (QDialogButtonBox* box : Dialog->findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) return button;
        }
    }
    return nullptr;
}

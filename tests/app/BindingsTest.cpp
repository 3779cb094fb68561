// The event bindings of both windows: in the form descriptions every event is
// bound to its handler and nothing else is bound, and on the created windows
// each event signal is connected to exactly that handler and to nothing else.

#include <QFile>
#include <QMetaMethod>
#include <QXmlStreamReader>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>
#include <vector>
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"
#include "vcl/Forms.h"

namespace {

// One connection as four strings, ordered so that expected and found bindings can be compared as
// sets, whatever their sequence. Signal and Slot must both be in normalised form, because the
// comparisons and the meta-object lookups go by exact text.
struct Binding {
    std::string Sender;
    std::string Signal;  // normalised signature
    std::string Receiver;
    std::string Slot;
    friend bool operator<(const Binding& A, const Binding& B)
    {
        return std::tie(A.Sender, A.Signal, A.Receiver, A.Slot) < std::tie(B.Sender, B.Signal, B.Receiver, B.Slot);
    }
    friend bool operator==(const Binding&, const Binding&) = default;
};

void PrintTo(const Binding& B, std::ostream* Out)
{
    *Out << B.Sender << "." << B.Signal << " -> " << B.Receiver << "." << B.Slot;
}

const char* const Click = "OnClick(TObject*)";
const char* const KeyDown = "OnKeyDown(TObject*,WORD&,TShiftState)";

// Gives the handler the signal's own parameter list, from the first parenthesis on:
// "OnClick(TObject*)" with "N1Click" makes the slot "N1Click(TObject*)". A signal without a
// parenthesis would make substr throw.
Binding Row(const char* Sender, const char* Signal, const char* Receiver, const char* Handler)
{
    const std::string signal = Signal;
    const std::string params = signal.substr(signal.find('('));
    return {Sender, signal, Receiver, Handler + params};
}

// Both tests read this table: a connection added to the form description needs its row here, or
// the two sets differ.
const std::vector<Binding> MainWindowBindings = {
    Row("Form1", "OnCreate(TObject*)", "Form1", "FormCreate"),
    Row("ListBox2", KeyDown, "Form1", "ListBox2KeyDown"),
    Row("Button3", Click, "Form1", "Button3Click"),
    Row("Button4", Click, "Form1", "Button4Click"),
    Row("Button7", Click, "Form1", "Button7Click"),
    Row("BtnSaveDirLst", Click, "Form1", "BtnSaveDirLstClick"),
    Row("BtnImpDirLst", Click, "Form1", "BtnImpDirLstClick"),
    Row("ListBox1", KeyDown, "Form1", "ListBox1KeyDown"),
    Row("Button1", Click, "Form1", "Button1Click"),
    Row("Button2", Click, "Form1", "Button2Click"),
    Row("Button6", Click, "Form1", "Button6Click"),
    Row("BtnSaveFileList", Click, "Form1", "BtnSaveFileListClick"),
    Row("BtnImpFileList", Click, "Form1", "BtnImpFileListClick"),
    Row("Button5", Click, "Form1", "Button5Click"),
    Row("BtnEmptyDestFolder", "OnMouseDown(TObject*,TMouseButton,TShiftState,int,int)", "Form1",
        "BtnEmptyDestFolderMouseDown"),
    Row("CheckBox1", Click, "Form1", "CheckBox1Click"),
    Row("BtnCopy", Click, "Form1", "BtnCopyClick"),
    Row("N1", Click, "Form1", "N1Click"),
};

const std::vector<Binding> ChooserBindings = {
    Row("Form2", "OnCreate(TObject*)", "Form2", "FormCreate"),
    Row("Form2", "OnShow(TObject*)", "Form2", "FormShow"),
};

// Starts from the path this source was compiled under, so the source tree must be there at run
// time. From tests/app, "Unit1.ui" resolves to app/Unit1.ui.
std::string SourceFile(const char* Rel)
{
    return (std::filesystem::path(__FILE__).parent_path() / "../../app" / Rel).lexically_normal().string();
}

// Qt drops needless spaces here, so "OnClick( TObject * )" in a description matches
// "OnClick(TObject*)" in the tables.
std::string Normalised(const QString& Signature)
{
    return QMetaObject::normalizedSignature(Signature.toUtf8().constData()).toStdString();
}

// Every <connection> of a form description, in its order.
std::vector<Binding> ConnectionsOf(const std::string& Path)
{
    QFile file(QString::fromStdString(Path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Path;
    QXmlStreamReader xml(&file);
    std::vector<Binding> found;
    Binding current;
    // True only between a connection's start and end tags, so elements of the same names elsewhere
    // in the description are ignored.
    bool inConnection = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (name == u"connection") {
                inConnection = true;
                // Clears the last connection's fields, so an element left out shows as an empty
                // string, not as a stale value.
                current = {};
            } else if (inConnection) {
                const QString text = xml.readElementText();
                if (name == u"sender") current.Sender = text.toStdString();
                else if (name == u"signal") current.Signal = Normalised(text);
                else if (name == u"receiver") current.Receiver = text.toStdString();
                else if (name == u"slot") current.Slot = Normalised(text);
            }
        } else if (xml.isEndElement() && xml.name() == u"connection") {
            inConnection = false;
            found.push_back(current);
        }
    }
    // A parse error also makes atEnd true and ends the loop early; without this check a broken
    // file would look like a short list.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return found;
}

struct FormRow {
    const char* Name;
    const char* Description;
    const std::vector<Binding>* Expected;
};

const FormRow Forms[] = {
    {"main window", "Unit1.ui", &MainWindowBindings},
    {"folder chooser", "Unit2.ui", &ChooserBindings},
};

TEST(BindingsTest, TheFormDescriptionsBindEveryEventToItsHandlerAndNothingElse)
{
    for (const FormRow& form : Forms) {
        SCOPED_TRACE(form.Name);
        const std::vector<Binding> found = ConnectionsOf(SourceFile(form.Description));
        // Each binding once: a second one would run its handler twice.
        EXPECT_EQ(std::set<Binding>(found.begin(), found.end()).size(), found.size());
        EXPECT_EQ(std::set<Binding>(found.begin(), found.end()),
                  std::set<Binding>(form.Expected->begin(), form.Expected->end()));
    }
}

// The number of connections of an object's signal (QObject keeps it to itself).
struct SignalPeek : QObject {
    // receivers is protected in QObject. Naming it through the derived SignalPeek is allowed and
    // yields a pointer to QObject's own member, which can then be called on an object that is no
    // SignalPeek.
    static int Receivers(const QObject& Object, const QByteArray& Signal)
    {
        return (Object.*(&SignalPeek::receivers))(Signal.constData());
    }
};

// Tries the form first, because findChild searches only descendants and some rows name the form
// itself as sender. Gives null when nothing has the name.
QObject* Component(QObject& Form, const std::string& Name)
{
    if (Form.objectName().toStdString() == Name) return &Form;
    return Form.findChild<QObject*>(QString::fromStdString(Name));
}

class RunTimeBindingsTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, which dereferences both forms; TearDown
    // still runs.
    void SetUp() override
    {
        StartKestrane();
        ASSERT_NE(Form1, nullptr);
        ASSERT_NE(Form2, nullptr);
    }
    void TearDown() override { Application->DestroyForms(); }
};

// Each row is resolved to real objects and methods, counted, and then disconnected as proof of
// where it led. The sweep afterwards looks for receivers on the event signals that no row names.
// The rows' bindings are gone by the end, so nothing later in the test may rely on an event
// reaching its handler.
TEST_F(RunTimeBindingsTest, EachEventSignalIsConnectedToItsHandlerAlone)
{
    const std::vector<std::pair<QObject*, const std::vector<Binding>*>> forms = {{Form1, &MainWindowBindings},
                                                                                {Form2, &ChooserBindings}};
    for (const auto& [form, bindings] : forms) {
        SCOPED_TRACE(form->objectName().toStdString());
        // Keyed by object and signature together: many buttons share OnClick(TObject*), and a row
        // for one must not excuse another.
        std::set<std::pair<QObject*, std::string>> bound;
        for (const Binding& binding : *bindings) {
            SCOPED_TRACE(binding.Sender + "." + binding.Signal);
            QObject* sender = Component(*form, binding.Sender);
            QObject* receiver = Component(*form, binding.Receiver);
            ASSERT_NE(sender, nullptr);
            ASSERT_EQ(receiver, form);
            const int signal = sender->metaObject()->indexOfSignal(binding.Signal.c_str());
            const int slot = receiver->metaObject()->indexOfSlot(binding.Slot.c_str());
            ASSERT_GE(signal, 0) << "no such signal";
            ASSERT_GE(slot, 0) << "no such handler";
            EXPECT_TRUE(QMetaObject::checkConnectArgs(sender->metaObject()->method(signal),
                                                      receiver->metaObject()->method(slot)));
            // "2" and "1" are the prefixes that Qt's SIGNAL and SLOT macros put before a
            // signature. receivers and the string form of disconnect expect them, while
            // indexOfSignal and indexOfSlot take the bare text.
            const QByteArray signalName = "2" + QByteArray(binding.Signal.c_str());
            // The count alone does not tell who is connected; the disconnect below, which names
            // the receiver and slot, settles that.
            EXPECT_EQ(SignalPeek::Receivers(*sender, signalName), 1);
            // Taking the binding away works only when it was there, and leaves nothing.
            EXPECT_TRUE(QObject::disconnect(sender, signalName.constData(), receiver,
                                            ("1" + binding.Slot).c_str()));
            EXPECT_EQ(SignalPeek::Receivers(*sender, signalName), 0);
            bound.insert({sender, binding.Signal});
        }
        // No other event signal of any component has a receiver.
        QList<QObject*> components = form->findChildren<QObject*>();
        // findChildren leaves out the form itself, whose own event signals need the same check.
        components.prepend(form);
        for (QObject* component : components) {
            const QMetaObject* meta = component->metaObject();
            // Counts from zero, not from methodOffset, so signals inherited from base classes are
            // covered too.
            for (int i = 0; i < meta->methodCount(); ++i) {
                const QMetaMethod method = meta->method(i);
                // Only signals whose names start with "On" count as events; Qt's own, such as
                // destroyed, may have receivers of their own.
                if (method.methodType() != QMetaMethod::Signal || !method.name().startsWith("On")) continue;
                const std::string signature = method.methodSignature().toStdString();
                if (bound.count({component, signature})) continue;
                EXPECT_EQ(SignalPeek::Receivers(*component, "2" + method.methodSignature()), 0)
                    << component->objectName().toStdString() << "." << signature << " is bound";
            }
        }
    }
}

}  // namespace

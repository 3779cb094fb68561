#include "vcl/Dialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPointer>
#include <memory>
#include <utility>
#include "vcl/QtBridge.h"
#include "vcl/WindowPlacement.h"

namespace {

FileDialogExecutor& InstalledExecutor()
{
    // Built on first use, so it is ready even for a call made during static initialization.
    static FileDialogExecutor executor;
    return executor;
}

// Qt takes the patterns from the last "(...)" of an entry, separated by blanks.
QStringList NameFilters(const AnsiString& Filter)
{
    QStringList filters;
    const QStringList parts = ToQString(Filter).split(u'|');
    // Takes description and mask in pairs: "Text|*.txt;*.log" becomes "Text (*.txt *.log)". A last
    // part without a partner, as after a closing '|', is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString mask = QString(parts[i + 1]).replace(u';', u' ').simplified();
        // A description that already ends in its mask, such as "Text (*.txt)", is kept so that the
        // mask does not show twice.
        if (description == mask || description.endsWith(u'(' + mask + u')')) filters << description;
        else filters << description + QStringLiteral(" (") + mask + u')';
    }
    return filters;
}

// Qt's open modes either check that every name exists or take one name only;
// without ofFileMustExist any name is taken, several with ofAllowMultiSelect.
void SetOpenMode(QFileDialog& Dialog, TOpenOptions Options)
{
    const bool several = Options.Contains(ofAllowMultiSelect);
    if (Options.Contains(ofFileMustExist)) {
        Dialog.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        return;
    }
    Dialog.setFileMode(QFileDialog::AnyFile);
    if (!several) return;
    for (const char* name : {"listView", "treeView"})
        if (auto* view = Dialog.findChild<QAbstractItemView*>(QLatin1String(name)))
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Qt selects in its views what the name field names as it is typed, but can
// leave a folder selected that the name began with (typing "d.lst" beside a
// folder "d"), and a selection outranks the field: the dialog then opened the
// folder. So what the user types, or takes from the completion list, is the
// choice alone; a selection made in the views still fills the field.
void LetTypedNamesChoose(QFileDialog& Dialog)
{
    auto* edit = Dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* list = Dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!edit || !list) return;
    const auto dropSelection = [list] {
        if (QItemSelectionModel* selection = list->selectionModel()) selection->clearSelection();
    };
    // Qt's own handlers of a change run first: the typing is followed once they have.
    auto typed = std::make_shared<bool>(false);
    QObject::connect(edit, &QLineEdit::textEdited, &Dialog, [typed] { *typed = true; });
    QObject::connect(edit, &QLineEdit::textChanged, &Dialog, [typed, dropSelection] {
        if (std::exchange(*typed, false)) dropSelection();
    });
    if (QCompleter* completer = edit->completer()) {
        QObject::connect(completer, qOverload<const QString&>(&QCompleter::highlighted), &Dialog, dropSelection);
        QObject::connect(completer, qOverload<const QString&>(&QCompleter::activated), &Dialog, dropSelection);
    }
}

}  // namespace

bool TOpenDialog::Execute(HWND Owner)
{
    const FileDialogExecutor& executor = InstalledExecutor();
    const std::optional<std::vector<AnsiString>> chosen = executor ? executor(*this, Owner) : RunFileDialog(Owner);
    // Returns before the first write, so a cancel leaves Files and FileName untouched.
    if (!chosen || chosen->empty()) return false;
    Files.Clear();
    for (const AnsiString& path : *chosen) Files.Add(path);
    FileName = chosen->front();
    return true;
}

std::optional<std::vector<AnsiString>> TOpenDialog::RunFileDialog(HWND Owner)
{
    // On the heap and watched: the owner may take the dialog with it while it runs.
    QPointer<QFileDialog> dialog = new QFileDialog(WidgetOf(Owner));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setSizeGripEnabled(Options.Contains(ofEnableSizing));
    if (Saves) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setOption(QFileDialog::DontConfirmOverwrite, !Options.Contains(ofOverwritePrompt));
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        SetOpenMode(*dialog, Options);
    }
    LetTypedNamesChoose(*dialog);
    dialog->setDefaultSuffix(ToQString(DefaultExt));
    if (!Title.empty()) dialog->setWindowTitle(ToQString(Title));
    if (!InitialDir.empty()) dialog->setDirectory(PathToQString(InitialDir));
    const QStringList filters = NameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        if (FilterIndex >= 1 && FilterIndex <= filters.size()) dialog->selectNameFilter(filters[FilterIndex - 1]);
        // A filter only narrows what is listed: a file of any name can still be typed and chosen.
        if (auto* model = dialog->findChild<QFileSystemModel*>()) model->setNameFilterDisables(true);
    }
    if (!FileName.empty()) dialog->selectFile(PathToQString(FileName));
    // The program gives it the application window, which is hidden and has no
    // place to open over.
    CentreFrameOn(*dialog, MainFormOrScreen());

    const int result = dialog->exec();
    if (!dialog) return std::nullopt;
    std::optional<std::vector<AnsiString>> chosen;
    if (result == QDialog::Accepted) {
        chosen.emplace();
        for (const QString& file : dialog->selectedFiles()) chosen->push_back(PathFromQString(file));
        const int filter = filters.indexOf(dialog->selectedNameFilter());
        if (filter >= 0) FilterIndex = filter + 1;
    }
    delete dialog;
    return chosen;
}

FileDialogExecutor SetFileDialogExecutor(FileDialogExecutor Executor)
{
    return std::exchange(InstalledExecutor(), std::move(Executor));
}

#pragma once
// The file dialogs: non-visual components that the form owns and opens with
// Execute. TSaveDialog is an open dialog that saves.

#include <QObject>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>
#include "rtl/Classes.h"
#include "win32/Windows.h"

enum TOpenOption { ofHideReadOnly, ofAllowMultiSelect, ofEnableSizing, ofFileMustExist, ofOverwritePrompt };

class TOpenOptions {
public:
    constexpr TOpenOptions() = default;
    constexpr TOpenOptions(std::initializer_list<TOpenOption> Options)
    {
        for (TOpenOption option : Options) Bits |= Bit(option);
    }
    constexpr TOpenOptions& operator<<(TOpenOption Option) { Bits |= Bit(Option); return *this; }
    constexpr TOpenOptions& operator>>(TOpenOption Option) { Bits &= ~Bit(Option); return *this; }
    constexpr bool Contains(TOpenOption Option) const { return (Bits & Bit(Option)) != 0; }
    friend constexpr bool operator==(TOpenOptions, TOpenOptions) = default;

private:
    static constexpr unsigned Bit(TOpenOption Option) { return 1u << Option; }
    unsigned Bits = 0;
};

class TOpenDialog : public QObject {
    Q_OBJECT

public:
    explicit TOpenDialog(QObject* Owner = nullptr) : TOpenDialog(Owner, false) {}

    TOpenOptions Options{ofHideReadOnly, ofEnableSizing};
    // "description|mask|description|mask", in the system code page; masks separated by ';'.
    AnsiString Filter;
    int FilterIndex = 1;      // 1-based entry of Filter offered first, and the one chosen
    AnsiString DefaultExt;    // appended to a name typed without extension; empty: used as typed
    AnsiString Title;         // empty: the dialog's own title
    AnsiString InitialDir;
    // Offered when the dialog opens; after OK the (first) chosen full path.
    AnsiString FileName;
    // After OK every chosen full path, in the dialog's order.
    TStringList Files;

    // Shows the dialog application-modal, owned by Owner (nullptr: no owner).
    // True when the user confirmed a choice; cancel changes nothing.
    bool Execute(HWND Owner);

    bool IsSaveDialog() const { return Saves; }

protected:
    TOpenDialog(QObject* Owner, bool Saves) : QObject(Owner), Saves(Saves) {}

private:
    std::optional<std::vector<AnsiString>> RunFileDialog(HWND Owner);
    const bool Saves;
};

class TSaveDialog : public TOpenDialog {
    Q_OBJECT

public:
    explicit TSaveDialog(QObject* Owner = nullptr) : TOpenDialog(Owner, true) {}
};

// Tests answer the file dialogs through an executor: it sees the dialog as it
// is about to open and its owner, and gives the chosen full paths, or nothing
// for cancel (an empty list counts as cancel too). An empty executor (the
// default) shows the real dialog. Gives the previous executor.
using FileDialogExecutor = std::function<std::optional<std::vector<AnsiString>>(const TOpenDialog& Dialog, HWND Owner)>;
FileDialogExecutor SetFileDialogExecutor(FileDialogExecutor Executor);

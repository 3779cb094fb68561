#pragma once
// Where the class library meets Qt: window handles and text at the display boundary.

#include <QString>
#include <QWidget>
#include "rtl/AnsiString.h"
#include "win32/Windows.h"

// A window handle is the widget itself.
inline HWND HandleOf(QWidget* Widget) { return reinterpret_cast<HWND>(Widget); }
inline QWidget* WidgetOf(HWND Handle) { return reinterpret_cast<QWidget*>(Handle); }

// System code page bytes shown by Qt; undecodable bytes show as U+FFFD.
QString ToQString(const AnsiString& Text);
// Text typed or chosen in Qt, back to the system code page.
AnsiString FromQString(const QString& Text);

// A file-system path that Qt gives (file dialogs, file URLs) as the bytes on disk.
AnsiString PathFromQString(const QString& Path);
// A path's bytes for Qt's file APIs.
QString PathToQString(const AnsiString& Path);

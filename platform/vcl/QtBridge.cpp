#include "vcl/QtBridge.h"

#include "rtl/CodePage.h"

QString ToQString(const AnsiString& Text)
{
    return QString::fromUtf8(AnsiToUtf8(Text));
}

AnsiString FromQString(const QString& Text)
{
    return Utf8ToAnsi(Text.toUtf8().toStdString());
}

// Paths are bytes in the system code page like every other text; Qt's own
// file-name encoding is always UTF-8, which a GBK system does not use.
AnsiString PathFromQString(const QString& Path)
{
    return FromQString(Path);
}

QString PathToQString(const AnsiString& Path)
{
    return ToQString(Path);
}

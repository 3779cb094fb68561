#include "vcl/QtBridge.h"

#include <QFile>
#include "rtl/CodePage.h"

QString ToQString(const AnsiString& Text)
{
    return QString::fromUtf8(AnsiToUtf8(Text));
}

AnsiString FromQString(const QString& Text)
{
    return Utf8ToAnsi(Text.toUtf8().toStdString());
}

AnsiString PathFromQString(const QString& Path)
{
    return QFile::encodeName(Path).toStdString();
}

QString PathToQString(const AnsiString& Path)
{
    return QFile::decodeName(QByteArray::fromStdString(Path));
}

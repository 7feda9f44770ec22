#include "app/identity.h"

#include <QApplication>
#include <QString>

#include "zev_version.h"

namespace zev::app {

QIcon ApplicationIcon()
{
    QIcon icon;
    for (const char* size : {"48", "256"})
        icon.addFile(QStringLiteral(":/icons/%1/%2.png")
                         .arg(QLatin1String(size), QLatin1String(kDesktopId)));
    return icon;
}

void SetUpNameAndVersion()
{
    QCoreApplication::setApplicationName(QStringLiteral("zev"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    QCoreApplication::setOrganizationName(QStringLiteral("ZEV"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("zev.sk"));
}

void SetUpIdentity()
{
    SetUpNameAndVersion();
    // Lets the desktop match the windows with the installed entry sk.zev.Zev.desktop (its
    // icon and name in task bars, the Wayland app id).
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    QApplication::setWindowIcon(ApplicationIcon());
}

} // namespace zev::app

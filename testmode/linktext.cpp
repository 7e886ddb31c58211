#include "testmode/linktext.h"

#include <QUrl>

namespace {

const QString kCopyName = QStringLiteral("VIEWTEMP.HTM");
const QString kUntitledCopyUrl = QStringLiteral("file:VIEWTEMP.HTM");

} // namespace

QString linkStatusText(const QString &url, const QString &lastViewedFile)
{
    if (url.contains(kUntitledCopyUrl) || !url.contains(kCopyName))
        return QLatin1Char(' ') + url;
    // Through QUrl, so that a "#" or "%" in the name comes back from linkFileName as it was.
    const QString document = lastViewedFile.isEmpty() ? QStringLiteral("file:///")
                                                      : QUrl::fromLocalFile(lastViewedFile).toString();
    return QLatin1Char(' ') + document + linkFragment(url);
}

QString linkFileName(const QString &linkText)
{
    static const QString absolute = QStringLiteral("file://");
    static const QString localhost = QStringLiteral("localhost/");
    QString name;
    if (linkText.startsWith(absolute, Qt::CaseInsensitive)) {
        name = linkText.mid(absolute.size());
        if (name.startsWith(localhost, Qt::CaseInsensitive))
            name.remove(0, localhost.size() - 1);
        // A file on another host is none of ours; taken as a relative name it could be one.
        else if (!name.startsWith(QLatin1Char('/')))
            return QString();
    } else {
        name = linkText.mid(5);
    }
    const qsizetype hash = name.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        name.truncate(hash);
    return QUrl::fromPercentEncoding(name.toUtf8());
}

QString linkFragment(const QString &linkText)
{
    const qsizetype hash = linkText.indexOf(QLatin1Char('#'));
    return hash < 0 ? QString() : linkText.mid(hash);
}

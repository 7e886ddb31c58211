#include "app/profile.h"

#include <QStringList>

Profile::Profile(const QString &filePath) : m_settings(filePath, QSettings::IniFormat)
{
}

std::optional<QByteArray> Profile::queryData(const QString &app, const QString &key) const
{
    const QVariant value = m_settings.value(path(app, key));
    // No key of the profile is ever empty: an empty value is one cut down to
    // nothing (QSettings also reads a truncated @Variant so).
    if (value.typeId() != QMetaType::QByteArray || value.toByteArray().isEmpty())
        return std::nullopt;
    return value.toByteArray();
}

QString Profile::queryString(const QString &app, const QString &key, const QString &defaultText) const
{
    const QVariant value = m_settings.value(path(app, key));
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QStringList:
        // An unquoted comma in a hand-edited file splits the value.
        return value.toStringList().join(QLatin1String(", "));
    default:
        return defaultText;
    }
}

void Profile::writeData(const QString &app, const QString &key, const QByteArray &data)
{
    m_settings.setValue(path(app, key), data);
}

void Profile::writeString(const QString &app, const QString &key, const QString &text)
{
    m_settings.setValue(path(app, key), text);
}

bool Profile::sync()
{
    m_settings.sync();
    switch (m_settings.status()) {
    case QSettings::NoError:
        return true;
    case QSettings::FormatError:
        // QSettings keeps reporting a damaged file it once read, even after
        // rewriting it whole, and then reports no later access error.
        return m_settings.isWritable();
    case QSettings::AccessError:
        break;
    }
    return false;
}

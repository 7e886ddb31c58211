#include "core/profile.h"

#include "core/regularfile.h"

#include <QStringList>

Profile::Profile(const QString &filePath) : m_filePath(filePath)
{
    // QSettings would block on a FIFO, or read a device without end.
    if (isRegularOrMissing(filePath))
        m_settings = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
}

Profile::~Profile() = default;

QVariant Profile::value(const QString &app, const QString &key) const
{
    const QString name = path(app, key);
    for (auto it = m_pending.crbegin(); it != m_pending.crend(); ++it) {
        if (it->first == name)
            return it->second;
    }
    return m_settings ? m_settings->value(name) : QVariant();
}

std::optional<QByteArray> Profile::queryData(const QString &app, const QString &key) const
{
    const QVariant value = this->value(app, key);
    // No key of the profile is ever empty: an empty value is one cut down to
    // nothing (QSettings also reads a truncated @Variant so).
    if (value.typeId() != QMetaType::QByteArray || value.toByteArray().isEmpty())
        return std::nullopt;
    return value.toByteArray();
}

QString Profile::queryString(const QString &app, const QString &key, const QString &defaultText) const
{
    const QVariant value = this->value(app, key);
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
    m_pending.append({path(app, key), data});
}

void Profile::writeString(const QString &app, const QString &key, const QString &text)
{
    m_pending.append({path(app, key), text});
}

bool Profile::sync()
{
    // The name may have become a link to a device since it was read.
    if (!m_settings || !isRegularOrMissing(m_filePath))
        return false;
    for (const auto &[name, value] : std::as_const(m_pending))
        m_settings->setValue(name, value);
    m_pending.clear();
    m_settings->sync();
    switch (m_settings->status()) {
    case QSettings::NoError:
        return true;
    case QSettings::FormatError:
        // QSettings keeps reporting a damaged file it once read, even after
        // rewriting it whole, and then reports no later access error.
        return m_settings->isWritable();
    case QSettings::AccessError:
        break;
    }
    return false;
}

// The profile VELLIX.INI: application -> key -> string or bytes, as an INI
// file. A missing or damaged file reads as missing keys.
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <optional>

class Profile {
public:
    explicit Profile(const QString &filePath);

    // nullopt when the key is missing, empty or does not hold bytes.
    std::optional<QByteArray> queryData(const QString &app, const QString &key) const;
    QString queryString(const QString &app, const QString &key, const QString &defaultText) const;
    void writeData(const QString &app, const QString &key, const QByteArray &data);
    void writeString(const QString &app, const QString &key, const QString &text);
    // Flushes to disk; false when the file could not be written.
    bool sync();

private:
    static QString path(const QString &app, const QString &key) { return app + QLatin1Char('/') + key; }

    QSettings m_settings;
};

// The profile VELLIX.INI: application -> key -> string or bytes, as an INI
// file. A missing or damaged file reads as missing keys. Only a regular file
// (or a link to one) is read or written: anything else at that name, a FIFO
// or a link to a device, reads as empty and is never replaced.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class Profile {
public:
    explicit Profile(const QString &filePath);
    ~Profile();

    // nullopt when the key is missing, empty or does not hold bytes.
    [[nodiscard]] std::optional<QByteArray> queryData(const QString &app, const QString &key) const;
    [[nodiscard]] QString queryString(const QString &app, const QString &key,
                                      const QString &defaultText) const;
    void writeData(const QString &app, const QString &key, const QByteArray &data);
    void writeString(const QString &app, const QString &key, const QString &text);
    // Flushes to disk; false when the file could not be written.
    [[nodiscard]] bool sync();
    [[nodiscard]] QString filePath() const { return m_filePath; }

private:
    static QString path(const QString &app, const QString &key) { return app + QLatin1Char('/') + key; }
    [[nodiscard]] QVariant value(const QString &app, const QString &key) const;

    QString m_filePath;
    // Null while the file is something else than a regular file.
    std::unique_ptr<QSettings> m_settings;
    // Writes wait here until sync() has checked the file again, since
    // QSettings writes whatever it holds when it is destroyed.
    QList<std::pair<QString, QVariant>> m_pending;
};

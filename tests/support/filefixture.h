// A temporary directory for a test's files, with helpers to write and read them.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

struct FileFixture {
    QTemporaryDir files;

    [[nodiscard]] QString filePath(const QString &name) const { return QDir(files.path()).filePath(name); }

    // Writes a file of the fixture; its path, for the callers that want it.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QString path = filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

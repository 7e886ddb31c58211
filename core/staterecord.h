// A small file in a folder of the state directory that tells later runs what
// this one is doing: a save in place under way, a temporary copy it made. The
// file stays locked while its writer lives, so that a later run (or another
// editor running at the same time) can tell the records of a run that is gone
// from those still in use.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <vector>

class StateRecord {
public:
    using Fields = QMap<QByteArray, QByteArray>;

    StateRecord() = default;
    StateRecord(StateRecord &&other) noexcept;
    StateRecord &operator=(StateRecord &&other) noexcept;
    // Lets the lock go; the file stays, for a later run to find.
    ~StateRecord();

    // A new record in folder with these fields, on disk before it returns;
    // false when it could not be written.
    bool create(const QString &folder, const Fields &fields);
    // The fields replaced, on disk before it returns.
    bool update(const Fields &fields);
    // The file removed and the lock let go.
    void remove();

    [[nodiscard]] bool isOpen() const { return m_fd >= 0; }
    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] const Fields &fields() const { return m_fields; }
    [[nodiscard]] QByteArray field(const QByteArray &key) const { return m_fields.value(key); }

    // The records in folder whose writers are gone, each now held by this run.
    static std::vector<StateRecord> abandoned(const QString &folder);

    static QByteArray encode(const Fields &fields);
    static Fields decode(const QByteArray &bytes);

    StateRecord(const StateRecord &) = delete;
    StateRecord &operator=(const StateRecord &) = delete;

private:
    bool write(const Fields &fields);
    void close();

    int m_fd = -1;
    QString m_path;
    Fields m_fields;
};

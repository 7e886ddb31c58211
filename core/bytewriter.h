// An output buffer for the file codec: appends without a size check per
// byte by reserving room first, and grows geometrically when a guess at the
// final size was short.
#pragma once

#include <QByteArray>
#include <cstring>

class ByteWriter {
public:
    explicit ByteWriter(qsizetype capacity) : m_buffer(capacity, Qt::Uninitialized), m_data(m_buffer.data())
    {
    }

    // Room for count more bytes at the returned pointer; commit what was used.
    char *reserve(qsizetype count)
    {
        if (m_size + count > m_buffer.size()) {
            m_buffer.resize(qMax(m_size + count, m_buffer.size() + m_buffer.size() / 2 + 64));
            m_data = m_buffer.data();
        }
        return m_data + m_size;
    }
    void commit(qsizetype count) { m_size += count; }

    void append(const char *data, qsizetype count)
    {
        std::memcpy(reserve(count), data, count);
        m_size += count;
    }
    void append(char byte)
    {
        *reserve(1) = byte;
        ++m_size;
    }

    QByteArray take()
    {
        m_buffer.truncate(m_size);
        m_data = nullptr;
        return std::move(m_buffer);
    }

private:
    QByteArray m_buffer;
    char *m_data;
    qsizetype m_size = 0;
};

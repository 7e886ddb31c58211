// A buffer of plain bytes in memory, as the text with its soft breaks reads
// and changes it: what the tests and fuzzers of that text drive it through,
// without a widget. Rows end at LF and at CR, as Scintilla's lines do.
#pragma once

#include "editor/bufferaccess.h"

#include <QByteArray>

#include <vector>

class MemoryBuffer : public BufferAccess {
public:
    explicit MemoryBuffer(QByteArray bytes = QByteArray());

    [[nodiscard]] const QByteArray &bytes() const { return m_bytes; }

    [[nodiscard]] qint64 length() const override { return m_bytes.size(); }
    [[nodiscard]] char at(qint64 position) const override;
    [[nodiscard]] const char *range(qint64 position, qint64 length) const override;
    [[nodiscard]] qint64 rowCount() const override { return qint64(m_rowStarts.size()); }
    [[nodiscard]] qint64 rowOf(qint64 position) const override;
    [[nodiscard]] qint64 rowStart(qint64 row) const override;
    [[nodiscard]] qint64 rowEnd(qint64 row) const override;
    [[nodiscard]] qint64 charOf(qint64 position) const override;
    [[nodiscard]] qint64 positionOfChar(qint64 character) const override;
    void replace(qint64 from, qint64 to, const char *text, qint64 size) override;

private:
    void index();

    QByteArray m_bytes;
    std::vector<qint64> m_rowStarts;
};

/*
 * Accepts text by its size in UTF-8: "éé" counts as 4 bytes.
 */
#include "procs/utf8limit.h"

Utf8Limit::Utf8Limit(int maxBytes, QObject *parent) : QValidator(parent), m_maxBytes(maxBytes)
{
}

QValidator::State Utf8Limit::validate(QString &input, int &) const
{
    return input.toUtf8().size() <= m_maxBytes ? Acceptable : Invalid;
}

/*
 * Limits a text by its encoded size: with a limit of 3 bytes, "aé" passes and "éé", at 4 bytes,
 * does not.
 */
#include "options/utf8lengthvalidator.h"

Utf8LengthValidator::Utf8LengthValidator(int maxBytes, QObject *parent)
    : QValidator(parent), m_maxBytes(maxBytes)
{
}

QValidator::State Utf8LengthValidator::validate(QString &text, int &) const
{
    // A text exactly at the limit is still accepted.
    return text.toUtf8().size() <= m_maxBytes ? Acceptable : Invalid;
}

// The options block: the settings of the options notebook, stored whole as
// the 352-byte profile value OTHER (little-endian, each text zero-terminated
// in its fixed field).
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct OPTIONS {
    qint32 cbOptions;
    qint32 highlightRequired;
    qint32 requireRequired;
    qint32 followLinks;
    qint32 savePosOnClose;
    qint32 saveOptionsOnClose;
    qint32 tagsLowercase;
    qint32 relativeFontSizes;
    qint32 underlineLinks;
    qint32 viewerFontSize;
    qint32 viewerFontName;
    qint32 clearOutput;
    qint32 openOutput;
    qint32 dropMove;
    qint32 dropCopy;
    qint32 dropShadow;
    char htmlExt[16];
    char asciiExt[16];
    char htmlFilespec[64];
    char asciiFilespec[64];
    char procFilespec[64];
    char graphicFilespec[64];
};
static_assert(sizeof(OPTIONS) == 352);

constexpr int kOptionsSize = 352;

const OPTIONS &defaultOptions();

QByteArray optionsToBytes(const OPTIONS &options);

// A shorter stored value (an older layout) is completed from the defaults at
// the same offsets; of a longer one the first 352 bytes count. cbOptions is
// taken as stored.
OPTIONS optionsFromStored(const QByteArray &stored);

// The text of a field, up to its terminating zero or the field's end.
QString optionText(const char *field, int fieldSize);

// Stores text (UTF-8, cut at a character boundary so that a terminating zero
// always fits) and zero-fills the rest of the field.
void setOptionText(char *field, int fieldSize, const QString &text);

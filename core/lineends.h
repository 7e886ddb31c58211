// Line breaks: the editor's text holds LF only; files and pasted text may
// bring CR LF.
#pragma once

#include <QByteArray>

// Every CR LF pair becomes LF, in place, moving each line once; returns
// whether a lone LF was among the line breaks.
bool collapseCrLf(QByteArray &text);

// text with every CR LF pair as LF; shares text's data when there is none.
QByteArray withLfLineEnds(QByteArray text);

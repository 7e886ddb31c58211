// The texts test mode makes of the links the viewer reports: what the status line shows,
// and the file a link names. Plain text in, plain text out.
#pragma once

#include <QString>

// The status line's text for a link: a blank and the URL, except for a link into the
// temporary copy of a named document, which shows the document's own file URL (built from
// lastViewedFile) with the link's "#" part. "file:VIEWTEMP.HTM", the untitled document's
// copy, is shown as it stands.
QString linkStatusText(const QString &url, const QString &lastViewedFile);

// The file a link text (without its leading blank) names: "file://" taken off an absolute
// URL, "file:" off a relative one, cut at the first "#", percent-escapes decoded. Empty for a
// file on another host.
QString linkFileName(const QString &linkText);

// The "#" part of a link text, "#" included; empty when it has none.
QString linkFragment(const QString &linkText);

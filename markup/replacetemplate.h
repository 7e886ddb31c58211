// The replacement text of a regular expression search. \1 to \9, $1 to $99
// and ${n} stand for what that group captured, \0, $0 and $& for the whole
// match; \n and \t are a line break and a tab, \\ and $$ a backslash and a
// dollar sign. A reference to a group the expression does not have stays as
// typed, as does a backslash before anything else.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class QRegularExpressionMatch;

class ReplaceTemplate {
public:
    ReplaceTemplate(const QString &replace, int groupCount);

    // The replacement for one match, UTF-8; a group that took no part in the
    // match gives nothing.
    [[nodiscard]] QByteArray expand(const QRegularExpressionMatch &match) const;

private:
    struct Part {
        QByteArray text; // with group < 0
        int group = -1;
    };
    void addText(const QString &text);
    void addGroup(int group);

    std::vector<Part> m_parts;
};

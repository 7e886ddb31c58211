// Colours a stretch of HTML source on its own, in the style numbers and with
// the tag and attribute names of the HTML lexer, so that a large document can
// colour only what is on the screen: tags, attributes, quoted and bare
// values, comments, declarations and entities. Script bodies are left plain.
#pragma once

#include <QByteArray>
#include <QSet>

class HtmlStyler {
public:
    // The lexer's style numbers used here.
    enum Style : char {
        Default = 0,
        Tag = 1,
        UnknownTag = 2,
        Attribute = 3,
        UnknownAttribute = 4,
        Number = 5,
        DoubleString = 6,
        SingleString = 7,
        Other = 8,
        Comment = 9,
        Entity = 10,
        TagEnd = 11,
        XmlStart = 12,
        Value = 19,
        SgmlDefault = 21,
        SgmlCommand = 22,
        SgmlParameter = 23,
        SgmlDoubleString = 24,
        SgmlSimpleString = 25,
        SgmlError = 26,
        ScriptDefault = 41,
    };

    // knownNames: the lexer's space-separated tag and attribute names.
    explicit HtmlStyler(const QByteArray &knownNames);

    // Writes a style for each of the size bytes of text into styles, reading
    // text as if it began outside any tag.
    void style(const char *text, qsizetype size, char *styles) const;

    // Where styling must begin so that the byte at offset at of text is
    // styled as in the whole text, looking back no more than lookBack bytes:
    // the start of the tag, comment or script that at lies in, or at itself.
    static qsizetype resyncPoint(const char *text, qsizetype at, qsizetype lookBack);

private:
    // A tag from the '<' at i: its name, its attributes and, after a script
    // tag, the script. Returns where that ends; an unknown tag stopped by a
    // '<' sets inUnknownTag.
    qsizetype styleTag(const char *text, qsizetype i, qsizetype size, char *styles, bool &inUnknownTag) const;
    // The attributes of a tag from i up to and with its '>' (in tagStyle) or
    // "/>", or up to a '<'. Returns where they end.
    qsizetype styleAttributes(const char *text, qsizetype i, qsizetype size, char *styles, char tagStyle,
                              bool &selfClosed) const;
    bool isKnown(const char *name, qsizetype length) const;

    QSet<QByteArray> m_known;
};

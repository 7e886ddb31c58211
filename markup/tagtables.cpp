/*
 * Supplies the constant markup texts for the menu commands. In the tables, position is the only
 * link between a command and its text, so an entry moved in one table must move in its partner and
 * in the command ids too; otherwise a command would get another's tags or an unmatched pair.
 */
#include "markup/tagtables.h"

namespace TagTables {

const char *const headingOpening[7] = {"<H1>", "<H2>", "<H3>", "<H4>", "<H5>", "<H6>", "<H7>"};
const char *const headingClosing[7] = {"</H1>", "</H2>", "</H3>", "</H4>", "</H5>", "</H6>", "</H7>"};

const char *const listOpening[5] = {"<UL>", "<OL>", "<DL>", "<DIR>", "<MENU>"};
const char *const listClosing[5] = {"</UL>", "</OL>", "</DL>", "</DIR>", "</MENU>"};

const char *const styleOpening[15] = {
    "<B>", "<I>",   "<U>",   "<EM>",   "<STRONG>",     "<CITE>",    "<TT>",  "<CODE>",
    "<S>", "<KBD>", "<VAR>", "<SAMP>", "<BLOCKQUOTE>", "<ADDRESS>", "<PRE>",
};
const char *const styleClosing[15] = {
    "</B>", "</I>",   "</U>",   "</EM>",   "</STRONG>",     "</CITE>",    "</TT>",  "</CODE>",
    "</S>", "</KBD>", "</VAR>", "</SAMP>", "</BLOCKQUOTE>", "</ADDRESS>", "</PRE>",
};

// Entities stand alone, so no closing table runs beside this one.
const char *const specialCharacters[10] = {
    "&amp;", "&lt;", "&gt;", "&quot;", "&nbsp;", "&copy;", "&reg;", "&trade;", "&frac12;", "&frac14;",
};

const char *const htmlOpening = "<HTML>\n";
const char *const htmlClosing = "</HTML>\n";
// The two skeleton texts meet inside the body, with a line break on either side of whatever goes
// between them.
const char *const skeletonOpening = "<HTML>\n<HEAD>\n<TITLE></TITLE>\n</HEAD>\n<BODY>\n";
const char *const skeletonClosing = "\n</BODY>\n</HTML>\n";
const char *const listItemOpening = "<LI>";
// Empty rather than null, so it can be joined like the other closing texts.
const char *const listItemClosing = "";
const char *const centerOpening = "<CENTER>";
const char *const centerClosing = "</CENTER>";
const char *const commentOpening = "<!-- ";
const char *const commentClosing = " -->";
const char *const paragraphOpening = "<P>\n";
const char *const paragraphClosing = "</P>\n";
const char *const lineBreak = "<BR>\n";

} // namespace TagTables

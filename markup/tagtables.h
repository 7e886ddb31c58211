// The constant texts of the Page and Styles menus, in upper case. Each group
// is a pair of parallel tables (opening and closing texts) indexed by the
// command id minus the group's first id.
#pragma once

#include "core/commandids.h"

namespace TagTables {

constexpr int kFirstHeading = CmdPageHeading1;
constexpr int kLastHeading = CmdPageHeading7; // no menu item, only a possible hotkey
constexpr int kFirstList = CmdPageListUnordered;
constexpr int kLastList = CmdPageListMenu;
constexpr int kFirstSpecialChar = CmdPageCharAmpersand;
constexpr int kLastSpecialChar = CmdPageCharOneQuarter;
constexpr int kFirstStyle = CmdStylesBold;
constexpr int kLastStyle = CmdStylesPreformatted;

extern const char *const headingOpening[7];
extern const char *const headingClosing[7];
extern const char *const listOpening[5];
extern const char *const listClosing[5];
extern const char *const styleOpening[15];
extern const char *const styleClosing[15];
// Entities are stored as they are inserted: in lower case, never converted.
extern const char *const specialCharacters[10];

extern const char *const htmlOpening;
extern const char *const htmlClosing;
extern const char *const skeletonOpening;
extern const char *const skeletonClosing;
extern const char *const listItemOpening;
extern const char *const listItemClosing;
extern const char *const centerOpening;
extern const char *const centerClosing;
extern const char *const commentOpening;
extern const char *const commentClosing;
extern const char *const paragraphOpening;
extern const char *const paragraphClosing;
extern const char *const lineBreak;

} // namespace TagTables

// The command ids of the menus, the hotkeys and the ring buttons. They stay numbers
// because KEYS.INI, KEYS.DEF and macros name commands by them. Each name is "Cmd",
// the menu, then the item. Standard C++ only: accelgen's tests read it too.
#pragma once

// The ring buttons in the title bar.
constexpr int CmdRingButtonLeft = 5;
// The ring buttons lie below 100, clear of the blocks of a hundred that the menus use.
constexpr int CmdRingButtonRight = 6;

// Each menu has a block of a hundred, with the menu itself on the round number and its items
// counting up from there. Key files name commands by these numbers, so a new item takes a free
// number after the block's last one; inserting it in the middle would make existing hotkeys run
// other commands.
constexpr int CmdFileMenu = 100;
constexpr int CmdFileNew = 101;
constexpr int CmdFileOpen = 102;
constexpr int CmdFileSave = 103;
constexpr int CmdFileSaveAs = 104;
constexpr int CmdFileSaveAll = 105;
constexpr int CmdFileSaveAscii = 106;
constexpr int CmdFilePrint = 107;
constexpr int CmdFileRingLeft = 108;
constexpr int CmdFileRingList = 109;
constexpr int CmdFileRingRight = 110;
// A submenu takes a number in the same sequence as the items, and its own items follow it
// directly.
constexpr int CmdFileExtProcMenu = 111;
// The nine numbered entries are consecutive, so the entry is the id less 111: 112 gives 1 and 120
// gives 9. One CommandDispatcher::addRange call can cover them, as the handler is passed the id.
constexpr int CmdFileExtProc1 = 112;
constexpr int CmdFileExtProc2 = 113;
constexpr int CmdFileExtProc3 = 114;
constexpr int CmdFileExtProc4 = 115;
constexpr int CmdFileExtProc5 = 116;
constexpr int CmdFileExtProc6 = 117;
constexpr int CmdFileExtProc7 = 118;
constexpr int CmdFileExtProc8 = 119;
constexpr int CmdFileExtProc9 = 120;
constexpr int CmdFileExtProcOther = 121;
constexpr int CmdFileOutputWindow = 122;
constexpr int CmdFileClose = 123;
constexpr int CmdFileExit = 124;

constexpr int CmdEditMenu = 200;
constexpr int CmdEditUndo = 201;
constexpr int CmdEditCut = 202;
constexpr int CmdEditCopy = 203;
constexpr int CmdEditPaste = 204;
constexpr int CmdEditClear = 205;
constexpr int CmdEditSelectAll = 206;
constexpr int CmdEditDeselectAll = 207;
constexpr int CmdEditConvertSlashes = 208;
constexpr int CmdEditCharsToTags = 209;
constexpr int CmdEditTagCaseMenu = 210;
constexpr int CmdEditTagsUppercase = 211;
constexpr int CmdEditTagsLowercase = 212;
// Numbering simply carries on after the submenu's items; nothing in an id marks where a submenu
// ends.
constexpr int CmdEditRemoveTags = 213;

constexpr int CmdSearchMenu = 300;
constexpr int CmdSearchFind = 301;
constexpr int CmdSearchReplace = 302;
constexpr int CmdSearchFindNext = 303;
constexpr int CmdSearchGoToLine = 304;
constexpr int CmdSearchFindInFiles = 305;

constexpr int CmdOptionsMenu = 400;
constexpr int CmdOptionsWordWrap = 401;
// Load Graphics owns the id 402; the Font submenu shares it and sends nothing.
constexpr int CmdOptionsLoadGraphics = 402;
// Never register a handler under this name: CommandDispatcher keeps one handler per id, so it
// would replace the one for Load Graphics. A switch with both names as cases does not compile.
constexpr int CmdOptionsFontMenu = 402;
constexpr int CmdOptionsFontSystemProportional = 403;
constexpr int CmdOptionsFontSystemMonospaced = 404;
constexpr int CmdOptionsFontHelvetica = 405;
constexpr int CmdOptionsFontRoman = 406;
constexpr int CmdOptionsFontCourier = 407;
constexpr int CmdOptionsFontOther = 408;
constexpr int CmdOptionsLivePreview = 409;
constexpr int CmdOptionsOther = 410;
constexpr int CmdOptionsSave = 411;

constexpr int CmdPageMenu = 500;
constexpr int CmdPageHtml = 501;
constexpr int CmdPageHead = 502;
constexpr int CmdPageBody = 503;
constexpr int CmdPageSkeleton = 504;
constexpr int CmdPageHeadingsMenu = 505;
// The heading level is the id less 505, from 506 for level 1 to 512 for level 7, so these must
// stay consecutive and in order.
constexpr int CmdPageHeading1 = 506;
constexpr int CmdPageHeading2 = 507;
constexpr int CmdPageHeading3 = 508;
constexpr int CmdPageHeading4 = 509;
constexpr int CmdPageHeading5 = 510;
constexpr int CmdPageHeading6 = 511;
constexpr int CmdPageHeading7 = 512; // no menu item; a hotkey may name it
constexpr int CmdPageListsMenu = 513;
constexpr int CmdPageListUnordered = 514;
constexpr int CmdPageListOrdered = 515;
constexpr int CmdPageListDefinition = 516;
constexpr int CmdPageListDirectory = 517;
constexpr int CmdPageListMenu = 518;
constexpr int CmdPageListItem = 519;
constexpr int CmdPageDefinitionTerm = 520;
constexpr int CmdPageCenter = 521;
constexpr int CmdPageParagraph = 522;
constexpr int CmdPageEndParagraph = 523;
constexpr int CmdPageLineBreak = 524;
constexpr int CmdPageRule = 525;
constexpr int CmdPageImage = 526;
constexpr int CmdPageAnchor = 527;
constexpr int CmdPageComment = 528;
constexpr int CmdPageSpecialCharsMenu = 529;
constexpr int CmdPageCharAmpersand = 530;
constexpr int CmdPageCharLessThan = 531;
constexpr int CmdPageCharGreaterThan = 532;
constexpr int CmdPageCharQuotationMark = 533;
constexpr int CmdPageCharNoBreakSpace = 534;
constexpr int CmdPageCharCopyright = 535;
constexpr int CmdPageCharReserved = 536;
constexpr int CmdPageCharTrademark = 537;
constexpr int CmdPageCharOneHalf = 538;
constexpr int CmdPageCharOneQuarter = 539;
constexpr int CmdPageCharsOther = 540;
// The highest id in the fullest block; 542 to 599 are still free before the Styles menu begins.
constexpr int CmdPageAsciiCode = 541;

constexpr int CmdStylesMenu = 600;
constexpr int CmdStylesBold = 601;
constexpr int CmdStylesItalics = 602;
constexpr int CmdStylesUnderline = 603;
constexpr int CmdStylesEmphasis = 604;
constexpr int CmdStylesStrongEmphasis = 605;
constexpr int CmdStylesCitation = 606;
constexpr int CmdStylesTypewriter = 607;
constexpr int CmdStylesCode = 608;
constexpr int CmdStylesStrikeout = 609;
constexpr int CmdStylesKeyboard = 610;
constexpr int CmdStylesVariable = 611;
constexpr int CmdStylesSample = 612;
constexpr int CmdStylesBlockQuote = 613;
constexpr int CmdStylesAddress = 614;
constexpr int CmdStylesPreformatted = 615;
constexpr int CmdStylesFontSize = 616;

// The only id in its block, and a command in itself: there is no menu constant beside it.
constexpr int CmdTest = 700;

// Menu ids share one number space with commands. Dispatching one does nothing and returns false
// unless a handler was added for it.
constexpr int CmdHelpMenu = 800;
constexpr int CmdHelpIndex = 801;
constexpr int CmdHelpGeneral = 802;
constexpr int CmdHelpUsing = 803;
constexpr int CmdHelpKeys = 804;
constexpr int CmdHelpProductInfo = 805;

// The commands of the programs' main menu and keys: the one list that the
// resource script (resources/Kartolan.rc) and the code share. Plain
// definitions, which the resource compiler reads as well.
#pragma once

// "Ablage"
#define kCmdNew 1001
#define kCmdClose 1003
#define kCmdSave 1004
#define kCmdSaveAs 1005
#define kCmdReserved 1006  // no menu item; the command does nothing
#define kCmdPrint 1007     // prints the score sheet
#define kCmdQuit 1008

// "Einstellungen"
#define kCmdScreenPref 1101
#define kCmdKeyPref 1102
#define kCmdRulesPref 1103
#define kCmdSoundPref 1104
#define kCmdInstallFilms 1110
#define kCmdDesktopAlias 1111

// "Spiel"
#define kCmdHint 701
#define kCmdGrandSort 702
#define kCmdNewDeal 703
#define kCmdKontraRe 704
#define kCmdReplay 705
#define kCmdClaimRest 706
#define kCmdGiveUp 707
#define kCmdNextPairing 709
#define kCmdNextSpieltag 710
#define kCmdToReception 712
#define kCmdToRestaurant 713
#define kCmdTinyCards 1202

// "Fenster"
#define kCmdWndOwnCards 801  // no menu item
#define kCmdWndStatistics 802
#define kCmdWndLastTrick 803
#define kCmdWndPlayedCards 804
#define kCmdWndScoreSheet 805
#define kCmdWndBlattEditor 807
#define kCmdWndSpieltag 808
#define kCmdWndLigaTable 809
#define kCmdWndPokalTable 810
#define kCmdWndServer 811
#define kCmdWndPlayer1 814  // the first computer seat's cards; 815 the second
#define kCmdWndPlayer2 815

// "Hilfe/Internet"
#define kCmdRules 1501
#define kCmdAbout 1502
#define kCmdPanic 1505
#define kCmdUpdate 1506
#define kCmdHomepage 1507
#define kCmdClubpage 1508
#define kCmdQuicktime 1511
#define kCmdStrength 1512

// No menu item of the Skat program sends these; the club server starts from
// the command line ("/clubserver"). In the four-player programs the same
// numbers are the table's sort commands.
#define kCmdClubStart 1601
#define kCmdClubStop 1602

; The Windows installer of Kartolan, written by makensis at build time
; (package/MakePackage.cmake). It installs for the current user alone: no
; administrator is asked, and the programs' folder, where they keep their
; settings, statistics and saved games, stays writable for the player.
;
; Defines from the command line:
;   VERSION         the program version ("1.0")
;   ARCH            win64 (a 64-bit installer) or win32
;   STAGE           the package folder (programs, libraries, help page, read-me)
;   OUTFILE         the installer to write
;   UNINSTALL_LIST  the uninstaller's list: one Delete or RMDir line for each
;                   file and folder of the package
;   ICON            the installer's icon

Unicode true
!if "${ARCH}" == "win64"
  Target amd64-unicode
!endif
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kartolan"
!define MENU_FOLDER "$SMPROGRAMS\Kartolan"
!define UNINSTALLER "Deinstallieren.exe"

Name "Kartolan ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kartolan"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Kartolan ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "Kartolan"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "Varoraz"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Kartolan ${VERSION} installieren (${ARCH})"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "Varoraz"

Section "Kartolan" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*.*"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; The Start-menu entries; each program starts in the installation folder.
  CreateDirectory "${MENU_FOLDER}"
  SetOutPath "$INSTDIR"
  CreateShortcut "${MENU_FOLDER}\Kartolan Skat.lnk" "$INSTDIR\Kartolan.exe" "" "$INSTDIR\Kartolan.exe" 0
  CreateShortcut "${MENU_FOLDER}\Kartolan Doppelkopf.lnk" "$INSTDIR\KartolanDoko.exe" "" "$INSTDIR\KartolanDoko.exe" 0
  CreateShortcut "${MENU_FOLDER}\Kartolan Schafkopf.lnk" "$INSTDIR\KartolanSchaf.exe" "" "$INSTDIR\KartolanSchaf.exe" 0
  CreateShortcut "${MENU_FOLDER}\Handbuch.lnk" "$INSTDIR\handbuch.htm"
  CreateShortcut "${MENU_FOLDER}\Liesmich.lnk" "$INSTDIR\LIESMICH.txt"
  CreateShortcut "${MENU_FOLDER}\Kartolan deinstallieren.lnk" "$INSTDIR\${UNINSTALLER}"

  ; The entry under the installed programs (for this user).
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Kartolan ${VERSION} (Skat, Doppelkopf, Schafkopf)"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Varoraz"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Kartolan.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; Uninstalling removes what was installed, by name; the player's settings,
; statistics and saved games stay unless the second part is chosen.
Section "un.Kartolan (Programme, Bibliotheken, Startmenü)" SecUnProgram
  SectionIn RO
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\${UNINSTALLER}"
  Delete "${MENU_FOLDER}\Kartolan Skat.lnk"
  Delete "${MENU_FOLDER}\Kartolan Doppelkopf.lnk"
  Delete "${MENU_FOLDER}\Kartolan Schafkopf.lnk"
  Delete "${MENU_FOLDER}\Handbuch.lnk"
  Delete "${MENU_FOLDER}\Liesmich.lnk"
  Delete "${MENU_FOLDER}\Kartolan deinstallieren.lnk"
  RMDir "${MENU_FOLDER}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.Einstellungen, Statistiken und gespeicherte Spiele" SecUnData
  Delete "$INSTDIR\*.prf"
  Delete "$INSTDIR\*.dat"
SectionEnd

; The folder goes only when nothing of the player's is left in it.
Section "-un.Folder"
  RMDir "$INSTDIR"
SectionEnd

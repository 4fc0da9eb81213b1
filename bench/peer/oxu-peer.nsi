; The peer of oxu-setup.exe in the benchmark (bench/peer/run.sh): an NSIS
; installer of the same files with NSIS's defaults (zlib, its CRC check of
; the whole file), Unicode, the same registry values and the same four
; shortcuts; its wizard offers the folder, unpacks, and ends.
;   makensis -DTARGET=<x86-unicode|amd64-unicode> -DFILES=<folder of the 14 files> -DOUTFILE=<installer> -DTOTAL_KIB=<n> oxu-peer.nsi
Target ${TARGET}
SetCompressor zlib
CRCCheck on
RequestExecutionLevel admin
Name "OXU"
Caption "OXU Installer"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\OXU"

Page directory
Page instfiles

!define UNINSTALL_KEY "SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\OXU"

Section
  SetOutPath "$INSTDIR"
  File "${FILES}\*"

  WriteRegStr HKLM "Software\Classes\oxu_file" "" "OXU Level"
  WriteRegStr HKLM "Software\Classes\oxu_file\shell\open\command" "" '"$INSTDIR\oxu_edit" "%1"'
  WriteRegStr HKLM "Software\Classes\.oxu" "" "oxu_file"

  StrCpy $0 '"$INSTDIR\uninstoxu.exe" "$INSTDIR\" "$SMPROGRAMS\OXU\"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "OXU"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" "$0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\OXU.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "1.08.02"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR\"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${TOTAL_KIB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" "$0 /S"

  CreateDirectory "$SMPROGRAMS\OXU"
  CreateShortCut "$SMPROGRAMS\OXU\OXU.lnk" "$INSTDIR\oxu.exe"
  CreateShortCut "$SMPROGRAMS\OXU\OXU Readme.lnk" "$INSTDIR\oxu.wri"
  CreateShortCut "$SMPROGRAMS\OXU\OXU Leveleditor.lnk" "$INSTDIR\oxu_edit.exe"
  CreateShortCut "$SMPROGRAMS\OXU\Uninstall OXU.lnk" "$INSTDIR\uninstoxu.exe" '"$INSTDIR\" "$SMPROGRAMS\OXU\"'
SectionEnd

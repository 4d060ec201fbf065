#pragma once

#include <memory>

class TfmAbout;
class TfmChNameList;
class TfmChannelName;
class TfmCopy;
class TfmExit;
class TfmFactory;
class TfmFirDesign;
class TfmFirDownload;
class TfmHidData;
class TfmInOutSelect;
class TfmInformation;
class TfmLinkSel;
class TfmLockConfirm;
class TfmLockMode;
class TfmLockPassWord;
class TfmLockSetup;
class TfmMain;
class TfmMemo;
class TfmNetwork;
class TfmNetworkSetup;
class TfmPanelLockSetup;
class TfmPeqRst;
class TfmProcess;
class TfmRecallPreset;
class TfmRs232Cmd;
class TfmRs232CmdEnglish;
class TfmSourceSelect;
class TfmStoreName;
class TfmStorePreset;
class TfmTest;

/// Every dialog of the program, made after the main window in the order the
/// program has always made them and kept for the whole run; each reaches
/// the window through its global instance (`fmAbout` ...). Must die before
/// the window. GUI thread only.
class ProgramDialogs {
public:
  explicit ProgramDialogs(TfmMain& mainWindow);
  ~ProgramDialogs();
  ProgramDialogs(const ProgramDialogs&) = delete;
  ProgramDialogs& operator=(const ProgramDialogs&) = delete;

private:
  std::unique_ptr<TfmNetwork> m_deviceSearch;
  std::unique_ptr<TfmInformation> m_information;
  std::unique_ptr<TfmExit> m_exit;
  std::unique_ptr<TfmStorePreset> m_storePreset;
  std::unique_ptr<TfmRecallPreset> m_recallPreset;
  std::unique_ptr<TfmStoreName> m_storeName;
  std::unique_ptr<TfmNetworkSetup> m_networkSetup;
  std::unique_ptr<TfmAbout> m_about;
  std::unique_ptr<TfmCopy> m_copy;
  // Test signal, channel names, source and type selection, code reference.
  std::unique_ptr<TfmTest> m_test;
  std::unique_ptr<TfmChannelName> m_channelName;
  std::unique_ptr<TfmChNameList> m_channelNameList;
  std::unique_ptr<TfmSourceSelect> m_sourceSelect;
  std::unique_ptr<TfmInOutSelect> m_inOutSelect;
  std::unique_ptr<TfmRs232CmdEnglish> m_remoteCodeEnglish;
  std::unique_ptr<TfmRs232Cmd> m_remoteCodeChinese;
  std::unique_ptr<TfmLinkSel> m_linkSel;
  std::unique_ptr<TfmProcess> m_process;
  // The FIR designer and its confirmations.
  std::unique_ptr<TfmFirDownload> m_firDownload;
  std::unique_ptr<TfmFirDesign> m_firDesign;
  std::unique_ptr<TfmPeqRst> m_peqReset;
  // Lock dialogs and the dialogs behind hidden menu entries.
  std::unique_ptr<TfmHidData> m_hidData;
  std::unique_ptr<TfmLockPassWord> m_lockPassWord;
  std::unique_ptr<TfmLockSetup> m_lockSetup;
  std::unique_ptr<TfmLockMode> m_lockMode;
  std::unique_ptr<TfmMemo> m_memo;
  std::unique_ptr<TfmFactory> m_factoryDefault;
  std::unique_ptr<TfmPanelLockSetup> m_panelLockSetup;
  std::unique_ptr<TfmLockConfirm> m_lockConfirm;
};

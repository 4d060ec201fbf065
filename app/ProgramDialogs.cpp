/*
 * Creates every dialog of the program once and keeps each in its own unique_ptr member, then hands
 * the FIR designer's three dialogs to the main window. The members are built in their declaration
 * order, which the initializer list repeats. The defaulted destructor frees them in reverse order.
 * The window receives references to dialogs owned here, so this object is created after the window
 * and destroyed before it.
 */
#include "app/ProgramDialogs.h"

#include "app/TfmMain.h"
#include "dialogs/TfmAbout.h"
#include "dialogs/TfmChNameList.h"
#include "dialogs/TfmChannelName.h"
#include "dialogs/TfmCopy.h"
#include "dialogs/TfmExit.h"
#include "dialogs/TfmFactory.h"
#include "dialogs/TfmFirDownload.h"
#include "dialogs/TfmHidData.h"
#include "dialogs/TfmInOutSelect.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmLinkSel.h"
#include "dialogs/TfmLockConfirm.h"
#include "dialogs/TfmLockMode.h"
#include "dialogs/TfmLockPassWord.h"
#include "dialogs/TfmLockSetup.h"
#include "dialogs/TfmMemo.h"
#include "dialogs/TfmNetwork.h"
#include "dialogs/TfmNetworkSetup.h"
#include "dialogs/TfmPanelLockSetup.h"
#include "dialogs/TfmPeqRst.h"
#include "dialogs/TfmProcess.h"
#include "dialogs/TfmRecallPreset.h"
#include "dialogs/TfmSourceSelect.h"
#include "dialogs/TfmStoreName.h"
#include "dialogs/TfmStorePreset.h"
#include "dialogs/TfmTest.h"
#include "dialogs/remote/TfmRs232Cmd.h"
#include "dialogs/remote/TfmRs232CmdEnglish.h"
#include "firdesign/TfmFirDesign.h"

// Most dialogs take the main window. The FIR design dialog takes the window's FirDesignerGlue
// instead. The two remote-code references, the HID data window and the memo take no argument.
ProgramDialogs::ProgramDialogs(TfmMain& mainWindow)
    : m_deviceSearch(std::make_unique<TfmNetwork>(mainWindow)),
      m_information(std::make_unique<TfmInformation>(mainWindow)),
      m_exit(std::make_unique<TfmExit>(mainWindow)),
      m_storePreset(std::make_unique<TfmStorePreset>(mainWindow)),
      m_recallPreset(std::make_unique<TfmRecallPreset>(mainWindow)),
      m_storeName(std::make_unique<TfmStoreName>(mainWindow)),
      m_networkSetup(std::make_unique<TfmNetworkSetup>(mainWindow)),
      m_about(std::make_unique<TfmAbout>(mainWindow)),
      m_copy(std::make_unique<TfmCopy>(mainWindow)),
      m_test(std::make_unique<TfmTest>(mainWindow)),
      m_channelName(std::make_unique<TfmChannelName>(mainWindow)),
      m_channelNameList(std::make_unique<TfmChNameList>(mainWindow)),
      m_sourceSelect(std::make_unique<TfmSourceSelect>(mainWindow)),
      m_inOutSelect(std::make_unique<TfmInOutSelect>(mainWindow)),
      m_remoteCodeEnglish(std::make_unique<TfmRs232CmdEnglish>()),
      m_remoteCodeChinese(std::make_unique<TfmRs232Cmd>()),
      m_linkSel(std::make_unique<TfmLinkSel>(mainWindow)),
      m_process(std::make_unique<TfmProcess>(mainWindow)),
      m_firDownload(std::make_unique<TfmFirDownload>(mainWindow)),
      m_firDesign(std::make_unique<TfmFirDesign>(mainWindow.FirDesigner())),
      m_peqReset(std::make_unique<TfmPeqRst>(mainWindow)),
      m_hidData(std::make_unique<TfmHidData>()),
      m_lockPassWord(std::make_unique<TfmLockPassWord>(mainWindow)),
      m_lockSetup(std::make_unique<TfmLockSetup>(mainWindow)),
      m_lockMode(std::make_unique<TfmLockMode>(mainWindow)),
      m_memo(std::make_unique<TfmMemo>()),
      m_factoryDefault(std::make_unique<TfmFactory>(mainWindow)),
      m_panelLockSetup(std::make_unique<TfmPanelLockSetup>(mainWindow)),
      m_lockConfirm(std::make_unique<TfmLockConfirm>(mainWindow)) {
  // This call runs in the body because every member, including all three FIR dialogs, is fully
  // built only there. The window keeps references to these dialogs, so their lifetime is tied to
  // this object.
  mainWindow.BindFirDesignDialogs(*m_firDesign, *m_peqReset, *m_firDownload);
}

// The destructor is defined here, where the dialog headers are included, because unique_ptr needs
// complete types to delete them and the header only forward-declares them. Destruction runs from
// the lock confirmation back to the device search.
ProgramDialogs::~ProgramDialogs() = default;

#pragma once

#include <string>
#include <string_view>

// The program-wide texts, in the active language, of the string identifiers the program formats itself.
// Empty at start; refilled after every language switch. Texts are UTF-8.
namespace MessageTexts
{

inline constexpr std::string_view strTOOLCAPTION = "strTOOLCAPTION";
inline constexpr std::string_view strSTRAUTO = "strSTRAUTO";
inline constexpr std::string_view strStrNOTEItSeemsThat = "strStrNOTEItSeemsThat";
inline constexpr std::string_view strStrOrdakInterfaceDetet = "strStrOrdakInterfaceDetet";
inline constexpr std::string_view strStrNoOrdakInterfaceD = "strStrNoOrdakInterfaceD";
inline constexpr std::string_view strStrNOTEYouCanAvoid = "strStrNOTEYouCanAvoid";
inline constexpr std::string_view strStrOrdakInterfaceDete = "strStrOrdakInterfaceDete";
inline constexpr std::string_view strStrHardwareDetection = "strStrHardwareDetection";
inline constexpr std::string_view strStrSelectPredefinedVa = "strStrSelectPredefinedVa";
inline constexpr std::string_view strStrSendingDatas = "strStrSendingDatas";
// Texts of this program's own, not in older language files: see textOr.
inline constexpr std::string_view strStrCloseWithoutSaving = "strStrCloseWithoutSaving";
inline constexpr std::string_view strStrConfigTooLarge = "strStrConfigTooLarge";
inline constexpr std::string_view strStrInterfaceNoComName = "strStrInterfaceNoComName";
inline constexpr std::string_view strStrHotPlugNotFollowed = "strStrHotPlugNotFollowed";
// Why plugging is not followed, the end of the sentence above.
inline constexpr std::string_view strStrHotPlugNoMonitor = "strStrHotPlugNoMonitor";
inline constexpr std::string_view strStrHotPlugNoWatch = "strStrHotPlugNoWatch";
inline constexpr std::string_view strStrHotPlugNoLoop = "strStrHotPlugNoLoop";
// Why a serial port could not be opened and what to do: see SerialOpenAdvice.
inline constexpr std::string_view strStrOpenDeniedOwnerOnly = "strStrOpenDeniedOwnerOnly";
inline constexpr std::string_view strStrOpenDeniedNotMember = "strStrOpenDeniedNotMember";
inline constexpr std::string_view strStrOpenDeniedNewLogin = "strStrOpenDeniedNewLogin";
inline constexpr std::string_view strStrOpenDeniedMember = "strStrOpenDeniedMember";
inline constexpr std::string_view strStrOpenBusy = "strStrOpenBusy";
inline constexpr std::string_view strStrOpenBusyBy = "strStrOpenBusyBy";
inline constexpr std::string_view strStrOpenMissing = "strStrOpenMissing";
inline constexpr std::string_view strStrOpenClaimed = "strStrOpenClaimed";
inline constexpr std::string_view strStrOpenUnclaimed = "strStrOpenUnclaimed";
inline constexpr std::string_view strStrOpenInstallRule = "strStrOpenInstallRule";
// An error that carries no message of its own.
inline constexpr std::string_view strStrUnknownError = "strStrUnknownError";
// The second line of a serial-port error: see ComPortDetail.
inline constexpr std::string_view strStrPortReason = "strStrPortReason";
inline constexpr std::string_view strStrPortNoDevice = "strStrPortNoDevice";
inline constexpr std::string_view strStrPortNotSerial = "strStrPortNotSerial";
inline constexpr std::string_view strStrPortNo600Baud = "strStrPortNo600Baud";
inline constexpr std::string_view strStrPortNotOpen = "strStrPortNotOpen";
inline constexpr std::string_view strStrPortWriteBusy = "strStrPortWriteBusy";
inline constexpr std::string_view strStrPortNoBytes = "strStrPortNoBytes";
inline constexpr std::string_view strStrPortWriteTimeout = "strStrPortWriteTimeout";
// Accessible names of controls that show no text of their own.
inline constexpr std::string_view strStrOdometerPresets = "strStrOdometerPresets";
inline constexpr std::string_view strStrWheelSizePresets = "strStrWheelSizePresets";
inline constexpr std::string_view strStrTransferProgress = "strStrTransferProgress";
// The line the monitor adds after ACK_ERROR: what to check.
inline constexpr std::string_view strStrAckErrorAdvice = "strStrAckErrorAdvice";
// The line after "no interface detected" when a transfer finds none: what to check.
inline constexpr std::string_view strStrNoInterfaceAdvice = "strStrNoInterfaceAdvice";
// The Help menu: its title, the user guide, the About box.
inline constexpr std::string_view strStrHelpMenu = "strStrHelpMenu";
inline constexpr std::string_view strStrUserGuide = "strStrUserGuide";
inline constexpr std::string_view strStrAbout = "strStrAbout";
inline constexpr std::string_view strStrGuideMissing = "strStrGuideMissing";
inline constexpr std::string_view strStrAboutLicence = "strStrAboutLicence";
inline constexpr std::string_view strStrAboutConfigFile = "strStrAboutConfigFile";

// The identifiers above, in the order in which they are refreshed.
inline constexpr std::string_view kAll[] = {strTOOLCAPTION,
                                            strSTRAUTO,
                                            strStrNOTEItSeemsThat,
                                            strStrOrdakInterfaceDetet,
                                            strStrNoOrdakInterfaceD,
                                            strStrNOTEYouCanAvoid,
                                            strStrOrdakInterfaceDete,
                                            strStrHardwareDetection,
                                            strStrSelectPredefinedVa,
                                            strStrSendingDatas,
                                            strStrCloseWithoutSaving,
                                            strStrConfigTooLarge,
                                            strStrInterfaceNoComName,
                                            strStrHotPlugNotFollowed,
                                            strStrHotPlugNoMonitor,
                                            strStrHotPlugNoWatch,
                                            strStrHotPlugNoLoop,
                                            strStrOpenDeniedOwnerOnly,
                                            strStrOpenDeniedNotMember,
                                            strStrOpenDeniedNewLogin,
                                            strStrOpenDeniedMember,
                                            strStrOpenBusy,
                                            strStrOpenBusyBy,
                                            strStrOpenMissing,
                                            strStrOpenClaimed,
                                            strStrOpenUnclaimed,
                                            strStrOpenInstallRule,
                                            strStrUnknownError,
                                            strStrPortReason,
                                            strStrPortNoDevice,
                                            strStrPortNotSerial,
                                            strStrPortNo600Baud,
                                            strStrPortNotOpen,
                                            strStrPortWriteBusy,
                                            strStrPortNoBytes,
                                            strStrPortWriteTimeout,
                                            strStrOdometerPresets,
                                            strStrWheelSizePresets,
                                            strStrTransferProgress,
                                            strStrAckErrorAdvice,
                                            strStrNoInterfaceAdvice,
                                            strStrHelpMenu,
                                            strStrUserGuide,
                                            strStrAbout,
                                            strStrGuideMissing,
                                            strStrAboutLicence,
                                            strStrAboutConfigFile};

std::string text(std::string_view id);
// The text, or english when the active language has none for id (a language file older than the text).
std::string textOr(std::string_view id, std::string_view english);
void setText(std::string_view id, std::string utf8);
// Empties the texts and forgets the language.
void clear();

// The name of the active language ("German", "English", ...), for texts the program writes itself;
// empty until the first refill.
std::string language();
void setLanguage(std::string name);

} // namespace MessageTexts

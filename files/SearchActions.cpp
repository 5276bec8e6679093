// The experimental group: qvFindFiles, the file search in the foreground or the background.
#include "files/FindFilesWin32.h"
#include "frame/Action.h"
#include "frame/Subroutines.h"

#include <string>

namespace qv::actions {

bool qvFindFiles(const ActionArgs& args) {
  try {
    switch (files::ParseFindCommand(args[5])) {
      case files::FindCommand::Find: {
        files::FindOptions options = files::ParseFindOptions(args[2]);
        std::string call = SubroutineCall(args[3]);
        files::FindFiles(args[0], args[1], options, std::move(call), std::string(args[4]));
        break;
      }
      case files::FindCommand::Abort: files::AbortFindFiles(); break;
      case files::FindCommand::Suspend: files::SuspendFindFiles(); break;
      case files::FindCommand::Resume: files::ResumeFindFiles(); break;
      case files::FindCommand::None: break;
    }
  } catch (...) {
  }
  return true;
}

}  // namespace qv::actions

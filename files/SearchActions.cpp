// The experimental group: qvFindFiles, the file search in the foreground or the background.
#include "files/FindFilesWin32.h"
#include "frame/Action.h"
#include "frame/Subroutines.h"

#include <string>

namespace qv::actions {

bool qvFindFiles(const ActionArgs<params::qvFindFiles>& args) {
  using enum params::qvFindFiles;
  switch (files::ParseFindCommand(args[Command])) {
    case files::FindCommand::Find: {
      files::FindOptions options = files::ParseFindOptions(args[Options]);
      // The call line is built before the search starts, because a foreground search delivers its
      // results and plays this line before FindFiles returns.
      std::string call = SubroutineCall(args[Subroutine]);
      files::FindFiles(args[Names], args[Folders], options, std::move(call), args.Target(Result));
      break;
    }
    // Abort, Suspend and Resume do nothing until a first Find has created the finder.
    case files::FindCommand::Abort: files::AbortFindFiles(); break;
    case files::FindCommand::Suspend: files::SuspendFindFiles(); break;
    case files::FindCommand::Resume: files::ResumeFindFiles(); break;
    // A command word missing from kFindCommandWords lands here and is ignored without an error.
    case files::FindCommand::None: break;
  }
  return true;
}

}  // namespace qv::actions

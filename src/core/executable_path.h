// The running program's own file, from which the run finds the resources
// installed beside it (style sheets, logos, page templates).
//
// A program installed as a symbolic link (ln -s .../bin/kvo ~/bin/kvo) is
// named on its command line by the link: its resources lie beside the file
// the link leads to, not beside the link.
#pragma once

#include <string>
#include <string_view>

namespace kvo {

// The file of the running program, absolute, every symbolic link resolved
// (a link to the program, a link to such a link, links with relative
// targets), from argument 0 of its command line:
// - argument 0 with a folder (a "/" in it) names the program through that
//   path, relative to the current folder when it does not start with "/";
// - argument 0 without a folder was found through the search path: the file
//   the system started (/proc/self/exe where the system has it), or else
//   the first folder of PATH that holds an executable file of that name.
// Empty when no existing file is found that way.
std::string real_executable_path(std::string_view argument_0);

// The first folder of the search path (folders separated by ":", an empty
// one standing for the current folder) that holds an executable file named
// `name`, as that file's absolute path with its links resolved; empty when
// none does.
std::string find_in_search_path(std::string_view name, std::string_view search_path);

}  // namespace kvo

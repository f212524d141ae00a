# Run by `cmake --install` (and by cpack): writes the menu entry with the
# command's full path under the prefix being installed to, since a session's
# PATH may lack the games folder. Set before: ZOR_ENTRY_TEMPLATE,
# ZOR_ENTRY_NAME, ZOR_COMMAND_DIR.
set(command "${CMAKE_INSTALL_PREFIX}/${ZOR_COMMAND_DIR}/zor")
# A path with a space or a character the entry would read otherwise is
# quoted, with its backslashes and quotes escaped.
if(NOT command MATCHES "^[A-Za-z0-9/._+-]+$")
  string(REPLACE "\\" "\\\\" command "${command}")
  string(REPLACE "\"" "\\\"" command "${command}")
  string(REPLACE "`" "\\`" command "${command}")
  string(REPLACE "$" "\\$" command "${command}")
  string(REPLACE "%" "%%" command "${command}")
  set(command "\"${command}\"")
endif()
file(READ "${ZOR_ENTRY_TEMPLATE}" entry)
string(REPLACE "@ZOR_COMMAND_PATH@" "${command}" entry "${entry}")
set(entry_path "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/${ZOR_ENTRY_NAME}")
message(STATUS "Installing: ${entry_path}")
file(WRITE "${entry_path}" "${entry}")
file(CHMOD "${entry_path}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry_path}")
